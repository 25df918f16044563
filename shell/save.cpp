// The save file "qor_save.txt": the knock-down total, the sensitivity and the sound switch
// between runs.
#include "shell/save.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "game/game.h"
#include "game/texts.h"
#include "shell/sound.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr const char* kSaveFileName = "qor_save.txt";
// The line is two numbers; reading only this much keeps a huge or binary file harmless.
constexpr std::size_t kReadLimit = 256;
// What Windows Notepad puts before the text of a file it saves as UTF-8. Written as bytes, not as
// a string literal: the build gathers every string literal of the game as a text it may draw, and
// the face carries no glyph for this one.
constexpr char kByteOrderMarkBytes[] = {'\xEF', '\xBB', '\xBF'};
constexpr std::string_view kByteOrderMark(kByteOrderMarkBytes, sizeof kByteOrderMarkBytes);
// Every save writes its own new temporary file "qor_save.txt.<token>.tmp" beside the save; the
// token is hex digits and dashes. One that a crash left behind is swept at the next start once it
// is this old: a running copy's own lives for the few milliseconds of one write.
constexpr std::string_view kTemporaryPrefix = "qor_save.txt.";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr auto kStaleTemporaryAge = std::chrono::minutes(10);
// A fresh name that is taken (another copy's, or anything planted there) is passed over this many
// times before the save is skipped.
constexpr int kTemporaryNameTries = 8;

#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

std::string chosenFolder;
bool folderChosen = false;
bool createFolderOnSave = false;
bool keepingNoSave = false;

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

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The platform's plain file calls, on descriptors: they can open without blocking, refuse to
// open anything already at a path, and tell a regular file from a FIFO or a device.
#if defined(_WIN32)
constexpr int kReadFlags = _O_RDONLY | _O_BINARY;
// Text mode, so the line ends with CR LF as Windows programs expect.
constexpr int kCreateNewFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT;
constexpr int kNewFileMode = _S_IREAD | _S_IWRITE;
// The game's paths are UTF-8; Windows takes any name in UTF-16 through its wide calls, whatever
// the system's code page (narrow calls read UTF-8 only from Windows 10 1903 on). A name that is
// not UTF-8 widens to nothing, which no call opens.
std::wstring widened(const char* utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, wide.data(), length);
  wide.pop_back();  // the terminator the count included
  return wide;
}

int openFile(const char* path, int flags, int mode = 0) {
  return _wopen(widened(path).c_str(), flags, mode);
}
bool isRegularFile(int descriptor) {
  struct _stat64 status;
  return _fstat64(descriptor, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
}
int readFile(int descriptor, char* bytes, std::size_t count) {
  return _read(descriptor, bytes, static_cast<unsigned>(count));
}
int writeFile(int descriptor, const char* bytes, std::size_t count) {
  return _write(descriptor, bytes, static_cast<unsigned>(count));
}
bool syncToDisk(int descriptor) {
  return _commit(descriptor) == 0;
}
int closeFile(int descriptor) {
  return _close(descriptor);
}
unsigned processId() {
  return static_cast<unsigned>(_getpid());
}
#else
// Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
// O_EXCL fails on anything at the path, a symbolic link included; O_NOFOLLOW says so twice.
constexpr int kCreateNewFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
constexpr int kNewFileMode = 0666;  // narrowed by the umask, as any new file of the player's
int openFile(const char* path, int flags, int mode = 0) {
  return open(path, flags, mode);
}
bool isRegularFile(int descriptor) {
  struct stat status;
  return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}
int readFile(int descriptor, char* bytes, std::size_t count) {
  return static_cast<int>(read(descriptor, bytes, count));
}
int writeFile(int descriptor, const char* bytes, std::size_t count) {
  return static_cast<int>(write(descriptor, bytes, count));
}
bool syncToDisk(int descriptor) {
  return fsync(descriptor) == 0;
}
int closeFile(int descriptor) {
  return close(descriptor);
}
unsigned processId() {
  return static_cast<unsigned>(getpid());
}
#endif

// Reads up to count bytes from the start of a regular file; anything else (a FIFO, a device, a
// folder, a missing file) reads as nothing, at once.
std::size_t readHead(const std::string& path, char* bytes, std::size_t count) {
  const int descriptor = openFile(path.c_str(), kReadFlags);
  if (descriptor < 0) return 0;
  std::size_t length = 0;
  if (isRegularFile(descriptor)) {
    while (length < count) {
      const int got = readFile(descriptor, bytes + length, count - length);
      if (got <= 0) break;
      length += static_cast<std::size_t>(got);
    }
  }
  closeFile(descriptor);
  return length;
}

// A name no other write uses: this process, its own count of writes, and a random part for copies
// of the game on other machines sharing the folder.
std::string hexDigits(unsigned value) {
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, 16);
  return std::string(digits, end);
}

