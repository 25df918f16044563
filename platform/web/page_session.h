// The page's own session, always recorded in its memory: kept within what a replay reads, so a
// long session neither grows the page's memory without end nor outgrows its own replay.
#pragma once

#include <cstddef>

#include "app/recording_text.h"
#include "raster/canvas.h"

// The session's recording is completed, with its check, this far short of the largest recording a
// replay reads: far more than the lines one frame's input writes.
constexpr std::size_t kSessionMargin = std::size_t{64} << 10;

// Called before each frame: once the open recording comes within kSessionMargin of `largest`,
// completes it with the check of the last frame drawn, and the rest of the session goes
// unrecorded. True once it has been completed so.
bool keepSessionBounded(const Canvas& lastFrame, std::size_t largest = kLargestRecording);
