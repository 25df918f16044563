// The arrow-key cheat code and the level skip.
#include <vector>

#include "tests/rules_support.h"

namespace {

// The cases below also write these codes as bare digits, so changing a value here means changing
// those lists too.
constexpr int kUp = 1, kDown = 2, kLeft = 3, kRight = 4;
// Up stands only at the two ends, so an Up that breaks a partial match can begin a new one but
// never continue it further in.
const std::vector<int> kCode = {kUp, kLeft, kRight, kDown, kRight, kLeft, kDown, kUp};

void type(const std::vector<int>& codes) {
  for (int code : codes) feedCheatCode(code);
}

// What is left to type once the first `first` codes have matched; `first` must not exceed the
// code's length.
std::vector<int> codeFrom(size_t first) {
  return {kCode.begin() + first, kCode.end()};
}

TEST(CheatCode, WholeSequenceSwitchesCheatModeOnWithABanner) {
  freshGame();
  type(kCode);
  EXPECT_TRUE(game.cheatMode);
  EXPECT_EQ(game.cheatStep, 0);
  EXPECT_EQ(bannerText(), "作弊模式已启动");
  EXPECT_EQ(game.messageTimer, 2.0);
}

TEST(CheatCode, MismatchRestartsOnlyOnUp) {
  struct Case {
    const char* name;
    std::vector<int> typed;
    int step;
  };
  // After 1, 3 the code expects 4: an Up there leaves step 1, not 0, because it already matches
  // the first code. Any other wrong key leaves 0.
  const Case cases[] = {
      {"one match", {kUp}, 1},
      {"wrong first key", {kLeft}, 0},
      {"five matches then a wrong key that is not Up", {1, 3, 4, 2, 4, kDown}, 0},
      {"two matches then Up", {1, 3, kUp}, 1},
      {"Up after Up", {kUp, kUp}, 1},
      {"seven matches then a wrong key", {1, 3, 4, 2, 4, 3, 2, kLeft}, 0},
  };
  for (const Case& c : cases) {
    freshGame();
    type(c.typed);
    EXPECT_EQ(game.cheatStep, c.step) << c.name;
    EXPECT_FALSE(game.cheatMode) << c.name;
  }
}

TEST(CheatCode, AfterAResetTheWholeSequenceIsNeededAgain) {
  freshGame();
  type({1, 3, 4, 2, 4, kDown});
  // These last three codes would finish the sequence had the wrong Down not cleared the five
  // matches. Their closing Up leaves step 1, so the full code typed next restarts on its own first
  // Up and still completes.
  type(codeFrom(5));
  EXPECT_FALSE(game.cheatMode);
  type(kCode);
  EXPECT_TRUE(game.cheatMode);
}

TEST(CheatCode, AnUpThatBreaksTheSequenceCountsAsItsFirstCode) {
  freshGame();
  type({1, 3, kUp});
  type(codeFrom(1));
  EXPECT_TRUE(game.cheatMode);
}

TEST(CheatCode, ArrowsChangeNothingOnceCheatModeIsOn) {
  freshGame();
  type(kCode);
  // Empties the switch-on banner, so that a second switch-on would show up in the banner check
  // below.
  setMessage("", 0);
  type({kUp, kLeft, kRight});
  EXPECT_EQ(game.cheatStep, 0);
  type(kCode);
  EXPECT_EQ(bannerText(), "");
  EXPECT_TRUE(game.cheatMode);
}

TEST(CheatCode, CheatModeAndProgressOutliveEveryReset) {
  freshGame();
  // Three codes matched before the resets and the other five after them must add up to one whole
  // sequence.
  type({1, 3, 4});
  resetRun();
  enterLevel2();
  EXPECT_EQ(game.cheatStep, 3);
  type(codeFrom(3));
  resetRun();
  enterLevel2();
  EXPECT_TRUE(game.cheatMode);
}

// From a run with one heart, Z19 at 4 hits and one knock-down, VOK at 17 hits and 5 knock-downs
// in all: each skip moves one screen on, counts no knock-down and keeps cheat mode; the screens it
// enters reset the run where entering them always does.
TEST(SkipLevel, EachSkipMovesOneScreenOnAndOtherScreensStay) {
  const struct {
    ScreenState from, to;
    int hearts, stalkerHp, stalkerDowns, gunmanHp;
    double clearedCountdown;
    const char* banner;
  } cases[] = {
      {Level1, LevelCleared, 1, 4, 1, 17, 40, ""},
      {LevelCleared, Level2, 3, 10, 0, 30, 0, "VOK 从礼帽的阴影里走了出来。掩体在你面前。"},
      {Level2, Ending, 1, 4, 1, 17, 0, ""},
      {Ending, Level1, 3, 10, 0, 30, 0, ""},
      {Title, Title, 1, 4, 1, 17, 0, ""},
      {Dead, Dead, 1, 4, 1, 17, 0, ""},
      {Settings, Settings, 1, 4, 1, 17, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    freshGame();
    game.cheatMode = true;
    game.st = c.from;
    // Each value differs from its reset value (3, 10, 0 and 30), so a row shows whether the skip
    // kept the run or reset it.
    game.hearts = 1;
    game.stalkerHp = 4;
    game.stalkerDowns = 1;
    game.gunmanHp = 17;
    // Expected to stay 5 in every row, even where the run is reset, so it has no column in the
    // table.
    game.knockdowns = 5;
    skipLevel();
    EXPECT_EQ(game.st, c.to);
    EXPECT_EQ(game.hearts, c.hearts);
    EXPECT_EQ(game.stalkerHp, c.stalkerHp);
    EXPECT_EQ(game.stalkerDowns, c.stalkerDowns);
    EXPECT_EQ(game.gunmanHp, c.gunmanHp);
    EXPECT_EQ(game.clearedCountdown, c.clearedCountdown);
    EXPECT_EQ(bannerText(), c.banner);
    EXPECT_EQ(game.knockdowns, 5);
    EXPECT_TRUE(game.cheatMode);
  }
}

}  // namespace
