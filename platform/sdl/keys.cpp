// Translation of SDL key codes into the game's virtual-key codes.
#include "platform/sdl/keys.h"

#include "app/input.h"

namespace {

struct KeyRow {
  SDL_Keycode sdl;
  int game;
};

// Both Shift keys and both Ctrl keys share one code, and the keypad Enter is Enter, as the
// game's key codes do not tell the sides apart.
constexpr KeyRow kKeyTable[] = {
    {SDLK_RETURN, kKeyEnter}, {SDLK_KP_ENTER, kKeyEnter},
    {SDLK_LSHIFT, kKeyShift}, {SDLK_RSHIFT, kKeyShift},
    {SDLK_LCTRL, kKeyCtrl},   {SDLK_RCTRL, kKeyCtrl},
    {SDLK_ESCAPE, kKeyEsc},   {SDLK_SPACE, kKeySpace},
    {SDLK_LEFT, kKeyLeft},    {SDLK_UP, kKeyUp},
    {SDLK_RIGHT, kKeyRight},  {SDLK_DOWN, kKeyDown},
    {SDLK_c, kKeyC},          {SDLK_l, kKeyL},
    {SDLK_m, kKeyM},          {SDLK_n, kKeyN},
    {SDLK_o, kKeyO},          {SDLK_r, kKeyR},
    {SDLK_s, kKeyS},          {SDLK_F11, kKeyF11},
};

}  // namespace

int gameKeyFromSdl(SDL_Keycode key) {
  for (const KeyRow& row : kKeyTable) {
    if (row.sdl == key) return row.game;
  }
  return 0;
}

int gameKeyForPress(const SDL_Keysym& key) {
  return (key.mod & KMOD_ALT) ? 0 : gameKeyFromSdl(key.sym);
}
