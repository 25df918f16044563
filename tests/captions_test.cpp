// Captions of the sounds: which cues are captioned and from which side, the board of three with
// the newest on top, how long each stays, and a recorded session checked against its cues frame
// by frame, down to the lines drawn in the band.
#include "app/captions.h"

#include <algorithm>
#include <vector>

#include "app/sound.h"
#include "audio/sounds.h"
#include "game/captions.h"
#include "game/view_options.h"
#include "raster/utf16.h"
#include "render/captions.h"
#include "render/hud.h"
#include "render/toolkit.h"
#include "tests/screen_pixels.h"
#include "tests/session_support.h"

namespace {

class Captions : public testing::Test {
 protected:
  void SetUp() override {
    clearCaptions();
    language = Language::Chinese;
  }
  void TearDown() override {
    viewOptions = ViewOptions{};
    language = kDefaultLanguage;
  }
};

void hear(CueKind kind, double x = kReticleX, double amount = 1) {
  const Cue cue = {kind, static_cast<float>(x), static_cast<float>(amount)};
  captionCues(&cue, 1);
}

std::vector<TextId> shownTexts() {
  std::vector<TextId> texts;
  for (int i = 0; i < captionBoard.count; ++i) texts.push_back(captionBoard.lines[i].text);
  return texts;
}

TEST_F(Captions, EachSoundThatTellsSomethingHasItsCaptionAndSide) {
  const struct {
    CueKind kind;
    double x;
    double amount;
    bool captioned;
    TextId text;
    CaptionSide side;
  } cases[] = {
      {CueKind::Chainsaw, 100, 1, true, TextId::CaptionChainsawIdle, CaptionSide::Left},
      {CueKind::ChainsawWindup, kReticleX, 0.3, true, TextId::CaptionChainsawWindup,
       CaptionSide::Centre},
      {CueKind::StrikeHit, 900, 1, true, TextId::CaptionChainsawStrike, CaptionSide::Right},
      {CueKind::StrikeMissed, 480, 1, true, TextId::CaptionChainsawMiss, CaptionSide::Centre},
      {CueKind::GunmanAim, 320, 0.5, true, TextId::CaptionGunmanAim, CaptionSide::Left},
      {CueKind::GunmanAim, 321, 0.5, true, TextId::CaptionGunmanAim, CaptionSide::Centre},
      {CueKind::GunmanShotHit, 639, 1, true, TextId::CaptionGunmanShot, CaptionSide::Centre},
      {CueKind::GunmanShotDodged, 640, 1, true, TextId::CaptionGunmanWhistle, CaptionSide::Right},
      {CueKind::CoverShot, 480, 1, true, TextId::CaptionCoverShot, CaptionSide::Centre},
      {CueKind::ShellIn, 480, 1, true, TextId::CaptionShellIn, CaptionSide::Centre},
      {CueKind::DryClick, 480, 1, true, TextId::CaptionDryClick, CaptionSide::Centre},
      {CueKind::ShotRefused, 480, 1, true, TextId::CaptionShotRefused, CaptionSide::Centre},
      {CueKind::Heartbeat, 480, 1, true, TextId::CaptionHeartbeat, CaptionSide::Centre},
      {CueKind::CoverBreaks, 480, 1, true, TextId::CaptionCoverBreaks, CaptionSide::Centre},
      {CueKind::ScareFace, 480, 1, true, TextId::CaptionScare, CaptionSide::Centre},
      // The player's own gun and the rest tell nothing a picture does not.
      {CueKind::ShotHip, 480, 1, false, TextId::Count, CaptionSide::Centre},
      {CueKind::Pump, 480, 1, false, TextId::Count, CaptionSide::Centre},
      {CueKind::RoomTone, 480, 1, false, TextId::Count, CaptionSide::Centre},
      {CueKind::SoundSwitch, 480, 1, false, TextId::Count, CaptionSide::Centre},
      // A state that is off starts no caption.
      {CueKind::Chainsaw, 480, 0, false, TextId::Count, CaptionSide::Centre},
      {CueKind::GunmanAim, 480, 0, false, TextId::Count, CaptionSide::Centre},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << cueKindName(c.kind) << " at " << c.x);
    clearCaptions();
    hear(c.kind, c.x, c.amount);
    ASSERT_EQ(captionBoard.count, c.captioned ? 1 : 0);
    if (!c.captioned) continue;
    EXPECT_EQ(captionBoard.lines[0].text, c.text);
    EXPECT_EQ(captionBoard.lines[0].side, c.side);
  }
}

