// The keys the platforms report, by their place on the keyboard: a number each (Windows' own
// key numbers where it has one, so the numbers mean something outside the game too) and a name
// that the options file, the script and the options screen all use.
#pragma once

#include <string>
#include <string_view>

// The keys the key table knows by number, beyond the letters ('A'..'Z') and digits ('0'..'9').
enum PhysicalKey : int {
  kBackspace = 8,
  kTab = 9,
  kEnterKey = 13,
  kEitherShift = 16,  // a binding only: either Shift key; the platforms report the sides
  kEitherCtrl = 17,   // a binding only: either Ctrl key
  kEscKey = 27,
  kSpaceKey = 32,
  kPageUp = 33,
  kPageDown = 34,
  kEnd = 35,
  kHome = 36,
  kLeftArrow = 37,
  kUpArrow = 38,
  kRightArrow = 39,
  kDownArrow = 40,
  kInsert = 45,
  kDelete = 46,
  kKeypad0 = 96,  // to Keypad9 = 105
  kKeypadStar = 106,
  kKeypadPlus = 107,
  kKeypadEnter = 108,
  kKeypadMinus = 109,
  kKeypadPeriod = 110,
  kKeypadSlash = 111,
  kF1 = 112,  // to F12 = 123
  kLeftShift = 160,
  kRightShift = 161,
  kLeftCtrl = 162,
  kRightCtrl = 163,
  kSemicolon = 186,
  kEquals = 187,
  kComma = 188,
  kMinus = 189,
  kPeriod = 190,
  kSlash = 191,
  kBackquote = 192,
  kLeftBracket = 219,
  kBackslash = 220,
  kRightBracket = 221,
  kQuote = 222,
};

// The key's name ("Space", "LeftShift", "A", "F5", "Keypad0" ...), or "" for no key we know.
std::string_view physicalKeyName(int key);
// The key a name stands for, in any case ("leftshift" is LeftShift), or 0.
int physicalKeyFromName(std::string_view name);
// Whether a platform may report the key (every named key but the two that stand for both sides).
bool isReportedKey(int key);
// Whether a key of a binding covers a pressed key: the same key, or either side of Shift or Ctrl.
bool keyCovers(int bound, int pressed);
// Whether two bound keys would answer to one press.
bool keysOverlap(int a, int b);
bool isArrowKey(int key);
