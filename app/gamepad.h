// Gamepads, platform-free: which game key each button is, and how the triggers and the right
// stick become the mouse's aim and drag. Every platform layer (window, browser) translates its
// controller events into these calls.
#pragma once

#include "game/game.h"

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftStick,
  RightStick,
};

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// The game's key code for a button pressed on a screen through the buttons bound to the actions,
// or 0 when the button does nothing there. The button bound to aim (the left shoulder by
// default) is no key: it aims, as the left trigger does.
int gameKeyForPadButton(PadButton button, ScreenState screen);

// How far the right stick must lean before it turns the view (its dead zone, 0..1), and how fast
// the full lean moves the pretend mouse, in canvas pixels a second; the drag then scales that by
// the sensitivity as it does the mouse's.
constexpr double kStickDeadZone = 0.25;
constexpr double kStickPixelsPerSecond = 900;
// A trigger counts as pulled beyond the first value and let go below the second, so a trigger
// resting near one value does not flicker.
constexpr double kTriggerPulled = 0.5;
constexpr double kTriggerReleased = 0.3;

// The right stick's lean after the dead zone: 0 inside it, then rising evenly to 1 at full lean.
double stickLean(double axis);

void padButtonDown(PadButton button);
void padButtonUp(PadButton button);
// Sticks -1..1 (right and down positive), triggers 0..1.
void padAxisMoved(PadAxis axis, double value);
// A controller was unplugged: lets go of everything it held.
void padRemoved();
// Once before each frame: the right stick's lean over that time becomes a mouse drag while the
// pad holds the sights up.
void turnWithPadStick(double elapsedSeconds);