TEST_F(Captions, AtMostThreeTheNewestOnTopAndASoundHeardAgainMovesUp) {
  hear(CueKind::ShellIn);
  hear(CueKind::CoverShot);
  hear(CueKind::DryClick);
  EXPECT_EQ(shownTexts(), (std::vector{TextId::CaptionDryClick, TextId::CaptionCoverShot,
                                       TextId::CaptionShellIn}));
  hear(CueKind::CoverBreaks);
  EXPECT_EQ(shownTexts(), (std::vector{TextId::CaptionCoverBreaks, TextId::CaptionDryClick,
                                       TextId::CaptionCoverShot}));
  advanceCaptions(0.5);
  hear(CueKind::CoverShot, 900);
  EXPECT_EQ(shownTexts(), (std::vector{TextId::CaptionCoverShot, TextId::CaptionCoverBreaks,
                                       TextId::CaptionDryClick}));
  EXPECT_EQ(captionBoard.lines[0].shownFor, 0);
  EXPECT_EQ(captionBoard.lines[0].side, CaptionSide::Right);
}

// Each event's caption stays for its sound's length or 1 s, whichever is longer: it is there one
// step before that moment and gone one step after.
TEST_F(Captions, AnEventStaysAsLongAsItsSoundAndAtLeastOneSecond) {
  const double step = 1.0 / 60;
  for (CueKind kind : {CueKind::DryClick, CueKind::StrikeHit, CueKind::GunmanShotDodged,
                       CueKind::CoverBreaks, CueKind::ScareFace}) {
    SCOPED_TRACE(cueKindName(kind));
    clearCaptions();
    const double stays = std::max<double>(soundLength(*soundForCue(kind)), 1.0);
    hear(kind);
    double shown = 0;
    while (captionBoard.count == 1 && shown < 10) {
      advanceCaptions(step);
      shown += step;
    }
    EXPECT_GE(shown, stays - 1e-9);
    EXPECT_LT(shown, stays + step + 1e-9);
  }
}

// A lasting sound's caption appears once as it starts, follows its source's side, holds while
// the sound is on, and leaves as it stops once it has shown for 1 s.
TEST_F(Captions, ALastingSoundHoldsItsCaptionWhileItPlays) {
  const double step = 1.0 / 60;
  hear(CueKind::Chainsaw, 100);
  for (int frame = 0; frame < 300; ++frame) {
    advanceCaptions(step);
    hear(CueKind::Chainsaw, frame < 150 ? 100 : 800);
  }
  ASSERT_EQ(shownTexts(), std::vector{TextId::CaptionChainsawIdle});
  EXPECT_EQ(captionBoard.lines[0].side, CaptionSide::Right);
  hear(CueKind::Chainsaw, 800, 0);
  advanceCaptions(step);
  EXPECT_EQ(captionBoard.count, 0);

  // A heartbeat heard for a moment still shows for 1 s.
  hear(CueKind::Heartbeat);
  advanceCaptions(0.2);
  hear(CueKind::Heartbeat, kReticleX, 0);
  advanceCaptions(0.7);
  EXPECT_EQ(shownTexts(), std::vector{TextId::CaptionHeartbeat});
  advanceCaptions(0.11);
  EXPECT_EQ(captionBoard.count, 0);
}

