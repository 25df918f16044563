// Reading code points out of UTF-16 text (inside the text layer).
#pragma once

// The code point starting at text[i]; advances i past it. A lone surrogate reads as U+FFFD.
char32_t nextCodePoint(const char16_t* text, int length, int& i);
