// The least an SDL2 program does to answer a key with a new picture: the yardstick for the
// game's key to photon. It opens a 960x600 window and, on each key press, fills all of its
// pixels with the other of two colours and shows them at once.
#include <SDL.h>

int main(int, char**) {
  // The window's own pixels, as the game uses them, not a renderer made for them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("key to photon", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, 960, 600, 0);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) return 1;
  const Uint32 colours[2] = {SDL_MapRGB(surface->format, 26, 26, 29),
                             SDL_MapRGB(surface->format, 230, 230, 220)};
  int shown = 0;
  SDL_FillRect(surface, nullptr, colours[shown]);
  SDL_UpdateWindowSurface(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) continue;
    shown = 1 - shown;
    SDL_FillRect(surface, nullptr, colours[shown]);
    SDL_UpdateWindowSurface(window);
  }
  return 0;
}
