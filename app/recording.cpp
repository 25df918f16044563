// Recordings: the session written as a script of the headless driver while the game runs.
#include "app/recording.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/bindings.h"
#include "app/input.h"
#include "app/options.h"
#include "app/recording_text.h"
#include "app/save.h"
#include "app/script.h"
#include "app/sound.h"
#include "app/version.h"
#include "game/game.h"
#include "game/texts.h"

namespace {

struct Recording {
  std::FILE* file = nullptr;
  std::string path;
  bool failed = false;  // a line could not be written
  std::size_t bytes = 0;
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

// After the first line that could not be written, none is: a later one would leave a gap that
// replays as another game.
void writeLine(const std::string& line) {
  if (!recording.file || recording.failed) return;
  const bool written = std::fputs(line.c_str(), recording.file) >= 0 &&
                       std::fputc('\n', recording.file) != EOF && std::fflush(recording.file) == 0;
  if (written) {
    recording.bytes += line.size() + 1;
    return;
  }
  recording.failed = true;
  const std::string warning = "qor: cannot write the recording " + recording.path +
                              ": the rest of this session is not recorded\n";
  std::fputs(warning.c_str(), stderr);
}

// Paths that name one file: the same file through links, or the same place before it exists.
bool sameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  std::error_code otherError;
  const fs::path placeOfA = fs::weakly_canonical(a, error);
  const fs::path placeOfB = fs::weakly_canonical(b, otherError);
  return !error && !otherError && placeOfA == placeOfB;
}

// A path that already names something other than a regular file, through links too.
bool namesOtherThanAFile(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

const char* buttonWord(MouseButton button) {
  return button == MouseButton::Left ? "left" : "right";
}

std::string position(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y);
}

}  // namespace

bool openRecording(const std::string& path, std::string& problem) {
  recording = Recording{};
  if (sameFile(path, savePath())) {
    problem = "the recording " + path + " would be the save file";
    return false;
  }
  if (namesOtherThanAFile(path)) {
    problem = "the recording " + path + " is not a regular file";
    return false;
  }
  // The header, then which game wrote it, so that a replay by another version can say so.
  const std::string start =
      std::string(kRecordingHeader) + "\nversion " + std::string(kGameVersion) + "\n";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  const bool written = file && std::fwrite(start.data(), 1, start.size(), file) == start.size() &&
                       std::fflush(file) == 0;
  if (!written) {
    if (file) std::fclose(file);
    problem = "cannot write the recording " + path;
    return false;
  }
  recording.file = file;
  recording.path = path;
  recording.bytes = start.size();
  return true;
}

void writeRecordingStart(uint32_t seed) {
  // The game seeds before its start-up reset, which draws from the random source.
  writeLine("seed " + std::to_string(seed));
  writeLine("reset");
  writeLine("set knockdowns " + std::to_string(game.knockdowns));
  writeLine("set sens " + exactNumber(game.sens));
  writeLine(soundOn ? "sound on" : "sound off");
  writeLine(std::string("language ") + languageWord(language));
  for (const OptionRow& row : optionRows()) {
    if (row.recorded) writeLine("option " + optionLine(row));
  }
  const std::string binds = bindingsText();
  for (std::size_t at = 0; at < binds.size();) {
    const std::size_t end = binds.find('\n', at);
    writeLine(binds.substr(at, end - at));
    at = end + 1;
  }
}

bool startRecording(const std::string& path, uint32_t seed) {
  std::string problem;
  if (!openRecording(path, problem)) return false;
  writeRecordingStart(seed);
  return true;
}

bool finishRecording(const Canvas& lastFrame) {
  if (!recording.file) return true;
  writeLine(frameCheckLine(lastFrame));
  const bool closed = std::fclose(recording.file) == 0;
  const bool complete = closed && !recording.failed;
  recording = Recording{};
  return complete;
}

std::string frameCheckLine(const Canvas& lastFrame) {
  char check[40];
  std::snprintf(check, sizeof check, "expect-hash %016" PRIx64, hashPixels(lastFrame));
  return check;
}

std::size_t recordingBytes() {
  return recording.bytes;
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
  handleMouseButtonDown(x, y, button == MouseButton::Right);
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
