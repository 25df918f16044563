// The page's replay of a recording file, with the player's game put aside and given back.
#include "platform/web/page_replay.h"

#include <string>
#include <utility>

#include "app/keyframes.h"
#include "app/recording.h"
#include "app/recording_text.h"
#include "app/replay_bar.h"
#include "app/replay_pace.h"
#include "app/save.h"

namespace {

// A hidden page gets no display refreshes: the replay goes on from where it stood, rather than
// hurrying through the time it was away.
constexpr double kLongestRefreshGap = 0.25;  // seconds

struct PageReplay {
  bool on = false;
  PacedReplay paced;
  Canvas canvas;   // the replay's own frames; the player's canvas stays as it was
  Canvas withBar;  // the canvas with the bar over its bottom edge
  bool barShown = false;
  bool gameEnded = false;  // the recording's Esc on a screen that quits
  bool checked = false;
  double lastPass = 0;  // the page's clock at the last pass, seconds
  GameSnapshot playersGame;
  ShellActions playersActions{};
};

PageReplay pageReplay;

void endTheRecordingsGame() {
  pageReplay.gameEnded = true;
}

bool recordingsGameEnded() {
  return pageReplay.gameEnded;
}

// The browser allows fullscreen only inside a key press of the watcher's, never for a recording.
void leaveFullscreenAlone() {}

void noteCheck(const Command&, uint64_t) {
  pageReplay.checked = true;
}

bool holdsAFrame(const CheckedRecording& recording) {
  for (const Command& command : recording.commands) {
    if (command.kind == CommandKind::Frames) return true;
  }
  return false;
}

bool refuse(PageReplayStart& start, PageRefusal refusal, std::string problem, int line = 0) {
  start.refusal = refusal;
  start.problem = std::move(problem);
  start.line = line;
  return false;
}

bool checkPageRecording(std::string_view text, CheckedRecording& recording,
                        PageReplayStart& start) {
  if (text.size() > kLargestRecording) {
    return refuse(start, PageRefusal::TooLong,
                  "longer than " + std::to_string(kLargestRecording >> 20) + " MiB");
  }
  ScriptError error;
  if (!checkRecording(text, recording, error)) {
    return refuse(start, PageRefusal::NotARecording,
                  "line " + std::to_string(error.line) + ": " + error.message, error.line);
  }
  if (!holdsAFrame(recording)) return refuse(start, PageRefusal::NoFrames, "no frame to show");
  start.versionNote = otherVersionNote(recording);
  start.cutLine = recording.cutLine;
  return true;
}

void preparePicture() {
  const Replay& replay = pageReplay.paced.replay;
  pageReplay.barShown = replayBarShown(replay);
  if (pageReplay.barShown) drawReplayBar(pageReplay.canvas, replay, pageReplay.withBar);
}

}  // namespace

bool startPageReplay(std::string_view text, double now, const ShellActions& playersActions,
                     PageReplayStart& start) {
  start = PageReplayStart{};
  CheckedRecording recording;
  if (!checkPageRecording(text, recording, start)) return false;
  leavePageReplay();  // a second file dropped while one plays takes its place
  // The player lets go of whatever they held, as when the page loses the focus: written to the
  // session's recording, so that it replays the same.
  feedFocusLost();
  pageReplay.playersGame = takeSnapshot();
  pageReplay.playersActions = playersActions;
  keepNoSave();
  setShellActions(ShellActions{leaveFullscreenAlone, endTheRecordingsGame});
  pageReplay.on = true;
  pageReplay.gameEnded = false;
  pageReplay.checked = false;
  pageReplay.canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  pageReplay.paced.toldCheck = noteCheck;
  // The page's sound plays the frames' cues; it cannot take a mixer over, so the replay keeps none.
  startPacedReplay(pageReplay.paced, std::move(recording), now, false);
  pageReplay.paced.replay.gameEnded = recordingsGameEnded;
  pageReplay.lastPass = now;
  preparePicture();
  return true;
}

bool pageReplaying() {
  return pageReplay.on;
}

PageReplayPass pageReplayPass(double now) {
  if (!pageReplay.on) return PageReplayPass::Ended;
  if (now - pageReplay.lastPass > kLongestRefreshGap) restartFrameInterval(pageReplay.paced, now);
  pageReplay.lastPass = now;
  switch (paceReplay(pageReplay.paced, pageReplay.canvas, now)) {
    case PacedStep::Waiting:
      return PageReplayPass::Waiting;
    case PacedStep::Shown:
      preparePicture();
      return PageReplayPass::Show;
    case PacedStep::Quit:
    case PacedStep::Ended:
      break;
  }
  runRemainingChecks(pageReplay.paced, pageReplay.canvas);
  return PageReplayPass::Ended;
}

void steerPageReplay(const ReplayKeyPress& press) {
  if (!pageReplay.on) return;
  pressReplayKey(pageReplay.paced.replay, press.key, press.tenth);
  preparePicture();
}

const Canvas& pageReplayPicture() {
  return pageReplay.barShown ? pageReplay.withBar : pageReplay.canvas;
}

CanvasOffset pageReplayShake() {
  return pageReplay.paced.replay.shown.shake;
}

const Canvas& pageReplayCanvas() {
  return pageReplay.canvas;
}

PageReplayState pageReplayState() {
  const Replay& replay = pageReplay.paced.replay;
  return PageReplayState{replay.frame,          replayFrameCount(replay),    replay.paused,
                         replaySeeking(replay), kReplaySpeeds[replay.speed], pageReplay.checked,
                         pageReplay.paced.same};
}

void leavePageReplay() {
  if (!pageReplay.on) return;
  endReplay(pageReplay.paced.replay);
  restoreSnapshot(pageReplay.playersGame);
  setShellActions(pageReplay.playersActions);
  keepSavesAgain();
  pageReplay.on = false;
  pageReplay.paced.replay = Replay{};  // its commands and keyframes go now
  // The keys the recording left held are let go, in the player's game and in its recording.
  feedFocusLost();
}
