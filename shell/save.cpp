// The save file "qor_save.txt": the knock-down total and the sensitivity between runs.
#include "shell/save.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "game/game.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr const char* kSaveFileName = "qor_save.txt";
// The line is two numbers; reading only this much keeps a huge or binary file harmless.
constexpr std::size_t kReadLimit = 256;

#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

std::string chosenFolder;
bool folderChosen = false;
bool createFolderOnSave = false;

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One whole number as "%d" reads it: leading whitespace skipped, an optional sign, then digits.
// A number outside the int32 range counts as unreadable.
bool readWholeNumber(const char*& at, const char* end, int32_t& value) {
  const char* next = at;
  while (next < end && isSpace(*next)) ++next;
  const bool negative = next < end && *next == '-';
  if (next < end && (*next == '-' || *next == '+')) ++next;
  int64_t magnitude = 0;
  auto [after, error] = std::from_chars(next, end, magnitude);
  if (error != std::errc() || magnitude < 0) return false;  // from_chars took a second sign
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) return false;
  value = static_cast<int32_t>(signedValue);
  at = after;
  return true;
}

bool syncToDisk(std::FILE* file) {
#if defined(_WIN32)
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// A save the player has made read-only is left as it is, as writing into it in place would be
// refused; a rename alone would replace it.
bool isReadOnly(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return !error && std::filesystem::is_regular_file(status) &&
         (status.permissions() & std::filesystem::perms::owner_write) ==
             std::filesystem::perms::none;
}

// The new line goes to a temporary file beside the save, which then replaces the save in one
// rename, so a crash or a full disk never leaves a half-written save behind.
// Any failure skips the save silently and leaves the old file whole.
void writeThroughTemporary(const std::string& path, int32_t knockdowns, int32_t hundredths) {
  if (isReadOnly(path)) return;
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "w");
  if (!file) return;
  bool written = std::fprintf(file, "%d %d\n", knockdowns, hundredths) > 0;
  written = written && std::fflush(file) == 0 && syncToDisk(file);
  written = std::fclose(file) == 0 && written;
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) std::filesystem::remove(temporary, error);
}

}  // namespace

void setSaveFolder(const std::string& folder, bool createOnFirstSave) {
  chosenFolder = folder;
  folderChosen = true;
  createFolderOnSave = createOnFirstSave;
}

static std::string saveFolder() {
  return folderChosen ? chosenFolder : executableFolder();
}

std::string savePath() {
  std::string folder = saveFolder();
  if (!folder.empty() && folder.back() != kSeparator && folder.back() != '/') {
    folder += kSeparator;
  }
  return folder + kSaveFileName;
}

std::string executableFolder() {
#if defined(__linux__)
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.has_parent_path()) return "";
  std::string folder = executable.parent_path().string();
  if (folder.back() != kSeparator) folder += kSeparator;
  return folder;
#else
  // Elsewhere the window layer names the folder through setSaveFolder; "" is the working folder.
  return "";
#endif
}

void parseSaveText(const char* text, std::size_t length, int32_t& knockdowns, double& sens) {
  const char* at = text;
  const char* end = text + length;
  int32_t first = 0;
  int32_t hundredths = 0;
  if (readWholeNumber(at, end, first)) readWholeNumber(at, end, hundredths);
  knockdowns = first;
  if (hundredths > 0) sens = hundredths / 100.0;
}

void loadProgress() {
  std::FILE* file = std::fopen(savePath().c_str(), "rb");
  if (!file) return;
  char text[kReadLimit];
  const std::size_t length = std::fread(text, 1, sizeof text, file);
  std::fclose(file);

  parseSaveText(text, length, game.knockdowns, game.sens);
}

void saveProgress() {
  if (createFolderOnSave) {
    std::error_code error;
    std::filesystem::create_directories(saveFolder(), error);
  }
  // Truncation toward zero: 0.8999999999999999 is stored as 89.
  writeThroughTemporary(savePath(), game.knockdowns, static_cast<int32_t>(game.sens * 100));
}

void deleteSave() {
  std::error_code error;
  std::filesystem::remove(savePath(), error);
  game.knockdowns = 0;
  setMessage("存档已删除", 1.2);
}
