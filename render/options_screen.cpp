// The options screen, in the settings screen's colours: the heading, a row for each option of
// the table with its value at the right, the defaults row, and the keys at the foot.
#include "render/options_screen.h"

#include <string>

#include "app/keys_menu.h"
#include "app/options_menu.h"
#include "game/canvas.h"
#include "game/texts.h"
#include "render/keys_page.h"
#include "render/toolkit.h"

namespace {

constexpr int kLabelInset = 24;  // from the row's edges to its texts
constexpr int kRowTextSize = 22;
constexpr ColorRef kTextColor = 0xF0E8E8;
constexpr ColorRef kLitTextColor = 0x4AD2FF;

std::string valueText(const OptionRow& row) {
  if (row.kind == OptionKind::Percent) return std::to_string(optionValue(row)) + "%";
  return textOf(optionValue(row) ? TextId::OptionOn : TextId::OptionOff);
}

// The lit row lies in a box like the settings screen's slider; the others on the background.
void drawRow(Canvas& canvas, int index, const char* label, const std::string& value) {
  const int top = kOptionsRowTop + index * kOptionsRowStep;
  const bool lit = index == optionsCursor;
  if (lit) {
    outlinedQuad(canvas, kOptionsRowLeft, top, kOptionsRowRight, top + kOptionsRowHeight, 0x2A201E,
                 2, 0x685C5A);
  }
  const ColorRef color = lit ? kLitTextColor : kTextColor;
  const int textTop = top + (kOptionsRowHeight - kRowTextSize) / 2 - 2;
  drawText(canvas, kOptionsRowLeft + kLabelInset, textTop, label, kRowTextSize, color, AlignLeft);
  if (!value.empty()) {
    drawText(canvas, kOptionsRowRight - kLabelInset, textTop, value.c_str(), kRowTextSize, color,
             AlignRight);
  }
}

}  // namespace

void drawOptionsScreen(Canvas& canvas) {
  if (keysPage.shown) {
    drawKeysPage(canvas);
    return;
  }
  solidQuad(canvas, 0, 0, kCanvasWidth, kCanvasHeight, 0x0E0908);
  centredText(canvas, 480, 40, textOf(TextId::OptionsHeading), 54, 0x90D0E0);
  int index = 0;
  for (const OptionRow& row : optionRows()) {
    drawRow(canvas, index++, textOf(row.label), valueText(row));
  }
  drawRow(canvas, index++, textOf(TextId::OptionsDefaults), "");
  drawRow(canvas, index, textOf(TextId::OptionsKeysRow), "...");
  centredText(canvas, 480, 530, textOf(TextId::OptionsKeys), 16, 0x887D7D);
}
