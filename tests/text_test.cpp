// The text layer: UTF-8 handling, characters the face lacks, measuring against drawing, baseline,
// blending.
#include "raster/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "raster/font_faces.h"
#include "raster/glyph_cache.h"
#include "raster/utf16.h"
#include FT_TRUETYPE_TABLES_H

namespace {

// The blue byte is 0x40, under the 0x90 cut that the baseline test uses, so bare background is
// never taken for solid ink.
constexpr Pixel kBackground = 0x203040;
constexpr ColorRef kWhite = 0xFFFFFF;

std::u16string toUtf16(const std::string& utf8) {
  // The extra unit is for the terminating zero that follows a text of the full kMaxTextUnits.
  char16_t units[kMaxTextUnits + 1];
  const int length = utf8ToUtf16(utf8.c_str(), units);
  return std::u16string(units, static_cast<size_t>(length));
}

Canvas filledCanvas(int width, int height) {
  Canvas canvas = makeCanvas(width, height);
  for (Pixel& p : canvas.pixels) p = kBackground;
  return canvas;
}

// Drawing blends into whatever the canvas already holds, so a test that draws several times
// refills it in between, or earlier ink would count as the new text's.
struct TextCanvas : ::testing::Test {
  Canvas canvas = filledCanvas(400, 60);

  // A fatal assertion here makes GoogleTest skip the test body, so without fonts each test fails
  // at once instead of going on to use a missing face.
  void SetUp() override { ASSERT_TRUE(fontsAvailable()); }
  void draw(const std::u16string& text, int left, int top, int size, ColorRef color = kWhite) {
    drawTextLine(canvas, left, top, text.data(), static_cast<int>(text.size()), size, color);
  }
  Pixel at(int x, int y) const { return canvas.pixels[static_cast<size_t>(y) * canvas.width + x]; }
  bool inked(int x, int y) const { return at(x, y) != kBackground; }
  // The leftmost and rightmost columns with any ink; {-1, -1} when nothing was drawn.
  std::pair<int, int> inkColumns() const {
    // Columns are scanned from left to right, so first is set once while last moves on with each
    // inked column. Both are inclusive: ink in columns 3 to 7 gives {3, 7}.
    int first = -1, last = -1;
    for (int x = 0; x < canvas.width; ++x) {
      for (int y = 0; y < canvas.height; ++y) {
        if (!inked(x, y)) continue;
        if (first < 0) first = x;
        last = x;
      }
    }
    return {first, last};
  }
  bool untouched() const { return inkColumns().first < 0; }
};

}  // namespace

TEST_F(TextCanvas, SameTextDrawsTheSamePixelsTwice) {
  const std::u16string text = toUtf16("空格 开始   ·   S 设置 ♥♡ ← → ≈ （1/3）");
  draw(text, 5, 5, 18);
  const Canvas first = canvas;
  canvas = filledCanvas(400, 60);
  draw(text, 5, 5, 18);
  // Two blank canvases would also be equal, so this makes sure that there was something to
  // compare.
  EXPECT_FALSE(untouched());
  EXPECT_EQ(canvas.pixels, first.pixels);
}

TEST(Utf8Conversion, MalformedSequencesBecomeReplacementCharacters) {
  struct Case {
    const char* utf8;
    std::u16string expected;
  };
  // A sequence that starts well but is cut short gives one U+FFFD for all its bytes, as E4 B8
  // does, while bytes that can't form a valid sequence give one each, as C0 AF does. Some literals
  // are split because a hex escape takes in every hex digit after it: \xFF followed directly by b
  // would be read as one escape.
  const Case cases[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},        // a byte that never starts a sequence
      {"\xC3", u"\uFFFD"},  // cut off at the end
      {"\xE4\xB8"
       "a",
       u"\uFFFDa"},                                       // cut off before the next character
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\x80\x80", u"\uFFFD\uFFFD"},                      // stray continuation bytes
      {"\xF0\x9F\x98\x80", u"\U0001F600"},                // a surrogate pair
      {"设 置", u"设 置"},
  };
  for (const Case& c : cases) EXPECT_EQ(toUtf16(c.utf8), c.expected) << c.utf8;
}

