// How the window shows its frames: the graphics card where there is one, our own scaler where
// the graphics API would draw on the processor or cannot start, the player's renderer if named.
#include "app/presentation_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(PresentationChoice, GraphicsCardOnlyWhenRealAndNotOverridden) {
  const struct {
    const char* what;
    PresentationFacts facts;
    bool tryAccelerated;
    Presentation chosen;
  } cases[] = {
      {"graphics card",
       {"", true, true, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"},
       true,
       Presentation::Accelerated},
      {"renderer that names no device (Direct3D)",
       {"", true, true, ""},
       true,
       Presentation::Accelerated},
      {"llvmpipe",
       {"", true, true, "llvmpipe (LLVM 15.0.6, 256 bits)"},
       true,
       Presentation::Software},
      {"softpipe", {"", true, true, "softpipe"}, true, Presentation::Software},
      {"swrast, any case", {"", true, true, "Mesa SWRast"}, true, Presentation::Software},
      {"accelerated renderer fails", {"", true, false, ""}, true, Presentation::Software},
      {"display without direct rendering", {"", false, false, ""}, false, Presentation::Software},
      {"player names a renderer", {"opengl", true, false, ""}, false, Presentation::Requested},
      {"player names software on a card",
       {"software", true, false, ""},
       false,
       Presentation::Requested},
      {"player names a renderer, no direct rendering",
       {"opengl", false, false, ""},
       false,
       Presentation::Requested},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(worthTryingAccelerated(c.facts), c.tryAccelerated);
    EXPECT_EQ(choosePresentation(c.facts), c.chosen);
  }
}

}  // namespace
