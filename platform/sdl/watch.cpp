// qor --play: a recording replayed in the window, paced as it was recorded and steered by the
// watcher's keys.
#include "platform/sdl/watch.h"

#include <SDL.h>

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "app/replay_bar.h"
#include "app/replay_pace.h"
#include "platform/sdl/events.h"
#include "platform/sdl/replay_keys.h"
#include "platform/sdl/sound_device.h"
#include "platform/sdl/window.h"

namespace {

constexpr int kPausedWaitMilliseconds = 50;

struct Watch {
  PacedReplay paced;
  Canvas withBar;  // the canvas and the bar over its bottom edge, while the bar shows
};

// The watcher's clock, in seconds.
double secondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// The game's canvas as it is, or a copy of it with the bar while the bar shows.
void show(Watch& watch, const Canvas& canvas) {
  const Replay& replay = watch.paced.replay;
  if (!replayBarShown(replay)) {
    presentCanvas(canvas, replay.shown.shake);
    return;
  }
  drawReplayBar(canvas, replay, watch.withBar);
  presentCanvas(watch.withBar, replay.shown.shake);
}

void sayCheck(const Command& check, uint64_t hash) {
  if (hash == check.hash) {
    std::printf("qor: line %d: the frame is the recorded one\n", check.line);
    return;
  }
  std::fprintf(stderr,
               "qor: line %d: the frame's hash is %016" PRIx64 ", expected %016" PRIx64 "\n",
               check.line, hash, check.hash);
}

// The watcher's keys steer the replay; every other event is the window's own (the close box,
// repainting, screenshots, the sound device), and the game takes no input from the watcher.
void handleEvents(Watch& watch, const Canvas& canvas) {
  SDL_Event event;
  bool steered = false;
  while (SDL_PollEvent(&event)) {
    ReplayKeyPress press;
    if (event.type == SDL_KEYDOWN && replayKeyFromSdl(event.key.keysym.scancode, press)) {
      pressReplayKey(watch.paced.replay, press.key, press.tenth);
      steered = true;
    } else {
      handleWindowEventWhileWatching(event);
    }
    if (gameWindowDestroyed()) return;
  }
  if (steered) show(watch, canvas);
}

// Sleeps until the next frame is due or an event comes, whichever is first.
void waitForFrameOrEvent(const Watch& watch) {
  const double milliseconds = (watch.paced.frameDue - secondsNow()) * 1000.0;
  if (milliseconds <= 0) return;
  if (milliseconds >= 2) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds - 1));
  } else {
    SDL_Delay(1);
  }
}

// One pass of the replay; true when the recording has ended its part: nothing of it is left, or
// it ended the game.
bool watchOnce(Watch& watch, Canvas& canvas) {
  if (watch.paced.replay.paused && !replaySeeking(watch.paced.replay)) {
    SDL_WaitEventTimeout(nullptr, kPausedWaitMilliseconds);
  }
  switch (paceReplay(watch.paced, canvas, secondsNow())) {
    case PacedStep::Waiting:
      if (!watch.paced.replay.paused) waitForFrameOrEvent(watch);
      return false;
    case PacedStep::Shown:
      show(watch, canvas);
      return false;
    case PacedStep::Quit:
      if (!gameWindowDestroyed()) destroyGameWindow();
      return true;
    case PacedStep::Ended:
      return true;
  }
  return true;
}

}  // namespace

// The window closed by the watcher (the close box, SIGTERM) stops the replay; closed by the
// recording (its quit, or an Esc that quits) it ends it.
Watched watchRecording(CheckedRecording recording, Canvas& canvas) {
  const bool checksFrame = recording.checksFrame;
  Watch watch;
  watch.paced.toldCheck = sayCheck;
  startPacedReplay(watch.paced, std::move(recording), secondsNow());
  watch.paced.replay.gameEnded = gameWindowDestroyed;
  watch.paced.replay.adoptSound = adoptReplaySound;
  watch.paced.replay.adoptWindow = followRecordedFullscreen;
  bool ended = false;
  while (!ended && !gameWindowDestroyed()) {
    handleEvents(watch, canvas);
    if (gameWindowDestroyed()) break;
    ended = watchOnce(watch, canvas);
  }
  const bool stopped = gameWindowDestroyed() && !watch.paced.replay.over;
  if (!stopped) runRemainingChecks(watch.paced, canvas);
  endReplay(watch.paced.replay);
  // The game handed over shows its own canvas, never the copy with the bar, which goes now.
  if (!gameWindowDestroyed()) presentCanvas(canvas, watch.paced.replay.shown.shake);
  if (stopped) return Watched::Stopped;
  if (!checksFrame) {
    std::fprintf(stderr, "qor: the recording has no expect-hash: the replay checked nothing\n");
  }
  return watch.paced.same ? Watched::Same : Watched::Differs;
}
