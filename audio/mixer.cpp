// The mix: voices and loops summed, the master gain for the sound switch and the blackout, and a
// limiter that only a pile-up beyond the game's loudest moment would ever wake.
#include "audio/mixer.h"

#include <algorithm>

namespace {

constexpr uint32_t kNoiseSeed = 0x2545F491u;
constexpr float kFadeOut = 1.0f / (0.01f * kSampleRate);  // silence comes in 10 ms
constexpr float kFadeIn = 1.0f / (0.05f * kSampleRate);   // and goes in 50 ms

Voice& freeOrOldestVoice(Mixer& mixer) {
  Voice* oldest = &mixer.voices[0];
  for (Voice& voice : mixer.voices) {
    if (!voice.sound) return voice;
    if (voice.position > oldest->position) oldest = &voice;
  }
  return *oldest;
}

// The voice a new sound takes over fades out in 5 ms rather than stopping on a sample.
void startSound(Mixer& mixer, const Sound& sound, float canvasX) {
  Voice& voice = freeOrOldestVoice(mixer);
  if (voice.sound) {
    mixer.fading = voice;
    fadeVoiceOut(mixer.fading);
  }
  startVoice(voice, sound, canvasX);
}

// The first beat comes at once, so one heart left is heard straight away.
void runHeartbeat(Mixer& mixer, int frames) {
  if (!mixer.heartbeatOn) return;
  mixer.heartbeatClock -= frames * kSampleTime;
  if (mixer.heartbeatClock > 0) return;
  mixer.heartbeatClock += kHeartbeatPeriod;
  startSound(mixer, heartbeatSound(), kCanvasCentreX);
}

void setHeartbeat(Mixer& mixer, bool on) {
  if (on && !mixer.heartbeatOn) mixer.heartbeatClock = 0;
  mixer.heartbeatOn = on;
}

// The master gain, then the limiter. The volume is a plain amplitude gain: 50 % is 0.5, -6.02 dB.
void finishSamples(Mixer& mixer, float* stereo, int frames) {
  const float target = mixer.soundOn && !mixer.blackout ? mixer.volume : 0.0f;
  for (int i = 0; i < frames; ++i) {
    mixer.master = std::clamp(mixer.master + std::clamp(target - mixer.master, -kFadeOut, kFadeIn),
                              0.0f, 1.0f);
    stereo[2 * i] *= mixer.master;
    stereo[2 * i + 1] *= mixer.master;
    limitFrame(mixer.limiter, stereo[2 * i], stereo[2 * i + 1]);
  }
}

void mixChunk(Mixer& mixer, float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * frames, 0.0f);
  runHeartbeat(mixer, frames);
  addLoops(mixer.loops, stereo, frames, mixer.noise);
  for (Voice& voice : mixer.voices) addVoice(voice, stereo, frames, mixer.noise);
  addVoice(mixer.fading, stereo, frames, mixer.noise);
  finishSamples(mixer, stereo, frames);
}

}  // namespace

void resetMixer(Mixer& mixer) {
  mixer = Mixer{};
  resetLoops(mixer.loops);
  mixer.noise = kNoiseSeed;
  mixer.soundOn = true;
  mixer.volume = 1;
  mixer.master = 1;
  resetLimiter(mixer.limiter);
}

void applyCue(Mixer& mixer, const Cue& cue) {
  const bool on = cue.amount > 0;
  Loops& loops = mixer.loops;
  switch (cue.kind) {
    case CueKind::Chainsaw:
      loops.chainsaw.running = on;
      loops.chainsaw.canvasX = cue.x;
      break;
    case CueKind::ChainsawLight:
      loops.chainsaw.lit = on;
      break;
    case CueKind::ChainsawWindup:
      loops.chainsaw.windup = std::clamp(cue.amount, 0.0f, 1.0f);
      break;
    case CueKind::GunmanAim:
      loops.aim.progress = std::clamp(cue.amount, 0.0f, 1.0f);
      loops.aim.canvasX = cue.x;
      break;
    case CueKind::Heartbeat:
      setHeartbeat(mixer, on);
      break;
    case CueKind::RoomTone:
      loops.room.on = on;
      break;
    case CueKind::Blackout:
      mixer.blackout = on;
      break;
    case CueKind::SoundSwitch:
      mixer.soundOn = on;
      if (on) mixer.volume = std::min(cue.amount, 1.0f);
      break;
    default:
      if (const Sound* sound = soundForCue(cue.kind); sound && mixer.soundOn) {
        startSound(mixer, *sound, cue.x);
      }
      break;
  }
}

void mixSamples(Mixer& mixer, float* stereo, int frames) {
  for (int done = 0; done < frames; done += kMixChunk) {
    mixChunk(mixer, stereo + 2 * done, std::min(kMixChunk, frames - done));
  }
}
