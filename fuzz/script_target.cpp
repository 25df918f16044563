// Fuzz target: any bytes as a script of the headless driver, parsed but never run.
#include <algorithm>
#include <cmath>

#include "app/script.h"
#include "app/version.h"
#include "fuzz/targets.h"

namespace {

// Parses the bytes with parseScript, then checks whichever outcome came back. A refusal must name
// a line within the text and give a message; an accepted script must yield commands in strictly
// rising line order, each passing checkCommand's test for its kind. The first broken rule ends the
// run and is returned as its description.
constexpr int kLargestKeyCode = 255;  // virtual-key codes are 0 … 255

const char* checkCommand(const Command& command) {
  switch (command.kind) {
    case CommandKind::Set:
      return command.field == nullptr ? "a set command has no field" : nullptr;
    case CommandKind::SaveDir:
    case CommandKind::Png:
      if (command.path.empty()) return "a path is empty";
      return command.path.find('\0') != std::string::npos ? "a path holds a NUL byte" : nullptr;
    case CommandKind::Key:
    case CommandKind::KeyUp:
      return command.key < 0 || command.key > kLargestKeyCode ? "a key code out of range" : nullptr;
    case CommandKind::Frames:
      // NaN compares false with 0, so the finiteness test is what catches it.
      if (!std::isfinite(command.seconds) || command.seconds < 0) return "a bad elapsed time";
      return nullptr;
    case CommandKind::Version:
      return isVersionWord(command.version) ? nullptr : "an unsafe version word";
    default:
      return nullptr;
  }
}

}  // namespace

const char* fuzzScript(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Text after the last line end counts as a line: "a\nb" gives 2, and no bytes at all give 1.
  const int lineCount = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  std::vector<Command> commands;
  ScriptError error;
  if (!parseScript(text, commands, error)) {
    if (error.line < 1 || error.line > lineCount) return "an error names no line of the script";
    return error.message.empty() ? "an error says nothing" : nullptr;
  }
  int lastLine = 0;
  for (const Command& command : commands) {
    // With lastLine starting at 0, a line number below 1 fails here too, as does a second command
    // from the same line.
    if (command.line <= lastLine || command.line > lineCount) return "commands out of line order";
    lastLine = command.line;
    if (const char* problem = checkCommand(command)) return problem;
  }
  return nullptr;
}
