// Nearest-pixel stretching of one image onto another with a raster operation.
#include "raster/blit.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "raster/stepper.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QOR_BLIT_AVX2 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#define QOR_BLIT_WASM_SIMD 1
#endif

namespace {

// Source pixels for destination pixels first … end−1 of an axis stretched from srcSize to
// dstSize: when enlarging, i takes ceil((2i+1)·S / 2D) − 1; when shrinking, floor((2i·S + D) /
// 2D), written as the ceiling ceil((2i·S − D + 1) / 2D); at equal sizes i itself.
CeilStepper startIndex(int64_t first, int64_t dstSize, int64_t srcSize) {
  if (dstSize > srcSize)
    return startCeil(Int128(2 * first + 1) * srcSize - 2 * dstSize, 2 * srcSize, 2 * dstSize);
  if (dstSize < srcSize)
    return startCeil(Int128(2 * first) * srcSize - dstSize + 1, 2 * srcSize, 2 * dstSize);
  return startCeil(first, 1, 1);
}

// One axis: the destination pixels first … end−1 (offsets into the destination rectangle) that
// land on the drawable destination and on the source's srcLow … srcHigh−1, with the source
// coordinate of each.
struct AxisMap {
  int64_t dstStart;  // destination coordinate of the rectangle's first pixel
  int64_t first;
  int64_t end;
  std::vector<int32_t> source;  // source coordinate for each of first … end−1
};

AxisMap mapAxis(int dstPos, int dstSize, int dstLow, int dstHigh, int srcPos, int srcSize,
                int srcLow, int srcHigh) {
  AxisMap map{dstPos,
              std::max<int64_t>(0, int64_t{dstLow} - dstPos),
              std::min<int64_t>(dstSize, int64_t{dstHigh} - dstPos),
              {}};
  if (map.first >= map.end) return map;
  CeilStepper index = startIndex(map.first, dstSize, srcSize);
  int64_t skipped = 0;
  for (int64_t i = map.first; i < map.end; ++i, stepCeil(index)) {
    const int64_t s = int64_t{srcPos} + index.value;
    if (s < srcLow) {
      ++skipped;  // the indices only grow, so the pixels before the source's part come first
      continue;
    }
    if (s >= srcHigh) break;
    map.source.push_back(static_cast<int32_t>(s));
  }
  map.first += skipped;
  map.end = map.first + static_cast<int64_t>(map.source.size());
  return map;
}

// The raster operations, and a picture with transparency drawn from its keyed image: what the
// mask's AND and the colour's XOR would leave, in one pass that fetches each source pixel once
// and reads and writes the destination once.
enum class Op { Copy, And, Xor, Keyed };

// A keyed pixel over the destination: the destination where the key is kShowThrough (its top
// bit set), the key's colour elsewhere; either way without the unused fourth byte, as the mask's
// AND clears it.
constexpr Pixel kColorBytes = 0xFFFFFF;
inline Pixel keyedPixel(Pixel there, Pixel key) {
  const Pixel showThrough = static_cast<Pixel>(static_cast<int32_t>(key) >> 31);
  return ((there & showThrough) | (key & ~showThrough)) & kColorBytes;
}

// The one part of the plain blits: all of the source.
const PixelBox kWholePicture[] = {PixelBox{}};

template <Op op>
void blitPixels(Pixel* out, const Pixel* in, const int32_t* sourceX, int64_t count) {
  for (int64_t k = 0; k < count; ++k) {
    const Pixel p = in[sourceX[k]];
    if constexpr (op == Op::Copy) out[k] = p;
    if constexpr (op == Op::And) out[k] &= p;
    if constexpr (op == Op::Xor) out[k] ^= p;
    if constexpr (op == Op::Keyed) out[k] = keyedPixel(out[k], p);
  }
}

#ifdef QOR_BLIT_AVX2

// Eight destination pixels whose sources lie within the window of 8 (enlarging) or 16
// (shrinking to half size or more) pixels from `base`: one load and one lane permutation per
// eight pixels of the window fetch them all. This makes the picture stretches of a frame several
// times faster than one pixel at a time.
struct Block {
  int32_t base;
  int32_t lanes[8];  // source offsets from base, within the window
};

// Blocks for the leading columns, as long as each fits its window and the source row.
std::vector<Block> blocksFor(const AxisMap& cols, int srcWidth, int window) {
  std::vector<Block> blocks;
  if (!__builtin_cpu_supports("avx2")) return blocks;
  const int32_t* source = cols.source.data();
  for (size_t k = 0; k + 8 <= cols.source.size(); k += 8) {
    Block block{source[k], {}};
    if (source[k + 7] - block.base >= window || block.base + window > srcWidth) break;
    for (int j = 0; j < 8; ++j) block.lanes[j] = source[k + j] - block.base;
    blocks.push_back(block);
  }
  return blocks;
}

// The eight source pixels of a block from one row.
template <int window>
__attribute__((target("avx2"))) __m256i fetchBlock(const Pixel* in, const Block& block,
                                                   __m256i lanes) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + block.base));
  __m256i result = _mm256_permutevar8x32_epi32(low, lanes);
  if constexpr (window == 16) {
    // The permutation reads only the low three bits of a lane; lanes 8 … 15 take the high half.
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + block.base + 8));
    result = _mm256_blendv_epi8(result, _mm256_permutevar8x32_epi32(high, lanes),
                                _mm256_cmpgt_epi32(lanes, _mm256_set1_epi32(7)));
  }
  return result;
}

