// The sound switch in the save file: an optional third number, 0 for off; and the M key that
// flips it, saves it and names it in the level banner.
#include <string>

#include "app/input.h"
#include "app/sound.h"
#include "tests/app_support.h"

namespace {

struct SoundSave : ShellGame {
  void SetUp() override {
    ShellGame::SetUp();
    soundOn = true;
  }
  void TearDown() override { soundOn = true; }
};

TEST_F(SoundSave, TheThirdNumberTurnsSoundOffOnlyWhenItIsZero) {
  const struct {
    std::string text;
    bool sound;
  } cases[] = {
      {"5 60\n", true},
      {"5 60 0\n", false},
      {"5 60 0\r\n", false},
      {"5 60 1\n", true},
      {"5 60 7", true},
      {"5 60 -0", false},
      {"5 60 x", true},
      {"5 60 0x1", false},
      {"5\n", true},
      {"", true},
      {"5 x 0", true},
      {"5 60\n0", false},
      // Notepad's byte-order mark before the line, as the first two numbers already skip it.
      {"\xEF\xBB\xBF"
       "5 60 0\n",
       false},
      {"\xEF\xBB\xBF"
       "5 60\n",
       true},
      {"\xEF\xBB\xBF", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    soundOn = !c.sound;  // the load must set it either way
    writeFileText(saveFile(), c.text);
    loadProgress();
    EXPECT_EQ(soundOn, c.sound);
  }
}

TEST_F(SoundSave, TheFirstTwoNumbersKeepTheirMeaningBesideAThird) {
  writeFileText(saveFile(), "12 150 0\n");
  loadProgress();
  EXPECT_EQ(game.knockdowns, 12);
  EXPECT_EQ(game.sens, 1.5);
  EXPECT_FALSE(soundOn);
  saveProgress();
  EXPECT_EQ(fileText(saveFile()), "12 150 0" + kSaveLineEnd);
}

TEST_F(SoundSave, MFlipsSoundSavesItAndNamesItOnTheLevels) {
  const struct {
    ScreenState screen;
    const char* off;
    const char* on;
  } cases[] = {
      {Level1, "声音：关", "声音：开"},
      {Level2, "声音：关", "声音：开"},
      {Title, "", ""},
      {Settings, "", ""},
      {Dead, "", ""},
      {LevelCleared, "", ""},
      {Ending, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen);
    SetUp();
    game.st = c.screen;
    handleKeyDown(kKeyM);
    EXPECT_FALSE(soundOn);
    EXPECT_EQ(std::string(game.message), c.off);
    EXPECT_EQ(fileText(saveFile()), "0 60 0" + kSaveLineEnd);
    handleKeyDown(kKeyM);
    EXPECT_TRUE(soundOn);
    EXPECT_EQ(std::string(game.message), c.on);
    EXPECT_EQ(fileText(saveFile()), "0 60" + kSaveLineEnd);
    EXPECT_EQ(game.st, c.screen);
  }
}

}  // namespace
