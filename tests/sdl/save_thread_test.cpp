// The saving thread: every save the game makes is handed over and written off the frame thread;
// a burst of presses ends with its last value on disk, and nothing on its way outlives a delete.
#include "platform/sdl/save_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/input.h"
#include "app/sound.h"
#include "tests/app_support.h"

#if !defined(_WIN32)
#include <sys/syscall.h>
#include <unistd.h>

namespace {
std::atomic<int> syncsOnTheMainThread = 0;
std::atomic<int> syncsElsewhere = 0;
std::thread::id mainThread = std::this_thread::get_id();
}  // namespace

// This program's own fsync, in place of the C library's: it notes which thread waits for the
// disk, then does the real work.
extern "C" int fsync(int descriptor) {
  ++(std::this_thread::get_id() == mainThread ? syncsOnTheMainThread : syncsElsewhere);
  return static_cast<int>(syscall(SYS_fsync, descriptor));
}
#endif

namespace {

struct SavingThread : ShellGame {
  void SetUp() override {
    ShellGame::SetUp();
    soundOn = true;
    startSavingThread();
  }
  void TearDown() override {
    finishSaving();
    soundOn = true;
  }
};

TEST_F(SavingThread, TheLastOfABurstOfPressesIsOnDiskAtTheEnd) {
  game.st = Settings;
  for (int step = 0; step < 500; ++step) handleKeyDown(step % 2 ? kKeyLeft : kKeyRight);
  handleKeyDown(kKeyRight);                                        // 0.7
  for (int press = 0; press < 501; ++press) handleKeyDown(kKeyM);  // off
  finishSaving();
  EXPECT_EQ(fileText(saveFile()), "0 70 0" + kSaveLineEnd);
  EXPECT_EQ(entryNames(folder.path), std::vector<std::string>{"qor_save.txt"})
      << "no temporary file is left";
}

#if !defined(_WIN32)
// M and the sensitivity steps save, and a save waits for the disk: never on the frame thread.
TEST_F(SavingThread, NoPressWaitsForTheDisk) {
  syncsOnTheMainThread = 0;
  syncsElsewhere = 0;
  game.st = Settings;
  for (int press = 0; press < 100; ++press) {
    handleKeyDown(kKeyM);
    handleKeyDown(press % 2 ? kKeyLeft : kKeyRight);
  }
  finishSaving();
  EXPECT_EQ(syncsOnTheMainThread, 0);
  EXPECT_GE(syncsElsewhere, 1);
  EXPECT_EQ(fileText(saveFile()), "0 60" + kSaveLineEnd);
}
#endif

TEST_F(SavingThread, ADeleteIsNotUndoneByASaveStillOnItsWay) {
  game.knockdowns = 4;
  game.st = Title;
  for (int press = 0; press < 50; ++press) handleKeyDown(kKeyM);
  handleKeyDown(kKeyC);  // delete the save
  finishSaving();
  EXPECT_FALSE(saved());
  EXPECT_EQ(game.knockdowns, 0);
}

// Once the thread has stopped, saves are written at once again.
TEST_F(SavingThread, AfterTheEndSavesAreWrittenDirectly) {
  finishSaving();
  game.knockdowns = 9;
  saveProgress();
  EXPECT_EQ(fileText(saveFile()), "9 60" + kSaveLineEnd);
}

}  // namespace
