// The options file beside the save: what each line gives, what a hostile file cannot do, the
// save writing it only when an option changed; and the script's `option` line.
#include "app/options.h"

#include <functional>
#include <map>
#include <string>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "app/bindings.h"
#include "app/key_names.h"
#include "app/options_file.h"
#include "app/recording_text.h"
#include "app/script.h"
#include "app/script_input.h"
#include "game/view_options.h"
#include "tests/app_support.h"

namespace {

struct OptionsFile : ShellGame {
  void SetUp() override {
    ShellGame::SetUp();
    resetOptions();
  }
  void TearDown() override { resetOptions(); }
  std::filesystem::path optionsFile() const { return folder.file("qor_options.txt"); }
};

// Each row's value is the one named, or its default.
void expectValues(const std::map<std::string, int32_t>& changed) {
  for (const OptionRow& row : optionRows()) {
    const auto found = changed.find(std::string(row.name));
    EXPECT_EQ(optionValue(row), found == changed.end() ? row.byDefault : found->second) << row.name;
  }
}

std::vector<int> problemLines(const std::vector<OptionProblem>& problems) {
  std::vector<int> lines;
  for (const OptionProblem& problem : problems) lines.push_back(problem.line);
  return lines;
}

TEST_F(OptionsFile, EachLineGivesItsOptionOrIsLeftOutAndNamed) {
  const struct {
    std::string text;
    std::map<std::string, int32_t> values;
    std::vector<int> badLines;
  } cases[] = {
      {"", {}, {}},
      {"volume 50\ncaptions 1\n", {{"volume", 50}, {"captions", 1}}, {}},
      {"volume 0\r\nnoShake 1\r\n", {{"volume", 0}, {"noShake", 1}}, {}},
      {"# mine\n\n  timer\t1  \n", {{"timer", 1}}, {}},
      {"aimToggle 1\nreverseDrag 1\nlessFlashing 1\n",
       {{"aimToggle", 1}, {"reverseDrag", 1}, {"lessFlashing", 1}},
       {}},
      // Out of range, off the steps, not a whole number in the plain form.
      {"volume 55\nvolume 110\nvolume -10\nvolume 1e1\nvolume +10\nvolume 0x10\nvolume 30\n",
       {{"volume", 30}},
       {1, 2, 3, 4, 5, 6}},
      {"captions 2\ncaptions -1\ncaptions yes\ncaptions\ncaptions 1 1\n", {}, {1, 2, 3, 4, 5}},
      {"bogus 1\nVolume 50\nvolume50\ntimer 1\n", {{"timer", 1}}, {1, 2, 3}},
      // A name given twice keeps its first value.
      {"volume 30\nvolume 70\n", {{"volume", 30}}, {2}},
      // The writer ends every line; an unfinished last one may be cut ("volume 10" of 100).
      {"captions 1\nvolume 10", {{"captions", 1}}, {2}},
      {std::string("vol\0ume 30\ntimer 1\n", 19), {{"timer", 1}}, {1}},
      {std::string(300, 'x') + "\nnoShake 1\n", {{"noShake", 1}}, {1}},
      {"\xff\xfe\x00\x01\n", {}, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    resetOptions();
    std::vector<OptionProblem> problems;
    applyOptionsText(c.text, problems);
    expectValues(c.values);
    EXPECT_EQ(problemLines(problems), c.badLines);
  }
}

TEST_F(OptionsFile, TheTextOfEveryValueReadsBackAsTheSameValues) {
  for (const OptionRow& row : optionRows()) {
    SCOPED_TRACE(row.name);
    resetOptions();
    const int32_t other = row.byDefault == row.high ? row.low : row.high;
    ASSERT_TRUE(setOptionValue(row, other));
    const std::string text = optionsText();
    resetOptions();
    std::vector<OptionProblem> problems;
    applyOptionsText(text, problems);
    EXPECT_TRUE(problems.empty());
    expectValues({{std::string(row.name), other}});
  }
}

// Each action's keys are the named ones, or its defaults.
void expectKeys(const std::map<std::string, std::pair<std::string, std::string>>& changed) {
  const KeyBindings defaults = defaultBindings();
  for (int action = 0; action < kActionCount; ++action) {
    const std::string name(actionRows()[action].name);
    const auto found = changed.find(name);
    for (int slot = 0; slot < kKeysPerAction; ++slot) {
      const int key = keyBindings.keys[action][slot];
      const std::string named = key ? std::string(physicalKeyName(key)) : "-";
      const int byDefault = defaults.keys[action][slot];
      const std::string expected = found == changed.end()
                                       ? (byDefault ? std::string(physicalKeyName(byDefault)) : "-")
                                       : (slot == 0 ? found->second.first : found->second.second);
      EXPECT_EQ(named, expected) << name << " key " << slot;
    }
  }
}

TEST_F(OptionsFile, BindLinesGiveTheirKeysOrAreLeftOutAndNamed) {
  const struct {
    std::string text;
    std::map<std::string, std::pair<std::string, std::string>> keys;
    std::vector<int> badLines;
  } cases[] = {
      {"bind fire F -\n", {{"fire", {"F", "-"}}}, {}},
      // A key the file gives one action is taken from an action it leaves alone.
      {"bind fire R -\n", {{"fire", {"R", "-"}}, {"reload", {"-", "-"}}}, {}},
      {"volume 50\nbind fire keypad0 r\n",
       {{"fire", {"Keypad0", "R"}}, {"reload", {"-", "-"}}},
       {}},
      {"bind reload Space -\nbind fire R -\n",
       {{"fire", {"R", "-"}}, {"reload", {"Space", "-"}}},
       {}},
      // An action bound twice keeps its first keys; a key bound twice, its first action.
      {"bind fire F -\nbind fire G -\n", {{"fire", {"F", "-"}}}, {2}},
      {"bind fire F -\nbind reload F -\n", {{"fire", {"F", "-"}}}, {2}},
      {"bind aim LeftShift -\nbind fire Shift -\n", {{"aim", {"LeftShift", "-"}}}, {2}},
      {"bind\nbind fire\nbind fire F\nbind fire F G H\nbind shoot F -\nbind fire Nokey -\n"
       "bind fire Up -\nbind fire F F\nbind fire Shift LeftShift\nbind fire \xff -\n"
       "bind screenshot F12 Print\n",
       {},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {std::string("bind fire F\0 -\nbind dodge Keypad2 -\n", 36),
       {{"dodge", {"Keypad2", "-"}}},
       {1}},
      // A controller button may follow; the d-pad and Start cannot be bound.
      {"bind fire F - X\nbind reload R - Start\nbind dodge Keypad2 - DpadUp\n",
       {{"fire", {"F", "-"}}},
       {2, 3}},
      // A cut file keeps its whole lines.
      {"bind fire F -\nbind dodge Ke", {{"fire", {"F", "-"}}}, {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    resetOptions();
    std::vector<OptionProblem> problems;
    applyOptionsText(c.text, problems);
    expectKeys(c.keys);
    EXPECT_EQ(problemLines(problems), c.badLines);
    for (const OptionProblem& problem : problems) EXPECT_FALSE(problem.message.empty());
  }
}

// The keys as the game writes them read back as the same keys, and the defaults write nothing.
TEST_F(OptionsFile, TheKeysAsWrittenReadBackAsTheSameKeys) {
  EXPECT_EQ(optionsText(), defaultOptionsText());
  const std::vector<std::function<void()>> bindings = {
      [] { keyBindings = leftHandedBindings(); },
      [] {
        bindKey(findAction("fire"), 0, 'R');
        bindKey(findAction("aim"), 1, kRightCtrl);
        bindKey(findAction("screenshot"), 0, kEscKey);
        bindPad(findAction("sound"), PadButton::RightStick);
        bindPad(findAction("fire"), PadButton::Y);
      },
  };
  for (const auto& bind : bindings) {
    resetOptions();
    bind();
    const KeyBindings written = keyBindings;
    const std::string text = optionsText();
    resetOptions();
    std::vector<OptionProblem> problems;
    applyOptionsText(text, problems);
    EXPECT_TRUE(problems.empty()) << text;
    EXPECT_EQ(keyBindings, written) << text;
  }
}

// What cannot be read at all leaves every default and is said once; nothing waits or grows.
TEST_F(OptionsFile, AFileThatIsNoPlainFileGivesTheDefaultsAndOneLine) {
  std::filesystem::create_directory(folder.file("folder"));
  std::vector<std::string> paths = {folder.file("folder").string()};
#if !defined(_WIN32)
  ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
  paths.push_back(folder.file("fifo").string());
  paths.push_back("/dev/zero");
#endif
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    playOptions.volume = 40;
    std::vector<OptionProblem> problems;
    EXPECT_EQ(loadOptionsFile(path, problems), "");
    expectValues({});
    EXPECT_EQ(problemLines(problems), std::vector<int>{0});
  }
  std::vector<OptionProblem> problems;
  loadOptionsFile(folder.file("missing").string(), problems);
  EXPECT_TRUE(problems.empty());
}

// Only the whole lines within the limit are read: a line past it counts for nothing.
TEST_F(OptionsFile, AHugeFileIsReadOnlyUpToItsLimit) {
  std::string text = "captions 1\n";
  while (text.size() < kLargestOptionsFile - 5) text += "# padding\n";
  text += "volume 30\n";  // cut by the limit
  text += std::string(1 << 20, '\n') + "timer 1\n";
  writeFileText(optionsFile(), text);
  std::vector<OptionProblem> problems;
  loadOptionsFile(optionsFile().string(), problems);
  expectValues({{"captions", 1}});
  EXPECT_EQ(problemLines(problems), std::vector<int>{0});
}

// The save's own line stays as it was; the options go beside it, and only once one changed.
TEST_F(OptionsFile, TheSaveWritesTheOptionsFileBesideItOnlyWhenOneChanged) {
  loadProgress();
  saveProgress();
  EXPECT_EQ(fileText(saveFile()), "0 60" + kSaveLineEnd);
  EXPECT_FALSE(std::filesystem::exists(optionsFile()));
  playOptions.volume = 70;
  viewOptions.captions = true;
  saveProgress();
  EXPECT_EQ(fileText(saveFile()), "0 60" + kSaveLineEnd);
  // Each line ends as the save's does on this system.
  std::string expected;
  for (const char c : optionsText()) {
    if (c == '\n') {
      expected += kSaveLineEnd;
    } else {
      expected += c;
    }
  }
  EXPECT_EQ(fileText(optionsFile()), expected);
  EXPECT_EQ(entryNames(folder.path), (std::vector<std::string>{"qor_options.txt", "qor_save.txt"}));
  resetOptions();
  loadProgress();
  expectValues({{"volume", 70}, {"captions", 1}});
}

// A file with lines it could not take is written whole and clean at the next save.
TEST_F(OptionsFile, ABadFileIsWrittenCleanAtTheNextSave) {
  writeFileText(optionsFile(), "junk\nvolume 20\nvolume 30\n");
  loadProgress();
  expectValues({{"volume", 20}});
  saveProgress();
  std::vector<OptionProblem> problems;
  applyOptionsText(fileText(optionsFile()), problems);
  EXPECT_TRUE(problems.empty());
  expectValues({{"volume", 20}});
}

TEST(OptionLine, TheScriptSetsAnOptionOnlyToAValueItAccepts) {
  const struct {
    const char* line;
    bool accepted;
  } cases[] = {
      {"option volume 40", true},  {"option lessFlashing 1", true}, {"option timer 0", true},
      {"option volume 45", false}, {"option volume", false},        {"option captions 1 2", false},
      {"option nothing 1", false}, {"option noShake on", false},    {"option volume 1000", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<Command> commands;
    ScriptError error;
    EXPECT_EQ(parseScript(c.line, commands, error), c.accepted) << error.message;
  }
}

// A recording names its options after its reset, and the reset puts back the defaults: a
// recording made before there were options replays with them, whatever the watcher chose.
TEST(OptionLine, AReplaysOptionsAreTheRecordingsOwn) {
  std::vector<Command> commands;
  ScriptError error;
  ASSERT_TRUE(parseScript("option volume 20\nreset\noption noShake 1\n", commands, error));
  CheckedRecording recording;
  ASSERT_TRUE(checkRecording("# QOR III recording\noption captions 1\n", recording, error))
      << error.message;
  resetOptions();
  applyGameInput(commands[0]);
  expectValues({{"volume", 20}});
  applyGameInput(commands[1]);
  expectValues({});
  applyGameInput(commands[2]);
  expectValues({{"noShake", 1}});
  resetOptions();
}

}  // namespace
