// Reading a whole regular file up to a limit, on descriptors: they open without blocking and tell
// a regular file from a FIFO, a folder or a device.
#include "shell/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)
int openForReading(const char* path) {
  return _open(path, _O_RDONLY | _O_BINARY);
}
bool isRegularFile(int descriptor) {
  struct _stat64 status;
  return _fstat64(descriptor, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
}
long long readBytes(int descriptor, char* bytes, std::size_t count) {
  return _read(descriptor, bytes, static_cast<unsigned>(count));
}
void closeFile(int descriptor) {
  _close(descriptor);
}
#else
// Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
int openForReading(const char* path) {
  return open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
bool isRegularFile(int descriptor) {
  struct stat status;
  return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}
long long readBytes(int descriptor, char* bytes, std::size_t count) {
  return read(descriptor, bytes, count);
}
void closeFile(int descriptor) {
  close(descriptor);
}
#endif

constexpr std::size_t kBlock = 1 << 14;

// Reads to the end, or until one byte past the limit shows the file is longer.
FileRead readOpened(int descriptor, std::size_t limit, std::string& text) {
  if (!isRegularFile(descriptor)) return FileRead::NotRegular;
  char block[kBlock];
  while (text.size() <= limit) {
    const std::size_t wanted = std::min(sizeof block, limit + 1 - text.size());
    const long long got = readBytes(descriptor, block, wanted);
    if (got < 0) return FileRead::Failed;
    if (got == 0) return FileRead::Whole;
    text.append(block, static_cast<std::size_t>(got));
  }
  return FileRead::TooLong;
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::size_t limit, std::string& text) {
  text.clear();
  const int descriptor = openForReading(path.c_str());
  if (descriptor < 0) return FileRead::CannotOpen;
  const FileRead result = readOpened(descriptor, limit, text);
  closeFile(descriptor);
  if (result != FileRead::Whole) text.clear();
  return result;
}

const char* fileReadProblem(FileRead result) {
  switch (result) {
    case FileRead::Whole:
      return "was read";
    case FileRead::CannotOpen:
      return "cannot be opened";
    case FileRead::NotRegular:
      return "is not a regular file";
    case FileRead::TooLong:
      return "is too long";
    case FileRead::Failed:
      return "cannot be read";
  }
  return "cannot be read";
}
