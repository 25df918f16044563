// Gamepads, platform-free: buttons to game keys, triggers and the right stick to aim and drag.
#include "app/gamepad.h"

#include <cmath>

#include "app/bindings.h"
#include "app/input.h"
#include "app/keys_menu.h"
#include "app/recording.h"

namespace {

constexpr unsigned screenBit(ScreenState screen) {
  return 1u << screen;
}

constexpr unsigned kEveryScreen = ~0u;
// The screens where Enter goes back or on (or changes an option); elsewhere A is Space.
constexpr unsigned kEnterScreens =
    screenBit(Settings) | screenBit(LevelCleared) | screenBit(Ending) | screenBit(OptionsScreen);

// What a button stands for: the key of the first row whose action it is bound to and whose
// screens include the current one. A and Y each serve two actions of different screens.
struct PadActionRow {
  const char* action;
  int key;
  unsigned screens;
};

const PadActionRow kPadActionTable[] = {
    {"confirm", kKeyEnter, kEnterScreens},
    {"fire", kKeySpace, kEveryScreen},
    {"dodge", kKeyDown, kEveryScreen},
    {"reload", kKeyR, kEveryScreen},
    // Y lights the flashlight on level 1 and switches the language where L does.
    {"language", kKeyL, screenBit(Title) | screenBit(Settings)},
    {"flashlight", kKeyN, kEveryScreen},
    {"back", kKeyEsc, kEveryScreen},
    {"options", kKeyO, screenBit(Settings)},
    {"sound", kKeyM, kEveryScreen},
    {"fullscreen", kKeyF11, kEveryScreen},
    {"settings", kKeyS, kEveryScreen},
    {"deleteSave", kKeyC, kEveryScreen},
    {"sensitivityDown", kKeySensitivityDown, kEveryScreen},
    {"sensitivityUp", kKeySensitivityUp, kEveryScreen},
};

struct PadButtonRow {
  PadButton button;
  int key;
  unsigned screens;  // where the row applies
};

// The buttons that keep their meaning whatever is bound.
constexpr PadButtonRow kFixedPadButtons[] = {
    {PadButton::Start, kKeySpace, kEveryScreen},
    // The d-pad steps only the sensitivity and drives the options screen, whose arrows are
    // outside the cheat code, so it never enters the arrows' cheat sequence.
    {PadButton::DpadLeft, kKeyLeft, screenBit(Settings) | screenBit(OptionsScreen)},
    {PadButton::DpadRight, kKeyRight, screenBit(Settings) | screenBit(OptionsScreen)},
    {PadButton::DpadUp, kKeyUp, screenBit(OptionsScreen)},
    {PadButton::DpadDown, kKeyDown, screenBit(OptionsScreen)},
};

bool isAimButton(PadButton button) {
  return keyBindings.pads[findAction("aim")] == static_cast<int>(button);
}

// What the pad holds, shared by every plugged-in controller.
struct Pad {
  bool aimButton = false;  // the button bound to aim (the left shoulder by default) is down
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
  const bool aim = pad.aimButton || pad.leftTrigger;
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
  for (const PadButtonRow& row : kFixedPadButtons) {
    if (row.button == button && (row.screens & screenBit(screen))) return row.key;
  }
  for (const PadActionRow& row : kPadActionTable) {
    const bool bound = keyBindings.pads[findAction(row.action)] == static_cast<int>(button);
    if (bound && (row.screens & screenBit(screen))) return row.key;
  }
  return 0;
}

double stickLean(double axis) {
  const double lean = std::fabs(axis);
  if (lean <= kStickDeadZone) return 0;
  const double beyond = (std::fmin(lean, 1.0) - kStickDeadZone) / (1 - kStickDeadZone);
  return axis < 0 ? -beyond : beyond;
}

// Presses only: no key the buttons stand for does anything when it comes up. While the page of
// keys waits for a button, a button that may be bound is passed on as itself.
void padButtonDown(PadButton button) {
  if (waitingForKey() && isBindablePad(button)) {
    feedKeyDown(kKeyPadButton + static_cast<int>(button));
    return;
  }
  if (isAimButton(button)) {
    pad.aimButton = true;
    updateAim();
    return;
  }
  const int key = gameKeyForPadButton(button, game.st);
  if (key) feedKeyDown(key);
}

void padButtonUp(PadButton button) {
  if (!isAimButton(button) || !pad.aimButton) return;
  pad.aimButton = false;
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
  pad.aimButton = false;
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
