// Memory that runs out on any thread of the game ends it in order: one line, the save kept,
// exit code 1. Allocations are refused by this program's own operator new.
#include "app/out_of_memory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "platform/sdl/screenshot.h"
#include "platform/sdl/sound_device.h"
#include "render/sprites.h"
#include "tests/app_support.h"

namespace {

// What runs out in practice is the large allocation (a picture, a canvas): those are refused,
// while the few small ones the orderly end makes still succeed.
constexpr std::size_t kLargeAllocation = 64 * 1024;
std::atomic<bool> refusingLarge = false;

bool refuses(std::size_t size) {
  return refusingLarge && size >= kLargeAllocation;
}

}  // namespace

void* operator new(std::size_t size) {
  if (refuses(size)) throw std::bad_alloc();
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

// The canvas's pixels are aligned.
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (refuses(size)) throw std::bad_alloc();
  const std::size_t step = static_cast<std::size_t>(alignment);
  if (void* memory = std::aligned_alloc(step, (size + step - 1) / step * step)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory, std::align_val_t) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace {

struct OutOfMemory : ShellGame {
  void SetUp() override {
    ShellGame::SetUp();
    // The child is a fork of this process, so it saves into this test's own folder.
    GTEST_FLAG_SET(death_test_style, "fast");
  }
  void TearDown() override { refusingLarge = false; }
};

// The player's save, loaded, then changed in play: what the orderly end must keep.
void playWithALoadedSave() {
  loadProgress();
  game.knockdowns = 7;
  endInOrderWhenMemoryRunsOut();
}

TEST_F(OutOfMemory, AtStartUpTheGameSaysSoAndEndsWithOne) {
  EXPECT_EXIT(
      {
        endInOrderWhenMemoryRunsOut();
        refusingLarge = true;
        // As main's own body: nothing catches what leaves it.
        []() noexcept { makeCanvas(kCanvasWidth, kCanvasHeight); }();
      },
      testing::ExitedWithCode(kExitOutOfMemory), "^qor: out of memory\n$");
  EXPECT_FALSE(saved()) << "no save before the player's own was read";
}

TEST_F(OutOfMemory, OnThePicturesThreadTheGameSavesAndEndsWithOne) {
  EXPECT_EXIT(
      {
        playWithALoadedSave();
        refusingLarge = true;
        std::thread(decodeAllSprites).join();
      },
      testing::ExitedWithCode(kExitOutOfMemory), "qor: out of memory");
  EXPECT_EQ(fileText(saveFile()), "7 60" + kSaveLineEnd);
}

TEST_F(OutOfMemory, OnTheScreenshotThreadTheGameSavesAndEndsWithOne) {
  EXPECT_EXIT(
      {
        playWithALoadedSave();
        static const Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
        setUpScreenshots(canvas, folder.path.string());
        refusingLarge = true;
        takeScreenshot();
        finishScreenshots();
      },
      testing::ExitedWithCode(kExitOutOfMemory), "qor: out of memory");
  EXPECT_EQ(fileText(saveFile()), "7 60" + kSaveLineEnd);
  const auto shots = folder.file("screenshots");
  if (std::filesystem::exists(shots)) {
    for (const std::string& name : entryNames(shots)) EXPECT_FALSE(name.ends_with(".png")) << name;
  }
}

// The audio callback and the thread that opens a lost device again make no large allocation:
// with every one refused, sound plays, is lost and comes back.
TEST_F(OutOfMemory, TheSoundThreadsNeverMeetARefusal) {
  const TempFolder output;
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", output.file("sound.raw").string().c_str(), 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  endInOrderWhenMemoryRunsOut();
  openSoundDevice();
  for (int wait = 0; wait < 50 && soundDeviceState().opening; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_NE(soundDeviceState().device, 0u);
  refusingLarge = true;
  SDL_Event removed{};
  removed.type = SDL_AUDIODEVICEREMOVED;
  removed.adevice.which = soundDeviceState().device;
  SDL_PushEvent(&removed);
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleSoundDeviceEvent(event);
  for (int wait = 0; wait < 60 && soundDeviceState().device == 0; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_NE(soundDeviceState().device, 0u) << "the device came back";
  refusingLarge = false;
  closeSoundDevice();
  SDL_Quit();
}

}  // namespace
