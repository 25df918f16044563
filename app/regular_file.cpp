// Reading a whole regular file up to a limit, on descriptors: they open without blocking and tell
// a regular file from a FIFO, a folder or a device.
#include "app/regular_file.h"

#include <algorithm>

#include "platform/os/file_calls.h"

namespace {

constexpr std::size_t kBlock = 1 << 14;

// Reads to the end, or until one byte past the limit shows the file is longer.
FileRead readOpened(int descriptor, std::size_t limit, std::string& text) {
  if (!isRegularFile(descriptor)) return FileRead::NotRegular;
  char block[kBlock];
  while (text.size() <= limit) {
    const std::size_t wanted = std::min(sizeof block, limit + 1 - text.size());
    const int got = readFile(descriptor, block, wanted);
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
