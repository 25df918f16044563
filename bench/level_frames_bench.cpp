// Time to draw whole level frames from fixed states, against the floor of filling the canvas
// once with one colour.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "game/game.h"
#include "raster/shapes.h"
#include "render/render_frame.h"
#include "render/sprites.h"

namespace {

// Starts from a fresh GameState so that nothing a former benchmark set carries over. A caller must
// set its own fields after this call, since the assignment would wipe them.
void startFrom(ScreenState st) {
  static bool decoded = false;
  // The library may call a benchmark function several times while it settles on an iteration
  // count, so a static flag keeps the decoding to one run, ahead of the timed loop.
  if (!decoded) decodeAllSprites();
  decoded = true;
  game = GameState{};
  game.st = st;
  game.hearts = 3;
  game.ammo = 10;
  game.cover = 20;
  game.gunmanHp = 30;
  game.stalkerHp = 10;
  game.animClock = 1.3;
  game.runClock = 1.3;
  game.loopClock = 0.3;
  game.mx = 40;
  game.viewOffset = {30, -12};
  std::snprintf(game.message, kMessageCapacity, "%s", "命中！Z19 还剩 7 发");
  game.messageTimer = 0.5;
}

// renderFrame is given only the canvas: the scene comes from the global game, so startFrom has to
// run first. The loop itself does not step the game between frames.
void drawFrames(benchmark::State& state) {
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  for (auto _ : state) {
    renderFrame(canvas);
    benchmark::DoNotOptimize(canvas.pixels.data());
  }
}

// Sets nothing in game and calls no startFrom, as the fill depends on the canvas alone.
void BM_Floor(benchmark::State& state) {
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  for (auto _ : state) {
    rasterFillRect(canvas, 0, 0, kCanvasWidth, kCanvasHeight, 0x060302);
    benchmark::DoNotOptimize(canvas.pixels.data());
  }
}

void BM_Level1FlashlightOff(benchmark::State& state) {
  startFrom(Level1);
  drawFrames(state);
}

void BM_Level1WindupInTheLight(benchmark::State& state) {
  startFrom(Level1);
  game.flashlight = 1;
  game.windupTimer = 0.2;
  game.aimBlend = 1;
  drawFrames(state);
}

void BM_Level2Aiming(benchmark::State& state) {
  startFrom(Level2);
  game.gunmanAiming = 1;
  game.rt = 1.2;
  game.aimBlend = 1;
  // Replaces the 20 that startFrom put there.
  game.cover = 13;
  drawFrames(state);
}

void BM_Level2Ducking(benchmark::State& state) {
  startFrom(Level2);
  game.dodgeTimer = 0.3;
  drawFrames(state);
}

void BM_Blackout(benchmark::State& state) {
  startFrom(Level1);
  game.scareTimer = 0.5;
  drawFrames(state);
}

}  // namespace

BENCHMARK(BM_Floor);
BENCHMARK(BM_Level1FlashlightOff);
BENCHMARK(BM_Level1WindupInTheLight);
BENCHMARK(BM_Level2Aiming);
BENCHMARK(BM_Level2Ducking);
BENCHMARK(BM_Blackout);
