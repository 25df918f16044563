// Regions of a canvas as rows of text, and bounding boxes, for checking drawn pixels by eye.
#pragma once

#include <string>
#include <vector>

#include "raster/canvas.h"

constexpr ColorRef kInk = 0x0000FF;  // fills: '#'
constexpr ColorRef kPen = 0x00FF00;  // outlines: '+'

// One string per row: '.' black, '#' kInk, '+' kPen, '?' anything else.
inline std::vector<std::string> picture(const Canvas& canvas, int left, int top, int width,
                                        int height) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) {
      const ColorRef c = colorRefAt(canvas, x, y);
      row += c == 0 ? '.' : c == kInk ? '#' : c == kPen ? '+' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

struct Box {
  int left, top, right, bottom;  // inclusive; right < left when nothing is drawn
  bool operator==(const Box&) const = default;
};

// The smallest box holding every pixel that is not black.
inline Box drawnBox(const Canvas& canvas) {
  Box box{canvas.width, canvas.height, -1, -1};
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      if (colorRefAt(canvas, x, y) == 0) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  return box;
}

inline int drawnCount(const Canvas& canvas) {
  int count = 0;
  for (Pixel p : canvas.pixels) count += p != 0;
  return count;
}
