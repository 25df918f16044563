// qor --play: a recording replayed in the window, paced as it was recorded and steered by the
// watcher's keys.
#include "platform/sdl/watch.h"

#include <SDL.h>

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "app/replay_bar.h"
#include "app/replay_control.h"
#include "platform/sdl/events.h"
#include "platform/sdl/replay_keys.h"
#include "platform/sdl/sound_device.h"
#include "platform/sdl/window.h"

namespace {

// A seek plays this many frames between two looks at the window's events, so a long way to a
// frame not yet reached keeps the window answering and shows its progress on the bar.
constexpr int kSeekFramesPerPass = 60;
// At the highest speeds several recorded frames fall within one pass; at most this many run
// before the window is shown and its events handled again.
constexpr int kFramesPerPass = 16;
constexpr int kPausedWaitMilliseconds = 50;

struct Watch {
  Replay replay;
  Canvas withBar;       // the canvas and the bar over its bottom edge, while the bar shows
  Uint64 frameDue = 0;  // performance-counter time at which the next frame may run
  bool same = true;
};

Uint64 ticksFor(double seconds) {
  return static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
}

// The game's canvas as it is, or a copy of it with the bar while the bar shows.
void show(Watch& watch, const Canvas& canvas) {
  if (!replayBarShown(watch.replay)) {
    presentCanvas(canvas, watch.replay.shown.shake);
    return;
  }
  drawReplayBar(canvas, watch.replay, watch.withBar);
  presentCanvas(watch.withBar, watch.replay.shown.shake);
}

bool checkFrame(const Command& command, const Canvas& canvas) {
  const uint64_t hash = hashPixels(canvas);
  if (hash == command.hash) {
    std::printf("qor: line %d: the frame is the recorded one\n", command.line);
    return true;
  }
  std::fprintf(stderr,
               "qor: line %d: the frame's hash is %016" PRIx64 ", expected %016" PRIx64 "\n",
               command.line, hash, command.hash);
  return false;
}

// The watcher's keys steer the replay; every other event is the window's own (the close box,
// repainting, screenshots, the sound device), and the game takes no input from the watcher.
void handleEvents(Watch& watch, const Canvas& canvas) {
  SDL_Event event;
  bool steered = false;
  while (SDL_PollEvent(&event)) {
    ReplayKeyPress press;
    if (event.type == SDL_KEYDOWN && replayKeyFromSdl(event.key.keysym.scancode, press)) {
      pressReplayKey(watch.replay, press.key, press.tenth);
      steered = true;
    } else {
      handleWindowEventWhileWatching(event);
    }
    if (gameWindowDestroyed()) return;
  }
  if (steered) show(watch, canvas);
}

// Runs the frames that are due and shows the last; true when the recording has ended its part:
// nothing of it is left, or it ended the game.
bool playDueFrames(Watch& watch, Canvas& canvas) {
  bool ran = false;
  for (int frames = 0; frames < kFramesPerPass && SDL_GetPerformanceCounter() >= watch.frameDue;) {
    const ReplayStep step = playReplay(watch.replay, canvas);
    if (step == ReplayStep::Frame) {
      ran = true;
      ++frames;
      watch.frameDue += ticksFor(secondsBeforeNextFrame(watch.replay));
    } else if (step == ReplayStep::Check) {
      watch.same = checkFrame(*watch.replay.check, canvas) && watch.same;
    } else {
      if (step == ReplayStep::Quit) destroyGameWindow();
      return true;
    }
  }
  if (ran) show(watch, canvas);
  return false;
}

// Sleeps until the next frame is due or an event comes, whichever is first.
void waitForFrameOrEvent(const Watch& watch) {
  const Uint64 now = SDL_GetPerformanceCounter();
  if (now >= watch.frameDue) return;
  const Uint64 milliseconds = (watch.frameDue - now) * 1000 / SDL_GetPerformanceFrequency();
  if (milliseconds >= 2) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds - 1));
  } else {
    SDL_Delay(1);
  }
}

// A seek lands, or goes a part of its way, then shows where it stands; playing on starts a fresh
// frame interval from there.
void seekOn(Watch& watch, Canvas& canvas) {
  advanceSeek(watch.replay, canvas, kSeekFramesPerPass);
  if (watch.replay.over && !gameWindowDestroyed()) destroyGameWindow();
  if (gameWindowDestroyed()) return;
  show(watch, canvas);
  watch.frameDue = SDL_GetPerformanceCounter() + ticksFor(secondsBeforeNextFrame(watch.replay));
}

// Once the recording has ended the game, only the checks of its last frame still run, as in the
// driver.
void runRemainingChecks(Watch& watch, Canvas& canvas) {
  for (ReplayStep step; (step = playReplay(watch.replay, canvas)) != ReplayStep::Ended;) {
    if (step == ReplayStep::Check) {
      watch.same = checkFrame(*watch.replay.check, canvas) && watch.same;
    }
  }
}

}  // namespace

// The window closed by the watcher (the close box, SIGTERM) stops the replay; closed by the
// recording (its quit, or an Esc that quits) it ends it.
Watched watchRecording(CheckedRecording recording, Canvas& canvas) {
  const bool checksFrame = recording.checksFrame;
  Watch watch;
  startReplay(watch.replay, std::move(recording));
  watch.replay.gameEnded = gameWindowDestroyed;
  watch.replay.adoptSound = adoptReplaySound;
  watch.replay.adoptWindow = followRecordedFullscreen;
  watch.frameDue = SDL_GetPerformanceCounter() + ticksFor(secondsBeforeNextFrame(watch.replay));
  bool ended = false;
  while (!ended && !gameWindowDestroyed()) {
    handleEvents(watch, canvas);
    if (gameWindowDestroyed()) break;
    if (replaySeeking(watch.replay)) {
      seekOn(watch, canvas);
    } else if (watch.replay.paused) {
      SDL_WaitEventTimeout(nullptr, kPausedWaitMilliseconds);
      watch.frameDue = SDL_GetPerformanceCounter() + ticksFor(secondsBeforeNextFrame(watch.replay));
    } else {
      ended = playDueFrames(watch, canvas);
      if (!ended) waitForFrameOrEvent(watch);
    }
  }
  const bool stopped = gameWindowDestroyed() && !watch.replay.over;
  if (!stopped) runRemainingChecks(watch, canvas);
  endReplay(watch.replay);
  // The game handed over shows its own canvas, never the copy with the bar, which goes now.
  if (!gameWindowDestroyed()) presentCanvas(canvas, watch.replay.shown.shake);
  if (stopped) return Watched::Stopped;
  if (!checksFrame) {
    std::fprintf(stderr, "qor: the recording has no expect-hash: the replay checked nothing\n");
  }
  return watch.same ? Watched::Same : Watched::Differs;
}
