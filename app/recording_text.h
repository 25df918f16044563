// A recording's text as a replay takes it: a file that may come from a stranger, read only when it
// is a regular file of bounded size, and holding only the lines a recording writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/script.h"

// The first line of every recording: what a player has to watch it, and where the driver is.
constexpr std::string_view kRecordingHeader =
    "# QOR III recording: watch it with qor --play FILE; qor-headless FILE, the headless driver "
    "built from the game's source, replays it without a window";
// What every recording's first line has started with, old ones included.
constexpr std::string_view kRecordingMark = "# QOR III recording";

// The longest recording a replay reads: far beyond a long session's, and small enough to hold.
constexpr std::size_t kLargestRecording = std::size_t{32} << 20;  // 32 MiB

bool isRecordingText(std::string_view text);

// The text up to and including its last line end. A recording cut mid-line (a kill, a full disk)
// ends with an unfinished line, which would read as another value ("frame 0.01" for
// "frame 0.016831058"); cutLine is its number, or 0 when the text ends with a line end.
std::string_view wholeLines(std::string_view text, int& cutLine);

struct CheckedRecording {
  std::vector<Command> commands;
  std::string version;       // the version that wrote it, or empty for one from before versions
  int cutLine = 0;           // the unfinished last line left out, or 0
  bool checksFrame = false;  // it holds an expect-hash
};

// Parses a recording as qor --play takes it: its whole lines, each one a recording writes (version
// first if at all, seed, reset, set of the fields the save holds, sound, language, option (those a
// recording carries), key and mouse input, focuslost, frame, quit, expect-hash); the driver's own
// commands and any other field are refused. False with the line and the reason in error.
bool checkRecording(std::string_view text, CheckedRecording& recording, ScriptError& error);

// Reads and checks the recording at path. False with the reason in problem, naming the file:
// missing, not a regular file, longer than kLargestRecording, or holding a line that is not a
// recording's.
bool loadRecordingFile(const std::string& path, CheckedRecording& recording, std::string& problem);

// The line a replay says before it plays when the recording was written by another version of the
// game than this one (or by one from before recordings named their version), else empty. Such a
// recording still plays; it may end on another frame if the rules changed between the two.
std::string otherVersionNote(const CheckedRecording& recording);
