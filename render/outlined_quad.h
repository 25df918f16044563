// A rectangle given by its corners, filled and outlined with a pen of its own colour and width.
#pragma once

#include "render/toolkit.h"

// Corners in drawing order (left, top), (right, top), (right, bottom), (left, bottom).
inline void outlinedQuad(Canvas& canvas, int left, int top, int right, int bottom, ColorRef fill,
                         int penWidth, ColorRef pen) {
  const Point corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  fillPolygon(canvas, corners, 4, fill, penWidth, pen);
}
