// The page layer's platform-free half: frame pacing and the canvas as image data.
#include "platform/web/page.h"

#include <cstddef>

#include "app/frame.h"

bool pageFrameIsDue(double nowMilliseconds, double lastMilliseconds) {
  return nowMilliseconds - lastMilliseconds >=
         kMinFrameInterval * 1000.0 - kRefreshJitterMilliseconds;
}

// A colour word holds red in its low byte, so in little-endian memory it reads red, green, blue:
// only the alpha byte is missing. WebAssembly is little-endian.
// The differences are gathered in one word rather than returned at the first, so the loop stays
// one plain pass that vectorises.
bool copyCanvasAsRgba(const Canvas& canvas, uint32_t* out) {
  constexpr uint32_t kOpaque = 0xFF000000u;
  const std::size_t count = canvas.pixels.size();
  uint32_t differences = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const uint32_t rgba = colorRefFromPixel(canvas.pixels[i]) | kOpaque;
    differences |= out[i] ^ rgba;
    out[i] = rgba;
  }
  return differences != 0;
}
