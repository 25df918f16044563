// The options of play: the aim held or toggled (keys, mouse, pad), the reversed drag, and a
// recording that carries them, so its replay does what the player's input did.
#include <string>
#include <vector>

#include "app/gamepad.h"
#include "app/input.h"
#include "app/options.h"
#include "app/present.h"
#include "app/recording.h"
#include "render/sprites.h"
#include "tests/app_support.h"
#include "tests/process_support.h"

namespace {

// Options and input state are global, so each test starts from default options, nothing held and
// the first level, and puts the options and input back afterwards.
struct PlayOptionsTest : ShellGame {
  void SetUp() override {
    ShellGame::SetUp();
    resetOptions();
    handleFocusLost();
    game.st = Level1;
  }
  void TearDown() override {
    padRemoved();
    handleFocusLost();
    resetOptions();
  }
  // The aim as the next frame latches it.
  static bool aimed() { return game.mouseHeld || game.aimKeyHeld; }
};

// One act of the player, so that a case below can be written as a list of them.
enum class Step {
  ShiftDown,
  ShiftUp,
  CtrlDown,
  CtrlUp,
  RightDown,
  RightUp,
  LeftDown,
  LeftUp,
  PadAimPulled,
  PadAimLetGo,
  FocusLost
};

// Presses and releases of the mouse use the same point, so no step drags the view.
void take(Step step) {
  switch (step) {
    case Step::ShiftDown:
      handleKeyDown(kKeyShift);
      break;
    case Step::ShiftUp:
      handleKeyUp(kKeyShift);
      break;
    case Step::CtrlDown:
      handleKeyDown(kKeyCtrl);
      break;
    case Step::CtrlUp:
      handleKeyUp(kKeyCtrl);
      break;
    case Step::RightDown:
      feedMouseButtonDown(MouseButton::Right, 480, 300);
      break;
    case Step::RightUp:
      feedMouseButtonUp(MouseButton::Right, 480, 300);
      break;
    case Step::LeftDown:
      feedMouseButtonDown(MouseButton::Left, 480, 300);
      break;
    case Step::LeftUp:
      feedMouseButtonUp(MouseButton::Left, 480, 300);
      break;
    case Step::PadAimPulled:
      padAxisMoved(PadAxis::LeftTrigger, 1);
      break;
    case Step::PadAimLetGo:
      padAxisMoved(PadAxis::LeftTrigger, 0);
      break;
    case Step::FocusLost:
      handleFocusLost();
      break;
  }
}

TEST_F(PlayOptionsTest, TheAimIsHeldOrToggledByEveryWayOfAiming) {
  using enum Step;
  // aimedAfter needs one entry for each step, since the loop indexes it by step. A second
  // ShiftDown with no ShiftUp between stands for the key's auto-repeat.
  const struct {
    const char* what;
    bool toggle;
    std::vector<Step> steps;
    std::vector<bool> aimedAfter;  // after each step
  } cases[] = {
      {"held: the key aims while it is down",
       false,
       {ShiftDown, ShiftDown, ShiftUp},
       {true, true, false}},
      {"held: the mouse aims while a button is down",
       false,
       {LeftDown, LeftUp, RightDown, RightUp},
       {true, false, true, false}},
      {"held: the pad aims while its trigger is pulled",
       false,
       {PadAimPulled, PadAimLetGo},
       {true, false}},
      {"toggled: a press flips, a release and the key's repeats do not",
       true,
       {ShiftDown, ShiftDown, ShiftUp, ShiftDown, ShiftUp},
       {true, true, true, false, false}},
      {"toggled: the aim keys share one aim",
       true,
       {ShiftDown, ShiftUp, CtrlDown, CtrlUp},
       {true, true, false, false}},
      {"toggled: the right button flips, the left only drags",
       true,
       {RightDown, RightUp, LeftDown, LeftUp, RightDown, RightUp},
       {true, true, true, true, false, false}},
      {"toggled: the pad's aim flips it",
       true,
       {PadAimPulled, PadAimLetGo, PadAimPulled, PadAimLetGo},
       {true, true, false, false}},
      {"toggled: a key and the mouse share it",
       true,
       {ShiftDown, ShiftUp, RightDown, RightUp},
       {true, true, false, false}},
      {"toggled: a focus loss lowers the gun",
       true,
       {ShiftDown, FocusLost, ShiftDown},
       {true, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one test, so the fixture is reset by hand; otherwise an aim toggled on or a
    // key left down, as after the focus loss case, would reach the next one.
    TearDown();
    SetUp();
    // Has to follow SetUp, which resets the options.
    playOptions.aimToggle = c.toggle;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      take(c.steps[i]);
      EXPECT_EQ(aimed(), c.aimedAfter[i]) << "after step " << i;
    }
  }
}

TEST_F(PlayOptionsTest, TheReversedDragTurnsTheOtherWayLeftAndRightOnly) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    SetUp();
    playOptions.reverseDrag = reversed;
    // The mouse moves 40 right and 20 down, which at 0.5 turns the view by 20 and 10; reversing
    // makes the first -20 and leaves the second at 10.
    game.sens = 0.5;
    game.viewOffset = {0, 0};
    handleMouseButtonDown(400, 300, true);
    // Set by hand, as no frame runs between the press and the move.
    game.aimHeld = 1;
    handleMouseMove(440, 320);
    EXPECT_EQ(game.viewOffset.x, reversed ? -20 : 20);
    EXPECT_EQ(game.viewOffset.y, 10);
  }
}

