// F12: the current frame written as a PNG into the screenshots folder beside the save file.
#include "platform/sdl/screenshot.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/screenshot_file.h"

namespace {

// The game's thread fills copy and stem while writing is false; from then until the flag clears,
// the writer thread alone reads them, so they need no lock.
struct Shot {
  Canvas copy;  // sized once; each screenshot copies into it
  std::string stem;
  std::atomic<bool> writing = false;  // the copy is being written; the next press is dropped
};

// Points at the caller's canvas, which must outlive it; null until set-up, when a press does
// nothing.
const Canvas* source = nullptr;
std::string screenshotFolder;
Shot shot;

// At 1,000,000 ticks a second, 2,500 ticks give 2.5 ms.
double millisecondsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

int writeShot(void*) {
  const Uint64 start = SDL_GetPerformanceCounter();
  std::string why;
  const std::string path = writeScreenshotFile(shot.copy, screenshotFolder, shot.stem, why);
  if (!path.empty()) {
    std::printf("qor: screenshot %s written in %.1f ms\n", path.c_str(), millisecondsSince(start));
    std::fflush(stdout);
  } else {
    std::fprintf(stderr, "qor: cannot write the screenshot %s (%s)\n", shot.stem.c_str(),
                 why.c_str());
  }
  // Cleared only after the last use of copy and stem, since the next press may overwrite both at
  // once.
  shot.writing = false;
  shot.writing.notify_all();
  return 0;
}

}  // namespace

void setUpScreenshots(const Canvas& canvas, const std::string& folder) {
  source = &canvas;
  screenshotFolder = (std::filesystem::path(folder) / "screenshots").string();
  shot.copy = canvas;
  removeStaleScreenshotTemporaries(screenshotFolder);
}

bool takeScreenshot() {
  if (!source) return false;
  if (shot.writing) {
    std::printf("qor: screenshot skipped: the last one is still being written\n");
    std::fflush(stdout);
    return false;
  }
  const Uint64 start = SDL_GetPerformanceCounter();
  // Set before the thread exists: set afterwards, it could overwrite a quick writer's false and
  // stay true for good.
  shot.writing = true;
  shot.copy.pixels = source->pixels;  // same size: no allocation
  shot.stem = screenshotStem(std::chrono::system_clock::now());
  SDL_Thread* writer = SDL_CreateThread(writeShot, "screenshot", nullptr);
  if (!writer) {
    // No writer will clear the flag, so later presses would be dropped and finishScreenshots would
    // wait forever.
    shot.writing = false;
    std::fprintf(stderr, "qor: screenshot skipped: no thread to write it (%s)\n", SDL_GetError());
    return false;
  }
  SDL_DetachThread(writer);
  std::printf("qor: F12 held the frame loop for %.2f ms\n", millisecondsSince(start));
  std::fflush(stdout);
  return true;
}

void finishScreenshots() {
  // Returns at once when the flag is already false; the detached thread cannot be joined.
  shot.writing.wait(true);
}
