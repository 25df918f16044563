// Every image's pixels start on a page boundary, however it was made: copying rows out of a
// buffer that starts just past one is many times slower.
#include <gtest/gtest.h>

#include <cstdint>

#include "raster/canvas.h"

namespace {

bool startsOnAPage(const Canvas& canvas) {
  return reinterpret_cast<std::uintptr_t>(canvas.pixels.data()) % 4096 == 0;
}

TEST(CanvasAlignment, PixelsStartOnAPageBoundary) {
  for (const auto& [width, height] : {std::pair{960, 600}, {512, 320}, {320, 200}, {3, 1}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Canvas canvas = makeCanvas(width, height);
    EXPECT_TRUE(startsOnAPage(canvas));
    const Canvas copy = canvas;
    EXPECT_TRUE(startsOnAPage(copy));
    EXPECT_EQ(copy.pixels, canvas.pixels);
    canvas.pixels.assign(canvas.pixels.size() * 3 + 1, 7);  // grown to a new block
    EXPECT_TRUE(startsOnAPage(canvas));
  }
}

}  // namespace
