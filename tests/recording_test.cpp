// Recordings: a session fed to the game as a platform layer feeds it, written as a driver script,
// replays in qor-headless to the same last frame; cut short, it replays up to where it ends.
#include "app/recording.h"

#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#endif

#include "app/input.h"
#include "app/present.h"
#include "app/sound.h"
#include "app/version.h"
#include "render/sprites.h"
#include "tests/app_support.h"
#include "tests/process_support.h"

namespace {

struct Recorded : ShellGame {
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  static inline std::string session;  // played once, shared by the tests

  static void ignoreAction() {}

  // A seeded session that reaches every kind of input a window feeds: the title, level 1 with
  // the flashlight, aiming with a key and with the mouse, a drag, shots, a reload, a dodge, a
  // focus loss, F11, uneven frame times (one beyond the cap), and Esc at the end.
  void playSession(const std::string& path) {
    // Start-up in the game's order: the seed, the reset (which draws from the random source),
    // the save's fields (which the recording must carry).
    const uint32_t seed = 20240517;
    decodeAllSprites();
    seedRandom(seed);
    initGameState();
    game.sens = 0.7;
    game.knockdowns = 4;
    setShellActions({toggleWindowlessFullscreen, ignoreAction});
    ASSERT_TRUE(startRecording(path, seed));
    const double times[] = {0.017, 0.016, 0.0166667, 0.021, 0.2, 0.001};
    int frame = 0;
    auto frames = [&](int count) {
      for (int i = 0; i < count; ++i) feedFrame(canvas, times[frame++ % 6]);
    };
    frames(3);
    feedKeyDown(kKeySpace);
    frames(5);
    feedKeyDown(kKeyN);
    feedKeyDown(kKeyShift);
    frames(20);
    feedKeyUp(kKeyShift);
    feedMouseButtonDown(MouseButton::Right, 480, 300);
    frames(2);
    for (int step = 1; step <= 10; ++step) {
      feedMouseMove(480 + 7 * step, 300 - 3 * step);
      frames(1);
    }
    feedKeyDown(kKeySpace);
    frames(30);
    feedKeyDown(kKeySpace);
    frames(10);
    feedMouseButtonUp(MouseButton::Right, 550, 270);
    feedKeyDown(kKeyR);
    frames(40);
    feedKeyDown(kKeyDown);
    feedKeyDown(kKeyF11);
    frames(15);
    feedFocusLost();
    frames(60);
    feedKeyDown(kKeyEsc);
    ASSERT_TRUE(finishRecording(canvas));
  }

  // The session's recording, written to the test's folder.
  std::string recordSession() {
    const std::string path = folder.file("session.txt").string();
    if (session.empty()) {
      playSession(path);
      session = fileText(path);
    }
    writeFileText(path, session);
    return path;
  }

  int replay(const std::string& path, const std::string& driver = QOR_HEADLESS_PATH) {
    return runProgram(driver, {path}, "", path + ".err");
  }

  std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      result.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return result;
  }
};

