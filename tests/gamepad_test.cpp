// The gamepad mapping without a platform: button to key per screen, the stick's dead zone, and
// the triggers' pull and release as they reach the key and mouse table.
#include "app/gamepad.h"

#include <cmath>

#include "app/recording.h"
#include "tests/app_support.h"

namespace {

TEST(GamepadButtons, EachButtonIsItsKeyOnTheScreensWhereItActs) {
  struct Case {
    PadButton button;
    ScreenState screen;
    int key;  // the game's key code, as a number
  };
  const Case cases[] = {
      {PadButton::A, Title, 32},
      {PadButton::A, Level1, 32},
      {PadButton::A, Level2, 32},
      {PadButton::A, Dead, 32},
      {PadButton::A, Settings, 13},
      {PadButton::A, LevelCleared, 13},
      {PadButton::A, Ending, 13},
      {PadButton::Start, Title, 32},
      {PadButton::Start, Level2, 32},
      {PadButton::Start, Ending, 32},
      {PadButton::B, Level1, 40},
      {PadButton::B, Level2, 40},
      {PadButton::X, Level2, 82},
      {PadButton::X, Dead, 82},
      {PadButton::X, Settings, 82},
      {PadButton::Y, Level1, 78},
      {PadButton::Y, Title, 76},
      {PadButton::Y, Settings, 76},
      {PadButton::Y, Level2, 78},
      {PadButton::Back, Title, 27},
      {PadButton::Back, Level1, 27},
      {PadButton::Back, Settings, 27},
      {PadButton::DpadLeft, Settings, 37},
      {PadButton::DpadRight, Settings, 39},
      // The d-pad does nothing off the settings screen: no arrow, so no step of the cheat code.
      {PadButton::DpadLeft, Title, 0},
      {PadButton::DpadRight, Level1, 0},
      {PadButton::DpadUp, Settings, 0},
      {PadButton::DpadDown, Level2, 0},
      // Aiming and buttons with no use are no key.
      {PadButton::LeftShoulder, Level1, 0},
      {PadButton::RightShoulder, Level1, 0},
      {PadButton::LeftStick, Title, 0},
      {PadButton::RightStick, Level2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gameKeyForPadButton(c.button, c.screen), c.key)
        << "button " << static_cast<int>(c.button) << " on screen " << c.screen;
  }
}

TEST(GamepadStick, LeansInsideTheDeadZoneAreNothingAndBeyondItRiseEvenlyToFull) {
  struct Case {
    double axis;
    double lean;
  };
  const Case cases[] = {
      {0, 0}, {0.25, 0}, {-0.25, 0}, {0.625, 0.5}, {-0.625, -0.5},
      {1, 1}, {-1, -1},  {1.5, 1},   {-1.5, -1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(stickLean(c.axis), c.lean) << c.axis;
  EXPECT_GT(stickLean(0.26), 0);
}

struct GamepadFeed : ShellGame {
  std::string recorded() {
    EXPECT_TRUE(finishRecording(makeCanvas(kCanvasWidth, kCanvasHeight)));
    return fileText(folder.file("pad.txt"));
  }
  void SetUp() override {
    ShellGame::SetUp();
    ASSERT_TRUE(startRecording(folder.file("pad.txt").string(), 1));
  }
  void TearDown() override { padRemoved(); }  // the pad is the process's: leave it at rest
};

// A trigger resting between its two marks neither fires again nor lets go.
TEST_F(GamepadFeed, TheRightTriggerFiresOncePerPullAcrossItsTwoMarks) {
  game.st = Settings;  // Space here goes back to the title; the key lines are what counts
  for (double value : {0.6, 0.4, 0.7, 0.2, 0.51, 0.5, 0.29, 0.5, 1.0}) {
    padAxisMoved(PadAxis::RightTrigger, value);
  }
  const std::string text = recorded();
  std::size_t presses = 0;
  for (std::size_t at = 0; (at = text.find("key space", at)) != std::string::npos; ++at) ++presses;
  EXPECT_EQ(presses, 3u) << text;
}

TEST_F(GamepadFeed, EitherLeftTriggerOrShoulderHoldsTheSightsUntilBothLetGo) {
  game.st = Level1;
  game.lastMouseX = 300;
  game.lastMouseY = 200;
  padButtonDown(PadButton::LeftShoulder);
  EXPECT_TRUE(game.mouseHeld);
  padAxisMoved(PadAxis::LeftTrigger, 1);
  padButtonUp(PadButton::LeftShoulder);
  EXPECT_TRUE(game.mouseHeld);
  padAxisMoved(PadAxis::LeftTrigger, 0);
  EXPECT_FALSE(game.mouseHeld);
  // The pretend mouse goes down and up where the real one last was.
  const std::string text = recorded();
  EXPECT_NE(text.find("mousedown right 300 200\nmouseup right 300 200\n"), std::string::npos)
      << text;
}

TEST_F(GamepadFeed, SlowLeansAddUpToWholePixelsOfDrag) {
  game.st = Level1;
  padButtonDown(PadButton::LeftShoulder);
  updateFrame(0);                                     // latches the aim
  padAxisMoved(PadAxis::RightX, 0.25 + 0.75 * 0.01);  // 1 % of full lean: 9 pixels a second
  padAxisMoved(PadAxis::RightY, -1);
  for (int frame = 0; frame < 60; ++frame) turnWithPadStick(1.0 / 60);
  EXPECT_EQ(game.lastMouseX, 9);
  EXPECT_EQ(game.lastMouseY, -900);
  EXPECT_NEAR(game.viewOffset.x, kDefaultSens * 9, 1e-9);
  EXPECT_DOUBLE_EQ(game.viewOffset.y, -kPanLimitY);
  padRemoved();
  EXPECT_FALSE(game.mouseHeld) << "an unplugged pad lets go of the sights";
}

}  // namespace