// A state pushed off by three newer captions does not come back every frame while it holds: it
// returns only when its sound starts again.
TEST_F(Captions, AStatePushedOffReturnsOnlyWhenItsSoundStartsAgain) {
  hear(CueKind::Chainsaw);
  hear(CueKind::ShellIn);
  hear(CueKind::CoverShot);
  hear(CueKind::DryClick);
  hear(CueKind::Chainsaw);
  EXPECT_EQ(shownTexts(), (std::vector{TextId::CaptionDryClick, TextId::CaptionCoverShot,
                                       TextId::CaptionShellIn}));
  hear(CueKind::Chainsaw, kReticleX, 0);
  hear(CueKind::Chainsaw);
  EXPECT_EQ(captionBoard.lines[0].text, TextId::CaptionChainsawIdle);
}

// Sound switched off still captions the events the mixer would have heard.
TEST_F(Captions, CaptionsComeWithSoundSwitchedOff) {
  soundOn = false;
  emitCue(CueKind::CoverBreaks, 700);
  passFrameCues();
  soundOn = true;
  ASSERT_GE(captionBoard.count, 1);
  EXPECT_EQ(captionBoard.lines[0].text, TextId::CaptionCoverBreaks);
}

// Where a drawn text lies: its advance across, a line of 1.3 em down.
Box textBox(const std::string& text, int x, int y, int pixelSize, int align) {
  char16_t units[kMaxTextUnits + 1];
  const int length = utf8ToUtf16(text.c_str(), units);
  const int width = measureTextWidth(units, length, pixelSize);
  const int left = align == AlignRight ? x - width : align == AlignCenter ? x - width / 2 : x;
  return {left, y, left + width, y + pixelSize * 13 / 10};
}

bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<Cue> heardThisFrame;

void collectCues(const Cue* cues, int count) {
  heardThisFrame.insert(heardThisFrame.end(), cues, cues + count);
}

// The test's own list of what each captioned cue shows; TextId::Count for the rest.
TextId captionOf(CueKind kind) {
  switch (kind) {
    case CueKind::Chainsaw:
      return TextId::CaptionChainsawIdle;
    case CueKind::ChainsawWindup:
      return TextId::CaptionChainsawWindup;
    case CueKind::StrikeHit:
      return TextId::CaptionChainsawStrike;
    case CueKind::StrikeMissed:
      return TextId::CaptionChainsawMiss;
    case CueKind::GunmanAim:
      return TextId::CaptionGunmanAim;
    case CueKind::GunmanShotHit:
      return TextId::CaptionGunmanShot;
    case CueKind::GunmanShotDodged:
      return TextId::CaptionGunmanWhistle;
    case CueKind::CoverShot:
      return TextId::CaptionCoverShot;
    case CueKind::ShellIn:
      return TextId::CaptionShellIn;
    case CueKind::DryClick:
      return TextId::CaptionDryClick;
    case CueKind::ShotRefused:
      return TextId::CaptionShotRefused;
    case CueKind::Heartbeat:
      return TextId::CaptionHeartbeat;
    case CueKind::CoverBreaks:
      return TextId::CaptionCoverBreaks;
    case CueKind::ScareFace:
      return TextId::CaptionScare;
    default:
      return TextId::Count;
  }
}

