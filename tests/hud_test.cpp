// The heads-up display: which lines and shapes show for which state, on each level.
#include "render/hud.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "game/game.h"
#include "render/toolkit.h"
#include "screen_pixels.h"

namespace {

constexpr ColorRef kUnder = 0x808080;  // stands in for the scene below the display

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override { initGameState(); }

  Canvas draw(int level) {
    game.st = level == 1 ? Level1 : Level2;
    Canvas canvas = canvasFilledWith(kUnder);
    drawHud(canvas, level);
    return canvas;
  }
};

// One text drawn alone over the stand-in scene, to compare a region of the display against.
Canvas textAlone(int x, int y, const char* text, int size, ColorRef color, int align) {
  Canvas canvas = canvasFilledWith(kUnder);
  if (text != nullptr) drawText(canvas, x, y, text, size, color, align);
  return canvas;
}

// Kept hearts are filled, lost ones outlined, from the left, at columns 62, 92 and 122.
TEST_F(HudTest, HeartsShowTheHeartsLeft) {
  const struct {
    int hearts;
    bool kept[3];
  } cases[] = {{3, {true, true, true}},
               {2, {true, true, false}},
               {1, {true, false, false}},
               {0, {false, false, false}}};
  for (const auto& c : cases) {
    game.hearts = c.hearts;
    Canvas expected = canvasFilledWith(kUnder);
    solidQuad(expected, 0, 0, kCanvasWidth, 46, 0x140E0D);
    for (int n = 0; n < 3; ++n) {
      drawText(expected, 62 + 30 * n, 26, c.kept[n] ? "♥" : "♡", 22,
               c.kept[n] ? 0x4040FF : 0x524A4A, AlignLeft);
    }
    EXPECT_EQ(countDifferences(draw(1), expected, {55, 0, 200, 56}), 0) << c.hearts << " hearts";
  }
}

