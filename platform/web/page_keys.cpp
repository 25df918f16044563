// The browser's names of the keys the game knows.
#include "platform/web/page_keys.h"

#include "app/key_names.h"

namespace {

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

void addKey(std::string& list, const std::string& code, int key) {
  if (!list.empty()) list += ' ';
  list += code + ' ' + std::to_string(key);
}

}  // namespace

std::string pageKeyList() {
  std::string list;
  for (const PageKey& key : kPageKeys) addKey(list, key.code, key.key);
  for (char c = 'A'; c <= 'Z'; ++c) addKey(list, std::string("Key") + c, c);
  for (char c = '0'; c <= '9'; ++c) addKey(list, std::string("Digit") + c, c);
  for (int i = 0; i < 12; ++i) addKey(list, "F" + std::to_string(i + 1), kF1 + i);
  for (int i = 0; i < 10; ++i) addKey(list, "Numpad" + std::to_string(i), kKeypad0 + i);
  return list;
}
