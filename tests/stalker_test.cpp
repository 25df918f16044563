// Z19 on level 1: strike and dodge, the order of its random draws, drift, the knock-down pause;
// and the dodge step itself.
#include "tests/rules_support.h"

namespace {

// The game state is global. The framework calls SetUp before each test, and tests that loop over
// cases call it again so that one case cannot leak into the next.
struct StalkerTest : ::testing::Test {
  void SetUp() override {
    freshGame();
    game.st = Level1;
    game.sw = 10;  // no attack decision unless a test wants one
  }
};

// One frame in seconds. A drift step of 60 thus moves mx by 3.
constexpr double kDt = 0.05;

// What one frame of a roaming Z19 should do, worked out by drawing the same numbers by hand.
struct Expected {
  bool repositioned;
  bool windup;
  double mx;
  double sw;
  int nextDraw;
};

// Must make its draws in the same order as updateStalker: reposition chance, new place, attack
// interval, wind-up chance. It seeds again before returning, so a caller can run the real frame
// next on the same numbers.
Expected replayRoamingFrame(uint32_t seed, double mx, int step, double sw, bool windupRunning) {
  seedRandom(seed);
  Expected e{false, false, mx + step * kDt, sw - kDt, 0};
  // The chance is 0.8 * 0.05 = 0.04 a frame. A new place replaces the drifted mx and lies between
  // -150 and 150.
  if (0.8 * kDt > random01()) {
    e.repositioned = true;
    e.mx = 300 * random01() - 150;
  }
  if (e.sw <= 0) {
    // The interval falls between 1.5 and 4 seconds. While a wind-up runs, the chance is not drawn,
    // which leaves the random sequence one number shorter.
    e.sw = 1.5 + 2.5 * random01();
    if (!windupRunning) e.windup = random01() < 0.49;
  }
  // Serves as a fingerprint of how many numbers were used: one draw more or less in the real frame
  // yields a different next number.
  e.nextDraw = randomInt();
  seedRandom(seed);
  return e;
}

TEST_F(StalkerTest, StrikeOutcomeDependsOnDodgeCheatAndHearts) {
  struct Case {
    const char* name;
    double dodgeTimer;
    double dodgeStartedAt;
    bool cheat;
    int heartsBefore;
    int heartsAfter;
    double shake;
    double hurtFlash;
    bool dies;
  };
  // The wind-up began at runClock 5.0; the strike lands at 5.5.
  const Case cases[] = {
      {"step still running, begun before the wind-up", 0.2, 4.8, false, 3, 3, 0.22, 0, false},
      {"step begun exactly as the wind-up began", 0, 5.0, false, 3, 3, 0.22, 0, false},
      {"step run out before the wind-up began", 0, 4.5, false, 3, 2, 0.36, 0.2, false},
      {"no step", 0, -1, false, 2, 1, 0.36, 0.2, false},
      {"no step, last heart", 0, -1, false, 1, 0, 0.36, 0.2, true},
      {"cheat, full hearts", 0, -1, true, 3, 3, 0.18, 0, false},
      {"cheat, one heart", 0, -1, true, 1, 3, 0.18, 0, false},
      {"cheat and a running step", 0.3, 5.2, true, 1, 1, 0.22, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    game.cheatMode = c.cheat;
    game.hearts = c.heartsBefore;
    game.dodgeTimer = c.dodgeTimer;
    game.dodgeStartedAt = c.dodgeStartedAt;
    game.windupStartedAt = 5.0;
    game.runClock = 5.5;
    // Less than one frame of 0.05 is left, so the strike lands within the single update below.
    game.windupTimer = 0.03;
    game.strikePending = 1;
    updateStalker(kDt);
    EXPECT_EQ(game.windupTimer, 0) << c.name;
    EXPECT_EQ(game.strikePending, 0) << c.name;
    EXPECT_EQ(game.lungeTimer, 0.3) << c.name;
    EXPECT_EQ(game.hearts, c.heartsAfter) << c.name;
    EXPECT_EQ(game.shakeTimer, c.shake) << c.name;
    EXPECT_EQ(game.hurtFlashTimer, c.hurtFlash) << c.name;
    EXPECT_EQ(game.playerDead, c.dies ? 1 : 0) << c.name;
    EXPECT_EQ(game.st, c.dies ? Dead : Level1) << c.name;
  }
}

TEST_F(StalkerTest, RandomDrawsFollowTheirOrderEachOnlyOnItsPath) {
  struct Case {
    bool repositioned;
    bool windup;
  };
  const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    uint32_t seed = 1;
    Expected e{};
    // Tries seeds until one gives the wanted pair of outcomes. The rarest pair, both true, has a
    // chance of 0.04 * 0.49, about one seed in fifty.
    for (;; ++seed) {
      e = replayRoamingFrame(seed, 10, 60, 0.01, false);
      if (e.repositioned == c.repositioned && e.windup == c.windup) break;
    }
    SetUp();
    game.mx = 10;
    game.sw = 0.01;
    game.runClock = 7;
    seedRandom(seed);
    updateStalker(kDt);
    // Exact comparison of doubles works because the replay evaluates the same arithmetic on the
    // same draws.
    EXPECT_EQ(game.mx, e.mx) << seed;
    EXPECT_EQ(game.sw, e.sw) << seed;
    EXPECT_EQ(game.strikePending, c.windup ? 1 : 0) << seed;
    EXPECT_EQ(game.windupTimer, c.windup ? 0.55 - kDt : 0) << "a new wind-up counts down at once";
    EXPECT_EQ(game.windupStartedAt, c.windup ? 7 : 0) << seed;
    EXPECT_EQ(randomInt(), e.nextDraw) << seed;
  }
}

TEST_F(StalkerTest, DecisionDuringAWindupOnlyRedrawsTheInterval) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // sw goes from 0.02 to -0.03, so a decision is due in this frame, but the 0.3 seconds of
    // wind-up left keep a second one from starting.
    const Expected e = replayRoamingFrame(seed, 0, 60, 0.02, true);
    SetUp();
    game.sw = 0.02;
    game.windupTimer = 0.3;
    game.windupStartedAt = 1.5;
    game.strikePending = 1;
    game.runClock = 1.75;
    seedRandom(seed);
    updateStalker(kDt);
    EXPECT_EQ(game.sw, e.sw);
    EXPECT_EQ(game.windupTimer, 0.3 - kDt);
    EXPECT_EQ(game.windupStartedAt, 1.5);
    EXPECT_EQ(randomInt(), e.nextDraw) << "no wind-up chance is drawn";
  }
}

