// Process entry: start-up in its fixed order, the paced frame loop, and the orderly end.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/game.h"
#include "raster/canvas.h"
#include "render/sprites.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/present.h"
#include "shell/save.h"
#include "shell/save_folder.h"
#include "shell/window/events.h"
#include "shell/window/window.h"

namespace {

// Milliseconds of the system's monotonic clock, which on the desktops we run on counts from the
// machine's start. SDL's own tick count starts at zero with SDL, so it would seed every run
// alike.
uint64_t systemMilliseconds() {
  const uint64_t perMillisecond = SDL_GetPerformanceFrequency() / 1000;
  return SDL_GetPerformanceCounter() / (perMillisecond ? perMillisecond : 1);
}

void chooseFolderForSaves() {
  char* basePath = SDL_GetBasePath();
  const std::string executableFolder = basePath ? basePath : "";
  SDL_free(basePath);
  const SaveFolderChoice choice =
      chooseSaveFolder(executableFolder, folderIsWritable(executableFolder),
                       std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  setSaveFolder(choice.folder, choice.playersOwn);
}

void runAndPresentFrame(Canvas& canvas, double elapsedSeconds) {
  presentCanvas(canvas, runFrame(canvas, elapsedSeconds).shake);
}

// Handles every waiting event, then waits until 1/60 s has passed since the previous frame's
// start, then updates and draws one frame; while the window is minimised or hidden it only waits
// for events.
void runFrameLoop(Canvas& canvas) {
  uint64_t last = SDL_GetTicks64();
  SDL_Event event;
  while (!gameWindowDestroyed()) {
    const bool eventWaiting = SDL_PollEvent(&event) == 1;
    const uint64_t now = SDL_GetTicks64();
    switch (nextLoopStep(eventWaiting, gameWindowShown(), now, last)) {
      case LoopStep::HandleEvent:
        handleWindowEvent(event);
        break;
      case LoopStep::WaitForEvent:
        if (SDL_WaitEvent(&event) == 1) handleWindowEvent(event);
        break;
      case LoopStep::Pause:
        SDL_Delay(1);
        break;
      case LoopStep::RunFrame:
        runAndPresentFrame(canvas, static_cast<double>(now - last) / 1000.0);
        last = now;  // read before the update, so drawing time counts toward the next interval
        break;
    }
  }
}

}  // namespace

int main(int, char**) {
  seedRandom(static_cast<uint32_t>(systemMilliseconds()));
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || !createGameWindow()) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  decodeAllSprites();
  setShellActions(ShellActions{toggleFullscreen, destroyGameWindow});
  showGameWindow();
  // The first picture is a frame of no time over the record as it is before the reset: all zero,
  // which is the title screen; it moves no clock and the title draws no random numbers.
  runAndPresentFrame(canvas, 0);
  initGameState();
  chooseFolderForSaves();
  loadProgress();
  runFrameLoop(canvas);
  // No SDL_Quit: the display mode was never changed, so there is nothing to restore, and the
  // system reclaims the rest when the process ends.
  return 0;
}
