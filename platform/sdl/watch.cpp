// qor --play: a recording replayed in the window at the pace it was recorded.
#include "platform/sdl/watch.h"

#include <SDL.h>

#include <cinttypes>
#include <cstdio>

#include "app/frame.h"
#include "app/script_input.h"
#include "platform/sdl/events.h"
#include "platform/sdl/window.h"

namespace {

struct Clock {
  Uint64 frameDue = 0;  // performance-counter time at which the next frame may start
};

// Handles the window's own events until the counter reaches the frame's recorded start.
void waitUntil(Uint64 due) {
  SDL_Event event;
  while (!gameWindowDestroyed()) {
    while (SDL_PollEvent(&event)) handleWindowEventWhileWatching(event);
    if (SDL_GetPerformanceCounter() >= due) return;
    SDL_Delay(1);
  }
}

void playFrame(const Command& command, Canvas& canvas, Clock& clock) {
  clock.frameDue += replayWaitTicks(command.seconds, SDL_GetPerformanceFrequency());
  waitUntil(clock.frameDue);
  if (gameWindowDestroyed()) return;
  presentCanvas(canvas, runFrame(canvas, command.seconds).shake);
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

}  // namespace

// Once the recording has ended the game, only the checks of its last frame still run, as in the
// driver. The window closed any other way stops the replay.
Watched watchRecording(const CheckedRecording& recording, Canvas& canvas) {
  Clock clock{SDL_GetPerformanceCounter()};
  bool same = true;
  bool endedByRecording = false;
  for (const Command& command : recording.commands) {
    if (gameWindowDestroyed() && !endedByRecording) return Watched::Stopped;
    if (command.kind == CommandKind::ExpectHash) {
      same = checkFrame(command, canvas) && same;
    } else if (endedByRecording) {
      continue;
    } else if (command.kind == CommandKind::Frames) {
      playFrame(command, canvas, clock);
    } else {
      if (!applyGameInput(command) && command.kind == CommandKind::Quit) destroyGameWindow();
      endedByRecording = gameWindowDestroyed();
    }
  }
  if (gameWindowDestroyed() && !endedByRecording) return Watched::Stopped;
  if (!recording.checksFrame) {
    std::fprintf(stderr, "qor: the recording has no expect-hash: the replay checked nothing\n");
  }
  return same ? Watched::Same : Watched::Differs;
}
