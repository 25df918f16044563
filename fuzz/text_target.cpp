// Fuzz target: any bytes as UTF-8 text drawn at any size, position, colour and alignment into a
// small canvas.
#include <algorithm>
#include <string>

#include "fuzz/support.h"
#include "fuzz/targets.h"
#include "render/toolkit.h"

namespace {

// A small canvas keeps each run quick; text far off it still goes through all the clipping.
constexpr int kDrawWidth = 48;
constexpr int kDrawHeight = 32;
constexpr double kQuarterPixel = 0.25;

struct TextCase {
  double x;
  double y;
  int pixelSize;
  ColorRef color;
  int align;
  std::string text;
};

TextCase readCase(ByteReader in) {
  TextCase c{};
  const bool rawPosition = (takeValue<uint8_t>(in) & 1) != 0;
  if (rawPosition) {
    c.x = takeValue<double>(in);
    c.y = takeValue<double>(in);
  } else {
    c.x = takeValue<int16_t>(in) * kQuarterPixel;
    c.y = takeValue<int16_t>(in) * kQuarterPixel;
  }
  c.pixelSize = takeValue<int8_t>(in);
  c.color = takeValue<uint32_t>(in);
  c.align = takeValue<int8_t>(in);
  c.text.assign(reinterpret_cast<const char*>(in.data), in.size);
  return c;
}

// Whether the channel at this shift of value lies between those of a and b, both included.
bool channelBetween(Pixel value, Pixel a, Pixel b, int shift) {
  const Pixel v = (value >> shift) & 0xFF, x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
  return std::min(x, y) <= v && v <= std::max(x, y);
}

}  // namespace

// Text is blended over what is there, so every channel of every pixel ends between the old
// value and the text colour, and the unused byte stays 0.
const char* fuzzText(const uint8_t* data, std::size_t size) {
  const TextCase c = readCase({data, size});
  const Canvas before = patternedCanvas(kDrawWidth, kDrawHeight);
  Canvas after = before;
  drawText(after, c.x, c.y, c.text.c_str(), c.pixelSize, c.color, c.align);
  const Pixel ink = pixelFromColorRef(c.color);
  for (std::size_t i = 0; i < after.pixels.size(); ++i) {
    const Pixel now = after.pixels[i];
    if (now > 0xFFFFFF) return "a pixel has its unused byte set";
    for (int shift : {0, 8, 16}) {
      if (!channelBetween(now, before.pixels[i], ink, shift))
        return "a blend left the old and new colour";
    }
  }
  return nullptr;
}
