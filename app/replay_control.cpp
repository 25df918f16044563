// A recording replayed under the watcher's control: the recording's frames indexed, keyframes
// taken as it first runs, seeks played from the nearest keyframe, and the replay's own mixer.
#include "app/replay_control.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/script_input.h"
#include "audio/synth.h"

namespace {

// The replay whose mixer hears the frames' cues, and the sink it passes them on to.
Replay* heard = nullptr;
CueSink passedOn = nullptr;
bool catchingUp = false;  // a seek's frames are silent: only the replay's mixer hears them

void hearCues(const Cue* cues, int count) {
  if (heard && heard->mixes) {
    for (int i = 0; i < count; ++i) applyCue(heard->sound, cues[i]);
  }
  if (!catchingUp && passedOn) passedOn(cues, count);
}

// The replay's mixer runs for as long as the frame lasted; the samples themselves are not needed.
void mixFrameTime(Replay& replay, double dt) {
  if (!replay.mixes) return;
  constexpr int kScratchFrames = 1024;
  float scratch[2 * kScratchFrames];
  replay.samplesOwed += dt * kSampleRate;
  const double whole = std::floor(replay.samplesOwed);
  replay.samplesOwed -= whole;
  for (int left = static_cast<int>(whole); left > 0; left -= kScratchFrames) {
    mixSamples(replay.sound, scratch, std::min(left, kScratchFrames));
  }
}

Keyframe keyframeNow(const Replay& replay) {
  return Keyframe{replay.frame, replay.nextCommand, takeSnapshot(), replay.sound,
                  replay.samplesOwed};
}

void restoreKeyframe(Replay& replay, const Keyframe& keyframe) {
  restoreSnapshot(keyframe.state);
  replay.frame = keyframe.frame;
  replay.nextCommand = keyframe.nextCommand;
  replay.sound = keyframe.sound;
  replay.samplesOwed = keyframe.samplesOwed;
  replay.over = false;
  if (replay.adoptWindow) replay.adoptWindow();
}

void runRecordedFrame(Replay& replay, Canvas& canvas, const Command& command) {
  replay.shown = runFrame(canvas, command.seconds);
  mixFrameTime(replay, replay.shown.dt);
  ++replay.frame;
  const bool keyframeDue = replay.frame % kKeyframeFrames == 0 &&
                           replay.keyframes.size() == std::size_t(replay.frame / kKeyframeFrames);
  if (keyframeDue) replay.keyframes.push_back(keyframeNow(replay));
}

bool gameHasEnded(const Replay& replay) {
  return replay.gameEnded && replay.gameEnded();
}

// The keyframe a seek to `frame` starts from: the last one before it, so that the target frame
// itself is run and drawn.
const Keyframe& keyframeBefore(const Replay& replay, int frame) {
  const std::size_t wanted = std::size_t(std::max(frame - 1, 0) / kKeyframeFrames);
  return replay.keyframes[std::min(wanted, replay.keyframes.size() - 1)];
}

}  // namespace

void startReplay(Replay& replay, CheckedRecording recording, bool withSound) {
  replay = Replay{};
  replay.mixes = withSound;
  replay.commands = std::move(recording.commands);
  double time = 0;
  for (std::size_t i = 0; i < replay.commands.size(); ++i) {
    if (replay.commands[i].kind != CommandKind::Frames) continue;
    time += replayWaitSeconds(replay.commands[i].seconds);
    replay.frameCommands.push_back(i);
    replay.frameEnds.push_back(time);
  }
  resetMixer(replay.sound);
  // Every keyframe the recording will have, at once: a growing vector would hold up to twice them.
  replay.keyframes.reserve(replay.frameCommands.size() / kKeyframeFrames + 1);
  replay.keyframes.push_back(keyframeNow(replay));
  heard = &replay;
  passedOn = currentCueSink();
  setCueSink(hearCues);
}

void endReplay(Replay& replay) {
  if (heard != &replay) return;
  setCueSink(passedOn);
  heard = nullptr;
  passedOn = nullptr;
}

