// A screenshot's file: written whole before it has its name, never over another file, with a
// suffix when the clock gives the same name twice.
#include "app/screenshot_file.h"

#include <png.h>

#include <chrono>
#include <string>

#include "tests/app_support.h"

#if !defined(_WIN32)
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#endif

namespace {

namespace fs = std::filesystem;

// A small canvas with a pattern, so a file read back shows whose picture it holds.
Canvas patternCanvas(Pixel seed, int width = 64, int height = 40) {
  Canvas canvas = makeCanvas(width, height);
  uint32_t state = seed * 2654435761u + 1;
  for (Pixel& pixel : canvas.pixels) {  // xorshift: noise that no PNG filter squeezes
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    pixel = state & 0xFFFFFFu;
  }
  return canvas;
}

std::vector<Pixel> pixelsOf(const Canvas& canvas) {
  return {canvas.pixels.begin(), canvas.pixels.end()};
}

// The file's pixels when it is a whole PNG, else empty.
std::vector<Pixel> pngPixels(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.string().c_str())) return {};
  image.format = PNG_FORMAT_BGRA;
  std::vector<Pixel> pixels(image.width * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  for (Pixel& pixel : pixels) pixel &= 0xFFFFFFu;
  return pixels;
}

struct ScreenshotFile : testing::Test {
  TempFolder folder;
  fs::path shots() const { return folder.file("screenshots"); }
};

TEST_F(ScreenshotFile, TheStemIsTheLocalTimeToTheMillisecond) {
  const auto when =
      std::chrono::system_clock::from_time_t(1'700'000'000) + std::chrono::milliseconds(42);
  const std::string stem = screenshotStem(when);
  ASSERT_EQ(stem.size(), std::string("2023-11-14_22-13-20_042").size()) << stem;
  EXPECT_EQ(stem.substr(stem.size() - 4), "_042");
  EXPECT_EQ(stem.find_first_of(":/\\ "), std::string::npos) << stem;
}

// Screenshots within one clock tick (or with a clock that stepped back) share a stem: each gets a
// name of its own, and every file holds its own picture.
TEST_F(ScreenshotFile, ShotsWithinOneClockTickNeverOverwriteEachOther) {
  std::vector<std::string> written;
  for (Pixel shot = 1; shot <= 3; ++shot) {
    std::string why;
    written.push_back(writeScreenshotFile(patternCanvas(shot), shots().string(), "same", why));
    EXPECT_EQ(why, "");
  }
  EXPECT_EQ(entryNames(shots()),
            (std::vector<std::string>{"same.png", "same_2.png", "same_3.png"}));
  for (Pixel shot = 1; shot <= 3; ++shot) {
    SCOPED_TRACE(written[shot - 1]);
    EXPECT_EQ(pngPixels(written[shot - 1]), pixelsOf(patternCanvas(shot)));
  }
}

// Whatever is already at the name stays as it is: a player's file, a link to someone else's.
TEST_F(ScreenshotFile, AnythingAtTheNameIsLeftAlone) {
  fs::create_directories(shots());
  writeFileText(shots() / "taken.png", "mine");
#if !defined(_WIN32)
  const fs::path victim = folder.file("victim");
  writeFileText(victim, "theirs");
  fs::create_symlink(victim, shots() / "taken_2.png");
#endif
  std::string why;
  const std::string path = writeScreenshotFile(patternCanvas(9), shots().string(), "taken", why);
  EXPECT_EQ(fileText(shots() / "taken.png"), "mine");
#if !defined(_WIN32)
  EXPECT_EQ(fileText(victim), "theirs");
  EXPECT_EQ(fs::path(path).filename(), "taken_3.png");
#endif
  EXPECT_EQ(pngPixels(path), pixelsOf(patternCanvas(9)));
}

TEST_F(ScreenshotFile, AFolderThatCannotHoldItFailsAndSaysWhy) {
  writeFileText(shots(), "a file where the folder goes");
  std::string why;
  EXPECT_EQ(writeScreenshotFile(patternCanvas(1), shots().string(), "shot", why), "");
  EXPECT_NE(why, "");
  EXPECT_EQ(fileText(shots()), "a file where the folder goes");
}

#if !defined(_WIN32)
// A disk that fills in the middle of the write (a file-size limit, in a child) leaves nothing
// under a screenshot's name, and no temporary file either.
TEST_F(ScreenshotFile, AWriteCutShortLeavesNoFileBehind) {
  fs::create_directories(shots());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100'000, 100'000};  // a small part of the picture's PNG
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string why;
    const std::string path = writeScreenshotFile(patternCanvas(1, kCanvasWidth, kCanvasHeight),
                                                 shots().string(), "cut", why);
    _exit(path.empty() && !why.empty() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
  EXPECT_EQ(entryNames(shots()), std::vector<std::string>{});
}
#endif

}  // namespace
