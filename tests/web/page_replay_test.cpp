// The page's replay of a recording file: what it refuses, leaving the player's game untouched;
// the player's game and save kept as they were through a replay that deletes, saves and quits;
// the bar only over a copy of the canvas; and the watcher's keys by their place on the keyboard.
#include "platform/web/page_replay.h"

#include <gtest/gtest.h>

#include <string>

#include "app/input.h"
#include "app/keyframes.h"
#include "app/platform.h"
#include "app/recording_text.h"
#include "app/save.h"
#include "app/version.h"
#include "platform/web/page_keys.h"
#include "render/sprites.h"
#include "tests/app_support.h"

namespace {

int playersQuits = 0;
const ShellActions kPlayersActions{[] {}, [] { ++playersQuits; }};

// A recording's opening, as the page or the window writes it, then `body`.
std::string recordingOf(const std::string& body, std::string_view version = kGameVersion) {
  return std::string(kRecordingHeader) + "\nversion " + std::string(version) +
         "\nseed 7\nreset\nset knockdowns 1\nset sens 0.5\nsound on\nlanguage zh\n" + body;
}

std::string frames(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "frame 0.05\n";
  return text;
}

// On the title it deletes the save, raises the sensitivity in the settings, starts level 1 and
// quits it with Esc, which saves: everything a replay must not do to the player's save.
std::string aRecordingThatSavesAndQuits() {
  return recordingOf("key c\n" + frames(2) + "key s\nkey right\nkey enter\n" + frames(2) +
                     "key space\n" + frames(40) + "key esc\n" + frames(1));
}

struct PageReplayTest : testing::Test {
  TempFolder folder;
  static constexpr const char* kSavedLine = "3 90\n";

  static void SetUpTestSuite() { decodeAllSprites(); }

  void SetUp() override {
    playersQuits = 0;
    setShellActions(kPlayersActions);
    setSaveFolder(folder.path.string());
    writeFileText(folder.file("qor_save.txt"), kSavedLine);
    seedRandom(99);
    startGame();
  }

  void TearDown() override { leavePageReplay(); }

  // Plays to the recording's end at its own pace; the number of passes is bounded.
  static void playToTheEnd(double& now) {
    for (int pass = 0; pass < 100000; ++pass) {
      now += 1.0 / 60;
      if (pageReplayPass(now) == PageReplayPass::Ended) return;
    }
    FAIL() << "the replay never ended";
  }
};

// What the player's game was, in the fields a replay would most plainly change.
struct PlayersGame {
  int knockdowns;
  double sens;
  ScreenState st;
  uint32_t random;
  bool operator==(const PlayersGame&) const = default;
};

PlayersGame playersGameNow() {
  return {game.knockdowns, game.sens, game.st, randomState};
}

TEST_F(PageReplayTest, RefusesWhatIsNoRecordingAndLeavesTheGameAlone) {
  const std::string tooLong = recordingOf(frames(1)) + std::string(kLargestRecording, '#');
  const struct {
    const char* name;
    std::string text;
    PageRefusal refusal;
    int line;
  } cases[] = {
      {"too long", tooLong, PageRefusal::TooLong, 0},
      {"empty", "", PageRefusal::NoFrames, 0},
      {"a recording without a frame", recordingOf("key space\n"), PageRefusal::NoFrames, 0},
      {"its only frame cut short", recordingOf("frame 0.0"), PageRefusal::NoFrames, 0},
      {"junk", "hello, world\n", PageRefusal::NotARecording, 1},
      {"binary",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0\xff\xfe\n",
                   14),
       PageRefusal::NotARecording, 1},
      {"the driver's folder", recordingOf("savedir /tmp\n" + frames(1)), PageRefusal::NotARecording,
       9},
      {"the driver's run of frames", recordingOf("frames 5 0.05\n"), PageRefusal::NotARecording, 9},
      {"a field a recording never sets", recordingOf("set hearts 3\n" + frames(1)),
       PageRefusal::NotARecording, 9},
  };
  const PlayersGame before = playersGameNow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageReplayStart start;
    EXPECT_FALSE(startPageReplay(c.text, 0, kPlayersActions, start));
    EXPECT_EQ(start.refusal, c.refusal);
    EXPECT_EQ(start.line, c.line);
    EXPECT_FALSE(start.problem.empty());
    EXPECT_FALSE(pageReplaying());
    EXPECT_EQ(playersGameNow(), before);
  }
  EXPECT_EQ(fileText(folder.file("qor_save.txt")), kSavedLine);
}

TEST_F(PageReplayTest, SavesNothingAndGivesThePlayersGameBackAsItWas) {
  const PlayersGame before = playersGameNow();
  PageReplayStart start;
  ASSERT_TRUE(startPageReplay(aRecordingThatSavesAndQuits(), 0, kPlayersActions, start));
  EXPECT_TRUE(pageReplaying());
  double now = 0;
  playToTheEnd(now);
  EXPECT_EQ(playersQuits, 0) << "the recording's quit is not the player's";
  EXPECT_EQ(fileText(folder.file("qor_save.txt")), kSavedLine);
  EXPECT_EQ(entryNames(folder.path), std::vector<std::string>{"qor_save.txt"});

  leavePageReplay();
  EXPECT_FALSE(pageReplaying());
  EXPECT_EQ(playersGameNow(), before);
  handleKeyDown(kKeyEsc);  // on the player's title: the player's quit again
  EXPECT_EQ(playersQuits, 1);
  game.knockdowns = 4;
  saveProgress();
  EXPECT_EQ(fileText(folder.file("qor_save.txt")).substr(0, 2), "4 ") << "saves are back";
}

