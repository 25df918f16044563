// A recorded play-through of the whole game gives the same dumps and frames in every build.
#include <map>
#include <string>
#include <vector>

#include "tests/app_support.h"
#include "tests/process_support.h"

namespace {

using Dump = std::map<std::string, std::string>;

const std::filesystem::path kFixtures =
    std::filesystem::path(QOR_SOURCE_DIR) / "tests" / "fixtures";

struct Playthrough : testing::Test {
  TempFolder folder;
  int exitCode = -1;
  std::string out;

  // Runs the recorded script with its scratch folder ($DIR) set to the test's own folder.
  void SetUp() override {
    std::string script = fileText(kFixtures / "playthrough.txt");
    ASSERT_FALSE(script.empty());
    for (std::size_t at; (at = script.find("$DIR")) != std::string::npos;) {
      script.replace(at, 4, folder.path.string());
    }
    const auto scriptFile = folder.file("playthrough.txt");
    const auto outFile = folder.file("playthrough.out");
    writeFileText(scriptFile, script);
    exitCode = runProgram(QOR_HEADLESS_PATH, {scriptFile.string()}, outFile.string());
    out = fileText(outFile);
  }

  // Every dump of the output, in order; a dump is name=value lines ended by an empty line.
  std::vector<Dump> dumps() const {
    std::vector<Dump> result(1);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t equals = line.find('=');
      if (line.empty()) {
        result.emplace_back();
      } else if (equals != std::string::npos && line.compare(0, equals, "hash") != 0) {
        result.back()[line.substr(0, equals)] = line.substr(equals + 1);
      }
    }
    std::erase_if(result, [](const Dump& dump) { return dump.empty(); });
    return result;
  }
};

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first dump at or after `from` whose fields all have the given values; dumps.size() if none.
std::size_t findDump(const std::vector<Dump>& dumps, std::size_t from, const Dump& wanted) {
  for (std::size_t i = from; i < dumps.size(); ++i) {
    bool matches = true;
    for (const auto& [name, value] : wanted) {
      const auto field = dumps[i].find(name);
      matches = matches && field != dumps[i].end() && field->second == value;
    }
    if (matches) return i;
  }
  return dumps.size();
}

// The output must match line for line: the dumps at every checkpoint and the frame hashes.
void expectRecordedOutput(const std::string& out) {
  const std::vector<std::string> expected =
      splitLines(fileText(kFixtures / "playthrough.expected"));
  const std::vector<std::string> actual = splitLines(out);
  ASSERT_FALSE(expected.empty());
  for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
    ASSERT_EQ(actual[i], expected[i]) << "first difference at output line " << i + 1;
  }
  EXPECT_EQ(actual.size(), expected.size());
}

// Run 1 knocks Z19 down three times, clears the level and beats VOK; run 2 takes a blow, sees
// a jump scare and dies to VOK's aimed shots; R then starts a fresh run.
void expectMilestonesInOrder(const std::vector<Dump>& all) {
  const std::vector<Dump> milestones = {
      {{"st", "1"}, {"stalkerDowns", "0"}, {"knockdowns", "0"}},
      {{"st", "1"}, {"stalkerDowns", "1"}},
      {{"st", "1"}, {"stalkerDowns", "2"}},
      {{"st", "4"}, {"stalkerDowns", "3"}, {"knockdowns", "3"}},
      {{"st", "5"}, {"hearts", "3"}, {"gunmanHp", "30"}},
      {{"st", "6"}, {"gunmanHp", "0"}, {"knockdowns", "4"}, {"playerDead", "0"}},
      {{"st", "1"}, {"stalkerDowns", "0"}, {"hearts", "3"}},
      {{"st", "4"}, {"stalkerDowns", "3"}, {"hearts", "2"}, {"scareIndex", "1"}},
      {{"st", "2"}, {"hearts", "0"}, {"playerDead", "1"}, {"knockdowns", "7"}},
      {{"st", "1"}, {"hearts", "3"}, {"playerDead", "0"}, {"stalkerDowns", "0"}},
  };
  std::size_t at = 0;
  for (std::size_t i = 0; i < milestones.size(); ++i) {
    at = findDump(all, at, milestones[i]);
    ASSERT_LT(at, all.size()) << "milestone " << i << " never reached";
  }
  EXPECT_EQ(at, all.size() - 1) << "the restart is the last dump";
}

// One test, because the play-through takes a while under the sanitizers and ctest runs every
// test in a process of its own.
TEST_F(Playthrough, ReplaysExactlyThroughBothLevelsToDeathAndRestart) {
  ASSERT_EQ(exitCode, 0);
  expectRecordedOutput(out);
  expectMilestonesInOrder(dumps());
  EXPECT_EQ(fileText(folder.file("qor_save.txt")), "7 70" + kSaveLineEnd);
  for (const char* name : {"title.png", "level1.png", "cleared.png", "level2.png", "ending.png",
                           "scare.png", "dead.png"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(fileText(folder.file(name)).substr(0, 4), "\x89PNG");
  }
}

}  // namespace
