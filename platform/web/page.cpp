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
void copyCanvasAsRgba(const Canvas& canvas, uint32_t* out) {
  constexpr uint32_t kOpaque = 0xFF000000u;
  const std::size_t count = canvas.pixels.size();
  for (std::size_t i = 0; i < count; ++i) out[i] = colorRefFromPixel(canvas.pixels[i]) | kOpaque;
}
