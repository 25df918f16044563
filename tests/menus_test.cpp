// The five screens that are not levels: backgrounds, shape edges, texts in their colours, the
// settings slider, the death screen's random specks and the live values of the formatted lines.
#include "render/menus.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/game.h"
#include "render/render_frame.h"
#include "render/toolkit.h"
#include "screen_pixels.h"

namespace {

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    initGameState();
    seedRandom(1);
  }

  Canvas render(ScreenState screen) {
    game.st = screen;
    Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
    renderFrame(canvas);
    return canvas;
  }
};

// Each text shows its own colour at full strength inside the box where it is drawn.
TEST_F(MenusTest, TextsShowTheirColoursWhereTheyAreAnchored) {
  const struct {
    ScreenState screen;
    Box box;
    ColorRef color;
  } cases[] = {
      {Title, {230, 176, 390, 226}, 0x1C2226},        {Title, {260, 340, 360, 390}, 0x1C2226},
      {Title, {680, 468, 900, 540}, 0x1C2226},        {Title, {560, 96, 900, 186}, 0x2E2AE2},
      {Title, {800, 232, 900, 280}, 0x2E2AE2},        {Title, {200, 574, 760, 598}, 0x6A6060},
      {Dead, {280, 210, 680, 300}, 0x1A1AD6},         {Dead, {360, 306, 600, 340}, 0xA0A0C9},
      {Dead, {380, 362, 580, 396}, 0xD8D0D0},         {Dead, {380, 544, 580, 568}, 0x887D7D},
      {Settings, {400, 84, 560, 160}, 0x90D0E0},      {Settings, {420, 158, 540, 186}, 0x887D7D},
      {Settings, {380, 232, 580, 266}, 0xF0E8E8},     {Settings, {280, 266, 680, 290}, 0x887D7D},
      {Settings, {440, 338, 520, 386}, 0x4AD2FF},     {Settings, {300, 404, 660, 430}, 0xA49A9A},
      {Settings, {280, 438, 680, 462}, 0x786D6D},     {Settings, {300, 472, 660, 496}, 0x786D6D},
      {Settings, {360, 508, 600, 542}, 0x90D0E0},     {Settings, {420, 550, 540, 574}, 0x887D7D},
      {LevelCleared, {380, 300, 580, 430}, 0xE8E0E0}, {Ending, {430, 132, 530, 166}, 0x646E5A},
      {Ending, {260, 208, 700, 262}, 0xECE6E6},       {Ending, {310, 276, 650, 316}, 0x82D6FF},
      {Ending, {440, 354, 520, 380}, 0x82C878},       {Ending, {360, 412, 600, 440}, 0xA49696},
      {Ending, {330, 452, 630, 478}, 0x867878},       {Ending, {340, 504, 620, 536}, 0x90D0E0},
  };
  for (const auto& c : cases) {
    const Canvas canvas = render(c.screen);
    EXPECT_GT(countColor(canvas, c.box, c.color), 0)
        << "screen " << c.screen << " box " << c.box.left << "," << c.box.top;
  }
}

// The fill starts at column 220 and is left out below 3 pixels; sens outside 0.1..2.0 clamps.
// The hint line changes with the values it shows; wherever it ends, with the shortest or the
// longest numbers, it stays clear of the name tag, whose leftmost column is 632 (pen 3 px).
TEST_F(MenusTest, TheTitleHintNeverReachesTheNameTag) {
  const Canvas shortest = render(Title);
  game.knockdowns = -2147483647 - 1;
  game.sens = 21474836.47;
  const Canvas longest = render(Title);
  int rightmost = -1;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      if (colorRefAt(shortest, x, y) != colorRefAt(longest, x, y))
        rightmost = std::max(rightmost, x);
    }
  }
  ASSERT_GT(rightmost, 0);
  EXPECT_LT(rightmost, 632 - 2);
}

TEST_F(MenusTest, SliderFillWidthFollowsTheSensitivity) {
  constexpr ColorRef kFill = 0x40C4FF;
  const struct {
    double sens;
    int width;
  } cases[] = {
      {0.1, 0}, {0.11, 0}, {0.12, 5}, {0.2, 27}, {0.6, 136}, {2.0, 520}, {0.05, 0}, {2.5, 520},
  };
  for (const auto& c : cases) {
    game.sens = c.sens;
    const Canvas canvas = render(Settings);
    const int filled = countColor(canvas, {200, 305, 760, 306}, kFill);
    EXPECT_EQ(filled, c.width == 0 ? 0 : c.width + 1) << "sens " << c.sens;
    if (c.width > 0) {
      EXPECT_EQ(colorRefAt(canvas, 220, 305), kFill) << "sens " << c.sens;
      EXPECT_EQ(colorRefAt(canvas, 220 + c.width, 305), kFill) << "sens " << c.sens;
    }
  }
}

