// The sound device opened, lost and found again, and closed, through SDL's own disk driver: its
// file's folder taken away makes every reopening fail until it is back, and a FIFO in the file's
// place makes the open or the close wait, as a sound server that does not answer does. No sound
// hardware needed.
#include "platform/sdl/sound_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "app/frame.h"
#include "game/game.h"
#include "platform/sdl/events.h"
#include "tests/app_support.h"

namespace {

namespace fs = std::filesystem;

// Polls until the condition holds or the time is up.
template <typename Condition>
bool within(std::chrono::seconds limit, Condition holds) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

struct LostSoundDevice : ShellGame {
  fs::path output() const { return folder.file("out"); }

  void SetUp() override {
    ShellGame::SetUp();
    fs::create_directories(output());
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", (output() / "sound.raw").string().c_str(), 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  // SDL ends only once no thread of the device is inside it.
  void TearDown() override {
    closeSoundDevice();
    EXPECT_TRUE(
        within(std::chrono::seconds(10), [] { return soundDeviceState().threadsInFlight == 0; }));
    SDL_Quit();
  }

  // The device is opened off the game's thread: what it is once that thread is done.
  static SDL_AudioDeviceID openedDevice() {
    openSoundDevice();
    within(std::chrono::seconds(5), [] { return !soundDeviceState().opening; });
    return soundDeviceState().device;
  }

  // What SDL posts when the device in use goes away, through the window's event handling.
  void loseTheDevice() {
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.which = soundDeviceState().device;
    removed.adevice.iscapture = 0;
    handleWindowEvent(removed);
  }

  std::string bannerOnTheNextLevelFrame() {
    game.st = Level1;
    game.message[0] = '\0';
    updateFrame(0);
    return game.message;
  }
};

TEST_F(LostSoundDevice, IsSaidClosedAndOpenedAgainEveryTwoSecondsOffTheFrameThread) {
  testing::internal::CaptureStderr();
  ASSERT_NE(openedDevice(), 0u) << testing::internal::GetCapturedStderr();

  fs::remove_all(output());  // every reopening fails from here on
  loseTheDevice();
  EXPECT_EQ(soundDeviceState().device, 0u);
  EXPECT_EQ(soundDeviceState().reopenAttempts, 0) << "the frame thread never tries itself";
  EXPECT_EQ(bannerOnTheNextLevelFrame(), "声音设备断开");
  for (int frame = 0; frame < 10; ++frame) updateFrame(1.0 / 60);  // cues go nowhere meanwhile

  EXPECT_TRUE(
      within(std::chrono::seconds(8), [] { return soundDeviceState().reopenAttempts >= 2; }));
  EXPECT_EQ(soundDeviceState().device, 0u);
  EXPECT_LE(soundDeviceState().reopenAttempts, 3) << "one attempt every 2 s, not a busy loop";

  fs::create_directories(output());
  EXPECT_TRUE(within(std::chrono::seconds(5), [] { return soundDeviceState().device != 0; }));
  EXPECT_EQ(bannerOnTheNextLevelFrame(), "声音已恢复");
  EXPECT_TRUE(within(std::chrono::seconds(5), [this] {
    std::error_code error;
    return fs::file_size(output() / "sound.raw", error) > 0;
  })) << "the mix plays into the device again";

  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("qor: the sound device is gone"), std::string::npos) << said;
  EXPECT_NE(said.find("qor: the sound device is back"), std::string::npos) << said;
}

// Another device coming or going (a microphone, a second card) leaves the open one alone.
TEST_F(LostSoundDevice, OtherDevicesComingAndGoingChangeNothing) {
  const SDL_AudioDeviceID open = openedDevice();
  ASSERT_NE(open, 0u);
  SDL_Event event{};
  event.type = SDL_AUDIODEVICEREMOVED;
  event.adevice.which = open + 100;
  handleWindowEvent(event);
  event.adevice.which = open;
  event.adevice.iscapture = 1;
  handleWindowEvent(event);
  event.type = SDL_AUDIODEVICEADDED;
  event.adevice.which = 0;
  event.adevice.iscapture = 0;
  handleWindowEvent(event);
  EXPECT_EQ(soundDeviceState().device, open);
  EXPECT_EQ(bannerOnTheNextLevelFrame(), "");
}

// The disk driver's file is a FIFO. With no reader yet, opening the device waits in the open,
// as it waits for a sound server that does not answer; with a reader that reads nothing, SDL's
// audio thread soon waits in its write, and closing the device waits for it.
struct StalledSoundDevice : LostSoundDevice {
  fs::path fifo() const { return output() / "sound.fifo"; }

