// The page of keys, in the options screen's colours: the lit row in a box, the key under the
// cursor in a box of its own, a waiting key shown as "...".
#include "render/keys_page.h"

#include <string>

#include "app/key_names.h"
#include "app/keys_menu.h"
#include "game/canvas.h"
#include "game/texts.h"
#include "render/toolkit.h"

namespace {

// Paints the whole page afresh from keysPage, which holds the cursor, the waiting flag and the
// last swap, and from keyBindings, which holds what each slot is bound to. Rows below kActionCount
// show an action with its slots; the rows after them show a label alone. Each box is painted
// before the text that stands in it, and the notice and the foot line come last.
constexpr int kTextSize = 16;
constexpr int kLabelInset = 16;
constexpr ColorRef kTextColor = 0xF0E8E8;
constexpr ColorRef kLitTextColor = 0x4AD2FF;
constexpr ColorRef kDimColor = 0x887D7D;
constexpr ColorRef kBoxColor = 0x2A201E;
constexpr ColorRef kEdgeColor = 0x685C5A;
constexpr int kNoticeTop = 508;
constexpr int kFootTop = 540;

int rowTop(int row) {
  return kKeysRowTop + row * kKeysRowStep;
}

int textTop(int row) {
  // Centres the text size in the row's height, then lifts it by 2 px.
  return rowTop(row) + (kKeysRowHeight - kTextSize) / 2 - 2;
}

std::string slotText(int row, int slot) {
  // Tested before the bindings are read, so the dots replace the old key for as long as the page
  // waits for a new one.
  if (keysPage.waiting && keysPage.row == row && keysPage.slot == slot) return "...";
  if (slot == kKeysPadSlot) {
    const int button = keyBindings.pads[row];
    // The empty marks differ: a pad slot is unbound at kNoPad, a key slot at 0.
    return button == kNoPad ? "-" : std::string(padName(static_cast<PadButton>(button)));
  }
  const int key = keyBindings.keys[row][slot];
  return key ? std::string(physicalKeyName(key)) : "-";
}

// Row indexes both actionRows() and the bindings, so it must be below kActionCount.
void drawActionRow(Canvas& canvas, int row, bool lit) {
  const ColorRef color = lit ? kLitTextColor : kTextColor;
  drawText(canvas, kKeysRowLeft + kLabelInset, textTop(row), textOf(actionRows()[row].label),
           kTextSize, color, AlignLeft);
  for (int slot = 0; slot < kKeysColumnCount; ++slot) {
    const int left = kKeysSlotLeft + slot * kKeysSlotWidth;
    // The cursor's slot is marked in the lit row alone; the box sits 4 px inside the column on
    // either side, and the text is drawn over it.
    if (lit && slot == keysPage.slot) {
      outlinedQuad(canvas, left + 4, rowTop(row) + 1, left + kKeysSlotWidth - 4,
                   rowTop(row) + kKeysRowHeight - 1, 0x3A302E, 1, kLitTextColor);
    }
    drawText(canvas, left + kKeysSlotWidth / 2, textTop(row), slotText(row, slot).c_str(),
             kTextSize, color, AlignCenter);
  }
}

// What the last binding took from another action, in the player's language.
void drawNotice(Canvas& canvas) {
  const KeySwap& swap = keysPage.lastSwap;
  // A negative action means that the last binding took nothing from another one, and it must not
  // reach the index below.
  if (swap.action < 0) return;
  const std::string notice = boundName(keysPage.lastKey) + textOf(TextId::KeysUsedBy) +
                             textOf(actionRows()[swap.action].label) + textOf(TextId::KeysSwapped);
  centredText(canvas, 480, kNoticeTop, notice.c_str(), kTextSize, 0xE0C060);
}

}  // namespace

void drawKeysPage(Canvas& canvas) {
  solidQuad(canvas, 0, 0, kCanvasWidth, kCanvasHeight, 0x0E0908);
  centredText(canvas, 480, 24, textOf(TextId::KeysHeading), 40, 0x90D0E0);
  // The same centre as the pad slot's text in drawActionRow, so the heading stays over its column
  // if the slot sizes change.
  centredText(canvas, kKeysSlotLeft + kKeysPadSlot * kKeysSlotWidth + kKeysSlotWidth / 2,
              kKeysRowTop - 20, textOf(TextId::KeysPadColumn), 14, kDimColor);
  for (int row = 0; row < kKeysRowCount; ++row) {
    const bool lit = row == keysPage.row;
    if (lit) {
      outlinedQuad(canvas, kKeysRowLeft, rowTop(row), kKeysRowRight, rowTop(row) + kKeysRowHeight,
                   kBoxColor, 2, kEdgeColor);
    }
    if (row < kActionCount) {
      drawActionRow(canvas, row, lit);
    } else {
      // Every row past the actions that is not the defaults row gets the left-handed label; a
      // further row would need a case of its own.
      const TextId label = row == kKeysDefaultsRow ? TextId::KeysDefaults : TextId::KeysLeftHanded;
      drawText(canvas, kKeysRowLeft + kLabelInset, textTop(row), textOf(label), kTextSize,
               lit ? kLitTextColor : kTextColor, AlignLeft);
    }
  }
  drawNotice(canvas);
  const TextId foot = keysPage.waiting ? TextId::KeysPressNew : TextId::KeysFoot;
  centredText(canvas, 480, kFootTop, textOf(foot), kTextSize, kDimColor);
}
