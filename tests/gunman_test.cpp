// VOK on level 2: the pause-and-aim cycle, the dodge rule of the aimed shot, the cover.
#include "tests/rules_support.h"

namespace {

// Drives updateGunman on the global game state and checks what pauses, aims and shots do to
// hearts, cover, clocks and shake. The fixture enters level 2 afresh before a test, and table
// tests call SetUp again for each row so that damage does not carry over. Some tests play whole
// frames through frame(); others plant the state just before an event and call updateGunman alone.
constexpr double kDt = 0.05;

struct GunmanTest : ::testing::Test {
  void SetUp() override {
    freshGame();
    enterLevel2();
  }

  // One frame of the level as the frame loop runs it.
  static void frame() {
    // Timers go first, so whatever updateGunman sets, such as the shake of a shot, is untouched
    // when the frame ends and can be compared exactly.
    updateTimers(kDt);
    updateGunman(kDt);
  }

  // Plays the level until the end of the first aim; a dodge step begins `lead` seconds before
  // the aimed shot is due (none when lead is 0).
  static void playFirstAim(double lead) {
    bool dodged = false;
    for (int i = 0; i < 200; ++i) {
      const bool aiming = game.gunmanAiming != 0;
      // rt counts down to the shot during an aim. The 1e-9 absorbs the rounding of repeated 0.05
      // steps, so a lead of 0.3 does not start a frame late.
      if (aiming && lead > 0 && !dodged && game.rt <= lead + 1e-9) {
        startDodge();
        dodged = true;
      }
      frame();
      if (aiming && !game.gunmanAiming) return;
    }
    FAIL() << "the aim never ended";
  }

