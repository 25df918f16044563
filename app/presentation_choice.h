// How the window shows its frames: through the graphics card, or by our own scaling into the
// window's pixels on the processor.
#pragma once

#include <string_view>

enum class Presentation {
  Software,     // our scaler straight into the window's pixel memory
  Accelerated,  // SDL's accelerated renderer: the graphics card scales and clears
  Requested,    // the renderer the player named in SDL_RENDER_DRIVER
};

// What the window layer knows when it chooses, in the order it learns it.
struct PresentationFacts {
  std::string_view requestedDriver;  // SDL_RENDER_DRIVER; empty when the player set none
  bool displayMayAccelerate;         // false when the display offers no direct rendering at all
  bool acceleratedCreated;           // SDL made an accelerated renderer
  std::string_view rendererName;     // the graphics driver's own renderer name; empty if unknown
};

// An accelerated renderer is only worth creating when the player named none and the display
// could give us a graphics card: creating one costs tens of milliseconds of start-up.
bool worthTryingAccelerated(const PresentationFacts& facts);

// A software rasteriser under the graphics API (as on a virtual X server) scales and clears on
// the processor anyway, slower than our own scaler, so it counts as no acceleration.
bool namesSoftwareRasteriser(std::string_view rendererName);

Presentation choosePresentation(const PresentationFacts& facts);
