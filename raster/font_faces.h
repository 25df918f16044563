// The game's face (inside the text layer): the packed subset, opened from memory on first use.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

// Opens the face on the first call. False only when FreeType cannot open it (said once on
// stderr); no text is drawn then.
bool fontsAvailable();

// The face's glyph for the character: 0, the face's .notdef, for a character the game's texts
// never hold.
unsigned glyphIndex(char32_t code);

// The face with its em height set to pixelSize. Only after fontsAvailable() said true.
FT_Face sizedFace(int pixelSize);

// The face's ascent at this em height, as the line's baseline offset from its top.
int fontAscent(int pixelSize);
