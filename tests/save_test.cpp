// The save file: reading any content safely, writing "%d %d\n" crash-safely, deleting.
#include <filesystem>
#include <string>

#include "tests/shell_support.h"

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

TEST_F(SaveFile, WritesKnockdownsAndTruncatedHundredths) {
  const struct {
    int32_t knockdowns;
    double sens;
    const char* line;
  } cases[] = {
      {0, 0.6, "0 60\n"},
      {7, 0.7, "7 70\n"},
      {3, 0.8999999999999999, "3 89\n"},
      {-3, 0.1, "-3 10\n"},
      {2147483647, 10.0, "2147483647 1000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    game.knockdowns = c.knockdowns;
    game.sens = c.sens;
    saveProgress();
    EXPECT_EQ(fileText(saveFile()), c.line);
  }
  // The temporary file is gone once it has replaced the save.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

TEST_F(SaveFile, RaisedSensComesBackAsStored) {
  game.knockdowns = 5;
  game.sens = 0.8999999999999999;
  saveProgress();
  initGameState();
  loadProgress();
  EXPECT_EQ(game.knockdowns, 5);
  EXPECT_EQ(game.sens, 0.89);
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

// A failed write leaves the old save whole, and no temporary file behind.
TEST_F(SaveFile, AFailedWriteLeavesTheOldSaveWhole) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fail writes";
  writeFileText(saveFile(), "5 120\n");
  const auto temporary = folder.file("qor_save.txt.tmp");
  std::filesystem::create_symlink("/dev/full", temporary);  // every write fails: disk full
  game.knockdowns = 6;
  saveProgress();
  EXPECT_EQ(fileText(saveFile()), "5 120\n");
  EXPECT_FALSE(std::filesystem::is_symlink(temporary));
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(SaveFile, AnUnopenableTemporaryLeavesTheOldSaveWhole) {
  writeFileText(saveFile(), "5 120\n");
  std::filesystem::create_directory(folder.file("qor_save.txt.tmp"));
  game.knockdowns = 6;
  saveProgress();
  EXPECT_EQ(fileText(saveFile()), "5 120\n");
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("qor_save.txt.tmp")));
}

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
  EXPECT_EQ(fileText(saveFile()), "0 130\n");
}

TEST_F(SaveFile, DeleteWithoutAFileStillZeroesKnockdowns) {
  game.knockdowns = 3;
  deleteSave();
  EXPECT_EQ(game.knockdowns, 0);
  EXPECT_FALSE(saved());
}

TEST(SavePlace, TheFileLiesInTheNamedFolder) {
  setSaveFolder("/some/folder");
  EXPECT_EQ(savePath(), "/some/folder/qor_save.txt");
  setSaveFolder("/some/folder/");
  EXPECT_EQ(savePath(), "/some/folder/qor_save.txt");
}

TEST(SavePlace, TheDefaultFolderHoldsTheExecutable) {
  const std::string folder = executableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "save_test"));
}

}  // namespace
