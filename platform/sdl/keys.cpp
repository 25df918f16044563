// Translation of SDL key codes into the keys the game knows by name.
#include "platform/sdl/keys.h"

#include "app/key_names.h"

namespace {

// One pair of the lookup table: an SDL key code and the game's number for the same key.
struct KeyRow {
  SDL_Keycode sdl;
  int key;
};

// The keys SDL names one by one; the letters, digits, function keys and the keypad's digits
// follow their runs of codes.
constexpr KeyRow kKeyTable[] = {
    {SDLK_RETURN, kEnterKey},
    {SDLK_KP_ENTER, kKeypadEnter},
    {SDLK_LSHIFT, kLeftShift},
    {SDLK_RSHIFT, kRightShift},
    {SDLK_LCTRL, kLeftCtrl},
    {SDLK_RCTRL, kRightCtrl},
    {SDLK_ESCAPE, kEscKey},
    {SDLK_SPACE, kSpaceKey},
    {SDLK_LEFT, kLeftArrow},
    {SDLK_UP, kUpArrow},
    {SDLK_RIGHT, kRightArrow},
    {SDLK_DOWN, kDownArrow},
    {SDLK_TAB, kTab},
    {SDLK_BACKSPACE, kBackspace},
    {SDLK_INSERT, kInsert},
    {SDLK_DELETE, kDelete},
    {SDLK_HOME, kHome},
    {SDLK_END, kEnd},
    {SDLK_PAGEUP, kPageUp},
    {SDLK_PAGEDOWN, kPageDown},
    {SDLK_KP_MULTIPLY, kKeypadStar},
    {SDLK_KP_PLUS, kKeypadPlus},
    {SDLK_KP_MINUS, kKeypadMinus},
    {SDLK_KP_PERIOD, kKeypadPeriod},
    {SDLK_KP_DIVIDE, kKeypadSlash},
    {SDLK_SEMICOLON, kSemicolon},
    {SDLK_EQUALS, kEquals},
    {SDLK_COMMA, kComma},
    {SDLK_MINUS, kMinus},
    {SDLK_PERIOD, kPeriod},
    {SDLK_SLASH, kSlash},
    {SDLK_BACKQUOTE, kBackquote},
    {SDLK_LEFTBRACKET, kLeftBracket},
    {SDLK_BACKSLASH, kBackslash},
    {SDLK_RIGHTBRACKET, kRightBracket},
    {SDLK_QUOTE, kQuote},
};

}  // namespace

// Tries the runs of consecutive codes first, then searches the table row by row. Shift plays no
// part: SDL's letter codes are the lower-case characters, so SDLK_c gives 'A' + 2, which is 'C',
// whether or not Shift is held.
int keyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return kF1 + (key - SDLK_F1);
  // SDL numbers the keypad 1 to 9 and then 0, so zero needs its own line below. SDLK_KP_3 gives
  // kKeypad0 + 1 + 2, which relies on the game's keypad keys being consecutive.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kKeypad0 + 1 + (key - SDLK_KP_1);
  if (key == SDLK_KP_0) return kKeypad0;
  for (const KeyRow& row : kKeyTable) {
    if (row.sdl == key) return row.key;
  }
  return 0;
}

// KMOD_ALT matches either Alt key.
int keyForPress(const SDL_Keysym& key) {
  return (key.mod & KMOD_ALT) ? 0 : keyFromSdl(key.sym);
}
