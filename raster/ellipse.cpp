// Ellipses: the pixels inside the ellipse inscribed in the box, then the pen's ring.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "raster/shapes.h"
#include "raster/span.h"

namespace {

// An axis-aligned ellipse in doubled units, so that centres between pixels stay whole:
// a pixel (x, y) is inside when X²/A² + Y²/B² < 1 with X = 2x − cx2 and Y = 2y − cy2.
struct Oval {
  int64_t cx2;
  int64_t cy2;
  int64_t a2;
  int64_t b2;
};

// Semi-axes up to this size are tested in exact integers (A²·B² stays below 2^60).
constexpr int64_t kExactAxis = 1 << 15;

struct Span {
  int64_t left;   // first pixel
  int64_t right;  // last pixel; empty when right < left
};

constexpr Span kEmpty{0, -1};

bool isEmpty(Span s) {
  return s.right < s.left;
}

// The largest |X| of X's parity inside the ellipse at doubled row Y, or −1.
int64_t exactReach(const Oval& o, int64_t rowY) {
  const int64_t bb = o.b2 * o.b2;
  const int64_t limit = o.a2 * o.a2 * (bb - rowY * rowY);  // X²·B² must stay below it
  int64_t x = static_cast<int64_t>(std::sqrt(static_cast<double>(limit) / bb));
  while ((x + 1) * (x + 1) * bb < limit) ++x;
  while (x >= 0 && x * x * bb >= limit) --x;
  if (((x - o.cx2) & 1) != 0) --x;
  return x;
}

Span rowSpan(const Oval& o, int64_t y) {
  const int64_t rowY = 2 * y - o.cy2;
  if (o.a2 <= 0 || o.b2 <= 0 || rowY <= -o.b2 || rowY >= o.b2) return kEmpty;
  if (o.a2 <= kExactAxis && o.b2 <= kExactAxis) {
    const int64_t reach = exactReach(o, rowY);
    if (reach < 0) return kEmpty;
    return {(o.cx2 - reach) / 2, (o.cx2 + reach) / 2};
  }
  const double t = static_cast<double>(rowY) / static_cast<double>(o.b2);
  const double half = static_cast<double>(o.a2) * std::sqrt(1 - t * t);
  const double lo = std::clamp((static_cast<double>(o.cx2) - half) / 2, -1e15, 1e15);
  const double hi = std::clamp((static_cast<double>(o.cx2) + half) / 2, -1e15, 1e15);
  return {static_cast<int64_t>(std::floor(lo)) + 1, static_cast<int64_t>(std::ceil(hi)) - 1};
}

// The rows of box (the drawable box) an ellipse can reach.
std::pair<int64_t, int64_t> rowRange(const PixelBox& box, const Oval& o) {
  const int64_t first = std::max<int64_t>((o.cy2 - o.b2) / 2 - 1, box.top);
  const int64_t end = std::min<int64_t>((o.cy2 + o.b2) / 2 + 2, box.bottom);
  return {first, end};
}

void fillOval(Canvas& canvas, const Oval& o, Pixel pixel) {
  const PixelBox box = drawableBox(canvas);
  const auto [first, end] = rowRange(box, o);
  for (int64_t y = first; y < end; ++y) {
    const Span s = rowSpan(o, y);
    if (!isEmpty(s)) fillSpanWithin(canvas, box, y, s.left, s.right + 1, pixel);
  }
}

// The 1-pixel pen: the pixels of the ellipse with a 4-neighbour outside it.
void outlineOval(Canvas& canvas, const Oval& o, Pixel pixel) {
  const PixelBox box = drawableBox(canvas);
  const auto [first, end] = rowRange(box, o);
  for (int64_t y = first; y < end; ++y) {
    const Span s = rowSpan(o, y);
    if (isEmpty(s)) continue;
    const Span above = rowSpan(o, y - 1);
    const Span below = rowSpan(o, y + 1);
    const Span inner{std::max({s.left + 1, above.left, below.left}),
                     std::min({s.right - 1, above.right, below.right})};
    if (isEmpty(above) || isEmpty(below) || isEmpty(inner)) {
      fillSpanWithin(canvas, box, y, s.left, s.right + 1, pixel);
      continue;
    }
    fillSpanWithin(canvas, box, y, s.left, inner.left, pixel);
    fillSpanWithin(canvas, box, y, inner.right + 1, s.right + 1, pixel);
  }
}

// A wider pen: the ring between the ellipses grown and shrunk by half the pen width.
void ringOval(Canvas& canvas, const Oval& o, int64_t width, Pixel pixel) {
  const Oval outer{o.cx2, o.cy2, o.a2 + width, o.b2 + width};
  const Oval inner{o.cx2, o.cy2, o.a2 - width, o.b2 - width};
  const PixelBox box = drawableBox(canvas);
  const auto [first, end] = rowRange(box, outer);
  for (int64_t y = first; y < end; ++y) {
    const Span s = rowSpan(outer, y);
    if (isEmpty(s)) continue;
    const Span hole = rowSpan(inner, y);
    if (isEmpty(hole)) {
      fillSpanWithin(canvas, box, y, s.left, s.right + 1, pixel);
      continue;
    }
    fillSpanWithin(canvas, box, y, s.left, hole.left, pixel);
    fillSpanWithin(canvas, box, y, hole.right + 1, s.right + 1, pixel);
  }
}

}  // namespace

void rasterEllipse(Canvas& canvas, int left, int top, int right, int bottom, ColorRef fill,
                   int penWidth, ColorRef pen) {
  if (canvas.pixels.empty()) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return;
  // The pen's ring reaches at most its width beyond the box on either side.
  const PixelBox box = drawableBox(canvas);
  const int64_t reach = std::max(penWidth, 1);
  if (int64_t{right} + reach <= box.left || int64_t{left} - reach >= box.right) return;
  // Pixels left … right−1 and top … bottom−1: the ellipse touches the outer edges of those.
  const Oval body{int64_t{left} + right - 1, int64_t{top} + bottom - 1, int64_t{right} - left,
                  int64_t{bottom} - top};
  fillOval(canvas, body, pixelFromColorRef(fill));
  if (penWidth > 1)
    ringOval(canvas, body, penWidth, pixelFromColorRef(pen));
  else if (pen != fill)  // the thin outline lies on pixels the fill has already set
    outlineOval(canvas, body, pixelFromColorRef(pen));
}
