// SDL's audio device over the platform-free mixer. The game's thread pushes cues into a ring,
// each stamped with the moment it was pushed; the audio callback pops them and starts each at its
// sample of the buffer, never locking or allocating. A lost device is opened again by a thread of
// its own.
#include "platform/sdl/sound_device.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "app/notices.h"
#include "app/sound.h"
#include "audio/buffer_mix.h"

namespace {

// 10.7 ms at 48 kHz: the smallest size that played without gaps through a sound server here (SDL
// queues one buffer ahead there, so 256 frames left 5.3 ms to deliver each and dropped out even
// on an idle machine; scripts/measure-latency.sh underruns).
constexpr Uint16 kBufferFrames = 512;

Mixer mixer;
CueRing ring;
std::atomic<SDL_AudioDeviceID> device = 0;
// The device went away; cues are dropped until it is open again.
std::atomic<bool> deviceLost = false;

constexpr auto kReopenInterval = std::chrono::seconds(2);

// An SDL thread, so SDL frees what it keeps for the thread (its error text) when it ends.
struct Reopening {
  SDL_Thread* thread = nullptr;
  std::mutex lock;
  std::condition_variable stop;
  bool stopping = false;
  std::atomic<int> attempts = 0;
};

Reopening reopening;

void SDLCALL fillBuffer(void*, Uint8* stream, int bytes) {
  mixBuffer(mixer, ring, reinterpret_cast<float*>(stream),
            bytes / static_cast<int>(2 * sizeof(float)), SDL_GetPerformanceCounter(),
            SDL_GetPerformanceFrequency());
}

// A full ring drops the cue: the audio thread has stalled, and it will catch up with the next
// frame's states.
void queueCues(const Cue* cues, int count) {
  if (deviceLost) return;
  const uint64_t now = SDL_GetPerformanceCounter();
  for (int i = 0; i < count; ++i) pushCue(ring, {cues[i], now});
}

bool openDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = fillBuffer;
  // No changes allowed: SDL converts for a device that wants another format.
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  return device != 0;
}

// With no device open this thread is the ring's only reader: the cues left in it when the device
// went away are applied, so the lasting sounds stand where the game last set them.
bool tryToReopen() {
  ++reopening.attempts;
  StampedCue stamped;
  while (popCue(ring, stamped)) applyCue(mixer, stamped.cue);
  if (!openDevice()) return false;
  SDL_PauseAudioDevice(device, 0);
  deviceLost = false;
  std::fputs("qor: the sound device is back\n", stderr);
  raiseNotice(Notice::SoundBack);
  return true;
}

int keepReopening(void*) {
  std::unique_lock hold(reopening.lock);
  for (;;) {
    if (reopening.stop.wait_for(hold, kReopenInterval, [] { return reopening.stopping; })) return 0;
    if (tryToReopen()) return 0;
  }
}

void stopReopening() {
  if (!reopening.thread) return;
  {
    const std::lock_guard hold(reopening.lock);
    reopening.stopping = true;
  }
  reopening.stop.notify_all();
  SDL_WaitThread(reopening.thread, nullptr);
  reopening.thread = nullptr;
  reopening.stopping = false;
}

void loseDevice() {
  std::fputs("qor: the sound device is gone; trying to open one again every 2 s\n", stderr);
  raiseNotice(Notice::SoundLost);
  deviceLost = true;
  SDL_CloseAudioDevice(device);
  device = 0;
  stopReopening();  // the last one ended when the device came back
  reopening.attempts = 0;
  reopening.thread = SDL_CreateThread(keepReopening, "sound reopening", nullptr);
  if (!reopening.thread) {
    std::fputs("qor: no thread to open the sound device again; playing silently\n", stderr);
  }
}

}  // namespace

void openSoundDevice() {
  resetMixer(mixer);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !openDevice()) {
    std::fprintf(stderr, "qor: no sound (%s); playing silently\n", SDL_GetError());
    return;
  }
  setCueSink(queueCues);
  SDL_PauseAudioDevice(device, 0);
}

bool handleSoundDeviceEvent(const SDL_Event& event) {
  if (event.type != SDL_AUDIODEVICEADDED && event.type != SDL_AUDIODEVICEREMOVED) return false;
  const bool ours = event.type == SDL_AUDIODEVICEREMOVED && !event.adevice.iscapture &&
                    device != 0 && event.adevice.which == device;
  if (ours) loseDevice();
  return true;
}

void adoptReplaySound(const Mixer& replayMixer) {
  const SDL_AudioDeviceID open = device;
  if (open == 0 || deviceLost) return;
  SDL_LockAudioDevice(open);
  StampedCue stale;
  while (popCue(ring, stale)) {
  }
  mixer = replayMixer;
  SDL_UnlockAudioDevice(open);
}

SoundDeviceState soundDeviceState() {
  return {device, reopening.attempts};
}

void closeSoundDevice() {
  stopReopening();
  if (device == 0) return;
  setCueSink(nullptr);
  SDL_CloseAudioDevice(device);
  device = 0;
}