// A file dropped while another plays takes its place; leaving it gives back the player's game,
// never the first replay's.
TEST_F(PageReplayTest, ASecondFileTakesThePlaceOfTheFirst) {
  const PlayersGame before = playersGameNow();
  PageReplayStart start;
  double now = 0;
  ASSERT_TRUE(startPageReplay(aRecordingThatSavesAndQuits(), now, kPlayersActions, start));
  for (int i = 0; i < 20; ++i) pageReplayPass(now += 0.05);
  ASSERT_NE(playersGameNow(), before);
  ASSERT_TRUE(startPageReplay(recordingOf(frames(3)), now, kPlayersActions, start));
  EXPECT_EQ(pageReplayState().frameCount, 3);
  leavePageReplay();
  EXPECT_EQ(playersGameNow(), before);
  EXPECT_EQ(fileText(folder.file("qor_save.txt")), kSavedLine);
}

// A replay of a recording whose check is its own last frame finds it the same; one whose check
// names another frame says it differs.
TEST_F(PageReplayTest, TheRecordingsCheckComparesItsLastFrame) {
  const std::string recording = aRecordingThatSavesAndQuits();
  PageReplayStart start;
  double now = 0;
  ASSERT_TRUE(startPageReplay(recording, now, kPlayersActions, start));
  playToTheEnd(now);
  const uint64_t last = hashPixels(pageReplayCanvas());
  EXPECT_FALSE(pageReplayState().checked);
  leavePageReplay();
  char check[40];
  const struct {
    uint64_t hash;
    bool same;
  } cases[] = {{last, true}, {last ^ 1, false}};
  for (const auto& c : cases) {
    std::snprintf(check, sizeof check, "expect-hash %016llx\n",
                  static_cast<unsigned long long>(c.hash));
    ASSERT_TRUE(startPageReplay(recording + check, now, kPlayersActions, start));
    playToTheEnd(now);
    EXPECT_TRUE(pageReplayState().checked);
    EXPECT_EQ(pageReplayState().same, c.same);
    leavePageReplay();
  }
}

TEST_F(PageReplayTest, SaysWhatItLeftOutAndWhichVersionMadeIt) {
  const struct {
    std::string text;
    bool versionNoted;
    int cutLine;
  } cases[] = {
      {recordingOf(frames(3)), false, 0},
      {recordingOf(frames(3), "3.0.1+0123456"), true, 0},
      {recordingOf(frames(3) + "frame 0.0"), false, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PageReplayStart start;
    ASSERT_TRUE(startPageReplay(c.text, 0, kPlayersActions, start));
    EXPECT_EQ(!start.versionNote.empty(), c.versionNoted);
    EXPECT_EQ(start.cutLine, c.cutLine);
    leavePageReplay();
  }
}

// The bar is drawn over a copy: the replay's own canvas stays the game's frame.
TEST_F(PageReplayTest, TheBarShowsOnlyOverACopyWhilePaused) {
  PageReplayStart start;
  ASSERT_TRUE(startPageReplay(recordingOf(frames(30)), 0, kPlayersActions, start));
  double now = 0;
  for (int i = 0; i < 10; ++i) pageReplayPass(now += 0.05);
  ASSERT_GT(pageReplayState().frame, 0);
  EXPECT_EQ(&pageReplayPicture(), &pageReplayCanvas());
  const uint64_t frameHash = hashPixels(pageReplayCanvas());
  steerPageReplay({ReplayKey::PauseOrResume, 0});
  EXPECT_TRUE(pageReplayState().paused);
  EXPECT_NE(hashPixels(pageReplayPicture()), frameHash);
  EXPECT_EQ(hashPixels(pageReplayCanvas()), frameHash);
  const int frame = pageReplayState().frame;
  pageReplayPass(now += 1);
  EXPECT_EQ(pageReplayState().frame, frame) << "nothing runs while paused";
  steerPageReplay({ReplayKey::PauseOrResume, 0});
  EXPECT_EQ(&pageReplayPicture(), &pageReplayCanvas());
}

TEST(PageReplayKeys, EachPlaceOnTheKeyboardSteersItsWay) {
  const struct {
    const char* code;
    bool steers;
    ReplayKey key;
    int tenth;
  } cases[] = {
      {"Space", true, ReplayKey::PauseOrResume, 0},
      {"Period", true, ReplayKey::StepForward, 0},
      {"Comma", true, ReplayKey::StepBack, 0},
      {"BracketLeft", true, ReplayKey::Slower, 0},
      {"BracketRight", true, ReplayKey::Faster, 0},
      {"ArrowLeft", true, ReplayKey::BackSeconds, 0},
      {"ArrowRight", true, ReplayKey::OnSeconds, 0},
      {"Home", true, ReplayKey::ToStart, 0},
      {"End", true, ReplayKey::ToEnd, 0},
      {"Digit0", true, ReplayKey::ToTenth, 0},
      {"Digit7", true, ReplayKey::ToTenth, 7},
      {"Numpad9", true, ReplayKey::ToTenth, 9},
      {"Escape", false, {}, 0},
      {"KeyA", false, {}, 0},
      {"Digit", false, {}, 0},
      {"Digit10", false, {}, 0},
      {"NumpadEnter", false, {}, 0},
      {"", false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ReplayKeyPress press{ReplayKey::ToEnd, -1};
    EXPECT_EQ(replayKeyFromCode(c.code, press), c.steers);
    if (!c.steers) continue;
    EXPECT_EQ(press.key, c.key);
    EXPECT_EQ(press.tenth, c.tenth);
  }
}

}  // namespace
