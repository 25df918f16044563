// Putting the canvas into a window's own pixel memory: nearest-pixel scaling and the bars.
#include "app/present_pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Stretching 4 canvas pixels over 6 gives 0, 0, 1, 2, 2, 3. As i stays below size, an index never
// reaches canvasSize; the product is taken in 64 bits so that it cannot overflow.
void fitAxis(std::vector<int>& indices, int canvasSize, int size) {
  indices.resize(static_cast<size_t>(std::max(size, 0)));
  for (int i = 0; i < size; ++i) {
    indices[i] = static_cast<int>(int64_t{i} * canvasSize / size);
  }
}

Pixel* rowOf(const WindowPixels& window, int y) {
  return window.pixels + static_cast<ptrdiff_t>(y) * window.pitch;
}

void fillRows(const WindowPixels& window, int top, int bottom, Pixel bar) {
  for (int y = top; y < bottom; ++y) std::fill_n(rowOf(window, y), window.width, bar);
}

// The visible part of a rectangle in the window; empty when it lies wholly outside.
struct Span {
  int first, end;
};
// The end is clamped from first upwards, so a span is never inverted. With a limit of 80, start -5
// and size 100 give 0 to 80, while start 90 gives the empty 80 to 80.
Span clip(int start, int size, int limit) {
  const int first = std::clamp(start, 0, limit);
  return {first, std::clamp(start + size, first, limit)};
}

void scaleRow(Pixel* out, const Pixel* canvasRow, const ScaleTable& table, int firstColumn,
              int count) {
  if (table.width == table.canvasWidth) {  // 1:1, as in a window: a straight copy
    std::memcpy(out, canvasRow + firstColumn, static_cast<size_t>(count) * sizeof(Pixel));
    return;
  }
  const int* column = table.columns.data() + firstColumn;
  for (int x = 0; x < count; ++x) out[x] = canvasRow[column[x]];
}

}  // namespace

void fitScaleTable(ScaleTable& table, int canvasWidth, int canvasHeight, int width, int height) {
  // The key holds sizes but no position, so a shake that only moves the place keeps the table.
  if (table.canvasWidth == canvasWidth && table.canvasHeight == canvasHeight &&
      table.width == width && table.height == height) {
    return;
  }
  table.canvasWidth = canvasWidth;
  table.canvasHeight = canvasHeight;
  table.width = width;
  table.height = height;
  fitAxis(table.columns, canvasWidth, width);
  fitAxis(table.rows, canvasHeight, height);
}

void presentIntoPixels(const WindowPixels& window, const Canvas& canvas, const PixelRect& place,
                       Pixel bar, ScaleTable& table) {
  fitScaleTable(table, canvas.width, canvas.height, place.width, place.height);
  const Span across = clip(place.x, place.width, window.width);
  const Span down = clip(place.y, place.height, window.height);
  if (across.first == across.end || down.first == down.end || canvas.pixels.empty()) {
    fillRows(window, 0, window.height, bar);
    return;
  }
  fillRows(window, 0, down.first, bar);
  // Columns cut off at the left are skipped in the table too: a place at x -5 starts with its
  // column 5.
  const int firstColumn = across.first - place.x;
  const int count = across.end - across.first;
  // No canvas row is -1, so the first visible row is always scaled and never copied from a bar
  // above.
  int previousCanvasRow = -1;
  for (int y = down.first; y < down.end; ++y) {
    Pixel* row = rowOf(window, y);
    std::fill(row, row + across.first, bar);
    std::fill(row + across.end, row + window.width, bar);
    // Counted from the place's own top, which may lie above the window.
    const int canvasRow = table.rows[y - place.y];
    // The row above was finished in the previous pass, so its canvas part can be copied whole.
    if (canvasRow == previousCanvasRow) {
      std::memcpy(row + across.first, rowOf(window, y - 1) + across.first,
                  static_cast<size_t>(count) * sizeof(Pixel));
    } else {
      scaleRow(row + across.first,
               canvas.pixels.data() + static_cast<size_t>(canvasRow) * canvas.width, table,
               firstColumn, count);
    }
    previousCanvasRow = canvasRow;
  }
  fillRows(window, down.end, window.height, bar);
}
