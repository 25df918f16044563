// The options screen's keys and clicks: moving the cursor, changing the option under it, every
// option back to its default, and leaving.
#include "app/options_menu.h"

#include "app/input.h"
#include "app/keys_menu.h"
#include "game/cues.h"
#include "game/game.h"

int optionsCursor = 0;

namespace {

// Each change is saved at once, as the sensitivity's steps are.
void changeRow(int direction) {
  if (isKeysRow(optionsCursor)) {
    openKeysPage();
    return;
  }
  if (isDefaultsRow(optionsCursor)) {
    resetOptions();
  } else {
    stepOption(optionRows()[static_cast<std::size_t>(optionsCursor)], direction);
  }
  emitCue(CueKind::SensitivityTick);
  saveProgress();
}

void moveCursor(int step) {
  const int count = optionsMenuRowCount();
  optionsCursor = (optionsCursor + step + count) % count;
}

}  // namespace

int optionsMenuRowCount() {
  return static_cast<int>(optionRows().size()) + 2;
}

bool isDefaultsRow(int row) {
  return row == optionsMenuRowCount() - 2;
}

bool isKeysRow(int row) {
  return row == optionsMenuRowCount() - 1;
}

int optionsRowAt(int x, int y) {
  if (x < kOptionsRowLeft || x >= kOptionsRowRight || y < kOptionsRowTop) return -1;
  const int row = (y - kOptionsRowTop) / kOptionsRowStep;
  const bool inBand = (y - kOptionsRowTop) % kOptionsRowStep < kOptionsRowHeight;
  return row < optionsMenuRowCount() && inBand ? row : -1;
}

void openOptionsScreen() {
  optionsCursor = 0;
  closeKeysPage();
  game.st = OptionsScreen;
}

// Esc leaves whatever else is pressed; the arrows only move and change here, outside the cheat
// code, so a pad's d-pad can never type it.
void pressOnOptionsScreen(int virtualKey) {
  if (virtualKey == kKeyEsc) {
    closeKeysPage();
    saveProgress();
    game.st = Settings;
    return;
  }
  if (keysPage.shown) {
    pressOnKeysPage(virtualKey);
    return;
  }
  switch (virtualKey) {
    case kKeyUp:
      moveCursor(-1);
      break;
    case kKeyDown:
      moveCursor(1);
      break;
    case kKeyLeft:
      changeRow(-1);
      break;
    case kKeyRight:
    case kKeyEnter:
    case kKeySpace:
      changeRow(1);
      break;
    default:
      break;
  }
}

void clickOnOptionsScreen(int x, int y) {
  if (keysPage.shown) {
    clickOnKeysPage(x, y);
    return;
  }
  const int row = optionsRowAt(x, y);
  if (row < 0) return;
  optionsCursor = row;
  changeRow(1);
}
