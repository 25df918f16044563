// A picture with transparency kept stretched to the size it is drawn at, as each row's opaque runs.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/canvas.h"

// Columns first … end−1 of one row of a stretched picture, all opaque.
struct OpaqueRun {
  int32_t first;
  int32_t end;
};

// A picture stretched once to width × height. Drawing it copies the runs' colours: the pixels a
// keyed stretch of the same picture to the same size would set, without working out again which
// source pixel each comes from. Empty (width 0) until stretchPicture() keeps one.
struct StretchedPicture {
  int width = 0;
  int height = 0;
  Canvas color;                  // the stretched colours, width × height
  std::vector<int32_t> rowRuns;  // row r's runs are runs[rowRuns[r]] … runs[rowRuns[r + 1] − 1]
  std::vector<OpaqueRun> runs;
};

// Keeps the keyed picture (as stretchBlitKeyed draws it) stretched to width × height, dropping
// what was kept before. Nothing is kept for an empty size or picture.
void stretchPicture(StretchedPicture& kept, const Canvas& keyed, int width, int height);

// Draws kept with its top-left corner at (x, y), clipped to dst's drawable box: the colours that
// stretchBlitKeyed of its picture to (x, y, kept.width, kept.height) sets. The transparent
// pixels are left alone, where that blit clears their unused fourth byte, which no frame shows.
void drawStretched(Canvas& dst, const StretchedPicture& kept, int x, int y);
