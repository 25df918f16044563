// The options screen's page of keys: a row for each action with its two keys and its controller
// button, then a row that puts the default keys back and one that lays out the left-handed keys.
// Enter (or a click) on a key waits for the next key pressed (or on the button, the next button)
// and binds it; the arrows cancel the wait, Esc leaves the
// options screen. Also the translation of every key press through the bindings.
#pragma once

#include <string>

#include "app/bindings.h"

// Where the rows and their two keys lie on the canvas: the drawing and the mouse's hit test
// both take them from here.
constexpr int kKeysRowTop = 86;
constexpr int kKeysRowStep = 23;
constexpr int kKeysRowHeight = 21;
constexpr int kKeysRowLeft = 140;
constexpr int kKeysRowRight = 820;
constexpr int kKeysSlotLeft = 430;  // the first key's column; the second and the button follow
constexpr int kKeysSlotWidth = 130;
constexpr int kKeysPadSlot = kKeysPerAction;  // the column of the controller's button
constexpr int kKeysColumnCount = kKeysPerAction + 1;
constexpr int kKeysRowCount = kActionCount + 2;
constexpr int kKeysDefaultsRow = kActionCount;
constexpr int kKeysLeftHandedRow = kActionCount + 1;

// Where the player is on the page. Kept beside the record, as the options screen's cursor is.
struct KeysPage {
  bool shown = false;    // the options screen shows this page, not its options
  int row = 0;           // 0 .. kKeysRowCount - 1
  int slot = 0;          // the first or second key of the row
  bool waiting = false;  // the next key pressed is bound to the row's key under the cursor
  KeySwap lastSwap;      // what the last binding took from another action, said at the foot
  int lastKey = 0;       // the key that binding bound
  bool operator==(const KeysPage&) const = default;
};

extern KeysPage keysPage;

void openKeysPage();
void closeKeysPage();
// A key on the page. While it waits, key is the key pressed (see gameKeyForPress), else a
// game key.
void pressOnKeysPage(int key);
void clickOnKeysPage(int x, int y);
// The name of a key or of a button passed on as a key (see kKeyPadButton).
std::string boundName(int key);
// The row and key under a canvas position: false when none.
bool keysPlaceAt(int x, int y, int& row, int& slot);

// The game key a key press stands for, or 0: while the page waits for a key, the key itself, so
// the page can bind it; on the options screen Esc, whatever it is bound to, leaves; else through
// the bindings.
int gameKeyForPress(int key);
// Whether the page waits for a key: the platforms then drop a held key's auto-repeats, so the key
// that began the wait is not bound by holding it.
bool waitingForKey();
// Whether a press is the window's own screenshot key (never while the page waits for a key).
bool isScreenshotPress(int key);
// A key's press and release through the bindings, into the feed calls.
void feedPressedKey(int key);
void feedReleasedKey(int key);
