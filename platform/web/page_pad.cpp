// The browser's standard pad layout into the game's pad mapping.
#include "platform/web/page_pad.h"

#include "app/gamepad.h"

namespace {

// A digital button counts as down from half its travel, as the browser's own "pressed" does.
constexpr float kButtonDown = 0.5f;

// What each standard button is to the mapping: a button, or (the triggers) an axis.
struct StandardButtonRow {
  bool isAxis;
  PadButton button;
  PadAxis axis;
};

constexpr StandardButtonRow kStandardButtons[kStandardPadButtons] = {
    {false, PadButton::A, {}},
    {false, PadButton::B, {}},
    {false, PadButton::X, {}},
    {false, PadButton::Y, {}},
    {false, PadButton::LeftShoulder, {}},
    {false, PadButton::RightShoulder, {}},
    {true, {}, PadAxis::LeftTrigger},
    {true, {}, PadAxis::RightTrigger},
    {false, PadButton::Back, {}},
    {false, PadButton::Start, {}},
    {false, PadButton::LeftStick, {}},
    {false, PadButton::RightStick, {}},
    {false, PadButton::DpadUp, {}},
    {false, PadButton::DpadDown, {}},
    {false, PadButton::DpadLeft, {}},
    {false, PadButton::DpadRight, {}},
};

constexpr PadAxis kStandardAxes[kStandardPadAxes] = {PadAxis::LeftX, PadAxis::LeftY,
                                                     PadAxis::RightX, PadAxis::RightY};

StandardPadReading lastReadings[kPagePads];

void passButton(int i, float was, float now) {
  const StandardButtonRow& row = kStandardButtons[i];
  if (row.isAxis) {
    if (now != was) padAxisMoved(row.axis, now);
    return;
  }
  const bool wasDown = was >= kButtonDown;
  const bool down = now >= kButtonDown;
  if (down == wasDown) return;
  if (down) {
    padButtonDown(row.button);
  } else {
    padButtonUp(row.button);
  }
}

}  // namespace

void readStandardPad(int index, const StandardPadReading& reading) {
  if (index < 0 || index >= kPagePads) return;
  StandardPadReading& last = lastReadings[index];
  for (int i = 0; i < kStandardPadButtons; ++i) {
    passButton(i, last.buttons[i], reading.buttons[i]);
  }
  for (int i = 0; i < kStandardPadAxes; ++i) {
    if (reading.axes[i] != last.axes[i]) padAxisMoved(kStandardAxes[i], reading.axes[i]);
  }
  last = reading;
}

void forgetStandardPad(int index) {
  if (index < 0 || index >= kPagePads) return;
  lastReadings[index] = StandardPadReading{};
  padRemoved();
}
