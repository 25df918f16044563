// Reading the options file: a regular file only, up to a limit, the lines it can take.
#include "app/options_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/os/file_calls.h"

namespace {

// Reads up to limit bytes and one more, which tells whether the file goes on. A FIFO, a folder
// or a device is never read (so never waited on): false.
bool readHead(const std::string& path, std::size_t limit, std::string& text, bool& exists) {
  text.clear();
  const int descriptor = openForReading(path.c_str());
  if (descriptor < 0) {
    // Windows opens no folder as a file: something there that cannot be opened is still said.
    std::error_code error;
    exists = std::filesystem::exists(fileSystemPath(path), error);
    return false;
  }
  exists = true;
  bool regular = isRegularFile(descriptor);
  if (regular) {
    char block[4096];
    while (text.size() <= limit) {
      const int got = readFile(descriptor, block, sizeof block);
      if (got <= 0) {
        regular = got == 0;
        break;
      }
      text.append(block, static_cast<std::size_t>(got));
    }
  }
  closeFile(descriptor);
  return regular;
}

}  // namespace

std::string optionsPathIn(const std::string& folder) {
  std::string path = folder;
  if (!path.empty() && path.back() != kPathSeparator && path.back() != '/') path += kPathSeparator;
  return path + std::string(kOptionsFileName);
}

std::string loadOptionsFile(const std::string& path, std::vector<OptionProblem>& problems) {
  resetOptions();
  std::string text;
  bool exists = false;
  if (!readHead(path, kLargestOptionsFile, text, exists)) {
    if (exists)
      problems.push_back({0, "not a regular file that can be read; the defaults are used"});
    return "";
  }
  if (text.size() > kLargestOptionsFile) {
    // Only the whole lines within the limit count; the one the limit cuts is not read at all.
    text.resize(kLargestOptionsFile);
    text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    problems.push_back({0, "longer than " + std::to_string(kLargestOptionsFile / 1024) +
                               " KiB: only the lines before that are read"});
  }
  applyOptionsText(text, problems);
  return text;
}

// A file of thousands of bad lines is named line by line only up to a point.
void sayOptionProblems(const std::string& path, const std::vector<OptionProblem>& problems) {
  constexpr std::size_t kMostSaid = 20;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const OptionProblem& problem = problems[i];
    std::string said = "qor: " + path + ": ";
    if (i == kMostSaid) {
      said += std::to_string(problems.size() - kMostSaid) + " more lines left out\n";
      std::fputs(said.c_str(), stderr);
      return;
    }
    if (problem.line > 0) said += "line " + std::to_string(problem.line) + " left out: ";
    said += problem.message + "\n";
    std::fputs(said.c_str(), stderr);
  }
}