ReplayStep playReplay(Replay& replay, Canvas& canvas) {
  while (replay.nextCommand < replay.commands.size()) {
    const Command& command = replay.commands[replay.nextCommand++];
    if (command.kind == CommandKind::ExpectHash) {
      replay.check = &command;
      return ReplayStep::Check;
    }
    if (replay.over) continue;
    if (command.kind == CommandKind::Frames) {
      runRecordedFrame(replay, canvas, command);
      return ReplayStep::Frame;
    }
    if (command.kind == CommandKind::Quit) {
      replay.over = true;
      return ReplayStep::Quit;
    }
    applyGameInput(command);
    if (gameHasEnded(replay)) {
      replay.over = true;
      return ReplayStep::GameEnded;
    }
  }
  return ReplayStep::Ended;
}

void seekReplay(Replay& replay, int frame) {
  if (replay.frameCommands.empty() || replay.over) return;
  replay.target = std::clamp(frame, 1, replayFrameCount(replay));
}

bool replaySeeking(const Replay& replay) {
  return replay.target != 0;
}

// A seek plays on from where the replay stands when that is nearer the target than any keyframe;
// otherwise from the keyframe. The recording's checks are left to straight play.
bool advanceSeek(Replay& replay, Canvas& canvas, int frames) {
  if (!replaySeeking(replay)) return true;
  const Keyframe& start = keyframeBefore(replay, replay.target);
  if (replay.frame >= replay.target || replay.frame < start.frame) restoreKeyframe(replay, start);
  catchingUp = true;
  while (frames > 0 && replay.frame < replay.target && !replay.over) {
    const ReplayStep step = playReplay(replay, canvas);
    if (step == ReplayStep::Frame) --frames;
    if (step == ReplayStep::Ended) break;
  }
  catchingUp = false;
  if (replay.frame < replay.target && !replay.over) return false;
  replay.target = 0;
  if (replay.adoptSound) replay.adoptSound(replay.sound);
  return true;
}

void pressReplayKey(Replay& replay, ReplayKey key, int tenth) {
  const double now = replayPosition(replay);
  switch (key) {
    case ReplayKey::PauseOrResume:
      replay.paused = !replay.paused;
      break;
    case ReplayKey::StepForward:
      if (replay.paused && replay.frame < replayFrameCount(replay)) {
        seekReplay(replay, replay.frame + 1);
      }
      break;
    case ReplayKey::StepBack:
      if (replay.paused) seekReplay(replay, replay.frame - 1);
      break;
    case ReplayKey::Slower:
      replay.speed = std::max(replay.speed - 1, 0);
      break;
    case ReplayKey::Faster:
      replay.speed = std::min(replay.speed + 1, kReplaySpeedCount - 1);
      break;
    case ReplayKey::BackSeconds:
      seekReplay(replay, replayFrameAt(replay, now - kReplaySeekSeconds));
      break;
    case ReplayKey::OnSeconds:
      seekReplay(replay, replayFrameAt(replay, now + kReplaySeekSeconds));
      break;
    case ReplayKey::ToStart:
      seekReplay(replay, 1);
      break;
    case ReplayKey::ToEnd:
      seekReplay(replay, replayFrameCount(replay));
      break;
    case ReplayKey::ToTenth:
      seekReplay(replay,
                 replayFrameAt(replay, replayLength(replay) * std::clamp(tenth, 0, 9) / 10));
      break;
  }
}

int replayFrameCount(const Replay& replay) {
  return static_cast<int>(replay.frameCommands.size());
}

double replayLength(const Replay& replay) {
  return replay.frameEnds.empty() ? 0 : replay.frameEnds.back();
}

double replayPosition(const Replay& replay) {
  return replay.frame == 0 ? 0 : replay.frameEnds[std::size_t(replay.frame - 1)];
}

int replayFrameAt(const Replay& replay, double seconds) {
  const auto at = std::lower_bound(replay.frameEnds.begin(), replay.frameEnds.end(), seconds);
  const int frame = static_cast<int>(at - replay.frameEnds.begin()) + 1;
  return std::clamp(frame, 1, std::max(replayFrameCount(replay), 1));
}

double secondsBeforeNextFrame(const Replay& replay) {
  if (replay.frame >= replayFrameCount(replay)) return 0;
  const Command& next = replay.commands[replay.frameCommands[std::size_t(replay.frame)]];
  return replayWaitSeconds(next.seconds) / kReplaySpeeds[replay.speed];
}

bool replayBarShown(const Replay& replay) {
  return replay.paused || replaySeeking(replay);
}
