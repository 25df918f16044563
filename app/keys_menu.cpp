// The page of keys on the options screen, and each key press translated through the bindings.
#include "app/keys_menu.h"

#include "app/input.h"
#include "app/key_names.h"
#include "app/recording.h"
#include "game/cues.h"
#include "game/game.h"

KeysPage keysPage;

namespace {

void moveRow(int step) {
  keysPage.row = (keysPage.row + step + kKeysRowCount) % kKeysRowCount;
}

// Each change is saved at once, as the options' are.
void changed() {
  emitCue(CueKind::SensitivityTick);
  saveProgress();
}

void chooseRow() {
  keysPage.lastSwap = {};
  keysPage.lastKey = 0;
  if (keysPage.row == kKeysDefaultsRow) {
    keyBindings = defaultBindings();
    changed();
  } else if (keysPage.row == kKeysLeftHandedRow) {
    keyBindings = leftHandedBindings();
    changed();
  } else {
    keysPage.waiting = true;
  }
}

// The arrows cancel the wait and move as they always do; any other key we know is bound.
void takeKey(int key) {
  keysPage.waiting = false;
  if (isArrowKey(key)) {
    pressOnKeysPage(key);
    return;
  }
  if (!isReportedKey(key)) return;
  keysPage.lastSwap = bindKey(keysPage.row, keysPage.slot, key);
  keysPage.lastKey = key;
  changed();
}

}  // namespace

void openKeysPage() {
  keysPage = KeysPage{};
  keysPage.shown = true;
}

void closeKeysPage() {
  keysPage = KeysPage{};
}

void pressOnKeysPage(int key) {
  if (keysPage.waiting) {
    takeKey(key);
    return;
  }
  switch (key) {
    case kKeyUp:
      moveRow(-1);
      break;
    case kKeyDown:
      moveRow(1);
      break;
    case kKeyLeft:
    case kKeyRight:
      keysPage.slot = 1 - keysPage.slot;
      break;
    case kKeyEnter:
    case kKeySpace:
      chooseRow();
      break;
    default:
      break;
  }
}

bool keysPlaceAt(int x, int y, int& row, int& slot) {
  if (x < kKeysRowLeft || x >= kKeysRowRight || y < kKeysRowTop) return false;
  row = (y - kKeysRowTop) / kKeysRowStep;
  if (row >= kKeysRowCount || (y - kKeysRowTop) % kKeysRowStep >= kKeysRowHeight) return false;
  slot = x >= kKeysSlotLeft + kKeysSlotWidth ? 1 : 0;
  return true;
}

// A click on a key waits for the new one; on the label it only moves the cursor there.
void clickOnKeysPage(int x, int y) {
  int row = 0, slot = 0;
  if (!keysPlaceAt(x, y, row, slot)) return;
  keysPage.waiting = false;
  keysPage.row = row;
  const bool onKey = x >= kKeysSlotLeft;
  if (onKey) keysPage.slot = slot;
  if (onKey || row >= kActionCount) chooseRow();
}

bool waitingForKey() {
  return game.st == OptionsScreen && keysPage.waiting;
}

int gameKeyForPress(int key) {
  if (waitingForKey()) return key;
  if (game.st == OptionsScreen && key == kEscKey) return kKeyEsc;
  return boundGameKey(key);
}

bool isScreenshotPress(int key) {
  if (waitingForKey()) return false;
  int action = 0, slot = 0;
  return findBoundKey(keyBindings, key, action, slot) && action == screenshotAction();
}

void feedPressedKey(int key) {
  const int gameKey = gameKeyForPress(key);
  if (gameKey) feedKeyDown(gameKey);
}

void feedReleasedKey(int key) {
  const int gameKey = gameKeyForPress(key);
  if (gameKey) feedKeyUp(gameKey);
}
