// qor-headless: runs the game without a window from a script of input, frames and dumps.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include <algorithm>

#include "app/recording_text.h"
#include "app/script.h"
#include "game/game.h"
#include "render/timer.h"
#include "tools/headless/commands.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitMalformed = 2;
constexpr int kExitFrameDiffers = 3;

constexpr const char* kUsage = R"(usage: qor-headless [SCRIPT]

Runs the game without a window, driven by SCRIPT (standard input when SCRIPT is absent or -).
One command a line; blank lines and lines starting with # are skipped. The whole script is
checked before anything runs.

  version V                 the version of the game that wrote a recording (its second line);
                            nothing is done. 1 to 64 letters, digits and . + - ~, before
                            every other command
  seed N                    seeds the random source (the driver seeds with 1 before the script)
  savedir PATH              the folder of the save file; then the start-up reset and the load
                            of the save, as the game does at start. Without it the driver
                            reads, writes and deletes no save file
  reset                     the start-up reset of the game state, as the game makes it once
                            its window is open (it draws one random number); the save is
                            not loaded
  set FIELD VALUE           sets a number field of the game state by its name (viewOffset.x,
                            savedWindowRect.left ...); st also takes a screen's name. A value
                            outside the range the game keeps the field in is malformed
  sound on|off              the player's sound switch (M), as the save left it
  language zh|en            the language the game plays in (L), as the save or --lang left it
  option NAME VALUE         one of the player's options, as qor_options.txt names it (volume
                            0..100 in steps of 10; aimToggle, reverseDrag, captions,
                            lessFlashing, noShake, timer 0 or 1); reset puts every one back
                            to its default
  key NAME, keyup NAME      a press or release of the game's own key, as recordings write it:
                            enter shift ctrl esc space left up right down c l m n o r s f11
                            dodge sensdown sensup, or a virtual-key code 0..255
  press KEY, release KEY    a key of the keyboard by its name (Space, LeftShift, Keypad0, F5,
                            A ...), through the player's keys as the window presses it
  bind ACTION KEY KEY [BUTTON]  an action's keys and controller button, as qor_options.txt
                            names them (- for none); reset puts the default keys back
  mousedown left|right X Y  a mouse button goes down at canvas position X Y
  mouseup left|right X Y    a mouse button comes up
  mousemove X Y             the mouse moves to canvas position X Y
  focuslost                 the window loses the focus
  frame SECONDS             one pass of the frame loop with that elapsed time: latch the aim,
                            cap dt, update the current screen, draw the frame
  frames N SECONDS          N such passes
  dump                      prints every field of the game state as name=value, then an
                            empty line
  expect-hash H             checks that the last drawn frame has the hash H (as hash prints
                            it); ends with code 3 when it has another. It checks even after
                            the game has ended, so a recording can end with the key that
                            ended it and then the check of the last frame
  hash                      prints hash=H: the 64-bit FNV-1a hash, in 16 hex digits, of the
                            red, green and blue bytes of the last drawn frame, row by row
                            (drawn first when there is none, as for png)
  png PATH                  writes the last drawn frame as a PNG (draws the current state
                            first when no frame has been drawn yet)
  quit                      what closing the window does: saves (into savedir's folder), and
                            ends with code 0

Start-up is the game's, with no save file: random source seeded with 1, pictures decoded, the
state reset. There is no window: F11 switches fullscreen as if on a 960x600 screen, so the
scale stays 1 and there is no letterbox.

A script is at most 32 MiB. A recording (its first line starts "# QOR III recording") cut in
the middle of its last line replays up to the line before, with a warning. A recording ends
by printing run-time=M:SS.hh, the run's time on the game's own clock as the timer shows it. A
script with no expect-hash, dump, hash or png says on standard error that nothing was checked.

Exit codes: 0 at the end of the script (nothing saved), after quit, or after Esc on a screen
that quits (both save first when savedir named a folder); 1 when the script cannot be read or
is too long, a PNG cannot be written, or the output cannot be written; 2 for a malformed
script (the line number is on standard error) or a wrong command line; 3 when an expect-hash
finds another frame.
)";

