// Layers at part of their strength, mixed in linear light.
#include "render/layer_strength.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Keeps a copy of the canvas, then blends each changed pixel between that copy and the drawn
// layer. Bytes go to linear light and back through two tables, built once on first use, so no
// power is computed per pixel. The steps are fine enough for the darkest tones: sRGB byte 1 lies
// near step 20, so neighbouring bytes stay apart.
constexpr int kLinearSteps = 65535;  // linear light is looked up in 16-bit steps

double linearFromSrgb(double srgb) {
  return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

double srgbFromLinear(double linear) {
  return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

struct LightTables {
  std::array<float, 256> linear;               // by the sRGB byte
  std::array<uint8_t, kLinearSteps + 1> srgb;  // by the linear value in kLinearSteps steps
};

const LightTables& lightTables() {
  static const LightTables tables = [] {
    LightTables made{};
    for (int byte = 0; byte < 256; ++byte)
      made.linear[byte] = static_cast<float>(linearFromSrgb(byte / 255.0));
    for (int step = 0; step <= kLinearSteps; ++step) {
      const double srgb = srgbFromLinear(static_cast<double>(step) / kLinearSteps);
      // The clamp keeps a rounding error at the ends from leaving the byte's range.
      made.srgb[step] = static_cast<uint8_t>(std::lround(std::clamp(srgb, 0.0, 1.0) * 255));
    }
    return made;
  }();
  return tables;
}

// There is one kept copy, so a second keep replaces the first and layers cannot be nested.
PixelBuffer keptPixels;

// Both table values lie in 0..1, so their mix does too.
uint32_t mixChannel(const LightTables& tables, uint32_t kept, uint32_t drawn, float strength) {
  const float from = tables.linear[kept];
  // Black to white at strength 0.5 gives linear 0.5, step 32768 and sRGB byte 188, not 128.
  const float linear = from + (tables.linear[drawn] - from) * strength;
  return tables.srgb[static_cast<int>(linear * kLinearSteps + 0.5f)];
}

Pixel mixPixel(const LightTables& tables, Pixel kept, Pixel drawn, float strength) {
  Pixel mixed = 0;
  // Visits the three colour bytes; the top byte of the result stays 0.
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t channel =
        mixChannel(tables, (kept >> shift) & 0xFFu, (drawn >> shift) & 0xFFu, strength);
    mixed |= channel << shift;
  }
  return mixed;
}

}  // namespace

void keepCanvasBeforeLayer(const Canvas& canvas) {
  keptPixels.assign(canvas.pixels.begin(), canvas.pixels.end());
}

void mixLayerAtStrength(Canvas& canvas, double strength) {
  // A size mismatch, as when nothing has been kept yet, leaves the layer at full strength.
  if (keptPixels.size() != canvas.pixels.size() || strength >= 1) return;
  const LightTables& tables = lightTables();
  const float share = static_cast<float>(std::max(strength, 0.0));
  for (std::size_t i = 0; i < canvas.pixels.size(); ++i) {
    if (canvas.pixels[i] != keptPixels[i])
      canvas.pixels[i] = mixPixel(tables, keptPixels[i], canvas.pixels[i], share);
  }
}

double relativeLuminance(Pixel pixel) {
  const LightTables& tables = lightTables();
  // A Pixel has red in bits 16 to 23, whereas a ColorRef has it in the lowest byte.
  const double red = tables.linear[(pixel >> 16) & 0xFFu];
  const double green = tables.linear[(pixel >> 8) & 0xFFu];
  const double blue = tables.linear[pixel & 0xFFu];
  return 0.2126 * red + 0.7152 * green + 0.0722 * blue;
}
