// The player's language, and every text the game shows, in each language.
#pragma once

#include <cstdint>
#include <string_view>

enum class Language : int32_t { Chinese = 0, English = 1 };

constexpr Language kDefaultLanguage = Language::Chinese;

// The player's choice (L on the title and settings screens, qor --lang, the save's optional
// fourth number). Kept outside the game-state record, like the sound switch: the record and its
// dump are the same in both languages, and only the texts differ.
extern Language language;

// Every text that differs between the languages. A format takes the same numbers, in the same
// order and with the same conversions, in every language.
enum class TextId : int {
  // Title
  TitleStart,
  TitleSettings,
  TitleEdition,
  TitleHint,  // %.1f sensitivity, %d knock-downs
  // Dead
  DeadCause,
  DeadRetry,
  DeadFooter,  // %d knock-downs
  // Settings
  SettingsHeading,
  SettingsSensitivity,
  SettingsArrows,
  SettingsCurrent,  // %.2f sensitivity
  SettingsRange,
  SettingsRangeSaveFailed,  // in place of SettingsRange while saving fails
  SettingsDragHint,
  SettingsBack,
  SettingsDefault,
  SettingsOptionsKey,  // the one line the settings screen adds: the key of the options screen
  // Options
  OptionsHeading,
  OptionsKeys,
  OptionsDefaults,
  OptionOn,
  OptionOff,
  OptionVolume,  // the row's label; its value is drawn as a percentage beside it
  OptionAimToggle,
  OptionReverseDrag,
  OptionCaptions,
  OptionLessFlashing,
  OptionNoShake,
  OptionTimer,
  OptionsKeysRow,  // the options screen's row that opens its page of keys
  // The page of keys
  KeysHeading,
  KeysPadColumn,  // over the column of the controller's buttons
  KeysFoot,
  KeysPressNew,  // in place of the foot while the page waits for a key
  KeysUsedBy,    // between the key's name and the action that had it
  KeysSwapped,   // after that action's name
  KeysDefaults,
  KeysLeftHanded,
  ActionFire,
  ActionAim,
  ActionReload,
  ActionDodge,
  ActionFlashlight,
  ActionSound,
  ActionFullscreen,
  ActionScreenshot,
  ActionConfirm,
  ActionBack,
  ActionSettings,
  ActionOptions,
  ActionLanguage,
  ActionDeleteSave,
  ActionSensitivityDown,
  ActionSensitivityUp,
  // Level cleared
  Cleared,
  // Ending
  EndingHat,
  EndingFixed,
  EndingRemaining,
  EndingAnswer,
  EndingKeys,
  // Heads-up display
  HudKnockdowns,        // %d
  HudLevel2Knockdowns,  // %d
  HudStalker,           // %d hits left, %d downs, %d downs to clear
  HudCover,             // %d points, %d of
  HudCoverGone,
  HudGun,
  HudLoading,  // %d shells, %d of
  HudEmpty,
  HudPumping,
  HudSights,
  HudAimHint,
  HudSensitivity,  // %.1f
  CheatReminder,
  // Banner messages
  MessageCheatOn,
  MessageDodge,
  MessageGunmanEnters,
  MessageReloading,
  MessageNoShells,
  MessageStalkerHit,  // %d
  MessageStalkerMissed,
  MessageStalkerHipLucky,
  MessageStalkerHipWild,
  MessageGunmanHit,  // %d
  MessageGunmanMissed,
  MessageGunmanHipLucky,
  MessageGunmanHipWild,
  MessageTooDark,
  MessageAlreadyDown,
  MessageStalkerDown,  // %d
  MessageMagazineFull,
  MessageLoadingOneByOne,
  MessageReloaded,
  MessageSaveDeleted,
  MessageSoundOn,
  MessageSoundOff,
  MessageSaveFailed,
  MessageSoundLost,
  MessageSoundBack,
  // Captions of the sounds that tell the player something
  CaptionChainsawIdle,
  CaptionChainsawWindup,
  CaptionChainsawStrike,
  CaptionChainsawMiss,
  CaptionGunmanAim,
  CaptionGunmanShot,
  CaptionGunmanWhistle,
  CaptionCoverShot,
  CaptionShellIn,
  CaptionDryClick,
  CaptionShotRefused,
  CaptionHeartbeat,
  CaptionCoverBreaks,
  CaptionScare,
  // The timer: the level's and the run's time
  TimerLevel,  // %d minutes, %02d seconds, %02d hundredths
  TimerRun,    // %d minutes, %02d seconds, %02d hundredths
  Count
};

constexpr int kTextCount = static_cast<int>(TextId::Count);

const char* textOf(TextId id);                     // in the player's language
const char* textIn(Language language, TextId id);  // in the given one

// "zh" or "en", as the command line and recordings name them; false for any other word.
bool languageFromWord(std::string_view word, Language& chosen);
const char* languageWord(Language chosen);
