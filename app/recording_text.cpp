// A recording's text as a replay takes it: read within bounds, cut lines left out, and only the
// lines a recording writes accepted.
#include "app/recording_text.h"

#include <algorithm>

#include "app/regular_file.h"
#include "app/version.h"

namespace {

// The save's fields, which a recording sets after its reset (see startRecording).
constexpr std::string_view kRecordedFields[] = {"knockdowns", "sens"};

bool isRecordedField(const GameField* field) {
  // The field is dereferenced unchecked, so ask this only about a Set command, as
  // notARecordingsLine does.
  return std::find(std::begin(kRecordedFields), std::end(kRecordedFields), field->name) !=
         std::end(kRecordedFields);
}

// A recording writes each frame as its own `frame SECONDS`, never `frames N`, and none of the
// driver's folder, output or picture commands.
const char* notARecordingsLine(const Command& command) {
  // Null means the line is accepted. Kinds without a case fall to the default and are accepted
  // too, so a new driver command that a recording must not hold needs its own case here.
  switch (command.kind) {
    case CommandKind::Set:
      return isRecordedField(command.field) ? nullptr : "a recording sets only knockdowns and sens";
    case CommandKind::Option:
      return command.option->recorded ? nullptr : "a recording sets only the options it carries";
    case CommandKind::Frames:
      return command.frameCount == 1 ? nullptr : "a recording has one frame a line";
    case CommandKind::SaveDir:
    case CommandKind::Dump:
    case CommandKind::Hash:
    case CommandKind::Png:
      return "not a line of a recording";
    default:
      return nullptr;
  }
}

}  // namespace

// Only the opening characters are compared; a text that passes can still be refused by
// checkRecording.
bool isRecordingText(std::string_view text) {
  return text.starts_with(kRecordingMark);
}

std::string_view wholeLines(std::string_view text, int& cutLine) {
  const std::size_t lastEnd = text.rfind('\n');
  // With no line end at all, nothing is whole: the result is empty and the cut line is number 1.
  const std::size_t whole = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
  cutLine = 0;
  if (whole < text.size()) {
    // For "reset\nframe 0.01" the last line end is at 5, so whole is 6; one line end lies before
    // it, and the cut line is 2.
    cutLine = static_cast<int>(std::count(text.begin(), text.begin() + whole, '\n')) + 1;
  }
  // The result is a view into the caller's text, so it must not outlive it.
  return text.substr(0, whole);
}

bool checkRecording(std::string_view text, CheckedRecording& recording, ScriptError& error) {
  // Clears what an earlier check left. After a refusal commands is empty, but cutLine keeps its
  // value.
  recording = CheckedRecording{};
  if (!parseScript(wholeLines(text, recording.cutLine), recording.commands, error)) {
    recording.commands.clear();
    return false;
  }
  for (const Command& command : recording.commands) {
    // Comparing addresses finds the first command, so a second version line is refused as well as
    // a late one.
    const bool misplacedVersion =
        command.kind == CommandKind::Version && &command != &recording.commands.front();
    const char* problem = misplacedVersion ? "a recording names its version before anything else"
                                           : notARecordingsLine(command);
    if (problem) {
      error = ScriptError{command.line, problem};
      recording.commands.clear();
      return false;
    }
    if (command.kind == CommandKind::ExpectHash) recording.checksFrame = true;
  }
  // A recording without commands is accepted, with its version left empty.
  const Command* first = recording.commands.empty() ? nullptr : &recording.commands.front();
  if (first && first->kind == CommandKind::Version) recording.version = first->version;
  return true;
}

std::string otherVersionNote(const CheckedRecording& recording) {
  const std::string ours(kGameVersion);
  // Versions are compared only for equality, so a newer one gets the note as an older one does.
  if (recording.version == ours) return "";
  const std::string made = recording.version.empty()
                               ? "by a version from before recordings named theirs"
                               : "by version " + recording.version;
  return "the recording was made " + made + ", this is " + ours +
         ": it plays, but may end on another frame";
}

bool loadRecordingFile(const std::string& path, CheckedRecording& recording, std::string& problem) {
  std::string text;
  const FileRead read = readRegularFile(path, kLargestRecording, text);
  // A failed read returns before checkRecording, leaving the caller's recording as it was.
  if (read != FileRead::Whole) {
    problem = "the recording " + path + " " + fileReadProblem(read);
    if (read == FileRead::TooLong) {
      // Shifting by 20 turns bytes into MiB: 33554432 becomes 32.
      problem += " (more than " + std::to_string(kLargestRecording >> 20) + " MiB)";
    }
    return false;
  }
  ScriptError error;
  if (checkRecording(text, recording, error)) return true;
  // Only the tail was cut before parsing, so line numbers still match the file.
  problem = path + ": line " + std::to_string(error.line) + ": " + error.message;
  return false;
}
