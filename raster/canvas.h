// The 32-bit drawing surface and the colour and raster-operation types of our 2D layer.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

// A colour as the game writes it: 0x00BBGGRR, red in the low byte.
using ColorRef = uint32_t;

// A pixel as stored: bytes blue, green, red, unused in memory (0x00RRGGBB as a little-endian word).
using Pixel = uint32_t;

constexpr Pixel pixelFromColorRef(ColorRef c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr ColorRef colorRefFromPixel(Pixel p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// Where every image's pixels start: on a page boundary. Copying rows out of a buffer that
// starts a few bytes past a page (where the heap puts large blocks) runs many times slower on
// some processors than from an aligned one, and the window copies the whole canvas every frame.
constexpr std::size_t kPixelAlignment = 4096;

// Hands out memory aligned to kPixelAlignment, so that the first pixel of every row of an image
// whose width is a multiple of 16 pixels starts a cache line.
template <typename T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U>&) {}
  T* allocate(std::size_t count) {
    return static_cast<T*>(::operator new (count * sizeof(T), std::align_val_t{kPixelAlignment}));
  }
  void deallocate(T* memory, std::size_t) {
    ::operator delete (memory, std::align_val_t{kPixelAlignment});
  }
  template <typename U>
  bool operator==(const PixelAllocator<U>&) const {
    return true;
  }
};

using PixelBuffer = std::vector<Pixel, PixelAllocator<Pixel>>;

// Columns left … right−1 and rows top … bottom−1; empty when either range is.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = INT_MAX;
  int bottom = INT_MAX;
};

// A 32-bit image, row-major, top row first. Canvases and decoded pictures alike.
struct Canvas {
  int width = 0;
  int height = 0;
  PixelBuffer pixels;
  // Drawing sets no pixel outside this box: a layer that later layers cover everywhere but in
  // one part is drawn only there. Unbounded unless narrowed.
  PixelBox clip;
};

// The pixels in both boxes.
inline PixelBox intersection(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// The pixels drawing may set: the clip box within the image.
inline PixelBox drawableBox(const Canvas& canvas) {
  return intersection(canvas.clip, {0, 0, canvas.width, canvas.height});
}

Canvas makeCanvas(int width, int height);  // filled with black

// The colour at (x, y) as a ColorRef; 0 outside the canvas. For tests and tools.
ColorRef colorRefAt(const Canvas& canvas, int x, int y);

// 64-bit FNV-1a, for fingerprints of frames and states that must match across builds.
constexpr uint64_t kFnvOffsetBasis = 0xcbf29ce484222325u;
constexpr uint64_t fnvMix(uint64_t hash, unsigned char byte) {
  return (hash ^ byte) * 0x100000001b3u;
}
// Continues hash over the blue, green and red bytes of every pixel; the unused fourth byte is
// left out, so only what is seen counts.
uint64_t hashPixels(const Canvas& canvas, uint64_t hash = kFnvOffsetBasis);

struct Point {
  int x;
  int y;
};

// A rectangle by its top-left corner and its size.
struct PixelRect {
  int x;
  int y;
  int width;
  int height;
};

// Raster operations of the blits, on whole pixels.
enum class RasterOp { Copy, And, Xor };
