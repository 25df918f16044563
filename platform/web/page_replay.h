// The page's replay of a recording file: its text checked as qor --play checks a file, the
// player's game put aside while it plays and given back as it was when it ends, and no save read,
// written or deleted meanwhile. Platform-free, so that its tests run natively; main.cpp makes the
// calls the page script uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/frame.h"
#include "app/input.h"
#include "app/replay_control.h"
#include "raster/canvas.h"

// Why a file was refused; the page words each in both languages.
enum class PageRefusal {
  None,
  TooLong,        // longer than kLargestRecording
  NoFrames,       // empty, or nothing in it to show
  NotARecording,  // a line that a recording never writes (junk, binary, a driver's script)
};

struct PageReplayStart {
  PageRefusal refusal = PageRefusal::None;
  std::string problem;      // the refusal in English, with its line where there is one
  int line = 0;             // the line refused, or 0
  std::string versionNote;  // said before a recording of another version plays, else empty
  int cutLine = 0;          // an unfinished last line left out, or 0
};

// Checks the text and, when it is a recording, puts the player's game aside (or the replay playing
// ends and this one takes its place) and starts the
// replay with its first frame due one frame interval after `now` (seconds). The player's game
// stays untouched by a refusal. `playersActions` are what F11 and a quit do once the player's
// game is back; meanwhile the recording's F11 and quit end nothing and save nothing.
bool startPageReplay(std::string_view text, double now, const ShellActions& playersActions,
                     PageReplayStart& start);
bool pageReplaying();

enum class PageReplayPass {
  Waiting,  // nothing new to show
  Show,     // a new picture (pageReplayPicture)
  Ended,    // the recording ended its part: its checks have run; leave the replay
};
PageReplayPass pageReplayPass(double now);

// A watcher's key; the picture changes with it (the bar shows, a step lands).
void steerPageReplay(const ReplayKeyPress& press);
// The replay's canvas as the page shows it: with the bar over its bottom edge while the bar
// shows, the game's own frame otherwise. The shake is the frame's.
const Canvas& pageReplayPicture();
CanvasOffset pageReplayShake();
// The replay's own canvas, without the bar: what the recording's checks compare.
const Canvas& pageReplayCanvas();

// How the replay stands, for the page's words and its tests.
struct PageReplayState {
  int frame = 0;  // frames run; the canvas shows this one
  int frameCount = 0;
  bool paused = false;
  bool seeking = false;
  double speed = 1;
  bool checked = false;  // the recording's expect-hash has been reached
  bool same = true;      // and it found the recorded frame
};
PageReplayState pageReplayState();

// Esc, or the replay's end: the player's game comes back as it was, and saves with it.
void leavePageReplay();
