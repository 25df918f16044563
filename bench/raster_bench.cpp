// Time per shape of our drawing layer, next to the same shapes drawn with cairo (no antialiasing,
// geometry moved half a pixel so that pixel centres meet) and a plain memset of the canvas.
#include <benchmark/benchmark.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "raster/blit.h"
#include "raster/stretched_picture.h"
#include "raster/text.h"
#include "render/toolkit.h"

#ifdef QOR_HAVE_CAIRO
#include <cairo.h>
#endif

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 600;
// Colours hold red in the lowest byte, as setColor unpacks them: 0x3C2E2A is red 0x2A, green 0x2E,
// blue 0x3C.
constexpr ColorRef kFill = 0x3C2E2A;
constexpr ColorRef kOutline = 0x78625A;

const Point kSlantedQuad[] = {{300, 200}, {362, 214}, {350, 270}, {290, 258}};
const Point kTwelvePoints[] = {{400, 100}, {430, 92},  {460, 104}, {482, 130},
                               {486, 160}, {470, 190}, {440, 206}, {408, 204},
                               {380, 186}, {366, 158}, {370, 128}, {384, 108}};
constexpr char kChineseText[] = "黑暗中的电锯声越来越近请打开手电筒找到它";

// One canvas shared by the benchmarks of our own layer, made on the first call. It is not cleared
// between shapes, so a shape is drawn over whatever was left there.
Canvas& canvas() {
  static Canvas c = makeCanvas(kWidth, kHeight);
  return c;
}

// Ends an iteration. Letting the pixel pointer escape and then clobbering memory makes the
// compiler treat the pixels as read, so it cannot drop the drawing as dead writes.
void done() {
  benchmark::DoNotOptimize(canvas().pixels.data());
  benchmark::ClobberMemory();
}

void BM_Memset(benchmark::State& state) {
  for (auto _ : state) {
    std::memset(canvas().pixels.data(), 0x20, canvas().pixels.size() * sizeof(Pixel));
    done();
  }
}

void BM_QuadFullCanvas(benchmark::State& state) {
  for (auto _ : state) {
    solidQuad(canvas(), 0, 0, kWidth, kHeight, kFill);
    done();
  }
}

void BM_QuadBand3x960(benchmark::State& state) {
  for (auto _ : state) {
    // With both corners counted, columns 0 to 959 are 960 and rows 300 to 302 are three.
    solidQuad(canvas(), 0, 300, 959, 302, kFill);
    done();
  }
}

void BM_Quad16x16(benchmark::State& state) {
  for (auto _ : state) {
    solidQuad(canvas(), 100, 100, 115, 115, kFill);
    done();
  }
}

void BM_SlantedQuad(benchmark::State& state) {
  for (auto _ : state) {
    solidPolygon(canvas(), kSlantedQuad, 4, kFill);
    done();
  }
}

void BM_Ellipse32x24Pen3(benchmark::State& state) {
  for (auto _ : state) {
    fillEllipse(canvas(), 346, 460, 378, 484, kFill, 3, kOutline);
    done();
  }
}

// The line runs 40 across and 30 down, so it is 50 long. The pen width is the benchmark's
// argument, given at registration.
void BM_Line50(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  for (auto _ : state) {
    drawLine(canvas(), 200, 300, 240, 330, width, kOutline);
    done();
  }
}

void BM_Polygon12Pen3(benchmark::State& state) {
  for (auto _ : state) {
    fillPolygon(canvas(), kTwelvePoints, 12, kFill, 3, kOutline);
    done();
  }
}

// A 512×320 keyed picture with a transparent border, stretched to 603×377 as the gun is drawn.
struct MaskedPicture {
  // The member initialiser runs before the constructor body, so the pixels exist when the loops
  // fill them.
  Canvas keyed = makeCanvas(512, 320);
  MaskedPicture() {
    for (int y = 0; y < 320; ++y)
      for (int x = 0; x < 512; ++x) {
        // Opaque are columns 61 to 479 and rows 101 to 319: 419 × 219 = 91761 of 163840 pixels,
        // about 56%. The bottom row is included, so the border lies on the left, right and top
        // only.
        const bool opaque = x > 60 && x < 480 && y > 100;
        // Adding 0 to 15 varies the lowest byte from 0x90 to 0x9F, with no carry into the next
        // one.
        keyed.pixels[y * 512 + x] = opaque ? 0x808890 + static_cast<Pixel>(x & 15) : kShowThrough;
      }
  }
};

void BM_MaskedStretch603x377(benchmark::State& state) {
  // Static, so the picture is built once, before the timed loop, however often the library calls
  // this function.
  static const MaskedPicture picture;
  for (auto _ : state) {
    stretchBlitKeyed(canvas(), 200, 223, 603, 377, picture.keyed, 0, 0, 512, 320);
    done();
  }
}

