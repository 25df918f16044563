// The options screen, reached from the settings screen: a row for each option of the table and a
// last row that puts every option back to its default. The arrows, Enter and a click drive it;
// Esc always leaves it, back to the settings screen, from its page of keys too.
#pragma once

#include "app/options.h"

// Where the rows lie on the canvas: the drawing and the mouse's hit test both take them from here.
constexpr int kOptionsRowTop = 132;    // the first row's top
constexpr int kOptionsRowStep = 44;    // from one row's top to the next
constexpr int kOptionsRowHeight = 38;  // the band a row is drawn and clicked in
constexpr int kOptionsRowLeft = 220;
constexpr int kOptionsRowRight = 740;

// The rows: every option, then the defaults row, then the row that opens the page of keys.
int optionsMenuRowCount();
bool isDefaultsRow(int row);
bool isKeysRow(int row);

// The row the cursor is on, 0..optionsMenuRowCount() - 1. Kept beside the record, not in it:
// it only says where the player is on a screen of the shell, and each opening starts at the top.
extern int optionsCursor;

// The row under a canvas position, or -1.
int optionsRowAt(int x, int y);

void openOptionsScreen();
// A key on the options screen, after the keys that act anywhere (M, F11).
void pressOnOptionsScreen(int virtualKey);
// A click: the row under it takes the cursor and changes as Enter changes it.
void clickOnOptionsScreen(int x, int y);
