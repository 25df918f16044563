// The language switch: the save's optional fourth number, L (and the pad's Y) on the title and
// settings screens, the scripts' language command, and a recording that carries its language.
#include <string>
#include <vector>

#include "app/gamepad.h"
#include "app/input.h"
#include "app/present.h"
#include "app/recording.h"
#include "app/script.h"
#include "app/script_input.h"
#include "app/sound.h"
#include "game/texts.h"
#include "render/sprites.h"
#include "tests/app_support.h"
#include "tests/process_support.h"

namespace {

struct LanguageSave : ShellGame {
  void SetUp() override {
    ShellGame::SetUp();
    soundOn = true;
    language = kDefaultLanguage;
  }
  void TearDown() override {
    soundOn = true;
    language = kDefaultLanguage;
  }
};

// What loads from each line, and the line the game writes back: a save without the fourth number
// is written as before; the number appears only for English, after a sound switch that is then
// always written; junk in it, or a line cut before it, is the default.
TEST_F(LanguageSave, TheFourthNumberChoosesEnglishOnlyWhenItIsOne) {
  const struct {
    std::string text;
    Language language;
    bool sound;
    std::string written;
  } cases[] = {
      {"5 60\n", Language::Chinese, true, "5 60"},
      {"5 60 0\n", Language::Chinese, false, "5 60 0"},
      {"5 60 1 1\n", Language::English, true, "5 60 1 1"},
      {"5 60 0 1\n", Language::English, false, "5 60 0 1"},
      {"5 60 1 1\r\n", Language::English, true, "5 60 1 1"},
      {"5 60 1 0\n", Language::Chinese, true, "5 60"},
      {"5 60 0 0\n", Language::Chinese, false, "5 60 0"},
      {"5 60 1 2\n", Language::Chinese, true, "5 60"},
      {"5 60 1 -1\n", Language::Chinese, true, "5 60"},
      {"5 60 1 x\n", Language::Chinese, true, "5 60"},
      {"5 60 1 1x\n", Language::English, true, "5 60 1 1"},
      {"5 60 1 99999999999\n", Language::Chinese, true, "5 60"},
      {"5 60 x 1\n", Language::Chinese, true, "5 60"},
      {"5 x 1 1\n", Language::Chinese, true, "5 60"},
      {"5 60 1\n1", Language::English, true, "5 60 1 1"},
      {"en\n", Language::Chinese, true, "0 60"},
      {"", Language::Chinese, true, "0 60"},
      {"5 60 1 1 7 7\n", Language::English, true, "5 60 1 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    language = c.language == Language::English ? Language::Chinese : Language::English;
    writeFileText(saveFile(), c.text);
    loadProgress();
    EXPECT_EQ(language, c.language);
    EXPECT_EQ(soundOn, c.sound);
    saveProgress();
    EXPECT_EQ(fileText(saveFile()), c.written + kSaveLineEnd);
  }
}

// The readers before the language existed took the numbers they knew and left the rest: the
// first two as ever, the sound switch as the third.
TEST_F(LanguageSave, TheNumbersBeforeItKeepTheirMeaning) {
  const char line[] = "12 150 0 1\n";
  int32_t knockdowns = 0;
  double sens = kDefaultSens;
  parseSaveText(line, sizeof line - 1, knockdowns, sens);
  EXPECT_EQ(knockdowns, 12);
  EXPECT_EQ(sens, 1.5);
  EXPECT_FALSE(soundSwitchFromSaveText(line, sizeof line - 1));
  EXPECT_EQ(languageFromSaveText(line, sizeof line - 1), Language::English);
}

// L works where no run and no banner are on the screen; each switch is saved at once.
TEST_F(LanguageSave, LSwitchesOnTheTitleAndSettingsOnlyAndSaves) {
  for (ScreenState screen : {Title, Settings}) {
    SCOPED_TRACE(screen);
    SetUp();
    game.st = screen;
    handleKeyDown(kKeyL);
    EXPECT_EQ(language, Language::English);
    EXPECT_EQ(fileText(saveFile()), "0 60 1 1" + kSaveLineEnd);
    handleKeyDown(kKeyL);
    EXPECT_EQ(language, Language::Chinese);
    EXPECT_EQ(fileText(saveFile()), "0 60" + kSaveLineEnd);
    EXPECT_EQ(game.st, screen);
  }
  for (ScreenState screen : {Level1, Dead, LevelCleared, Level2, Ending}) {
    SCOPED_TRACE(screen);
    SetUp();
    std::filesystem::remove(saveFile());
    game.st = screen;
    handleKeyDown(kKeyL);
    EXPECT_EQ(language, Language::Chinese);
    EXPECT_FALSE(saved());
  }
}

TEST_F(LanguageSave, ThePadsYSwitchesOnTheTitle) {
  game.st = Title;
  padButtonDown(PadButton::Y);
  EXPECT_EQ(language, Language::English);
}

// Banners are set in the language of the moment.
TEST_F(LanguageSave, MessagesAreSetInTheChosenLanguage) {
  language = Language::English;
  game.st = Level1;
  handleKeyDown(kKeyM);
  EXPECT_STREQ(game.message, "Sound: off");
  enterLevel2();
  EXPECT_STREQ(game.message, textIn(Language::English, TextId::MessageGunmanEnters));
}

std::vector<Command> parsed(const std::string& text, ScriptError& error) {
  std::vector<Command> commands;
  error = ScriptError{};
  parseScript(text, commands, error);
  return commands;
}

// A script names the language in words; the reset before it returns to the default, so a
// recording made before the choice existed plays in the language it was made in.
TEST_F(LanguageSave, ScriptsNameTheLanguageAndResetReturnsToTheDefault) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"language en", true},  {"language zh", true},     {"language", false},
      {"language fr", false}, {"language en zh", false}, {"language EN", false},
      {"language 1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptError error;
    const std::vector<Command> commands = parsed(c.text, error);
    EXPECT_EQ(error.line == 0, c.valid) << error.message;
  }
  ScriptError error;
  const std::vector<Command> commands = parsed("language en\nreset\nlanguage en\n", error);
  ASSERT_EQ(commands.size(), 3u);
  applyGameInput(commands[0]);
  EXPECT_EQ(language, Language::English);
  applyGameInput(commands[1]);
  EXPECT_EQ(language, Language::Chinese);
  applyGameInput(commands[2]);
  EXPECT_EQ(language, Language::English);
}

