// Cost of one line of Chinese text once its glyphs are cached, against cairo where available.
#include <benchmark/benchmark.h>

#include "raster/text.h"
#include "raster/utf16.h"

#ifdef QOR_HAVE_CAIRO
#include <cairo.h>
#endif

namespace {

// Twenty Chinese characters at the size of the game's hints.
constexpr const char* kText = "游戏中按住右键并拖动鼠标即可转动视角找吧";
constexpr int kPixelSize = 18;

// What the toolkit does for every text: convert, measure (to align), draw.
void BM_ConvertMeasureAndDraw(benchmark::State& state) {
  Canvas canvas = makeCanvas(960, 600);
  char16_t units[kMaxTextUnits + 1];
  for (auto _ : state) {
    const int length = utf8ToUtf16(kText, units);
    const int width = measureTextWidth(units, length, kPixelSize);
    drawTextLine(canvas, 480 - width / 2, 300, units, length, kPixelSize, 0xFFFFFF);
    benchmark::DoNotOptimize(canvas.pixels.data());
  }
}
BENCHMARK(BM_ConvertMeasureAndDraw);

void BM_Measure(benchmark::State& state) {
  char16_t units[kMaxTextUnits + 1];
  const int length = utf8ToUtf16(kText, units);
  for (auto _ : state) benchmark::DoNotOptimize(measureTextWidth(units, length, kPixelSize));
}
BENCHMARK(BM_Measure);

#ifdef QOR_HAVE_CAIRO
// The same text through cairo's toy text API on the same canvas, fonts chosen by fontconfig.
void BM_CairoMeasureAndDraw(benchmark::State& state) {
  Canvas canvas = makeCanvas(960, 600);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(canvas.pixels.data()), CAIRO_FORMAT_RGB24, canvas.width,
      canvas.height, canvas.width * 4);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "Microsoft YaHei", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, kPixelSize);
  cairo_set_source_rgb(cr, 1, 1, 1);
  for (auto _ : state) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, kText, &extents);
    cairo_move_to(cr, 480 - extents.x_advance / 2, 300 + kPixelSize);
    cairo_show_text(cr, kText);
    benchmark::DoNotOptimize(canvas.pixels.data());
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoMeasureAndDraw);
#endif

}  // namespace