  // VOK at the last frame of an aim, the cover standing.
  static void aimAboutToEnd() {
    // rt is shorter than one kDt, so the next updateGunman fires the aimed shot. The clocks fit a
    // 3 s aim: begun at 5.0, now 8.0.
    game.gunmanAiming = 1;
    game.rt = 0.02;
    game.aimStartedAt = 5.0;
    game.runClock = 8.0;
  }
};

TEST_F(GunmanTest, FirstAimBeginsAfterTheOpeningPause) {
  game.runClock = 0;
  game.dodgeStartedAt = 0.1;
  game.gunmanFireClock = 0.4;
  for (int i = 0; i < 17; ++i) frame();
  EXPECT_EQ(game.gunmanAiming, 0);
  frame();  // 0.9 s
  EXPECT_EQ(game.gunmanAiming, 1);
  EXPECT_EQ(game.rt, 3.0);
  EXPECT_EQ(game.aimStartedAt, game.runClock);
  EXPECT_EQ(game.dodgedAtAim, 0);
  EXPECT_EQ(game.dodgeStartedAt, -1);
  EXPECT_EQ(game.gunmanFireClock, 0);
}

TEST_F(GunmanTest, DodgeTimedInTheLastMomentsOfTheAimAvoidsTheShot) {
  struct Case {
    double lead;
    int hearts;
    double shake;
    double hurtFlash;
  };
  // The step lasts 0.45 s: begun 0.3 s before the shot it still runs; begun 0.5 s before, not.
  const Case cases[] = {{0.3, 3, 0.18, 0}, {0.5, 2, 0.22, 0.2}, {0, 2, 0.22, 0.2}};
  for (const Case& c : cases) {
    SetUp();
    playFirstAim(c.lead);
    EXPECT_EQ(game.hearts, c.hearts) << c.lead;
    EXPECT_EQ(game.shakeTimer, c.shake) << c.lead;
    EXPECT_EQ(game.hurtFlashTimer, c.hurtFlash) << c.lead;
  }
}

TEST_F(GunmanTest, AStepRunningWhenTheAimBeginsSpoilsTheWholeAim) {
  game.runClock = 0;
  while (game.runClock < 0.7) frame();
  startDodge();
  while (!game.gunmanAiming) frame();
  EXPECT_EQ(game.dodgedAtAim, 1);
  // The step from 0.7 s was still running when the aim began at 0.9 s. This second step would
  // dodge the shot in a fresh aim, but the flag set at the start makes it a hit.
  playFirstAim(0.2);
  EXPECT_EQ(game.hearts, 2);
  EXPECT_EQ(game.hurtFlashTimer, 0.2);
}

TEST_F(GunmanTest, DodgeRuleAtTheMomentOfTheShot) {
  // A dodge needs three things at once: a step still running, dodgedAtAim at 0, and a start no
  // earlier than about 0.02 s before the aim. Rows three to five break one condition each.
  struct Case {
    const char* name;
    double dodgeTimer;
    int dodgedAtAim;
    double dodgeStartedAt;
    bool dodged;
  };
  // The aim began at runClock 5.0.
  const Case cases[] = {
      {"step begun during the aim, running", 0.1, 0, 7.8, true},
      {"step begun 0.015 s before the aim", 0.1, 0, 4.985, true},
      {"step begun 0.025 s before the aim", 0.1, 0, 4.975, false},
      {"step running since before the aim", 0.1, 1, 7.8, false},
      {"step run out", 0, 0, 7.2, false},
      {"no step", 0, 0, -1, false},
  };
  for (const Case& c : cases) {
    SetUp();
    aimAboutToEnd();
    game.dodgeTimer = c.dodgeTimer;
    game.dodgedAtAim = c.dodgedAtAim;
    game.dodgeStartedAt = c.dodgeStartedAt;
    updateGunman(kDt);
    EXPECT_EQ(game.hearts, c.dodged ? 3 : 2) << c.name;
    EXPECT_EQ(game.shakeTimer, c.dodged ? 0.18 : 0.22) << c.name;
    EXPECT_EQ(game.cover, 19) << c.name;
    EXPECT_EQ(game.gunmanAiming, 0) << c.name;
    EXPECT_EQ(game.rt, 0.9) << c.name;
    EXPECT_EQ(game.dodgedAtAim, 0) << c.name;
    EXPECT_EQ(game.dodgeStartedAt, -1) << c.name;
  }
}

TEST_F(GunmanTest, CheatModeRestoresHeartsAndKeepsTheShotsShake) {
  game.cheatMode = true;
  game.hearts = 1;
  aimAboutToEnd();
  updateGunman(kDt);
  EXPECT_EQ(game.hearts, 3);
  EXPECT_EQ(game.shakeTimer, 0.22);
  EXPECT_EQ(game.hurtFlashTimer, 0);
  EXPECT_EQ(game.cover, 19);
}

TEST_F(GunmanTest, LosingTheLastHeartEndsTheRunWithThePauseSetUp) {
  game.hearts = 1;
  aimAboutToEnd();
  updateGunman(kDt);
  EXPECT_EQ(game.hearts, 0);
  EXPECT_EQ(game.playerDead, 1);
  EXPECT_EQ(game.st, Dead);
  EXPECT_EQ(game.hurtFlashTimer, 0.2);
  EXPECT_EQ(game.gunmanAiming, 0);
  EXPECT_EQ(game.rt, 0.9);
}

TEST_F(GunmanTest, ShotsIntoTheCoverComeEvery06SecondsOfTheAim) {
  struct Case {
    int aiming;
    int coverBefore;
    double clockBefore;
    int coverAfter;
    int destroyed;
    double clockAfter;
    double shake;
  };
  // A shot falls at every 0.6 and the rest is carried over: 0.58 + 0.05 = 0.63 leaves 0.03, and
  // 1.19 + 0.05 = 1.24 gives two shots and leaves 0.04. The shot that destroys the cover sets a
  // shake of 0.5, not 0.12.
  const Case cases[] = {
      {1, 20, 0.5, 20, 0, 0.55, 0},      // not yet
      {1, 20, 0.58, 19, 0, 0.03, 0.12},  // one shot
      {1, 20, 1.19, 18, 0, 0.04, 0.12},  // two in one frame
      {1, 1, 0.58, 0, 1, 0.03, 0.5},     // the last point
      {1, 2, 1.19, 0, 1, 0.04, 0.5},     // the second shot destroys it
      {0, 20, 0.58, 20, 0, 0.58, 0},     // no shots while pausing
  };
  for (const Case& c : cases) {
    SetUp();
    game.gunmanAiming = c.aiming;
    game.rt = 2.0;
    game.cover = c.coverBefore;
    game.gunmanFireClock = c.clockBefore;
    updateGunman(kDt);
    EXPECT_EQ(game.cover, c.coverAfter) << c.coverBefore << " " << c.clockBefore;
    EXPECT_EQ(game.coverDestroyed, c.destroyed) << c.coverBefore << " " << c.clockBefore;
    EXPECT_NEAR(game.gunmanFireClock, c.clockAfter, 1e-9) << c.coverBefore;
    EXPECT_EQ(game.shakeTimer, c.shake) << c.coverBefore << " " << c.clockBefore;
  }
}

TEST_F(GunmanTest, DestroyedCoverTakesNoMoreShots) {
  game.gunmanAiming = 1;
  game.rt = 2.0;
  game.cover = 1;
  game.gunmanFireClock = 0.58;
  updateGunman(kDt);
  ASSERT_EQ(game.coverDestroyed, 1);
  game.shakeTimer = 0;
  // One more step would take the clock past 0.6, but with the cover gone it does not even advance.
  game.gunmanFireClock = 0.59;
  updateGunman(kDt);
  EXPECT_EQ(game.gunmanFireClock, 0.59);
  EXPECT_EQ(game.shakeTimer, 0);
  game.rt = 0.01;
  updateGunman(kDt);
  EXPECT_EQ(game.cover, 0);
  EXPECT_EQ(game.hearts, 2) << "the cover never shields the player";
}

TEST_F(GunmanTest, AimedShotTakesTheLastCoverPointWithItsOwnShake) {
  struct Case {
    double dodgeTimer;
    double shake;
  };
  const Case cases[] = {{0, 0.22}, {0.2, 0.18}};
  for (const Case& c : cases) {
    SetUp();
    aimAboutToEnd();
    game.cover = 1;
    // The clock reaches only 0.15, so the last point falls to the aimed shot, which keeps its own
    // shake instead of the 0.5 of a cover shot away.
    game.gunmanFireClock = 0.1;
    game.dodgeTimer = c.dodgeTimer;
    game.dodgeStartedAt = 7.9;
    updateGunman(kDt);
    EXPECT_EQ(game.cover, 0);
    EXPECT_EQ(game.coverDestroyed, 1);
    EXPECT_EQ(game.shakeTimer, c.shake);
  }
}

// Five or six points per cycle of 3.9 s: the cover falls during the fourth aim.
TEST_F(GunmanTest, CoverLastsIntoTheFourthAimAndNothingIsDrawnAtRandom) {
  // Takes the seed's first number, then seeds again: had the run drawn a number, the draw at the
  // end would no longer match.
  seedRandom(21);
  const int firstDraw = randomInt();
  seedRandom(21);
  game.cheatMode = true;  // survive every aimed shot
  int aims = 0;
  for (int i = 0; i < 400 && !game.coverDestroyed; ++i) {
    const bool wasAiming = game.gunmanAiming != 0;
    frame();
    if (!wasAiming && game.gunmanAiming) ++aims;
  }
  EXPECT_EQ(game.coverDestroyed, 1);
  EXPECT_EQ(aims, 4);
  EXPECT_EQ(randomInt(), firstDraw);
}

TEST_F(GunmanTest, DriftTurnsBeyondOneHundredThirty) {
  struct Case {
    double mx;
    int step;
    double mxAfter;
    int stepAfter;
  };
  // A step of 60 moves mx by 60 * 0.05 = 3. 129 becomes 132, past 130, so the step flips but mx is
  // not pulled back; 127 lands on 130 exactly and keeps its direction.
  const Case cases[] = {{129, 60, 132, -60}, {-129, -60, -132, 60}, {127, 60, 130, 60}};
  for (const Case& c : cases) {
    SetUp();
    game.mx = c.mx;
    game.stalkerStep = c.step;
    updateGunman(kDt);
    EXPECT_EQ(game.mx, c.mxAfter) << c.mx;
    EXPECT_EQ(game.stalkerStep, c.stepAfter) << c.mx;
  }
}

}  // namespace