std::string freshTemporaryName() {
  static unsigned writes = 0;
  static std::random_device randomSource;
  return std::string(kTemporaryPrefix) + hexDigits(processId()) + "-" + hexDigits(++writes) + "-" +
         hexDigits(static_cast<unsigned>(randomSource())) + std::string(kTemporarySuffix);
}

bool isOurTemporaryName(std::string_view name) {
  if (name.size() <= kTemporaryPrefix.size() + kTemporarySuffix.size() ||
      !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
    return false;
  }
  name.remove_prefix(kTemporaryPrefix.size());
  name.remove_suffix(kTemporarySuffix.size());
  for (const char c : name) {
    if (!isDigit(c) && !(c >= 'a' && c <= 'f') && c != '-') return false;
  }
  return true;
}

// Creates a new temporary file beside the save, never opening anything already there.
int createTemporary(const std::string& folder, std::string& temporary) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    temporary = folder + freshTemporaryName();
    const int descriptor = openFile(temporary.c_str(), kCreateNewFlags, kNewFileMode);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

bool writeLine(int descriptor, const std::string& line) {
  const int length = static_cast<int>(line.size());
  return writeFile(descriptor, line.data(), line.size()) == length;
}

// A path for the standard library's file calls, taken as UTF-8 on every system.
std::filesystem::path fileSystemPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A save the player has made read-only is left as it is, as writing into it in place would be
// refused; a rename alone would replace it.
bool isReadOnly(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(fileSystemPath(path), error);
  return !error && std::filesystem::is_regular_file(status) &&
         (status.permissions() & std::filesystem::perms::owner_write) ==
             std::filesystem::perms::none;
}

// Puts the written temporary file in the save's place in one step. On Windows with the system's
// own replace, which also has the change reach the disk before it returns.
bool replaceSave(const std::string& temporary, const std::string& path) {
#if defined(_WIN32)
  return MoveFileExW(widened(temporary.c_str()).c_str(), widened(path.c_str()).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
#endif
}

// The new line goes to a temporary file of its own beside the save, which then replaces the save
// in one rename, so a crash, a full disk or another copy of the game saving at the same moment
// never leaves a half-written or empty save behind: the file is always one writer's whole line.
// Any failure skips the save silently and leaves the old file whole.
void writeThroughTemporary(const std::string& path, const std::string& line) {
  if (isReadOnly(path)) return;
  std::string temporary;
  const int descriptor =
      createTemporary(path.substr(0, path.size() - std::strlen(kSaveFileName)), temporary);
  if (descriptor < 0) return;
  bool written = writeLine(descriptor, line) && syncToDisk(descriptor);
  written = closeFile(descriptor) == 0 && written;
  if (written && replaceSave(temporary, path)) return;
  std::error_code error;
  std::filesystem::remove(fileSystemPath(temporary), error);
}

// What a crash in the middle of a save left behind: our own temporary files only, regular files
// only, and only old ones, so a running copy's write is left alone.
void removeStaleTemporaries(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator entry(fileSystemPath(folder.empty() ? "." : folder), error), end;
       !error && entry != end; entry.increment(error)) {
    std::error_code entryError;
    const std::u8string name = entry->path().filename().u8string();
    if (!isOurTemporaryName(
            std::string_view(reinterpret_cast<const char*>(name.data()), name.size())) ||
        !entry->is_regular_file(entryError) || entry->is_symlink(entryError)) {
      continue;
    }
    const auto written = entry->last_write_time(entryError);
    if (!entryError && now - written > kStaleTemporaryAge) fs::remove(entry->path(), entryError);
  }
}

// When what was read fills the limit and the file goes on with a digit, the digits at the end of
// what was read are the head of a longer number: they are left out, so that number reads as
// unreadable and never as a shorter one.
std::size_t wholeNumbersLength(const char* text, std::size_t length) {
  if (length <= kReadLimit) return length;
  std::size_t whole = kReadLimit;
  if (isDigit(text[kReadLimit])) {
    while (whole > 0 && isDigit(text[whole - 1])) --whole;
  }
  return whole;
}

}  // namespace

