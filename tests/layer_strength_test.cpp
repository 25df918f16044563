// A layer at part of its strength, mixed in linear light: the ends give the kept canvas and the
// drawn layer exactly, between them the relative luminance moves in proportion, and pixels the
// layer left alone are never touched.
#include "render/layer_strength.h"

#include <gtest/gtest.h>

#include "raster/shapes.h"
#include "tests/screen_pixels.h"

namespace {

TEST(RelativeLuminance, FollowsTheSrgbFormula) {
  const struct {
    ColorRef color;
    double luminance;
  } cases[] = {
      {0x000000, 0},      {0xFFFFFF, 1},         {0x0000FF, 0.2126},    {0x00FF00, 0.7152},
      {0xFF0000, 0.0722}, {0x808080, 0.2158605}, {0x0A0A0A, 0.0030353},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.color);
    EXPECT_NEAR(relativeLuminance(pixelFromColorRef(c.color)), c.luminance, 1e-5);
  }
}

TEST(LayerStrength, MixesWhatTheLayerChangedInLinearLight) {
  const struct {
    ColorRef under, layer;
    double strength;
  } cases[] = {
      {0x000000, 0xFFFFFF, 0.5},      {0xFFFFFF, 0x000000, 0.25}, {0x102030, 0x00008A, 0.5},
      {0x404040, 0xA0F2FF, 0.1},      {0x000000, 0x00008A, 1.0},  {0x123456, 0xFEDCBA, 0.0},
      {0x000000, 0xFFFFFF, 1.0 / 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << c.under << " under " << c.layer << " at " << c.strength);
    Canvas canvas = canvasFilledWith(c.under);
    keepCanvasBeforeLayer(canvas);
    rasterFillRect(canvas, 0, 0, 100, 100, c.layer);
    mixLayerAtStrength(canvas, c.strength);
    const double under = relativeLuminance(pixelFromColorRef(c.under));
    const double layer = relativeLuminance(pixelFromColorRef(c.layer));
    const double mixed = relativeLuminance(canvas.pixels[0]);
    EXPECT_NEAR(mixed, under + (layer - under) * c.strength, 0.004);
    const ColorRef expected = c.strength == 0 ? c.under : c.strength == 1 ? c.layer : 0;
    if (c.strength == 0 || c.strength == 1) {
      EXPECT_EQ(colorRefAt(canvas, 50, 50), expected);
    }
    EXPECT_EQ(countColor(canvas, {100, 0, kCanvasWidth, kCanvasHeight}, c.under),
              (kCanvasWidth - 100) * kCanvasHeight);
  }
}

// Every byte comes back as itself through the tables, so a mix never shifts a colour it keeps.
TEST(LayerStrength, AKeptColourComesBackExactly) {
  for (int byte = 0; byte < 256; ++byte) {
    const ColorRef grey = static_cast<ColorRef>(byte * 0x010101);
    Canvas canvas = canvasFilledWith(grey);
    keepCanvasBeforeLayer(canvas);
    rasterFillRect(canvas, 0, 0, 1, 1, grey ^ 0x000001);
    mixLayerAtStrength(canvas, 0);
    ASSERT_EQ(colorRefAt(canvas, 0, 0), grey) << byte;
  }
}

}  // namespace