TEST(Utf8Conversion, LongTextIsCutAtTheBufferSize) {
  struct Case {
    std::string utf8;
    size_t expectedUnits;
  };
  std::string chinese;
  for (int i = 0; i < 300; ++i) chinese += "一";
  // The limit counts UTF-16 units, not bytes: the 300 Chinese characters take 900 bytes but one
  // unit each. The last two cases sit on either side of the edge: 254 + 2 = 256 units drops the
  // whole pair and leaves 254, while 253 + 2 = 255 just fits.
  const Case cases[] = {
      {std::string(300, 'a'), 255},
      {chinese, 255},
      {std::string(254, 'a') + "\xF0\x9F\x98\x80", 254},  // the pair would not fit whole
      {std::string(253, 'a') + "\xF0\x9F\x98\x80", 255},
  };
  for (const Case& c : cases) {
    char16_t units[kMaxTextUnits + 1];
    EXPECT_EQ(utf8ToUtf16(c.utf8.c_str(), units), static_cast<int>(c.expectedUnits));
    // The zero comes right after the last unit kept, also at 254 where a pair was dropped.
    EXPECT_EQ(units[c.expectedUnits], 0);
  }
}

// Only the fuzzer and tests ask for characters the game's texts never hold: each is skipped with
// the advance of the face's .notdef, and bad bytes are no different.
TEST_F(TextCanvas, CharacterTheFaceLacksAdvancesLikeItsNotdefAndDrawsNothing) {
  const int size = 24;
  FT_Face face = sizedFace(size);
  ASSERT_EQ(FT_Load_Glyph(face, 0, FT_LOAD_DEFAULT), 0);
  // FreeType gives the advance in 64ths of a pixel, so adding 32 before the shift rounds to the
  // nearest pixel: 800 (12.5 pixels) becomes 13. The value is copied now because the next glyph
  // loaded into this face overwrites the slot.
  const int notdefAdvance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  ASSERT_GT(notdefAdvance, 0);
  // U+1F600 takes two units but must advance only once, and the lone surrogate also counts as one
  // character.
  const std::u16string lacking[] = {u"\uFFFD", toUtf16("\xFF"), u"\U0001F600", u"\u9F98",
                                    u"\xD800"};
  for (const std::u16string& text : lacking) {
    canvas = filledCanvas(400, 60);
    draw(text, 10, 10, size);
    EXPECT_TRUE(untouched());
    EXPECT_EQ(measureTextWidth(text.data(), static_cast<int>(text.size()), size), notdefAdvance);
  }
  // Between characters it has, the gap is the .notdef's advance.
  const int start = measureTextWidth(u"开", 1, size);
  // The expected picture is put together by hand, with the second character placed at 10 plus the
  // first one's measured width plus the .notdef advance. Comparing whole canvases catches a shift
  // of even one pixel.
  draw(u"开\u9F98始", 10, 10, size);
  const Canvas withGap = canvas;
  canvas = filledCanvas(400, 60);
  draw(u"开", 10, 10, size);
  draw(u"始", 10 + start + notdefAdvance, 10, size);
  EXPECT_EQ(canvas.pixels, withGap.pixels);
}

TEST_F(TextCanvas, LongTextIsMeasuredAndDrawnUpToTheCut) {
  const std::u16string full(300, u'一');
  const std::u16string cut(kMaxTextUnits, u'一');
  EXPECT_EQ(measureTextWidth(full.data(), 300, 4), measureTextWidth(cut.data(), 255, 4));
  // With an advance of 4, for example, 255 characters end at 1020 - 1000 = column 20, while all
  // 300 would reach column 200 and break the upper bound below.
  draw(full, -1000, 10, 4);  // the cut text ends near column 0
  const auto [first, last] = inkColumns();
  EXPECT_EQ(first, 0);
  EXPECT_LT(last, measureTextWidth(cut.data(), 255, 4) - 1000 + 4);
}

TEST_F(TextCanvas, MeasuredWidthSpansTheDrawnInk) {
  const char* texts[] = {"瞄 准 灵 敏 度", "Z19 还剩 10 发", "HIT", "恭喜", "腰射蒙中了！举枪吧。"};
  for (int size : {12, 18, 30}) {
    for (const char* utf8 : texts) {
      canvas = filledCanvas(400, 60);
      const std::u16string text = toUtf16(utf8);
      const int left = 20;
      draw(text, left, 5, size);
      const int width = measureTextWidth(text.data(), static_cast<int>(text.size()), size);
      // The ink starts at the first glyph's left bearing and stops at the last glyph's
      // right bearing from the measured end.
      const Glyph& firstGlyph = glyphFor(text.front(), size);
      // front() and back() are single UTF-16 units, so a text added to the list must begin and end
      // with a character that needs no surrogate pair and leaves ink.
      const Glyph& lastGlyph = glyphFor(text.back(), size);
      // Going back by the last advance gives that glyph's origin, and its bearing and width then
      // lead to the end of its ink. With width 100, advance 18, bearing 1 and glyph width 15 this
      // is 20 + 100 - 18 + 1 + 15 = 118. The end is exclusive, hence last + 1 below.
      const int inkEnd = left + width - lastGlyph.advance + lastGlyph.left + lastGlyph.width;
      const auto [first, last] = inkColumns();
      EXPECT_NEAR(first, left + firstGlyph.left, 1) << utf8 << " at " << size;
      EXPECT_NEAR(last + 1, inkEnd, 1) << utf8 << " at " << size;
    }
  }
}

