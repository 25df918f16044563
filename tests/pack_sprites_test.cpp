/*
 * Checks that pixels pack into run-length records and survive the trip back through the game's
 * decoder, and that bad pictures are turned away. The packing tests call packRuns on pixels made
 * in memory; the round trip reads a fixture picture, packs it, decodes it and compares each pixel.
 * The last tests start the packer as a separate program and judge it by its exit code and the file
 * it leaves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "render/sprites.h"
#include "tests/process_support.h"
#include "tools/sprite_pack.h"

namespace {

const std::string kFixtures = std::string(QOR_SOURCE_DIR) + "/tests/fixtures/sprites/";

// Expected records are written count, blue, green, red, alpha, so three pixels of r 1, g 2, b 3, a
// 255 read {3, 3, 2, 1, 255}.
bool sameRecord(const SpriteRun& a, const SpriteRun& b) {
  return a.count == b.count && a.blue == b.blue && a.green == b.green && a.red == b.red &&
         a.alpha == b.alpha;
}

std::vector<uint8_t> repeatPixel(int count, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> rgba(static_cast<size_t>(count) * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = a;
  }
  return rgba;
}

// A file that cannot be opened for reading counts as absent.
bool fileExists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file) std::fclose(file);
  return file != nullptr;
}

// Arguments go output path first, then the picture's path, width and height.
int runPacker(const std::vector<std::string>& arguments) {
  return runProgram(QOR_PACKER_PATH, arguments);
}

}  // namespace

TEST(PackRuns, SplitsLongRunsAt255) {
  const std::vector<SpriteRun> runs = packRuns(repeatPixel(600, 1, 2, 3, 255));
  // 600 pixels split as 255 + 255 + 90.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_TRUE(sameRecord(runs[0], {255, 3, 2, 1, 255}));
  EXPECT_TRUE(sameRecord(runs[1], {255, 3, 2, 1, 255}));
  EXPECT_TRUE(sameRecord(runs[2], {90, 3, 2, 1, 255}));
}

TEST(PackRuns, TransparentPixelsMergeWhateverTheirColour) {
  std::vector<uint8_t> rgba = repeatPixel(3, 9, 9, 9, 0);
  const std::vector<uint8_t> more = repeatPixel(2, 0, 0, 0, 0);
  rgba.insert(rgba.end(), more.begin(), more.end());
  const std::vector<SpriteRun> runs = packRuns(rgba);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(sameRecord(runs[0], {5, 0, 0, 0, 0}));
}

TEST(PackRuns, AnEdgeAlphaStartsItsOwnRun) {
  std::vector<uint8_t> rgba = repeatPixel(2, 5, 6, 7, 255);
  const std::vector<uint8_t> edge = repeatPixel(1, 5, 6, 7, 40);
  rgba.insert(rgba.end(), edge.begin(), edge.end());
  const std::vector<SpriteRun> runs = packRuns(rgba);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(sameRecord(runs[0], {2, 7, 6, 5, 255}));
  EXPECT_TRUE(sameRecord(runs[1], {1, 7, 6, 5, 40}));
}

// The fixture: 12 transparent rows (with stray colour bytes), a red row ending in four pixels
// of alpha 1, a row alternating alpha 255 and 128, and two green rows.
TEST(PackRuns, RoundTripsThroughTheDecoder) {
  RgbaPicture picture;
  std::string error;
  ASSERT_TRUE(readPicture(kFixtures + "runs_24x16.png", 24, 16, picture, error)) << error;
  const std::vector<SpriteRun> runs = packRuns(picture.rgba);

  // 12 clear rows are 288 pixels, 255 + 33; the red row gives 20 + 4, the alternating row 24 runs
  // of one pixel, and the green rows a single run of 48 across the row end: 2 + 2 + 24 + 1 = 29.
  ASSERT_EQ(runs.size(), 29u);
  EXPECT_TRUE(sameRecord(runs[0], {255, 0, 0, 0, 0}));
  EXPECT_TRUE(sameRecord(runs[1], {33, 0, 0, 0, 0}));
  EXPECT_TRUE(sameRecord(runs[2], {20, 0, 0, 255, 255}));
  EXPECT_TRUE(sameRecord(runs[3], {4, 0, 0, 255, 1}));
  EXPECT_TRUE(sameRecord(runs[5], {1, 30, 20, 10, 128}));
  EXPECT_TRUE(sameRecord(runs[28], {48, 90, 200, 40, 255}));

  SpriteImage sprite;
  decodeSprite(sprite, 24, 16, runs.data(), static_cast<unsigned>(runs.size()), 24 * 16 * 4);
  ASSERT_EQ(sprite.width, 24);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 24; ++x) {
      const uint8_t* p = &picture.rgba[(y * 24 + x) * 4];
      // Red sits in the low byte. Alpha only decides between shown and clear here: a pixel of
      // alpha 1 still keeps its full colour and a black mask, while alpha 0 gives black under a
      // white mask.
      const ColorRef expected = p[3] == 0 ? 0 : ColorRef{p[0]} | p[1] << 8 | p[2] << 16;
      const ColorRef mask = p[3] == 0 ? 0xFFFFFF : 0;
      EXPECT_EQ(colorRefAt(sprite.color, x, y), expected) << x << "," << y;
      EXPECT_EQ(colorRefAt(sprite.mask, x, y), mask) << x << "," << y;
    }
  }
}

TEST(ReadPicture, RefusesAWrongSizeOrAnUnreadableFileNamingIt) {
  const std::string cases[] = {"runs_24x16.png", "not_a_png.png", "missing.png"};
  for (const std::string& name : cases) {
    RgbaPicture picture;
    std::string error;
    // The good picture is 24 wide, so asking for 16 tests the size check; the other two get a
    // fitting size and must fail on reading alone.
    const int width = name == "runs_24x16.png" ? 16 : 24;
    EXPECT_FALSE(readPicture(kFixtures + name, width, 16, picture, error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
}

TEST(Packer, StopsOnABadPictureAndWritesNothing) {
  const std::string output = testing::TempDir() + "packed_sprites_bad.cpp";
  // A file left by an earlier run would make the last check fail.
  std::remove(output.c_str());
  EXPECT_NE(runPacker({output, kFixtures + "runs_24x16.png", "24", "15"}), 0);
  EXPECT_NE(runPacker({output, kFixtures + "not_a_png.png", "24", "16"}), 0);
  EXPECT_FALSE(fileExists(output));
}

TEST(Packer, WritesTheRecordsAndTheTable) {
  const std::string output = testing::TempDir() + "packed_sprites.cpp";
  ASSERT_EQ(runPacker({output, kFixtures + "runs_24x16.png", "24", "16"}), 0);
  std::FILE* file = std::fopen(output.c_str(), "r");
  ASSERT_NE(file, nullptr);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  EXPECT_NE(text.find("{255,0,0,0,0},{33,0,0,0,0},{20,0,0,255,255},"), std::string::npos);
  // 1536 is the decoded size, 24 * 16 * 4 bytes.
  EXPECT_NE(text.find("{24, 16, kRuns0, 29u, 1536}"), std::string::npos);
  std::remove(output.c_str());
}
