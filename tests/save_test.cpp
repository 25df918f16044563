// The save file: reading any content safely, writing "%d %d\n" crash-safely, deleting.
#include <sys/stat.h>
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/input.h"
#include "app/options.h"
#include "platform/os/file_calls.h"
#include "tests/app_support.h"

namespace {

using namespace std::string_literals;

using SaveFile = ShellGame;

TEST_F(SaveFile, NoFileKeepsTheStartUpValues) {
  loadProgress();
  EXPECT_EQ(game.knockdowns, 0);
  EXPECT_EQ(game.sens, 0.6);
  EXPECT_FALSE(saved());
}

TEST_F(SaveFile, ReadsTwoWholeNumbersAsScanfWould) {
  const struct {
    std::string text;
    int32_t knockdowns;
    double sens;
  } cases[] = {
      {"12 150\n", 12, 1.5},
      {"12 150\r\n", 12, 1.5},
      {" \t7\n\n 250  ", 7, 2.5},
      {"12 0\n", 12, 0.6},
      {"12 -5\n", 12, 0.6},
      {"12", 12, 0.6},
      {"12abc 150", 12, 0.6},
      {"letters only", 0, 0.6},
      {"", 0, 0.6},
      {"3 1000\n", 3, 10.0},  // used as loaded, outside the settings range
      {"-4 70", -4, 0.7},
      {"+8 +90", 8, 0.9},
      {"--5 50", 0, 0.6},
      {"+-5 50", 0, 0.6},
      {"0x10 50", 0, 0.6},
      {"2147483647 2147483647", 2147483647, 21474836.47},
      {"-2147483648 150", -2147483647 - 1, 1.5},
      {"2147483648 150", 0, 0.6},  // past the int32 range: unreadable, the second is not read
      {"5 2147483648", 5, 0.6},
      {"99999999999999999999999999 150", 0, 0.6},
      {"12\0 150"s, 12, 0.6},
      {"\xEF\xBB\xBF"
       "12 150\r\n",
       12, 1.5},  // a byte-order mark, as Notepad writes
      {"\xEF\xBB\xBF", 0, 0.6},
      {"\xEF\xBB\xBF\xEF\xBB\xBF"
       "12 150",
       0, 0.6},  // only one is skipped
      {"12 \xEF\xBB\xBF"
       "150",
       12, 0.6},
      {"\xEF\xBB"
       "12 150",
       0, 0.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    writeFileText(saveFile(), c.text);
    loadProgress();
    EXPECT_EQ(game.knockdowns, c.knockdowns);
    EXPECT_EQ(game.sens, c.sens);
  }
}

// Only the head of the file is read, so a huge binary tail costs nothing.
TEST_F(SaveFile, AHugeBinaryFileIsReadOnlyAtItsHead) {
  std::string text = "42 175\n";
  for (int i = 0; i < 1'000'000; ++i) text += static_cast<char>(i * 131 % 256);
  writeFileText(saveFile(), text);
  loadProgress();
  EXPECT_EQ(game.knockdowns, 42);
  EXPECT_EQ(game.sens, 1.75);

  SetUp();
  writeFileText(saveFile(), std::string(3'000'000, '\0') + "42 175");
  loadProgress();
  EXPECT_EQ(game.knockdowns, 0);
  EXPECT_EQ(game.sens, 0.6);
}

// Blanks push the line towards the end of the 256 bytes that are read: a number cut there reads
// as unreadable, never as a shorter number.
TEST_F(SaveFile, ANumberCutByTheReadLimitIsUnreadable) {
  const struct {
    int blanks;
    const char* line;
    int32_t knockdowns;
    double sens;
  } cases[] = {
      {250, "12 150", 12, 1.5},    // ends exactly at the limit, with the file
      {250, "12 150\n", 12, 1.5},  // ends at the limit, the file goes on with a blank
      {251, "12 150", 12, 0.6},    // "15" read, "0" beyond
      {252, "12 150", 12, 0.6},    // "1" read
      {253, "12 150", 12, 0.6},    // the second number lies wholly beyond
      {254, "12 150", 12, 0.6},
      {255, "12 150", 0, 0.6},  // "1" of the first read, "2" beyond
      {254, "-12 150", 0, 0.6},
      {251, "12 15x", 12, 0.15},  // the number ends before the limit; what follows does not count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.blanks) + " blanks, " + c.line);
    SetUp();
    writeFileText(saveFile(), std::string(c.blanks, ' ') + c.line);
    loadProgress();
    EXPECT_EQ(game.knockdowns, c.knockdowns);
    EXPECT_EQ(game.sens, c.sens);
  }
}

// FIFOs, POSIX devices and fork are POSIX only; Windows has no such file at a save's path.
#if !defined(_WIN32)
// Reading a FIFO or a device would wait for a writer or never end; it reads as no save, at once.
// The load runs in a child that an alarm ends, so a fault fails the test instead of hanging it.
TEST_F(SaveFile, ANonRegularFileReadsAsNoSaveWithoutWaiting) {
  const struct {
    const char* what;
    void (*plant)(const std::filesystem::path& save);
  } cases[] = {
      {"FIFO", [](const std::filesystem::path& save) { ASSERT_EQ(mkfifo(save.c_str(), 0600), 0); }},
      {"device",
       [](const std::filesystem::path& save) {
         std::filesystem::create_symlink("/dev/urandom", save);
       }},
  };
  constexpr int kSecondsAllowed = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.plant(saveFile());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(kSecondsAllowed);
      game.knockdowns = -1;
      loadProgress();
      _exit(game.knockdowns == 0 && game.sens == 0.6 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the load was stopped by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "values other than the defaults were loaded";
    std::filesystem::remove(saveFile());
  }
}
#endif

TEST_F(SaveFile, WritesKnockdownsAndRoundedHundredths) {
  const struct {
    int32_t knockdowns;
    double sens;
    const char* line;
  } cases[] = {
      {0, 0.6, "0 60"},
      {7, 0.7, "7 70"},
      {3, 0.8999999999999999, "3 90"},  // 0.6 raised three times
      {3, 0.7999999999999999, "3 80"},
      {3, 0.7000000000000001, "3 70"},
      {3, 0.574, "3 57"},
      {3, 0.575001, "3 58"},
      {-3, 0.1, "-3 10"},
      {2147483647, 10.0, "2147483647 1000"},
      {5, 21474836.47, "5 2147483647"},  // the largest sensitivity a save can hold
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    game.knockdowns = c.knockdowns;
    game.sens = c.sens;
    saveProgress();
    EXPECT_EQ(fileText(saveFile()), c.line + kSaveLineEnd);
  }
  // The temporary file is gone once it has replaced the save.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

// Any stored sensitivity is stored again unchanged, however often the game loads and saves it.
TEST_F(SaveFile, EverySensitivitySurvivesALoadAndASave) {
  for (int32_t hundredths = 1; hundredths <= 100'000; ++hundredths) {
    const std::string line = "4 " + std::to_string(hundredths);
    int32_t knockdowns = 0;
    double sens = 0;
    parseSaveText(line.data(), line.size(), knockdowns, sens);
    ASSERT_EQ(savedHundredths(sens), hundredths);
  }
  constexpr int32_t kLargest = 2147483647;
  double sens = 0;
  int32_t knockdowns = 0;
  parseSaveText("4 2147483647", 12, knockdowns, sens);
  EXPECT_EQ(savedHundredths(sens), kLargest);
}

// Six runs of the game whose presses on the settings screen cancel out, each ended with Esc: the
// sensitivity comes back where it started instead of creeping down a hundredth at a time.
TEST_F(SaveFile, SensitivityStepsThatCancelOutOverSeveralRunsLeaveItUnchanged) {
  const struct {
    std::vector<int> presses;
    const char* line;
  } runs[] = {
      {{kKeyRight}, "0 70"}, {{kKeyRight, kKeyRight}, "0 90"}, {{kKeyLeft, kKeyLeft}, "0 70"},
      {{kKeyRight}, "0 80"}, {{kKeyLeft, kKeyLeft}, "0 60"},   {{kKeyLeft, kKeyRight}, "0 60"},
  };
  for (const auto& run : runs) {
    initGameState();
    loadProgress();
    handleKeyDown(kKeyS);
    for (const int key : run.presses) handleKeyDown(key);
    handleKeyDown(kKeyEsc);
    EXPECT_EQ(fileText(saveFile()), run.line + kSaveLineEnd);
  }
  initGameState();
  loadProgress();
  EXPECT_EQ(game.sens, 0.6);
}

TEST_F(SaveFile, AnUnwritableFolderIsSkippedSilently) {
  const std::string missing = folder.file("no such folder").string();
  setSaveFolder(missing);
  saveProgress();
  EXPECT_FALSE(std::filesystem::exists(missing));

  writeFileText(folder.file("a file"), "x");
  setSaveFolder(folder.file("a file").string());
  saveProgress();
  EXPECT_EQ(fileText(folder.file("a file")), "x");
}

// Symbolic links need a privilege on Windows that a player's account lacks, so nobody can plant
// one there; these two tests are POSIX only.
#if !defined(_WIN32)
// Whatever lies at a name a temporary file might take is never opened for writing: a symbolic
// link planted there does not carry the save into another folder, and the save stays a file of
// its own.
TEST_F(SaveFile, ALinkPlantedBesideTheSaveIsNeverWrittenThrough) {
  const TempFolder elsewhere;
  const auto victim = elsewhere.file("victim.txt");
  writeFileText(victim, "someone else's file\n");
  const char* planted[] = {"qor_save.txt.tmp", "qor_save.txt.0-1-0.tmp", "qor_save.txt~"};
  for (const char* name : planted) std::filesystem::create_symlink(victim, folder.file(name));
  game.knockdowns = 6;
  saveProgress();
  EXPECT_EQ(fileText(victim), "someone else's file\n");
  EXPECT_FALSE(std::filesystem::is_symlink(saveFile()));
  EXPECT_EQ(fileText(saveFile()), "6 60\n");
  for (const char* name : planted) EXPECT_TRUE(std::filesystem::is_symlink(folder.file(name)));
}

// A save kept as a symbolic link (into a synced folder, say) is read through the link and written
// where its links end, by a temporary file renamed there: the link stays a link, what it leads to
// stays current, and no temporary file is left in either folder. A link that leads nowhere
// writable or in a loop is left as it is, and the failure names it.
TEST_F(SaveFile, ALinkedSaveStaysLinkedAndCurrent) {
  namespace fs = std::filesystem;
  const fs::path synced = folder.file("synced");
  enum Link { ToAFile, ThroughTwoLinks, Relative, Dangling, IntoAMissingFolder, Loop };
  const struct {
    const char* name;
    Link link;
    const char* written;  // where the links end, after the save; "" for nothing there
    const char* said;     // in the failure's line; "" when the save is written
  } cases[] = {
      {"to a file", ToAFile, "6 80\n", ""},
      {"through two links", ThroughTwoLinks, "6 80\n", ""},
      {"relative", Relative, "6 80\n", ""},
      {"to a file not there yet", Dangling, "6 60\n", ""},
      {"into a missing folder", IntoAMissingFolder, "", "through its link to "},
      {"in a loop", Loop, "", "its link: Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    fs::remove_all(synced);
    fs::create_directory(synced);
    const fs::path target = synced / "qor_save.txt";
    const bool readable = c.link == ToAFile || c.link == ThroughTwoLinks || c.link == Relative;
    if (readable) writeFileText(target, "5 80\n");
    switch (c.link) {
      case ToAFile:
      case Dangling:
        fs::create_symlink(target, saveFile());
        break;
      case ThroughTwoLinks:
        fs::create_symlink(target, synced / "middle");
        fs::create_symlink(synced / "middle", saveFile());
        break;
      case Relative:
        fs::create_symlink(fs::relative(target, folder.path), saveFile());
        break;
      case IntoAMissingFolder:
        fs::create_symlink(synced / "gone" / "qor_save.txt", saveFile());
        break;
      case Loop:
        fs::create_symlink(folder.file("other"), saveFile());
        fs::create_symlink(saveFile(), folder.file("other"));
        break;
    }
    loadProgress();
    EXPECT_EQ(game.knockdowns, readable ? 5 : 0);
    game.knockdowns = 6;
    testing::internal::CaptureStderr();
    saveProgress();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(saveFile())));
    if (c.said[0] == '\0') {
      EXPECT_EQ(told, "");
      EXPECT_EQ(fileText(saveFile()), c.written);
    } else {
      EXPECT_NE(told.find(c.said), std::string::npos) << told;
    }
    EXPECT_EQ(fs::exists(target) ? fileText(target) : "", c.written);
    for (const fs::path& place : {folder.path, synced}) {
      for (const std::string& name : entryNames(place)) {
        EXPECT_FALSE(name.ends_with(".tmp")) << name;
      }
    }
    fs::remove(saveFile());
    fs::remove(folder.file("other"));
    writeSaveLine({0, 60, true, Language::Chinese, defaultOptionsText()});  // clears the failure
    fs::remove(saveFile());
  }
}

// C deletes the file a linked save leads to and keeps the link, so the next save goes there.
TEST_F(SaveFile, DeletingALinkedSaveKeepsTheLink) {
  std::filesystem::create_directory(folder.file("synced"));
  const auto target = folder.file("synced") / "qor_save.txt";
  writeFileText(target, "9 130\n");
  std::filesystem::create_symlink(target, saveFile());
  loadProgress();
  deleteSave();
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(saveFile())));
  EXPECT_FALSE(std::filesystem::exists(target));
  saveProgress();
  EXPECT_EQ(fileText(target), "0 130\n");
}

