// The frame loop's platform-free half: pacing, aim latch, dt cap and the per-screen update.
#include "app/frame.h"

#include <cstring>

#include "render/render_frame.h"
#include "tests/app_support.h"

namespace {

// The decision on a nanosecond clock (the performance counter's usual rate) and on whole
// milliseconds: a frame is due from 1/60 s = 16.666… ms on, never before.
TEST(FramePacing, AFrameIsDueFromOneSixtiethOfASecond) {
  const struct {
    uint64_t ticksPerSecond;
    uint64_t elapsed;
    bool due;
    uint64_t ticksToWait;
  } cases[] = {
      {1'000'000'000, 0, false, 16'666'667},
      {1'000'000'000, 16'000'000, false, 666'667},
      {1'000'000'000, 16'600'000, false, 66'667},
      {1'000'000'000, 16'666'666, false, 1},
      {1'000'000'000, 16'666'667, true, 0},
      {1'000'000'000, 16'700'000, true, 0},
      {1'000'000'000, 17'000'000, true, 0},
      {1'000'000'000, 2'000'000'000, true, 0},
      {1'000, 16, false, 1},
      {1'000, 17, true, 0},
  };
  const uint64_t last = 5'000'000'000'000;  // far from zero: only the difference counts
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.elapsed << " of " << c.ticksPerSecond);
    EXPECT_EQ(frameIsDue(last + c.elapsed, last, c.ticksPerSecond), c.due);
    EXPECT_EQ(ticksUntilFrameDue(last + c.elapsed, last, c.ticksPerSecond), c.ticksToWait);
  }
}

// Events first, all of them; then a minimised or hidden window only waits for the next event, and
// a shown one runs a frame once 1/60 s has passed.
TEST(FramePacing, AMinimisedWindowWaitsForEventsInsteadOfRunningFrames) {
  const uint64_t last = 5'000'000;
  const struct {
    bool eventWaiting;
    bool shown;
    uint64_t sinceLast;
    LoopStep step;
  } cases[] = {
      {true, true, 17, LoopStep::HandleEvent},         {true, false, 17, LoopStep::HandleEvent},
      {false, false, 0, LoopStep::WaitForEvent},       {false, false, 17, LoopStep::WaitForEvent},
      {false, false, 600'000, LoopStep::WaitForEvent}, {false, true, 16, LoopStep::Pause},
      {false, true, 17, LoopStep::RunFrame},           {false, true, 600'000, LoopStep::RunFrame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.eventWaiting << " " << c.shown << " " << c.sinceLast);
    EXPECT_EQ(nextLoopStep(c.eventWaiting, c.shown, last + c.sinceLast, last, 1000), c.step);
  }
}

using FrameUpdate = ShellGame;

TEST_F(FrameUpdate, AimIsLatchedFromButtonOrKeyOnEveryScreen) {
  const struct {
    bool mouse;
    bool key;
    uint32_t latched;
  } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 1}};
  for (ScreenState screen : {Title, Level1, Dead, Settings, LevelCleared, Level2, Ending}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "screen " << screen << " mouse " << c.mouse);
      game.st = screen;
      game.clearedCountdown = 40;  // LevelCleared stays; entering level 2 resets aimHeld
      game.mouseHeld = c.mouse;
      game.aimKeyHeld = c.key;
      updateFrame(0.017);
      EXPECT_EQ(game.aimHeld, c.latched);
    }
  }
}

TEST_F(FrameUpdate, ClocksOnlyOutsideTheLevels) {
  for (ScreenState screen : {Title, Dead, Settings, Ending}) {
    SCOPED_TRACE(screen);
    SetUp();
    game.st = screen;
    game.messageTimer = 1.0;
    game.clearedCountdown = 5.0;
    updateFrame(0.017);
    EXPECT_EQ(game.runClock, 0.017);
    EXPECT_EQ(game.animClock, 0.017);
    EXPECT_EQ(game.lv, 0);
    EXPECT_EQ(game.messageTimer, 1.0);
    EXPECT_EQ(game.clearedCountdown, 5.0);
  }
}

TEST_F(FrameUpdate, ALongStallAdvancesTheGameBy50Milliseconds) {
  game.st = Title;
  updateFrame(2.0);
  EXPECT_EQ(game.runClock, 0.05);
  game.st = Level1;
  updateFrame(2.0);
  EXPECT_EQ(game.lv, 0.05);
}

TEST_F(FrameUpdate, LevelsRunTheirRules) {
  game.st = Level1;
  updateFrame(0.017);
  EXPECT_EQ(game.lv, 0.017);
  EXPECT_EQ(game.mx, 60 * 0.017);  // Z19 walks at stalkerStep px/s

  SetUp();
  game.st = Level2;
  updateFrame(0.017);
  EXPECT_EQ(game.lv, 0.017);
  EXPECT_EQ(game.rt, 0.9 - 0.017);  // VOK's pause counts down
}

TEST_F(FrameUpdate, NothingMovesOnLevel2OnceThePlayerIsDead) {
  game.st = Level2;
  game.playerDead = 1;
  game.mouseHeld = true;
  updateFrame(0.017);
  GameState before;
  std::memcpy(&before, &game, sizeof game);
  updateFrame(0.017);
  EXPECT_EQ(std::memcmp(&before, &game, sizeof game), 0);
}

TEST_F(FrameUpdate, TheClearedCountdownLeadsIntoLevel2) {
  game.st = LevelCleared;
  game.clearedCountdown = 0.06;
  game.hearts = 1;
  updateFrame(0.05);
  EXPECT_EQ(game.st, LevelCleared);
  EXPECT_DOUBLE_EQ(game.clearedCountdown, 0.01);
  EXPECT_EQ(game.runClock, 0.05);
  EXPECT_EQ(game.animClock, 0.05);
  updateFrame(0.01);  // reaches exactly 0 or below
  EXPECT_EQ(game.st, Level2);
  EXPECT_EQ(game.hearts, 3);
  EXPECT_EQ(game.runClock, 0);  // the level 2 reset comes after the clocks
  EXPECT_STREQ(game.message, "VOK 从礼帽的阴影里走了出来。掩体在你面前。");
  EXPECT_EQ(game.messageTimer, 2.4);
}

// A replay matches the window only if every loop takes the random draws in one order: the
// update's, the picture's (here the gun's shake), then the present's two.
TEST_F(FrameUpdate, AFrameTakesThePresentsShakeAfterThePicturesDraws) {
  for (const double elapsed : {0.017, 2.0}) {
    SCOPED_TRACE(elapsed);
    SetUp();
    game.st = Level1;
    game.flashlight = 1;
    game.shakeTimer = 0.4;
    game.viewOffset = {0, 0};
    const GameState start = game;
    Canvas expectedCanvas = makeCanvas(kCanvasWidth, kCanvasHeight);
    seedRandom(5);
    updateFrame(elapsed);
    renderFrame(expectedCanvas);
    const CanvasOffset expectedShake = drawShakeOffset();
    const int nextDraw = randomInt();

    game = start;
    seedRandom(5);
    Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
    const FrameResult frame = runFrame(canvas, elapsed);
    EXPECT_EQ(frame.dt, elapsed < kMaxFrameTime ? elapsed : kMaxFrameTime);
    EXPECT_FALSE(expectedShake.x == 0 && expectedShake.y == 0);  // the shake was drawn
    EXPECT_EQ(frame.shake.x, expectedShake.x);
    EXPECT_EQ(frame.shake.y, expectedShake.y);
    EXPECT_EQ(canvas.pixels, expectedCanvas.pixels);
    EXPECT_EQ(randomInt(), nextDraw);
  }
}

}  // namespace
