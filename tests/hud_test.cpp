// The heads-up display: which lines and shapes show for which state, on each level. Texts are
// read as texts (words, anchor, height, colour, alignment); shapes by their pixels at probed
// places.
#include "render/hud.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "drawn_texts.h"
#include "game/game.h"
#include "render/toolkit.h"
#include "screen_pixels.h"

namespace {

constexpr ColorRef kUnder = 0x808080;  // stands in for the scene below the display

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override { initGameState(); }

  // Draws the display over the stand-in scene, noting its texts in texts.
  Canvas draw(int level) {
    game.st = level == 1 ? Level1 : Level2;
    Canvas canvas = canvasFilledWith(kUnder);
    TextNotes notes;
    drawHud(canvas, level);
    texts = notes.texts();
    return canvas;
  }

  // The one text anchored at (x, y), or an empty text when none is.
  DrawnText textAt(int x, int y) const {
    const std::vector<DrawnText> found = textsAt(texts, x, y);
    EXPECT_LE(found.size(), 1u) << "texts at (" << x << "," << y << ")";
    return found.empty() ? DrawnText{} : found[0];
  }

  std::vector<DrawnText> texts;
};

// Its full colour shows just right of a left-aligned anchor, just left of a right-aligned one,
// around a centred one: the text is really drawn where it is noted.
void expectDrawn(const Canvas& canvas, const DrawnText& t) {
  const int left = t.align == AlignLeft ? t.x : t.align == AlignRight ? t.x - 80 : t.x - 40;
  EXPECT_GT(countColor(canvas, {left, t.y, left + 80, t.y + t.pixelSize}, t.color), 0) << t;
}

// Kept hearts are filled, lost ones outlined, from the left, at columns 62, 92 and 122.
TEST_F(HudTest, HeartsShowTheHeartsLeft) {
  for (int hearts = 0; hearts <= 3; ++hearts) {
    game.hearts = hearts;
    const Canvas canvas = draw(1);
    for (int n = 1; n <= 3; ++n) {
      const bool kept = hearts >= n;
      const DrawnText expected = {
          kept ? "♥" : "♡", 32 + 30 * n, 26, 22, kept ? 0x4040FFu : 0x524A4Au, AlignLeft};
      EXPECT_EQ(textAt(32 + 30 * n, 26), expected) << hearts << " hearts";
      // Drawn in its own 30 columns over the top bar; an outlined heart's thin strokes never
      // reach their full colour, so it shows as anything but the bar and no filled heart.
      const Box place = {expected.x, 26, expected.x + 30, 46};
      const int barPixels = countColor(canvas, place, 0x140E0D);
      EXPECT_LT(barPixels, 30 * 20) << "heart " << n << " of " << hearts;
      EXPECT_EQ(countColor(canvas, place, 0x4040FF) > 0, kept) << "heart " << n << " of " << hearts;
    }
  }
}

// Both levels: the top bar, "HP", the weapon label, the hint and the sensitivity.
TEST_F(HudTest, FixedLinesAndTheTopBar) {
  game.sens = 1.3;
  for (int level : {1, 2}) {
    const Canvas canvas = draw(level);
    const DrawnText fixed[] = {
        {"HP", 18, 28, 19, 0xD4C9C9, AlignLeft},
        {"猎枪", 20, 526, 15, 0xD4C9C9, AlignLeft},
        {"右键举枪 · 拖鼠标转视角", 20, 56, 12, 0x706464, AlignLeft},
        {"灵敏度 1.3", 480, 28, 13, 0x786D6D, AlignCenter},
    };
    for (const DrawnText& t : fixed) {
      EXPECT_EQ(textAt(t.x, t.y), t) << "level " << level;
      expectDrawn(canvas, t);
    }
    // The top bar spans the width, 46 rows high, below every top line.
    EXPECT_EQ(colorRefAt(canvas, 0, 0), 0x140E0Du);
    EXPECT_EQ(colorRefAt(canvas, 959, 45), 0x140E0Du);
    EXPECT_EQ(colorRefAt(canvas, 959, 47), kUnder);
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
    DrawnText line;  // an empty text: no line
  } cases[] = {
      {1, 0.4, 3, 0.3, 1.0, {"逐发装填 3/10", 274, 554, 16, 0x28B0FF, AlignLeft}},
      {2, 0.4, 3, 0.3, 1.0, {"逐发装填 3/10", 274, 554, 15, 0x28B0FF, AlignLeft}},
      {1, 0, 0, 0.3, 1.0, {"弹匣空了 · 按 R 换弹", 274, 554, 16, 0x5A5AFF, AlignLeft}},
      {2, 0, -1, 0, 0, {"弹匣空了 · 按 R 换弹", 274, 554, 15, 0x5A5AFF, AlignLeft}},
      {1, 0, 5, 0.2, 1.0, {"泵动中…", 274, 554, 16, 0xFFD08A, AlignLeft}},
      {2, 0, 5, 0.2, 1.0, {"泵动中…", 274, 554, 16, 0xFFD08A, AlignLeft}},
      {1, 0, 5, 0, 0.46, {"机瞄 · 自己把圆圈套上去", 274, 554, 16, 0xFFD08A, AlignLeft}},
      {2, 0, 5, 0, 0.46, {"机瞄 · 自己把圆圈套上去", 274, 554, 15, 0xFFD08A, AlignLeft}},
      {1, 0, 5, 0, 0.45, {}},
      {2, 0, 10, 0, 0, {}},
  };
  for (const auto& c : cases) {
    game.reloading = c.reloading;
    game.ammo = c.ammo;
    game.pumpTimer = c.pump;
    game.aimBlend = c.aimBlend;
    const Canvas canvas = draw(c.level);
    EXPECT_EQ(textAt(274, 554), c.line) << "level " << c.level << " case " << c.line;
    if (c.line.text.empty()) {
      EXPECT_EQ(countColor(canvas, {262, 540, 960, 600}, kUnder), (960 - 262) * 60);
    } else {
      expectDrawn(canvas, c.line);
    }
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
    const char* text;  // "": hidden
  } cases[] = {
      {0, 0, 7, 1, "Z19 还剩 7 发   击倒 1/3"},
      {0, 0, -2, 2, "Z19 还剩 0 发   击倒 2/3"},
      {1.5, 0, 10, 1, ""},
      {0, 1, 4, 0, ""},
  };
  for (const auto& c : cases) {
    game.stalkerDownTimer = c.downTimer;
    game.playerDead = c.dead;
    game.stalkerHp = c.hp;
    game.stalkerDowns = c.downs;
    const Canvas canvas = draw(1);
    const DrawnText line = textAt(480, 92);
    EXPECT_EQ(line.text, c.text);
    if (*c.text == '\0') {
      EXPECT_EQ(countColor(canvas, {0, 80, 960, 140}, kUnder), 960 * 60) << "hidden";
    } else {
      EXPECT_EQ(line, (DrawnText{c.text, 480, 92, 17, 0x9A9AFF, AlignCenter}));
      expectDrawn(canvas, line);
    }
  }
}

