// The sound device lost and found again, through SDL's own disk driver: its file's folder taken
// away makes every reopening fail until it is back. No sound hardware needed.
#include "platform/sdl/sound_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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
  void TearDown() override {
    closeSoundDevice();
    SDL_Quit();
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
  openSoundDevice();
  ASSERT_NE(soundDeviceState().device, 0u) << testing::internal::GetCapturedStderr();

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
  openSoundDevice();
  const SDL_AudioDeviceID open = soundDeviceState().device;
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

}  // namespace
