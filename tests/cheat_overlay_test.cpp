// The cheat overlay: nothing without cheat mode; with it, the reminder and the debug values.
#include "render/cheat_overlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawn_texts.h"
#include "game/game.h"
#include "render/toolkit.h"
#include "screen_pixels.h"

namespace {

constexpr ColorRef kUnder = 0x808080;  // stands in for the frame below the overlay

class CheatOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { initGameState(); }
};

TEST_F(CheatOverlayTest, DrawsNothingWithoutCheatMode) {
  game.cheatMode = false;
  Canvas canvas = canvasFilledWith(kUnder);
  drawCheatOverlay(canvas);
  EXPECT_EQ(countColor(canvas, kWholeCanvas, kUnder), kCanvasWidth * kCanvasHeight);
}

// Two left-aligned lines: the reminder at (20, 76), 14 px, and the live values at (20, 98), 12 px,
// mx without decimals, every other value with one, in the order st mx sw lv jump rt sens. They
// are drawn, and nothing else of the frame below changes outside their rows.
TEST_F(CheatOverlayTest, ShowsTheReminderAndTheLiveValues) {
  const struct {
    ScreenState st;
    double mx, sw, lv, jump, rt, sens;
    const char* values;
  } cases[] = {
      {Level1, -37.4, 2.3, 12.5, 0, 0.9, 0.6,
       "st=1 mx=-37 sw=2.3 lv=12.5 jump=0.0 rt=0.9 sens=0.6"},
      {Level2, 120.6, 0.04, 59.96, 0.55, 2.75, 2.0,
       "st=5 mx=121 sw=0.0 lv=60.0 jump=0.6 rt=2.8 sens=2.0"},
  };
  for (const auto& c : cases) {
    game.cheatMode = true;
    game.st = c.st;
    game.mx = c.mx;
    game.sw = c.sw;
    game.lv = c.lv;
    game.jump = c.jump;
    game.rt = c.rt;
    game.sens = c.sens;
    Canvas canvas = canvasFilledWith(kUnder);
    TextNotes notes;
    drawCheatOverlay(canvas);

    const std::vector<DrawnText> expected = {
        {"CHEAT · 无敌 / 无限弹 / 一击 · C 跳关", 20, 76, 14, 0x96FF78, AlignLeft},
        {c.values, 20, 98, 12, 0x708A5C, AlignLeft},
    };
    EXPECT_EQ(notes.texts(), expected);
    EXPECT_GT(countColor(canvas, {20, 76, 120, 90}, 0x96FF78), 0) << "the reminder is drawn";
    EXPECT_GT(countColor(canvas, {20, 98, 120, 110}, 0x708A5C), 0) << c.values;
    EXPECT_EQ(countColor(canvas, {0, 0, kCanvasWidth, 72}, kUnder), kCanvasWidth * 72);
    EXPECT_EQ(countColor(canvas, {0, 116, kCanvasWidth, kCanvasHeight}, kUnder),
              kCanvasWidth * (kCanvasHeight - 116));
    EXPECT_EQ(countColor(canvas, {0, 72, 18, 116}, kUnder), 18 * 44) << "left of the lines";
  }
}

}  // namespace
