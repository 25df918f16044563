// The drawing toolkit: where text lands, the sight ring's corners, the eye boxes, solid shapes.
#include "render/toolkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "raster/text.h"
#include "raster/utf16.h"
#include "raster_picture.h"

namespace {

constexpr char kText[] = "恭喜你，第一关通过";
constexpr int kSize = 18;

int measured(const char* text) {
  char16_t units[kMaxTextUnits + 1];
  const int length = utf8ToUtf16(text, units);
  return measureTextWidth(units, length, kSize);
}

Canvas textAt(int left, int top, const char* text = kText) {
  Canvas canvas = makeCanvas(960, 120);
  char16_t units[kMaxTextUnits + 1];
  const int length = utf8ToUtf16(text, units);
  drawTextLine(canvas, left, top, units, length, kSize, kPen);
  return canvas;
}

// x and y are truncated toward zero; centred text starts half its measured width (rounded toward
// zero) left of x, right-aligned text its whole width; unknown codes align left.
TEST(Toolkit, TextLandsWhereItsAlignmentAndWidthSay) {
  const int w = measured(kText);
  ASSERT_GT(w, 100);
  struct Case {
    double x, y;
    int align;
    int left, top;
  };
  const Case cases[] = {
      {100.7, 10.2, AlignLeft, 100, 10},       {480, 10, AlignCenter, 480 - w / 2, 10},
      {942, 10, AlignRight, 942 - w, 10},      {50, 10, 7, 50, 10},
      {20.9, 20.9, AlignLeft, 20, 20},         {-0.5, -0.5, AlignLeft, 0, 0},
      {481, 10, AlignCenter, 481 - w / 2, 10},
  };
  for (const Case& c : cases) {
    Canvas canvas = makeCanvas(960, 120);
    drawText(canvas, c.x, c.y, kText, kSize, kPen, c.align);
    EXPECT_EQ(canvas.pixels, textAt(c.left, c.top).pixels) << c.x << " align " << c.align;
  }
}

// Half of an odd width is rounded toward zero: the text starts (w − 1) / 2 left of x.
TEST(Toolkit, CentredTextOfOddWidthStartsHalfAPixelRight) {
  const char* const candidates[] = {"Z19", "VOK 22/30", "灵敏度 0.6", "1", "i", "AB"};
  const char* odd = nullptr;
  for (const char* text : candidates)
    if (odd == nullptr && measured(text) % 2 == 1) odd = text;
  ASSERT_NE(odd, nullptr) << "no candidate text has an odd width in this face";
  Canvas canvas = makeCanvas(960, 120);
  drawText(canvas, 480, 10, odd, kSize, kPen, AlignCenter);
  EXPECT_EQ(canvas.pixels, textAt(480 - (measured(odd) - 1) / 2, 10, odd).pixels) << odd;
}

TEST(Toolkit, EmptyTextDrawsNothing) {
  Canvas canvas = makeCanvas(100, 40);
  drawText(canvas, 10, 10, "", kSize, kPen, AlignCenter);
  EXPECT_EQ(drawnCount(canvas), 0);
}

// Thickness 5: outer radius 30.5 and inner 25.5, so the first segment starts at the outer corner
// (510, 300), the truncation of 510.5, and ends with the inner corner (505, 300).
TEST(Toolkit, SightRingStartsAtTheRightHandSide) {
  Canvas canvas = makeCanvas(960, 600);
  drawSightRing(canvas, 5, kPen);
  EXPECT_EQ(colorRefAt(canvas, 504, 300), 0u);
  for (int x = 505; x <= 510; ++x) EXPECT_EQ(colorRefAt(canvas, x, 300), kPen) << x;
  EXPECT_EQ(colorRefAt(canvas, 511, 300), 0u);
  // Closed all round: the mean radius is covered in every direction, the centre left clear.
  for (int degree = 0; degree < 360; ++degree) {
    const double a = degree * std::numbers::pi / 180;
    const int x = static_cast<int>(480 + 28 * std::cos(a));
    const int y = static_cast<int>(300 + 28 * std::sin(a));
    EXPECT_EQ(colorRefAt(canvas, x, y), kPen) << degree;
  }
  EXPECT_EQ(drawnBox(canvas), (Box{449, 269, 510, 330}));
  EXPECT_EQ(colorRefAt(canvas, 480, 300), 0u);
}

// The box (0, 0, 256, 320) gives the eye boxes (107, 82)–(123, 96) and (131, 82)–(147, 96),
// whose pixels end one short of the right and bottom numbers.
TEST(Toolkit, EyePairBoxes) {
  Canvas canvas = makeCanvas(256, 320);
  drawEyePair(canvas, 0, 0, 256, 320, kPen);
  Canvas left = canvas;
  fillRectangle(left, 128, 0, 256, 320, 0);
  Canvas right = canvas;
  fillRectangle(right, 0, 0, 128, 320, 0);
  EXPECT_EQ(drawnBox(left), (Box{107, 82, 122, 95}));
  EXPECT_EQ(drawnBox(right), (Box{131, 82, 146, 95}));
}

TEST(Toolkit, SolidShapesIncludeTheirOutline) {
  Canvas canvas = makeCanvas(40, 40);
  solidQuad(canvas, 5, 6, 12, 9, kInk);
  EXPECT_EQ(drawnBox(canvas), (Box{5, 6, 12, 9}));
  EXPECT_EQ(drawnCount(canvas), 8 * 4);

  Canvas ellipse = makeCanvas(40, 40);
  solidEllipse(ellipse, 5, 6, 12, 9, kInk);
  Canvas filled = makeCanvas(40, 40);
  fillEllipse(filled, 5, 6, 12, 9, kInk, 1, kInk);
  EXPECT_EQ(ellipse.pixels, filled.pixels);
  EXPECT_EQ(drawnBox(ellipse), (Box{5, 6, 11, 8}));
}

}  // namespace
