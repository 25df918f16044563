// Reading a drawing's texts as texts: the calls to drawText noted while a screen is drawn.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "render/toolkit.h"

// Notes every text drawn while it lives.
class TextNotes {
 public:
  TextNotes() { noteDrawnTexts(&texts_); }
  ~TextNotes() { noteDrawnTexts(nullptr); }
  TextNotes(const TextNotes&) = delete;
  TextNotes& operator=(const TextNotes&) = delete;
  const std::vector<DrawnText>& texts() const { return texts_; }

 private:
  std::vector<DrawnText> texts_;
};

inline bool operator==(const DrawnText& a, const DrawnText& b) {
  return a.text == b.text && a.x == b.x && a.y == b.y && a.pixelSize == b.pixelSize &&
         a.color == b.color && a.align == b.align;
}

inline std::ostream& operator<<(std::ostream& out, const DrawnText& t) {
  const char* align = t.align == AlignLeft ? "L" : t.align == AlignCenter ? "C" : "R";
  return out << '"' << t.text << "\" at (" << t.x << "," << t.y << ") " << t.pixelSize << " px "
             << align << " 0x" << std::hex << t.color << std::dec;
}

// The texts anchored at (x, y): at most one is expected in a well-made screen.
inline std::vector<DrawnText> textsAt(const std::vector<DrawnText>& texts, int x, int y) {
  std::vector<DrawnText> found;
  for (const DrawnText& t : texts) {
    if (t.x == x && t.y == y) found.push_back(t);
  }
  return found;
}
