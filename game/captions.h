// The captions on show: the one record the captions keep from frame to frame, made in app/ from
// the sound cues and drawn by render/. A replay's keyframe copies it with the game record.
#pragma once

#include <cstdint>

#include "game/cues.h"
#include "game/texts.h"

constexpr int kCaptionLines = 3;  // captions at once; a new one pushes the oldest off

// Where a sound comes from, as the canvas places it left or right of the reticle.
enum class CaptionSide : int32_t { Left, Centre, Right };

struct Caption {
  TextId text;
  CaptionSide side;
  double shownFor;   // seconds since the caption appeared
  double soundLeft;  // seconds its sound still plays (a lasting sound: 0 once it stops)
  bool lasting;      // the sound of a state that is still on (the chainsaw, the heartbeat)
};

struct CaptionBoard {
  Caption lines[kCaptionLines];  // newest first
  int32_t count;
  // Per kind of cue, whether its lasting sound was on at the last frame, so a state's caption
  // appears as its sound starts and not again while it holds.
  bool stateHeard[kCueKindCount];
};

extern CaptionBoard captionBoard;
