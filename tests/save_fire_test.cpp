// The save file under fire: a writer killed at random moments, a folder that vanishes, a folder
// in the file's place, a huge file, a read-only file and a full disk. The old save stays whole.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "tests/app_support.h"
#include "tools/soak/soak_random.h"

namespace {

namespace fs = std::filesystem;

struct SaveLine {
  int knockdowns;
  int hundredths;
};

// The whole file must be exactly one line "%d %d\n"; anything else (empty, cut short) is none.
std::optional<SaveLine> wholeSaveLine(const std::string& text) {
  SaveLine line{};
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%d %d\n%n", &line.knockdowns, &line.hundredths, &consumed) != 2) {
    return std::nullopt;
  }
  if (static_cast<std::size_t>(consumed) != text.size() || text.back() != '\n') return std::nullopt;
  return line;
}

// The sensitivity the killed writer stores with a knock-down count, so each line checks itself.
double sensFor(int knockdowns) {
  return (10 + knockdowns % 190) / 100.0;
}

int hundredthsFor(int knockdowns) {
  return 10 + knockdowns % 190;
}

void sleepMicroseconds(long microseconds) {
  timespec pause{0, microseconds * 1000};
  nanosleep(&pause, nullptr);
}

// Saves forever with ever larger counts; the parent kills it.
[[noreturn]] void saveWithoutEnd(int firstKnockdowns) {
  for (int k = firstKnockdowns;; ++k) {
    game.knockdowns = k;
    game.sens = sensFor(k);
    saveProgress();
  }
}

using SaveUnderFire = ShellGame;

