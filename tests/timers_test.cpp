// The common level update: decaying timers, clocks, view return, aim blend, jump scares.
#include <vector>

#include "tests/rules_support.h"

namespace {

// The tests share the global game, so each starts from a fresh one set to Level1. Loops over cases
// call SetUp() again, since updateTimers changes far more than the one field under test.
struct TimersTest : ::testing::Test {
  void SetUp() override {
    freshGame();
    game.st = Level1;
  }
};

// Pointers to members let one loop put every timer through the same cases. A new timer that decays
// in the same way is covered only once it is listed here.
double GameState::*const kDecayingTimers[] = {
    &GameState::lungeTimer,       &GameState::shakeTimer,     &GameState::muzzleFlashTimer,
    &GameState::hitMarkerTimer,   &GameState::hurtFlashTimer, &GameState::messageTimer,
    &GameState::recoilTimer,      &GameState::pumpTimer,      &GameState::dodgeTimer,
    &GameState::roundLoadedFlash, &GameState::scareTimer,
};

TEST_F(TimersTest, EffectTimersDecayToZeroAndNeverBelow) {
  struct Case {
    double before;
    double dt;
    double after;
  };
  // The results are compared exactly, so 0.3 - 0.05 is written as the same subtraction rather than
  // as 0.25. The last case shows that a timer already below zero is left as it is, not raised to
  // zero.
  const Case cases[] = {
      {0.3, 0.05, 0.3 - 0.05}, {0.03, 0.05, 0}, {0.05, 0.05, 0}, {0, 0.05, 0}, {-0.5, 0.05, -0.5}};
  for (const Case& c : cases) {
    for (double GameState::*timer : kDecayingTimers) {
      SetUp();
      game.*timer = c.before;
      updateTimers(c.dt);
      EXPECT_EQ(game.*timer, c.after) << "from " << c.before;
    }
  }
}

TEST_F(TimersTest, CountdownsOfOtherRulesAreLeftAlone) {
  // The values are all non-zero, so that even one step of decay would show.
  game.windupTimer = 0.4;
  game.stalkerDownTimer = 2.0;
  game.sw = 1.0;
  game.rt = 0.9;
  game.clearedCountdown = 40;
  updateTimers(0.05);
  EXPECT_EQ(game.windupTimer, 0.4);
  EXPECT_EQ(game.stalkerDownTimer, 2.0);
  EXPECT_EQ(game.sw, 1.0);
  EXPECT_EQ(game.rt, 0.9);
  EXPECT_EQ(game.clearedCountdown, 40);
}

TEST_F(TimersTest, ClocksAdvance) {
  game.runClock = 1;
  game.animClock = 2;
  game.lv = 3;
  updateTimers(0.04);
  EXPECT_EQ(game.runClock, 1.04);
  EXPECT_EQ(game.animClock, 2.04);
  EXPECT_EQ(game.lv, 3.04);
}

TEST_F(TimersTest, LoopClockRestartsFromZeroDroppingTheExcess) {
  struct Case {
    double before;
    double dt;
    double after;
  };
  // 2.9 + 0.05 = 2.95 is kept, while 2.99 + 0.02 = 3.01 goes back to 0 and not to 0.01.
  const Case cases[] = {{2.99, 0.02, 0}, {2.9, 0.05, 2.9 + 0.05}, {0, 0.05, 0.05}, {2.96, 0.05, 0}};
  for (const Case& c : cases) {
    SetUp();
    game.loopClock = c.before;
    updateTimers(c.dt);
    EXPECT_EQ(game.loopClock, c.after) << c.before << " + " << c.dt;
  }
}

TEST_F(TimersTest, ViewDriftsBackWhileNotAimingAndSnapsSmallOffsets) {
  struct Case {
    uint32_t aimHeld;
    ViewOffset before;
    ViewOffset after;
  };
  // Each axis is scaled by 0.9 and then snapped by itself: 0.55 becomes 0.495 and drops to 0,
  // while 0.56 becomes 0.504 and stays. With the aim held neither step happens, so even 0.3
  // survives.
  const Case cases[] = {
      {0, {100, -40}, {100 * 0.9, -40 * 0.9}},
      {0, {0.55, 10}, {0, 10 * 0.9}},
      {0, {-0.55, -0.56}, {0, -0.56 * 0.9}},
      {0, {0.4, 0}, {0, 0}},
      {1, {100, -40}, {100, -40}},
      {1, {0.3, 0.2}, {0.3, 0.2}},
  };
  for (const Case& c : cases) {
    SetUp();
    game.aimHeld = c.aimHeld;
    game.viewOffset = c.before;
    updateTimers(0.02);
    EXPECT_EQ(game.viewOffset.x, c.after.x) << c.before.x << " aim " << c.aimHeld;
    EXPECT_EQ(game.viewOffset.y, c.after.y) << c.before.y << " aim " << c.aimHeld;
  }
}

TEST_F(TimersTest, AimBlendRisesAndFallsOverPoint22Seconds) {
  game.aimHeld = 1;
  // A step is about 0.227, so four give 0.909 and the fifth is clamped to 1. On the way down four
  // steps leave 0.091 and the fifth stops at 0. The values between are compared with a tolerance
  // because repeated addition rounds differently from a multiple of the step.
  const double step = 0.05 / 0.22;
  const double raised[] = {step, 2 * step, 3 * step, 4 * step, 1.0, 1.0};
  for (double expected : raised) {
    updateTimers(0.05);
    EXPECT_DOUBLE_EQ(game.aimBlend, expected);
  }
  game.aimHeld = 0;
  for (int frame = 0; frame < 4; ++frame) updateTimers(0.05);
  EXPECT_DOUBLE_EQ(game.aimBlend, 1.0 - 4 * step);
  updateTimers(0.05);
  EXPECT_EQ(game.aimBlend, 0.0);
  updateTimers(0.05);
  EXPECT_EQ(game.aimBlend, 0.0);
}

// At 0.05 s a frame the gun counts as raised for the hit tests from the second frame held.
TEST_F(TimersTest, AimBlendCrossesTheAimedThresholdOnTheSecondFrame) {
  game.aimHeld = 1;
  updateTimers(0.05);
  // The blend is about 0.227 after one frame and 0.455 after two, so kAimedThreshold has to stay
  // between them.
  EXPECT_LT(game.aimBlend, kAimedThreshold);
  updateTimers(0.05);
  EXPECT_GE(game.aimBlend, kAimedThreshold);
}

// The frame after lv passes 30 starts the warning; the scare fires once, when it runs out.
TEST_F(TimersTest, JumpScareWarnsThenFiresOnceForItsMark) {
  game.lv = 29.99;
  game.ammo = 10;
  updateTimers(0.03);
  EXPECT_EQ(game.scareIndex, 1);
  // The update that starts the warning at 0.55 also takes its own 0.03 off.
  EXPECT_EQ(game.jump, 0.55 - 0.03);
  EXPECT_EQ(game.scareDone, 0);
  EXPECT_EQ(game.ammo, 10);

  int frames = 0;
  // The bound of 100 frames keeps a warning that never runs down from hanging the test.
  while (game.jump > 0 && frames < 100) {
    EXPECT_EQ(game.scareTimer, 0);
    EXPECT_EQ(game.ammo, 10);
    updateTimers(0.03);
    ++frames;
  }
  EXPECT_EQ(frames, 18);  // 0.52 s of warning left: 17 frames of 0.03 s, and the 18th ends it
  EXPECT_EQ(game.scareDone, 1);
  EXPECT_EQ(game.ammo, 6);
  // The scare sets its timers before the decay of the same update, so both are already one frame
  // short here.
  EXPECT_DOUBLE_EQ(game.scareTimer, 0.91 - 0.03);
  EXPECT_DOUBLE_EQ(game.shakeTimer, 0.4 - 0.03);

  // 200 frames of 0.03 s are 6 s, long enough for the scare timer to run out and well short of the
  // next mark.
  for (int frame = 0; frame < 200; ++frame) updateTimers(0.03);
  EXPECT_LT(game.lv, 60);
  EXPECT_EQ(game.ammo, 6) << "no second scare before the next mark";
  EXPECT_EQ(game.scareTimer, 0);
}

TEST_F(TimersTest, EachThirtySecondMarkHasItsOwnScare) {
  game.lv = 59.99;
  game.scareIndex = 1;
  game.scareDone = 1;
  // The step from 59.99 to 60.04 passes the second mark, which must clear scareDone, or the new
  // warning would end without a scare.
  updateTimers(0.05);
  EXPECT_EQ(game.scareIndex, 2);
  EXPECT_EQ(game.scareDone, 0);
  EXPECT_EQ(game.jump, 0.5);
}

TEST_F(TimersTest, ScareTakesFourShellsDownToZeroEvenInCheatMode) {
  struct Case {
    int before;
    int after;
    bool cheat;
  };
  const Case cases[] = {{10, 6, false}, {7, 3, false}, {4, 0, false}, {2, 0, false},
                        {0, 0, false},  {10, 6, true}, {4, 0, true}};
  for (const Case& c : cases) {
    SetUp();
    game.cheatMode = c.cheat;
    game.ammo = c.before;
    game.lv = 30.5;
    // With the mark at 30 already counted, the update starts no new warning over the 0.01 set
    // below, and 0.02 s ends that one at once.
    game.scareIndex = 1;
    game.jump = 0.01;
    updateTimers(0.02);
    EXPECT_EQ(game.ammo, c.after) << c.before << (c.cheat ? " cheat" : "");
  }
}

TEST_F(TimersTest, AWarningWhoseScareHasFiredDoesNotFireAgain) {
  game.lv = 31;
  game.scareIndex = 1;
  game.scareDone = 1;
  // The warning still runs out, clamped to 0, but scareDone keeps it from taking shells or
  // starting the scare timer.
  game.jump = 0.02;
  game.ammo = 10;
  updateTimers(0.05);
  EXPECT_EQ(game.jump, 0);
  EXPECT_EQ(game.ammo, 10);
  EXPECT_EQ(game.scareTimer, 0);
}

// A shell loaded in a frame shows its flash already shortened by that frame.
TEST_F(TimersTest, ReloadRunsInsideTheUpdateBeforeTheShellFlashDecays) {
  game.ammo = 5;
  game.reloading = 1;
  game.reloadClock = 0.1;
  updateTimers(0.03);
  EXPECT_EQ(game.ammo, 6);
  // Loading the shell sets the flash to 0.12 and the decay then takes 0.03. In the opposite order
  // the full 0.12 would be left.
  EXPECT_DOUBLE_EQ(game.roundLoadedFlash, 0.12 - 0.03);
}

}  // namespace