TEST_F(Recorded, ASessionReplaysHeadlessToTheSameLastFrame) {
  const std::string path = recordSession();
  const std::string text = fileText(path);
  // What the frame consumed, as the driver reads it: the seed, the saved fields, exact times.
  for (const char* line : {"seed 20240517\nreset\n", "set knockdowns 4\n", "set sens 0.7\n",
                           "frame 0.0166667\n", "frame 0.2\n", "mousemove 487 297\n",
                           "mouseup right 550 270\n", "key f11\n", "focuslost\n", "key esc\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(text.rfind("expect-hash ", std::string::npos), text.rfind('\n', text.size() - 2) + 1)
      << "the check is the last line";
  // A player has qor, not the driver: the first line names what to run and where the driver is.
  const std::string firstLine = text.substr(0, text.find('\n'));
  EXPECT_NE(firstLine.find("qor --play FILE"), std::string::npos) << firstLine;
  EXPECT_NE(firstLine.find("built from the game's source"), std::string::npos) << firstLine;
  // The second names the game that wrote it, before the session's first line.
  EXPECT_EQ(text.substr(firstLine.size() + 1, text.find("\nseed ") - firstLine.size()),
            "version " + std::string(kGameVersion) + "\n");
  EXPECT_EQ(replay(path), 0) << fileText(path + ".err");
  EXPECT_EQ(fileText(path + ".err").find("nothing was checked"), std::string::npos);
}

TEST_F(Recorded, AnotherLastFrameFailsTheReplayWithItsOwnCode) {
  const std::string path = recordSession();
  std::string text = fileText(path);
  const std::size_t digit = text.rfind("expect-hash ") + 12;
  text[digit] = text[digit] == '0' ? '1' : '0';
  writeFileText(path, text);
  EXPECT_EQ(replay(path), 3);
  EXPECT_NE(fileText(path + ".err").find("hash"), std::string::npos);
}

// A crash keeps every whole line written before it: each cut replays without error.
TEST_F(Recorded, ARecordingCutShortReplaysUpToItsEnd) {
  const std::string path = recordSession();
  const std::vector<std::string> all = lines(fileText(path));
  for (std::size_t keep : {std::size_t{2}, all.size() / 3, all.size() / 2, all.size() - 2}) {
    SCOPED_TRACE(keep);
    std::string cut;
    for (std::size_t i = 0; i < keep; ++i) cut += all[i] + "\n";
    const std::string cutPath = folder.file("cut.txt").string();
    writeFileText(cutPath, cut);
    EXPECT_EQ(replay(cutPath), 0) << fileText(cutPath + ".err");
  }
}

// The M key names the switch it turns to in the level's banner, so a game played with sound off
// draws other frames than one with sound on: the recording carries the switch the save held.
TEST_F(Recorded, TheSoundSwitchIsRecordedAndReplayed) {
  const std::string path = folder.file("silent.txt").string();
  decodeAllSprites();
  seedRandom(5);
  initGameState();
  soundOn = false;
  setShellActions({toggleWindowlessFullscreen, ignoreAction});
  ASSERT_TRUE(startRecording(path, 5));
  feedKeyDown(kKeySpace);
  for (int i = 0; i < 5; ++i) feedFrame(canvas, 0.017);
  feedKeyDown(kKeyM);
  for (int i = 0; i < 5; ++i) feedFrame(canvas, 0.017);
  ASSERT_TRUE(finishRecording(canvas));
  soundOn = true;
  EXPECT_NE(fileText(path).find("\nsound off\n"), std::string::npos);
  EXPECT_EQ(replay(path), 0) << fileText(path + ".err");
}

// Replaying is watching someone else's game: a recording ends with Esc, which saves, and may
// hold C on the title, which deletes the save; the save beside the driver stays as it was.
TEST_F(Recorded, AReplayNeverTouchesTheSaveBesideTheDriver) {
  const std::string session = recordSession();
  const auto driverFolder = folder.file("installed");
  std::filesystem::create_directory(driverFolder);
  const auto driverName = std::filesystem::path(QOR_HEADLESS_PATH).filename();
  const std::string driver = (driverFolder / driverName).string();
  std::filesystem::copy_file(QOR_HEADLESS_PATH, driver);
  const std::string playersSave = "5 150 0\n";
  writeFileText(driverFolder / "qor_save.txt", playersSave);
  const std::string deleting = folder.file("deleting.txt").string();
  writeFileText(deleting, "# QOR III recording\nseed 1\nreset\nkey c\nframe 0.017\nkey esc\n");
  for (const std::string& recording : {session, deleting}) {
    SCOPED_TRACE(recording);
    EXPECT_EQ(replay(recording, driver), 0) << fileText(recording + ".err");
    EXPECT_EQ(fileText(driverFolder / "qor_save.txt"), playersSave);
    EXPECT_EQ(entryNames(driverFolder),
              (std::vector<std::string>{driverName.string(), "qor_save.txt"}));
  }
}

// A kill or a full disk cuts a recording anywhere, mid-line too: it replays its whole lines,
// names the line it left out, and says when no check is left.
TEST_F(Recorded, ARecordingCutMidLineReplaysItsWholeLinesAndSaysSo) {
  const std::string text = fileText(recordSession());
  const std::vector<std::string> all = lines(text);
  const std::size_t lastLine = all.size() - 1;  // the text ends with a line end
  const struct {
    std::size_t line;    // 0-based line cut
    std::size_t keep;    // bytes of it kept
    bool checksNothing;  // no expect-hash remains
  } cases[] = {
      {lastLine - 1, 14, true},  // "expect-hash 01"
      {lastLine / 2, 7, true},   // a frame's time cut: "frame 0"
      {0, 10, true},             // inside the first line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(all[c.line].substr(0, c.keep));
    std::string cut;
    for (std::size_t i = 0; i < c.line; ++i) cut += all[i] + "\n";
    cut += all[c.line].substr(0, c.keep);
    const std::string cutPath = folder.file("cut.txt").string();
    writeFileText(cutPath, cut);
    EXPECT_EQ(replay(cutPath), 0) << fileText(cutPath + ".err");
    const std::string said = fileText(cutPath + ".err");
    if (c.line > 0) {
      EXPECT_NE(said.find("line " + std::to_string(c.line + 1) + " is cut short and left out"),
                std::string::npos)
          << said;
    }
    EXPECT_EQ(said.find("nothing was checked") != std::string::npos, c.checksNothing) << said;
  }
  const std::string emptyPath = folder.file("empty.txt").string();
  writeFileText(emptyPath, "");
  EXPECT_EQ(replay(emptyPath), 0);
  EXPECT_NE(fileText(emptyPath + ".err").find("nothing was checked"), std::string::npos);
}

#if !defined(_WIN32)
// Where a recording would be lost or could not be written, it is refused before the game starts:
// the save's own path (each save's rename would replace it), through a link too, and anything but
// a regular file.
TEST_F(Recorded, ARecordingIsRefusedWhereItCannotBeKept) {
  const std::string save = saveFile().string();
  writeFileText(save, "3 70\n");
  const std::string link = folder.file("link.txt").string();
  std::filesystem::create_symlink(save, link);
  const std::string fifo = folder.file("fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* said;
  } cases[] = {
      {save, "would be the save file"},
      {link, "would be the save file"},
      {folder.path.string() + "/./qor_save.txt", "would be the save file"},
      {folder.path.string(), "is not a regular file"},
      {fifo, "is not a regular file"},
      {"/dev/full", "is not a regular file"},
      {folder.file("missing/rec.txt").string(), "cannot write the recording"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string problem;
    EXPECT_FALSE(openRecording(c.path, problem));
    EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
    EXPECT_EQ(fileText(save), "3 70\n");
  }
  // The save's path before the first save has made the file.
  std::filesystem::remove(save);
  std::string problem;
  EXPECT_FALSE(openRecording(save, problem));
  EXPECT_FALSE(std::filesystem::exists(save));
}

// A disk that fills during the game: the first line that cannot be written is said at once, and
// the recording stops there rather than leave a gap that would replay as another game.
TEST_F(Recorded, TheFirstFailedWriteIsSaidAtOnce) {
  const std::string path = folder.file("full.txt").string();
  ASSERT_TRUE(startRecording(path, 1));
  const std::size_t started = fileText(path).size();
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  small.rlim_cur = started + 40;  // room for a few frames
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 20; ++i) feedFrame(canvas, 0.017);
  const std::string said = testing::internal::GetCapturedStderr();
  const bool complete = finishRecording(canvas);
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(complete);
  EXPECT_EQ(said, "qor: cannot write the recording " + path +
                      ": the rest of this session is not recorded\n");
  const std::string text = fileText(path);
  EXPECT_EQ(text.find("expect-hash"), std::string::npos);
}
#endif

}  // namespace
