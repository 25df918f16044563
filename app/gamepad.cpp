// Gamepads, platform-free: buttons to game keys, triggers and the right stick to aim and drag.
#include "app/gamepad.h"

#include <cmath>

#include "app/input.h"
#include "app/recording.h"

namespace {

constexpr unsigned screenBit(ScreenState screen) {
  return 1u << screen;
}

constexpr unsigned kEveryScreen = ~0u;
// The screens where Enter goes back or on (or changes an option); elsewhere A is Space.
constexpr unsigned kEnterScreens =
    screenBit(Settings) | screenBit(LevelCleared) | screenBit(Ending) | screenBit(OptionsScreen);

struct PadButtonRow {
  PadButton button;
  int key;
  unsigned screens;  // where the row applies; the first row that applies wins
};

constexpr PadButtonRow kPadButtonTable[] = {
    {PadButton::A, kKeyEnter, kEnterScreens},
    {PadButton::A, kKeySpace, kEveryScreen},
    {PadButton::B, kKeyDown, kEveryScreen},
    {PadButton::X, kKeyR, kEveryScreen},
    // Y lights the flashlight on level 1 and switches the language where L does.
    {PadButton::Y, kKeyL, screenBit(Title) | screenBit(Settings)},
    {PadButton::Y, kKeyN, kEveryScreen},
    {PadButton::Start, kKeySpace, kEveryScreen},
    {PadButton::Back, kKeyEsc, kEveryScreen},
    // The d-pad steps only the sensitivity and drives the options screen, whose arrows are
    // outside the cheat code, so it never enters the arrows' cheat sequence.
    {PadButton::DpadLeft, kKeyLeft, screenBit(Settings) | screenBit(OptionsScreen)},
    {PadButton::DpadRight, kKeyRight, screenBit(Settings) | screenBit(OptionsScreen)},
    {PadButton::DpadUp, kKeyUp, screenBit(OptionsScreen)},
    {PadButton::DpadDown, kKeyDown, screenBit(OptionsScreen)},
    {PadButton::RightShoulder, kKeyO, screenBit(Settings)},
};

// What the pad holds, shared by every plugged-in controller.
struct Pad {
  bool leftShoulder = false;
  bool leftTrigger = false;
  bool rightTrigger = false;
  bool aiming = false;  // the pad holds the sights up (as the right mouse button)
  double stickX = 0;
  double stickY = 0;
  double pointerX = 0;  // the pretend mouse the stick drags, canvas pixels
  double pointerY = 0;
};

Pad pad;

int pointerX() {
  return static_cast<int>(std::lround(pad.pointerX));
}

int pointerY() {
  return static_cast<int>(std::lround(pad.pointerY));
}

// The pretend mouse goes down where the real one last was, so either may drag on from there.
void updateAim() {
  const bool aim = pad.leftShoulder || pad.leftTrigger;
  if (aim == pad.aiming) return;
  pad.aiming = aim;
  if (aim) {
    pad.pointerX = game.lastMouseX;
    pad.pointerY = game.lastMouseY;
    feedMouseButtonDown(MouseButton::Right, pointerX(), pointerY());
  } else {
    feedMouseButtonUp(MouseButton::Right, pointerX(), pointerY());
  }
}

// Pulled beyond kTriggerPulled, let go below kTriggerReleased, unchanged in between.
bool triggerHeld(bool held, double value) {
  return held ? value >= kTriggerReleased : value > kTriggerPulled;
}

}  // namespace

int gameKeyForPadButton(PadButton button, ScreenState screen) {
  for (const PadButtonRow& row : kPadButtonTable) {
    if (row.button == button && (row.screens & screenBit(screen))) return row.key;
  }
  return 0;
}

double stickLean(double axis) {
  const double lean = std::fabs(axis);
  if (lean <= kStickDeadZone) return 0;
  const double beyond = (std::fmin(lean, 1.0) - kStickDeadZone) / (1 - kStickDeadZone);
  return axis < 0 ? -beyond : beyond;
}

// Presses only: no key the buttons stand for does anything when it comes up.
void padButtonDown(PadButton button) {
  if (button == PadButton::LeftShoulder) {
    pad.leftShoulder = true;
    updateAim();
    return;
  }
  const int key = gameKeyForPadButton(button, game.st);
  if (key) feedKeyDown(key);
}

void padButtonUp(PadButton button) {
  if (button != PadButton::LeftShoulder) return;
  pad.leftShoulder = false;
  updateAim();
}

void padAxisMoved(PadAxis axis, double value) {
  switch (axis) {
    case PadAxis::RightX:
      pad.stickX = value;
      break;
    case PadAxis::RightY:
      pad.stickY = value;
      break;
    case PadAxis::LeftTrigger:
      pad.leftTrigger = triggerHeld(pad.leftTrigger, value);
      updateAim();
      break;
    case PadAxis::RightTrigger: {
      const bool pulled = triggerHeld(pad.rightTrigger, value);
      if (pulled && !pad.rightTrigger) feedKeyDown(kKeySpace);
      pad.rightTrigger = pulled;
      break;
    }
    case PadAxis::LeftX:
    case PadAxis::LeftY:
      break;
  }
}

void padRemoved() {
  pad.leftShoulder = false;
  pad.leftTrigger = false;
  updateAim();
  pad = Pad{};
}

// Sends a move only when the pretend mouse reaches another whole pixel; the fractions add up.
void turnWithPadStick(double elapsedSeconds) {
  if (!pad.aiming) return;
  const int fromX = pointerX(), fromY = pointerY();
  const double step = kStickPixelsPerSecond * elapsedSeconds;
  pad.pointerX += stickLean(pad.stickX) * step;
  pad.pointerY += stickLean(pad.stickY) * step;
  if (pointerX() != fromX || pointerY() != fromY) feedMouseMove(pointerX(), pointerY());
}
