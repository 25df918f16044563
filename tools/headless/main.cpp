// qor-headless: runs the game without a window from a script of input, frames and dumps.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "shell/script.h"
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

  seed N                    seeds the random source (the driver seeds with 1 before the script)
  savedir PATH              the folder of the save file; then the start-up reset and the load
                            of the save, as the game does at start
  reset                     the start-up reset of the game state, as the game makes it once
                            its window is open (it draws one random number); the save is
                            not loaded
  set FIELD VALUE           sets a number field of the game state by its name (viewOffset.x,
                            savedWindowRect.left ...); st also takes a screen's name. A value
                            outside the range the game keeps the field in is malformed
  key NAME, keyup NAME      a key press or release: enter shift ctrl esc space left up right
                            down c n r s f11, or a virtual-key code 0..255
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
  quit                      what closing the window does: saves, and ends with code 0

Start-up is the game's: random source seeded with 1, pictures decoded, the state reset, the save
file loaded from the driver's own folder. There is no window: F11 switches fullscreen as if on a
960x600 screen, so the scale stays 1 and there is no letterbox.

Exit codes: 0 at the end of the script (nothing saved), after quit, or after Esc on a screen
that quits (both save first); 1 when the script cannot be read or a PNG cannot be written;
2 for a malformed script (the line number is on standard error) or a wrong command line; 3 when
an expect-hash finds another frame.
)";

// Any read error counts, so a folder given as the script (which opens, then fails to read) is
// refused like a missing file.
bool readScript(const char* name, std::string& text) {
  const bool standardInput = std::strcmp(name, "-") == 0;
  std::FILE* file = standardInput ? stdin : std::fopen(name, "rb");
  if (!file) return false;
  char block[4096];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
  const bool whole = !std::ferror(file);
  if (!standardInput) std::fclose(file);
  return whole;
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
    return kExitDone;
  }
  if (argc > 2) {
    std::fputs(kUsage, stderr);
    return kExitMalformed;
  }
  const char* name = argc == 2 ? argv[1] : "-";
  std::string text;
  if (!readScript(name, text)) {
    std::fprintf(stderr, "qor-headless: cannot read %s\n", name);
    return kExitFailed;
  }
  std::vector<Command> commands;
  ScriptError error;
  if (!parseScript(text, commands, error)) {
    std::fprintf(stderr, "qor-headless: line %d: %s\n", error.line, error.message.c_str());
    return kExitMalformed;
  }
  const int code = runScript(commands);
  std::fflush(stdout);
  return code;
}
