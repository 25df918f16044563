// The platform-free half of the frame loop: pacing decision, aim latch, dt cap, screen update.
#pragma once

#include <cstdint>

constexpr double kMinFrameInterval = 1.0 / 60.0;  // seconds between frame starts, at least
constexpr double kMaxFrameTime = 0.05;            // the largest dt a frame may advance

// True when a frame may run: at least 1/60 s has passed since the last frame's start.
bool frameIsDue(uint64_t nowMilliseconds, uint64_t lastMilliseconds);

// One pass of the frame loop after the pacing wait: latches aimHeld, caps dt at 0.05 s and
// updates the screen that st names (including the LevelCleared countdown).
void updateFrame(double elapsedSeconds);
