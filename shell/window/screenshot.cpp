// F12: the current frame written as a PNG into the screenshots folder beside the save file.
#include "shell/window/screenshot.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "raster/png.h"

namespace {

struct Shot {
  Canvas copy;
  std::filesystem::path path;
};

const Canvas* source = nullptr;
std::filesystem::path screenshotFolder;
SDL_Thread* writer = nullptr;  // the thread writing the last screenshot, until it is waited for

double millisecondsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// "2024-05-01_21-07-33_042.png": sorts by time, and holds no character a file system refuses.
std::string screenshotName() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d_%H-%M-%S", std::localtime(&seconds));
  char name[48];
  std::snprintf(name, sizeof name, "%s_%03d.png", date, static_cast<int>(milliseconds));
  return name;
}

int writeShot(void* data) {
  Shot* shot = static_cast<Shot*>(data);
  const Uint64 start = SDL_GetPerformanceCounter();
  std::error_code error;
  std::filesystem::create_directories(shot->path.parent_path(), error);
  if (writePng(shot->copy, shot->path.string())) {
    std::printf("qor: screenshot %s written in %.1f ms\n", shot->path.string().c_str(),
                millisecondsSince(start));
    std::fflush(stdout);
  } else {
    std::fprintf(stderr, "qor: cannot write the screenshot %s\n", shot->path.string().c_str());
  }
  delete shot;
  return 0;
}

}  // namespace

void setUpScreenshots(const Canvas& canvas, const std::string& folder) {
  source = &canvas;
  screenshotFolder = std::filesystem::path(folder) / "screenshots";
}

void takeScreenshot() {
  if (!source) return;
  const Uint64 start = SDL_GetPerformanceCounter();
  finishScreenshots();  // one at a time: F12 held down must not pile up copies of the canvas
  Shot* shot = new Shot{*source, screenshotFolder / screenshotName()};
  writer = SDL_CreateThread(writeShot, "screenshot", shot);
  if (!writer) writeShot(shot);  // no thread to be had: write it here rather than not at all
  std::printf("qor: F12 held the frame loop for %.2f ms\n", millisecondsSince(start));
  std::fflush(stdout);
}

void finishScreenshots() {
  if (writer) SDL_WaitThread(writer, nullptr);
  writer = nullptr;
}
