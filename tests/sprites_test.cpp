/*
 * Exercises the path a picture takes from packed run records to the canvas. decodeSprite unrolls
 * records into a colour canvas, a mask canvas and boxes around opaque pixels; drawSprite then lays
 * the mask and the colour over a destination. Drawing is checked against two plain stretchBlit
 * calls, And with the mask followed by Xor with the colour, which serve as the reference result.
 * Later tests check the global packedSprites data itself and the global sprites table, which
 * decodeAllSprites has to fill before the pictures can be read from it.
 */
#include "render/sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/game.h"
#include "raster/blit.h"
#include "render/sprite_data.h"

namespace {

// In a mask, white marks a transparent pixel: ANDing with all ones leaves the canvas as it was. An
// opaque pixel has mask 0.
constexpr ColorRef kWhite = 0xFFFFFF;

// Passes the full four bytes per pixel as byte size, so the size limit never cuts a picture short
// here. Tests of that limit call decodeSprite directly.
SpriteImage decode(int width, int height, const std::vector<SpriteRun>& runs) {
  SpriteImage sprite;
  decodeSprite(sprite, width, height, runs.data(), static_cast<unsigned>(runs.size()),
               width * height * 4);
  return sprite;
}

// A sprite's pixel as (colour, mask).
struct Decoded {
  ColorRef color;
  ColorRef mask;
};

Decoded at(const SpriteImage& sprite, int x, int y) {
  return {colorRefAt(sprite.color, x, y), colorRefAt(sprite.mask, x, y)};
}

// The fill is a Pixel while reads give a ColorRef, so tests convert it with colorRefFromPixel
// before they compare.
Canvas filledCanvas(int width, int height, Pixel fill) {
  Canvas canvas = makeCanvas(width, height);
  canvas.pixels.assign(canvas.pixels.size(), fill);
  return canvas;
}

// Also true for a canvas without pixels, so a caller must know the canvas has a size for the
// answer to mean anything.
bool allPixelsAre(const Canvas& canvas, ColorRef color) {
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x)
      if (colorRefAt(canvas, x, y) != color) return false;
  return true;
}

}  // namespace

// A 3×2 picture: pixel order (0,0) (1,0) (2,0) (0,1) (1,1) (2,1).
TEST(DecodeSprite, FollowsTheRecordsInRowMajorOrder) {
  struct Case {
    const char* what;
    // A record lists count, blue, green, red, alpha. {3, 0, 0, 255, 255} is three opaque red
    // pixels, read back as 0x0000FF because a ColorRef keeps red in its low byte.
    std::vector<SpriteRun> runs;
    Decoded expected[6];
  };
  // Both clear and unreached have colour 0, so the mask alone tells them apart: white lets the
  // canvas through, 0 paints black.
  const Decoded red{0x0000FF, 0}, blue{0xFF0000, 0}, clear{0, kWhite}, unreached{0, 0};
  // In the first case two clear pixels take (0,0) and (1,0), the three red ones take (2,0), (0,1)
  // and (1,1), and blue ends at (2,1). In the cut case 4 red pixels leave room for 2 of the 200
  // blue ones.
  const Case cases[] = {
      {"a run goes on across the row end",
       {{2, 0, 0, 0, 0}, {3, 0, 0, 255, 255}, {1, 255, 0, 0, 255}},
       {clear, clear, red, red, red, blue}},
      {"a record of count 0 stands for no pixel",
       {{1, 0, 0, 255, 255}, {0, 255, 0, 0, 255}, {5, 0, 0, 0, 0}},
       {red, clear, clear, clear, clear, clear}},
      {"runs past the end are cut and later records ignored",
       {{4, 0, 0, 255, 255}, {200, 255, 0, 0, 255}, {3, 0, 0, 0, 0}},
       {red, red, red, red, blue, blue}},
      {"pixels no record reaches stay opaque black",
       {{2, 0, 0, 255, 255}, {1, 0, 0, 0, 0}},
       {red, red, clear, unreached, unreached, unreached}},
      {"alpha 1 draws like 255; alpha 0 ignores the colour bytes",
       {{1, 0, 0, 255, 1}, {1, 0, 0, 255, 254}, {1, 0, 0, 255, 255}, {3, 255, 0, 255, 0}},
       {red, red, red, clear, clear, clear}},
  };
  for (const Case& c : cases) {
    SpriteImage sprite = decode(3, 2, c.runs);
    // Stops the test on a wrong size, since the loop below reads six fixed positions.
    ASSERT_EQ(sprite.width, 3) << c.what;
    ASSERT_EQ(sprite.height, 2) << c.what;
    for (int i = 0; i < 6; ++i) {
      const Decoded got = at(sprite, i % 3, i / 3);
      EXPECT_EQ(got.color, c.expected[i].color) << c.what << ", pixel " << i;
      EXPECT_EQ(got.mask, c.expected[i].mask) << c.what << ", pixel " << i;
    }
  }
}