// 24 specks, each from three draws in the order column, row, size.
TEST_F(MenusTest, DeadScreenSpecksTakeSeventyTwoDrawsInOrder) {
  seedRandom(2024);
  const Canvas canvas = render(Dead);
  const int nextAfterFrame = randomInt();

  seedRandom(2024);
  for (int i = 0; i < 24; ++i) {
    const int x = randomInt() % 960;
    const int y = randomInt() % 600;
    const int s = randomInt() % 12;
    const int cx = x + (s + 4) / 2;
    const int cy = y + (s + 4) / 2;
    const bool underText = (cy >= 205 && cy < 400) || (cy >= 540 && cy < 575);
    if (cx < kCanvasWidth && cy < kCanvasHeight && !underText) {
      EXPECT_EQ(colorRefAt(canvas, cx, cy), 0x08086EU) << "speck " << i;
    }
  }
  EXPECT_EQ(randomInt(), nextAfterFrame);
  EXPECT_GT(countColor(canvas, kWholeCanvas, 0x02021A), 500000);
}

TEST_F(MenusTest, DeadScreenSpecksChangeEveryFrameWhileTheTextsStay) {
  const Canvas first = render(Dead);
  const Canvas second = render(Dead);
  EXPECT_GT(countDifferences(first, second, kWholeCanvas), 0);
  EXPECT_EQ(countColor(first, {280, 210, 680, 300}, 0x1A1AD6),
            countColor(second, {280, 210, 680, 300}, 0x1A1AD6));
}

// The hint and the death line print the current knock-downs and sensitivity, on their own rows.
TEST_F(MenusTest, FormattedLinesShowTheCurrentValues) {
  const struct {
    ScreenState screen;
    int firstRow;  // rows above this one do not change
  } cases[] = {{Title, 570}, {Dead, 540}};
  for (const auto& c : cases) {
    game.knockdowns = 7;
    game.sens = 0.6;
    seedRandom(5);
    const Canvas base = render(c.screen);
    game.knockdowns = 8;
    seedRandom(5);
    const Canvas moreKnockdowns = render(c.screen);
    EXPECT_GT(countDifferences(base, moreKnockdowns, {0, c.firstRow, 960, 600}), 0);
    EXPECT_EQ(countDifferences(base, moreKnockdowns, {0, 0, 960, c.firstRow}), 0);
  }
  game.knockdowns = 7;
  game.sens = 0.6;
  const Canvas title = render(Title);
  game.sens = 1.4;
  const Canvas faster = render(Title);
  EXPECT_GT(countDifferences(title, faster, {0, 570, 960, 600}), 0);
  EXPECT_EQ(countDifferences(title, faster, {0, 0, 960, 570}), 0);
}

// The settings values and the ending's percentages, against the same texts drawn on their own.
TEST_F(MenusTest, ValueTextsReadAsFormatted) {
  const struct {
    ScreenState screen;
    double sens;
    ColorRef background;
    Box rows;
    struct {
      int y;
      const char* text;
      int size;
      ColorRef color;
    } lines[2];
  } cases[] = {
      {Settings,
       1.3,
       0x0E0908,
       {0, 328, 960, 436},
       {{338, "1.3", 34, 0x4AD2FF}, {404, "当前：鼠标移动 1 像素 ≈ 视角 1.30 像素", 17, 0xA49A9A}}},
      {Settings,
       0.05,
       0x0E0908,
       {0, 328, 960, 436},
       {{338, "0.1", 34, 0x4AD2FF}, {404, "当前：鼠标移动 1 像素 ≈ 视角 0.05 像素", 17, 0xA49A9A}}},
      {Ending,
       0.6,
       0x0A0C08,
       {0, 270, 960, 320},
       {{276, "你修复了 0.92% 的 bug。", 28, 0x82D6FF}, {276, "", 28, 0}}},
  };
  for (const auto& c : cases) {
    game.sens = c.sens;
    const Canvas canvas = render(c.screen);
    Canvas expected = canvasFilledWith(c.background);
    for (const auto& line : c.lines) {
      drawText(expected, 480, line.y, line.text, line.size, line.color, AlignCenter);
    }
    EXPECT_EQ(countDifferences(canvas, expected, c.rows), 0) << "screen " << c.screen;
  }
}

}  // namespace
