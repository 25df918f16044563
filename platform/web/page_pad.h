// Gamepads as the browser reports them in its standard layout, read once a frame: each change
// since the last reading goes to the game's pad mapping (app/gamepad.h) as a button or an axis.
#pragma once

// The standard layout: buttons 0 … 15 (A, B, X, Y, left and right shoulder, left and right
// trigger, back, start, left and right stick press, d-pad up, down, left, right) with values
// 0..1, and axes 0 … 3 (left stick x, y, right stick x, y; right and down positive). The home
// button after them belongs to the browser and the system and is not read.
constexpr int kStandardPadButtons = 16;
constexpr int kStandardPadAxes = 4;
constexpr int kPagePads = 4;  // the browser numbers at most four pads

struct StandardPadReading {
  float buttons[kStandardPadButtons];
  float axes[kStandardPadAxes];
};

// The pad numbered index reads as given: what changed since its last reading is passed on.
// Numbers outside 0 … kPagePads−1 are ignored.
void readStandardPad(int index, const StandardPadReading& reading);

// The pad numbered index was unplugged: it lets go of everything and its next reading starts
// from rest.
void forgetStandardPad(int index);