TEST(DecodeSprite, AShortByteSizeStopsDecodingWithinThePicture) {
  SpriteImage sprite;
  const SpriteRun runs[] = {{6, 0, 0, 255, 255}};
  // Eight bytes pay for two pixels of four bytes. The run of 6 therefore fills (0,0) and (1,0),
  // and (2,0) keeps the opaque black of a pixel no record reached.
  decodeSprite(sprite, 3, 2, runs, 1, 2 * 4);
  EXPECT_EQ(at(sprite, 1, 0).color, 0x0000FFu);
  EXPECT_EQ(at(sprite, 2, 0).color, 0u);
  EXPECT_EQ(at(sprite, 2, 0).mask, 0u);
}

TEST(DecodeSprite, APictureThatCannotBeDecodedStaysEmptyAndDrawsNothing) {
  const SpriteRun runs[] = {{4, 0, 0, 255, 255}};
  struct Case {
    int width, height, byteSize;
  };
  // One bad value at a time: zero width, negative height, no bytes. The record itself is good, so
  // the size alone causes the refusal.
  for (const Case& c : {Case{0, 2, 16}, Case{2, -1, 16}, Case{2, 2, 0}}) {
    SpriteImage sprite;
    decodeSprite(sprite, c.width, c.height, runs, 1, c.byteSize);
    EXPECT_EQ(sprite.width, 0);
    EXPECT_TRUE(sprite.color.pixels.empty());
    // The fill is not black, so a stray blit of black pixels would show.
    Canvas canvas = filledCanvas(8, 8, 0x123456);
    drawSprite(canvas, sprite, 0, 0, 8, 8);
    EXPECT_TRUE(allPixelsAre(canvas, colorRefFromPixel(0x123456)));
  }
}

TEST(DrawSprite, TransparentPixelsLeaveTheDestinationUntouched) {
  // 2×2: opaque red, transparent / transparent, opaque green; stretched to 4×4 at (1,1).
  SpriteImage sprite = decode(2, 2, {{1, 0, 0, 255, 255}, {2, 0, 0, 0, 0}, {1, 0, 255, 0, 255}});
  // On black, a transparent pixel wrongly painted black would go unnoticed; the second background
  // reveals it, and also an opaque pixel that mixes with what lies below.
  for (const Pixel background : {Pixel{0x000000}, Pixel{0x336699}}) {
    Canvas canvas = filledCanvas(6, 6, background);
    drawSprite(canvas, sprite, 1, 1, 4, 4);
    const ColorRef keep = colorRefFromPixel(background);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        const bool inside = x >= 1 && x < 5 && y >= 1 && y < 5;
        // Each source pixel becomes a 2×2 block. Columns 1 and 2 come from source column 0 and
        // columns 3 and 4 from column 1, so the split is at 3; rows work the same way.
        const bool left = x < 3, top = y < 3;
        ColorRef expected = keep;
        if (inside && left && top) expected = 0x0000FF;
        if (inside && !left && !top) expected = 0x00FF00;
        EXPECT_EQ(colorRefAt(canvas, x, y), expected) << x << "," << y;
      }
    }
  }
}