// Temporary files a crash left in the middle of a save are removed at the next start: ours only,
// regular files only, and only old ones, as a fresh one may be another running copy's.
TEST_F(SaveFile, StartUpSweepsOnlyOurOwnOldTemporaryFiles) {
  using namespace std::chrono_literals;
  enum Kind { File, Folder, Link };
  const struct {
    const char* name;
    Kind kind;
    std::chrono::minutes age;
    bool swept;
  } entries[] = {
      {"qor_save.txt.3f2a-1-9c0d44e1.tmp", File, 60min, true},
      {"qor_save.txt.1-2-3.tmp", File, 11min, true},
      {"qor_save.txt.3f2a-2-9c0d44e1.tmp", File, 1min, false},  // a running copy's
      {"qor_save.txt.1-3-3.tmp", Folder, 60min, false},
      {"qor_save.txt.1-4-3.tmp", Link, 60min, false},
      {"qor_save.txt.backup.tmp", File, 60min, false},
      {"qor_save.txt.tmp", File, 60min, false},
      {"qor_save.txt..tmp", File, 60min, false},
      {"other.txt.1-2-3.tmp", File, 60min, false},
      {"qor_save.txt.1-2-3.tmp.keep", File, 60min, false},
  };
  const TempFolder elsewhere;
  const auto target = elsewhere.file("target.txt");
  writeFileText(target, "kept\n");
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const auto& entry : entries) {
    const auto path = folder.file(entry.name);
    if (entry.kind == File) writeFileText(path, "7 ");
    if (entry.kind == Folder) std::filesystem::create_directory(path);
    if (entry.kind == Link) std::filesystem::create_symlink(target, path);
    std::filesystem::last_write_time(entry.kind == Link ? target : path, now - entry.age);
  }
  writeFileText(saveFile(), "8 90\n");
  loadProgress();
  EXPECT_EQ(game.knockdowns, 8);
  for (const auto& entry : entries) {
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(folder.file(entry.name))),
              !entry.swept)
        << entry.name;
  }
  EXPECT_EQ(fileText(target), "kept\n");
}
#endif

