// The browser's names of the keys the game knows.
#include "platform/web/page_keys.h"

#include "app/key_names.h"

namespace {

// addKey joins code to the key's number with spaces, so a code must itself hold no space, or the
// pairs in the list would no longer line up.
struct PageKey {
  const char* code;
  int key;
};

// KeyboardEvent.code names a key's place, so every keyboard layout plays alike. The letters,
// digits, function keys and the keypad's digits are named in runs.
constexpr PageKey kPageKeys[] = {
    {"Enter", kEnterKey},
    {"NumpadEnter", kKeypadEnter},
    {"ShiftLeft", kLeftShift},
    {"ShiftRight", kRightShift},
    {"ControlLeft", kLeftCtrl},
    {"ControlRight", kRightCtrl},
    {"Escape", kEscKey},
    {"Space", kSpaceKey},
    {"ArrowLeft", kLeftArrow},
    {"ArrowUp", kUpArrow},
    {"ArrowRight", kRightArrow},
    {"ArrowDown", kDownArrow},
    {"Tab", kTab},
    {"Backspace", kBackspace},
    {"Insert", kInsert},
    {"Delete", kDelete},
    {"Home", kHome},
    {"End", kEnd},
    {"PageUp", kPageUp},
    {"PageDown", kPageDown},
    {"NumpadMultiply", kKeypadStar},
    {"NumpadAdd", kKeypadPlus},
    {"NumpadSubtract", kKeypadMinus},
    {"NumpadDecimal", kKeypadPeriod},
    {"NumpadDivide", kKeypadSlash},
    {"Semicolon", kSemicolon},
    {"Equal", kEquals},
    {"Comma", kComma},
    {"Minus", kMinus},
    {"Period", kPeriod},
    {"Slash", kSlash},
    {"Backquote", kBackquote},
    {"BracketLeft", kLeftBracket},
    {"Backslash", kBackslash},
    {"BracketRight", kRightBracket},
    {"Quote", kQuote},
};

// code is a string_view here, so that == compares characters; in PageKey the pointer is only ever
// copied into a string.
struct PageReplayKey {
  std::string_view code;
  ReplayKey key;
};

// Searched from the top, the first match winning, so each code belongs here once. The digits are
// left out: digitOf finds them by their pattern.
constexpr PageReplayKey kPageReplayKeys[] = {
    {"Space", ReplayKey::PauseOrResume},
    {"Period", ReplayKey::StepForward},
    {"Comma", ReplayKey::StepBack},
    {"BracketLeft", ReplayKey::Slower},
    {"BracketRight", ReplayKey::Faster},
    {"ArrowLeft", ReplayKey::BackSeconds},
    {"ArrowRight", ReplayKey::OnSeconds},
    {"Home", ReplayKey::ToStart},
    {"End", ReplayKey::ToEnd},
};

// The digit row names its keys Digit0 … Digit9, the keypad Numpad0 … Numpad9.
int digitOf(std::string_view code) {
  for (const std::string_view row : {"Digit", "Numpad"}) {
    // The length is tested first, so back() is never reached on an empty code, and NumpadEnter
    // fails by its length. Numpad7 has 6 + 1 characters and gives '7' − '0' = 7.
    const bool digit = code.size() == row.size() + 1 && code.starts_with(row) &&
                       code.back() >= '0' && code.back() <= '9';
    if (digit) return code.back() - '0';
  }
  // Not 0, which is the answer for Digit0 and Numpad0.
  return -1;
}

void addKey(std::string& list, const std::string& code, int key) {
  // The space goes before every entry but the first, so the list neither starts nor ends with one.
  if (!list.empty()) list += ' ';
  list += code + ' ' + std::to_string(key);
}

}  // namespace

std::string pageKeyList() {
  std::string list;
  for (const PageKey& key : kPageKeys) addKey(list, key.code, key.key);
  // c reaches addKey as an int, so the number written is the character's code: "KeyA 65", and
  // "Digit0 48" in the next loop.
  for (char c = 'A'; c <= 'Z'; ++c) addKey(list, std::string("Key") + c, c);
  for (char c = '0'; c <= '9'; ++c) addKey(list, std::string("Digit") + c, c);
  // Counts on the twelve function key numbers being consecutive from kF1, as the next loop does on
  // the ten from kKeypad0.
  for (int i = 0; i < 12; ++i) addKey(list, "F" + std::to_string(i + 1), kF1 + i);
  for (int i = 0; i < 10; ++i) addKey(list, "Numpad" + std::to_string(i), kKeypad0 + i);
  return list;
}

// press is written only when the result is true. Digit7, absent from the table, becomes ToTenth
// with 7.
bool replayKeyFromCode(std::string_view code, ReplayKeyPress& press) {
  for (const PageReplayKey& row : kPageReplayKeys) {
    if (row.code != code) continue;
    press = {row.key, 0};
    return true;
  }
  const int digit = digitOf(code);
  if (digit < 0) return false;
  press = {ReplayKey::ToTenth, digit};
  return true;
}
