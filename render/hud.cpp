// The heads-up display of the level frames, redrawn every frame from the game state.
#include "render/hud.h"

#include <cstdio>

#include "game/game.h"
#include "game/texts.h"
#include "render/toolkit.h"

namespace {

constexpr ColorRef kLabelColor = 0xD4C9C9;
constexpr ColorRef kCounterColor = 0x66CCFF;
constexpr ColorRef kGoldColor = 0xFFD08A;

// Where the two levels' displays differ.
struct HudVariant {
  int statusSize;  // the magazine lines other than the pumping note
  int bannerTop;   // top of the banner box; its text starts 8 rows lower
};
constexpr HudVariant kLevel1Hud = {16, 482};
constexpr HudVariant kLevel2Hud = {15, 474};

// A bar in its outline, filled from the left in proportion to value / total (nothing at 0 or
// below), so the bar's width holds any total.
struct Bar {
  int left, top, right, bottom;
  ColorRef background;
  ColorRef border;
};

void drawBar(Canvas& canvas, const Bar& bar, int value, int total, ColorRef fill) {
  outlinedQuad(canvas, bar.left, bar.top, bar.right, bar.bottom, bar.background, 2, bar.border);
  if (value <= 0) return;
  const int width = (bar.right - bar.left) * value / total;
  solidQuad(canvas, bar.left, bar.top, bar.left + width, bar.bottom, fill);
}

constexpr Bar kGunmanBar = {300, 80, 660, 92, 0x161028, 0x30255A};
constexpr Bar kCoverBar = {330, 178, 630, 188, 0x2A201E, 0x544846};

void leftText(Canvas& canvas, int x, int y, const char* text, int size, ColorRef color) {
  drawText(canvas, x, y, text, size, color, AlignLeft);
}

void drawTopBar(Canvas& canvas) {
  solidQuad(canvas, 0, 0, kCanvasWidth, kTopBarBottom, 0x140E0D);
  leftText(canvas, 18, 28, "HP", 19, kLabelColor);
}

void drawHearts(Canvas& canvas) {
  for (int n = 1; n <= kMaxHearts; ++n) {
    const bool kept = game.hearts >= n;
    leftText(canvas, 32 + 30 * n, 26, kept ? "♥" : "♡", 22, kept ? 0x4040FF : 0x524A4A);
  }
}

void drawKnockdownCounter(Canvas& canvas, int level) {
  char text[96];
  if (level == 1) {
    std::snprintf(text, sizeof text, textOf(TextId::HudKnockdowns), game.knockdowns);
    drawText(canvas, 942, 12, text, 19, kCounterColor, AlignRight);
  } else {
    std::snprintf(text, sizeof text, textOf(TextId::HudLevel2Knockdowns), game.knockdowns);
    drawText(canvas, 942, 28, text, 18, kCounterColor, AlignRight);
  }
}

// Hidden while Z19 lies knocked down and once the player is dead.
void drawStalkerLine(Canvas& canvas) {
  if (game.stalkerDownTimer > 0 || game.playerDead != 0) return;
  char text[96];
  const int hp = game.stalkerHp > 0 ? game.stalkerHp : 0;
  std::snprintf(text, sizeof text, textOf(TextId::HudStalker), hp, game.stalkerDowns,
                kStalkerDownsToClear);
  centredText(canvas, 480, 92, text, 17, 0x9A9AFF);
}

void drawGunmanStrength(Canvas& canvas) {
  char text[96];
  std::snprintf(text, sizeof text, "VOK  %d/%d", game.gunmanHp, kGunmanLife);
  // The label sits above its bar, between the top bar and the bar's outline.
  centredText(canvas, 480, 54, text, 19, 0xF0E6E6);
  drawBar(canvas, kGunmanBar, game.gunmanHp, kGunmanLife, 0x3C3CDC);
}

// The text's colour also fills the bar: red once the cover is shot away.
void drawCover(Canvas& canvas) {
  const bool destroyed = game.coverDestroyed != 0;
  const ColorRef color = destroyed ? 0x3C3CFF : 0xC89678;
  char text[96];
  std::snprintf(text, sizeof text, textOf(TextId::HudCover), game.cover, kCoverPoints);
  centredText(canvas, 480, 156, destroyed ? textOf(TextId::HudCoverGone) : text, 17, color);
  drawBar(canvas, kCoverBar, game.cover, kCoverPoints, color);
}

void drawMagazinePips(Canvas& canvas) {
  leftText(canvas, 20, 526, textOf(TextId::HudGun), 15, kLabelColor);
  for (int i = 0; i < kMagazineSize; ++i) {
    const int x = 38 + 24 * i;
    const ColorRef fill = i < game.ammo ? 0x4AD2FF : 0x3D3433;
    outlinedQuad(canvas, x - 18, 552, x, 572, fill, 1, 0x111111);
  }
}

// At most one line: the first state that applies wins.
void drawMagazineStatus(Canvas& canvas, const HudVariant& variant) {
  const int size = variant.statusSize;
  if (game.reloading > 0) {
    char text[64];
    std::snprintf(text, sizeof text, textOf(TextId::HudLoading), game.ammo, kMagazineSize);
    leftText(canvas, 274, 554, text, size, 0x28B0FF);
  } else if (game.ammo <= 0) {
    leftText(canvas, 274, 554, textOf(TextId::HudEmpty), size, 0x5A5AFF);
  } else if (game.pumpTimer > 0) {
    leftText(canvas, 274, 554, textOf(TextId::HudPumping), 16, kGoldColor);
  } else if (game.aimBlend > kAimedThreshold) {
    leftText(canvas, 274, 554, textOf(TextId::HudSights), size, kGoldColor);
  }
}

void drawHints(Canvas& canvas) {
  leftText(canvas, 20, 56, textOf(TextId::HudAimHint), 12, 0x706464);
  char text[64];
  std::snprintf(text, sizeof text, textOf(TextId::HudSensitivity), game.sens);
  centredText(canvas, 480, 28, text, 13, 0x786D6D);
}

// No fade and no clipping: a long message runs past the box.
void drawBanner(Canvas& canvas, const HudVariant& variant) {
  if (game.messageTimer <= 0 || game.message[0] == '\0') return;
  const int top = variant.bannerTop;
  outlinedQuad(canvas, 140, top, 820, top + 34, 0x000000, 2, 0x554A4A);
  centredText(canvas, 480, top + 8, game.message, 18, 0xB0E8E8);
}

}  // namespace

void drawHud(Canvas& canvas, int level) {
  const HudVariant& variant = level == 1 ? kLevel1Hud : kLevel2Hud;
  drawTopBar(canvas);
  drawHearts(canvas);
  drawKnockdownCounter(canvas, level);
  if (level == 1) {
    drawStalkerLine(canvas);
  } else {
    drawGunmanStrength(canvas);
    drawCover(canvas);
  }
  drawMagazinePips(canvas);
  drawMagazineStatus(canvas, variant);
  drawHints(canvas);
  drawBanner(canvas, variant);
}
