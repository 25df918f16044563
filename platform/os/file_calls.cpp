// The operating system's file calls: POSIX, and Windows through its wide calls.
#include "platform/os/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";
// A temporary file lives for the few milliseconds of one write; one this old was left by a kill.
constexpr auto kStaleTemporaryAge = std::chrono::minutes(10);
// As many links as the system itself follows before it calls them a loop.
constexpr int kMostLinksFollowed = 40;
// A fresh name that is taken (another copy's, or anything planted there) is passed over this many
// times before the write is given up.
constexpr int kTemporaryNameTries = 8;

#if defined(_WIN32)
int createNewFlags(NewFileMode mode) {
  return _O_WRONLY | _O_CREAT | _O_EXCL | (mode == NewFileMode::Text ? _O_TEXT : _O_BINARY);
}
constexpr int kNewFileMode = _S_IREAD | _S_IWRITE;
unsigned processId() {
  return static_cast<unsigned>(_getpid());
}
#else
// O_EXCL fails on anything at the path, a symbolic link included; O_NOFOLLOW says so twice.
int createNewFlags(NewFileMode) {
  return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
}
constexpr int kNewFileMode = 0666;  // narrowed by the umask, as any new file of the player's
unsigned processId() {
  return static_cast<unsigned>(getpid());
}
#endif

bool isHexDigitOrDash(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-';
}

std::string hexDigits(unsigned value) {
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, 16);
  return std::string(digits, end);
}

// A token no other write uses: this process, its own count of writes, and a random part for
// copies of the game on other machines sharing the folder. Writes may come from several threads.
std::string freshToken() {
  static std::atomic<unsigned> writes = 0;
  thread_local std::random_device randomSource;
  return hexDigits(processId()) + "-" + hexDigits(++writes) + "-" +
         hexDigits(static_cast<unsigned>(randomSource()));
}

}  // namespace

std::filesystem::path fileSystemPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

#if defined(_WIN32)
std::wstring widened(const char* utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, wide.data(), length);
  wide.pop_back();  // the terminator the count included
  return wide;
}