// Any read error counts, so a folder given as the script (which opens, then fails to read) is
// refused like a missing file. A script is read up to the size of the longest recording, and one
// byte more shows it is longer (/dev/zero, say).
bool readScript(const char* name, std::string& text) {
  const bool standardInput = std::strcmp(name, "-") == 0;
  std::FILE* file = standardInput ? stdin : std::fopen(name, "rb");
  if (!file) {
    std::fprintf(stderr, "qor-headless: cannot read %s\n", name);
    return false;
  }
  char block[4096];
  std::size_t got = 0;
  while (text.size() <= kLargestRecording && (got = std::fread(block, 1, sizeof block, file)) > 0) {
    text.append(block, got);
  }
  const bool readError = std::ferror(file);
  if (!standardInput) std::fclose(file);
  if (readError) {
    std::fprintf(stderr, "qor-headless: cannot read %s\n", name);
  } else if (text.size() > kLargestRecording) {
    std::fprintf(stderr, "qor-headless: %s is longer than %zu MiB\n", name,
                 kLargestRecording >> 20);
  }
  return !readError && text.size() <= kLargestRecording;
}

// A recording cut mid-line (a kill, a full disk) replays up to its last whole line.
std::string_view wholeLinesOfRecording(std::string_view text) {
  if (!isRecordingText(text)) return text;
  int cutLine = 0;
  const std::string_view whole = wholeLines(text, cutLine);
  if (cutLine) std::fprintf(stderr, "qor-headless: line %d is cut short and left out\n", cutLine);
  return whole;
}

// A script with no expect-hash, dump, hash or png (an empty one, a recording cut before its
// check) runs without showing anything: that is said, so it is not taken for a passed check.
void sayWhenNothingIsChecked(const std::vector<Command>& commands) {
  const bool shows = std::any_of(commands.begin(), commands.end(), [](const Command& command) {
    return command.kind == CommandKind::ExpectHash || command.kind == CommandKind::Dump ||
           command.kind == CommandKind::Hash || command.kind == CommandKind::Png;
  });
  if (!shows) {
    std::fprintf(stderr,
                 "qor-headless: the script has no expect-hash, dump, hash or png: "
                 "nothing was checked\n");
  }
}

// A recording ends with the run's time, as the timer shows it, for those who race.
void printRunTime() {
  const TimeParts parts = timeParts(runTime());
  std::printf("run-time=%d:%02d.%02d\n", parts.minutes, parts.seconds, parts.hundredths);
}

// Dumps and hashes that did not reach standard output (a full disk, a closed pipe) fail the run.
int withOutputWritten(int code) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
  std::fprintf(stderr, "qor-headless: cannot write to standard output\n");
  return code == kExitDone ? kExitFailed : code;
}

// Once the game has ended, only the checks of its last frame still run.
int runScript(const std::vector<Command>& commands) {
  startDriver();
  bool ended = false;
  for (const Command& command : commands) {
    if (ended && command.kind != CommandKind::ExpectHash) continue;
    const Outcome outcome = runCommand(command);
    if (outcome == Outcome::Quit) ended = true;
    if (outcome == Outcome::Failed) return kExitFailed;
    if (outcome == Outcome::FrameDiffers) return kExitFrameDiffers;
  }
  return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
  // Dumps and hashes are the same bytes on every system: lines end in LF, not the CR LF of
  // Windows' text mode, so a run there compares byte for byte with the recorded one.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(kUsage, stdout);
    return withOutputWritten(kExitDone);
  }
  if (argc > 2) {
    std::fputs(kUsage, stderr);
    return kExitMalformed;
  }
  const char* name = argc == 2 ? argv[1] : "-";
  std::string text;
  if (!readScript(name, text)) return kExitFailed;
  std::vector<Command> commands;
  ScriptError error;
  if (!parseScript(wholeLinesOfRecording(text), commands, error)) {
    std::fprintf(stderr, "qor-headless: line %d: %s\n", error.line, error.message.c_str());
    return kExitMalformed;
  }
  sayWhenNothingIsChecked(commands);
  const int code = runScript(commands);
  if (isRecordingText(text)) printRunTime();
  return withOutputWritten(code);
}
