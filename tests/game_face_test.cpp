// The face the game carries: it holds every character of every text the game can draw, with
// every number the texts' formats can write, nothing more, and draws like the full face it was
// cut from.
#include <ft2build.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "raster/face_data.h"
#include "raster/text.h"
#include "raster/utf16.h"
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace {

// A FreeType face of its own, apart from the text layer's, closed with its library.
struct OpenFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  OpenFace() { FT_Init_FreeType(&library); }
  ~OpenFace() {
    if (face != nullptr) FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
  OpenFace(const OpenFace&) = delete;
  OpenFace& operator=(const OpenFace&) = delete;
};

struct CarriedFace : ::testing::Test {
  OpenFace cut;
  void SetUp() override {
    ASSERT_EQ(FT_New_Memory_Face(cut.library, packedFace, static_cast<FT_Long>(packedFaceSize), 0,
                                 &cut.face),
              0);
  }
};

// The texts as the build listed them from the game's sources, one a line.
std::vector<std::string> gameTexts() {
  std::ifstream in(QOR_GAME_TEXTS_PATH, std::ios::binary);
  std::vector<std::string> texts;
  for (std::string line; std::getline(in, line);) texts.push_back(line);
  return texts;
}

std::u32string decode(const std::string& utf8) {
  std::u32string codes;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      code = (code << 6) | (utf8[i + k] & 0x3F);
    codes.push_back(code);
    i += static_cast<size_t>(extra) + 1;
  }
  return codes;
}

std::set<char32_t> charactersOf(const std::vector<std::string>& texts) {
  std::set<char32_t> characters;
  for (const std::string& text : texts) {
    for (char32_t c : decode(text)) characters.insert(c);
  }
  return characters;
}

// One value of each type a format may take; the sets together write every digit, both signs,
// the point and the exponent.
struct Numbers {
  int integer;
  unsigned whole;
  double real;
};
constexpr Numbers kNumberSets[] = {
    {INT_MIN, 0u, -1234567890.25},
    {1234567890, UINT_MAX, 9.87654321e300},
    {0, 1234567890u, -DBL_MIN},
};

// The text as the game shows it with these numbers: a text without conversions is drawn as it
// is written (a lone % among them included), a format through printf.
std::string formatted(const std::string& text, const Numbers& numbers) {
  static const std::regex kConversion(R"(%[-+ #0]*[0-9]*(\.[0-9]*)?([diufFeEgG%]))");
  std::string out;
  auto rest = text.cbegin();
  for (std::sregex_iterator m(text.begin(), text.end(), kConversion), end; m != end; ++m) {
    out.append(rest, (*m)[0].first);
    rest = (*m)[0].second;
    const std::string conversion = m->str();
    const char type = conversion.back();
    char buffer[512];
    if (type == '%') {
      out += '%';
      continue;
    }
    if (type == 'd' || type == 'i') {
      std::snprintf(buffer, sizeof buffer, conversion.c_str(), numbers.integer);
    } else if (type == 'u') {
      std::snprintf(buffer, sizeof buffer, conversion.c_str(), numbers.whole);
    } else {
      std::snprintf(buffer, sizeof buffer, conversion.c_str(), numbers.real);
    }
    out += buffer;
  }
  out.append(rest, text.cend());
  return out;
}

std::string hex(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

}  // namespace

TEST(GameTexts, AreReadFromTheSourcesWithFormatsAndJoinedLiterals) {
  const std::vector<std::string> texts = gameTexts();
  // A menu text; a format, as written; a lone % that is no conversion; a text the source writes
  // as two literals; a message the shell sets.
  const std::string expected[] = {
      "开始游戏",
      "放倒 %d 次",
      "你修复了 0.92% 的 bug。",
      "空格 开始   ·   S 设置   ·   F11 全屏   ·   灵敏度 %.1f   ·   放倒 %d 次（C 清档）",
      "存档已删除",
  };
  for (const std::string& text : expected) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }
}

