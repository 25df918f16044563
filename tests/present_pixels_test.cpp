// The canvas put into a window's pixels: every pixel outside the canvas's place is the bar
// colour, every pixel inside shows the canvas pixel it falls on, and nothing past a row's end.
#include "app/present_pixels.h"

#include <set>
#include <vector>

#include "app/present.h"
#include "tests/app_support.h"

namespace {

constexpr Pixel kBar = 0x05050A;
constexpr Pixel kUntouched = 0xDEADBEEF;
constexpr int kRowPadding = 8;  // pixels past each row's end that belong to no one

// Every canvas pixel names its own place: x in the low 12 bits, y above them (never kBar).
Canvas coordinateCanvas() {
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      canvas.pixels[y * kCanvasWidth + x] = (Pixel(y) << 12) | Pixel(x);
    }
  }
  return canvas;
}

// True when window offset `offset` of a place `size` wide lies in the scaled footprint of canvas
// pixel `index` of `canvasSize`: index * size <= offset * canvasSize < (index + 1) * size.
bool liesInFootprint(int index, int offset, int size, int canvasSize) {
  return int64_t{index} * size <= int64_t{offset} * canvasSize &&
         int64_t{offset} * canvasSize < int64_t{index + 1} * size;
}

struct Presented {
  std::vector<Pixel> memory;
  int width, height, pitch;
  Pixel at(int x, int y) const { return memory[static_cast<size_t>(y) * pitch + x]; }
};

Presented present(const Canvas& canvas, int width, int height, const PixelRect& place,
                  ScaleTable& table) {
  Presented out{{}, width, height, width + kRowPadding};
  out.memory.assign(static_cast<size_t>(out.pitch) * height, kUntouched);
  presentIntoPixels({out.memory.data(), width, height, out.pitch}, canvas, place, kBar, table);
  return out;
}

// Checks every pixel of the window and its row padding; reports the first fault of each kind.
void expectCanvasInPlaceAndBarsAround(const Presented& out, const PixelRect& place) {
  int faults = 0;
  std::set<int> columnsShown, rowsShown;
  for (int y = 0; y < out.height && faults < 5; ++y) {
    for (int x = 0; x < out.width + kRowPadding && faults < 5; ++x) {
      const Pixel seen = out.at(x, y);
      const bool padding = x >= out.width;
      const bool inside = !padding && x >= place.x && x < place.x + place.width && y >= place.y &&
                          y < place.y + place.height;
      if (padding) {
        if (seen != kUntouched) ++faults, ADD_FAILURE() << "padding written at " << x << "," << y;
        continue;
      }
      if (!inside) {
        if (seen != kBar) ++faults, ADD_FAILURE() << "bar missing at " << x << "," << y;
        continue;
      }
      const int canvasX = static_cast<int>(seen & 0xFFF);
      const int canvasY = static_cast<int>(seen >> 12);
      if (seen == kBar || seen == kUntouched ||
          !liesInFootprint(canvasX, x - place.x, place.width, kCanvasWidth) ||
          !liesInFootprint(canvasY, y - place.y, place.height, kCanvasHeight)) {
        ++faults;
        ADD_FAILURE() << "window " << x << "," << y << " shows canvas " << canvasX << ","
                      << canvasY;
      }
      columnsShown.insert(canvasX);
      rowsShown.insert(canvasY);
    }
  }
  // A canvas that fits the window whole and is enlarged loses no column and no row.
  const bool whole = place.x >= 0 && place.y >= 0 && place.x + place.width <= out.width &&
                     place.y + place.height <= out.height;
  if (whole && place.width >= kCanvasWidth && place.height >= kCanvasHeight) {
    EXPECT_EQ(columnsShown.size(), size_t{kCanvasWidth});
    EXPECT_EQ(rowsShown.size(), size_t{kCanvasHeight});
  }
}

using PresentPixels = ShellGame;

// One scale table through every case, as in a game that changes screens: a table kept from the
// previous size would show the wrong pixels.
TEST_F(PresentPixels, CanvasInItsPlaceAndTheClearColourEverywhereElse) {
  const struct {
    bool fullscreen;
    int width, height;
    CanvasOffset shake;
  } cases[] = {
      {true, 1920, 1080, {0, 0}},   {true, 1280, 1024, {0, 0}},  {true, 1366, 768, {0, 0}},
      {true, 3840, 2160, {0, 0}},   {true, 1920, 1080, {-6, 5}}, {false, 960, 600, {0, 0}},
      {false, 960, 600, {-6, 5}},   {false, 960, 600, {5, -6}},  {true, 1366, 768, {4, -3}},
      {false, 960, 600, {2000, 0}},  // wholly outside: only bars
  };
  const Canvas canvas = coordinateCanvas();
  ScaleTable table;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << "x" << c.height << " shake " << c.shake.x << "," << c.shake.y);
    game.fullscreen = c.fullscreen;
    const PixelRect place = placeCanvas(c.width, c.height, c.shake);
    expectCanvasInPlaceAndBarsAround(present(canvas, c.width, c.height, place, table), place);
  }
}

}  // namespace