// The same picture kept stretched to that size and drawn from what was kept.
void BM_KeptPicture603x377(benchmark::State& state) {
  static const MaskedPicture picture;
  StretchedPicture kept;
  // The stretch is done outside the loop, so only drawing the kept result is timed;
  // BM_MaskedStretch603x377 pays for both in each iteration.
  stretchPicture(kept, picture.keyed, 603, 377);
  for (auto _ : state) {
    drawStretched(canvas(), kept, 200, 223);
    done();
  }
}

void BM_ChineseText20At18(benchmark::State& state) {
  for (auto _ : state) {
    drawText(canvas(), 480, 300, kChineseText, 18, 0xFFFFFF, AlignCenter);
    done();
  }
}

#ifdef QOR_HAVE_CAIRO

// The surface must stay declared before cr, because members are initialised in that order and cr
// is created from it. The settings made here last for the whole run on a shared context, so a
// benchmark that changes the transform has to save and restore it.
struct CairoCanvas {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  CairoCanvas() {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);  // our wide pens are round at ends and joins
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_translate(cr, 0.5, 0.5);  // our pixel centres are whole numbers, cairo's halves
  }
};

cairo_t* cairoContext() {
  static CairoCanvas c;
  return c.cr;
}

// The flush makes cairo finish any pending drawing, so that its cost falls within the iteration
// that asked for it.
void cairoDone() {
  cairo_surface_flush(cairo_get_target(cairoContext()));
  benchmark::ClobberMemory();
}

// Turns 0xBBGGRR into cairo's 0 to 1 channels: 0x3C2E2A gives 42/255, 46/255 and 60/255. Blue is
// not masked, so the top byte must be zero.
void setColor(cairo_t* cr, ColorRef c) {
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c >> 16) / 255.0);
}

// The same calls as a filled and outlined shape: fill, then the pen along the same path.
void cairoPolygon(const Point* points, int count, ColorRef fill, double pen, ColorRef outline) {
  cairo_t* cr = cairoContext();
  cairo_new_path(cr);
  // Reads the first point unconditionally, so count must be at least 1.
  cairo_move_to(cr, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
  setColor(cr, fill);
  // Keeps the path for the stroke below; a plain cairo_fill would clear it and leave nothing to
  // outline.
  cairo_fill_preserve(cr);
  setColor(cr, outline);
  cairo_set_line_width(cr, pen);
  cairo_stroke(cr);
}

// The pen of width 1 in the fill colour makes up for corners being pixel centres. For 100 to 115,
// the shifted fill spans 100.5 to 115.5, and half a pen on each side widens it to 100 to 116,
// which is 16 pixels.
void cairoQuad(int l, int t, int r, int b) {
  const Point corners[] = {{l, t}, {r, t}, {r, b}, {l, b}};
  cairoPolygon(corners, 4, kFill, 1, kFill);
}

void BM_CairoQuadFullCanvas(benchmark::State& state) {
  for (auto _ : state) {
    cairoQuad(0, 0, kWidth, kHeight);
    cairoDone();
  }
}

void BM_CairoQuadBand3x960(benchmark::State& state) {
  for (auto _ : state) {
    cairoQuad(0, 300, 959, 302);
    cairoDone();
  }
}

void BM_CairoQuad16x16(benchmark::State& state) {
  for (auto _ : state) {
    cairoQuad(100, 100, 115, 115);
    cairoDone();
  }
}

void BM_CairoSlantedQuad(benchmark::State& state) {
  for (auto _ : state) {
    cairoPolygon(kSlantedQuad, 4, kFill, 1, kFill);
    cairoDone();
  }
}

void BM_CairoEllipse32x24Pen3(benchmark::State& state) {
  cairo_t* cr = cairoContext();
  for (auto _ : state) {
    cairo_new_path(cr);
    cairo_save(cr);
    // The box 346 to 378 by 460 to 484 has its centre at (362, 472) and radii 16 and 12. Half a
    // pixel is taken off because the context already adds it.
    cairo_translate(cr, 361.5, 471.5);
    cairo_scale(cr, 16, 12);
    cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
    // Restored before the stroke, or the pen would be scaled by 16 and 12 too. The path survives,
    // as it is not part of the saved state.
    cairo_restore(cr);
    setColor(cr, kFill);
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairoDone();
  }
}

void BM_CairoLine50(benchmark::State& state) {
  cairo_t* cr = cairoContext();
  const double width = static_cast<double>(state.range(0));
  for (auto _ : state) {
    cairo_new_path(cr);
    cairo_move_to(cr, 200, 300);
    cairo_line_to(cr, 240, 330);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairoDone();
  }
}

void BM_CairoPolygon12Pen3(benchmark::State& state) {
  for (auto _ : state) {
    cairoPolygon(kTwelvePoints, 12, kFill, 3, kOutline);
    cairoDone();
  }
}

// cairo has no AND or XOR; its own way to draw a picture with transparency is one pass with
// alpha, nearest-pixel filtered.
void BM_CairoMaskedStretch603x377(benchmark::State& state) {
  // ARGB32 is premultiplied: with alpha 0xFF the colour bytes stand as they are, and a pixel of 0
  // is fully transparent.
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 320);
  uint32_t* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(picture));
  // cairo gives the stride in bytes, and rows may be padded, so it is turned into a count of
  // 32-bit pixels for indexing.
  const int stride = cairo_image_surface_get_stride(picture) / 4;
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 512; ++x)
      data[y * stride + x] = x > 60 && x < 480 && y > 100 ? 0xFF808890u + (x & 15) : 0;
  // Needed after writing the pixels directly, so that cairo does not go on using anything it
  // cached from the surface.
  cairo_surface_mark_dirty(picture);
  cairo_t* cr = cairoContext();
  for (auto _ : state) {
    cairo_save(cr);
    // Drops the shared half-pixel shift, so that the picture's corner lands on the whole pixel
    // (200, 223).
    cairo_identity_matrix(cr);
    // The move comes before the scale; the other way round, the offset would be stretched as well.
    cairo_translate(cr, 200, 223);
    cairo_scale(cr, 603.0 / 512, 377.0 / 320);
    cairo_set_source_surface(cr, picture, 0, 0);
    // The filter belongs to the source pattern, which the call above has just replaced, so it must
    // be set again in each iteration.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairoDone();
  }
  cairo_surface_destroy(picture);
}

