// The cues the rules and the frame note: one for each event a player should hear, the sting of
// each screen entered, the states the lasting sounds follow, and nothing that changes the game.
#include "game/cues.h"

#include <functional>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/input.h"
#include "app/sound.h"
#include "audio/mixer.h"
#include "game/fields.h"
#include "tests/app_support.h"
#include "tests/rules_support.h"

namespace {

// Holds only what the latest call of capture brought, so a test must look at it before it runs
// another frame. SetUp empties it between cases.
std::vector<Cue> passed;
// Shared by both plays of the last test, which resets it before each play so that no sound is left
// over from the one before.
Mixer mixer;

// Plays each frame's cues through the mixer, 800 samples (a sixtieth of a second) a frame.
void mixFrame(const Cue* cues, int count) {
  // Two floats for each of the 800 samples asked of the mixer below. Nothing reads the result; the
  // buffer is there so that the mixer does its full work, and the next frame overwrites it.
  static float samples[2 * 800];
  // The cues go in before the mixing so that this frame's samples are made with them already
  // applied.
  for (int i = 0; i < count; ++i) applyCue(mixer, cues[i]);
  mixSamples(mixer, samples, 800);
}

// Reads the cues still waiting in pendingCues, so call it before a frame or passInputCues empties
// the list. Order and repeats are kept: two shells pushed in give ShellIn twice.
std::vector<CueKind> notedEvents() {
  std::vector<CueKind> kinds;
  for (int i = 0; i < pendingCues.count; ++i) {
    // This rests on the order of CueKind: the events stand before kEventKindCount and the lasting
    // states from it on. A new event placed after that bound would be dropped here unnoticed.
    if (static_cast<int>(pendingCues.cues[i].kind) < kEventKindCount) {
      kinds.push_back(pendingCues.cues[i].kind);
    }
  }
  return kinds;
}

// Turns a list into one line of text so that a failed comparison prints cue names instead of
// numbers. No cues give an empty text, which is how the cases that expect silence compare.
std::string names(const std::vector<CueKind>& kinds) {
  std::string text;
  for (CueKind kind : kinds) text += std::string(cueKindName(kind)) + " ";
  return text;
}

void capture(const Cue* cues, int count) {
  // Copies the cues, replacing those of the call before. That replacement lets a test see that a
  // cue is not passed a second time.
  passed.assign(cues, cues + count);
}

// The value of the state cue of this kind in the last frame passed on.
const Cue* passedState(CueKind kind) {
  // Takes the first match. The pointer leads into passed, so the next capture or SetUp makes it
  // invalid; ask again after each frame.
  for (const Cue& cue : passed) {
    if (cue.kind == kind) return &cue;
  }
  return nullptr;
}

struct CueTest : ShellGame {
  // Besides running before each test, this is called by hand at the start of every case in the
  // tables below, so it must put back whatever a case may have changed.
  void SetUp() override {
    ShellGame::SetUp();
    pendingCues.count = 0;
    soundOn = true;
    passed.clear();
    setCueSink(capture);
  }
  void TearDown() override {
    // The sink is global and would otherwise go on calling into this file during later tests.
    setCueSink(nullptr);
    soundOn = true;
  }
};

// VOK in the middle of the reticle with the gun raised.
void gunmanUnderRaisedSights() {
  game.st = Level2;
  game.aimBlend = 1;
  game.mx = 0;
}

// Z19 lit, up and in the middle of the reticle with the gun raised.
void stalkerUnderRaisedSights() {
  game.st = Level1;
  game.flashlight = 1;
  game.aimBlend = 1;
  game.mx = 0;
}

// Z19 at the last frame of a wind-up, far from its next decision.
void strikeDue() {
  game.st = Level1;
  game.sw = 100;
  // Shorter than the 0.05 s step of stalkerFrame, so a single step brings the strike to its end.
  game.windupTimer = 0.01;
  game.strikePending = 1;
  game.windupStartedAt = game.runClock;
}

// VOK at the last frame of his aim; the cover is already gone, so no cover shot is heard.
void aimedShotDue() {
  game.st = Level2;
  game.gunmanAiming = 1;
  game.rt = 0.01;
  game.aimStartedAt = 0;
  game.coverDestroyed = 1;
  game.cover = 0;
}

// Steps the rules directly and not through updateFrame, which would pass the noted cues on and
// empty the list before notedEvents could read it.
void stalkerFrame() {
  updateTimers(0.05);
  updateStalker(0.05);
}

void gunmanFrame() {
  updateTimers(0.05);
  updateGunman(0.05);
}

TEST_F(CueTest, EachRuleEventNotesItsCue) {
  using enum CueKind;
  const struct {
    const char* event;
    std::function<void()> setUp;
    std::function<void()> act;
    std::vector<CueKind> heard;
  } cases[] = {
      {"a raised shot past VOK",
       [] {
         gunmanUnderRaisedSights();
         game.mx = 300;
       },
       fireWeapon,
       {ShotRaised}},
      {"a raised shot into VOK", gunmanUnderRaisedSights, fireWeapon, {ShotRaised, GunmanHit}},
      {"the shot that beats VOK",
       [] {
         gunmanUnderRaisedSights();
         game.gunmanHp = 1;
       },
       fireWeapon,
       {ShotRaised, GunmanHit, GunmanDefeated}},
      {"a hip shot that flies wide",
       [] {
         game.st = Level2;
         // Picks a seed whose first draw is at least 0.15, so this hip shot misses on every run
         // and only the gun itself is heard.
         seedWhoseFirstDraw([](double r) { return r >= 0.15; });
       },
       fireWeapon,
       {ShotHip}},
      {"a shot asked of an empty magazine",
       [] {
         game.st = Level2;
         game.ammo = 0;
       },
       fireWeapon,
       {DryClick}},
      // Every pull of the trigger answers, even when no shell is fired.
      {"a shot in the dark is refused", [] { game.st = Level1; }, fireWeapon, {ShotRefused}},
      {"a shot at Z19 down is refused",
       [] {
         game.st = Level1;
         game.flashlight = 1;
         game.stalkerDownTimer = 1;
       },
       fireWeapon,
       {ShotRefused}},
      {"a shot while reloading is refused",
       [] {
         game.st = Level2;
         game.reloading = 1;
       },
       fireWeapon,
       {ShotRefused}},
      {"a shot while pumping is refused",
       [] {
         game.st = Level2;
         game.pumpTimer = 0.2;
       },
       fireWeapon,
       {ShotRefused}},
      {"the pump completes",
       [] {
         game.st = Level2;
         // Unlike the 0.2 of the refused shot above, 0.01 runs out within the one 0.05 s step, so
         // the pump completes in it.
         game.pumpTimer = 0.01;
       },
       gunmanFrame,
       {Pump}},
      {"one shell pushed in",
       [] {
         game.ammo = 5;
         game.reloading = 1;
         game.reloadClock = 0.1;
       },
       [] { advanceReload(0.03); },
       {ShellIn}},
      {"two shells in one long frame",
       [] {
         game.ammo = 5;
         game.reloading = 1;
         // Starting from 0.2, a step of 0.05 makes two shells due in one call. Each must have its
         // own cue, however long the frame was.
         game.reloadClock = 0.2;
       },
       [] { advanceReload(0.05); },
       {ShellIn, ShellIn}},
      {"the flashlight switched",
       [] { game.st = Level1; },
       [] { handleKeyDown(kKeyN); },
       {FlashlightClick}},
      {"a dodge step", [] { game.st = Level1; }, startDodge, {DodgeStep}},
      {"Z19's strike lands", strikeDue, stalkerFrame, {StrikeHit}},
      {"Z19's strike lands in cheat mode",
       [] {
         strikeDue();
         // Cheat mode must not silence the blow: the same cue is expected as in the plain case.
         game.cheatMode = true;
       },
       stalkerFrame,
       {StrikeHit}},
      {"Z19's strike dodged",
       [] {
         strikeDue();
         // Outlasts the 0.05 s step, so the dodge is still running when the strike falls.
         game.dodgeTimer = 0.5;
       },
       stalkerFrame,
       {StrikeMissed}},
      {"a hit on Z19", stalkerUnderRaisedSights, fireWeapon, {ShotRaised, StalkerHit}},
      {"Z19 knocked down",
       [] {
         stalkerUnderRaisedSights();
         // With one point left the same shot both hits and knocks down, and the two cues are
         // expected in that order after the shot's own.
         game.stalkerHp = 1;
       },
       fireWeapon,
       {ShotRaised, StalkerHit, StalkerDown}},
      {"VOK shoots into the cover",
       [] {
         game.st = Level2;
         game.gunmanAiming = 1;
         game.rt = 2;
         game.gunmanFireClock = 0.58;
       },
       gunmanFrame,
       {CoverShot}},
      {"the cover's last point goes",
       [] {
         game.st = Level2;
         game.gunmanAiming = 1;
         game.rt = 2;
         game.gunmanFireClock = 0.58;
         // The shot that takes the last point is heard as CoverBreaks alone, in place of
         // CoverShot.
         game.cover = 1;
       },
       gunmanFrame,
       {CoverBreaks}},
      {"VOK's aimed shot lands", aimedShotDue, gunmanFrame, {GunmanShotHit}},
      {"VOK's aimed shot dodged",
       [] {
         aimedShotDue();
         game.dodgeTimer = 0.3;
         // Later than the aim's start, which aimedShotDue puts at 0, so this dodge began during
         // the aim it is to escape.
         game.dodgeStartedAt = 2.7;
       },
       gunmanFrame,
       {GunmanShotDodged}},
      {"the scare's face shows",
       [] {
         game.st = Level1;
         game.lv = 29.99;
       },
       stalkerFrame,
       {ScareFace}},
      {"a sensitivity step",
       [] { game.st = Settings; },
       [] { handleKeyDown(kKeyRight); },
       {SensitivityTick}},
      {"the sensitivity set back",
       [] { game.st = Settings; },
       [] { handleKeyDown(kKeyR); },
       {SensitivityTick}},
      {"a quiet frame of level 1",
       [] {
         game.st = Level1;
         game.sw = 100;
       },
       stalkerFrame,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    SetUp();
    c.setUp();
    // Anything noted while the case was being prepared is thrown away, so only the cues of the act
    // are compared.
    pendingCues.count = 0;
    c.act();
    EXPECT_EQ(names(notedEvents()), names(c.heard));
  }
}

// The hit and the strike are heard where the enemy stands on the canvas.
TEST_F(CueTest, EnemySoundsComeFromWhereTheEnemyIsDrawn) {
  stalkerUnderRaisedSights();
  game.mx = 60;
  game.viewOffset.x = 20;
  fireWeapon();
  // Stops the test if the list is not as expected, because the next lines read the first two
  // entries by index.
  ASSERT_EQ(names(notedEvents()), names({CueKind::ShotRaised, CueKind::StalkerHit}));
  EXPECT_FLOAT_EQ(pendingCues.cues[0].x, 480);
  // With these numbers 0.625 * 60 is 37.5, plus 480 and less the view's shift of 20 gives 497.5.
  // The gun's own cue above stays at 480 although the view has moved.
  EXPECT_FLOAT_EQ(pendingCues.cues[1].x, 0.625 * 60 + 480 - 20);
}

TEST_F(CueTest, AScreenEnteredSoundsItsStingOnce) {
  const struct {
    ScreenState from;
    ScreenState to;
    std::vector<CueKind> heard;
  } cases[] = {
      {Level1, Dead, {CueKind::DeathSting}},
      {Level2, Dead, {CueKind::DeathSting}},
      {Level1, LevelCleared, {CueKind::ClearedSting}},
      {Level2, Ending, {CueKind::EndingSting}},
      {Title, Level1, {}},
      {LevelCleared, Level2, {}},
      {Title, Settings, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    SetUp();
    game.st = c.from;
    // Large enough that the three short frames of a case cannot run it out, so the cleared screen
    // does not move on by itself.
    game.clearedCountdown = 40;
    // A first frame on the old screen, so that the change made next is seen as a screen being
    // entered.
    updateFrame(0.017);
    game.st = c.to;
    pendingCues.count = 0;
    updateFrame(0.017);
    std::vector<CueKind> events;
    for (const Cue& cue : passed) {
      if (static_cast<int>(cue.kind) < kEventKindCount) events.push_back(cue.kind);
    }
    EXPECT_EQ(names(events), names(c.heard));
    // One more frame on the same screen: a sting that sounded again would show up here.
    updateFrame(0.017);
    EXPECT_EQ(passedState(CueKind::DeathSting), nullptr);
    EXPECT_EQ(passedState(CueKind::ClearedSting), nullptr);
    EXPECT_EQ(passedState(CueKind::EndingSting), nullptr);
  }
}

TEST_F(CueTest, TheLastingSoundsFollowTheState) {
  // A case lists only the states it is about; the other states passed in that frame go unchecked.
  struct Expected {
    CueKind kind;
    float amount;
  };
  const struct {
    const char* state;
    std::function<void()> setUp;
    std::vector<Expected> expected;
  } cases[] = {
      {"the title",
       [] { game.st = Title; },
       {{CueKind::Chainsaw, 0},
        {CueKind::RoomTone, 0},
        {CueKind::GunmanAim, 0},
        {CueKind::Heartbeat, 0}}},
      {"level 1 in the dark",
       [] {
         game.st = Level1;
         game.sw = 100;
       },
       {{CueKind::Chainsaw, 1},
        {CueKind::ChainsawLight, 0},
        {CueKind::RoomTone, 1},
        {CueKind::ChainsawWindup, 0}}},
      {"Z19 lit and half wound up",
       [] {
         game.st = Level1;
         game.sw = 100;
         game.flashlight = 1;
         // After the frame 0.275 s is left, and the expected amount of 0.5 makes that half of a
         // 0.55 s wind-up.
         game.windupTimer = 0.275 + 0.017;  // the frame takes 0.017 s off
         game.strikePending = 1;
       },
       {{CueKind::Chainsaw, 1}, {CueKind::ChainsawLight, 1}, {CueKind::ChainsawWindup, 0.5f}}},
      {"Z19 down",
       [] {
         game.st = Level1;
         game.stalkerDownTimer = 2;
       },
       {{CueKind::Chainsaw, 0}, {CueKind::RoomTone, 1}}},
      {"one heart left",
       [] {
         game.st = Level1;
         game.sw = 100;
         // Together with the next case this fixes the border: the heartbeat is on at one heart and
         // off at two.
         game.hearts = 1;
       },
       {{CueKind::Heartbeat, 1}}},
      {"two hearts left",
       [] {
         game.st = Level1;
         game.sw = 100;
         game.hearts = 2;
       },
       {{CueKind::Heartbeat, 0}}},
      {"VOK a quarter into his aim",
       [] {
         game.st = Level2;
         game.gunmanAiming = 1;
         game.rt = 2.25 + 0.017;
       },
       {{CueKind::GunmanAim, 0.25f}, {CueKind::Chainsaw, 0}}},
      {"VOK pausing",
       [] {
         game.st = Level2;
         game.rt = 0.5;
       },
       {{CueKind::GunmanAim, 0}}},
      {"the blackout",
       [] {
         game.st = Level2;
         game.scareTimer = 0.5;
       },
       {{CueKind::Blackout, 1}}},
      {"sound switched off", [] { soundOn = false; }, {{CueKind::SoundSwitch, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    SetUp();
    c.setUp();
    updateFrame(0.017);
    for (const Expected& expected : c.expected) {
      const Cue* cue = passedState(expected.kind);
      // A state must be passed even when its amount is 0, so a missing cue is a failure here and
      // not a silent zero.
      ASSERT_NE(cue, nullptr) << cueKindName(expected.kind);
      // The amounts are floats worked out from timers the frame has just changed, so they are
      // compared within a small tolerance.
      EXPECT_NEAR(cue->amount, expected.amount, 1e-4) << cueKindName(expected.kind);
    }
  }
}

TEST_F(CueTest, EachFramePassesItsCuesOnceAndStartsEmpty) {
  game.st = Level2;
  game.ammo = 0;
  // Noted between frames; the next frame must pass it on, and the one after must not repeat it.
  fireWeapon();
  updateFrame(0.017);
  EXPECT_EQ(pendingCues.count, 0);
  EXPECT_NE(passedState(CueKind::DryClick), nullptr);
  updateFrame(0.017);
  EXPECT_EQ(passedState(CueKind::DryClick), nullptr);
}

// A key's cues reach the sink as the key is handled, not at the frame's end; the switch's state
// goes first so that the mixer plays them; with sound off nothing goes.
TEST_F(CueTest, AnInputsCuesGoAtOnceBehindTheSwitch) {
  // Static so that the lambda below can reach it without capturing: only a lambda without captures
  // converts to a plain function pointer. It outlives the test, hence the clearing before use.
  static std::vector<Cue> heard;
  heard.clear();
  // Appends where capture would replace, so the order holds even if the cues come in several
  // calls.
  setCueSink([](const Cue* cues, int count) { heard.insert(heard.end(), cues, cues + count); });
  game.st = Level2;
  game.ammo = 0;
  handleKeyDown(kKeySpace);
  passInputCues();
  std::vector<CueKind> kinds;
  for (const Cue& cue : heard) kinds.push_back(cue.kind);
  EXPECT_EQ(names(kinds), names({CueKind::SoundSwitch, CueKind::DryClick}));
  EXPECT_EQ(heard.front().amount, 1);
  EXPECT_EQ(pendingCues.count, 0);

  heard.clear();
  soundOn = false;
  handleKeyDown(kKeySpace);
  passInputCues();
  EXPECT_TRUE(heard.empty());
  // The click is dropped, not kept back; otherwise it would sound late, once the sound was
  // switched on again.
  EXPECT_EQ(pendingCues.count, 0);
}

// The switch's state cue comes last in a frame, so the frame's events must not reach the mixer
// ahead of it: with sound off, only the states go.
TEST_F(CueTest, WithSoundOffOnlyTheStatesArePassedOn) {
  game.st = Level1;
  // SetUp left the sound on, so this first press switches it off before the flashlight's click is
  // noted, and the second press further down switches it on again.
  handleKeyDown(kKeyM);
  handleKeyDown(kKeyN);
  updateFrame(0.017);
  EXPECT_EQ(passedState(CueKind::FlashlightClick), nullptr);
  ASSERT_NE(passedState(CueKind::SoundSwitch), nullptr);
  EXPECT_EQ(passedState(CueKind::SoundSwitch)->amount, 0);
  handleKeyDown(kKeyM);
  handleKeyDown(kKeyN);
  updateFrame(0.017);
  EXPECT_NE(passedState(CueKind::FlashlightClick), nullptr);
}

// The same play with and without a mixer behind the frames: the same state and the same random
// sequence afterwards.
TEST_F(CueTest, SoundChangesNothingOfTheGame) {
  auto play = [](bool withSound) {
    // Both plays begin from the same seed and a fresh state, so the sink is the one thing that
    // differs between them.
    seedRandom(7);
    initGameState();
    resetMixer(mixer);
    setCueSink(withSound ? mixFrame : nullptr);
    handleKeyDown(kKeySpace);
    handleKeyDown(kKeyN);
    // 2400 frames of 0.017 s make 40.8 s of play, with the keys pressed at fixed frames so that
    // both plays get the same input.
    for (int frame = 0; frame < 2400; ++frame) {
      if (frame % 20 == 0) handleKeyDown(kKeySpace);
      // Shift goes down at frames 0, 100, 200 and so on, the down key at 50, 150 and so on. Shift
      // is let go at 25, 75, 125, so each press of it is held for 25 frames.
      if (frame % 50 == 0) handleKeyDown(frame % 100 == 0 ? kKeyShift : kKeyDown);
      if (frame % 50 == 25) handleKeyUp(kKeyShift);
      if (frame % 70 == 0) handleKeyDown(kKeyR);
      updateFrame(0.017);
    }
    std::string state;
    for (const GameField& field : gameFields()) {
      state += std::string(field.name) + "=" + formatFieldValue(game, field) + "\n";
    }
    // The next draw shows whether the sound used the game's random numbers: one extra draw would
    // shift the sequence even where no field had changed yet.
    return state + "next random=" + std::to_string(randomInt());
  };
  const std::string silent = play(false);
  const std::string heard = play(true);
  EXPECT_EQ(heard, silent);
  // Guards against an empty list of fields, with which the comparison above would hardly test the
  // state at all.
  EXPECT_NE(silent.find("runClock"), std::string::npos);
}

}  // namespace
