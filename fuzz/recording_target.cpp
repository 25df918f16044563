// Fuzz target: any bytes as a recording given to qor --play, read and checked as the window's
// replay takes it, each frame's wait as the replay would make it, and the steered replay's index
// of its frames; nothing is played.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/frame.h"
#include "app/recording_text.h"
#include "app/replay_control.h"
#include "app/version.h"
#include "fuzz/targets.h"

namespace {

constexpr uint64_t kNanosecondTicks = 1'000'000'000;  // the finest clock a window reports
// A refusal names one line and one word of it, cut: never a stranger's whole line.
constexpr std::size_t kLongestProblem = 160;

bool waitIsCapped(double seconds) {
  return replayWaitTicks(seconds, kNanosecondTicks) <=
         static_cast<uint64_t>(kMaxFrameTime * kNanosecondTicks);
}

const char* checkAccepted(const Command& command) {
  switch (command.kind) {
    case CommandKind::Set:
      if (std::strcmp(command.field->name, "knockdowns") != 0 &&
          std::strcmp(command.field->name, "sens") != 0) {
        return "a set of a field the save does not hold";
      }
      return nullptr;
    case CommandKind::Frames:
      if (command.frameCount != 1) return "more than one frame on a line";
      return waitIsCapped(command.seconds) ? nullptr : "a frame's wait is not capped";
    case CommandKind::SaveDir:
    case CommandKind::Dump:
    case CommandKind::Hash:
    case CommandKind::Png:
      return "a command of the driver's own";
    default:
      return nullptr;
  }
}

// The steered replay's index of the recording: one entry a frame, its clock never going back nor
// jumping by more than the longest step, and every moment asked for within the frames.
const char* checkReplayIndex(const CheckedRecording& recording, double raw) {
  Replay replay;
  startReplay(replay, recording, false);
  const int frames = static_cast<int>(
      std::count_if(recording.commands.begin(), recording.commands.end(),
                    [](const Command& command) { return command.kind == CommandKind::Frames; }));
  const char* problem = nullptr;
  double before = 0;
  for (double end : replay.frameEnds) {
    // A sum of hundreds of thousands of steps rounds by far less than a nanosecond.
    if (!(end >= before && end - before <= kMaxFrameTime + 1e-9)) {
      problem = "the replay's clock jumps";
    }
    before = end;
  }
  if (replayFrameCount(replay) != frames) problem = "the replay misses frames";
  for (double moment : {raw, -1.0, before / 2, before + 1}) {
    const int frame = replayFrameAt(replay, moment);
    if (frame < 1 || frame > std::max(frames, 1)) problem = "a moment outside the frames";
  }
  endReplay(replay);
  return problem;
}

bool hasControlByte(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

}  // namespace

const char* fuzzRecording(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first eight bytes as a raw elapsed time too: not a number, infinities, 1e300.
  double raw = 0;
  std::memcpy(&raw, data, std::min(size, sizeof raw));
  if (!waitIsCapped(raw)) return "a raw elapsed time's wait is not capped";

  const int lineEnds = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  const bool endsMidLine = !text.empty() && text.back() != '\n';
  CheckedRecording recording;
  ScriptError error;
  if (!checkRecording(text, recording, error)) {
    if (error.line < 1 || error.line > lineEnds) return "a refusal names no whole line";
    if (error.message.empty()) return "a refusal says nothing";
    if (error.message.size() > kLongestProblem) return "a refusal echoes too much";
    if (hasControlByte(error.message)) return "a refusal echoes a control byte";
    return recording.commands.empty() ? nullptr : "a refused recording kept commands";
  }
  if (recording.cutLine != (endsMidLine ? lineEnds + 1 : 0)) return "the cut line is misnamed";
  bool checksFrame = false;
  for (const Command& command : recording.commands) {
    if (command.line < 1 || command.line > lineEnds) return "a command from an unfinished line";
    if (const char* problem = checkAccepted(command)) return problem;
    checksFrame = checksFrame || command.kind == CommandKind::ExpectHash;
  }
  if (checksFrame != recording.checksFrame) return "whether it checks a frame is wrong";
  // The version a replay echoes is one safe word, named only by the first line.
  const bool namesVersion =
      !recording.commands.empty() && recording.commands.front().kind == CommandKind::Version;
  if (namesVersion != !recording.version.empty()) return "the version is not the first line's";
  if (namesVersion && !isVersionWord(recording.version)) return "an unsafe version word";
  if (hasControlByte(otherVersionNote(recording))) return "the version note echoes a control byte";
  return checkReplayIndex(recording, raw);
}