// At most one line at (274, 554): the first of reloading, empty, pumping, sights raised.
TEST_F(HudTest, MagazineStatusShowsTheFirstStateThatApplies) {
  const struct {
    int level;
    double reloading;
    int ammo;
    double pump;
    double aimBlend;
    const char* text;  // nullptr: no line
    int size;
    ColorRef color;
  } cases[] = {
      {1, 0.4, 3, 0.3, 1.0, "逐发装填 3/10", 16, 0x28B0FF},
      {2, 0.4, 3, 0.3, 1.0, "逐发装填 3/10", 15, 0x28B0FF},
      {1, 0, 0, 0.3, 1.0, "弹匣空了 · 按 R 换弹", 16, 0x5A5AFF},
      {2, 0, -1, 0, 0, "弹匣空了 · 按 R 换弹", 15, 0x5A5AFF},
      {1, 0, 5, 0.2, 1.0, "泵动中…", 16, 0xFFD08A},
      {2, 0, 5, 0.2, 1.0, "泵动中…", 16, 0xFFD08A},
      {1, 0, 5, 0, 0.46, "机瞄 · 自己把圆圈套上去", 16, 0xFFD08A},
      {2, 0, 5, 0, 0.46, "机瞄 · 自己把圆圈套上去", 15, 0xFFD08A},
      {1, 0, 5, 0, 0.45, nullptr, 0, 0},
      {2, 0, 10, 0, 0, nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    game.reloading = c.reloading;
    game.ammo = c.ammo;
    game.pumpTimer = c.pump;
    game.aimBlend = c.aimBlend;
    const Canvas expected = textAlone(274, 554, c.text, c.size, c.color, AlignLeft);
    EXPECT_EQ(countDifferences(draw(c.level), expected, {262, 540, 960, 600}), 0)
        << "level " << c.level << " " << (c.text ? c.text : "no line");
  }
}

TEST_F(HudTest, MagazinePipsFillFromTheLeft) {
  for (int ammo : {0, 3, 10}) {
    game.ammo = ammo;
    const Canvas canvas = draw(1);
    for (int i = 0; i < 10; ++i) {
      const int x = 38 + 24 * i;
      EXPECT_EQ(colorRefAt(canvas, x - 9, 562), i < ammo ? 0x4AD2FFU : 0x3D3433U)
          << "ammo " << ammo << " pip " << i;
    }
  }
}

// Hidden while Z19 lies knocked down and once the player is dead; hit points never below 0.
TEST_F(HudTest, StalkerLineFollowsZ19) {
  const struct {
    double downTimer;
    int dead;
    int hp;
    int downs;
    const char* text;
  } cases[] = {
      {0, 0, 7, 1, "Z19 还剩 7 发   击倒 1/3"},
      {0, 0, -2, 2, "Z19 还剩 0 发   击倒 2/3"},
      {1.5, 0, 10, 1, nullptr},
      {0, 1, 4, 0, nullptr},
  };
  for (const auto& c : cases) {
    game.stalkerDownTimer = c.downTimer;
    game.playerDead = c.dead;
    game.stalkerHp = c.hp;
    game.stalkerDowns = c.downs;
    const Canvas expected = textAlone(480, 92, c.text, 17, 0x9A9AFF, AlignCenter);
    EXPECT_EQ(countDifferences(draw(1), expected, {0, 80, 960, 140}), 0)
        << (c.text ? c.text : "hidden");
  }
}

TEST_F(HudTest, KnockdownCounterDiffersByLevel) {
  game.knockdowns = 4;
  const struct {
    int level;
    int y;
    const char* text;
    int size;
  } cases[] = {{1, 12, "放倒 4 次", 19}, {2, 28, "第二关 · 放倒 4 次", 18}};
  for (const auto& c : cases) {
    Canvas expected = canvasFilledWith(kUnder);
    solidQuad(expected, 0, 0, kCanvasWidth, 46, 0x140E0D);
    drawText(expected, 942, c.y, c.text, c.size, 0x66CCFF, AlignRight);
    EXPECT_EQ(countDifferences(draw(c.level), expected, {600, 0, 960, 62}), 0) << c.text;
  }
}

// The bars are 12 pixels a point for VOK from column 300 and 15 a point of cover from 330.
TEST_F(HudTest, GunmanAndCoverBarsFollowTheirPoints) {
  const struct {
    int hp;
    int cover;
    int hpEnd;     // last filled column, or 0 for none
    int coverEnd;  // likewise
  } cases[] = {{30, 20, 660, 630}, {12, 7, 444, 435}, {1, 1, 312, 345}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    game.gunmanHp = c.hp;
    game.cover = c.cover;
    const Canvas canvas = draw(2);
    const int hpFilled = countColor(canvas, {290, 86, 670, 87}, 0x3C3CDC);
    const int coverFilled = countColor(canvas, {320, 183, 640, 184}, 0xC89678);
    EXPECT_EQ(hpFilled, c.hpEnd == 0 ? 0 : c.hpEnd - 300 + 1) << "hp " << c.hp;
    EXPECT_EQ(coverFilled, c.coverEnd == 0 ? 0 : c.coverEnd - 330 + 1) << "cover " << c.cover;
    if (c.hpEnd != 0 && c.hpEnd < 659) {
      EXPECT_EQ(colorRefAt(canvas, c.hpEnd + 1, 86), 0x161028U);
    }
    if (c.coverEnd != 0 && c.coverEnd < 629) {
      EXPECT_EQ(colorRefAt(canvas, c.coverEnd + 1, 183), 0x2A201EU);
    }
  }
}

// Nothing is drawn over VOK's strength label: every pixel of its full colour that the label has
// when drawn alone shows on the display, whatever the bar's length.
TEST_F(HudTest, VoksLabelIsNotCoveredByItsBar) {
  constexpr ColorRef kLabel = 0xF0E6E6;
  for (const int hp : {30, 22, 1, 0}) {
    game.gunmanHp = hp;
    char label[32];
    std::snprintf(label, sizeof label, "VOK  %d/30", hp);
    const int alone =
        countColor(textAlone(480, 300, label, 19, kLabel, AlignCenter), kWholeCanvas, kLabel);
    ASSERT_GT(alone, 0);
    EXPECT_EQ(countColor(draw(2), {0, 46, kCanvasWidth, 150}, kLabel), alone) << label;
  }
}

TEST_F(HudTest, CoverLineReadsShotAwayInRed) {
  const struct {
    int cover;
    int destroyed;
    const char* text;
    ColorRef color;
  } cases[] = {
      {13, 0, "掩体 13/20", 0xC89678},
      {0, 0, "掩体 0/20", 0xC89678},
      {0, 1, "掩体：已炸", 0x3C3CFF},
  };
  for (const auto& c : cases) {
    game.cover = c.cover;
    game.coverDestroyed = c.destroyed;
    const Canvas canvas = draw(2);
    const Canvas expected = textAlone(480, 156, c.text, 17, c.color, AlignCenter);
    EXPECT_EQ(countDifferences(canvas, expected, {0, 140, 960, 177}), 0) << c.text;
    if (c.cover == 0) {
      EXPECT_EQ(colorRefAt(canvas, 400, 183), 0x2A201EU) << "empty bar";
    }
  }
}

TEST_F(HudTest, BannerShowsOnlyWithTimeLeftAndAText) {
  const struct {
    int level;
    double timer;
    const char* message;
    int boxTop;  // 0: no banner
  } cases[] = {
      {1, 2.0, "作弊模式已启动", 482},
      {2, 0.01, "作弊模式已启动", 474},
      {1, 0, "作弊模式已启动", 0},
      {2, 3.0, "", 0},
  };
  for (const auto& c : cases) {
    std::strcpy(game.message, c.message);
    game.messageTimer = c.timer;
    const Canvas canvas = draw(c.level);
    const Box bannerRows = {0, 460, 960, 522};  // above the weapon label
    if (c.boxTop == 0) {
      EXPECT_EQ(countColor(canvas, bannerRows, kUnder), 960 * 62) << "level " << c.level;
      continue;
    }
    Canvas expected = canvasFilledWith(kUnder);
    outlinedQuad(expected, 140, c.boxTop, 820, c.boxTop + 34, 0x000000, 2, 0x554A4A);
    drawText(expected, 480, c.boxTop + 8, c.message, 18, 0xB0E8E8, AlignCenter);
    EXPECT_EQ(countDifferences(canvas, expected, bannerRows), 0) << "level " << c.level;
    EXPECT_GT(countColor(canvas, bannerRows, 0xB0E8E8), 0) << "level " << c.level;
  }
}

}  // namespace
