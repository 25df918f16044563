// The five screens that are not levels, each a flat picture drawn bottom to top from scratch.
#include "render/menus.h"

#include <algorithm>
#include <cstdio>

#include "game/game.h"
#include "game/texts.h"
#include "render/toolkit.h"

namespace {

// Paints each screen in full on every call: a background over the whole canvas, then shapes and
// text at fixed places, later ones over earlier ones. Numbers come from the game state and wording
// from textOf, where some texts serve as printf formats. Nothing is kept between calls, but the
// death screen draws on randomInt and so moves its sequence on.
constexpr int kSpeckCount = 24;
constexpr int kSliderLeft = 220;
constexpr int kSliderWidth = 520;
constexpr int kSliderMinFill = 3;  // narrower fills are not drawn at all
constexpr int kTickStep = 52;

// Has to come first in a screen, since it paints over whatever the canvas holds.
void fillBackground(Canvas& canvas, ColorRef color) {
  solidQuad(canvas, 0, 0, kCanvasWidth, kCanvasHeight, color);
}

void drawTitleCard(Canvas& canvas) {
  static const Point card[] = {{150, 96},  {236, 88},  {320, 94},  {404, 88},
                               {474, 96},  {470, 188}, {478, 278}, {470, 368},
                               {476, 468}, {474, 516}, {300, 522}, {146, 514}};
  // The point count is passed by hand and must follow the array when points are added or removed;
  // the same goes for the other polygons here.
  fillPolygon(canvas, card, 12, 0xBEF4FF, 3, 0x3A525C);
  drawLine(canvas, 160, 108, 462, 102, 2, 0x9ED6E4);
  centredText(canvas, 310, 176, textOf(TextId::TitleStart), 34, 0x1C2226);
  // The bars under both entries share the text's centre: 224 to 396 and 246 to 374 each have their
  // middle at 310.
  solidQuad(canvas, 224, 232, 396, 239, 0x1C2226);
  centredText(canvas, 310, 340, textOf(TextId::TitleSettings), 34, 0x1C2226);
  solidQuad(canvas, 246, 398, 374, 405, 0x1C2226);
}

constexpr int kNameTagLeft = 632;  // the name tag's leftmost column

void drawTitleNameTag(Canvas& canvas) {
  // Only one corner uses kNameTagLeft. The other left corners, at 636 and 640, are separate
  // numbers and must not fall below it, or the hint's centring would no longer match the tag's
  // edge.
  static const Point tag[] = {{636, 404}, {760, 392}, {886, 398},          {960, 392},
                              {960, 600}, {640, 600}, {kNameTagLeft, 510}, {640, 404}};
  fillPolygon(canvas, tag, 8, 0xACECFA, 3, 0x3A525C);
  centredText(canvas, 790, 468, "Z19 VOK", 52, 0x1C2226);
}

void drawTitleHeading(Canvas& canvas) {
  // The line ends at 286, 100, the point of the triangle below, so the two must move together.
  drawLine(canvas, 946, 196, 286, 100, 9, 0x989292);
  static const Point tip[] = {{286, 100}, {324, 94}, {302, 130}};
  solidPolygon(canvas, tip, 3, 0x989292);
  centredText(canvas, 726, 96, "QOR III", 76, 0x2E2AE2);
  solidQuad(canvas, 548, 186, 916, 194, 0x2E2AE2);
  centredText(canvas, 852, 232, textOf(TextId::TitleEdition), 32, 0x2E2AE2);
}

void drawTitleHint(Canvas& canvas) {
  char hint[128];
  // The text is the format itself, so in every language it must take the sensitivity first and the
  // knockdowns second. Output beyond 127 bytes is cut.
  std::snprintf(hint, sizeof hint, textOf(TextId::TitleHint), game.sens, game.knockdowns);
  // Centred in the space left of the name tag, so that even the longest numbers stay clear of it.
  centredText(canvas, kNameTagLeft / 2, 574, hint, 13, 0x6A6060);
}

// Each speck takes three draws in this order: column, row, size.
void drawSpecks(Canvas& canvas) {
  for (int i = 0; i < kSpeckCount; ++i) {
    // Separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated in any order.
    const int x = randomInt() % kCanvasWidth;
    const int y = randomInt() % kCanvasHeight;
    const int s = randomInt() % 12;
    // With s at most 11, a speck is at most 15 px across, and one near the right or bottom edge
    // reaches past the canvas.
    solidEllipse(canvas, x, y, x + s + 4, y + s + 4, 0x08086E);
  }
}

// Width of the slider fill for a sensitivity; values outside the range show as empty or full.
int sliderFillWidth(double sens) {
  // The share of the range that lies below sens: halfway between kSensMin and kSensMax gives 0.5
  // and a fill of 260 px. The cap at 1.0 keeps the fill within the 520 px track.
  const double t = (sens - kSensMin) / (kSensMax - kSensMin);
  if (t < 0) return 0;
  return static_cast<int>(std::min(t, 1.0) * kSliderWidth);
}

void drawSlider(Canvas& canvas) {
  const int right = kSliderLeft + kSliderWidth;
  outlinedQuad(canvas, kSliderLeft, 292, right, 318, 0x2A201E, 2, 0x685C5A);
  const int w = sliderFillWidth(game.sens);
  if (w >= kSliderMinFill) solidQuad(canvas, kSliderLeft, 292, kSliderLeft + w, 318, 0x40C4FF);
  // The track is ten steps of 52 px, so the ticks run from 220 to 740 and the last falls on the
  // right end. A width that is no multiple of the step would leave that end without a tick.
  for (int x = kSliderLeft; x <= right; x += kTickStep) {
    drawLine(canvas, x, 318, x, 326, 1, 0x887D7D);
  }
}

void drawSettingsValues(Canvas& canvas) {
  char text[128];
  // Shown rounded to one decimal, while the slider's fill uses the unrounded value.
  std::snprintf(text, sizeof text, "%.1f", game.sens);
  centredText(canvas, 480, 338, text, 34, 0x4AD2FF);
  std::snprintf(text, sizeof text, textOf(TextId::SettingsCurrent), game.sens);
  centredText(canvas, 480, 404, text, 17, 0xA49A9A);
}

void drawEndingProgressBar(Canvas& canvas) {
  outlinedQuad(canvas, 170, 322, 790, 342, 0x211918, 2, 0x544846);
  // The fill is a fixed 5 px of 620 and is not computed from the "0.92%" printed below the bar, so
  // a change to one needs a change to the other.
  solidQuad(canvas, 170, 322, 175, 342, 0x82C878);
}

// While saving fails, the promise that the value lasts gives way to the news that it does not.
void drawSaveLine(Canvas& canvas) {
  // Asked anew on each drawing, so the line follows the state of saving; both texts share one
  // place and only one is drawn.
  if (saveFailing()) {
    centredText(canvas, 480, 438, textOf(TextId::SettingsRangeSaveFailed), 16, 0x4848D8);
  } else {
    centredText(canvas, 480, 438, textOf(TextId::SettingsRange), 16, 0x786D6D);
  }
}

}  // namespace

