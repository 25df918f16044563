// qor-flashes: plays a driver script and counts the flashes of its frames, with the view options
// given on the command line.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/recording_text.h"
#include "app/script.h"
#include "game/view_options.h"
#include "raster/png.h"
#include "tools/flashes/flash_count.h"
#include "tools/headless/commands.h"

namespace {

// Plays a script through the headless driver and measures each frame against the one before it.
// main stores the options in wantedOptions and pngFolder, parses the whole script before anything
// runs, and hands the commands to playAndCount, which drives runCommand and fills the tally that
// main prints. A wrong command line or a malformed script ends with code 2; an unreadable script,
// a failed command or unwritten output ends with 1.
constexpr const char* kUsage =
    "usage: qor-flashes [--less-flashing] [--no-shake] [--captions] [--timer] [--png DIR] SCRIPT\n"
    "Plays SCRIPT as qor-headless does, with those view options on, and prints for its frames\n"
    "the flashes (pairs of opposing changes of relative luminance >= 0.1 over more than a\n"
    "quarter of the canvas), the most of them in one second, and the largest part of the canvas\n"
    "one frame changed (the first frame is compared with nothing). --png writes every frame\n"
    "as DIR/frame_NNNNN.png, to look at.\n";

const char* pngFolder = nullptr;
// The view options the command line asks for: set again after every reset of the script, which
// puts each option back to its default.
ViewOptions wantedOptions;

bool writeFramePng(int frame) {
  // Without --png there is nothing to write, and that counts as success, so the caller need not
  // ask.
  if (!pngFolder) return true;
  char path[4096];
  std::snprintf(path, sizeof path, "%s/frame_%05d.png", pngFolder, frame);
  if (writePng(driverCanvas(), path)) return true;
  std::fprintf(stderr, "qor-flashes: cannot write %s\n", path);
  return false;
}

bool readScript(const char* name, std::string& text) {
  std::ifstream file(name, std::ios::binary);
  if (!file) return false;
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // A script longer than kLargestRecording is refused just like one that cannot be read.
  return !file.bad() && text.size() <= kLargestRecording;
}

// Each frame of a frames command is run and measured on its own.
bool playAndCount(const std::vector<Command>& commands, FlashTally& tally) {
  startDriver();
  // Must follow startDriver, whose start-up resets the game and its options.
  viewOptions = wantedOptions;
  Canvas before;
  int frame = 0;
  for (const Command& command : commands) {
    // Works on a copy with a frame count of 1, because runCommand would otherwise run the whole
    // batch and leave only its last frame to measure: "frames 3 0.05" becomes three calls.
    Command one = command;
    const uint32_t passes = command.kind == CommandKind::Frames ? command.frameCount : 1;
    one.frameCount = 1;
    for (uint32_t pass = 0; pass < passes; ++pass) {
      const Outcome outcome = runCommand(one);
      // Quitting is a normal end: the commands after it are dropped and the flashes so far are
      // still reported.
      if (outcome == Outcome::Quit) return true;
      if (outcome != Outcome::Continue) return false;
      // savedir starts the game again too, so it needs the same treatment as reset.
      if (command.kind == CommandKind::Reset || command.kind == CommandKind::SaveDir) {
        viewOptions = wantedOptions;
      }
      if (command.kind != CommandKind::Frames) continue;
      // On the first frame before is still empty, so the change is zero, but the frame and its
      // time are counted.
      tallyFrame(tally, compareFrames(before, driverCanvas()), command.seconds);
      // A real copy is needed, as driverCanvas refers to the one canvas the next frame is drawn
      // into.
      before = driverCanvas();
      if (!writeFramePng(++frame)) return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* name = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--less-flashing") == 0) {
      wantedOptions.lessFlashing = true;
    } else if (std::strcmp(argv[i], "--no-shake") == 0) {
      wantedOptions.noShake = true;
    } else if (std::strcmp(argv[i], "--captions") == 0) {
      wantedOptions.captions = true;
    } else if (std::strcmp(argv[i], "--timer") == 0) {
      wantedOptions.timer = true;
    } else if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
      // Takes the folder and steps past it; a --png with nothing after it falls through to the
      // usage text.
      pngFolder = argv[++i];
    } else if (!name && argv[i][0] != '-') {
      name = argv[i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (!name) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string text;
  if (!readScript(name, text)) {
    std::fprintf(stderr, "qor-flashes: cannot read %s\n", name);
    return 1;
  }
  std::vector<Command> commands;
  ScriptError error;
  if (!parseScript(text, commands, error)) {
    std::fprintf(stderr, "qor-flashes: %s: line %d: %s\n", name, error.line, error.message.c_str());
    return 2;
  }
  FlashTally tally;
  if (!playAndCount(commands, tally)) return 1;
  std::printf(
      "frames=%d seconds=%.2f flashes=%d most-in-one-second=%d largest-change=%.3f "
      "at-frame=%d\n",
      tally.frames, tally.seconds, tally.flashes, tally.mostInOneSecond, tally.largestChange,
      tally.largestChangeFrame);
  // Output may still sit in the buffer, so a full disk or closed pipe can first show at this
  // flush.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