// A session played with the aim toggled and the drag reversed: its replay turns the same way
// because the recording carries both; without their lines the same input plays another game.
TEST_F(PlayOptionsTest, ARecordingCarriesTheOptionsItWasPlayedWith) {
  const std::string path = folder.file("session.txt").string();
  decodeAllSprites();
  // The same seed goes to startRecording below, so the replay can draw the same random numbers.
  seedRandom(7);
  initGameState();
  // Both options differ from their defaults before the recording starts, so a replay that ignored
  // them would show it.
  playOptions.aimToggle = true;
  playOptions.reverseDrag = true;
  setShellActions({toggleWindowlessFullscreen, [] {}});
  ASSERT_TRUE(startRecording(path, 7));
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  feedKeyDown(kKeySpace);
  feedFrame(canvas, 0.017);
  // With the toggle on, this press and release leave the gun raised for the drag that follows;
  // with a held aim it would be down again.
  feedKeyDown(kKeyShift);
  feedKeyUp(kKeyShift);
  feedFrame(canvas, 0.017);
  feedMouseButtonDown(MouseButton::Left, 480, 300);
  // Eight moves of 9 pixels carry the mouse from 480 to 552, where the button is let go.
  for (int step = 1; step <= 8; ++step) {
    feedMouseMove(480 + 9 * step, 300);
    feedFrame(canvas, 0.017);
  }
  feedMouseButtonUp(MouseButton::Left, 552, 300);
  feedFrame(canvas, 0.017);
  ASSERT_TRUE(finishRecording(canvas));
  // The drag went right, so a negative offset proves the reversal was in force while recording.
  EXPECT_LT(game.viewOffset.x, 0);
  resetOptions();

  const std::string text = fileText(path);
  // The leading newline makes each match start at a line's beginning. Volume and captions were
  // never changed here, so options at their defaults must be written too.
  for (const char* line : {"\noption aimToggle 1\n", "\noption reverseDrag 1\n",
                           "\noption volume 100\n", "\noption captions 0\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  // The replay is a process of its own, so the options set here can reach it only through the
  // file. Its error output is kept beside the recording, to be shown if it fails.
  EXPECT_EQ(runProgram(QOR_HEADLESS_PATH, {path}, "", path + ".err"), 0) << fileText(path + ".err");
  std::string without = text;
  // The newline goes with the text, so no blank line is left behind and the rest of the recording
  // is unchanged.
  for (const std::string line : {"option aimToggle 1\n", "option reverseDrag 1\n"}) {
    without.erase(without.find(line), line.size());
  }
  writeFileText(path, without);
  // Asks for exactly 3 rather than any failure, so a replay that stops with another code does not
  // pass for one that played differently.
  EXPECT_EQ(runProgram(QOR_HEADLESS_PATH, {path}, "", path + ".err"), 3);
}

}  // namespace
