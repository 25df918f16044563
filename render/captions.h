// The captions of the sounds, in a band at the bottom right of the level frames: below the
// banner, right of the magazine, clear of the reticle and the enemies' ground.
#pragma once

#include <string>

#include "raster/canvas.h"

// The band's place: the lines' right end, the top of the first line, the step between lines.
constexpr int kCaptionRight = 944;
constexpr int kCaptionTop = 528;
constexpr int kCaptionLineStep = 20;
constexpr int kCaptionTextSize = 16;

// The newest caption on top; nothing unless captions are on.
void drawCaptions(Canvas& canvas);

// A caption's line as drawn: its text in the player's language with the side it comes from
// (← text, text →, · text ·).
std::string captionLine(int index);
