// How the window shows its frames: the choice between the graphics card and our own scaler.
#include "app/presentation_choice.h"

#include <algorithm>
#include <cctype>

namespace {

bool containsIgnoringCase(std::string_view text, std::string_view word) {
  // tolower is undefined for negative values other than EOF, which a plain char beyond ASCII may
  // be, hence the cast.
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

bool worthTryingAccelerated(const PresentationFacts& facts) {
  return facts.requestedDriver.empty() && facts.displayMayAccelerate;
}

bool namesSoftwareRasteriser(std::string_view rendererName) {
  for (const std::string_view rasteriser : {"llvmpipe", "softpipe", "swrast"}) {
    if (containsIgnoringCase(rendererName, rasteriser)) return true;
  }
  return false;
}

Presentation choosePresentation(const PresentationFacts& facts) {
  // The player's choice is settled first, so neither the display nor a software rasteriser's name
  // can override it.
  if (!facts.requestedDriver.empty()) return Presentation::Requested;
  if (!worthTryingAccelerated(facts) || !facts.acceleratedCreated) return Presentation::Software;
  // The name is judged only once a renderer was created. An empty, unknown name matches no
  // rasteriser and so counts as accelerated.
  if (namesSoftwareRasteriser(facts.rendererName)) return Presentation::Software;
  return Presentation::Accelerated;
}
