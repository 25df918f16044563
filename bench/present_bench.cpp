// Time to put the canvas into a window's pixels: 1:1 in a window, scaled with bars in fullscreen.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/present.h"
#include "app/present_pixels.h"
#include "game/game.h"

namespace {

void BM_PresentIntoPixels(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  game = GameState{};
  game.fullscreen = width != kCanvasWidth || height != kCanvasHeight;
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  for (size_t i = 0; i < canvas.pixels.size(); ++i) canvas.pixels[i] = static_cast<Pixel>(i * 7);
  Canvas window = makeCanvas(width, height);  // page-aligned, as a system's window memory is
  ScaleTable table;
  const PixelRect place = placeCanvas(width, height, {0, 0});
  for (auto _ : state) {
    presentIntoPixels({window.pixels.data(), width, height, width}, canvas, place, 0x05050A, table);
    benchmark::DoNotOptimize(window.pixels.data());
  }
}

}  // namespace

BENCHMARK(BM_PresentIntoPixels)->Args({960, 600})->Args({1920, 1080})->Args({3840, 2160});
