// The pump gun: the order of the fire checks, the shot, hit tests, damage, knock-down, reload.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "tests/app_support.h"
#include "tests/rules_support.h"

namespace {

// Runs the fire, hit-test and reload functions directly against the global game state, then reads
// back that state, the banner text and the save file. Table rows begin by calling startLevel,
// which resets the state, so that nothing set by one row leaks into the next. The random source is
// shared as well, so tests that depend on luck seed it just before firing. These strings are
// compared whole with the banner, so a change of wording in the game has to be made here too.
const char* const kTooDark = "太黑了，按 N 开手电。";
const char* const kNoFlogging = "禁止鞭尸";
const char* const kReloading = "正在换弹……";
const char* const kEmpty = "没子弹了！按 R 换弹。";
const char* const kAimedMissZ19 = "打偏了 —— 圈心没压住它。";
const char* const kLuckyZ19 = "腰射蒙中了！别赌运气，按住右键瞄准。";
const char* const kHipMissZ19 = "腰射乱飞！按住右键举枪瞄准。";
const char* const kAimedMissVok = "打偏了 —— 圈心没压住 VOK。";
const char* const kLuckyVok = "腰射蒙中了！举枪吧。";
const char* const kHipMissVok = "腰射乱飞！按住右键瞄准。";

// Saves go to a temporary folder belonging to the fixture, set before the first startLevel, so a
// knock-down saved by a test lands there and savedKnockdowns reads it back from the same place.
struct WeaponTest : ::testing::Test {
  TempFolder folder;

  void SetUp() override {
    setSaveFolder(folder.path.string());
    startLevel(Level1);
  }

  // The enemy centred under the raised sights, the flashlight on.
  static void startLevel(ScreenState level) {
    freshGame();
    game.st = level;
    game.flashlight = 1;
    game.aimBlend = 1;
  }