template <Op op, int window>
__attribute__((target("avx2"))) void blitBlocks(Pixel* out, const Pixel* in, const Block* first,
                                                const Block* end) {
  for (const Block& block : std::span(first, end)) {
    const __m256i lanes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block.lanes));
    __m256i result = fetchBlock<window>(in, block, lanes);
    if constexpr (op != Op::Copy) {
      const __m256i there = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
      if constexpr (op == Op::And) result = _mm256_and_si256(there, result);
      if constexpr (op == Op::Xor) result = _mm256_xor_si256(there, result);
      if constexpr (op == Op::Keyed)
        result = _mm256_and_si256(_mm256_blendv_epi8(result, there, _mm256_srai_epi32(result, 31)),
                                  _mm256_set1_epi32(kColorBytes));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), result);
    out += 8;
  }
}

#elif defined(QOR_BLIT_WASM_SIMD)

// The same blocks in the browser, whose vectors hold four pixels: each four destination pixels
// come from a window of four (enlarging) or eight (shrinking to half size or more) source pixels,
// one or two vectors, and are put together byte by byte with a byte swizzle. A swizzle gives
// zero for an index past its vector, so OR-ing one swizzle per vector leaves each byte taken
// from the one vector that holds it.
struct Block {
  int32_t base[2];  // the source offsets of the first and of the last four pixels
  bool straight;    // eight consecutive source pixels: loaded as they are, with no swizzle
  v128_t bytes[2];  // the bytes of each four pixels, counted from its base
};

std::vector<Block> blocksFor(const AxisMap& cols, int srcWidth, int window) {
  std::vector<Block> blocks;
  const int fourPixelWindow = window / 2;  // four pixels come from half the window of eight
  const int32_t* source = cols.source.data();
  for (size_t k = 0; k + 8 <= cols.source.size(); k += 8) {
    Block block{};
    uint8_t bytes[2][16];
    for (int half = 0; half < 2; ++half) {
      const int32_t* four = source + k + 4 * half;
      block.base[half] = four[0];
      if (four[3] - four[0] >= fourPixelWindow || four[0] + fourPixelWindow > srcWidth)
        return blocks;
      for (int j = 0; j < 4; ++j) {
        for (int c = 0; c < 4; ++c) {
          bytes[half][4 * j + c] = static_cast<uint8_t>(4 * (four[j] - four[0]) + c);
        }
      }
      block.bytes[half] = wasm_v128_load(bytes[half]);
    }
    block.straight = source[k + 7] - source[k] == 7;
    blocks.push_back(block);
  }
  return blocks;
}

// The four source pixels of one half of a block from one row.
template <int window>
v128_t fetchFour(const Pixel* in, const Block& block, int half) {
  const Pixel* from = in + block.base[half];
  if (block.straight) return wasm_v128_load(from);
  v128_t result = wasm_i8x16_swizzle(wasm_v128_load(from), block.bytes[half]);
  if constexpr (window == 16) {
    const v128_t index = wasm_i8x16_sub(block.bytes[half], wasm_i8x16_splat(16));
    result = wasm_v128_or(result, wasm_i8x16_swizzle(wasm_v128_load(from + 4), index));
  }
  return result;
}

template <Op op, int window>
void blitBlocks(Pixel* out, const Pixel* in, const Block* first, const Block* end) {
  for (const Block& block : std::span(first, end)) {
    for (int half = 0; half < 2; ++half) {
      Pixel* to = out + 4 * half;
      v128_t result = fetchFour<window>(in, block, half);
      if constexpr (op != Op::Copy) {
        const v128_t there = wasm_v128_load(to);
        if constexpr (op == Op::And) result = wasm_v128_and(there, result);
        if constexpr (op == Op::Xor) result = wasm_v128_xor(there, result);
        if constexpr (op == Op::Keyed)
          result = wasm_v128_and(wasm_v128_bitselect(there, result, wasm_i32x4_shr(result, 31)),
                                 wasm_i32x4_splat(kColorBytes));
      }
      wasm_v128_store(to, result);
    }
    out += 8;
  }
}

#else

// Elsewhere every pixel is fetched on its own.
struct Block {};
std::vector<Block> blocksFor(const AxisMap&, int, int) {
  return {};
}
template <Op op, int window>
void blitBlocks(Pixel*, const Pixel*, const Block*, const Block*) {}

#endif

// The destination pixels first … end−1 of a map (offsets into its source coordinates).
struct Run {
  int64_t first;
  int64_t end;
};

