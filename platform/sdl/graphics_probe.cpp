// What the display and the graphics driver say about themselves, for choosing how to present.
#include "platform/sdl/graphics_probe.h"

#include <SDL_syswm.h>

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// An X server hands a graphics card to its clients through DRI3 or DRI2, or, with NVIDIA's own
// driver, through its GLX extension. Without any of them OpenGL is drawn on the processor.
bool x11OffersDirectRendering(Display* display) {
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, firstEvent = 0, firstError = 0;
    if (XQueryExtension(display, extension, &opcode, &firstEvent, &firstError)) return true;
  }
  return false;
}
#endif

}  // namespace

bool displayMayAccelerate(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    return x11OffersDirectRendering(info.info.x11.display);
  }
#else
  (void)window;
#endif
  return true;
}

std::string rendererDeviceName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) {
    return {};
  }
  // The renderer has just made its context current on this thread.
  using GetString = const unsigned char*(SDLCALL*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}
