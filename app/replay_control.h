// A recording replayed under the watcher's control: paused, stepped a frame at a time, slowed,
// sped up and sought to any frame, always landing on the frame that playing straight through
// draws. The window, the page and the tests drive the same replay; the platforms only pace it,
// translate the watcher's keys and show the canvas.
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "app/frame.h"
#include "app/keyframes.h"
#include "app/recording_text.h"
#include "raster/canvas.h"

// The speeds a replay plays at, slowest first; [ and ] step through them.
constexpr double kReplaySpeeds[] = {0.25, 0.5, 1.0, 2.0, 4.0, 8.0};
constexpr int kReplaySpeedCount = static_cast<int>(std::size(kReplaySpeeds));
constexpr int kNormalReplaySpeed = 2;  // 1x, as the recording was played

// A keyframe every this many frames of the recording, as the replay first runs them: a seek
// plays at most this many frames from the nearest one. Counted in frames rather than seconds, so
// the cost of a seek is bounded however quickly the recording's display refreshed.
constexpr int kKeyframeFrames = 120;
// How far the left and right arrows seek, in the recording's time.
constexpr double kReplaySeekSeconds = 5.0;

// The watcher's keys, never the game's: the recording's own input drives the game.
enum class ReplayKey {
  PauseOrResume,  // Space
  StepForward,    // . while paused: one frame on
  StepBack,       // , while paused: one frame back
  Slower,         // [: half the speed, down to the slowest
  Faster,         // ]: twice the speed, up to the fastest
  BackSeconds,    // Left: kReplaySeekSeconds back
  OnSeconds,      // Right: kReplaySeekSeconds on
  ToStart,        // Home: the first frame
  ToEnd,          // End: the last frame
  ToTenth,        // 0-9: the start of that tenth of the recording
};

// A watcher's key as a platform reads it from its keyboard.
struct ReplayKeyPress {
  ReplayKey key;
  int tenth;  // the digit of ToTenth
};

// What one call of playReplay did.
enum class ReplayStep {
  Frame,      // ran the next frame of the recording; the canvas shows it
  Check,      // reached an expect-hash: the platform compares it with the canvas (replay.check)
  Quit,       // reached the recording's quit: the platform closes as the close box does
  GameEnded,  // an input of the recording ended the game (Esc on a screen that quits)
  Ended,      // nothing of the recording is left
};

struct Replay {
  std::vector<Command> commands;
  std::vector<std::size_t> frameCommands;  // where frame 1, 2 … of the recording stand
  std::vector<double> frameEnds;           // the recording's time at the end of each frame, seconds
  std::vector<Keyframe> keyframes;  // frames 0, kKeyframeFrames, 2 × … as far as it has run
  std::size_t nextCommand = 0;
  int frame = 0;   // frames run: the canvas shows this one (0: none of the recording's yet)
  int target = 0;  // the frame a seek is heading for; 0 while none
  bool paused = false;
  int speed = kNormalReplaySpeed;  // index into kReplaySpeeds
  bool over = false;               // the game has ended: only the checks are left
  FrameResult shown{};             // the frame on the canvas, as runFrame returned it
  const Command* check = nullptr;  // the expect-hash a Check step reached
  // The replay's own mixer, fed the frames' cues and run in the recording's time, so each
  // keyframe holds the lasting sounds of its moment; it stays silent and costs nothing in a
  // replay started without sound.
  bool mixes = true;
  Mixer sound{};
  double samplesOwed = 0;
  // Set by the platform: whether the game has ended (its quit ran), where the mixer of the
  // moment a seek lands goes (the sound device), and what the window does when a seek brings the
  // record back from a keyframe (takes the fullscreen the record holds, before the frames on the
  // way toggle it further). Any may stay empty.
  bool (*gameEnded)() = nullptr;
  void (*adoptSound)(const Mixer& mixer) = nullptr;
  void (*adoptWindow)() = nullptr;
};

// Starts replaying a checked recording from the globals as they stand: takes keyframe 0 and
// routes the frames' cues through the replay's mixer (unless withSound is false: nothing to hand
// the sound to) on to the sink installed now. One replay at a time.
// The recording's commands move into the replay.
void startReplay(Replay& replay, CheckedRecording recording, bool withSound = true);
// Gives the cues back to the sink the replay found.
void endReplay(Replay& replay);

// Carries out the recording's commands up to and including the next frame, or the next step the
// platform must take. Once the game is over only the checks are carried out.
ReplayStep playReplay(Replay& replay, Canvas& canvas);

// Seeking: the target is held within the recording's frames (1 … its last); the frames on the way
// run in advanceSeek, at most `frames` a call, so a platform stays responsive on a long way.
void seekReplay(Replay& replay, int frame);
bool replaySeeking(const Replay& replay);
// True once the target is on the canvas; its sound then goes to adoptSound.
bool advanceSeek(Replay& replay, Canvas& canvas, int frames);

// What a watcher's key does; `tenth` is the digit of ToTenth.
void pressReplayKey(Replay& replay, ReplayKey key, int tenth = 0);

int replayFrameCount(const Replay& replay);
double replayLength(const Replay& replay);    // the recording's time, seconds
double replayPosition(const Replay& replay);  // the time at the end of the frame on the canvas
// The frame at or just after a moment of the recording, held within 1 … its last frame.
int replayFrameAt(const Replay& replay, double seconds);
// Seconds of the watcher's time before the next frame at the replay's speed.
double secondsBeforeNextFrame(const Replay& replay);
// The watcher's bar shows while the replay is paused or seeking.
bool replayBarShown(const Replay& replay);
