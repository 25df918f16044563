// Recordings: the session written as a script of the headless driver while the game runs.
#include "shell/recording.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "game/game.h"
#include "shell/input.h"
#include "shell/script.h"

namespace {

struct Recording {
  std::FILE* file = nullptr;
  bool failed = false;  // a line could not be written
};

Recording recording;

// Text that reads back as exactly the same double, so a replay advances the same time: 15
// significant digits when they are enough (0.017 stays 0.017), else the 17 that always are.
std::string exactNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  if (std::strtod(text, nullptr) != value) std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

void writeLine(const std::string& line) {
  if (!recording.file) return;
  const bool written = std::fputs(line.c_str(), recording.file) >= 0 &&
                       std::fputc('\n', recording.file) != EOF && std::fflush(recording.file) == 0;
  if (!written) recording.failed = true;
}

const char* buttonWord(MouseButton button) {
  return button == MouseButton::Left ? "left" : "right";
}

std::string position(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y);
}

}  // namespace

bool startRecording(const std::string& path, uint32_t seed) {
  recording = Recording{};
  recording.file = std::fopen(path.c_str(), "wb");
  if (!recording.file) return false;
  writeLine("# QOR III recording: replay with qor-headless FILE, or watch with qor --play FILE");
  // The game seeds before its start-up reset, which draws from the random source.
  writeLine("seed " + std::to_string(seed));
  writeLine("reset");
  writeLine("set knockdowns " + std::to_string(game.knockdowns));
  writeLine("set sens " + exactNumber(game.sens));
  return true;
}

bool finishRecording(const Canvas& lastFrame) {
  if (!recording.file) return true;
  char check[40];
  std::snprintf(check, sizeof check, "expect-hash %016" PRIx64, hashPixels(lastFrame));
  writeLine(check);
  const bool closed = std::fclose(recording.file) == 0;
  const bool complete = closed && !recording.failed;
  recording = Recording{};
  return complete;
}

void feedKeyDown(int virtualKey) {
  writeLine("key " + keyWord(virtualKey));
  handleKeyDown(virtualKey);
}

void feedKeyUp(int virtualKey) {
  writeLine("keyup " + keyWord(virtualKey));
  handleKeyUp(virtualKey);
}

void feedMouseButtonDown(MouseButton button, int x, int y) {
  writeLine(std::string("mousedown ") + buttonWord(button) + " " + position(x, y));
  handleMouseButtonDown(x, y);
}

void feedMouseButtonUp(MouseButton button, int x, int y) {
  writeLine(std::string("mouseup ") + buttonWord(button) + " " + position(x, y));
  handleMouseButtonUp();
}

void feedMouseMove(int x, int y) {
  writeLine("mousemove " + position(x, y));
  handleMouseMove(x, y);
}

void feedFocusLost() {
  writeLine("focuslost");
  handleFocusLost();
}

void feedQuit() {
  writeLine("quit");
}

FrameResult feedFrame(Canvas& canvas, double elapsedSeconds) {
  writeLine("frame " + exactNumber(elapsedSeconds));
  return runFrame(canvas, elapsedSeconds);
}
