// The captions board: which sounds are captioned, from which side, and for how long.
#include "app/captions.h"

#include <algorithm>

#include "audio/sounds.h"
#include "game/captions.h"
#include "game/game.h"

CaptionBoard captionBoard;

namespace {

constexpr double kLeastShown = 1.0;  // seconds every caption stays, however short its sound
// A source this far or farther from the reticle is heard from its side.
constexpr double kSideReach = kCanvasWidth / 6.0;

struct CaptionedCue {
  CueKind kind;
  TextId text;
};

constexpr CaptionedCue kCaptioned[] = {
    {CueKind::Chainsaw, TextId::CaptionChainsawIdle},
    {CueKind::ChainsawWindup, TextId::CaptionChainsawWindup},
    {CueKind::StrikeHit, TextId::CaptionChainsawStrike},
    {CueKind::StrikeMissed, TextId::CaptionChainsawMiss},
    {CueKind::GunmanAim, TextId::CaptionGunmanAim},
    {CueKind::GunmanShotHit, TextId::CaptionGunmanShot},
    {CueKind::GunmanShotDodged, TextId::CaptionGunmanWhistle},
    {CueKind::CoverShot, TextId::CaptionCoverShot},
    {CueKind::ShellIn, TextId::CaptionShellIn},
    {CueKind::DryClick, TextId::CaptionDryClick},
    {CueKind::ShotRefused, TextId::CaptionShotRefused},
    {CueKind::Heartbeat, TextId::CaptionHeartbeat},
    {CueKind::CoverBreaks, TextId::CaptionCoverBreaks},
    {CueKind::ScareFace, TextId::CaptionScare},
};

const CaptionedCue* captionedCue(CueKind kind) {
  for (const CaptionedCue& captioned : kCaptioned) {
    if (captioned.kind == kind) return &captioned;
  }
  return nullptr;
}

bool isState(CueKind kind) {
  return static_cast<int>(kind) >= kEventKindCount;
}

CaptionSide sideOf(float x) {
  if (x <= kReticleX - kSideReach) return CaptionSide::Left;
  if (x >= kReticleX + kSideReach) return CaptionSide::Right;
  return CaptionSide::Centre;
}

Caption* shownCaption(TextId text) {
  for (int i = 0; i < captionBoard.count; ++i) {
    if (captionBoard.lines[i].text == text) return &captionBoard.lines[i];
  }
  return nullptr;
}

void removeLine(int index) {
  std::copy(captionBoard.lines + index + 1, captionBoard.lines + captionBoard.count,
            captionBoard.lines + index);
  captionBoard.count -= 1;
}

// A sound heard again while its caption shows moves that caption to the top, anew.
void putOnTop(const Caption& caption) {
  if (Caption* shown = shownCaption(caption.text))
    removeLine(static_cast<int>(shown - captionBoard.lines));
  const int kept = std::min(captionBoard.count, kCaptionLines - 1);
  std::copy_backward(captionBoard.lines, captionBoard.lines + kept, captionBoard.lines + kept + 1);
  captionBoard.lines[0] = caption;
  captionBoard.count = kept + 1;
}

void captionEvent(const CaptionedCue& captioned, const Cue& cue) {
  const Sound* sound = soundForCue(cue.kind);
  const double length = sound ? soundLength(*sound) : 0;
  putOnTop({captioned.text, sideOf(cue.x), 0, length, false});
}

// A state's caption appears as its sound starts, follows its source's side while it holds, and
// from the frame it stops counts only its least time.
void captionState(const CaptionedCue& captioned, const Cue& cue) {
  bool& heard = captionBoard.stateHeard[static_cast<int>(cue.kind)];
  const bool on = cue.amount > 0;
  if (on && !heard) putOnTop({captioned.text, sideOf(cue.x), 0, 0, true});
  if (Caption* shown = shownCaption(captioned.text)) {
    shown->lasting = on;
    if (on) shown->side = sideOf(cue.x);
  }
  heard = on;
}

}  // namespace

void captionCues(const Cue* cues, int count) {
  for (int i = 0; i < count; ++i) {
    const CaptionedCue* captioned = captionedCue(cues[i].kind);
    if (!captioned) continue;
    if (isState(cues[i].kind)) {
      captionState(*captioned, cues[i]);
    } else {
      captionEvent(*captioned, cues[i]);
    }
  }
}

void advanceCaptions(double dt) {
  for (int i = captionBoard.count - 1; i >= 0; --i) {
    Caption& caption = captionBoard.lines[i];
    caption.shownFor += dt;
    decayTimer(caption.soundLeft, dt);
    if (!caption.lasting && caption.soundLeft <= 0 && caption.shownFor >= kLeastShown)
      removeLine(i);
  }
}

void clearCaptions() {
  captionBoard = CaptionBoard{};
}
