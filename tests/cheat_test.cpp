// The arrow-key cheat code and the level skip.
#include <vector>

#include "tests/rules_support.h"

namespace {

constexpr int kUp = 1, kDown = 2, kLeft = 3, kRight = 4;
const std::vector<int> kCode = {kUp, kLeft, kRight, kDown, kRight, kLeft, kDown, kUp};

void type(const std::vector<int>& codes) {
  for (int code : codes) feedCheatCode(code);
}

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
  setMessage("", 0);
  type({kUp, kLeft, kRight});
  EXPECT_EQ(game.cheatStep, 0);
  type(kCode);
  EXPECT_EQ(bannerText(), "");
  EXPECT_TRUE(game.cheatMode);
}

TEST(CheatCode, CheatModeAndProgressOutliveEveryReset) {
  freshGame();
  type({1, 3, 4});
  resetRun();
  enterLevel2();
  EXPECT_EQ(game.cheatStep, 3);
  type(codeFrom(3));
  resetRun();
  enterLevel2();
  EXPECT_TRUE(game.cheatMode);
}

TEST(SkipLevel, Level1GoesToLevelClearedKeepingTheLevelsFields) {
  freshGame();
  game.cheatMode = true;
  game.st = Level1;
  game.hearts = 1;
  game.stalkerHp = 4;
  game.stalkerDowns = 1;
  game.knockdowns = 5;
  skipLevel();
  EXPECT_EQ(game.st, LevelCleared);
  EXPECT_EQ(game.clearedCountdown, 40);
  EXPECT_EQ(game.hearts, 1);
  EXPECT_EQ(game.stalkerHp, 4);
  EXPECT_EQ(game.stalkerDowns, 1);
  EXPECT_EQ(game.knockdowns, 5);
}

TEST(SkipLevel, LevelClearedEntersLevel2) {
  freshGame();
  game.cheatMode = true;
  game.st = LevelCleared;
  game.hearts = 1;
  skipLevel();
  EXPECT_EQ(game.st, Level2);
  EXPECT_EQ(game.hearts, 3);
  EXPECT_EQ(bannerText(), "VOK 从礼帽的阴影里走了出来。掩体在你面前。");
}

TEST(SkipLevel, Level2EndsTheRunWithoutCountingAKnockdown) {
  freshGame();
  game.cheatMode = true;
  game.st = Level2;
  game.gunmanHp = 17;
  game.knockdowns = 5;
  skipLevel();
  EXPECT_EQ(game.st, Ending);
  EXPECT_EQ(game.knockdowns, 5);
  EXPECT_EQ(game.gunmanHp, 17);
}

TEST(SkipLevel, EndingStartsANewRun) {
  freshGame();
  game.cheatMode = true;
  game.st = Ending;
  game.hearts = 1;
  game.knockdowns = 5;
  skipLevel();
  EXPECT_EQ(game.st, Level1);
  EXPECT_EQ(game.hearts, 3);
  EXPECT_EQ(game.knockdowns, 5);
  EXPECT_TRUE(game.cheatMode);
}

TEST(SkipLevel, OtherScreensAreLeftAlone) {
  for (ScreenState screen : {Title, Dead, Settings}) {
    freshGame();
    game.cheatMode = true;
    game.st = screen;
    game.hearts = 1;
    skipLevel();
    EXPECT_EQ(game.st, screen);
    EXPECT_EQ(game.hearts, 1);
    EXPECT_EQ(game.clearedCountdown, 0);
  }
}

}  // namespace
