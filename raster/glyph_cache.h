// Rendered glyphs, kept by em height and glyph (inside the text layer).
#pragma once

#include <cstdint>
#include <vector>

// A glyph's grey-scale coverage and placement at one em height, in whole pixels.
struct Glyph {
  int left = 0;                   // coverage's left edge, right of the pen position
  int top = 0;                    // coverage's top row, above the baseline
  int width = 0;                  // columns of ink
  int stride = 0;                 // coverage bytes a row: width padded with empty columns
  int rows = 0;                   // coverage rows
  int advance = 0;                // pen movement to the next character
  std::vector<uint8_t> coverage;  // rows × stride, top row first, 0 = none, 255 = full
};

// The glyph that draws the character at this em height (1..512), rendered on its first use.
// An empty glyph when the face cannot be opened; only the advance for a character the face
// lacks. The reference holds until the next call.
const Glyph& glyphFor(char32_t code, int pixelSize);
