// Panning, the one building block that needs the library's trigonometry (once per sound start).
#include "audio/synth.h"

#include <algorithm>
#include <cmath>

PanGains panFromCanvasX(float x) {
  const float across = std::clamp(x / kCanvasWidth, 0.0f, 1.0f);
  const float angle = across * kTwoPi / 4;
  return {std::cos(angle), std::sin(angle)};
}