// Only the boxes of opaque pixels, one for each band of eight rows that has some, are drawn
// (pixels no record reaches are opaque black), and the picture looks as if it were drawn whole:
// its mask ANDed and its colour XORed over the canvas.
TEST(DrawSprite, OnlyTheBoxesOfOpaquePixelsAreDrawnAndLookTheSame) {
  struct Case {
    const char* what;
    int height;  // of a picture 5 pixels wide
    std::vector<SpriteRun> runs;
    std::vector<PixelBox> bands;
  };
  // Boxes exclude their right and bottom edge. In the first case pixel 6 is (1,1) and pixel 12 is
  // (2,2), giving {1,1,3,3}. In the last, pixel 6 is (1,1) and pixel 85 is (0,17); rows 8 to 15
  // hold nothing opaque, so they add no box.
  const Case cases[] = {
      {"two pixels in a margin",
       4,
       {{6, 0, 0, 0, 0},
        {1, 0, 0, 255, 255},
        {5, 0, 0, 0, 0},
        {1, 255, 0, 0, 255},
        {7, 0, 0, 0, 0}},
       {{1, 1, 3, 3}}},
      {"all transparent", 4, {{20, 0, 0, 0, 0}}, {}},
      {"the unreached rows", 4, {{10, 0, 0, 0, 0}}, {{0, 2, 5, 4}}},
      {"a band without opaque pixels between two with",
       20,
       {{6, 0, 0, 0, 0},
        {1, 0, 0, 255, 255},
        {78, 0, 0, 0, 0},
        {1, 255, 0, 0, 255},
        {14, 0, 0, 0, 0}},
       {{1, 1, 2, 2}, {0, 17, 1, 18}}},
  };
  for (const Case& c : cases) {
    SpriteImage sprite = decode(5, c.height, c.runs);
    // The count must match before the loop may index both lists.
    ASSERT_EQ(sprite.opaqueBands.size(), c.bands.size()) << c.what;
    for (size_t i = 0; i < c.bands.size(); ++i) {
      EXPECT_EQ(sprite.opaqueBands[i].left, c.bands[i].left) << c.what;
      EXPECT_EQ(sprite.opaqueBands[i].top, c.bands[i].top) << c.what;
      EXPECT_EQ(sprite.opaqueBands[i].right, c.bands[i].right) << c.what;
      EXPECT_EQ(sprite.opaqueBands[i].bottom, c.bands[i].bottom) << c.what;
    }
    // The places cover enlarging inside the canvas, shrinking to 3×2, running off the left and
    // bottom edges, and running off both top and bottom. Scaling a box on its own must pick the
    // same source pixels as scaling the whole picture.
    for (const PixelRect& place : {PixelRect{1, 1, 13, 9}, PixelRect{0, 0, 3, 2},
                                   PixelRect{-4, 2, 17, 11}, PixelRect{2, -3, 9, 40}}) {
      Canvas drawn = filledCanvas(16, 12, 0x336699);
      Canvas whole = drawn;
      drawSprite(drawn, sprite, place.x, place.y, place.width, place.height);
      // And has to come first: it blackens the canvas under opaque pixels, and Xor then puts the
      // colour into that black. The other way round, the mask would wipe out the colour just
      // drawn.
      stretchBlit(whole, place.x, place.y, place.width, place.height, sprite.mask, 0, 0, 5,
                  c.height, RasterOp::And);
      stretchBlit(whole, place.x, place.y, place.width, place.height, sprite.color, 0, 0, 5,
                  c.height, RasterOp::Xor);
      EXPECT_EQ(drawn.pixels, whole.pixels) << c.what << " at " << place.x << "," << place.y;
    }
  }
}

