// Opening the game's face from the bytes the executable carries, once, on first use.
#include "raster/font_faces.h"

#include <cstdio>
#include <cstdlib>

#include "raster/face_data.h"

#include FT_TRUETYPE_TABLES_H

namespace {

struct FontLibrary {
  bool initialised = false;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int pixelSize = 0;  // em height last set on the face, 0 before the first
};

FontLibrary fonts;

// Releases the face at exit, so that checked builds see every allocation returned.
void releaseFonts() {
  if (fonts.face != nullptr) FT_Done_Face(fonts.face);
  if (fonts.library != nullptr) FT_Done_FreeType(fonts.library);
  fonts.face = nullptr;
  fonts.library = nullptr;
}

void initialiseFonts() {
  fonts.initialised = true;
  std::atexit(releaseFonts);
  if (FT_Init_FreeType(&fonts.library) != 0 ||
      FT_New_Memory_Face(fonts.library, packedFace, static_cast<FT_Long>(packedFaceSize), 0,
                         &fonts.face) != 0) {
    fonts.face = nullptr;
    std::fprintf(stderr, "qor: the game's face cannot be opened, so no text will be drawn\n");
  }
}

}  // namespace

bool fontsAvailable() {
  if (!fonts.initialised) initialiseFonts();
  return fonts.face != nullptr;
}

unsigned glyphIndex(char32_t code) {
  return fontsAvailable() ? FT_Get_Char_Index(fonts.face, code) : 0;
}

FT_Face sizedFace(int pixelSize) {
  if (fonts.pixelSize != pixelSize) {
    FT_Set_Pixel_Sizes(fonts.face, 0, static_cast<FT_UInt>(pixelSize));
    fonts.pixelSize = pixelSize;
  }
  return fonts.face;
}

int fontAscent(int pixelSize) {
  if (!fontsAvailable()) return 0;
  // The ascent the Windows platform uses for a line: the OS/2 table's usWinAscent.
  long long units = fonts.face->ascender;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(fonts.face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF) units = os2->usWinAscent;
  const long long em = fonts.face->units_per_EM;
  return static_cast<int>((units * pixelSize + em / 2) / em);
}
