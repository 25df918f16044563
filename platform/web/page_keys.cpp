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

struct PageReplayKey {
  std::string_view code;
  ReplayKey key;
};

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
    const bool digit = code.size() == row.size() + 1 && code.starts_with(row) &&
                       code.back() >= '0' && code.back() <= '9';
    if (digit) return code.back() - '0';
  }
  return -1;
}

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
