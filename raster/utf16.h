// UTF-8 text to UTF-16 for the text layer, and code points read back out of it.
#pragma once

#include "raster/text.h"

// UTF-8 to UTF-16 into out (room for kMaxTextUnits + 1); invalid sequences become U+FFFD.
// Returns the number of units written, without the terminator.
int utf8ToUtf16(const char* utf8, char16_t* out);

// The code point starting at text[i]; advances i past it. A lone surrogate reads as U+FFFD.
char32_t nextCodePoint(const char16_t* text, int length, int& i);
