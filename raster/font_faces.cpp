// Choosing the text faces with fontconfig and opening them with FreeType, once, on first use.
#include "raster/font_faces.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include FT_TRUETYPE_TABLES_H

namespace {

// The game's face; where it is missing fontconfig ranks the installed faces against it.
constexpr const char* kFamily = "Microsoft YaHei";
constexpr const char* kLanguage = "zh-cn";

// A face fontconfig offered, opened only when a character first needs it.
struct Candidate {
  FcPattern* pattern = nullptr;  // owned by the ranked font set
  FontFace font;
  bool broken = false;  // FreeType could not open it
};

struct FontLibrary {
  bool initialised = false;
  FT_Library library = nullptr;
  FcConfig* config = nullptr;         // our own configuration, so that exit can release it all
  FcFontSet* ranked = nullptr;        // the candidates point into it
  std::vector<Candidate> candidates;  // the main face first, then the fallbacks in rank order
  std::unordered_map<char32_t, FaceGlyph> glyphs;  // characters already looked up
};

FontLibrary fonts;

bool isUsable(FcPattern* pattern) {
  FcChar8* file = nullptr;
  FcBool scalable = FcFalse;
  FcBool color = FcFalse;
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) return false;
  // Bitmap-only and colour faces cannot be drawn as grey-scale coverage.
  FcPatternGetBool(pattern, FC_SCALABLE, 0, &scalable);
  FcPatternGetBool(pattern, FC_COLOR, 0, &color);
  return scalable && !color;
}

bool speaksChinese(FcPattern* pattern) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) != FcResultMatch) return false;
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(kLanguage)) == FcLangEqual;
}

bool isLighterThanBold(FcPattern* pattern) {
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
  return weight < FC_WEIGHT_DEMIBOLD;
}

// The installed faces ranked against a bold Simplified-Chinese face of the game's family.
FcFontSet* rankedFaces() {
  fonts.config = FcInitLoadConfigAndFonts();
  if (fonts.config == nullptr) return nullptr;
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddString(wanted, FC_LANG, reinterpret_cast<const FcChar8*>(kLanguage));
  FcPatternAddInteger(wanted, FC_WEIGHT, FC_WEIGHT_BOLD);
  FcPatternAddInteger(wanted, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(fonts.config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(fonts.config, wanted, FcTrue, nullptr, &result);
  FcPatternDestroy(wanted);
  return set;
}

// The usable faces in rank order, with the best one that covers Simplified Chinese moved to
// the front: its metrics set the line, its glyphs are preferred.
void collectCandidates(FcFontSet* set) {
  for (int i = 0; i < set->nfont; ++i) {
    if (!isUsable(set->fonts[i])) continue;
    Candidate candidate;
    candidate.pattern = set->fonts[i];
    candidate.font.embolden = isLighterThanBold(set->fonts[i]);
    fonts.candidates.push_back(candidate);
  }
  for (size_t i = 0; i < fonts.candidates.size(); ++i) {
    if (!speaksChinese(fonts.candidates[i].pattern)) continue;
    Candidate chosen = fonts.candidates[i];
    fonts.candidates.erase(fonts.candidates.begin() + static_cast<long>(i));
    fonts.candidates.insert(fonts.candidates.begin(), chosen);
    break;
  }
}

bool openCandidate(Candidate& candidate) {
  if (candidate.font.face != nullptr) return true;
  if (candidate.broken) return false;
  FcChar8* file = nullptr;
  int index = 0;
  FcPatternGetString(candidate.pattern, FC_FILE, 0, &file);
  FcPatternGetInteger(candidate.pattern, FC_INDEX, 0, &index);
  FT_Face face = nullptr;
  if (FT_New_Face(fonts.library, reinterpret_cast<const char*>(file), index, &face) != 0 ||
      !FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    if (face != nullptr) FT_Done_Face(face);
    candidate.broken = true;
    return false;
  }
  candidate.font.face = face;
  return true;
}

// Drops main-face candidates that do not open, so that the first candidate is an open face.
bool openMainFace() {
  while (!fonts.candidates.empty() && !openCandidate(fonts.candidates.front())) {
    fonts.candidates.erase(fonts.candidates.begin());
  }
  return !fonts.candidates.empty();
}

// Releases everything at exit; fontconfig's tables otherwise show up as leaks in checked builds.
void releaseFonts() {
  for (Candidate& candidate : fonts.candidates) {
    if (candidate.font.face != nullptr) FT_Done_Face(candidate.font.face);
  }
  fonts.candidates.clear();
  fonts.glyphs.clear();
  if (fonts.ranked != nullptr) FcFontSetDestroy(fonts.ranked);
  if (fonts.config != nullptr) FcConfigDestroy(fonts.config);
  if (fonts.library != nullptr) FT_Done_FreeType(fonts.library);
  fonts.ranked = nullptr;
  fonts.config = nullptr;
  fonts.library = nullptr;
}

void initialiseFonts() {
  fonts.initialised = true;
  std::atexit(releaseFonts);
  if (FT_Init_FreeType(&fonts.library) == 0) {
    fonts.ranked = rankedFaces();
    if (fonts.ranked != nullptr) collectCandidates(fonts.ranked);
  }
  if (!openMainFace()) {
    std::fprintf(stderr,
                 "qor: no usable font found, so no text will be drawn; "
                 "install the fonts-noto-cjk package\n");
  }
}

// Whether the candidate may have the character, from fontconfig's coverage without opening it.
bool mayHaveCharacter(const Candidate& candidate, char32_t code) {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(candidate.pattern, FC_CHARSET, 0, &charset) != FcResultMatch) {
    return true;
  }
  return FcCharSetHasChar(charset, code);
}

// The coverage can leave out characters a face has (configuration may hand symbols to other
// faces), so the main face is asked directly: its own glyphs keep a text in one look.
FaceGlyph lookUpGlyph(char32_t code) {
  for (size_t i = 0; i < fonts.candidates.size(); ++i) {
    Candidate& candidate = fonts.candidates[i];
    if (i > 0 && !mayHaveCharacter(candidate, code)) continue;
    if (!openCandidate(candidate)) continue;
    const FT_UInt glyph = FT_Get_Char_Index(candidate.font.face, code);
    if (glyph != 0) return {static_cast<int>(i), glyph};
  }
  return {0, 0};
}

}  // namespace

bool fontsAvailable() {
  if (!fonts.initialised) initialiseFonts();
  return !fonts.candidates.empty();
}

FaceGlyph findGlyph(char32_t code) {
  if (!fontsAvailable()) return {-1, 0};
  const auto known = fonts.glyphs.find(code);
  if (known != fonts.glyphs.end()) return known->second;
  const FaceGlyph found = lookUpGlyph(code);
  fonts.glyphs.emplace(code, found);
  return found;
}

FontFace& sizedFace(int index, int pixelSize) {
  FontFace& font = fonts.candidates[static_cast<size_t>(index)].font;
  if (font.pixelSize != pixelSize) {
    FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(pixelSize));
    font.pixelSize = pixelSize;
  }
  return font;
}

int fontAscent(int pixelSize) {
  if (!fontsAvailable()) return 0;
  const FT_Face face = fonts.candidates.front().font.face;
  // The ascent the Windows platform uses for a line: the OS/2 table's usWinAscent.
  long long units = face->ascender;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF) units = os2->usWinAscent;
  const long long em = face->units_per_EM;
  return static_cast<int>((units * pixelSize + em / 2) / em);
}