TEST_F(HudTest, KnockdownCounterDiffersByLevel) {
  game.knockdowns = 4;
  const struct {
    int level;
    DrawnText counter;
  } cases[] = {{1, {"放倒 4 次", 942, 12, 19, 0x66CCFF, AlignRight}},
               {2, {"第二关 · 放倒 4 次", 942, 28, 18, 0x66CCFF, AlignRight}}};
  for (const auto& c : cases) {
    const Canvas canvas = draw(c.level);
    EXPECT_EQ(textAt(942, c.counter.y), c.counter);
    expectDrawn(canvas, c.counter);
    // Right-aligned: nothing of it right of column 942.
    EXPECT_EQ(countColor(canvas, {943, 0, 960, 46}, 0x66CCFF), 0) << c.counter;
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

// VOK's strength sits above its bar, between the top bar and the bar's outline, and nothing is
// drawn over it: every pixel of its full colour that the label has drawn alone shows on the
// display, whatever the bar's length.
TEST_F(HudTest, VoksLabelIsNotCoveredByItsBar) {
  constexpr ColorRef kLabel = 0xF0E6E6;
  for (const int hp : {30, 22, 1, 0}) {
    game.gunmanHp = hp;
    char label[32];
    std::snprintf(label, sizeof label, "VOK  %d/30", hp);
    const Canvas canvas = draw(2);
    EXPECT_EQ(textAt(480, 54), (DrawnText{label, 480, 54, 19, kLabel, AlignCenter}));
    Canvas alone = canvasFilledWith(kUnder);
    drawText(alone, 480, 300, label, 19, kLabel, AlignCenter);
    const int pixels = countColor(alone, kWholeCanvas, kLabel);
    ASSERT_GT(pixels, 0);
    EXPECT_EQ(countColor(canvas, {0, 46, kCanvasWidth, 150}, kLabel), pixels) << label;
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
    const DrawnText line = {c.text, 480, 156, 17, c.color, AlignCenter};
    EXPECT_EQ(textAt(480, 156), line);
    expectDrawn(canvas, line);
    if (c.cover == 0) {
      EXPECT_EQ(colorRefAt(canvas, 400, 183), 0x2A201EU) << "empty bar";
    }
  }
}

// The box's outline and inside at probed places, the message centred in it; no banner without
// time left or without a text.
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
    const int top = c.boxTop;
    EXPECT_EQ(colorRefAt(canvas, 140, top + 17), 0x554A4Au);  // outline, left
    EXPECT_EQ(colorRefAt(canvas, 819, top + 17), 0x554A4Au);  // outline, right
    EXPECT_EQ(colorRefAt(canvas, 480, top), 0x554A4Au);       // outline, top
    EXPECT_EQ(colorRefAt(canvas, 150, top + 17), 0x000000u);  // inside
    EXPECT_EQ(colorRefAt(canvas, 137, top + 17), kUnder);     // outside
    const DrawnText message = {c.message, 480, top + 8, 18, 0xB0E8E8, AlignCenter};
    EXPECT_EQ(textAt(480, top + 8), message);
    expectDrawn(canvas, message);
  }
}

}  // namespace
