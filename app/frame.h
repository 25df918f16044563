// The platform-free frame: pacing decision, aim latch, dt cap, screen update, drawing, shake.
#pragma once

#include <cstdint>

#include "app/present.h"
#include "raster/canvas.h"

constexpr double kMinFrameInterval = 1.0 / 60.0;  // seconds between frame starts, at least
constexpr double kMaxFrameTime = 0.05;            // the largest dt a frame may advance

// Readings of a clock that counts ticksPerSecond ticks a second (a microsecond or finer clock
// lets frames start every 16.67 ms; whole milliseconds would make it 17).
// True when a frame may run: at least 1/60 s has passed since the last frame's start.
bool frameIsDue(uint64_t now, uint64_t last, uint64_t ticksPerSecond);
// How many ticks remain until a frame is due; 0 when one is due now.
uint64_t ticksUntilFrameDue(uint64_t now, uint64_t last, uint64_t ticksPerSecond);

// How many ticks a replay in the window waits before a recorded frame: the frame's elapsed time,
// capped as the frame caps dt, so a stall, a minimised window or a stranger's 1e300 waits at most
// kMaxFrameTime; a time below 0 waits nothing.
uint64_t replayWaitTicks(double elapsedSeconds, uint64_t ticksPerSecond);
// The same wait in seconds: the recorded time capped at kMaxFrameTime, and 0 for a time below 0.
double replayWaitSeconds(double elapsedSeconds);

// What a window's loop does next. Waiting events are handled first, all of them before a frame.
// A minimised or hidden window runs no frames: the loop sleeps until the next event (the restore,
// or the end), so the game does not play on unseen and leaves the processor alone; the first
// frame after the restore has the usual capped dt.
enum class LoopStep { HandleEvent, WaitForEvent, Pause, RunFrame };
// Pause: wait until the frame is due (ticksUntilFrameDue), handling any event that comes
// meanwhile at once, so a key's sound need not wait for the frame. Clock readings as for
// frameIsDue.
LoopStep nextLoopStep(bool eventWaiting, bool windowShown, uint64_t now, uint64_t last,
                      uint64_t ticksPerSecond);

// One pass of the frame loop after the pacing wait: latches aimHeld, shows a raised notice in the
// banner on a level, caps dt at 0.05 s and
// updates the screen that st names (including the LevelCleared countdown), then passes the
// frame's sound cues on.
void updateFrame(double elapsedSeconds);

// What a frame hands to the platform layer that shows it.
struct FrameResult {
  double dt;           // the game time the frame advanced: the elapsed time, capped
  CanvasOffset shake;  // where the canvas goes, in window pixels, before any letterbox
};

// The frame every main loop runs (window, driver, soak and any other platform): updates, draws
// the screen into the canvas, then takes the present's shake draws. The order of the random
// draws is part of the game a seed plays, so no loop does these steps on its own.
FrameResult runFrame(Canvas& canvas, double elapsedSeconds);
