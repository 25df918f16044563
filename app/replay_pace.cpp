// A steered replay paced against the watcher's clock, a pass at a time.
#include "app/replay_pace.h"

#include <utility>

namespace {

void check(PacedReplay& paced, const Canvas& canvas) {
  const Command& check = *paced.replay.check;
  const uint64_t hash = hashPixels(canvas);
  paced.same = hash == check.hash && paced.same;
  if (paced.toldCheck) paced.toldCheck(check, hash);
}

// A seek lands, or goes a part of its way; playing on starts a fresh frame interval from there.
PacedStep seekOn(PacedReplay& paced, Canvas& canvas, double now) {
  advanceSeek(paced.replay, canvas, kSeekFramesPerPass);
  restartFrameInterval(paced, now);
  return paced.replay.over ? PacedStep::Quit : PacedStep::Shown;
}

// Runs the frames that are due; an ending step is passed on at once, the frames before it unshown.
PacedStep playDueFrames(PacedReplay& paced, Canvas& canvas, double now) {
  bool ran = false;
  for (int frames = 0; frames < kFramesPerPass && now >= paced.frameDue;) {
    const ReplayStep step = playReplay(paced.replay, canvas);
    if (step == ReplayStep::Frame) {
      ran = true;
      ++frames;
      paced.frameDue += secondsBeforeNextFrame(paced.replay);
    } else if (step == ReplayStep::Check) {
      check(paced, canvas);
    } else {
      return step == ReplayStep::Quit ? PacedStep::Quit : PacedStep::Ended;
    }
  }
  return ran ? PacedStep::Shown : PacedStep::Waiting;
}

}  // namespace

void startPacedReplay(PacedReplay& paced, CheckedRecording recording, double now, bool withSound) {
  paced.same = true;
  startReplay(paced.replay, std::move(recording), withSound);
  restartFrameInterval(paced, now);
}

void restartFrameInterval(PacedReplay& paced, double now) {
  paced.frameDue = now + secondsBeforeNextFrame(paced.replay);
}

PacedStep paceReplay(PacedReplay& paced, Canvas& canvas, double now) {
  if (replaySeeking(paced.replay)) return seekOn(paced, canvas, now);
  if (paced.replay.paused) {
    restartFrameInterval(paced, now);
    return PacedStep::Waiting;
  }
  return playDueFrames(paced, canvas, now);
}

void runRemainingChecks(PacedReplay& paced, Canvas& canvas) {
  for (ReplayStep step; (step = playReplay(paced.replay, canvas)) != ReplayStep::Ended;) {
    if (step == ReplayStep::Check) check(paced, canvas);
  }
}
