// A screenshot's file, written whole under a temporary name and then given a free final name.
#include "app/screenshot_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/os/file_calls.h"
#include "raster/png.h"

namespace {

// Names tried after the first before the screenshot is given up: far more than one clock tick
// of presses.
constexpr int kSuffixTries = 999;

std::string withSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

// "2024-05-01_21-07-33_042": the shape screenshotStem gives, digits where the nines are.
constexpr std::string_view kStemShape = "9999-99-99_99-99-99_999";

bool hasStemShape(std::string_view stem) {
  if (stem.size() != kStemShape.size()) return false;
  for (std::size_t i = 0; i < stem.size(); ++i) {
    const bool digit = stem[i] >= '0' && stem[i] <= '9';
    if (kStemShape[i] == '9' ? !digit : stem[i] != kStemShape[i]) return false;
  }
  return true;
}

// "<stem>.<token>.tmp", as writeScreenshotFile's createTemporary names it.
bool isScreenshotTemporary(std::string_view name) {
  const std::string_view stem = name.substr(0, kStemShape.size());
  return hasStemShape(stem) && isTemporaryName(name, std::string(stem) + ".");
}

std::string finalName(const std::string& stem, int number) {
  return number == 1 ? stem + ".png" : stem + "_" + std::to_string(number) + ".png";
}

// The PNG goes through the stream and is synced, so the file is whole on disk before it gets its
// final name. Closes the descriptor either way.
bool writeWhole(const Canvas& canvas, int descriptor) {
  std::FILE* stream = openStream(descriptor);
  if (!stream) {
    closeFile(descriptor);
    return false;
  }
  bool written = writePngToStream(canvas, stream) && syncToDisk(descriptor);
  const int savedError = errno;
  written = std::fclose(stream) == 0 && written;
  if (!written && errno == 0) errno = savedError;
  return written;
}

// The first free name in the folder, taken by the written file.
std::string giveFreeName(const std::string& temporary, const std::string& folder,
                         const std::string& stem) {
  for (int number = 1; number <= kSuffixTries + 1; ++number) {
    const std::string path = folder + finalName(stem, number);
    if (moveIntoFreeName(temporary, path)) return path;
    if (errno != EEXIST) return "";
  }
  errno = EEXIST;
  return "";
}

}  // namespace

std::string screenshotStem(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
  const std::tm local = localTime(seconds);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d_%H-%M-%S", &local);
  char thousandths[8];
  std::snprintf(thousandths, sizeof thousandths, "_%03d", static_cast<int>(milliseconds));
  return std::string(date) + thousandths;
}

std::string writeScreenshotFile(const Canvas& canvas, const std::string& folder,
                                const std::string& stem, std::string& why) {
  const std::string place = withSeparator(folder);
  if (!createFolders(folder, why)) return "";
  std::string temporary;
  const int descriptor = createTemporary(place, stem + ".", NewFileMode::Binary, temporary);
  if (descriptor < 0) {
    why = std::strerror(errno);
    return "";
  }
  errno = 0;
  if (writeWhole(canvas, descriptor)) {
    const std::string path = giveFreeName(temporary, place, stem);
    if (!path.empty()) return path;
  }
  why = errno ? std::strerror(errno) : "cannot write";
  std::error_code error;
  std::filesystem::remove(fileSystemPath(temporary), error);
  return "";
}

void removeStaleScreenshotTemporaries(const std::string& folder) {
  removeStaleTemporaries(folder, isScreenshotTemporary);
}