// The run of a map whose source coordinates lie within low … high−1: they only grow along it.
Run runWithin(const AxisMap& map, int low, int high) {
  const auto begin = map.source.begin();
  const auto from = std::lower_bound(begin, map.source.end(), low);
  return {from - begin, std::lower_bound(from, map.source.end(), high) - begin};
}

// The columns and rows of one part; blocks are those of the whole column map, block k drawing
// its columns 8k … 8k+7, so a part takes the blocks wholly inside it and draws the columns
// before and after them one at a time.
template <Op op, int window>
void blitRows(Canvas& dst, const Canvas& src, const AxisMap& cols, const std::vector<Block>& blocks,
              Run colRun, const AxisMap& rows, Run rowRun) {
  const int64_t blockCount = static_cast<int64_t>(blocks.size());
  const int64_t firstBlock = std::min((colRun.first + 7) / 8, blockCount);
  const int64_t endBlock = std::min(colRun.end / 8, blockCount);
  const bool blocked = firstBlock < endBlock;
  const int64_t blocksFrom = blocked ? 8 * firstBlock : colRun.end;
  const int64_t blocksTo = blocked ? 8 * endBlock : colRun.end;
  const int32_t* sourceX = cols.source.data();
  for (int64_t j = rowRun.first; j < rowRun.end; ++j) {
    Pixel* out = dst.pixels.data() + (rows.dstStart + rows.first + j) * dst.width + cols.dstStart +
                 cols.first;
    const Pixel* in = src.pixels.data() + int64_t{rows.source[j]} * src.width;
    blitPixels<op>(out + colRun.first, in, sourceX + colRun.first, blocksFrom - colRun.first);
    if (blocked)
      blitBlocks<op, window>(out + blocksFrom, in, blocks.data() + firstBlock,
                             blocks.data() + endBlock);
    blitPixels<op>(out + blocksTo, in, sourceX + blocksTo, colRun.end - blocksTo);
  }
}

// Eight enlarged pixels come from at most eight source pixels, eight shrunk ones from more.
// Only source pixels within parts are read; the axes are mapped once for all of them.
template <Op op>
void blit(Canvas& dst, int dx, int dy, int dw, int dh, const Canvas& src, int sx, int sy, int sw,
          int sh, std::span<const PixelBox> parts) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || parts.empty()) return;
  if (dst.pixels.empty() || src.pixels.empty()) return;
  PixelBox all = parts.front();
  for (const PixelBox& part : parts) {
    all = {std::min(all.left, part.left), std::min(all.top, part.top),
           std::max(all.right, part.right), std::max(all.bottom, part.bottom)};
  }
  const PixelBox box = drawableBox(dst);
  const AxisMap cols = mapAxis(dx, dw, box.left, box.right, sx, sw, std::max(all.left, 0),
                               std::min(all.right, src.width));
  const AxisMap rows = mapAxis(dy, dh, box.top, box.bottom, sy, sh, std::max(all.top, 0),
                               std::min(all.bottom, src.height));
  if (cols.first >= cols.end || rows.first >= rows.end) return;
  const std::vector<Block> blocks = blocksFor(cols, src.width, dw >= sw ? 8 : 16);
  for (const PixelBox& part : parts) {
    const Run colRun = runWithin(cols, part.left, part.right);
    const Run rowRun = runWithin(rows, part.top, part.bottom);
    if (colRun.first >= colRun.end || rowRun.first >= rowRun.end) continue;
    if (dw >= sw)
      blitRows<op, 8>(dst, src, cols, blocks, colRun, rows, rowRun);
    else
      blitRows<op, 16>(dst, src, cols, blocks, colRun, rows, rowRun);
  }
}

}  // namespace

void stretchBlit(Canvas& dst, int dx, int dy, int dw, int dh, const Canvas& src, int sx, int sy,
                 int sw, int sh, RasterOp op) {
  switch (op) {
    case RasterOp::Copy:
      blit<Op::Copy>(dst, dx, dy, dw, dh, src, sx, sy, sw, sh, kWholePicture);
      break;
    case RasterOp::And:
      blit<Op::And>(dst, dx, dy, dw, dh, src, sx, sy, sw, sh, kWholePicture);
      break;
    case RasterOp::Xor:
      blit<Op::Xor>(dst, dx, dy, dw, dh, src, sx, sy, sw, sh, kWholePicture);
      break;
  }
}

void stretchBlitKeyed(Canvas& dst, int dx, int dy, int dw, int dh, const Canvas& keyed, int sx,
                      int sy, int sw, int sh, std::span<const PixelBox> parts) {
  blit<Op::Keyed>(dst, dx, dy, dw, dh, keyed, sx, sy, sw, sh, parts);
}

void stretchBlitKeyed(Canvas& dst, int dx, int dy, int dw, int dh, const Canvas& keyed, int sx,
                      int sy, int sw, int sh, const PixelBox& part) {
  stretchBlitKeyed(dst, dx, dy, dw, dh, keyed, sx, sy, sw, sh, std::span(&part, 1));
}