TEST(DrawSprite, ShrinkingPicksWholePixelsWithoutAveraging) {
  // Alternating red and blue columns squeezed to a third of their width.
  std::vector<SpriteRun> runs;
  // The casts are needed because braces refuse to narrow an int that is not a constant to uint8_t.
  for (int i = 0; i < 6; ++i)
    runs.push_back({1, uint8_t(i % 2 ? 255 : 0), 0, uint8_t(i % 2 ? 0 : 255), 255});
  SpriteImage sprite = decode(6, 1, runs);
  Canvas canvas = makeCanvas(2, 1);
  drawSprite(canvas, sprite, 0, 0, 2, 1);
  // Three source columns fall on each destination column. Either pure colour is accepted, so the
  // test does not fix which column is picked, but a blend of red and blue fails.
  for (int x = 0; x < 2; ++x) {
    const ColorRef c = colorRefAt(canvas, x, 0);
    EXPECT_TRUE(c == 0x0000FF || c == 0xFF0000) << std::hex << c;
  }
}

TEST(DrawSprite, AnEmptyRectangleDrawsNothing) {
  SpriteImage sprite = decode(2, 2, {{4, 0, 0, 255, 255}});
  // A negative width must draw nothing, rather than mirror the picture.
  for (const auto& [w, h] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-3, 4}}) {
    Canvas canvas = filledCanvas(6, 6, 0x123456);
    drawSprite(canvas, sprite, 1, 1, w, h);
    EXPECT_TRUE(allPixelsAre(canvas, colorRefFromPixel(0x123456))) << w << "x" << h;
  }
}

