// Antialiased text from FreeType, in the face the game carries.
#pragma once

#include "raster/canvas.h"

constexpr int kMaxTextUnits = 255;  // UTF-16 units drawn at most; longer text is cut there

// The advance width in pixels of the whole string at this em height.
int measureTextWidth(const char16_t* text, int length, int pixelSize);

// Draws the string with the top of its line at `top` (baseline at top + the face's ascent),
// blended in the colour over what is there; transparent background.
void drawTextLine(Canvas& canvas, int left, int top, const char16_t* text, int length,
                  int pixelSize, ColorRef color);