void setSaveFolder(const std::string& folder, bool createOnFirstSave) {
  chosenFolder = folder;
  folderChosen = true;
  createFolderOnSave = createOnFirstSave;
  keepingNoSave = false;
}

void keepNoSave() {
  keepingNoSave = true;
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
#elif defined(_WIN32)
  // The wide name, as UTF-8 like every path of the game. A name longer than the longest path
  // Windows allows counts as unknown.
  constexpr DWORD kLongestPath = 32768;
  std::wstring wide(kLongestPath, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, wide.data(), kLongestPath);
  if (length == 0 || length == kLongestPath) return "";
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(length), nullptr,
                                       0, nullptr, nullptr);
  if (size <= 0) return "";
  std::string executable(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(length), executable.data(), size,
                      nullptr, nullptr);
  const std::size_t lastSeparator = executable.find_last_of("\\/");
  if (lastSeparator == std::string::npos) return "";
  return executable.substr(0, lastSeparator + 1);
#else
  // Elsewhere the window layer names the folder through setSaveFolder; "" is the working folder.
  return "";
#endif
}

void parseSaveText(const char* text, std::size_t length, int32_t& knockdowns, double& sens) {
  const char* at = text;
  const char* end = text + length;
  if (std::string_view(text, length).starts_with(kByteOrderMark)) at += kByteOrderMark.size();
  int32_t first = 0;
  int32_t hundredths = 0;
  if (readWholeNumber(at, end, first)) readWholeNumber(at, end, hundredths);
  knockdowns = first;
  if (hundredths > 0) sens = hundredths / 100.0;
}

// The number at a 1-based position of the line, when it and every number before it read.
static bool numberAt(const char* text, std::size_t length, int position, int32_t& number) {
  const char* at = text;
  const char* end = text + length;
  for (int read = 0; read < position; ++read) {
    if (!readWholeNumber(at, end, number)) return false;
  }
  return true;
}

bool soundSwitchFromSaveText(const char* text, std::size_t length) {
  int32_t number = 0;
  return !numberAt(text, length, 3, number) || number != 0;
}

Language languageFromSaveText(const char* text, std::size_t length) {
  int32_t number = 0;
  return numberAt(text, length, 4, number) && number == 1 ? Language::English : kDefaultLanguage;
}

std::string saveLine(int32_t knockdowns, int32_t hundredths, bool sound, Language chosen) {
  std::string line = std::to_string(knockdowns) + " " + std::to_string(hundredths);
  const bool languageWritten = chosen != kDefaultLanguage;
  if (!sound || languageWritten) line += sound ? " 1" : " 0";
  if (languageWritten) line += " 1";
  return line + "\n";
}

Language savedLanguage() {
  if (keepingNoSave) return kDefaultLanguage;
  char text[kReadLimit + 1];
  const std::size_t length = readHead(savePath(), text, sizeof text);
  return languageFromSaveText(text, wholeNumbersLength(text, length));
}

// Start-up is also when the leftovers of an earlier crash are swept.
void loadProgress() {
  // One byte past the limit tells whether the last number read goes on.
  char text[kReadLimit + 1];
  std::size_t length = 0;
  if (!keepingNoSave) {
    removeStaleTemporaries(saveFolder());
    length = readHead(savePath(), text, sizeof text);
  }
  const std::size_t readable = wholeNumbersLength(text, length);
  parseSaveText(text, readable, game.knockdowns, game.sens);
  soundOn = soundSwitchFromSaveText(text, readable);
  language = languageFromSaveText(text, readable);
}

// The steps of 0.1 on the settings screen land just under or over the grid
// (0.8999999999999999): truncating would make the value creep down run after run.
int32_t savedHundredths(double sens) {
  return static_cast<int32_t>(std::lround(sens * 100));
}

void saveProgress() {
  if (keepingNoSave) return;
  if (createFolderOnSave) {
    std::error_code error;
    std::filesystem::create_directories(fileSystemPath(saveFolder()), error);
  }
  writeThroughTemporary(savePath(),
                        saveLine(game.knockdowns, savedHundredths(game.sens), soundOn, language));
}

void deleteSave() {
  std::error_code error;
  if (!keepingNoSave) std::filesystem::remove(fileSystemPath(savePath()), error);
  game.knockdowns = 0;
  setMessage(textOf(TextId::MessageSaveDeleted), 1.2);
}
