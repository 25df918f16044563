// The faces text is drawn from (inside the text layer): the main face and its fallbacks.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

struct FontFace {
  FT_Face face = nullptr;  // open FreeType face
  bool embolden = false;   // the face is lighter than bold: thicken its outlines
  int pixelSize = 0;       // em height last set on the face, 0 before the first
};

// Which face draws a character, and its glyph there. face is an index into the face list
// (0 is the main face); -1 when no usable font was found at all.
struct FaceGlyph {
  int face;
  unsigned glyph;
};

// Finds the fonts on the first call. False when there is none (said once on stderr).
bool fontsAvailable();

// The face that has the character, the main face first; the main face's missing-glyph
// shape when no face has it.
FaceGlyph findGlyph(char32_t code);

// The face at an index returned by findGlyph, with its em height set to pixelSize.
FontFace& sizedFace(int index, int pixelSize);

// The main face's ascent at this em height, as the line's baseline offset from its top.
int fontAscent(int pixelSize);
