// The page of keys on the options screen, and each key press translated through the bindings.
#include "app/keys_menu.h"

#include <algorithm>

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
  } else if (keysPage.slot != kKeysPadSlot || actionRows()[keysPage.row].gameKeys[0]) {
    // The screenshot is the window's own key; no button takes it.
    keysPage.waiting = true;
  }
}

bool isPadCode(int key) {
  return key >= kKeyPadButton && key <= kKeyPadButton + static_cast<int>(PadButton::DpadRight);
}

// The arrows cancel the wait and move as they always do; any other key we know is bound, or a
// button to the button's column. Anything else cancels.
void takeKey(int key) {
  keysPage.waiting = false;
  if (isArrowKey(key)) {
    pressOnKeysPage(key);
    return;
  }
  const bool onPad = keysPage.slot == kKeysPadSlot;
  if (onPad && isPadCode(key)) {
    keysPage.lastSwap = bindPad(keysPage.row, static_cast<PadButton>(key - kKeyPadButton));
  } else if (!onPad && !isPadCode(key) && isReportedKey(key)) {
    keysPage.lastSwap = bindKey(keysPage.row, keysPage.slot, key);
  } else {
    return;
  }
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
      keysPage.slot = (keysPage.slot + kKeysColumnCount - 1) % kKeysColumnCount;
      break;
    case kKeyRight:
      keysPage.slot = (keysPage.slot + 1) % kKeysColumnCount;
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
  slot = x < kKeysSlotLeft ? 0 : std::min((x - kKeysSlotLeft) / kKeysSlotWidth, kKeysPadSlot);
  return true;
}

std::string boundName(int key) {
  if (isPadCode(key)) return std::string(padName(static_cast<PadButton>(key - kKeyPadButton)));
  return std::string(physicalKeyName(key));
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
