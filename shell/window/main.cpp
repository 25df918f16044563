// Process entry: start-up in its fixed order, the paced frame loop, and the orderly end.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "game/game.h"
#include "raster/canvas.h"
#include "render/sprites.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/present.h"
#include "shell/save.h"
#include "shell/save_folder.h"
#include "shell/window/events.h"
#include "shell/window/sound_device.h"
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

// Sleeps until the frame is due, to the clock's own precision: waking every millisecond to look
// would cost processor time, and whole milliseconds would put frames 17 ms apart.
void sleepUntilFrameDue(uint64_t now, uint64_t last, uint64_t ticksPerSecond) {
  const uint64_t ticks = ticksUntilFrameDue(now, last, ticksPerSecond);
  const double seconds = static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Handles every waiting event, then waits until 1/60 s has passed since the previous frame's
// start, then updates and draws one frame; while the window is minimised or hidden it only waits
// for events.
void runFrameLoop(Canvas& canvas) {
  const uint64_t ticksPerSecond = SDL_GetPerformanceFrequency();
  uint64_t last = SDL_GetPerformanceCounter();
  SDL_Event event;
  while (!gameWindowDestroyed()) {
    const bool eventWaiting = SDL_PollEvent(&event) == 1;
    const uint64_t now = SDL_GetPerformanceCounter();
    switch (nextLoopStep(eventWaiting, gameWindowShown(), now, last, ticksPerSecond)) {
      case LoopStep::HandleEvent:
        handleWindowEvent(event);
        break;
      case LoopStep::WaitForEvent:
        if (SDL_WaitEvent(&event) == 1) handleWindowEvent(event);
        break;
      case LoopStep::Pause:
        sleepUntilFrameDue(now, last, ticksPerSecond);
        break;
      case LoopStep::RunFrame:
        runAndPresentFrame(canvas, static_cast<double>(now - last) / ticksPerSecond);
        last = now;  // read before the update, so drawing time counts toward the next interval
        break;
    }
  }
}

// X11's input methods read a compose table of half a megabyte when SDL starts, for text input
// the game never takes. An empty one costs nothing; a player's own choice stands.
void skipTheComposeTable() {
  SDL_setenv("XCOMPOSEFILE", "", 0);
}

// The first frame, made on a second thread while SDL opens the display and the window: the
// canvas, the decoded pictures, the text face and the title drawn. Until the join only this
// thread touches the game record.
struct Preparation {
  Canvas canvas;
  FrameResult firstFrame{};
  std::thread worker;
};

// The first picture is a frame of no time over the record as it is before the reset: all zero,
// which is the title screen; it moves no clock and the title draws no random numbers.
void startPreparing(Preparation& preparation) {
  preparation.worker = std::thread([&preparation] {
    preparation.canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
    decodeAllSprites();
    preparation.firstFrame = runFrame(preparation.canvas, 0);
  });
}

}  // namespace

int main(int, char**) {
  seedRandom(static_cast<uint32_t>(systemMilliseconds()));
  skipTheComposeTable();  // before the second thread starts: it reads the environment too
  Preparation preparation;
  startPreparing(preparation);
  const bool windowMade = SDL_Init(SDL_INIT_VIDEO) == 0 && createGameWindow();
  preparation.worker.join();
  if (!windowMade) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  Canvas& canvas = preparation.canvas;
  setShellActions(ShellActions{toggleFullscreen, destroyGameWindow});
  showGameWindow();
  presentCanvas(canvas, preparation.firstFrame.shake);
  initGameState();
  chooseFolderForSaves();
  loadProgress();
  openSoundDevice();
  runFrameLoop(canvas);
  closeSoundDevice();
  // No SDL_Quit: the display mode was never changed, so there is nothing to restore, and the
  // system reclaims the rest when the process ends.
  return 0;
}
