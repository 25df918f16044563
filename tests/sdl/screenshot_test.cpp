// F12 in the window: the frame loop never waits for a screenshot being written; a press that
// comes while one is still being written is dropped and said so, and no file is ever overwritten.
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/app_support.h"

namespace {

TEST(Screenshot, PressesNeverWaitAndEachStartedOneIsItsOwnFile) {
  const TempFolder folder;
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  setUpScreenshots(canvas, folder.path.string());
  int started = 0;
  testing::internal::CaptureStdout();
  for (int press = 0; press < 20; ++press) {
    canvas.pixels[0] = static_cast<Pixel>(press);
    if (takeScreenshot()) ++started;
  }
  finishScreenshots();
  const std::string said = testing::internal::GetCapturedStdout();

  EXPECT_GE(started, 1);
  const auto names = entryNames(folder.file("screenshots"));
  EXPECT_EQ(static_cast<int>(names.size()), started) << said;
  for (const std::string& name : names) EXPECT_TRUE(name.ends_with(".png")) << name;
  int skipped = 0;
  for (auto at = said.find("qor: screenshot skipped"); at != std::string::npos;
       at = said.find("qor: screenshot skipped", at + 1)) {
    ++skipped;
  }
  EXPECT_EQ(skipped, 20 - started) << "every dropped press is said";
}

}  // namespace
