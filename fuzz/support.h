// Helpers of the fuzz targets: values taken off the front of the bytes, a canvas to draw on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "raster/canvas.h"

struct ByteReader {
  const uint8_t* data;
  std::size_t size;
};

// The next sizeof(T) bytes as a little-endian T; bytes past the end read as 0.
template <typename T>
T takeValue(ByteReader& in) {
  T value{};
  const std::size_t count = std::min(sizeof(T), in.size);
  if (count > 0) std::memcpy(&value, in.data, count);
  in.data += count;
  in.size -= count;
  return value;
}

// A canvas whose neighbouring pixels differ in every channel, so that a wrong blend shows.
inline Canvas patternedCanvas(int width, int height) {
  Canvas canvas = makeCanvas(width, height);
  for (std::size_t i = 0; i < canvas.pixels.size(); ++i) {
    canvas.pixels[i] = static_cast<Pixel>(i * 2654435761u) & 0xFFFFFF;
  }
  return canvas;
}
