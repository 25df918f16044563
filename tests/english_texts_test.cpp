// The texts in both languages: every text has both; the English ones fit where the Chinese ones
// sit, measured with the face at the longest numbers their formats can show; and on every screen
// the English frame differs from the Chinese one only inside those places.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "app/keys_menu.h"
#include "game/game.h"
#include "game/texts.h"
#include "raster/text.h"
#include "raster/utf16.h"
#include "render/captions.h"
#include "render/render_frame.h"
#include "render/sprites.h"
#include "render/timer.h"
#include "screen_pixels.h"

namespace {

// The numbers of a format, each the longest the game can show there: any int32 knock-down total,
// a sensitivity up to the largest a save holds, hits and points at their full counts.
constexpr double kLongestSens = 21474836.47;
constexpr int kLongestKnockdowns = INT_MIN;
constexpr int kLongestMinutes = 166666;  // the clocks' ceiling, 1e7 s
constexpr int kCaptionLeftmost = 440;
constexpr int kTimerRightmost = 380;

enum Anchor { Left, Centre, Right };

// Where a text is drawn (its anchor column, top row and size) and the columns it must stay in:
// the canvas, its box, or the space its neighbours leave.
struct Place {
  TextId id;
  Anchor anchor;
  int x;
  int top;
  int size;
  int leftmost;
  int rightmost;
  std::string longest;         // the English text with the longest numbers
  std::string chineseLongest;  // and the Chinese one, which may reach further than the place
};

template <typename... Numbers>
std::string withNumbers(Language chosen, TextId id, Numbers... numbers) {
  char shown[256];
  if constexpr (sizeof...(Numbers) == 0) {
    std::snprintf(shown, sizeof shown, "%s", textIn(chosen, id));
  } else {
    std::snprintf(shown, sizeof shown, textIn(chosen, id), numbers...);
  }
  return shown;
}

template <typename... Numbers>
Place centred(TextId id, int x, int top, int size, int leftmost, int rightmost,
              Numbers... numbers) {
  return {id,
          Centre,
          x,
          top,
          size,
          leftmost,
          rightmost,
          withNumbers(Language::English, id, numbers...),
          withNumbers(Language::Chinese, id, numbers...)};
}

template <typename... Numbers>
Place fromLeft(TextId id, int x, int top, int size, int rightmost, Numbers... numbers) {
  return {id,
          Left,
          x,
          top,
          size,
          x,
          rightmost,
          withNumbers(Language::English, id, numbers...),
          withNumbers(Language::Chinese, id, numbers...)};
}

template <typename... Numbers>
Place fromRight(TextId id, int x, int top, int size, int leftmost, Numbers... numbers) {
  return {id,
          Right,
          x,
          top,
          size,
          leftmost,
          x,
          withNumbers(Language::English, id, numbers...),
          withNumbers(Language::Chinese, id, numbers...)};
}

// Menus and story screens: centred texts keep 40 columns of the canvas's edges free, the title's
// card texts stay on the card, the edition under the heading's bar, the hint left of the name tag.
// The display's top bar is split between the sensitivity and the knock-down counter, which stay
// clear of the hearts; Z19's line sits right of the cheat reminder; the cover's line above its
// bar; the gun's label and magazine lines in the lower left corner, clear of the gun at rest
// (from column 430); the banner inside its box. The captions' band lies right of the magazine
// lines; the timer in the top bar between the hearts and the sensitivity, clear of both.
const std::vector<Place>& places() {
  static const std::vector<Place> all = {
      centred(TextId::TitleStart, 310, 176, 34, 156, 464),
      centred(TextId::TitleSettings, 310, 340, 34, 156, 464),
      centred(TextId::TitleEdition, 852, 232, 32, 548, 956),
      centred(TextId::TitleHint, 316, 574, 13, 0, 629, kLongestSens, kLongestKnockdowns),
      centred(TextId::DeadCause, 480, 306, 24, 40, 920),
      centred(TextId::DeadRetry, 480, 362, 24, 40, 920),
      centred(TextId::DeadFooter, 480, 544, 15, 40, 920, kLongestKnockdowns),
      centred(TextId::SettingsHeading, 480, 84, 54, 40, 920),
      centred(TextId::SettingsSensitivity, 480, 232, 26, 40, 920),
      centred(TextId::SettingsArrows, 480, 266, 16, 40, 920),
      centred(TextId::SettingsCurrent, 480, 404, 17, 40, 920, kLongestSens),
      centred(TextId::SettingsRange, 480, 438, 16, 40, 920),
      centred(TextId::SettingsRangeSaveFailed, 480, 438, 16, 40, 920),
      centred(TextId::SettingsDragHint, 480, 472, 16, 40, 920),
      centred(TextId::SettingsBack, 480, 508, 24, 40, 920),
      centred(TextId::SettingsDefault, 480, 550, 16, 40, 920),
      centred(TextId::SettingsOptionsKey, 480, 576, 14, 40, 920),
      // The options screen: each label left of the widest value ("100%"), each value right of
      // the longest label's end.
      centred(TextId::OptionsHeading, 480, 40, 54, 40, 920),
      centred(TextId::OptionsKeys, 480, 530, 16, 40, 920),
      fromLeft(TextId::OptionVolume, 244, 138, 22, 640),
      fromLeft(TextId::OptionAimToggle, 244, 182, 22, 640),
      fromLeft(TextId::OptionReverseDrag, 244, 226, 22, 640),
      fromLeft(TextId::OptionCaptions, 244, 270, 22, 640),
      fromLeft(TextId::OptionLessFlashing, 244, 314, 22, 640),
      fromLeft(TextId::OptionNoShake, 244, 358, 22, 640),
      fromLeft(TextId::OptionTimer, 244, 402, 22, 640),
      fromLeft(TextId::OptionsDefaults, 244, 446, 22, 640),
      fromRight(TextId::OptionOn, 716, 182, 22, 650),
      fromRight(TextId::OptionOff, 716, 182, 22, 650),
      centred(TextId::Cleared, 480, 300, 96, 40, 920),
      centred(TextId::EndingHat, 480, 208, 38, 40, 920),
      centred(TextId::EndingFixed, 480, 276, 28, 40, 920),
      centred(TextId::EndingRemaining, 480, 412, 20, 40, 920),
      centred(TextId::EndingAnswer, 480, 452, 18, 40, 920),
      centred(TextId::EndingKeys, 480, 504, 22, 40, 920),
      fromRight(TextId::HudKnockdowns, 942, 12, 19, 600, kLongestKnockdowns),
      fromRight(TextId::HudLevel2Knockdowns, 942, 28, 18, 600, kLongestKnockdowns),
      centred(TextId::HudSensitivity, 480, 28, 13, kTimerRightmost, 590, kLongestSens),
      centred(TextId::HudStalker, 480, 92, 17, 370, 590, kStalkerLife, kStalkerDownsToClear,
              kStalkerDownsToClear),
      fromLeft(TextId::CheatReminder, 20, 76, 14, 365),
      centred(TextId::HudCover, 480, 156, 17, 332, 628, kCoverPoints, kCoverPoints),
      centred(TextId::HudCoverGone, 480, 156, 17, 332, 628),
      fromLeft(TextId::HudGun, 20, 526, 15, 260),
      fromLeft(TextId::HudLoading, 274, 554, 16, 430, kMagazineSize, kMagazineSize),
      fromLeft(TextId::HudEmpty, 274, 554, 16, 430),
      fromLeft(TextId::HudPumping, 274, 554, 16, 430),
      fromLeft(TextId::HudSights, 274, 554, 16, 430),
      fromLeft(TextId::HudAimHint, 20, 56, 12, 420),
      centred(TextId::MessageCheatOn, 480, 482, 18, 144, 816),
      centred(TextId::MessageDodge, 480, 482, 18, 144, 816),
      centred(TextId::MessageGunmanEnters, 480, 482, 18, 144, 816),
      centred(TextId::MessageReloading, 480, 482, 18, 144, 816),
      centred(TextId::MessageNoShells, 480, 482, 18, 144, 816),
      centred(TextId::MessageStalkerHit, 480, 482, 18, 144, 816, kStalkerLife),
      centred(TextId::MessageStalkerMissed, 480, 482, 18, 144, 816),
      centred(TextId::MessageStalkerHipLucky, 480, 482, 18, 144, 816),
      centred(TextId::MessageStalkerHipWild, 480, 482, 18, 144, 816),
      centred(TextId::MessageGunmanHit, 480, 482, 18, 144, 816, kGunmanLife),
      centred(TextId::MessageGunmanMissed, 480, 482, 18, 144, 816),
      centred(TextId::MessageGunmanHipLucky, 480, 482, 18, 144, 816),
      centred(TextId::MessageGunmanHipWild, 480, 482, 18, 144, 816),
      centred(TextId::MessageTooDark, 480, 482, 18, 144, 816),
      centred(TextId::MessageAlreadyDown, 480, 482, 18, 144, 816),
      centred(TextId::MessageStalkerDown, 480, 482, 18, 144, 816, kStalkerDownsToClear),
      centred(TextId::MessageMagazineFull, 480, 482, 18, 144, 816),
      centred(TextId::MessageLoadingOneByOne, 480, 482, 18, 144, 816),
      centred(TextId::MessageReloaded, 480, 482, 18, 144, 816),
      centred(TextId::MessageSaveDeleted, 480, 482, 18, 144, 816),
      centred(TextId::MessageSoundOn, 480, 482, 18, 144, 816),
      centred(TextId::MessageSoundOff, 480, 482, 18, 144, 816),
      centred(TextId::MessageSaveFailed, 480, 482, 18, 144, 816),
      centred(TextId::MessageSoundLost, 480, 482, 18, 144, 816),
      centred(TextId::MessageSoundBack, 480, 482, 18, 144, 816),
      fromRight(TextId::CaptionChainsawIdle, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromRight(TextId::CaptionChainsawWindup, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromRight(TextId::CaptionChainsawStrike, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromRight(TextId::CaptionChainsawMiss, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromRight(TextId::CaptionGunmanAim, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromRight(TextId::CaptionGunmanShot, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromRight(TextId::CaptionGunmanWhistle, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromRight(TextId::CaptionCoverShot, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromRight(TextId::CaptionShellIn, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromRight(TextId::CaptionDryClick, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromRight(TextId::CaptionShotRefused, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromRight(TextId::CaptionHeartbeat, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromRight(TextId::CaptionCoverBreaks, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromRight(TextId::CaptionScare, kCaptionRight, kCaptionTop, kCaptionTextSize,
                kCaptionLeftmost),
      fromLeft(TextId::TimerLevel, kTimerLeft, kTimerLevelTop, kTimerTextSize, kTimerRightmost,
               kLongestMinutes, 59, 99),
      fromLeft(TextId::TimerRun, kTimerLeft, kTimerRunTop, kTimerTextSize, kTimerRightmost,
               kLongestMinutes, 59, 99),
  };
  return all;
}

// The page of keys: its labels left of the first key's column, the notice of a swap and the foot
// centred; the notice at its longest, the longest key's name and the longest action's label.
const std::vector<Place>& keysPagePlaces() {
  static const std::vector<Place> all = [] {
    std::vector<Place> keys = {
        centred(TextId::KeysHeading, 480, 24, 40, 40, 920),
        centred(TextId::KeysPadColumn, kKeysSlotLeft + kKeysPadSlot * kKeysSlotWidth + 65,
                kKeysRowTop - 20, 14, kKeysSlotLeft + kKeysPadSlot * kKeysSlotWidth, kKeysRowRight),
        centred(TextId::KeysFoot, 480, 540, 16, 40, 920),
        centred(TextId::KeysPressNew, 480, 540, 16, 40, 920),
        fromLeft(TextId::OptionsKeysRow, 244, 490, 22, 640),
    };
    const int labelLeft = kKeysRowLeft + 16;
    for (int row = 0; row < kKeysRowCount; ++row) {
      const TextId id = row < kActionCount        ? actionRows()[row].label
                        : row == kKeysDefaultsRow ? TextId::KeysDefaults
                                                  : TextId::KeysLeftHanded;
      keys.push_back(fromLeft(id, labelLeft, kKeysRowTop + row * kKeysRowStep, 16, kKeysSlotLeft));
    }
    for (const TextId part : {TextId::KeysUsedBy, TextId::KeysSwapped}) {
      Place notice = centred(part, 480, 508, 16, 40, 920);
      const auto longest = [](Language chosen) {
        return std::string("KeypadPeriod") + textIn(chosen, TextId::KeysUsedBy) +
               textIn(chosen, TextId::ActionSensitivityDown) + textIn(chosen, TextId::KeysSwapped);
      };
      notice.longest = longest(Language::English);
      notice.chineseLongest = longest(Language::Chinese);
      keys.push_back(notice);
    }
    return keys;
  }();
  return all;
}

const Place& placeOf(TextId id) {
  for (const Place& place : places()) {
    if (place.id == id) return place;
  }
  for (const Place& place : keysPagePlaces()) {
    if (place.id == id) return place;
  }
  static const Place none{};
  ADD_FAILURE() << "no place for text " << static_cast<int>(id);
  return none;
}

int widthOf(const std::string& text, int size) {
  char16_t units[kMaxTextUnits + 1];
  const int length = utf8ToUtf16(text.c_str(), units);
  return measureTextWidth(units, length, size);
}

// The columns the text covers, as the toolkit places it.
std::pair<int, int> columnsOf(const Place& place, const std::string& text) {
  const int width = widthOf(text, place.size);
  const int left = place.anchor == Left    ? place.x
                   : place.anchor == Right ? place.x - width
                                           : place.x - width / 2;
  return {left, left + width};
}

std::vector<std::string> conversions(const char* text) {
  static const std::regex kConversion(R"(%[-+ #0]*[0-9]*(\.[0-9]*)?[a-zA-Z%])");
  std::vector<std::string> found;
  const std::string s = text;
  for (std::sregex_iterator m(s.begin(), s.end(), kConversion), end; m != end; ++m) {
    found.push_back(m->str());
  }
  return found;
}

TEST(Texts, EveryIdHasBothLanguagesTakingTheSameNumbers) {
  for (int i = 0; i < kTextCount; ++i) {
    const TextId id = static_cast<TextId>(i);
    SCOPED_TRACE(textIn(Language::Chinese, id));
    const std::string chinese = textIn(Language::Chinese, id);
    const std::string english = textIn(Language::English, id);
    EXPECT_FALSE(chinese.empty());
    EXPECT_FALSE(english.empty());
    EXPECT_NE(chinese, english);
    EXPECT_EQ(conversions(chinese.c_str()), conversions(english.c_str()));
  }
}

TEST(Texts, TheChosenLanguageIsTheOneShown) {
  language = Language::English;
  EXPECT_STREQ(textOf(TextId::TitleStart), "Start game");
  language = Language::Chinese;
  EXPECT_STREQ(textOf(TextId::TitleStart), "开始游戏");
}

// Each English text, with its longest numbers, stays within the columns its place leaves it.
TEST(Texts, EveryEnglishTextFitsItsPlace) {
  for (int i = 0; i < kTextCount; ++i) {
    const Place& place = placeOf(static_cast<TextId>(i));
    SCOPED_TRACE(place.longest);
    const auto [left, right] = columnsOf(place, place.longest);
    EXPECT_GE(left, place.leftmost);
    EXPECT_LE(right, place.rightmost);
  }
}

// What the texts' rows may cross but no text may touch: the title's name tag, the settings slider,
// the ending's progress bar; on the levels the hearts, the magazine's pips, VOK's bar and the
// cover's bar.
constexpr Box kNameTag = {632, 392, 960, 600};
constexpr Box kSlider = {218, 290, 742, 327};
constexpr Box kProgressBar = {170, 322, 791, 343};
constexpr Box kHearts = {50, 20, 152, 50};
constexpr Box kPips = {20, 552, 256, 573};
constexpr Box kVokBar = {300, 80, 661, 93};
constexpr Box kCoverBar = {330, 178, 631, 189};

// One state of a screen, drawn in both languages, and the texts it shows that differ.
struct Shot {
  const char* name;
  void (*prepare)();
  std::vector<TextId> shown;
  std::vector<Box> keptClear;
};

void onScreen(ScreenState screen) {
  game.st = screen;
}

void levelOneWithBanner() {
  game.st = Level1;
  setMessage(textOf(TextId::MessageStalkerHipLucky), 1);
}

void levelOneEmptyInCheatMode() {
  game.st = Level1;
  game.ammo = 0;
  game.cheatMode = true;
  setMessage(textOf(TextId::MessageNoShells), 1);
}

void levelTwoReloading() {
  enterLevel2();
  game.ammo = 4;
  game.reloading = 0.5;
}

void levelTwoAimedCoverGone() {
  game.st = Level2;
  game.aimBlend = 1;
  game.cover = 0;
  game.coverDestroyed = 1;
  setMessagef(textOf(TextId::MessageGunmanHit), 1, 30);
}

void levelTwoPumping() {
  game.st = Level2;
  game.pumpTimer = 0.3;
}

const Shot kShots[] = {
    {"title",
     [] { onScreen(Title); },
     {TextId::TitleStart, TextId::TitleSettings, TextId::TitleEdition, TextId::TitleHint},
     {kNameTag}},
    {"dead",
     [] { onScreen(Dead); },
     {TextId::DeadCause, TextId::DeadRetry, TextId::DeadFooter},
     {}},
    {"settings",
     [] { onScreen(Settings); },
     {TextId::SettingsHeading, TextId::SettingsSensitivity, TextId::SettingsArrows,
      TextId::SettingsCurrent, TextId::SettingsRange, TextId::SettingsDragHint,
      TextId::SettingsBack, TextId::SettingsDefault, TextId::SettingsOptionsKey},
     {kSlider}},
    {"cleared", [] { onScreen(LevelCleared); }, {TextId::Cleared}, {}},
    {"ending",
     [] { onScreen(Ending); },
     {TextId::EndingHat, TextId::EndingFixed, TextId::EndingRemaining, TextId::EndingAnswer,
      TextId::EndingKeys},
     {kProgressBar}},
    {"level 1 with a banner",
     levelOneWithBanner,
     {TextId::HudKnockdowns, TextId::HudSensitivity, TextId::HudStalker, TextId::HudGun,
      TextId::HudAimHint, TextId::MessageStalkerHipLucky},
     {kHearts, kPips}},
    {"level 1 empty, cheat mode",
     levelOneEmptyInCheatMode,
     {TextId::HudKnockdowns, TextId::HudSensitivity, TextId::HudStalker, TextId::HudGun,
      TextId::HudAimHint, TextId::HudEmpty, TextId::CheatReminder, TextId::MessageNoShells},
     {kHearts, kPips}},
    {"level 2 reloading",
     levelTwoReloading,
     {TextId::HudLevel2Knockdowns, TextId::HudSensitivity, TextId::HudCover, TextId::HudGun,
      TextId::HudAimHint, TextId::HudLoading, TextId::MessageGunmanEnters},
     {kHearts, kPips, kVokBar, kCoverBar}},
    {"level 2 aimed, cover gone",
     levelTwoAimedCoverGone,
     {TextId::HudLevel2Knockdowns, TextId::HudSensitivity, TextId::HudCoverGone, TextId::HudGun,
      TextId::HudAimHint, TextId::HudSights, TextId::MessageGunmanHit},
     {kHearts, kPips, kVokBar, kCoverBar}},
    {"level 2 pumping",
     levelTwoPumping,
     {TextId::HudLevel2Knockdowns, TextId::HudSensitivity, TextId::HudCover, TextId::HudGun,
      TextId::HudAimHint, TextId::HudPumping},
     {kHearts, kPips, kVokBar, kCoverBar}},
};

Canvas drawnIn(Language chosen, const Shot& shot) {
  language = chosen;
  initGameState();
  seedRandom(3);
  shot.prepare();
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  renderFrame(canvas);
  language = kDefaultLanguage;
  return canvas;
}

// Where either language's text may ink: the place's columns, widened to the Chinese text where
// it reaches further (the magazine's sights line runs over the gun, as it always has), and the
// rows from its top to below its descenders; the banner's rows hold both levels' lines, eight
// rows apart.
Box boxOf(const Place& place) {
  const auto [chineseLeft, chineseRight] = columnsOf(place, place.chineseLongest);
  return {std::min(place.leftmost, chineseLeft), place.top,
          std::max(place.rightmost, chineseRight) + 1, place.top + place.size * 2 + 2};
}

bool insideAny(int x, int y, const std::vector<Box>& boxes) {
  for (const Box& box : boxes) {
    if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) return true;
  }
  return false;
}

// The English frame shows each of the shot's texts at its place (it differs from the Chinese
// there), and nothing else of the frame changes: no text reaches past its place onto a
// neighbour, a bar, a picture or the name tag.
TEST(Texts, EnglishScreensDifferFromChineseOnlyAtTheTextsPlaces) {
  decodeAllSprites();
  for (const Shot& shot : kShots) {
    SCOPED_TRACE(shot.name);
    const Canvas chinese = drawnIn(Language::Chinese, shot);
    const Canvas english = drawnIn(Language::English, shot);
    std::vector<Box> boxes;
    for (TextId id : shot.shown) {
      const Box box = boxOf(placeOf(id));
      EXPECT_GT(countDifferences(chinese, english, box), 0) << static_cast<int>(id);
      boxes.push_back(box);
    }
    int outside = 0;
    for (int y = 0; y < kCanvasHeight; ++y) {
      for (int x = 0; x < kCanvasWidth; ++x) {
        if (colorRefAt(chinese, x, y) != colorRefAt(english, x, y) && !insideAny(x, y, boxes)) {
          ++outside;
        }
      }
    }
    EXPECT_EQ(outside, 0);
    for (const Box& keptClear : shot.keptClear) {
      EXPECT_EQ(countDifferences(chinese, english, keptClear), 0)
          << "shapes at " << keptClear.left << "," << keptClear.top;
    }
  }
}

}  // namespace
