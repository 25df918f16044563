// A screenshot's file: written whole before it has its name, never over another file, with a
// suffix when the clock gives the same name twice.
#include "app/screenshot_file.h"

#include <png.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/app_support.h"

#if !defined(_WIN32)
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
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

// What a kill in the middle of a screenshot left is swept at the next start once it is old; a
// write going on in another copy of the game, and anything not a screenshot's temporary file, is
// left alone.
TEST_F(ScreenshotFile, LeftoversOfAKillAreSweptOnceOld) {
  fs::create_directories(shots());
  const auto now = fs::file_time_type::clock::now();
  struct Entry {
    const char* name;
    bool old;
    bool swept;
  } entries[] = {
      {"2024-05-01_21-07-33_042.1f-2-ab12.tmp", true, true},
      {"2024-05-01_21-07-33_043.1f-3-ab12.tmp", false, false},  // being written
      {"2024-05-01_21-07-33_042.png", true, false},
      {"2024-05-01_21-07-33_042_2.png", true, false},
      {"2024-05-01_21-07-33_042.notes.tmp", true, false},
      {"2024-05-01_21-07-33.1f-2-ab12.tmp", true, false},
      {"qor_save.txt.1f-2-ab12.tmp", true, false},
      {"holiday.1f-2-ab12.tmp", true, false},
  };
  for (const Entry& entry : entries) {
    writeFileText(shots() / entry.name, "cut");
    if (entry.old) fs::last_write_time(shots() / entry.name, now - std::chrono::minutes(11));
  }
  const std::string oldFolderName = "2024-05-01_21-07-33_044.1f-4-ab12.tmp";
  fs::create_directory(shots() / oldFolderName);
  // Windows' C++ library cannot date a folder; there the folder is merely new.
  std::error_code undated;
  fs::last_write_time(shots() / oldFolderName, now - std::chrono::minutes(11), undated);

  removeStaleScreenshotTemporaries(shots().string());
  for (const Entry& entry : entries) {
    EXPECT_EQ(fs::exists(shots() / entry.name), !entry.swept) << entry.name;
  }
  EXPECT_TRUE(fs::is_directory(shots() / oldFolderName));
}

#if !defined(_WIN32)
// A link planted under a temporary file's name goes nowhere, and neither does its target.
TEST_F(ScreenshotFile, ALinkUnderATemporaryNameIsLeftAlone) {
  fs::create_directories(shots());
  const fs::path victim = folder.file("victim");
  writeFileText(victim, "theirs");
  const fs::path link = shots() / "2024-05-01_21-07-33_042.1f-2-ab12.tmp";
  fs::create_symlink(victim, link);
  removeStaleScreenshotTemporaries(shots().string());
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(fileText(victim), "theirs");
}
#endif

// A folder that is missing or not a folder holds nothing to sweep.
TEST_F(ScreenshotFile, NoFolderNothingSwept) {
  removeStaleScreenshotTemporaries(shots().string());
  writeFileText(shots(), "a file where the folder goes");
  removeStaleScreenshotTemporaries(shots().string());
  EXPECT_EQ(fileText(shots()), "a file where the folder goes");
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

#if !defined(_WIN32)
// What a child writing onto a read-only disk reports to its parent by its exit code.
enum ReadOnlyResult { kRealCauseSaid = 0, kOtherCauseSaid = 1, kWritten = 2, kNoReadOnlyDisk = 77 };

// A memory disk mounted read-only in a mount namespace of its own, so nothing outside sees it.
[[noreturn]] void shootOntoAReadOnlyDisk(const fs::path& mountPoint, bool folderThere) {
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0 ||
      (folderThere && !fs::create_directory(mountPoint / "screenshots")) ||
      mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    _exit(kNoReadOnlyDisk);
  }
  std::string why;
  const std::string path =
      writeScreenshotFile(patternCanvas(1), (mountPoint / "screenshots").string(), "shot", why);
  if (!path.empty()) _exit(kWritten);
  std::fprintf(stderr, "why: %s\n", why.c_str());
  _exit(why == std::strerror(EROFS) ? kRealCauseSaid : kOtherCauseSaid);
}

// Whether the screenshots folder is there or still to be made, the disk's being read-only is
// what is said.
TEST_F(ScreenshotFile, AReadOnlyDiskIsNamedAsTheCause) {
  for (const bool folderThere : {true, false}) {
    SCOPED_TRACE(folderThere ? "the folder is there" : "the folder is to be made");
    const fs::path mountPoint = folder.file(folderThere ? "with" : "without");
    fs::create_directory(mountPoint);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) shootOntoAReadOnlyDisk(mountPoint, folderThere);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoReadOnlyDisk) GTEST_SKIP() << "no disk can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), kRealCauseSaid);
  }
}
#endif

}  // namespace
