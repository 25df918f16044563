// Every text the game shows, in Chinese and in English, and the player's choice between them.
#include "game/texts.h"

#include <iterator>

// textOf reads this on every call, so a new choice shows with the next text fetched. Text already
// copied keeps its old language: a banner that setMessage has put into game.message stays as it
// was until another one replaces it.
Language language = kDefaultLanguage;

namespace {

// Both texts of a pair serve the same call, so their placeholders must agree in type, number and
// order: HudStalker takes three whole numbers in either language, TitleHint a double and then a
// whole number. The checks below compare only ids and the row count, so they do not notice a
// mismatch. A text without placeholders may hold a bare percent sign, as EndingFixed does, and
// must not be used as a printf format.
struct TextPair {
  TextId id;  // written beside each pair, so that a row out of place stops the build
  // Texts shown as banners go through setMessage, which keeps at most 159 bytes, not characters. A
  // Chinese character here takes three bytes in UTF-8: MessageDodge has 3 characters and 9 bytes,
  // and 53 such characters would fill the banner.
  const char* chinese;
  // Some texts in both columns spell out values that game.h holds as constants: the sensitivity
  // range 0.1 to 2.0 and its default 0.6, the 10 shells in MessageReloaded, the 3 in
  // MessageStalkerDown. Changing those constants leaves the texts as they are, so both languages
  // have to be edited by hand.
  const char* english;
};

// The English texts are measured against their places by the text tests: centred texts stay on
// the canvas and clear of their neighbours, texts in boxes inside them, at the longest numbers.
constexpr TextPair kTexts[] = {
    {TextId::TitleStart, "开始游戏", "Start game"},
    {TextId::TitleSettings, "设 置", "Settings"},
    {TextId::TitleEdition, "win版", "win edition"},
    {TextId::TitleHint,
     "空格 开始   ·   S 设置   ·   F11 全屏   ·   灵敏度 %.1f   ·   放倒 %d 次（C 清档）",
     "Space play · S setup · F11 full screen · sens %.1f · KOs %d (C clears) · L 中文"},
    {TextId::DeadCause, "电锯怼在了你脸上", "The chainsaw got you in the face"},
    {TextId::DeadRetry, "按 R 再来一局", "Press R to play again"},
    {TextId::DeadFooter, "本局放倒 %d 次    Esc 退出", "KOs this run: %d    Esc quits"},
    {TextId::SettingsHeading, "设 置", "Settings"},
    {TextId::SettingsSensitivity, "瞄 准 灵 敏 度", "Aim sensitivity"},
    {TextId::SettingsArrows, "← / → 调整       数值越大，拖动鼠标时视角转得越快",
     "← / → adjust       higher turns the view faster as you drag"},
    {TextId::SettingsCurrent, "当前：鼠标移动 1 像素 ≈ 视角 %.2f 像素",
     "Now: 1 pixel of mouse ≈ %.2f pixels of view"},
    {TextId::SettingsRange, "范围 0.1 ~ 2.0  ·  默认 0.6  ·  自动保存，重开仍生效",
     "Range 0.1 ~ 2.0  ·  default 0.6  ·  saved at once, kept next time"},
    {TextId::SettingsRangeSaveFailed, "范围 0.1 ~ 2.0  ·  默认 0.6  ·  存档失败，下次保存时重试",
     "Range 0.1 ~ 2.0  ·  default 0.6  ·  saving failed, tried again next time"},
    {TextId::SettingsDragHint, "游戏中按住右键并拖动鼠标即可转动视角找 Z19",
     "In a level, hold the right button and drag to turn and find Z19"},
    {TextId::SettingsBack, "空格 / 回车 / Esc 返回", "Space / Enter / Esc: back"},
    {TextId::SettingsDefault, "R  恢复默认 0.6", "R  reset to 0.6    ·    L  中文"},
    {TextId::SettingsOptionsKey, "O  更多选项", "O  more options"},
    {TextId::OptionsHeading, "选 项", "Options"},
    {TextId::OptionsKeys, "↑ / ↓ 选择    ← / → / 回车 更改    Esc 返回",
     "↑ / ↓ choose    ← / → / Enter change    Esc back"},
    {TextId::OptionsDefaults, "全部恢复默认", "All back to defaults"},
    {TextId::OptionOn, "开", "on"},
    {TextId::OptionOff, "关", "off"},
    {TextId::OptionVolume, "音量", "Volume"},
    {TextId::OptionAimToggle, "举枪方式：按一下切换", "Aim: press to toggle"},
    {TextId::OptionReverseDrag, "反向拖动", "Reversed drag"},
    {TextId::OptionCaptions, "声音字幕", "Captions of sounds"},
    {TextId::OptionLessFlashing, "减少闪烁", "Less flashing"},
    {TextId::OptionNoShake, "画面不震动", "No screen shake"},
    {TextId::OptionTimer, "显示计时", "Show the timer"},
    {TextId::OptionsKeysRow, "按键设置", "Keys"},
    {TextId::KeysHeading, "按键", "Keys"},
    {TextId::KeysPadColumn, "手柄", "Controller"},
    {TextId::KeysFoot, "↑ / ↓ 选择    ← / → 键或手柄按钮    回车 按新键    Esc 返回",
     "↑ / ↓ choose    ← / → key or button    Enter new key    Esc back"},
    {TextId::KeysPressNew, "请按新键或手柄按钮（↑ ↓ ← → 取消，Esc 离开）",
     "Press the new key or button (the arrows cancel, Esc leaves)"},
    {TextId::KeysUsedBy, " 已被「", " was already used by "},
    {TextId::KeysSwapped, "」占用，两者已互换", ": the two are swapped"},
    {TextId::KeysDefaults, "按键恢复默认", "Keys back to defaults"},
    {TextId::KeysLeftHanded, "左手预设", "Left-handed keys"},
    {TextId::ActionFire, "开火 / 开始", "Fire / start"},
    {TextId::ActionAim, "瞄准", "Aim"},
    {TextId::ActionReload, "装弹 / 重来", "Reload / again"},
    {TextId::ActionDodge, "闪避（及 ↓）", "Dodge (and ↓)"},
    {TextId::ActionFlashlight, "手电筒", "Flashlight"},
    {TextId::ActionSound, "声音开关", "Sound on or off"},
    {TextId::ActionFullscreen, "全屏", "Fullscreen"},
    {TextId::ActionScreenshot, "截图", "Screenshot"},
    {TextId::ActionConfirm, "确认", "Confirm"},
    {TextId::ActionBack, "返回 / 退出", "Back / quit"},
    {TextId::ActionSettings, "设置", "Settings"},
    {TextId::ActionOptions, "选项", "Options"},
    {TextId::ActionLanguage, "语言", "Language"},
    {TextId::ActionDeleteSave, "删除存档", "Delete the save"},
    {TextId::ActionSensitivityDown, "灵敏度 -（及 ←）", "Sensitivity - (and ←)"},
    {TextId::ActionSensitivityUp, "灵敏度 +（及 →）", "Sensitivity + (and →)"},
    {TextId::Cleared, "恭喜", "Well done"},
    {TextId::EndingHat, "VOK 的礼帽滚到了地上。", "VOK's top hat hits the floor."},
    {TextId::EndingFixed, "你修复了 0.92% 的 bug。", "Bugs you fixed: 0.92%."},
    {TextId::EndingRemaining, "剩余 99.08% 正在加班。",
     "Still working overtime: the other 99.08%."},
    {TextId::EndingAnswer, "电锯会给出答案；礼帽会补充附录。",
     "The chainsaw has the answer; the hat adds an appendix."},
    {TextId::EndingKeys, "空格 回到标题    R 从头再来", "Space: title    R: start over"},
    {TextId::HudKnockdowns, "放倒 %d 次", "KOs %d"},
    {TextId::HudLevel2Knockdowns, "第二关 · 放倒 %d 次", "Level 2 · KOs %d"},
    {TextId::HudStalker, "Z19 还剩 %d 发   击倒 %d/%d", "Z19 %d hits left   down %d/%d"},
    {TextId::HudCover, "掩体 %d/%d", "Cover %d/%d"},
    {TextId::HudCoverGone, "掩体：已炸", "Cover: blown away"},
    {TextId::HudGun, "猎枪", "Shotgun"},
    {TextId::HudLoading, "逐发装填 %d/%d", "Loading %d/%d"},
    {TextId::HudEmpty, "弹匣空了 · 按 R 换弹", "Empty · R reloads"},
    {TextId::HudPumping, "泵动中…", "Pumping…"},
    {TextId::HudSights, "机瞄 · 自己把圆圈套上去", "Sights · line it up"},
    {TextId::HudAimHint, "右键举枪 · 拖鼠标转视角", "Right button aims · drag to turn"},
    {TextId::HudSensitivity, "灵敏度 %.1f", "Sensitivity %.1f"},
    {TextId::CheatReminder, "CHEAT · 无敌 / 无限弹 / 一击 · C 跳关",
     "CHEAT · invincible / ∞ ammo / one-hit · C skips"},
    {TextId::MessageCheatOn, "作弊模式已启动", "Cheat mode on"},
    {TextId::MessageDodge, "闪身步", "Dodge step"},
    {TextId::MessageGunmanEnters, "VOK 从礼帽的阴影里走了出来。掩体在你面前。",
     "VOK steps out of his hat's shadow. Your cover is in front of you."},
    {TextId::MessageReloading, "正在换弹……", "Reloading…"},
    {TextId::MessageNoShells, "没子弹了！按 R 换弹。", "Out of shells! Press R to reload."},
    {TextId::MessageStalkerHit, "命中！Z19 还剩 %d 发", "Hit! Z19 takes %d more"},
    {TextId::MessageStalkerMissed, "打偏了 —— 圈心没压住它。",
     "Missed — the ring's centre wasn't on it."},
    {TextId::MessageStalkerHipLucky, "腰射蒙中了！别赌运气，按住右键瞄准。",
     "Lucky hip shot! Don't gamble: hold the right button to aim."},
    {TextId::MessageStalkerHipWild, "腰射乱飞！按住右键举枪瞄准。",
     "Hip shot went wild! Hold the right button to raise the gun."},
    {TextId::MessageGunmanHit, "命中 VOK！还剩 %d 发", "Hit VOK! %d more to go"},
    {TextId::MessageGunmanMissed, "打偏了 —— 圈心没压住 VOK。",
     "Missed — the ring's centre wasn't on VOK."},
    {TextId::MessageGunmanHipLucky, "腰射蒙中了！举枪吧。", "Lucky hip shot! Raise the gun."},
    {TextId::MessageGunmanHipWild, "腰射乱飞！按住右键瞄准。",
     "Hip shot went wild! Hold the right button to aim."},
    {TextId::MessageTooDark, "太黑了，按 N 开手电。", "Too dark. Press N for the flashlight."},
    {TextId::MessageAlreadyDown, "禁止鞭尸", "It's down already. Leave it."},
    {TextId::MessageStalkerDown, "Z19 倒下了（%d/3）", "Z19 is down (%d/3)"},
    {TextId::MessageMagazineFull, "弹匣是满的。", "The magazine is full."},
    {TextId::MessageLoadingOneByOne, "逐发装填……", "Loading shell by shell…"},
    {TextId::MessageReloaded, "换弹完成 —— 10 发。", "Reloaded — 10 shells."},
    {TextId::MessageSaveDeleted, "存档已删除", "Save deleted"},
    {TextId::MessageSoundOn, "声音：开", "Sound: on"},
    {TextId::MessageSoundOff, "声音：关", "Sound: off"},
    {TextId::MessageSaveFailed, "存档失败，稍后重试", "Saving failed; trying again later"},
    {TextId::MessageSoundLost, "声音设备断开", "Sound device lost"},
    {TextId::MessageSoundBack, "声音已恢复", "Sound is back"},
    {TextId::CaptionChainsawIdle, "链锯空转", "chainsaw idling"},
    {TextId::CaptionChainsawWindup, "链锯加速！", "chainsaw revving up!"},
    {TextId::CaptionChainsawStrike, "链锯劈中", "chainsaw strikes"},
    {TextId::CaptionChainsawMiss, "链锯挥空", "chainsaw swishes past"},
    {TextId::CaptionGunmanAim, "VOK 瞄准警报", "VOK aiming: warning tone"},
    {TextId::CaptionGunmanShot, "VOK 开枪命中", "VOK's shot hits"},
    {TextId::CaptionGunmanWhistle, "子弹呼啸而过", "shot whistles past"},
    {TextId::CaptionCoverShot, "VOK 射击掩体", "VOK shoots the cover"},
    {TextId::CaptionShellIn, "装入一发", "shell in"},
    {TextId::CaptionDryClick, "空仓咔哒", "empty click"},
    {TextId::CaptionShotRefused, "扳机无响应", "trigger refused"},
    {TextId::CaptionHeartbeat, "心跳", "heartbeat"},
    {TextId::CaptionCoverBreaks, "掩体碎裂", "cover breaks"},
    {TextId::CaptionScare, "惊吓尖响", "scare sting"},
    {TextId::TimerLevel, "本关 %d:%02d.%02d", "level %d:%02d.%02d"},
    {TextId::TimerRun, "全程 %d:%02d.%02d", "run %d:%02d.%02d"},
};
// The array takes its length from its rows, so a forgotten row would only make it shorter. This
// check also covers what inIdOrder cannot see: its loop stops at kTextCount and would pass over
// extra rows at the end.
static_assert(std::size(kTexts) == kTextCount, "one pair for every text");

// Runs at compile time, for the static_assert below. Each row's id must equal the row's index:
// with the first two rows swapped, kTexts[0].id would be TitleSettings, whose value is 1, not 0,
// and the result would be false.
constexpr bool inIdOrder() {
  for (int i = 0; i < kTextCount; ++i) {
    if (static_cast<int>(kTexts[i].id) != i) return false;
  }
  return true;
}
// textIn uses the id as an index without looking at the row's own id, so a misplaced row would
// show the wrong text. A new text therefore needs its row at the same position as its id in
// TextId.
static_assert(inIdOrder(), "the pairs are listed in the order of their ids");

}  // namespace

// The id must be one of the listed texts, 0 to kTextCount - 1, as the index is not checked. The
// result points to a string literal: it stays valid for the whole run, and the caller neither
// frees nor changes it.
const char* textIn(Language chosen, TextId id) {
  const TextPair& pair = kTexts[static_cast<int>(id)];
  // Whatever is not English falls back to Chinese, here and in languageWord; a third language
  // would need its own branch in both, besides a column in TextPair.
  return chosen == Language::English ? pair.english : pair.chinese;
}

const char* textOf(TextId id) {
  return textIn(language, id);
}

// The match is exact, by length and case: "EN", "en " or an empty word gives false. In that case
// chosen is left untouched, so a caller can set it to a fallback beforehand and keep that value.
bool languageFromWord(std::string_view word, Language& chosen) {
  if (word == "zh") {
    chosen = Language::Chinese;
  } else if (word == "en") {
    chosen = Language::English;
  } else {
    return false;
  }
  return true;
}

// The inverse of languageFromWord: Chinese gives "zh", which reads back as Chinese, and English
// does the same through "en". The words in the two functions must change together, or a word
// written by this one would no longer be recognised.
const char* languageWord(Language chosen) {
  return chosen == Language::English ? "en" : "zh";
}
