// A save that fails while the game runs: the old file is kept, the player is told once (a line on
// stderr, the level banner, the settings screen), and the next save tries again.
#include <string>

#include "app/frame.h"
#include "app/input.h"
#include "render/render_frame.h"
#include "tests/app_support.h"

#if !defined(_WIN32)
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveFailedBanner = "存档失败，稍后重试";

int countOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The saves go into a folder of their own, "data", that each case breaks and mends.
struct FailingSave : ShellGame {
  fs::path data() const { return folder.file("data"); }
  fs::path dataSave() const { return data() / "qor_save.txt"; }

  void SetUp() override {
    ShellGame::SetUp();
    fs::create_directories(data());
    setSaveFolder(data().string());
    saveProgress();  // a good save first: nothing is failing
  }

  // Saves with the given knock-downs and returns what the save said on stderr.
  std::string saveSaying(int knockdowns) {
    game.knockdowns = knockdowns;
    testing::internal::CaptureStderr();
    saveProgress();
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(FailingSave, IsToldOnceShownOnTheLevelAndRetriedAtTheNextSave) {
  const struct {
    const char* what;
    void (*breakIt)(const fs::path& data);
    void (*mend)(const fs::path& data);
  } cases[] = {
      {"the folder turned into a file",
       [](const fs::path& data) {
         fs::remove_all(data);
         writeFileText(data, "x");
       },
       [](const fs::path& data) {
         fs::remove(data);
         fs::create_directory(data);
       }},
      {"the folder vanished", [](const fs::path& data) { fs::remove_all(data); },
       [](const fs::path& data) { fs::create_directory(data); }},
      {"a folder in the save's place",
       [](const fs::path& data) {
         fs::remove(data / "qor_save.txt");
         fs::create_directory(data / "qor_save.txt");
       },
       [](const fs::path& data) { fs::remove(data / "qor_save.txt"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    EXPECT_FALSE(saveFailing());
    c.breakIt(data());

    const std::string first = saveSaying(5);
    EXPECT_EQ(countOf(first, "qor: cannot save to "), 1) << first;
    EXPECT_NE(first.find(dataSave().string()), std::string::npos) << first;
    EXPECT_TRUE(saveFailing());
    EXPECT_EQ(saveSaying(6), "") << "told once, not at every save";

    game.st = Title;
    updateFrame(0);
    EXPECT_STREQ(game.message, "") << "the banner waits for a level";
    game.st = Level1;
    updateFrame(0);
    EXPECT_STREQ(game.message, kSaveFailedBanner);
    game.message[0] = '\0';
    updateFrame(0);
    EXPECT_STREQ(game.message, "") << "the banner is shown once";

    c.mend(data());
    EXPECT_EQ(saveSaying(7), "");
    EXPECT_FALSE(saveFailing());
    EXPECT_EQ(fileText(dataSave()), "7 60" + kSaveLineEnd);

    c.breakIt(data());
    EXPECT_EQ(countOf(saveSaying(8), "qor: cannot save to "), 1) << "a new failure is told again";
    c.mend(data());
    saveProgress();
  }
}

// While saving fails, the settings screen no longer promises that the value lasts.
TEST_F(FailingSave, TheSettingsScreenSaysSoWhileSavingFails) {
  game.st = Settings;
  Canvas saving = makeCanvas(kCanvasWidth, kCanvasHeight);
  renderFrame(saving);
  fs::remove_all(data());
  saveProgress();
  Canvas failing = makeCanvas(kCanvasWidth, kCanvasHeight);
  renderFrame(failing);

  int rowsChanged = 0, firstChanged = kCanvasHeight, lastChanged = -1;
  for (int y = 0; y < kCanvasHeight; ++y) {
    const auto row = saving.pixels.begin() + y * kCanvasWidth;
    if (std::equal(row, row + kCanvasWidth, failing.pixels.begin() + y * kCanvasWidth)) continue;
    ++rowsChanged;
    firstChanged = std::min(firstChanged, y);
    lastChanged = std::max(lastChanged, y);
  }
  EXPECT_GT(rowsChanged, 0);
  EXPECT_GE(firstChanged, 420) << "only the save's line changes";
  EXPECT_LE(lastChanged, 460);

  fs::create_directory(data());
  saveProgress();
  Canvas mended = makeCanvas(kCanvasWidth, kCanvasHeight);
  renderFrame(mended);
  EXPECT_EQ(mended.pixels, saving.pixels);
}

#if !defined(_WIN32)
// What the child that plays with a folder turned read-only reports by its exit code.
enum ReadOnlyResult {
  kKeptToldAndRetried = 0,
  kNewValueLost = 1,
  kOldFileChanged = 2,
  kNotTold = 3,
  kNoReadOnlyFolder = 77
};

// A memory disk of the child's own (a mount namespace, so nothing outside sees it), remounted
// read-only between two saves as a pulled stick or a remount would leave it; where none can be
// mounted, an ordinary player's folder made read-only.
bool makeReadOnly(const fs::path& data, bool mounted) {
  if (mounted) return mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  return chmod(data.c_str(), 0555) == 0;
}

bool makeWritable(const fs::path& data, bool mounted) {
  if (mounted) return mount(nullptr, data.c_str(), nullptr, MS_REMOUNT, nullptr) == 0;
  return chmod(data.c_str(), 0755) == 0;
}

[[noreturn]] void raiseSensitivityInAFolderTurnedReadOnly(const fs::path& data) {
  const bool mounted = unshare(CLONE_NEWNS) == 0 &&
                       mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                       mount("tmpfs", data.c_str(), "tmpfs", 0, "size=64k") == 0;
  if (!mounted && geteuid() == 0) _exit(kNoReadOnlyFolder);  // root writes any folder
  setSaveFolder(data.string());
  game.st = Settings;
  game.sens = 0.8;
  saveProgress();
  if (fileText(data / "qor_save.txt") != "0 80\n" || !makeReadOnly(data, mounted)) {
    _exit(kNoReadOnlyFolder);
  }
  handleKeyDown(kKeyRight);  // 0.9, saved
  if (fileText(data / "qor_save.txt") != "0 80\n") _exit(kOldFileChanged);
  if (!saveFailing()) _exit(kNotTold);
  if (!makeWritable(data, mounted)) _exit(kNoReadOnlyFolder);
  handleKeyDown(kKeyEsc);  // back to the title, saving again
  _exit(fileText(data / "qor_save.txt") == "0 90\n" && !saveFailing() ? kKeptToldAndRetried
                                                                      : kNewValueLost);
}

TEST_F(FailingSave, AFolderTurnedReadOnlyBetweenTwoSavesKeepsTheOldFileUntilItMends) {
  const fs::path mountPoint = folder.file("stick");
  fs::create_directory(mountPoint);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) raiseSensitivityInAFolderTurnedReadOnly(mountPoint);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoReadOnlyFolder) GTEST_SKIP() << "no folder can be made read-only";
  EXPECT_EQ(WEXITSTATUS(status), kKeptToldAndRetried);
}
#endif

}  // namespace