TEST_F(TextCanvas, BaselineLiesTheFacesWindowsAscentBelowTheTop) {
  for (int size : {12, 18, 40}) {
    canvas = filledCanvas(400, 60);
    const int top = 3;
    // H stands flat on the baseline, so its lowest solid row is the one just above it.
    draw(u"H", 10, top, size, kWhite);
    int lowestSolidRow = -1;
    for (int y = 0; y < canvas.height; ++y) {
      for (int x = 0; x < canvas.width; ++x) {
        if ((at(x, y) & 0xFF) > 0x90) lowestSolidRow = y;  // more than half covered
      }
    }
    const FT_Face face = sizedFace(size);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    ASSERT_NE(os2, nullptr);
    // usWinAscent is in font units, so it is scaled by size over units_per_EM: 880 units of 1000
    // at size 18 give 15.84, rounded to 16. With top 3 the baseline is then at 19 and the last
    // solid row is 18.
    const int ascent = static_cast<int>(
        std::lround(static_cast<double>(os2->usWinAscent) * size / face->units_per_EM));
    EXPECT_EQ(fontAscent(size), ascent);
    EXPECT_EQ(lowestSolidRow, top + ascent - 1) << "at " << size;
  }
}

TEST_F(TextCanvas, GlyphEdgesBlendBetweenBackgroundAndColour) {
  const Pixel green = 0x00FF00;
  for (Pixel& p : canvas.pixels) p = green;
  // A ColorRef has red in its low byte and a Pixel has it in the third, so 0x0000FF passed here
  // shows up as 0xFF0000 in the canvas.
  draw(u"拖鼠标转视角", 10, 10, 18, 0x0000FF);  // red
  int partial = 0, full = 0;
  for (const Pixel p : canvas.pixels) {
    const Pixel red = (p >> 16) & 0xFF, greenPart = (p >> 8) & 0xFF;
    if (p == 0xFF0000) ++full;
    // Pure red over pure green makes the two channels complementary: a red part of 100 leaves 155
    // of green. Rounding may lose one, so the sum is 254 or 255, and blue stays 0 because neither
    // colour has any.
    if (red > 0 && red < 255) {
      ++partial;
      // A weighted mix of the two, short of full intensity by at most rounding.
      EXPECT_GE(red + greenPart, 254u) << std::hex << p;
      EXPECT_LE(red + greenPart, 255u) << std::hex << p;
      EXPECT_EQ(p & 0xFF, 0u);
    }
  }
  // Without these counts the test would also pass if no glyph were drawn, or if glyphs had no soft
  // edges.
  EXPECT_GT(partial, 20);
  EXPECT_GT(full, 20);
}

TEST_F(TextCanvas, NothingACallerPassesBreaksIt) {
  const std::u16string text = u"测试\xD800 lone \xDC00 surrogates";
  const int n = static_cast<int>(text.size());
  // These sizes only have to be survived: no exact width is expected, and ink is allowed.
  for (int size : {0, -5, INT_MIN, 10000, INT_MAX}) {
    EXPECT_GE(measureTextWidth(text.data(), n, size), 0);
    draw(text, 0, 0, size);
  }
  // At the INT_MAX and INT_MIN corners, plain int sums of position and glyph offsets could
  // overflow and wrap back into view. The canvas is refilled first because the sizes above may
  // have left ink.
  const Point farAway[] = {{INT_MAX, 0}, {INT_MIN, 0},       {0, INT_MAX},
                           {0, INT_MIN}, {INT_MAX, INT_MIN}, {-100000, -100000}};
  canvas = filledCanvas(400, 60);
  for (const Point& p : farAway) draw(text, p.x, p.y, 30);
  EXPECT_TRUE(untouched());
  // A null text with a positive length and a real text with a negative length both count as empty,
  // for measuring and for drawing.
  EXPECT_EQ(measureTextWidth(nullptr, 5, 18), 0);
  EXPECT_EQ(measureTextWidth(text.data(), -3, 18), 0);
  drawTextLine(canvas, 0, 0, nullptr, 5, 18, kWhite);
  drawTextLine(canvas, 0, 0, text.data(), -3, 18, kWhite);
  EXPECT_TRUE(untouched());
  // A default Canvas has no pixels, so the call has nothing it may write to.
  Canvas empty;
  drawTextLine(empty, 0, 0, text.data(), n, 18, kWhite);
  char16_t units[kMaxTextUnits + 1];
  EXPECT_EQ(utf8ToUtf16(nullptr, units), 0);
}