static int openFile(const char* path, int flags, int mode) {
  return _wopen(widened(path).c_str(), flags, mode);
}
int openForReading(const char* path) {
  return openFile(path, _O_RDONLY | _O_BINARY, 0);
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
std::FILE* openStream(int descriptor) {
  return _fdopen(descriptor, "wb");
}
// Without MOVEFILE_REPLACE_EXISTING the move fails on a taken name.
bool moveIntoFreeName(const std::string& temporary, const std::string& path) {
  if (MoveFileExW(widened(temporary.c_str()).c_str(), widened(path.c_str()).c_str(),
                  MOVEFILE_WRITE_THROUGH) != 0) {
    return true;
  }
  const DWORD error = GetLastError();
  errno = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? EEXIST : EIO;
  return false;
}
bool replaceFile(const std::string& temporary, const std::string& path) {
  return MoveFileExW(widened(temporary.c_str()).c_str(), widened(path.c_str()).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
// Windows has no call that syncs a folder: MOVEFILE_WRITE_THROUGH returns once the move itself is
// on disk, new names included.
static void syncFolder(const std::filesystem::path&) {}
// The wide name, as UTF-8 like every path of the game. A name longer than the longest path
// Windows allows counts as unknown.
std::string executableFolder() {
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
}
bool folderIsWritable(const std::string& folder) {
  return _waccess(folder.empty() ? L"." : widened(folder.c_str()).c_str(), 2) == 0;
}
// The C library's buffer here is the calling thread's own.
std::tm localTime(std::time_t moment) {
  return *std::localtime(&moment);
}
#else
static int openFile(const char* path, int flags, int mode) {
  return open(path, flags, mode);
}
// Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
int openForReading(const char* path) {
  return openFile(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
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
std::FILE* openStream(int descriptor) {
  return fdopen(descriptor, "wb");
}
// A new name, or a name moved to another file, is on disk only once its folder is: until then a
// power cut may bring the old file back, or lose a first one. Where the file system cannot sync a
// folder the file is in place all the same, so a failure here fails nothing.
static void syncFolder(const std::filesystem::path& folder) {
  const int descriptor =
      open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}
static void syncFolderOf(const std::string& path) {
  syncFolder(fileSystemPath(path).parent_path());
}
// A plain rename would replace a taken name. Where the file system cannot rename without
// replacing, a hard link fails on a taken name too, and the temporary name then goes.
static bool moveWithoutReplacing(const std::string& temporary, const std::string& path) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  if (link(temporary.c_str(), path.c_str()) != 0) return false;
  unlink(temporary.c_str());
  return true;
}
bool moveIntoFreeName(const std::string& temporary, const std::string& path) {
  if (!moveWithoutReplacing(temporary, path)) return false;
  syncFolderOf(path);
  return true;
}
bool replaceFile(const std::string& temporary, const std::string& path) {
  if (rename(temporary.c_str(), path.c_str()) != 0) return false;
  syncFolderOf(path);
  return true;
}
std::string executableFolder() {
#if defined(__linux__)
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.has_parent_path()) return "";
  std::string folder = executable.parent_path().string();
  if (folder.back() != kPathSeparator) folder += kPathSeparator;
  return folder;
#else
  // Elsewhere the platform names the folder through setSaveFolder; "" is the working folder.
  return "";
#endif
}
bool folderIsWritable(const std::string& folder) {
  return access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}
std::tm localTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}
#endif

int createTemporary(const std::string& folder, std::string_view prefix, NewFileMode mode,
                    std::string& temporary) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    temporary = folder + std::string(prefix) + freshToken() + std::string(kTemporarySuffix);
    const int descriptor = openFile(temporary.c_str(), createNewFlags(mode), kNewFileMode);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

bool followLinks(const std::string& path, std::string& target) {
  namespace fs = std::filesystem;
  fs::path place = fileSystemPath(path);
  for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(place, error))) {
      const std::u8string text = place.u8string();
      target.assign(text.begin(), text.end());
      return true;
    }
    const fs::path next = fs::read_symlink(place, error);
    if (error) {
      errno = error.value();
      return false;
    }
    place = next.is_absolute() ? next : place.parent_path() / next;
  }
  errno = ELOOP;
  return false;
}

bool createFolders(const std::string& folder, std::string& why) {
  namespace fs = std::filesystem;
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path place = fileSystemPath(folder); !place.empty() && !fs::exists(place, error);
       place = place.parent_path()) {
    missing.push_back(place);
    if (place == place.parent_path()) break;
  }
  fs::create_directories(fileSystemPath(folder), error);
  if (error) {
    why = error.message();
    return false;
  }
  for (const fs::path& made : missing) syncFolder(made.parent_path());
  return true;
}

bool isTemporaryName(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() + kTemporarySuffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(kTemporarySuffix)) {
    return false;
  }
  name.remove_prefix(prefix.size());
  name.remove_suffix(kTemporarySuffix.size());
  for (const char c : name) {
    if (!isHexDigitOrDash(c)) return false;
  }
  return true;
}

void removeStaleTemporaries(const std::string& folder, bool (*ours)(std::string_view name)) {
  namespace fs = std::filesystem;
  std::error_code error;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator entry(fileSystemPath(folder.empty() ? "." : folder), error), end;
       !error && entry != end; entry.increment(error)) {
    std::error_code entryError;
    const std::u8string name = entry->path().filename().u8string();
    if (!ours(std::string_view(reinterpret_cast<const char*>(name.data()), name.size())) ||
        !entry->is_regular_file(entryError) || entry->is_symlink(entryError)) {
      continue;
    }
    const auto written = entry->last_write_time(entryError);
    if (!entryError && now - written > kStaleTemporaryAge) fs::remove(entry->path(), entryError);
  }
}
