// UTF-8 to UTF-16 conversion for the text layer, with U+FFFD for every malformed sequence.
#include "raster/utf16.h"

#include "raster/text.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The number of continuation bytes a lead byte announces, or -1 when it cannot start a sequence.
int continuationCount(unsigned char lead) {
  if (lead < 0x80) return 0;
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

// The allowed range of the first continuation byte; it rules out overlong forms, encoded
// surrogates and code points above U+10FFFF.
bool firstContinuationFits(unsigned char lead, unsigned char next) {
  if (lead == 0xE0) return next >= 0xA0 && next <= 0xBF;
  if (lead == 0xED) return next >= 0x80 && next <= 0x9F;
  if (lead == 0xF0) return next >= 0x90 && next <= 0xBF;
  if (lead == 0xF4) return next >= 0x80 && next <= 0x8F;
  return next >= 0x80 && next <= 0xBF;
}

// Decodes one code point at *p and advances past it. A malformed sequence yields U+FFFD and
// consumes its longest valid prefix (at least one byte), so the text after it survives.
char32_t decodeUtf8(const unsigned char*& p) {
  const unsigned char lead = *p++;
  const int count = continuationCount(lead);
  if (count == 0) return lead;
  if (count < 0) return kReplacement;
  char32_t code = lead & (0x3F >> count);
  for (int i = 0; i < count; ++i) {
    const bool fits = i == 0 ? firstContinuationFits(lead, *p) : (*p & 0xC0) == 0x80;
    if (!fits) return kReplacement;
    code = (code << 6) | (*p++ & 0x3F);
  }
  return code;
}

}  // namespace

int utf8ToUtf16(const char* utf8, char16_t* out) {
  int length = 0;
  if (utf8 != nullptr) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
      const char32_t code = decodeUtf8(p);
      const int units = code >= 0x10000 ? 2 : 1;
      // Text beyond the buffer is cut; a pair that would not fit whole is left out.
      if (length + units > kMaxTextUnits) break;
      if (units == 2) {
        out[length++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        out[length++] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        out[length++] = static_cast<char16_t>(code);
      }
    }
  }
  out[length] = 0;
  return length;
}

char32_t nextCodePoint(const char16_t* text, int length, int& i) {
  const char16_t unit = text[i++];
  if (unit < 0xD800 || unit > 0xDFFF) return unit;
  const bool isHigh = unit <= 0xDBFF;
  if (isHigh && i < length && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    const char16_t low = text[i++];
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
  }
  return kReplacement;  // a lone surrogate
}