TEST_F(SaveUnderFire, AWriterKilledAtAnyMomentLeavesTheOldSaveOrAWholeNewOne) {
  constexpr int kKills = 250;
  game.knockdowns = 0;
  game.sens = sensFor(0);
  saveProgress();
  SoakRandom random{20261216};
  int last = 0;
  int replaced = 0;
  for (int round = 0; round < kKills; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveWithoutEnd(last + 1);
    sleepMicroseconds(between(random, 50, 25000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    const std::optional<SaveLine> line = wholeSaveLine(fileText(saveFile()));
    ASSERT_TRUE(line) << "after kill " << round << ": \"" << fileText(saveFile()) << "\"";
    ASSERT_GE(line->knockdowns, last) << "after kill " << round;
    ASSERT_EQ(line->hundredths, hundredthsFor(line->knockdowns)) << "after kill " << round;
    if (line->knockdowns > last) ++replaced;
    last = line->knockdowns;
  }
  // Some kills must land after a rename, or the test saw only old files.
  EXPECT_GT(replaced, 0);
  RecordProperty("kills", kKills);
  RecordProperty("replaced", replaced);
  initGameState();
  loadProgress();
  EXPECT_EQ(game.knockdowns, last);
}

// Several copies of the game saving into one folder at once: a reader meanwhile, and the file
// after all of them are killed at a random moment, always see one writer's whole line, never an
// empty file.
TEST_F(SaveUnderFire, FourWritersAtOnceNeverLeaveAnEmptyOrCutSave) {
  constexpr int kRounds = 8;
  constexpr int kWriters = 4;
  constexpr int kReadsPerRound = 1'500;
  game.knockdowns = 0;
  game.sens = sensFor(0);
  saveProgress();
  SoakRandom random{20261217};
  int broken = 0;
  std::string firstBroken;
  const auto check = [&](const std::string& text) {
    const std::optional<SaveLine> line = wholeSaveLine(text);
    if (line && line->hundredths == hundredthsFor(line->knockdowns)) return;
    if (broken++ == 0) firstBroken = text;
  };
  for (int round = 0; round < kRounds; ++round) {
    pid_t writers[kWriters];
    for (int w = 0; w < kWriters; ++w) {
      writers[w] = fork();
      ASSERT_GE(writers[w], 0);
      if (writers[w] == 0) saveWithoutEnd(1 + (round * kWriters + w) * 1'000'000);
    }
    const int reads = between(random, 1, kReadsPerRound);
    for (int read = 0; read < reads; ++read) check(fileText(saveFile()));
    for (const pid_t writer : writers) kill(writer, SIGKILL);
    for (const pid_t writer : writers) waitpid(writer, nullptr, 0);
    check(fileText(saveFile()));
  }
  EXPECT_EQ(broken, 0) << "first: \"" << firstBroken << "\"";
}

TEST_F(SaveUnderFire, AVanishedFolderSkipsTheSaveAndTheGameGoesOn) {
  const fs::path inner = folder.path / "inner";
  fs::create_directory(inner);
  setSaveFolder(inner.string());
  game.knockdowns = 5;
  saveProgress();
  fs::remove_all(inner);

  game.knockdowns = 6;
  saveProgress();
  EXPECT_FALSE(fs::exists(inner));
  EXPECT_EQ(game.knockdowns, 6);
  initGameState();
  loadProgress();
  EXPECT_EQ(game.knockdowns, 0);

  fs::create_directory(inner);
  game.knockdowns = 7;
  saveProgress();
  EXPECT_EQ(fileText(inner / "qor_save.txt"), "7 60\n");
}

TEST_F(SaveUnderFire, AFolderInTheFilesPlaceIsLeftAloneAndReadsAsNoSave) {
  fs::create_directory(saveFile());
  writeFileText(saveFile() / "keep.txt", "mine");
  game.knockdowns = 8;
  saveProgress();
  EXPECT_TRUE(fs::is_directory(saveFile()));
  EXPECT_EQ(fileText(saveFile() / "keep.txt"), "mine");
  EXPECT_EQ(entryNames(folder.path), std::vector<std::string>{"qor_save.txt"});
  EXPECT_EQ(game.knockdowns, 8);

  initGameState();
  loadProgress();
  EXPECT_EQ(game.knockdowns, 0);
  EXPECT_DOUBLE_EQ(game.sens, 0.6);
}

// A gigabyte, nearly all a hole: only the start is read, and the next save is one short line.
TEST_F(SaveUnderFire, AHugeFileIsReadFromItsStartAndReplacedByOneLine) {
  writeFileText(saveFile(), "5 80\n");
  {
    const int fd = open(saveFile().c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t{1} << 30), 0);
    close(fd);
  }
  loadProgress();
  EXPECT_EQ(game.knockdowns, 5);
  EXPECT_DOUBLE_EQ(game.sens, 0.8);

  game.knockdowns = 6;
  saveProgress();
  EXPECT_EQ(fileText(saveFile()), "6 80\n");
}

// A save the player made read-only is skipped, as writing into it would be refused; the game goes
// on with the value in memory.
TEST_F(SaveUnderFire, AReadOnlyFileIsLeftAsItIsAndTheGameGoesOn) {
  writeFileText(saveFile(), "3 70\n");
  fs::permissions(saveFile(),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  loadProgress();
  EXPECT_EQ(game.knockdowns, 3);

  game.knockdowns = 4;
  saveProgress();
  EXPECT_EQ(fileText(saveFile()), "3 70\n");
  EXPECT_EQ(entryNames(folder.path), std::vector<std::string>{"qor_save.txt"});
  EXPECT_EQ(game.knockdowns, 4);
}

// What a child saving onto a full disk reports to its parent by its exit code.
enum FullDiskResult { kOldSaveWhole = 0, kOldSaveDamaged = 1, kTemporaryLeft = 2, kNoDisk = 77 };

// Fills a tiny memory disk of its own (a mount namespace, so nothing outside sees it).
[[noreturn]] void fillTinyDiskAndSave(const fs::path& mountPoint) {
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=8k") != 0) {
    _exit(kNoDisk);
  }
  setSaveFolder(mountPoint.string());
  game.knockdowns = 2;
  game.sens = 0.5;
  saveProgress();
  if (fileText(mountPoint / "qor_save.txt") != "2 50\n") _exit(kNoDisk);
  std::FILE* filler = std::fopen((mountPoint / "filler").c_str(), "w");
  if (filler == nullptr) _exit(kNoDisk);
  const std::string block(512, 'x');
  while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
         std::fflush(filler) == 0) {
  }
  std::fclose(filler);
  game.knockdowns = 3;
  saveProgress();
  if (fileText(mountPoint / "qor_save.txt") != "2 50\n") _exit(kOldSaveDamaged);
  if (entryNames(mountPoint) != std::vector<std::string>{"filler", "qor_save.txt"}) {
    _exit(kTemporaryLeft);
  }
  _exit(game.knockdowns == 3 ? kOldSaveWhole : kOldSaveDamaged);
}

int childResult(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SaveUnderFire, AFullDiskSkipsTheSaveAndKeepsTheOldOne) {
  const fs::path mountPoint = folder.path / "tiny";
  fs::create_directory(mountPoint);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) fillTinyDiskAndSave(mountPoint);
  const int result = childResult(child);
  if (result == kNoDisk) GTEST_SKIP() << "no tiny disk can be mounted here";
  EXPECT_EQ(result, kOldSaveWhole);
}

// Where no disk can be filled, a file-size limit makes every write fail the same way.
TEST_F(SaveUnderFire, AWriteLimitSkipsTheSaveAndKeepsTheOldOne) {
  game.knockdowns = 2;
  game.sens = 0.5;
  saveProgress();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{0, 0};
    setrlimit(RLIMIT_FSIZE, &limit);
    game.knockdowns = 3;
    saveProgress();
    _exit(kOldSaveWhole);
  }
  ASSERT_EQ(childResult(child), kOldSaveWhole);
  EXPECT_EQ(fileText(saveFile()), "2 50\n");
  EXPECT_EQ(entryNames(folder.path), std::vector<std::string>{"qor_save.txt"});
}

}  // namespace
