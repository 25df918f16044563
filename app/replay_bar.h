// The watcher's bar of a steered replay: where the replay stands in the recording, how long the
// recording is and how fast it plays. Drawn over the bottom edge of a copy of the game's canvas,
// never into the canvas itself, so the game's frames, screenshots and hashes stay its own.
#pragma once

#include "app/replay_control.h"
#include "raster/canvas.h"

constexpr int kReplayBarHeight = 24;  // pixels at the canvas's bottom edge

// Copies the canvas into `shown` (made to its size) and draws the bar over its bottom edge.
void drawReplayBar(const Canvas& canvas, const Replay& replay, Canvas& shown);