TEST_F(SaveFile, DeleteRemovesTheFileAndZeroesKnockdownsOnly) {
  writeFileText(saveFile(), "9 130\n");
  loadProgress();
  deleteSave();
  EXPECT_FALSE(saved());
  EXPECT_EQ(game.knockdowns, 0);
  EXPECT_EQ(game.sens, 1.3);
  EXPECT_STREQ(game.message, "存档已删除");
  EXPECT_EQ(game.messageTimer, 1.2);
  saveProgress();
  EXPECT_EQ(fileText(saveFile()), "0 130" + kSaveLineEnd);
}

TEST_F(SaveFile, DeleteWithoutAFileStillZeroesKnockdowns) {
  game.knockdowns = 3;
  deleteSave();
  EXPECT_EQ(game.knockdowns, 0);
  EXPECT_FALSE(saved());
}

TEST(SavePlace, TheFileLiesInTheNamedFolder) {
  const std::string folder = std::string(1, kPathSeparator) + "some" + kPathSeparator + "folder";
  const std::string expected = folder + kPathSeparator + "qor_save.txt";
  setSaveFolder(folder);
  EXPECT_EQ(savePath(), expected);
  setSaveFolder(folder + kPathSeparator);
  EXPECT_EQ(savePath(), expected);
}

TEST(SavePlace, TheDefaultFolderHoldsTheExecutable) {
  const std::string folder = executableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), kPathSeparator);
#if defined(_WIN32)
  EXPECT_TRUE(std::filesystem::exists(folder + "save_test.exe"));
#else
  EXPECT_TRUE(std::filesystem::exists(folder + "save_test"));
#endif
}

}  // namespace
