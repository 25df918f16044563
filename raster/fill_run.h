// One run of pixels set to one value: the innermost loop of every fill, written with the stores
// each target does best.
#pragma once

#include <cstddef>
#include <cstdint>

#include "raster/canvas.h"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

// In the browser the plain loop compiles to 16-byte stores that each work their address out
// anew, three instructions of arithmetic per store once the engine has compiled them. Stepping
// one pointer, with each store's distance from it in the store itself, leaves the stores alone.
// A run of four or more ends with a store that may overlap the one before: the same value.
inline void fillRun(Pixel* first, size_t count, Pixel value) {
  if (count < 4) {
    for (size_t i = 0; i < count; ++i) first[i] = value;
    return;
  }
  const v128_t four = wasm_i32x4_splat(static_cast<int32_t>(value));
  Pixel* at = first;
  Pixel* const lastFour = first + count - 4;
  for (; lastFour - at >= 16; at += 16) {
    wasm_v128_store(at, four);
    wasm_v128_store(at + 4, four);
    wasm_v128_store(at + 8, four);
    wasm_v128_store(at + 12, four);
  }
  for (; at < lastFour; at += 4) wasm_v128_store(at, four);
  wasm_v128_store(lastFour, four);
}

#else

// Natively the compiler vectorises the plain loop for the width of each clone it is built into.
inline void fillRun(Pixel* first, size_t count, Pixel value) {
  for (size_t i = 0; i < count; ++i) first[i] = value;
}

#endif