  // The knock-down total in the save file, or -1 when there is none.
  int savedKnockdowns() const {
    int knockdowns = -1;
    int sens = -1;
    const std::string text = fileText(folder.file("qor_save.txt"));
    // Both numbers must parse. If only the first does, sscanf has already stored it, so it is put
    // back to -1 rather than passed off as a valid save.
    if (std::sscanf(text.c_str(), "%d %d", &knockdowns, &sens) != 2) knockdowns = -1;
    return knockdowns;
  }
};

// Each row makes several checks apply at once; only the first in order may act.
TEST_F(WeaponTest, Level1ChecksRunInOrderAndTheFirstThatAppliesEndsTheAction) {
  struct Case {
    bool dead, lightOff, down, reloading, pumping, empty;
    const char* message;
    double seconds;
  };
  // Each row drops the condition that stopped the row before it, so the next check in line becomes
  // the first to apply. Death and a running pump refuse without a banner, hence the empty message
  // and 0 seconds.
  const Case cases[] = {
      {true, true, true, true, true, true, "", 0},
      {false, true, true, true, true, true, kTooDark, 0.9},
      {false, false, true, true, true, true, kNoFlogging, 0.8},
      {false, false, false, true, true, true, kReloading, 0.5},
      {false, false, false, false, true, true, "", 0},
      {false, false, false, false, false, true, kEmpty, 0.9},
  };
  for (const Case& c : cases) {
    startLevel(Level1);
    game.playerDead = c.dead;
    game.flashlight = !c.lightOff;
    game.stalkerDownTimer = c.down ? 1.0 : 0;
    game.reloading = c.reloading;
    game.pumpTimer = c.pumping ? 0.2 : 0;
    game.ammo = c.empty ? 0 : 5;
    const GameState before = game;
    // Peeks at the first number of seed 3, then rewinds. If fireWeapon drew anything, the
    // randomInt at the end of the row would return the second number instead of firstDraw.
    seedRandom(3);
    const int firstDraw = randomInt();
    seedRandom(3);
    fireWeapon();
    EXPECT_EQ(bannerText(), c.message);
    EXPECT_EQ(game.messageTimer, c.seconds) << c.message;
    EXPECT_EQ(game.ammo, before.ammo) << c.message;
    EXPECT_EQ(game.pumpTimer, before.pumpTimer) << c.message;
    EXPECT_EQ(game.muzzleFlashTimer, 0) << c.message;
    EXPECT_EQ(game.stalkerHp, 10) << c.message;
    EXPECT_EQ(randomInt(), firstDraw) << "a refused shot draws no number";
  }
}

// Every row has the flashlight off and a stalker down timer running, either of which would refuse
// the shot on level 1. The last row still fires, taking ammo from 5 to 4 and VOK from 30 to 29.
TEST_F(WeaponTest, Level2ChecksIgnoreTheFlashlightAndTheStalker) {
  struct Case {
    bool dead, reloading, pumping, empty;
    const char* message;
    bool fires;
  };
  const Case cases[] = {
      {true, true, true, true, "", false},
      {false, true, true, true, kReloading, false},
      {false, false, true, true, "", false},
      {false, false, false, true, kEmpty, false},
      {false, false, false, false, "命中 VOK！还剩 29 发", true},
  };
  for (const Case& c : cases) {
    startLevel(Level2);
    game.flashlight = 0;
    game.stalkerDownTimer = 2.0;
    game.playerDead = c.dead;
    game.reloading = c.reloading;
    game.pumpTimer = c.pumping ? 0.2 : 0;
    game.ammo = c.empty ? 0 : 5;
    fireWeapon();
    EXPECT_EQ(bannerText(), c.message);
    EXPECT_EQ(game.ammo, c.fires ? 4 : (c.empty ? 0 : 5)) << c.message;
    EXPECT_EQ(game.gunmanHp, c.fires ? 29 : 30) << c.message;
  }
}

// The fixture's aim is already on target, so this one shot also covers the hit: the marker timer,
// one point off Z19 and the banner.
TEST_F(WeaponTest, AShotUsesAShellAndStartsPumpRecoilShakeAndFlash) {
  game.ammo = 7;
  fireWeapon();
  EXPECT_EQ(game.ammo, 6);
  EXPECT_EQ(game.pumpTimer, 0.45);
  EXPECT_EQ(game.recoilTimer, 0.3);
  EXPECT_EQ(game.shakeTimer, 0.16);
  EXPECT_EQ(game.muzzleFlashTimer, 0.14);
  EXPECT_EQ(game.hitMarkerTimer, 0.14);
  EXPECT_EQ(game.stalkerHp, 9);
  EXPECT_EQ(bannerText(), "命中！Z19 还剩 9 发");
  EXPECT_EQ(game.messageTimer, 0.9);
}

TEST_F(WeaponTest, ASecondShotWithinThePumpTimeIsIgnoredSilently) {
  fireWeapon();
  // Clears the first shot's hit banner, so that an empty banner after the second call shows the
  // refusal was silent.
  setMessage("", 0);
  // The first shot set the pump timer to 0.45, so 0.44 s leaves 0.01 and the gun still refuses.
  // The further 0.02 s below runs it out, and the third call takes ammo from 9 to 8.
  updateTimers(0.44);
  fireWeapon();
  EXPECT_EQ(game.ammo, 9);
  EXPECT_EQ(bannerText(), "");
  updateTimers(0.02);
  fireWeapon();
  EXPECT_EQ(game.ammo, 8);
}

// The luck draw happens only on the hip path: aimBlend at most 0.45 and not a hit by aim.
TEST_F(WeaponTest, AimThresholdsDecideBetweenHitAimedMissAndLuckDraw) {
  enum Luck { NoDraw, Lucky, Unlucky };
  struct Case {
    ScreenState level;
    double aimBlend;
    bool onTarget;
    Luck luck;
    const char* message;
    int damage;
  };
  // A blend of 0.45 falls on both sides: high enough for a hit by aim, and low enough for the luck
  // draw when the aim is off. At 0.46 an off-target shot is a plain miss with no draw, and at 0.44
  // even a centred enemy is hit only by luck.
  const Case cases[] = {
      {Level1, 0.45, true, NoDraw, "命中！Z19 还剩 9 发", 1},
      {Level1, 0.46, false, NoDraw, kAimedMissZ19, 0},
      {Level1, 0.45, false, Lucky, kLuckyZ19, 1},
      {Level1, 0.45, false, Unlucky, kHipMissZ19, 0},
      {Level1, 0.44, true, Lucky, kLuckyZ19, 1},
      {Level1, 0.0, true, Unlucky, kHipMissZ19, 0},
      {Level2, 0.45, true, NoDraw, "命中 VOK！还剩 29 发", 1},
      {Level2, 0.46, false, NoDraw, kAimedMissVok, 0},
      {Level2, 0.45, false, Lucky, kLuckyVok, 1},
      {Level2, 0.44, true, Unlucky, kHipMissVok, 0},
      {Level2, 0.0, false, Lucky, kLuckyVok, 1},
  };
  for (const Case& c : cases) {
    startLevel(c.level);
    game.aimBlend = c.aimBlend;
    // The hit box reaches 80 px either side, so a view moved by 200 is well clear of the enemy.
    game.viewOffset.x = c.onTarget ? 0 : 200;
    uint32_t seed = 7;
    // A hip shot hits when its draw is below 0.15, so the seed is picked by the first number it
    // yields. Rows without a draw keep seed 7, as the value does not matter to them.
    if (c.luck == Lucky) seed = seedWhoseFirstDraw([](double r) { return r < 0.15; });
    if (c.luck == Unlucky) seed = seedWhoseFirstDraw([](double r) { return r >= 0.15; });
    seedRandom(seed);
    // Records what the generator would return next in both cases: the second number if the shot
    // used one, the first if it used none. The last check of the row compares against the one that
    // fits, which catches a missing draw as well as an extra one.
    randomInt();
    const int drawAfterLuck = randomInt();
    seedRandom(seed);
    const int drawWithoutLuck = randomInt();
    seedRandom(seed);

    fireWeapon();
    const int hpLost = c.level == Level1 ? 10 - game.stalkerHp : 30 - game.gunmanHp;
    EXPECT_EQ(bannerText(), c.message) << c.aimBlend;
    EXPECT_EQ(hpLost, c.damage) << c.message;
    EXPECT_EQ(game.hitMarkerTimer, c.damage ? 0.14 : 0) << c.message;
    EXPECT_EQ(randomInt(), c.luck == NoDraw ? drawWithoutLuck : drawAfterLuck) << c.message;
  }
}

TEST_F(WeaponTest, StalkerIsInSightsOnlyStrictlyInsideTheBoxDuringAWindup) {
  // Half-way through a wind-up Z19 is drawn at scale 0.75, so with mx 100 its centre lies
  // 75 - viewOffset.x right of the reticle; the box reaches 80 px either side.
  struct Case {
    double viewX;
    bool inSights;
  };
  // The centre offset is 75 - viewX: -5.01 gives 80.01, just outside, and -4.99 gives 79.99, just
  // inside. On the other side 154.99 gives -79.99 and 155.01 gives -80.01.
  const Case cases[] = {{-5.01, false}, {-4.99, true}, {75, true}, {154.99, true}, {155.01, false}};
  for (const Case& c : cases) {
    startLevel(Level1);
    game.windupTimer = 0.275;
    game.mx = 100;
    game.viewOffset.x = c.viewX;
    EXPECT_EQ(stalkerInSights(), c.inSights) << c.viewX;
  }
}

// With no wind-up the drawn scale at clock 0 is 0.625, so mx 100 puts the centre at 62.5, and a
// view of -17.49 makes that 79.99, inside the 80 px limit. Vertically the limit is 120: with the
// bob at +9, a view of -110.9 gives 119.9 and -111.1 gives 120.1. The vertical rows use mx 0 so
// that the scale has no effect on them.
TEST_F(WeaponTest, StalkerHitTestUsesItsRoamingScaleAndBob) {
  struct Case {
    double mx, animClock, viewX, viewY;
    bool inSights;
  };
  // A sine running at 2.1 radians per second first peaks when its angle is pi/2, that is at pi /
  // (2 * 2.1) seconds.
  const double bobTop = std::numbers::pi / (2 * 2.1);  // the bob is +9 px here
  const Case cases[] = {
      {100, 0, -17.49, 0, true}, {100, 0, -17.51, 0, false},   {0, 0, 0, 119.9, true},
      {0, 0, 0, -120.1, false},  {0, bobTop, 0, -110.9, true}, {0, bobTop, 0, -111.1, false},
  };
  for (const Case& c : cases) {
    startLevel(Level1);
    game.mx = c.mx;
    game.animClock = c.animClock;
    game.viewOffset = {c.viewX, c.viewY};
    EXPECT_EQ(stalkerInSights(), c.inSights) << c.viewX << ", " << c.viewY;
  }
}

// The fixture's state is a hit, so each change is the sole reason for its false result. The last
// two checks differ only in the blend, which places the threshold at 0.45 inclusive.
TEST_F(WeaponTest, StalkerCannotBeInSightsWhenDownOrPlayerDeadOrGunLowered) {
  game.stalkerDownTimer = 0.1;
  EXPECT_FALSE(stalkerInSights());
  startLevel(Level1);
  game.playerDead = 1;
  EXPECT_FALSE(stalkerInSights());
  startLevel(Level1);
  game.aimBlend = 0.449;
  EXPECT_FALSE(stalkerInSights());
  game.aimBlend = 0.45;
  EXPECT_TRUE(stalkerInSights());
}

// Gives true even with the gun lowered, unlike stalkerInSights, so fireWeapon has to apply the aim
// threshold for VOK itself. The edges at mx 100 and -100 together fix the scale at 0.75 and the
// reach at 80: 75 + 5 = 80 and -75 + 155 = 80. The vertical reach is 120, as 6 + 113.9 is inside
// and 6 + 114.1 is not.
TEST_F(WeaponTest, GunmanHitTestIsGeometryOnly) {
  struct Case {
    double mx, animClock, viewX, viewY;
    bool inSights;
  };
  const double bobTop = std::numbers::pi / (2 * 1.4);  // the bob is +6 px here
  const Case cases[] = {
      {100, 0, -4.99, 0, true},    {100, 0, -5.01, 0, false},    {-100, 0, -155.01, 0, false},
      {-100, 0, -154.99, 0, true}, {0, bobTop, 0, -113.9, true}, {0, bobTop, 0, -114.1, false},
  };
  for (const Case& c : cases) {
    startLevel(Level2);
    game.aimBlend = 0;
    game.mx = c.mx;
    game.animClock = c.animClock;
    game.viewOffset = {c.viewX, c.viewY};
    EXPECT_EQ(gunmanInSights(), c.inSights) << c.mx << ", " << c.viewX << ", " << c.viewY;
  }
}

// Starts at 1 health, so a single shot is the felling one. stalkerDowns counts towards the three
// shown in the banner, while knockdowns is the lasting total, which goes from 4 to 5 and is
// written to the save by the shot itself.
TEST_F(WeaponTest, TenthHitKnocksZ19DownAndSavesTheKnockdown) {
  game.knockdowns = 4;
  game.stalkerHp = 1;
  fireWeapon();
  EXPECT_EQ(game.stalkerHp, 0);
  EXPECT_EQ(game.stalkerDownTimer, 2.8);
  EXPECT_EQ(game.stalkerDowns, 1);
  EXPECT_EQ(game.knockdowns, 5);
  EXPECT_EQ(bannerText(), "Z19 倒下了（1/3）");
  EXPECT_EQ(game.messageTimer, 1.6);
  EXPECT_EQ(savedKnockdowns(), 5);
}

TEST_F(WeaponTest, LuckyHipShotKnocksZ19DownLikeAnAimedHit) {
  game.aimBlend = 0;
  game.stalkerHp = 1;
  game.stalkerDowns = 2;
  // The returned seed is dropped: the test relies on the search leaving the generator at the start
  // of that seed, so nothing may draw between here and fireWeapon.
  seedWhoseFirstDraw([](double r) { return r < 0.15; });
  fireWeapon();
  EXPECT_EQ(game.stalkerDownTimer, 2.8);
  EXPECT_EQ(game.stalkerDowns, 3);
  // The knock-down banner takes the place of the lucky-hit one. On level 2 a lucky last hit keeps
  // its own text.
  EXPECT_EQ(bannerText(), "Z19 倒下了（3/3）");
  EXPECT_EQ(savedKnockdowns(), 1);
}

// A cheat hit does 10 damage to Z19 and his health is not clamped, so 4 becomes -6. The empty
// magazine does not refuse the shot and reads 10 afterwards.
TEST_F(WeaponTest, CheatModeFiresFromAnEmptyMagazineAndFellsZ19WithOneHit) {
  game.cheatMode = true;
  game.ammo = 0;
  game.stalkerHp = 4;
  fireWeapon();
  EXPECT_EQ(game.ammo, 10);
  EXPECT_EQ(game.stalkerHp, -6);
  EXPECT_EQ(game.stalkerDownTimer, 2.8);
  EXPECT_EQ(bannerText(), "Z19 倒下了（1/3）");
}

// Unlike Z19's health, VOK's is clamped to 0, both in the state and in the banner. The lucky seed
// is set for every row, but only the one with aimBlend 0 draws from it.
TEST_F(WeaponTest, VoksLastHitEndsTheRunCountsAKnockdownAndSaves) {
  struct Case {
    bool cheat;
    int hp;
    double aimBlend;
    const char* message;
  };
  const Case cases[] = {
      {false, 1, 1.0, "命中 VOK！还剩 0 发"},
      {true, 12, 1.0, "命中 VOK！还剩 0 发"},  // 12 - 30 is shown as 0
      {false, 1, 0.0, kLuckyVok},
  };
  for (const Case& c : cases) {
    startLevel(Level2);
    game.cheatMode = c.cheat;
    game.gunmanHp = c.hp;
    game.aimBlend = c.aimBlend;
    game.knockdowns = 2;
    seedWhoseFirstDraw([](double r) { return r < 0.15; });
    fireWeapon();
    EXPECT_EQ(game.st, Ending) << c.message;
    EXPECT_EQ(game.gunmanHp, 0);
    EXPECT_EQ(game.knockdowns, 3);
    EXPECT_EQ(bannerText(), c.message);
    EXPECT_EQ(savedKnockdowns(), 3);
  }
}

// A save holding the largest total must not wrap round to the most negative one.
TEST_F(WeaponTest, TheKnockdownTotalStopsAtTheLargestNumberItHolds) {
  // The largest int32_t; one more would be signed overflow. Both enemies get 1 health so the same
  // shot fells whichever one the level has, and on level 1 the separate stalkerDowns still counts
  // up.
  constexpr int32_t kLargest = 2147483647;
  for (const ScreenState level : {Level1, Level2}) {
    startLevel(level);
    game.stalkerHp = 1;
    game.gunmanHp = 1;
    game.knockdowns = kLargest;
    fireWeapon();
    EXPECT_EQ(game.st, level == Level1 ? Level1 : Ending);
    EXPECT_EQ(game.stalkerDowns, level == Level1 ? 1 : 0);
    EXPECT_EQ(game.knockdowns, kLargest) << level;
    EXPECT_EQ(savedKnockdowns(), kLargest) << level;
  }
}

TEST_F(WeaponTest, ReloadKeyStartsOnlyWhenItCan) {
  struct Case {
    bool dead;
    double reloading;
    int ammo;
    const char* message;
    bool starts;
  };
  // The rows follow the order of the refusals: dead is silent, then already reloading, then a full
  // magazine. Nine shells is the most that still lets a reload start.
  const Case cases[] = {
      {true, 0, 3, "", false},
      {false, 1, 3, kReloading, false},
      {false, 0, 10, "弹匣是满的。", false},
      {false, 0, 9, "逐发装填……", true},
      {false, 0, 0, "逐发装填……", true},
  };
  for (const Case& c : cases) {
    startLevel(Level1);
    game.playerDead = c.dead;
    game.reloading = c.reloading;
    game.ammo = c.ammo;
    // A non-zero leftover shows whether the clock was reset: a started reload puts it to 0 and a
    // refused one leaves 0.07. The running pump timer shows that pumping does not hold up a
    // reload.
    game.reloadClock = 0.07;
    game.pumpTimer = 0.3;
    startReload();
    EXPECT_EQ(bannerText(), c.message);
    EXPECT_EQ(game.messageTimer, c.message[0] ? 0.5 : 0) << c.message;
    EXPECT_EQ(game.reloading, c.starts ? 1 : c.reloading) << c.message;
    EXPECT_EQ(game.reloadClock, c.starts ? 0 : 0.07) << c.message;
  }
}

TEST_F(WeaponTest, ReloadFromEmptyLoadsOneShellPer012SecondsAndDropsTheRemainder) {
  game.ammo = 0;
  startReload();
  struct Frame {
    int ammo;
    double clock;
  };
  // A shell goes in each time the clock reaches 0.12, and the excess carries over: the third frame
  // reaches 0.15, loads one and keeps 0.03, and the fifth reaches 0.13 and keeps 0.01. The
  // remainder is dropped only when the magazine is full.
  const Frame frames[] = {{0, 0.05}, {0, 0.10}, {1, 0.03}, {1, 0.08}, {2, 0.01}, {2, 0.06}};
  for (const Frame& f : frames) {
    advanceReload(0.05);
    EXPECT_EQ(game.ammo, f.ammo);
    EXPECT_NEAR(game.reloadClock, f.clock, 1e-9);
  }
  int frameCount = 6;
  // The limit of 100 frames makes a reload that does not finish fail the count below instead of
  // hanging the test.
  while (game.reloading > 0 && frameCount < 100) {
    advanceReload(0.05);
    ++frameCount;
  }
  EXPECT_EQ(frameCount, 24);  // 1.2 s
  EXPECT_EQ(game.ammo, 10);
  EXPECT_EQ(game.reloadClock, 0);
  EXPECT_EQ(bannerText(), "换弹完成 —— 10 发。");
  EXPECT_EQ(game.messageTimer, 1.0);
}

// The clock reaches 0.35 here, enough for two shells, which fill the magazine from 8 and end the
// reload. In the second half it reaches 0.31: again two shells, 3 to 5, with 0.07 carried over and
// the reload still going.
TEST_F(WeaponTest, ALongFrameLoadsSeveralShellsButNeverMoreThanTen) {
  game.ammo = 8;
  game.reloading = 1;
  game.reloadClock = 0.3;
  advanceReload(0.05);
  EXPECT_EQ(game.ammo, 10);
  EXPECT_EQ(game.reloading, 0);
  EXPECT_EQ(game.roundLoadedFlash, 0.12);

  startLevel(Level1);
  game.ammo = 3;
  game.reloading = 1;
  game.reloadClock = 0.3;
  advanceReload(0.01);
  EXPECT_EQ(game.ammo, 5);
  EXPECT_NEAR(game.reloadClock, 0.07, 1e-9);
  EXPECT_EQ(game.reloading, 1);
}

// The reload ends by the shells in the magazine, not by a number fixed at its start: four were
// needed at first, but after the drop to 2 it goes on until there are ten.
TEST_F(WeaponTest, ReloadRunsOnToAFullMagazineWhenAScareTakesShells) {
  game.ammo = 6;
  startReload();
  advanceReload(0.05);
  game.ammo = 2;
  while (game.reloading > 0) advanceReload(0.05);
  EXPECT_EQ(game.ammo, 10);
}

TEST_F(WeaponTest, NothingLoadsWhileNotReloading) {
  game.ammo = 3;
  // Enough time for four shells, so the reloading flag alone must keep them out, and the clock
  // must stay untouched.
  game.reloadClock = 0.5;
  advanceReload(0.05);
  EXPECT_EQ(game.ammo, 3);
  EXPECT_EQ(game.reloadClock, 0.5);
  EXPECT_EQ(bannerText(), "");
}

}  // namespace