// A picture drawn kDrawsBeforeKeeping times in a row at one size is kept stretched to it and
// drawn from what was kept while it stays at that size, wherever it lies and however the canvas
// is clipped; other sizes are drawn directly until one of them is drawn as many times in a row.
// Every draw sets the pixels of the mask's And blit and the colour's Xor blit.
TEST(DrawSprite, RepeatedSizesAreKeptAndDrawTheSame) {
  struct Step {
    const char* what;
    int x, y, width, height;
    PixelBox clip;
    int keptWidth;  // after the step; 0 for none
  };
  const PixelBox none{};
  std::vector<Step> steps;
  // These draws stop one short of the limit, so the step after the loop is the one that reaches
  // it. Were the limit 3, draws 1 and 2 would keep nothing and the third would keep width 9. The x
  // position changes each time to show that size alone counts.
  for (int draw = 1; draw < kDrawsBeforeKeeping; ++draw)
    steps.push_back({"not yet drawn often enough", draw, 1, 9, 7, none, 0});
  steps.push_back({"drawn often enough", 2, 1, 9, 7, none, 9});
  steps.push_back({"moved, kept", -3, 4, 9, 7, none, 9});
  steps.push_back({"clipped, kept", 1, 1, 9, 7, {3, 2, 7, 6}, 9});
  // A single draw at another size must neither replace nor drop the kept copy, so width 9 is still
  // expected here and on the return to it.
  steps.push_back({"another size, drawn directly", 1, 1, 11, 7, none, 9});
  steps.push_back({"back to the kept size", 2, 2, 9, 7, none, 9});
  for (int draw = 1; draw < kDrawsBeforeKeeping; ++draw)
    steps.push_back({"a third size, not yet kept", 0, 0, 10, 8, none, 9});
  steps.push_back({"a third size, kept", 0, 0, 10, 8, none, 10});
  // The counts add up to 9 pixels. One pixel, at (2,1), is opaque black: its colour equals that of
  // a transparent pixel, so a kept copy that lost the mask would show there.
  SpriteImage sprite = decode(3, 3,
                              {{1, 0, 0, 255, 255},
                               {1, 0, 0, 0, 0},
                               {2, 0, 255, 0, 255},
                               {1, 0, 0, 0, 0},
                               {1, 0, 0, 0, 255},
                               {1, 0, 0, 0, 0},
                               {2, 255, 0, 0, 255}});
  // The steps share one sprite and must run in this order, because each expected keptWidth depends
  // on the draws before it.
  for (const Step& step : steps) {
    Canvas drawn = filledCanvas(12, 10, 0x336699);
    drawn.clip = step.clip;
    // Copied after the clip is set, so the reference blits are clipped in the same way.
    Canvas stretched = drawn;
    drawSprite(drawn, sprite, step.x, step.y, step.width, step.height);
    stretchBlit(stretched, step.x, step.y, step.width, step.height, sprite.mask, 0, 0, 3, 3,
                RasterOp::And);
    stretchBlit(stretched, step.x, step.y, step.width, step.height, sprite.color, 0, 0, 3, 3,
                RasterOp::Xor);
    EXPECT_EQ(drawn.pixels, stretched.pixels) << step.what;
    EXPECT_EQ(sprite.stretched.width, step.keptWidth) << step.what;
  }
  EXPECT_EQ(sprite.stretched.height, 8);
  // A picture decoded again drops what was kept of the one before.
  decodeSprite(sprite, 3, 3, std::vector<SpriteRun>{{9, 255, 255, 255, 255}}.data(), 1, 36);
  EXPECT_EQ(sprite.stretched.width, 0);
  Canvas canvas = filledCanvas(12, 10, 0x336699);
  // Uses 10×8 on purpose, the size kept last: a copy that outlived the new decoding would be drawn
  // here and show the old picture.
  drawSprite(canvas, sprite, 0, 0, 10, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(colorRefAt(canvas, x, y), kWhite) << x << "," << y;
}

TEST(DrawFaceOverlay, ShowsTheGunmanOnLevel2AndTheStalkerElsewhere) {
  // Flat faces make the choice readable from any pixel: red 200 reads as 0x0000C8 and blue 200 as
  // 0xC80000. They stay in the global table afterwards, so a test that needs the real pictures has
  // to decode them again.
  sprites[StalkerFace] = decode(2, 2, {{4, 0, 0, 200, 255}});
  sprites[GunmanFace] = decode(2, 2, {{4, 200, 0, 0, 255}});
  const ScreenState screens[] = {Title, Level1, Dead, Settings, LevelCleared, Level2, Ending};
  for (const ScreenState screen : screens) {
    game.st = screen;
    Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
    drawFaceOverlay(canvas);
    // Checking the full canvas also proves that the 2×2 face is stretched over all of it.
    EXPECT_TRUE(allPixelsAre(canvas, screen == Level2 ? 0xC80000 : 0x0000C8)) << screen;
  }
}

TEST(CompiledPictures, EachCoversExactlyItsPixels) {
  // Rows are in SpriteId order. If kSpriteCount grows without a new row here, the missing sizes
  // are zero and the width check fails.
  const int sizes[kSpriteCount][2] = {{512, 320}, {512, 320}, {256, 320},
                                      {256, 320}, {320, 200}, {320, 200}};
  for (int id = 0; id < kSpriteCount; ++id) {
    const PackedSprite& packed = packedSprites[id];
    EXPECT_EQ(packed.width, sizes[id][0]) << id;
    EXPECT_EQ(packed.height, sizes[id][1]) << id;
    EXPECT_EQ(packed.byteSize, packed.width * packed.height * 4) << id;
    long covered = 0;
    // Stays true while the records are packed as tightly as the format allows. 300 equal pixels
    // must be 255 + 45, so equal neighbours are accepted only after a full run of 255.
    bool maximal = true;
    for (unsigned i = 0; i < packed.recordCount; ++i) {
      const SpriteRun& run = packed.records[i];
      covered += run.count;
      // Transparent records must have zero colour bytes; otherwise two that look alike could
      // differ in bytes nobody sees and escape the comparison below.
      if (run.alpha == 0 && (run.blue || run.green || run.red)) maximal = false;
      if (i > 0) {
        const SpriteRun& prev = packed.records[i - 1];
        const bool same = prev.blue == run.blue && prev.green == run.green && prev.red == run.red &&
                          prev.alpha == run.alpha;
        if (run.count == 0 || (same && prev.count < 255)) maximal = false;
      }
    }
    // The sum must match exactly: too few pixels would leave opaque black at the end, and too many
    // would be cut off.
    EXPECT_EQ(covered, long{packed.width} * packed.height) << id;
    EXPECT_TRUE(maximal) << id;
  }
}

TEST(CompiledPictures, FacesAreOpaqueAndTheOthersHaveTransparentCorners) {
  // Decodes anew because the face overlay test may already have put flat pictures into the table.
  decodeAllSprites();
  for (int id = 0; id < kSpriteCount; ++id) {
    const SpriteImage& sprite = sprites[id];
    ASSERT_EQ(sprite.width, packedSprites[id].width) << id;
    if (id == StalkerFace || id == GunmanFace) {
      EXPECT_TRUE(allPixelsAre(sprite.mask, 0)) << id;
    } else {
      EXPECT_EQ(colorRefAt(sprite.mask, 0, 0), kWhite) << id;
      EXPECT_EQ(colorRefAt(sprite.mask, sprite.width - 1, 0), kWhite) << id;
    }
  }
}

// The glowing eyes are drawn over the boxes (107,82)–(123,96) and (131,82)–(147,96): the
// picture's dark-red eyes must lie there and nowhere else on the face plate.
TEST(CompiledPictures, StalkerEyesLieInTheirBoxes) {
  // A local sprite keeps this test independent of what the global table holds.
  SpriteImage sprite;
  const PackedSprite& packed = packedSprites[StalkerArt];
  decodeSprite(sprite, packed.width, packed.height, packed.records, packed.recordCount,
               packed.byteSize);
  auto isEye = [&](int x, int y) {
    const ColorRef c = colorRefAt(sprite.color, x, y);
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    // Red must be at least 100 and more than three times each other channel. (120, 30, 30) passes
    // as 120 > 90, while (120, 40, 40) fails as 120 is not above 120.
    return r >= 100 && r > 3 * g && r > 3 * b;
  };
  auto inBox = [](int x, int y) {
    return y >= 82 && y <= 96 && ((x >= 107 && x <= 123) || (x >= 131 && x <= 147));
  };
  EXPECT_TRUE(isEye(115, 89));
  EXPECT_TRUE(isEye(139, 89));
  EXPECT_FALSE(isEye(127, 89)) << "the plate between the eyes";
  int eyePixels = 0;
  // The scanned window reaches past the boxes by 7 columns at each side, 12 rows above and 16
  // below, so eye colour that strays nearby is found.
  for (int y = 70; y <= 112; ++y)
    for (int x = 100; x <= 154; ++x) {
      if (!isEye(x, y)) continue;
      ++eyePixels;
      EXPECT_TRUE(inBox(x, y)) << "eye colour outside the eye boxes at " << x << "," << y;
    }
  // Without this count the loop would also pass on a picture with hardly any eye pixels.
  EXPECT_GT(eyePixels, 2 * 100) << "two eyes of about 16 by 14 pixels";
}

// Edge pixels of partial alpha are drawn fully opaque, so the pictures end in their dark
// outline: an opaque pixel next to a transparent one must be dark, or it shows as a halo.
TEST(CompiledPictures, TransparentPicturesEndInADarkOutline) {
  for (const SpriteId id : {Gun, GunAimed, StalkerArt, GunmanArt}) {
    SpriteImage sprite;
    const PackedSprite& packed = packedSprites[id];
    decodeSprite(sprite, packed.width, packed.height, packed.records, packed.recordCount,
                 packed.byteSize);
    // Positions outside the picture count as not transparent, so art cut off by the picture's
    // border need not end in an outline there. The bounds are tested first, which keeps colorRefAt
    // within the mask.
    auto transparent = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < sprite.width && y < sprite.height &&
             colorRefAt(sprite.mask, x, y) == kWhite;
    };
    int light = 0;
    for (int y = 0; y < sprite.height; ++y)
      for (int x = 0; x < sprite.width; ++x) {
        if (transparent(x, y)) continue;
        // Only the four direct neighbours make a pixel an edge; a transparent pixel that touches
        // diagonally does not.
        if (!transparent(x - 1, y) && !transparent(x + 1, y) && !transparent(x, y - 1) &&
            !transparent(x, y + 1))
          continue;
        const ColorRef c = colorRefAt(sprite.color, x, y);
        // Takes the strongest channel, so a saturated colour counts as light too: (61, 0, 0) is
        // counted, (60, 60, 60) is not.
        const int brightest = std::max({c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF});
        if (brightest > 60) ++light;
      }
    EXPECT_EQ(light, 0) << "picture " << id;
  }
}
