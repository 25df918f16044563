// SDL's audio device over the platform-free mixer. The game's thread pushes cues into a ring,
// each stamped with the moment it was pushed; the audio callback pops them and starts each at its
// sample of the buffer, never locking or allocating. The device is opened by a thread of its own,
// at start-up and again whenever it is lost, so no frame and no key waits for a sound server.
#include "platform/sdl/sound_device.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <type_traits>

#include "app/notices.h"
#include "app/sound.h"
#include "audio/buffer_mix.h"

namespace {

// 10.7 ms at 48 kHz: the smallest size that played without gaps through a sound server here (SDL
// queues one buffer ahead there, so 256 frames left 5.3 ms to deliver each and dropped out even
// on an idle machine; scripts/measure-latency.sh underruns).
constexpr Uint16 kBufferFrames = 512;

constexpr auto kReopenInterval = std::chrono::seconds(2);
// How long the end of the game waits for a device thread: one waiting between attempts ends at
// once, and a device closes in a few milliseconds; one inside SDL's open or close may be waiting
// for a sound server that does not answer (its client gives up after 30 s), and is left there.
constexpr auto kGrace = std::chrono::milliseconds(200);

// Nothing here is freed at the program's end, so an audio callback still running as the process
// ends (its device left closing) never reads freed memory.
Mixer mixer;
CueRing ring;
static_assert(std::is_trivially_destructible_v<Mixer> && std::is_trivially_destructible_v<CueRing>);
std::atomic<SDL_AudioDeviceID> device = 0;
// A device is open and its callback is the ring's reader; until then cues are dropped.
std::atomic<bool> playing = false;
std::atomic<int> reopenAttempts = 0;  // since the last loss

// A thread that opens or closes the device, where SDL may wait for a sound server that does not
// answer. Held by the game's thread and by the thread itself, so whichever lets go last frees it:
// the game never joins such a thread, and may end while it is still inside SDL.
enum class DeviceJob { OpenAtStart, Reopen, Close };
struct DeviceThread {
  DeviceJob job;
  SDL_AudioDeviceID closing = 0;  // the device a Close job closes
  std::mutex lock;
  std::condition_variable wake;
  bool stopping = false;  // the game ends, and wants no device from this thread
  bool ended = false;     // the job is done
};

// The game's thread's hold on the latest opening; empty when none was started.
std::shared_ptr<DeviceThread> opening;
// Device threads that have not yet returned, the ones the game no longer waits for included.
std::atomic<int> threadsInFlight = 0;

void SDLCALL fillBuffer(void*, Uint8* stream, int bytes) {
  mixBuffer(mixer, ring, reinterpret_cast<float*>(stream),
            bytes / static_cast<int>(2 * sizeof(float)), SDL_GetPerformanceCounter(),
            SDL_GetPerformanceFrequency());
}

// A full ring drops the cue: the audio thread has stalled, and it will catch up with the next
// frame's states.
void queueCues(const Cue* cues, int count) {
  if (!playing) return;
  const uint64_t now = SDL_GetPerformanceCounter();
  for (int i = 0; i < count; ++i) pushCue(ring, {cues[i], now});
}

// Opens the default device and starts it, unless the game stopped wanting it meanwhile: then the
// device is closed again and false returned.
bool openAndStart(DeviceThread& thread) {
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = fillBuffer;
  // No changes allowed: SDL converts for a device that wants another format.
  const SDL_AudioDeviceID opened = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (opened == 0) return false;
  {
    const std::lock_guard hold(thread.lock);
    if (!thread.stopping) {
      device = opened;
      SDL_PauseAudioDevice(opened, 0);
      playing = true;
      return true;
    }
  }
  SDL_CloseAudioDevice(opened);  // outside the lock: the game's end waits on it only so long
  return false;
}

bool stopAsked(DeviceThread& thread) {
  const std::lock_guard hold(thread.lock);
  return thread.stopping;
}

// Starting SDL's audio may itself wait for the sound server, as the open does.
void openAtStart(DeviceThread& thread) {
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (stopAsked(thread) || (started && openAndStart(thread))) return;
  std::fprintf(stderr, "qor: no sound (%s); playing silently\n", SDL_GetError());
}

// With no device open this thread is the ring's only reader: the cues left in it when the device
// went away are applied, so the lasting sounds stand where the game last set them.
void keepReopening(DeviceThread& thread) {
  for (;;) {
    {
      std::unique_lock hold(thread.lock);
      if (thread.wake.wait_for(hold, kReopenInterval, [&] { return thread.stopping; })) return;
      ++reopenAttempts;
      StampedCue stamped;
      while (popCue(ring, stamped)) applyCue(mixer, stamped.cue);
    }
    if (openAndStart(thread)) {
      std::fputs("qor: the sound device is back\n", stderr);
      raiseNotice(Notice::SoundBack);
      return;
    }
  }
}

int runDeviceThread(void* handedOver) {
  const auto held = static_cast<std::shared_ptr<DeviceThread>*>(handedOver);
  const std::shared_ptr<DeviceThread> thread = std::move(*held);
  delete held;
  switch (thread->job) {
    case DeviceJob::OpenAtStart:
      openAtStart(*thread);
      break;
    case DeviceJob::Reopen:
      keepReopening(*thread);
      break;
    case DeviceJob::Close:
      SDL_CloseAudioDevice(thread->closing);
      break;
  }
  {
    const std::lock_guard hold(thread->lock);
    thread->ended = true;
    thread->wake.notify_all();
  }
  --threadsInFlight;
  return 0;
}

// A detached SDL thread, so SDL frees what it keeps for the thread (its error text) when it ends.
// Empty when no thread could be made.
std::shared_ptr<DeviceThread> startDeviceThread(DeviceJob job, SDL_AudioDeviceID closing = 0) {
  auto thread = std::make_shared<DeviceThread>();
  thread->job = job;
  thread->closing = closing;
  auto* handedOver = new std::shared_ptr<DeviceThread>(thread);
  ++threadsInFlight;
  SDL_Thread* made = SDL_CreateThread(runDeviceThread, "sound device", handedOver);
  if (made) {
    SDL_DetachThread(made);
    return thread;
  }
  --threadsInFlight;
  delete handedOver;
  return nullptr;
}

void startOpening(bool atStart) {
  reopenAttempts = 0;
  opening = startDeviceThread(atStart ? DeviceJob::OpenAtStart : DeviceJob::Reopen);
  if (!opening) {
    std::fprintf(stderr, "qor: no thread to open the sound device%s; playing silently\n",
                 atStart ? "" : " again");
  }
}

// The thread that opened the device last has ended or is about to: a new one takes over.
void loseDevice() {
  std::fputs("qor: the sound device is gone; trying to open one again every 2 s\n", stderr);
  raiseNotice(Notice::SoundLost);
  playing = false;
  SDL_CloseAudioDevice(device);
  device = 0;
  startOpening(false);
}

// Tells the thread to stop and waits a moment for it to end; one still inside SDL is left there.
void stopAndWaitAMoment(DeviceThread& thread) {
  std::unique_lock hold(thread.lock);
  thread.stopping = true;
  thread.wake.notify_all();
  thread.wake.wait_for(hold, kGrace, [&] { return thread.ended; });
}

}  // namespace

void openSoundDevice() {
  resetMixer(mixer);
  setCueSink(queueCues);
  startOpening(true);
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
  if (open == 0 || !playing) return;
  SDL_LockAudioDevice(open);
  StampedCue stale;
  while (popCue(ring, stale)) {
  }
  mixer = replayMixer;
  SDL_UnlockAudioDevice(open);
}

SoundDeviceState soundDeviceState() {
  bool trying = false;
  if (opening) {
    const std::lock_guard hold(opening->lock);
    trying = !opening->ended;
  }
  return {device, reopenAttempts, trying, threadsInFlight};
}

// An opening still inside SDL closes what it opens later, and a device that does not close in a
// moment is left closing; neither touches anything the end of the program frees.
void closeSoundDevice() {
  if (opening) stopAndWaitAMoment(*opening);
  opening.reset();
  setCueSink(nullptr);
  playing = false;
  if (device == 0) return;
  const std::shared_ptr<DeviceThread> closing = startDeviceThread(DeviceJob::Close, device);
  if (closing) {
    stopAndWaitAMoment(*closing);
  } else {
    SDL_CloseAudioDevice(device);
  }
  device = 0;
}
