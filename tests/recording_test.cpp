// Recordings: a session fed to the game as a platform layer feeds it, written as a driver script,
// replays in qor-headless to the same last frame; cut short, it replays up to where it ends.
#include "shell/recording.h"

#include <string>
#include <vector>

#include "render/sprites.h"
#include "shell/input.h"
#include "shell/present.h"
#include "tests/process_support.h"
#include "tests/shell_support.h"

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

  int replay(const std::string& path) {
    return runProgram(QOR_HEADLESS_PATH, {path}, "", path + ".err");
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
  EXPECT_EQ(replay(path), 0) << fileText(path + ".err");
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

}  // namespace
