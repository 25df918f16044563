// The five screens that are not levels: their texts read as texts, the settings slider, the death
// screen's random specks and the live values of the formatted lines.
#include "render/menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "drawn_texts.h"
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

// Every text of the five screens, as a player reads it: the words, where they are anchored, their
// height and colour, all centred, in drawing order; and each is really drawn, its colour at full
// strength just below its anchor.
TEST_F(MenusTest, EveryScreenShowsItsTextsWhereTheyBelong) {
  game.sens = 0.6;
  game.knockdowns = 4;
  const struct {
    ScreenState screen;
    std::vector<DrawnText> texts;
  } cases[] = {
      {Title,
       {{"开始游戏", 310, 176, 34, 0x1C2226, AlignCenter},
        {"设 置", 310, 340, 34, 0x1C2226, AlignCenter},
        {"Z19 VOK", 790, 468, 52, 0x1C2226, AlignCenter},
        {"QOR III", 726, 96, 76, 0x2E2AE2, AlignCenter},
        {"win版", 852, 232, 32, 0x2E2AE2, AlignCenter},
        // Centred left of the name tag (column 632), so the longest numbers stay clear of it.
        {"空格 开始   ·   S 设置   ·   F11 全屏   ·   灵敏度 0.6   ·   放倒 4 次（C 清档）", 316,
         574, 13, 0x6A6060, AlignCenter}}},
      {Dead,
       {{"YOU DIED", 480, 210, 76, 0x1A1AD6, AlignCenter},
        {"电锯怼在了你脸上", 480, 306, 24, 0xA0A0C9, AlignCenter},
        {"按 R 再来一局", 480, 362, 24, 0xD8D0D0, AlignCenter},
        {"本局放倒 4 次    Esc 退出", 480, 544, 15, 0x887D7D, AlignCenter}}},
      {Settings,
       {{"设 置", 480, 84, 54, 0x90D0E0, AlignCenter},
        {"QOR  2.0", 480, 158, 20, 0x887D7D, AlignCenter},
        {"瞄 准 灵 敏 度", 480, 232, 26, 0xF0E8E8, AlignCenter},
        {"← / → 调整       数值越大，拖动鼠标时视角转得越快", 480, 266, 16, 0x887D7D, AlignCenter},
        {"0.6", 480, 338, 34, 0x4AD2FF, AlignCenter},
        {"当前：鼠标移动 1 像素 ≈ 视角 0.60 像素", 480, 404, 17, 0xA49A9A, AlignCenter},
        {"范围 0.1 ~ 2.0  ·  默认 0.6  ·  自动保存，重开仍生效", 480, 438, 16, 0x786D6D,
         AlignCenter},
        {"游戏中按住右键并拖动鼠标即可转动视角找 Z19", 480, 472, 16, 0x786D6D, AlignCenter},
        {"空格 / 回车 / Esc 返回", 480, 508, 24, 0x90D0E0, AlignCenter},
        {"R  恢复默认 0.6", 480, 550, 16, 0x887D7D, AlignCenter},
        {"O  更多选项", 480, 576, 14, 0x786D6D, AlignCenter}}},
      {LevelCleared, {{"恭喜", 480, 300, 96, 0xE8E0E0, AlignCenter}}},
      {Ending,
       {{"QOR III", 480, 132, 24, 0x646E5A, AlignCenter},
        {"VOK 的礼帽滚到了地上。", 480, 208, 38, 0xECE6E6, AlignCenter},
        {"你修复了 0.92% 的 bug。", 480, 276, 28, 0x82D6FF, AlignCenter},
        {"0.92%", 480, 354, 18, 0x82C878, AlignCenter},
        {"剩余 99.08% 正在加班。", 480, 412, 20, 0xA49696, AlignCenter},
        {"电锯会给出答案；礼帽会补充附录。", 480, 452, 18, 0x867878, AlignCenter},
        {"空格 回到标题    R 从头再来", 480, 504, 22, 0x90D0E0, AlignCenter}}},
  };
  for (const auto& c : cases) {
    TextNotes notes;
    const Canvas canvas = render(c.screen);
    EXPECT_EQ(notes.texts(), c.texts) << "screen " << c.screen;
    for (const DrawnText& t : c.texts) {
      const Box below = {t.x - 40, t.y, t.x + 40, t.y + t.pixelSize};
      EXPECT_GT(countColor(canvas, below, t.color), 0) << t;
    }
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

// The settings print sens unclamped, with one and with two decimals.
TEST_F(MenusTest, SettingsValuesReadAsFormatted) {
  const struct {
    double sens;
    const char* value;
    const char* pixels;
  } cases[] = {
      {1.3, "1.3", "当前：鼠标移动 1 像素 ≈ 视角 1.30 像素"},
      {0.05, "0.1", "当前：鼠标移动 1 像素 ≈ 视角 0.05 像素"},
      {2.5, "2.5", "当前：鼠标移动 1 像素 ≈ 视角 2.50 像素"},
  };
  for (const auto& c : cases) {
    game.sens = c.sens;
    TextNotes notes;
    render(Settings);
    const std::vector<DrawnText> value = textsAt(notes.texts(), 480, 338);
    const std::vector<DrawnText> pixels = textsAt(notes.texts(), 480, 404);
    ASSERT_EQ(value.size(), 1u);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(value[0].text, c.value);
    EXPECT_EQ(pixels[0].text, c.pixels);
  }
}

}  // namespace
