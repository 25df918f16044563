// qor --play: a recording replayed in the window at the pace it was recorded.
#include "shell/window/watch.h"

#include <SDL.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "shell/frame.h"
#include "shell/script_input.h"
#include "shell/window/events.h"
#include "shell/window/window.h"

namespace {

// Refuses the four kinds listed; a kind added later counts as part of a recording unless it is
// named here.
bool belongsToRecordings(CommandKind kind) {
  switch (kind) {
    case CommandKind::SaveDir:
    case CommandKind::Dump:
    case CommandKind::Hash:
    case CommandKind::Png:
      return false;
    default:
      return true;
  }
}

// Shared by all the Frames commands of one replay, so each command continues from the previous
// one's last due time.
struct Clock {
  Uint64 frameDue = 0;  // performance-counter time at which the next frame may start
};

// Handles the window's own events until the counter reaches the frame's recorded start.
void waitUntil(Uint64 due) {
  SDL_Event event;
  while (!gameWindowDestroyed()) {
    while (SDL_PollEvent(&event)) handleWindowEventWhileWatching(event);
    // Tested after the events are drained, so even a frame that is already late handles input to
    // the window first.
    if (SDL_GetPerformanceCounter() >= due) return;
    SDL_Delay(1);
  }
}

void playFrames(const Command& command, Canvas& canvas, Clock& clock) {
  const double ticks = command.seconds * static_cast<double>(SDL_GetPerformanceFrequency());
  for (uint32_t i = 0; i < command.frameCount && !gameWindowDestroyed(); ++i) {
    // Counted from the previous due time, not from now, so a late frame does not push back the
    // ones after it. At 1,000,000 ticks a second, frames of 0.5 s fall due at 500,000, 1,000,000
    // and so on after the start.
    clock.frameDue += static_cast<Uint64>(ticks);
    waitUntil(clock.frameDue);
    // The wait also ends when the window is closed. Running no further frame keeps the canvas as
    // it was for later hash checks.
    if (gameWindowDestroyed()) return;
    // The game advances by the recorded time, not the measured one, so a slow machine does not
    // alter the replay.
    presentCanvas(canvas, runFrame(canvas, command.seconds).shake);
  }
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

bool loadRecording(const std::string& path, std::vector<Command>& commands) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "qor: cannot read the recording %s\n", path.c_str());
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  ScriptError error;
  if (!parseScript(text.str(), commands, error)) {
    std::fprintf(stderr, "qor: %s: line %d: %s\n", path.c_str(), error.line, error.message.c_str());
    return false;
  }
  // On refusal the list stays filled, so callers must go by the return value.
  for (const Command& command : commands) {
    if (belongsToRecordings(command.kind)) continue;
    std::fprintf(stderr, "qor: %s: line %d: not a line of a recording\n", path.c_str(),
                 command.line);
    return false;
  }
  return true;
}

// Once the game has ended, only the checks of its last frame still run, as in the driver.
bool watchRecording(const std::vector<Command>& commands, Canvas& canvas) {
  Clock clock{SDL_GetPerformanceCounter()};
  bool same = true;
  for (const Command& command : commands) {
    if (command.kind == CommandKind::ExpectHash) {
      // The check stands before "&& same" so that it still runs, and reports, after an earlier
      // mismatch.
      same = checkFrame(command, canvas) && same;
    } else if (gameWindowDestroyed()) {
      continue;
    } else if (command.kind == CommandKind::Frames) {
      playFrames(command, canvas, clock);
    } else if (!applyGameInput(command) && command.kind == CommandKind::Quit) {
      destroyGameWindow();
    }
  }
  return same;
}