TEST_F(StalkerTest, RepositioningKeepsTheDriftDirection) {
  uint32_t seed = 1;
  while (!replayRoamingFrame(seed, 0, -60, 10, false).repositioned) ++seed;
  // Run once more for its values; it also leaves the generator at this seed, which the update
  // below relies on.
  const Expected e = replayRoamingFrame(seed, 0, -60, 10, false);
  game.stalkerStep = -60;
  updateStalker(kDt);
  EXPECT_EQ(game.mx, e.mx);
  EXPECT_GE(game.mx, -150);
  EXPECT_LE(game.mx, 150);
  EXPECT_EQ(game.stalkerStep, -60);
}

// mx may overshoot the edge by one step; the next frame brings it back.
TEST_F(StalkerTest, DriftTurnsBeyondOneHundredFifty) {
  struct Case {
    double mx;
    int step;
    double mxAfter;
    int stepAfter;
  };
  // One frame moves 3 units, and the turn needs a value beyond the edge: 149 becomes 152 and
  // turns, while 147 becomes exactly 150 and keeps its direction. From 152 the way back leads to
  // 149 without a second turn.
  const Case cases[] = {
      {149, 60, 152, -60}, {-149, -60, -152, 60}, {147, 60, 150, 60}, {152, -60, 149, -60}};
  for (const Case& c : cases) {
    // Skips seeds that would reposition Z19, since a jump would hide the drift.
    uint32_t seed = 1;
    while (replayRoamingFrame(seed, c.mx, c.step, 10, false).repositioned) ++seed;
    SetUp();
    game.mx = c.mx;
    game.stalkerStep = c.step;
    seedRandom(seed);
    updateStalker(kDt);
    EXPECT_EQ(game.mx, c.mxAfter) << c.mx;
    EXPECT_EQ(game.stalkerStep, c.stepAfter) << c.mx;
  }
}