// The recorded play-through, frame by frame: every caption that appears comes in the frame its
// sound's cue reaches the sink, every captioned event of a frame is on the board (unless more than
// three came at once), a caption leaves only once pushed off or shown 1 s with its sound over,
// and on the level screens the band draws the board's lines, newest on top, at its place.
TEST_F(Captions, ARecordedSessionsCaptionsFollowItsCuesFrameByFrame) {
  setCueSink(collectCues);
  std::vector<DrawnText> drawn;
  noteDrawnTexts(&drawn);
  CaptionBoard before{};
  bool stateOn[kCueKindCount] = {};
  int captionsSeen = 0;
  int framesWithCaptionsDrawn = 0;
  // The start-up reset puts every option back to its default, so the session sets its own.
  playSession("option captions 1\n" + fixtureScript("playthrough.txt"), [&](const Canvas&,
                                                                            double dt) {
    std::vector<TextId> starting;
    for (const Cue& cue : heardThisFrame) {
      const int kind = static_cast<int>(cue.kind);
      const TextId text = captionOf(cue.kind);
      if (text == TextId::Count) continue;
      if (kind < kEventKindCount) {
        starting.push_back(text);
      } else {
        if (cue.amount > 0 && !stateOn[kind]) starting.push_back(text);
        stateOn[kind] = cue.amount > 0;
      }
    }
    int fresh = 0;
    for (int i = 0; i < captionBoard.count; ++i) {
      const Caption& caption = captionBoard.lines[i];
      if (caption.shownFor != 0) continue;
      EXPECT_EQ(i, fresh) << "a new caption below an older one";
      EXPECT_NE(std::find(starting.begin(), starting.end(), caption.text), starting.end())
          << "a caption with no sound starting in its frame";
      fresh += 1;
    }
    if (starting.size() <= kCaptionLines) {
      for (const TextId text : starting) {
        const bool shown =
            std::any_of(captionBoard.lines, captionBoard.lines + fresh,
                        [&](const Caption& caption) { return caption.text == text; });
        EXPECT_TRUE(shown) << "no caption for a sound of its frame: " << static_cast<int>(text);
      }
    } else {
      EXPECT_EQ(fresh, kCaptionLines);
    }
    for (int i = 0; i < before.count; ++i) {
      const Caption& old = before.lines[i];
      const bool kept = std::any_of(captionBoard.lines, captionBoard.lines + captionBoard.count,
                                    [&](const Caption& now) { return now.text == old.text; });
      if (kept) continue;
      const bool pushed = fresh > 0 && captionBoard.count == kCaptionLines;
      const bool over = old.shownFor + dt >= 1 - 1e-9 && old.soundLeft <= dt + 1e-9;
      EXPECT_TRUE(pushed || over) << "a caption left early: " << static_cast<int>(old.text);
    }
    captionsSeen += fresh;
    if (onLevel() && game.scareTimer <= 0) {
      std::vector<std::string> lines;
      std::vector<const DrawnText*> others;
      for (const DrawnText& text : drawn) {
        if (text.x != kCaptionRight || text.align != AlignRight || text.y < kCaptionTop) {
          others.push_back(&text);
          continue;
        }
        EXPECT_EQ(text.y, kCaptionTop + static_cast<int>(lines.size()) * kCaptionLineStep);
        lines.push_back(text.text);
      }
      ASSERT_EQ(static_cast<int>(lines.size()), captionBoard.count);
      for (int i = 0; i < captionBoard.count; ++i) EXPECT_EQ(lines[i], captionLine(i));
      // The band hides no text of the heads-up display, nor the reticle.
      for (int i = 0; i < captionBoard.count; ++i) {
        const Box band = textBox(lines[i], kCaptionRight, kCaptionTop + i * kCaptionLineStep,
                                 kCaptionTextSize, AlignRight);
        EXPECT_FALSE(band.left <= kReticleX && kReticleX < band.right && band.top <= kReticleY &&
                     kReticleY < band.bottom);
        for (const DrawnText* other : others) {
          const Box box = textBox(other->text, other->x, other->y, other->pixelSize, other->align);
          EXPECT_FALSE(overlap(band, box)) << lines[i] << " hides " << other->text;
        }
      }
      framesWithCaptionsDrawn += captionBoard.count > 0;
    }
    before = captionBoard;
    heardThisFrame.clear();
    drawn.clear();
  });
  noteDrawnTexts(nullptr);
  setCueSink(nullptr);
  EXPECT_GT(captionsSeen, 20);
  EXPECT_GT(framesWithCaptionsDrawn, 500);
}

}  // namespace
