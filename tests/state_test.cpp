// Start-up values, the run and level resets, and the message banner.
#include <cstring>
#include <string>

#include "tests/rules_support.h"

namespace {

// Every run field but message, with its default; sw is checked apart (it is drawn).
struct DoubleField {
  const char* name;
  // Pointers to members let one table drive both the check of the defaults and the wearing out, so
  // the two cannot drift apart. A new run field needs a row here, or neither will touch it.
  double GameState::*field;
  double value;
};
// A separate table because a pointer to a double member and one to an int32_t member are different
// types.
struct IntField {
  const char* name;
  int32_t GameState::*field;
  int32_t value;
};

const DoubleField kDoubleDefaults[] = {
    {"reloading", &GameState::reloading, 0},
    {"stalkerDownTimer", &GameState::stalkerDownTimer, 0},
    {"dodgeTimer", &GameState::dodgeTimer, 0},
    {"reloadClock", &GameState::reloadClock, 0},
    {"roundLoadedFlash", &GameState::roundLoadedFlash, 0},
    {"windupTimer", &GameState::windupTimer, 0},
    {"windupStartedAt", &GameState::windupStartedAt, 0},
    {"lungeTimer", &GameState::lungeTimer, 0},
    {"gunmanFireClock", &GameState::gunmanFireClock, 0},
    {"lv", &GameState::lv, 0},
    {"jump", &GameState::jump, 0},
    {"scareTimer", &GameState::scareTimer, 0},
    {"loopClock", &GameState::loopClock, 0},
    {"clearedCountdown", &GameState::clearedCountdown, 0},
    {"pumpTimer", &GameState::pumpTimer, 0},
    {"recoilTimer", &GameState::recoilTimer, 0},
    {"aimBlend", &GameState::aimBlend, 0},
    {"animClock", &GameState::animClock, 0},
    {"shakeTimer", &GameState::shakeTimer, 0},
    {"muzzleFlashTimer", &GameState::muzzleFlashTimer, 0},
    {"hitMarkerTimer", &GameState::hitMarkerTimer, 0},
    {"hurtFlashTimer", &GameState::hurtFlashTimer, 0},
    {"runClock", &GameState::runClock, 0},
    {"mx", &GameState::mx, 0},
    {"rt", &GameState::rt, 0.9},
    {"aimStartedAt", &GameState::aimStartedAt, 0},
    {"dodgeStartedAt", &GameState::dodgeStartedAt, -1},
    {"messageTimer", &GameState::messageTimer, 0},
};

const IntField kIntDefaults[] = {
    {"hearts", &GameState::hearts, 3},
    {"ammo", &GameState::ammo, 10},
    {"stalkerHp", &GameState::stalkerHp, 10},
    {"playerDead", &GameState::playerDead, 0},
    {"strikePending", &GameState::strikePending, 0},
    {"stalkerDowns", &GameState::stalkerDowns, 0},
    {"scareIndex", &GameState::scareIndex, 0},
    {"scareDone", &GameState::scareDone, 0},
    {"flashlight", &GameState::flashlight, 0},
    {"stalkerStep", &GameState::stalkerStep, 60},
    {"gunmanHp", &GameState::gunmanHp, 30},
    {"cover", &GameState::cover, 20},
    {"coverDestroyed", &GameState::coverDestroyed, 0},
    {"gunmanAiming", &GameState::gunmanAiming, 0},
    {"dodgedAtAim", &GameState::dodgedAtAim, 0},
};

// Uses EXPECT so that one run reports every wrong field by name. sw is left to the callers, who
// know the seed.
void expectRunDefaults() {
  for (const DoubleField& f : kDoubleDefaults) EXPECT_EQ(game.*f.field, f.value) << f.name;
  for (const IntField& f : kIntDefaults) EXPECT_EQ(game.*f.field, f.value) << f.name;
  EXPECT_EQ(game.aimHeld, 0u);
  EXPECT_EQ(game.viewOffset.x, 0);
  EXPECT_EQ(game.viewOffset.y, 0);
  EXPECT_STREQ(game.message, "");
}

// Every run field away from its default, as at the end of a long level.
void wearOutRun() {
  // 7.25 and 7 differ from each default in the tables, so a field that a reset forgets is caught.
  for (const DoubleField& f : kDoubleDefaults) game.*f.field = 7.25;
  for (const IntField& f : kIntDefaults) game.*f.field = 7;
  game.aimHeld = 1;
  game.viewOffset = {12, -8};
  // Lies below the 1.5 that a newly drawn interval starts from, so a value left over cannot pass
  // for a new one.
  game.sw = 0.1;
  // Comes after the loop because it sets messageTimer as well, to 5 instead of 7.25.
  setMessage("old", 5);
}

TEST(StartUp, LastingFieldsStartAtTitleAndRunFieldsAtDefaults) {
  seedRandom(99);
  // Works out the expected sw and the number after it, then seeds again so that initGameState
  // meets the same sequence.
  const double expectedSw = random01() * 2.5 + 1.5;
  const int nextDraw = randomInt();
  seedRandom(99);
  // These lasting fields are moved off their start values first; otherwise the checks would pass
  // even if start-up wrote nothing.
  game.cheatMode = true;
  game.st = Ending;
  game.viewScale = 3;
  game.fullscreen = true;
  game.dragging = true;
  initGameState();
  EXPECT_EQ(game.st, Title);
  EXPECT_FALSE(game.cheatMode);
  EXPECT_FALSE(game.fullscreen);
  EXPECT_FALSE(game.dragging);
  EXPECT_EQ(game.viewScale, 1.0);
  EXPECT_EQ(game.cheatStep, 0);
  EXPECT_EQ(game.knockdowns, 0);
  EXPECT_EQ(game.sens, 0.6);
  EXPECT_EQ(game.sw, expectedSw);
  EXPECT_EQ(randomInt(), nextDraw) << "start-up draws exactly one number, for sw";
  expectRunDefaults();
}

TEST(ResetRun, KeepsKnockdownsAndSensAndRestoresEveryOtherRunField) {
  freshGame();
  wearOutRun();
  // Set to values other than those start-up gives (0 and 0.6), so keeping them can be told from
  // resetting them.
  game.knockdowns = 7;
  game.sens = 1.3;
  seedRandom(5);
  const double expectedSw = random01() * 2.5 + 1.5;
  const int nextDraw = randomInt();
  seedRandom(5);
  resetRun();
  EXPECT_EQ(game.knockdowns, 7);
  EXPECT_EQ(game.sens, 1.3);
  EXPECT_EQ(game.sw, expectedSw);
  EXPECT_GE(game.sw, 1.5);
  EXPECT_LE(game.sw, 4.0);
  EXPECT_EQ(randomInt(), nextDraw) << "a reset draws exactly one number, for sw";
  expectRunDefaults();
}

TEST(ResetRun, LeavesScreenCheatModeAndInputAlone) {
  freshGame();
  // Each value here differs from what a reset might plausibly write, such as Title, false or a
  // scale of 1, so that an overwrite shows.
  game.st = Dead;
  game.cheatMode = true;
  game.cheatStep = 4;
  game.mouseHeld = true;
  game.lastMouseX = 321;
  game.fullscreen = true;
  game.viewScale = 1.8;
  game.letterboxX = 96;
  resetRun();
  EXPECT_EQ(game.st, Dead);
  EXPECT_TRUE(game.cheatMode);
  EXPECT_EQ(game.cheatStep, 4);
  EXPECT_TRUE(game.mouseHeld);
  EXPECT_EQ(game.lastMouseX, 321);
  EXPECT_TRUE(game.fullscreen);
  EXPECT_EQ(game.viewScale, 1.8);
  EXPECT_EQ(game.letterboxX, 96);
}

TEST(EnterLevel2, ArrivesWithFullHeartsAndMagazineAndFreshClocks) {
  freshGame();
  game.st = LevelCleared;
  wearOutRun();
  // Follows wearOutRun, which sets hearts, ammo and flashlight to 7. The low values show that
  // hearts and magazine are refilled, not merely capped.
  game.hearts = 1;
  game.ammo = 3;
  game.flashlight = 1;
  game.knockdowns = 3;
  enterLevel2();
  EXPECT_EQ(game.st, Level2);
  EXPECT_EQ(game.hearts, 3);
  EXPECT_EQ(game.ammo, 10);
  EXPECT_EQ(game.flashlight, 0);
  EXPECT_EQ(game.runClock, 0);
  EXPECT_EQ(game.lv, 0);
  EXPECT_EQ(game.knockdowns, 3);
  // A run reset empties the banner and its timer, so the greeting has to be set after the reset to
  // survive.
  EXPECT_EQ(bannerText(), "VOK 从礼帽的阴影里走了出来。掩体在你面前。");
  EXPECT_EQ(game.messageTimer, 2.4);
}

TEST(Banner, NewMessageReplacesTheOldOneAndItsTime) {
  freshGame();
  setMessage("first", 5.0);
  // The second time is shorter on purpose: the timer must take the new value, not the longer of
  // the two.
  setMessage("second", 0.5);
  EXPECT_EQ(bannerText(), "second");
  EXPECT_EQ(game.messageTimer, 0.5);
}

TEST(Banner, KeepsAtMost159Bytes) {
  struct Case {
    size_t length;
    size_t kept;
  };
  const Case cases[] = {{0, 0}, {158, 158}, {159, 159}, {160, 159}, {400, 159}};
  for (const Case& c : cases) {
    freshGame();
    std::string text(c.length, 'a');
    // Marks the last byte, so the comparison shows where the cut falls: at length 159 the z is
    // kept, at 160 it is gone and only a's remain. The check for length 0 is needed because back()
    // on an empty string is undefined.
    if (c.length > 0) text.back() = 'z';
    setMessage(text.c_str(), 1.0);
    EXPECT_EQ(std::strlen(game.message), c.kept) << c.length;
    EXPECT_EQ(bannerText(), text.substr(0, c.kept)) << c.length;
  }
}

// The cut is by bytes, like the banner's: a three-byte character across byte 159 loses its tail.
TEST(Banner, CutsByBytesEvenInsideACharacter) {
  freshGame();
  // 158 + 3 = 161 bytes, so just the first byte of the character is kept. The comparison is on raw
  // bytes, which is why half a character can be checked.
  const std::string text = std::string(158, 'a') + "闪";
  setMessage(text.c_str(), 1.0);
  EXPECT_EQ(bannerText(), text.substr(0, 159));
}

TEST(Banner, FormatsOneNumber) {
  freshGame();
  // The time stands between the format and the number, so swapping the last two arguments would
  // still compile.
  setMessagef("Z19 倒下了（%d/3）", 1.6, 2);
  EXPECT_EQ(bannerText(), "Z19 倒下了（2/3）");
  EXPECT_EQ(game.messageTimer, 1.6);
}

TEST(Banner, FormattedTextIsCutTo159Bytes) {
  freshGame();
  const std::string format = std::string(150, 'b') + "%d";
  // 150 letters and 10 digits make 160 bytes, one too many, so the final 0 is dropped.
  setMessagef(format.c_str(), 1.0, 1234567890);
  EXPECT_EQ(bannerText(), std::string(150, 'b') + "123456789");
}

}  // namespace