void drawTitleScreen(Canvas& canvas) {
  fillBackground(canvas, 0x1D1A1A);
  drawTitleCard(canvas);
  drawTitleNameTag(canvas);
  // Comes after the card because the heading's pointer reaches into it; drawn earlier, its tip
  // would vanish under the card's fill.
  drawTitleHeading(canvas);
  drawTitleHint(canvas);
}

void drawDeadScreen(Canvas& canvas) {
  // Colours have blue in the high byte and red in the low one, so 0x02021A is a very dark red.
  fillBackground(canvas, 0x02021A);
  // Takes 72 random numbers per drawing, three for each of 24 specks, so a redraw scatters them
  // afresh. The text follows, so that no speck covers it.
  drawSpecks(canvas);
  centredText(canvas, 480, 210, "YOU DIED", 76, 0x1A1AD6);
  centredText(canvas, 480, 306, textOf(TextId::DeadCause), 24, 0xA0A0C9);
  centredText(canvas, 480, 362, textOf(TextId::DeadRetry), 24, 0xD8D0D0);
  char line[96];
  std::snprintf(line, sizeof line, textOf(TextId::DeadFooter), game.knockdowns);
  centredText(canvas, 480, 544, line, 15, 0x887D7D);
}

void drawSettingsScreen(Canvas& canvas) {
  fillBackground(canvas, 0x0E0908);
  centredText(canvas, 480, 84, textOf(TextId::SettingsHeading), 54, 0x90D0E0);
  centredText(canvas, 480, 158, "QOR  2.0", 20, 0x887D7D);
  centredText(canvas, 480, 232, textOf(TextId::SettingsSensitivity), 26, 0xF0E8E8);
  centredText(canvas, 480, 266, textOf(TextId::SettingsArrows), 16, 0x887D7D);
  drawSlider(canvas);
  drawSettingsValues(canvas);
  drawSaveLine(canvas);
  centredText(canvas, 480, 472, textOf(TextId::SettingsDragHint), 16, 0x786D6D);
  centredText(canvas, 480, 508, textOf(TextId::SettingsBack), 24, 0x90D0E0);
  centredText(canvas, 480, 550, textOf(TextId::SettingsDefault), 16, 0x887D7D);
  centredText(canvas, 480, 576, textOf(TextId::SettingsOptionsKey), 14, 0x786D6D);
}

void drawLevelClearedScreen(Canvas& canvas) {
  fillBackground(canvas, 0x0D0908);
  centredText(canvas, 480, 300, textOf(TextId::Cleared), 96, 0xE8E0E0);
}

// The percentages are fixed text, not formats.
void drawEndingScreen(Canvas& canvas) {
  fillBackground(canvas, 0x0A0C08);
  centredText(canvas, 480, 132, "QOR III", 24, 0x646E5A);
  centredText(canvas, 480, 208, textOf(TextId::EndingHat), 38, 0xECE6E6);
  centredText(canvas, 480, 276, textOf(TextId::EndingFixed), 28, 0x82D6FF);
  drawEndingProgressBar(canvas);
  centredText(canvas, 480, 354, "0.92%", 18, 0x82C878);
  centredText(canvas, 480, 412, textOf(TextId::EndingRemaining), 20, 0xA49696);
  centredText(canvas, 480, 452, textOf(TextId::EndingAnswer), 18, 0x867878);
  centredText(canvas, 480, 504, textOf(TextId::EndingKeys), 22, 0x90D0E0);
}
