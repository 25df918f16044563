// The translation of SDL keys into the keys the game knows, without a display.
#include "platform/sdl/keys.h"

#include <gtest/gtest.h>

#include "app/bindings.h"
#include "app/key_names.h"

namespace {

SDL_Keysym press(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.sym = sym;
  key.mod = mod;
  return key;
}

// Through the default bindings every key the game always read gives its old code.
TEST(WindowKeys, EveryGameKeyHasItsCodeThroughTheDefaultKeys) {
  struct Case {
    SDL_Keycode sdl;
    int game;
  };
  // The codes the game's key table is written in, as numbers: an independent check of the names.
  const Case cases[] = {
      {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16},
      {SDLK_LCTRL, 17},  {SDLK_RCTRL, 17},    {SDLK_ESCAPE, 27}, {SDLK_SPACE, 32},
      {SDLK_LEFT, 37},   {SDLK_UP, 38},       {SDLK_RIGHT, 39},  {SDLK_DOWN, 40},
      {SDLK_c, 67},      {SDLK_l, 76},        {SDLK_m, 77},      {SDLK_n, 78},
      {SDLK_r, 82},      {SDLK_s, 83},        {SDLK_F11, 122},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(defaultGameKey(keyFromSdl(c.sdl)), c.game) << SDL_GetKeyName(c.sdl);
    EXPECT_EQ(defaultGameKey(keyForPress(press(c.sdl))), c.game) << SDL_GetKeyName(c.sdl);
  }
}

// Each key has the name the options file and the script use, and sides stay apart.
TEST(WindowKeys, TheWindowReportsManyKeysByName) {
  const struct {
    SDL_Keycode sdl;
    const char* name;
  } cases[] = {
      {SDLK_a, "A"},
      {SDLK_z, "Z"},
      {SDLK_0, "0"},
      {SDLK_9, "9"},
      {SDLK_F1, "F1"},
      {SDLK_F12, "F12"},
      {SDLK_KP_0, "Keypad0"},
      {SDLK_KP_1, "Keypad1"},
      {SDLK_KP_9, "Keypad9"},
      {SDLK_KP_ENTER, "KeypadEnter"},
      {SDLK_KP_PLUS, "KeypadPlus"},
      {SDLK_KP_PERIOD, "KeypadPeriod"},
      {SDLK_TAB, "Tab"},
      {SDLK_BACKSPACE, "Backspace"},
      {SDLK_INSERT, "Insert"},
      {SDLK_DELETE, "Delete"},
      {SDLK_HOME, "Home"},
      {SDLK_END, "End"},
      {SDLK_PAGEUP, "PageUp"},
      {SDLK_PAGEDOWN, "PageDown"},
      {SDLK_LSHIFT, "LeftShift"},
      {SDLK_RSHIFT, "RightShift"},
      {SDLK_LCTRL, "LeftCtrl"},
      {SDLK_RCTRL, "RightCtrl"},
      {SDLK_MINUS, "Minus"},
      {SDLK_EQUALS, "Equals"},
      {SDLK_LEFTBRACKET, "LeftBracket"},
      {SDLK_RIGHTBRACKET, "RightBracket"},
      {SDLK_SEMICOLON, "Semicolon"},
      {SDLK_QUOTE, "Quote"},
      {SDLK_BACKQUOTE, "Backquote"},
      {SDLK_COMMA, "Comma"},
      {SDLK_PERIOD, "Period"},
      {SDLK_SLASH, "Slash"},
      {SDLK_BACKSLASH, "Backslash"},
  };
  for (const auto& c : cases) {
    const int key = keyFromSdl(c.sdl);
    EXPECT_EQ(physicalKeyName(key), c.name) << SDL_GetKeyName(c.sdl);
    EXPECT_TRUE(isReportedKey(key)) << c.name;
  }
}

TEST(WindowKeys, KeysTheGameDoesNotKnowHaveNoCode) {
  for (SDL_Keycode sdl : {SDLK_LALT, SDLK_RALT, SDLK_LGUI, SDLK_CAPSLOCK, SDLK_F13, SDLK_UNKNOWN}) {
    EXPECT_EQ(keyFromSdl(sdl), 0) << SDL_GetKeyName(sdl);
  }
}

TEST(WindowKeys, PressesWithAltHeldAreNotGameInput) {
  const Uint16 altHeld[] = {KMOD_LALT, KMOD_RALT, KMOD_LALT | KMOD_LSHIFT};
  for (Uint16 alt : altHeld) {
    EXPECT_EQ(keyForPress(press(SDLK_F11, alt)), 0);
    EXPECT_EQ(keyForPress(press(SDLK_SPACE, alt)), 0);
  }
  EXPECT_EQ(keyForPress(press(SDLK_SPACE, KMOD_LSHIFT)), 32);
  EXPECT_EQ(keyForPress(press(SDLK_c, KMOD_CAPS)), 67);
}

}  // namespace
