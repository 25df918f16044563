// The browser's names of the keys the game reads.
#include "platform/web/page_keys.h"

#include "app/input.h"

namespace {

struct PageKey {
  const char* code;
  int game;
};

// KeyboardEvent.code names a key's place, so every keyboard layout plays alike. Both Shift keys and
// both Ctrl keys share one code, and the keypad Enter is Enter, as on the desktop.
constexpr PageKey kPageKeys[] = {
    {"Enter", kKeyEnter},      {"NumpadEnter", kKeyEnter},
    {"ShiftLeft", kKeyShift},  {"ShiftRight", kKeyShift},
    {"ControlLeft", kKeyCtrl}, {"ControlRight", kKeyCtrl},
    {"Escape", kKeyEsc},       {"Space", kKeySpace},
    {"ArrowLeft", kKeyLeft},   {"ArrowUp", kKeyUp},
    {"ArrowRight", kKeyRight}, {"ArrowDown", kKeyDown},
    {"KeyC", kKeyC},           {"KeyL", kKeyL},
    {"KeyM", kKeyM},           {"KeyN", kKeyN},
    {"KeyO", kKeyO},           {"KeyR", kKeyR},
    {"KeyS", kKeyS},           {"F11", kKeyF11},
};

}  // namespace

std::string pageKeyList() {
  std::string list;
  for (const PageKey& key : kPageKeys) {
    if (!list.empty()) list += ' ';
    list += key.code;
    list += ' ';
    list += std::to_string(key.game);
  }
  return list;
}
