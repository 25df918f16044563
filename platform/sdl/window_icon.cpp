// The window's icon, compiled in from assets/icon/qor-256.png like the game's pictures.
#include "platform/sdl/window_icon.h"

#include <vector>

#include "render/sprite_data.h"

// Packed at build time (cmake/window.cmake).
extern const PackedSprite packedWindowIcon[1];

void setWindowIcon(SDL_Window* window) {
  const PackedSprite& packed = packedWindowIcon[0];
  SpriteImage icon;
  decodeSprite(icon, packed.width, packed.height, packed.records, packed.recordCount,
               packed.byteSize);
  if (icon.width == 0) return;
  // Where the mask is white the icon is transparent; elsewhere its colour, fully opaque.
  std::vector<Uint32> argb(icon.color.pixels.size());
  for (size_t i = 0; i < argb.size(); ++i) {
    argb[i] = icon.color.pixels[i] | (icon.mask.pixels[i] ? 0u : 0xFF000000u);
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      argb.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}