void BM_CairoChineseText20At18(benchmark::State& state) {
  cairo_t* cr = cairoContext();
  cairo_select_font_face(cr, "Noto Sans CJK SC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 18);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  for (auto _ : state) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, kChineseText, &extents);
    // cairo places text by its baseline, so y is the 300 of our own text benchmark plus the size,
    // 18. Going back half the advance centres the line on 480.
    cairo_move_to(cr, 480 - extents.x_advance / 2, 318);
    setColor(cr, 0xFFFFFF);
    cairo_show_text(cr, kChineseText);
    cairoDone();
  }
}

#endif

// Each shape is registered next to its cairo peer, so that both see the same load.
#ifdef QOR_HAVE_CAIRO
#define CAIRO_PEER(name) #name, name
#else
// Expands to two arguments of registerPair. The name is only turned into a string, so the cairo
// function need not exist, and the null pointer makes registerPair stop after our own shape.
#define CAIRO_PEER(name) #name, nullptr
#endif

using Shape = void (*)(benchmark::State&);

// Gives both benchmarks the same arguments, so their results can be compared one to one. With an
// empty list, Arg is not called and the shape must not read state.range.
void registerPair(const char* name, Shape shape, const char* peerName, Shape peer,
                  std::initializer_list<int64_t> args = {}) {
  benchmark::internal::Benchmark* ours = benchmark::RegisterBenchmark(name, shape);
  for (int64_t arg : args) ours->Arg(arg);
  if (peer == nullptr) return;
  benchmark::internal::Benchmark* theirs = benchmark::RegisterBenchmark(peerName, peer);
  for (int64_t arg : args) theirs->Arg(arg);
}

// The lambda runs while globals are initialised, before main, so the benchmarks are registered by
// the time the library runs them. The returned value only serves to give the constant an
// initialiser.
[[maybe_unused]] const bool registered = [] {
  benchmark::RegisterBenchmark("BM_Memset", BM_Memset);
  registerPair("BM_QuadFullCanvas", BM_QuadFullCanvas, CAIRO_PEER(BM_CairoQuadFullCanvas));
  registerPair("BM_QuadBand3x960", BM_QuadBand3x960, CAIRO_PEER(BM_CairoQuadBand3x960));
  registerPair("BM_Quad16x16", BM_Quad16x16, CAIRO_PEER(BM_CairoQuad16x16));
  registerPair("BM_SlantedQuad", BM_SlantedQuad, CAIRO_PEER(BM_CairoSlantedQuad));
  registerPair("BM_Ellipse32x24Pen3", BM_Ellipse32x24Pen3, CAIRO_PEER(BM_CairoEllipse32x24Pen3));
  // Both functions read the pen width from range(0), so this makes three runs of our line and,
  // with cairo, three of its peer.
  registerPair("BM_Line50", BM_Line50, CAIRO_PEER(BM_CairoLine50), {1, 3, 9});
  registerPair("BM_Polygon12Pen3", BM_Polygon12Pen3, CAIRO_PEER(BM_CairoPolygon12Pen3));
  registerPair("BM_MaskedStretch603x377", BM_MaskedStretch603x377,
               CAIRO_PEER(BM_CairoMaskedStretch603x377));
  benchmark::RegisterBenchmark("BM_KeptPicture603x377", BM_KeptPicture603x377);
  registerPair("BM_ChineseText20At18", BM_ChineseText20At18, CAIRO_PEER(BM_CairoChineseText20At18));
  return true;
}();

}  // namespace
