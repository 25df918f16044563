// The page layer's platform-free half: frame pacing against the browser's display refresh, and
// the canvas in the byte order of the browser's image data.
#pragma once

#include <cstdint>

#include "raster/canvas.h"

// The browser calls for a new picture at the display's refresh, with times in fractional
// milliseconds that jitter by a millisecond or so. A frame is due once 1/60 s has passed since
// the last frame's start, less that jitter: a 60 Hz display runs a frame at every call instead of
// every other one, and a faster display still runs at most about 60 a second.
constexpr double kRefreshJitterMilliseconds = 2.0;
bool pageFrameIsDue(double nowMilliseconds, double lastMilliseconds);

// Red, green, blue and full alpha bytes, pixel by pixel; out holds width × height words. True
// when any word of out changed: a picture the same as the one shown need not be handed to the
// browser again (the title stands still for as long as nobody plays).
bool copyCanvasAsRgba(const Canvas& canvas, uint32_t* out);
