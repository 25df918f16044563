// Cost of the menu screens, measured against the floor: filling the whole canvas once.
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "render/backdrop.h"
#include "render/hud.h"
#include "render/render_frame.h"
#include "render/toolkit.h"

namespace {

// Does not touch game, so it needs none of the set-up the other benchmarks do.
void fillCanvasOnce(benchmark::State& state) {
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  for (auto _ : state) {
    fillRectangle(canvas, 0, 0, kCanvasWidth, kCanvasHeight, 0x1D1A1A);
    benchmark::DoNotOptimize(canvas.pixels.data());
  }
}

// The seed is fixed so that any random draws start from the same point in each run. The fields are
// set after initGameState, so that it cannot overwrite them.
void renderScreen(benchmark::State& state, ScreenState screen) {
  initGameState();
  seedRandom(1);
  game.st = screen;
  game.knockdowns = 3;
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  for (auto _ : state) {
    renderFrame(canvas);
    benchmark::DoNotOptimize(canvas.pixels.data());
  }
}

// The level layers this file's screens share the toolkit with, from a mid-level state.
void levelLayer(benchmark::State& state, ScreenState level, bool withHud) {
  // Calls the layers directly instead of renderFrame, so only the backdrop, and the HUD if asked
  // for, is timed. The message and the reload are set up once, as the loop does not step the game.
  initGameState();
  game.st = level;
  game.viewOffset.x = 100;
  game.reloading = 0.3;
  game.ammo = 4;
  setMessage("作弊模式已启动", 2.0);
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  for (auto _ : state) {
    drawBackdrop(canvas);
    // Drawn after the backdrop so that it lies on top. The second argument is 1 for Level1 and 2
    // for any other state.
    if (withHud) drawHud(canvas, level == Level1 ? 1 : 2);
    benchmark::DoNotOptimize(canvas.pixels.data());
  }
}

void titleFrame(benchmark::State& state) {
  renderScreen(state, Title);
}
void settingsFrame(benchmark::State& state) {
  renderScreen(state, Settings);
}
void deadFrame(benchmark::State& state) {
  renderScreen(state, Dead);
}
void machineRoomBackdrop(benchmark::State& state) {
  levelLayer(state, Level1, false);
}
void hallBackdrop(benchmark::State& state) {
  levelLayer(state, Level2, false);
}
// The same state as hallBackdrop, so the difference between the two times is the cost of the HUD.
void hallBackdropAndHud(benchmark::State& state) {
  levelLayer(state, Level2, true);
}

}  // namespace

BENCHMARK(fillCanvasOnce);
BENCHMARK(titleFrame);
BENCHMARK(settingsFrame);
BENCHMARK(deadFrame);
BENCHMARK(machineRoomBackdrop);
BENCHMARK(hallBackdrop);
BENCHMARK(hallBackdropAndHud);
