// The mixer's cost per 256-frame buffer (5.3 ms of sound at 48 kHz; the window's device takes two
// at a time), with the loudest moment of play and with every voice busy. scripts/sound-figures.sh
// gives the share of the buffer's time.
#include <benchmark/benchmark.h>

#include <vector>

#include "audio/mixer.h"

namespace {

constexpr int kBufferFrames = 256;

Mixer mixer;

Cue cue(CueKind kind, float amount = 1) {
  return {kind, 480, amount};
}

// Z19 lit and winding up at full rev over the room tone, one heart left, the scare's sting, a
// shot and the strike: everything level 1 can play at once.
void startLoudestMoment() {
  for (CueKind state :
       {CueKind::Chainsaw, CueKind::ChainsawLight, CueKind::RoomTone, CueKind::Heartbeat}) {
    applyCue(mixer, cue(state));
  }
  applyCue(mixer, cue(CueKind::ChainsawWindup, 1));
  for (CueKind event : {CueKind::ShotRaised, CueKind::StrikeHit, CueKind::ScareFace}) {
    applyCue(mixer, cue(event));
  }
}

// Every voice playing a four-layer sound, over every loop: more than play can ask for.
void startEveryVoice() {
  startLoudestMoment();
  applyCue(mixer, cue(CueKind::GunmanAim, 1));
  for (int i = 0; i < kVoiceCount; ++i) applyCue(mixer, cue(CueKind::EndingSting));
}

// Mixes buffer after buffer; the voices are started again every 60 buffers (0.32 s), before
// the shortest of them ends, so every buffer mixes all of them.
void measureBuffers(benchmark::State& state, void (*start)()) {
  std::vector<float> buffer(2 * kBufferFrames);
  int buffers = 0;
  for (auto _ : state) {
    if (buffers++ % 60 == 0) {
      resetMixer(mixer);
      start();
    }
    mixSamples(mixer, buffer.data(), kBufferFrames);
    benchmark::DoNotOptimize(buffer.data());
  }
}

void BM_LoudestMomentOfPlay(benchmark::State& state) {
  measureBuffers(state, startLoudestMoment);
}
BENCHMARK(BM_LoudestMomentOfPlay);

void BM_EveryVoiceBusy(benchmark::State& state) {
  measureBuffers(state, startEveryVoice);
}
BENCHMARK(BM_EveryVoiceBusy);

}  // namespace
