// The names of the keys the platforms report.
#include "app/key_names.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// Looks keys up in one table of number and name pairs, scanned from the top in both directions.
// Names go out in the table's spelling and come in under any mix of upper and lower case. The
// covering rules work on the numbers alone, so that a binding to either Shift or Ctrl answers to
// each side's own key.
struct NamedKey {
  int key;
  std::string name;
};

// A name and its number, built in place: GCC 12 takes `"F" + std::to_string(n)` for an
// overlapping copy and refuses it in an optimised build.
std::string numbered(std::string_view name, int number) {
  std::string word(name);
  word += std::to_string(number);
  return word;
}

std::vector<NamedKey> makeKeyNames() {
  std::vector<NamedKey> names = {
      {kEnterKey, "Enter"},
      {kKeypadEnter, "KeypadEnter"},
      {kEitherShift, "Shift"},
      {kLeftShift, "LeftShift"},
      {kRightShift, "RightShift"},
      {kEitherCtrl, "Ctrl"},
      {kLeftCtrl, "LeftCtrl"},
      {kRightCtrl, "RightCtrl"},
      {kEscKey, "Esc"},
      {kSpaceKey, "Space"},
      {kLeftArrow, "Left"},
      {kUpArrow, "Up"},
      {kRightArrow, "Right"},
      {kDownArrow, "Down"},
      {kTab, "Tab"},
      {kBackspace, "Backspace"},
      {kInsert, "Insert"},
      {kDelete, "Delete"},
      {kHome, "Home"},
      {kEnd, "End"},
      {kPageUp, "PageUp"},
      {kPageDown, "PageDown"},
      {kKeypadStar, "KeypadStar"},
      {kKeypadPlus, "KeypadPlus"},
      {kKeypadMinus, "KeypadMinus"},
      {kKeypadPeriod, "KeypadPeriod"},
      {kKeypadSlash, "KeypadSlash"},
      {kSemicolon, "Semicolon"},
      {kEquals, "Equals"},
      {kComma, "Comma"},
      {kMinus, "Minus"},
      {kPeriod, "Period"},
      {kSlash, "Slash"},
      {kBackquote, "Backquote"},
      {kLeftBracket, "LeftBracket"},
      {kBackslash, "Backslash"},
      {kRightBracket, "RightBracket"},
      {kQuote, "Quote"},
  };
  // The character code doubles as the key number: 'A' is 65 and '0' is 48.
  for (char c = 'A'; c <= 'Z'; ++c) names.push_back({c, std::string(1, c)});
  for (char c = '0'; c <= '9'; ++c) names.push_back({c, std::string(1, c)});
  // The function keys are numbered in a row from kF1, so i = 4 gives 116, named "F5".
  for (int i = 0; i < 12; ++i) names.push_back({kF1 + i, numbered("F", i + 1)});
  for (int i = 0; i < 10; ++i) names.push_back({kKeypad0 + i, numbered("Keypad", i)});
  return names;
}

// Built on the first call and never changed after, so the views that physicalKeyName returns into
// its strings stay valid while the program runs.
const std::vector<NamedKey>& keyNames() {
  static const std::vector<NamedKey> names = makeKeyNames();
  return names;
}

char lowered(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowered(a[i]) != lowered(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view physicalKeyName(int key) {
  for (const NamedKey& named : keyNames()) {
    if (named.key == key) return named.name;
  }
  return "";
}

int physicalKeyFromName(std::string_view name) {
  for (const NamedKey& named : keyNames()) {
    if (sameIgnoringCase(named.name, name)) return named.key;
  }
  return 0;
}

// A number outside the table, 0 included, has an empty name and so is refused here.
bool isReportedKey(int key) {
  return key != kEitherShift && key != kEitherCtrl && !physicalKeyName(key).empty();
}

// An empty slot (0) covers nothing, not even a pressed 0. The rule runs one way: bound Shift (16)
// covers a pressed LeftShift (160), but bound LeftShift does not cover 16.
bool keyCovers(int bound, int pressed) {
  if (bound == 0) return false;
  if (bound == pressed) return true;
  if (bound == kEitherShift) return pressed == kLeftShift || pressed == kRightShift;
  if (bound == kEitherCtrl) return pressed == kLeftCtrl || pressed == kRightCtrl;
  return false;
}

// Asked both ways round because keyCovers is one-way: Shift and LeftShift overlap in either order,
// while LeftShift and RightShift do not.
bool keysOverlap(int a, int b) {
  return keyCovers(a, b) || keyCovers(b, a);
}

// Relies on the four arrows having consecutive numbers, 37 to 40.
bool isArrowKey(int key) {
  return key >= kLeftArrow && key <= kDownArrow;
}