TEST_F(StalkerTest, WhileDownZ19NeitherMovesNorAttacksNorDraws) {
  game.stalkerDownTimer = 1.0;
  game.mx = 40;
  game.sw = 0.01;
  game.windupTimer = 0.2;
  game.strikePending = 1;
  seedRandom(11);
  // Peeks at the first number and then seeds again; if the update drew anything, the last check
  // would see a later number.
  const int firstDraw = randomInt();
  seedRandom(11);
  updateStalker(kDt);
  EXPECT_EQ(game.stalkerDownTimer, 1.0 - kDt);
  EXPECT_EQ(game.mx, 40);
  EXPECT_EQ(game.sw, 0.01);
  EXPECT_EQ(game.windupTimer, 0.2) << "a wind-up is frozen while Z19 is down";
  EXPECT_EQ(game.strikePending, 1);
  EXPECT_EQ(randomInt(), firstDraw);
}

TEST_F(StalkerTest, GetsUpWithAFreshLifeAndOneIntervalDraw) {
  // Shorter than a frame, so the pause ends in this update. With stalkerDowns at 2, Z19 rises
  // again; the third knock-down ends the level instead.
  game.stalkerDownTimer = 0.03;
  game.stalkerDowns = 2;
  game.stalkerHp = -3;
  game.mx = 40;
  game.stalkerStep = -60;
  game.windupTimer = 0.2;
  game.strikePending = 1;
  seedRandom(11);
  // The interval is the first number drawn on getting up, with no reposition draw before it and no
  // wind-up draw after it.
  const double expectedSw = 1.5 + 2.5 * random01();
  const int nextDraw = randomInt();
  seedRandom(11);
  updateStalker(kDt);
  EXPECT_EQ(game.stalkerDownTimer, 0);
  EXPECT_EQ(game.stalkerHp, 10);
  EXPECT_EQ(game.sw, expectedSw);
  EXPECT_EQ(game.windupTimer, 0);
  EXPECT_EQ(game.strikePending, 0);
  EXPECT_EQ(game.shakeTimer, 0.18);
  EXPECT_EQ(game.mx, 40) << "the frame it gets up it does not move";
  EXPECT_EQ(game.stalkerStep, -60);
  EXPECT_EQ(game.st, Level1);
  EXPECT_EQ(randomInt(), nextDraw);
}

TEST_F(StalkerTest, ThirdKnockdownClearsTheLevelWhenThePauseEnds) {
  game.stalkerDowns = 3;
  game.stalkerHp = -6;
  // The first frame leaves 0.02 of the pause and the level goes on; the second uses it up and
  // clears the level.
  game.stalkerDownTimer = 0.07;
  updateStalker(kDt);
  EXPECT_EQ(game.st, Level1);
  updateStalker(kDt);
  EXPECT_EQ(game.st, LevelCleared);
  EXPECT_EQ(game.clearedCountdown, 40);
  EXPECT_EQ(game.stalkerHp, 0);
  EXPECT_EQ(game.stalkerDownTimer, 0);
}

TEST_F(StalkerTest, DodgeStepLastsByLevelAndIsRefusedWhileRunningOrDead) {
  struct Case {
    const char* name;
    ScreenState st;
    bool dead;
    double dodgeBefore;
    double dodgeAfter;
    bool accepted;
  };
  const Case cases[] = {
      {"level 1", Level1, false, 0, 0.9, true},         {"level 2", Level2, false, 0, 0.45, true},
      {"step running", Level1, false, 0.1, 0.1, false}, {"player dead", Level2, true, 0, 0, false},
      {"dead screen", Dead, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    game.st = c.st;
    game.playerDead = c.dead;
    game.dodgeTimer = c.dodgeBefore;
    game.runClock = 12.5;
    startDodge();
    EXPECT_EQ(game.dodgeTimer, c.dodgeAfter) << c.name;
    // A refused step must leave the start time at its fresh value of -1. If it were moved, the
    // strike rule could count a step that never happened.
    EXPECT_EQ(game.dodgeStartedAt, c.accepted ? 12.5 : -1) << c.name;
    EXPECT_EQ(bannerText(), c.accepted ? "闪身步" : "") << c.name;
    EXPECT_EQ(game.messageTimer, c.accepted ? 0.5 : 0) << c.name;
  }
}

}  // namespace
