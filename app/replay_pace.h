// A steered replay paced against the watcher's clock: which recorded frames are due, a seek going
// its way in passes, and the recording's checks. The window and the page each run one pass at a
// time from their own loop and clock, and show the canvas when the pass says so.
#pragma once

#include <cstdint>

#include "app/recording_text.h"
#include "app/replay_control.h"
#include "raster/canvas.h"

// A seek plays this many frames in a pass, so a long way to a frame not yet reached keeps the
// platform answering and shows its progress on the bar.
constexpr int kSeekFramesPerPass = 60;
// At the highest speeds several recorded frames fall within one pass; at most this many run
// before the platform shows the canvas and handles its events again.
constexpr int kFramesPerPass = 16;

struct PacedReplay {
  Replay replay;
  double frameDue = 0;  // the watcher's clock, in seconds, at which the next frame may run
  bool same = true;     // every expect-hash reached so far found the recorded frame
  // Told of each expect-hash reached, with the hash of the canvas there; may stay empty.
  void (*toldCheck)(const Command& check, uint64_t hash) = nullptr;
};

// What one pass did.
enum class PacedStep {
  Waiting,  // nothing was due: the canvas is as it was
  Shown,    // frames ran, or a seek went on or landed: the platform shows the canvas
  Quit,     // the recording reached its quit (the close box), or a seek ended the game
  Ended,    // the recording ended the game (Esc on a screen that quits), or nothing of it is left
};

// Starts the replay (see startReplay) with its first frame due one frame interval from now.
void startPacedReplay(PacedReplay& paced, CheckedRecording recording, double now,
                      bool withSound = true);
// The next frame is due one frame interval from now: after a pause, and whenever the watcher's
// clock should not count the time that went by.
void restartFrameInterval(PacedReplay& paced, double now);
// A seek goes on (or lands), or the frames due at `now` run. Nothing runs while paused.
PacedStep paceReplay(PacedReplay& paced, Canvas& canvas, double now);
// Once the recording has ended its part, only the checks it still holds run, as in the driver.
void runRemainingChecks(PacedReplay& paced, Canvas& canvas);