TEST_F(CarriedFace, EveryTextWithEveryNumberHasAllItsGlyphsAndDraws) {
  const std::vector<std::string> texts = gameTexts();
  ASSERT_FALSE(texts.empty());
  for (const std::string& text : texts) {
    for (const Numbers& numbers : kNumberSets) {
      const std::string shown = formatted(text, numbers);
      bool visible = false;
      for (char32_t c : decode(shown)) {
        EXPECT_NE(FT_Get_Char_Index(cut.face, c), 0u) << hex(c) << " in " << shown;
        visible = visible || c != U' ';
      }
      char16_t units[kMaxTextUnits + 1];
      const int length = utf8ToUtf16(shown.c_str(), units);
      Canvas canvas = makeCanvas(960, 60);
      drawTextLine(canvas, 0, 0, units, length, 18, 0xFFFFFF);
      bool inked = false;
      for (const Pixel p : canvas.pixels) inked = inked || p != 0;
      EXPECT_EQ(inked, visible) << shown;
    }
  }
}

TEST_F(CarriedFace, HoldsNoCharacterBeyondTheTexts) {
  const std::set<char32_t> listed = charactersOf(gameTexts());
  FT_UInt glyph = 0;
  for (FT_ULong c = FT_Get_First_Char(cut.face, &glyph); glyph != 0;
       c = FT_Get_Next_Char(cut.face, c, &glyph)) {
    EXPECT_TRUE(listed.count(static_cast<char32_t>(c))) << hex(static_cast<char32_t>(c));
  }
}

// Hinting, metrics and the .notdef survive the cut: every character at sizes across the game's
// range, and the line's ascent, come out as the full face gives them.
TEST_F(CarriedFace, DrawsLikeTheFullFace) {
  OpenFace full;
  ASSERT_EQ(FT_New_Face(full.library, QOR_FACE_SOURCE_PATH, QOR_FACE_SOURCE_INDEX, &full.face), 0);
  const auto* cutOs2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(cut.face, FT_SFNT_OS2));
  const auto* fullOs2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(full.face, FT_SFNT_OS2));
  ASSERT_NE(cutOs2, nullptr);
  ASSERT_NE(fullOs2, nullptr);
  EXPECT_EQ(cutOs2->usWinAscent, fullOs2->usWinAscent);
  EXPECT_EQ(cut.face->units_per_EM, full.face->units_per_EM);

  std::set<char32_t> characters = charactersOf(gameTexts());
  characters.insert(U'\uFFFD');  // not carried: both draw their .notdef
  for (int size : {12, 15, 18, 24, 34, 54, 96}) {
    FT_Set_Pixel_Sizes(cut.face, 0, static_cast<FT_UInt>(size));
    FT_Set_Pixel_Sizes(full.face, 0, static_cast<FT_UInt>(size));
    for (char32_t c : characters) {
      const bool carried = FT_Get_Char_Index(cut.face, c) != 0;
      const FT_UInt fullGlyph = carried ? FT_Get_Char_Index(full.face, c) : 0;
      ASSERT_EQ(FT_Load_Glyph(cut.face, FT_Get_Char_Index(cut.face, c), FT_LOAD_RENDER), 0);
      ASSERT_EQ(FT_Load_Glyph(full.face, fullGlyph, FT_LOAD_RENDER), 0);
      const FT_GlyphSlot a = cut.face->glyph, b = full.face->glyph;
      const std::string where = hex(c) + " at " + std::to_string(size);
      EXPECT_EQ(a->advance.x, b->advance.x) << where;
      EXPECT_EQ(a->bitmap_left, b->bitmap_left) << where;
      EXPECT_EQ(a->bitmap_top, b->bitmap_top) << where;
      ASSERT_EQ(a->bitmap.rows, b->bitmap.rows) << where;
      ASSERT_EQ(a->bitmap.width, b->bitmap.width) << where;
      for (unsigned row = 0; row < a->bitmap.rows; ++row) {
        const unsigned char* rowA =
            a->bitmap.buffer + static_cast<ptrdiff_t>(row) * a->bitmap.pitch;
        const unsigned char* rowB =
            b->bitmap.buffer + static_cast<ptrdiff_t>(row) * b->bitmap.pitch;
        ASSERT_EQ(std::string(rowA, rowA + a->bitmap.width),
                  std::string(rowB, rowB + b->bitmap.width))
            << where << ", row " << row;
      }
    }
  }
}
