// Pads in the browser's standard layout: each button and axis reaches the game's pad mapping as
// the button it is, once per change, and an unplugged pad lets go and starts again from rest.
#include "platform/web/page_pad.h"

#include <string>

#include "app/gamepad.h"
#include "app/recording.h"
#include "tests/app_support.h"

namespace {

// The input lines the pad fed to the game between startFeed and fedInput, as the recording
// writes them.
struct StandardPad : ShellGame {
  StandardPadReading reading{};

  void TearDown() override {
    for (int index = 0; index < kPagePads; ++index) forgetStandardPad(index);
  }
  void startFeed() { ASSERT_TRUE(startRecording(folder.file("pad.txt").string(), 1)); }
  std::string fedInput() {
    EXPECT_TRUE(finishRecording(makeCanvas(kCanvasWidth, kCanvasHeight)));
    const std::string text = fileText(folder.file("pad.txt"));
    const std::size_t reset = text.find("reset\n");
    const std::size_t check = text.rfind("expect-hash");
    std::string input = text.substr(reset + 6, check - reset - 6);
    // The lasting fields, the sound switch, the language and the options the recording starts
    // with are no input.
    while (input.rfind("set ", 0) == 0 || input.rfind("sound ", 0) == 0 ||
           input.rfind("language ", 0) == 0 || input.rfind("option ", 0) == 0) {
      input.erase(0, input.find('\n') + 1);
    }
    return input;
  }
  void press(int button, int index = 0) {
    reading.buttons[button] = 1;
    readStandardPad(index, reading);
    reading.buttons[button] = 0;
    readStandardPad(index, reading);
  }
};

TEST_F(StandardPad, EachButtonIsTheButtonOfItsPlaceInTheLayout) {
  struct Case {
    int button;
    ScreenState screen;
    const char* input;  // what the press feeds the game
  };
  const Case cases[] = {
      {0, Title, "key space\n"},     // A
      {0, Settings, "key enter\n"},  // A goes back on the settings screen
      {1, Level1, "key down\n"},     // B: dodge
      {2, Level1, "key r\n"},        // X: reload
      {3, Level1, "key n\n"},        // Y: flashlight
      {4, Level1, "mousedown right 0 0\nmouseup right 0 0\n"},  // left shoulder: aim
      {5, Level1, ""},                                          // right shoulder: nothing
      {8, Settings, "key esc\n"},                               // back
      {9, Level2, "key space\n"},                               // start
      {10, Level1, ""},                                         // stick presses: nothing
      {11, Level1, ""},
      {12, Settings, ""},             // d-pad up
      {13, Settings, ""},             // d-pad down
      {14, Settings, "key left\n"},   // d-pad left
      {15, Settings, "key right\n"},  // d-pad right
      {14, Title, ""},                // the d-pad steps only the sensitivity
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button << " on screen " << c.screen);
    startFeed();
    game.st = c.screen;
    press(c.button);
    EXPECT_EQ(fedInput(), c.input);
  }
}

// A button held over many readings is one press; the triggers are axes that aim and fire.
TEST_F(StandardPad, OnlyChangesArePassedOnAndTheTriggersAimAndFire) {
  startFeed();
  game.st = Level1;
  reading.buttons[0] = 1;
  for (int frame = 0; frame < 5; ++frame) readStandardPad(0, reading);
  reading.buttons[0] = 0;
  reading.buttons[6] = 0.8f;  // left trigger: the sights
  readStandardPad(0, reading);
  EXPECT_TRUE(game.mouseHeld);
  reading.buttons[7] = 0.9f;  // right trigger: a shot, once for the whole pull
  for (int frame = 0; frame < 5; ++frame) readStandardPad(0, reading);
  reading.buttons[6] = 0;
  reading.buttons[7] = 0;
  readStandardPad(0, reading);
  EXPECT_FALSE(game.mouseHeld);
  EXPECT_EQ(fedInput(), "key space\nmousedown right 0 0\nkey space\nmouseup right 0 0\n");
}

// Axis 2 and 3 are the right stick: held to the right while aiming, it drags the view.
TEST_F(StandardPad, TheRightStickTurnsTheRaisedSights) {
  game.st = Level1;
  reading.buttons[6] = 1;
  reading.axes[2] = 1;
  reading.axes[0] = -1;  // the left stick does nothing
  readStandardPad(0, reading);
  updateFrame(0);  // latches the aim
  for (int frame = 0; frame < 30; ++frame) turnWithPadStick(1.0 / 60);
  EXPECT_EQ(game.lastMouseX, 450);
  EXPECT_EQ(game.lastMouseY, 0);
  EXPECT_GT(game.viewOffset.x, 0);
}

// Unplugging lets go of the sights; the pad's next reading starts from rest, so a button still
// held then is a new press.
TEST_F(StandardPad, AnUnpluggedPadLetsGoAndStartsAgainFromRest) {
  startFeed();
  game.st = Level2;
  reading.buttons[4] = 1;
  reading.buttons[9] = 1;
  readStandardPad(1, reading);
  EXPECT_TRUE(game.mouseHeld);
  forgetStandardPad(1);
  EXPECT_FALSE(game.mouseHeld);
  reading.buttons[4] = 0;
  readStandardPad(1, reading);
  readStandardPad(kPagePads, reading);  // no such pad: ignored
  readStandardPad(-1, reading);
  EXPECT_EQ(fedInput(), "mousedown right 0 0\nkey space\nmouseup right 0 0\nkey space\n");
}

}  // namespace