// An English session replays to its own last frame; without its language line the replay is
// drawn in Chinese and its last frame differs.
TEST_F(LanguageSave, ARecordingCarriesItsLanguage) {
  static void (*const ignore)() = [] {};
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  decodeAllSprites();
  seedRandom(7);
  initGameState();
  language = Language::English;
  setShellActions({toggleWindowlessFullscreen, ignore});
  const std::string path = folder.file("english.txt").string();
  ASSERT_TRUE(startRecording(path, 7));
  for (int i = 0; i < 3; ++i) feedFrame(canvas, 0.016);
  feedKeyDown(kKeySpace);  // level 1: a hip shot in the dark sets a banner
  feedFrame(canvas, 0.016);
  feedKeyDown(kKeySpace);
  for (int i = 0; i < 3; ++i) feedFrame(canvas, 0.016);
  ASSERT_TRUE(finishRecording(canvas));
  language = kDefaultLanguage;

  const std::string text = fileText(path);
  const std::size_t line = text.find("language en\n");
  ASSERT_NE(line, std::string::npos);
  EXPECT_EQ(runProgram(QOR_HEADLESS_PATH, {path}, "", path + ".err"), 0) << fileText(path + ".err");
  const std::string withoutLanguage = text.substr(0, line) + text.substr(line + 12);
  const std::string cutPath = folder.file("chinese.txt").string();
  writeFileText(cutPath, withoutLanguage);
  EXPECT_EQ(runProgram(QOR_HEADLESS_PATH, {cutPath}, "", cutPath + ".err"), 3);
}

}  // namespace
