// The captions band: each line on a black strip of its own width, right-aligned.
#include "render/captions.h"

#include "game/captions.h"
#include "game/view_options.h"
#include "raster/utf16.h"
#include "render/toolkit.h"

namespace {

// Turns the entries of captionBoard into lines of text, measures each one and paints it over a
// strip of that width. The band grows downward from index 0, one step per line, and the right end
// of the text stays fixed while the left end follows the measured width.
constexpr ColorRef kCaptionColor = 0xF0F0F0;
constexpr ColorRef kStripColor = 0x000000;
constexpr int kStripMargin = 6;  // px of strip around the text

int textWidth(const char* text) {
  // The extra unit holds the terminator that utf8ToUtf16 writes after a text of full length.
  char16_t units[kMaxTextUnits + 1];
  const int length = utf8ToUtf16(text, units);
  return measureTextWidth(units, length, kCaptionTextSize);
}

void drawCaptionLine(Canvas& canvas, int index) {
  const std::string line = captionLine(index);
  const int top = kCaptionTop + index * kCaptionLineStep;
  const int left = kCaptionRight - textWidth(line.c_str());
  solidQuad(canvas, left - kStripMargin, top - 1, kCaptionRight + kStripMargin,
            top + kCaptionLineStep - 1, kStripColor);
  drawText(canvas, kCaptionRight, top, line.c_str(), kCaptionTextSize, kCaptionColor, AlignRight);
}

}  // namespace

std::string captionLine(int index) {
  const Caption& caption = captionBoard.lines[index];
  const std::string text = textOf(caption.text);
  switch (caption.side) {
    case CaptionSide::Left:
      return "← " + text;
    case CaptionSide::Right:
      return text + " →";
    case CaptionSide::Centre:
      break;
  }
  return "· " + text + " ·";
}

void drawCaptions(Canvas& canvas) {
  if (!viewOptions.captions) return;
  for (int i = 0; i < captionBoard.count; ++i) drawCaptionLine(canvas, i);
}