  // A game that waits for the device would wait here for good: it fails instead.
  void SetUp() override {
    LostSoundDevice::SetUp();
    ASSERT_EQ(mkfifo(fifo().c_str(), 0600), 0);
    SDL_setenv("SDL_DISKAUDIOFILE", fifo().c_str(), 1);
    watchdog = std::jthread([](std::stop_token stop) {
      std::mutex lock;
      std::unique_lock hold(lock);
      std::condition_variable_any().wait_for(hold, stop, std::chrono::seconds(30),
                                             [] { return false; });
      if (stop.stop_requested()) return;
      std::fputs("the game waited for a stalled sound device\n", stderr);
      std::_Exit(1);
    });
  }
  // The device is closed by now, so the reader has seen the end.
  void TearDown() override {
    LostSoundDevice::TearDown();
    if (draining.joinable()) draining.join();
    watchdog.request_stop();
    if (reader >= 0) close(reader);
  }

  // The sound server answers at last: everything written is read and thrown away, until the
  // writer closes.
  void answerAtLast() {
    if (reader < 0) reader = open(fifo().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    draining = std::jthread([fd = reader] {
      char bytes[4096];
      for (;;) {
        const ssize_t got = read(fd, bytes, sizeof bytes);
        if (got == 0 || (got < 0 && errno != EAGAIN)) return;
        if (got < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }

  int reader = -1;
  std::jthread draining;
  std::jthread watchdog;
};

TEST_F(StalledSoundDevice, AnOpenThatWaitsHoldsUpNeitherTheFramesNorTheEnd) {
  openSoundDevice();  // returns while the open waits
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(soundDeviceState().opening);
  EXPECT_EQ(soundDeviceState().device, 0u);
  game.st = Level1;
  for (int frame = 0; frame < 10; ++frame) updateFrame(1.0 / 60);  // cues go nowhere meanwhile

  closeSoundDevice();
  EXPECT_EQ(soundDeviceState().threadsInFlight, 1) << "the end waited for the open";
  EXPECT_FALSE(soundDeviceState().opening);

  // What the open makes after the end is closed again, and the thread ends.
  answerAtLast();
  EXPECT_TRUE(
      within(std::chrono::seconds(10), [] { return soundDeviceState().threadsInFlight == 0; }));
  EXPECT_EQ(soundDeviceState().device, 0u);
}

TEST_F(StalledSoundDevice, ACloseThatWaitsHoldsUpNothing) {
  reader = open(fifo().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_NE(openedDevice(), 0u);
  const int capacity = fcntl(reader, F_GETPIPE_SZ);
  ASSERT_TRUE(within(std::chrono::seconds(10), [this, capacity] {
    int waiting = 0;
    return ioctl(reader, FIONREAD, &waiting) == 0 && waiting >= capacity;
  })) << "the audio thread does not wait in its write";

  closeSoundDevice();
  EXPECT_EQ(soundDeviceState().threadsInFlight, 1) << "the end waited for the close";
  EXPECT_EQ(soundDeviceState().device, 0u);

  answerAtLast();
  EXPECT_TRUE(
      within(std::chrono::seconds(10), [] { return soundDeviceState().threadsInFlight == 0; }));
}

}  // namespace
