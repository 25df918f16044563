// qor-sounds [FOLDER]: renders every sound of the game on its own (and the loudest moment of
// play), writes each to FOLDER/<name>.wav when a folder is given, and prints its length, peak,
// loudness (RMS; BS.1770 integrated and momentary maximum), true peak and share of energy above
// 200 Hz; then the aliased energy of the game's saw and square.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "audio/loudness.h"
#include "audio/measure.h"
#include "audio/oscillator.h"
#include "audio/spectrum.h"
#include "tools/sounds/wav.h"

namespace {

constexpr int kStep = kSampleRate / 100;  // states are updated every 10 ms, like frames would

using StateCues = std::function<std::vector<Cue>(float seconds)>;

// Renders the given seconds while the state cues follow the clock; the events go in first.
std::vector<float> renderTimeline(const std::vector<Cue>& events, const StateCues& states,
                                  float seconds) {
  static Mixer mixer;
  resetMixer(mixer);
  for (const Cue& cue : events) applyCue(mixer, cue);
  std::vector<float> stereo(2 * static_cast<size_t>(seconds * kSampleRate));
  const int frames = static_cast<int>(stereo.size() / 2);
  for (int done = 0; done < frames; done += kStep) {
    for (const Cue& cue : states(static_cast<float>(done) / kSampleRate)) applyCue(mixer, cue);
    mixSamples(mixer, stereo.data() + 2 * done, std::min(kStep, frames - done));
  }
  return stereo;
}

float decibels(float value) {
  return value > 0 ? 20 * std::log10(value) : -120.0f;
}

void report(const std::string& folder, const std::string& name, const std::vector<float>& stereo) {
  const SoundFigures figures = measureSound(stereo);
  const LoudnessFigures loudness = measureLoudness(stereo);
  std::printf("| %-18s | %5.2f | %6.1f | %6.1f | %6.1f | %6.1f | %6.1f | %4.0f %% |\n",
              name.c_str(), figures.seconds, decibels(figures.peak), decibels(figures.rms),
              loudness.integrated, loudness.momentaryMax, loudness.truePeak,
              100 * energyShareAbove(stereo, 200));
  if (!folder.empty()) writeWav(folder + "/" + name + ".wav", stereo, kSampleRate);
}

Cue state(CueKind kind, float amount, float x = 480) {
  return {kind, x, amount};
}

// Z19 lit and under the reticle, winding up over 0.55 s and then holding at full rev.
std::vector<Cue> windingUp(float t) {
  return {state(CueKind::Chainsaw, 1), state(CueKind::ChainsawLight, 1),
          state(CueKind::ChainsawWindup, std::min(t / 0.55f, 1.0f))};
}

void reportLoops(const std::string& folder) {
  report(folder, "ChainsawDark",
         renderTimeline(
             {}, [](float) { return std::vector<Cue>{state(CueKind::Chainsaw, 1, 200)}; }, 2));
  report(
      folder, "ChainsawLitNear",
      renderTimeline(
          {},
          [](float) {
            return std::vector<Cue>{state(CueKind::Chainsaw, 1), state(CueKind::ChainsawLight, 1)};
          },
          2));
  report(folder, "ChainsawWindup", renderTimeline({}, windingUp, 0.6f));
  report(folder, "GunmanAim",
         renderTimeline(
             {},
             [](float t) {
               return std::vector<Cue>{state(CueKind::GunmanAim, std::min(t / 3.0f, 1.0f), 560)};
             },
             3));
  report(folder, "Heartbeat",
         renderTimeline(
             {}, [](float) { return std::vector<Cue>{state(CueKind::Heartbeat, 1)}; }, 3));
  report(folder, "RoomTone",
         renderTimeline(
             {}, [](float) { return std::vector<Cue>{state(CueKind::RoomTone, 1)}; }, 3));
}

// A raised shot and Z19's strike landing at full rev, as the scare's face shows, with one heart
// left over the room tone.
void reportLoudestMoment(const std::string& folder) {
  const std::vector<Cue> events = {state(CueKind::ShotRaised, 1), state(CueKind::StrikeHit, 1),
                                   state(CueKind::ScareFace, 1)};
  report(folder, "LoudestMoment",
         renderTimeline(
             events,
             [](float) {
               std::vector<Cue> cues = windingUp(1);
               cues.push_back(state(CueKind::Heartbeat, 1));
               cues.push_back(state(CueKind::RoomTone, 1));
               return cues;
             },
             1));
}

}  // namespace

// A second of a steady tone at the given pitch from one of the game's oscillators.
template <typename Next>
void reportAliasing(const char* name, float hz, Next next) {
  static Oscillator oscillator;
  oscillator = Oscillator{};
  std::vector<float> mono(kSampleRate);
  for (float& sample : mono) sample = next(oscillator, hz);
  std::printf("| %-6s | %5.0f | %6.1f |\n", name, hz, aliasedEnergyDecibels(mono, hz));
}

void reportOscillators() {
  std::printf("| wave   |    Hz | aliased dB |\n|--------|-------|------------|\n");
  for (float hz : {110.0f, 2300.0f, 5000.0f}) {
    reportAliasing("square", hz, nextSquare);
    reportAliasing("saw", hz, nextSaw);
  }
}

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "";
  std::printf("| %-18s | %5s | %6s | %6s | %6s | %6s | %6s | %6s |\n", "sound", "s", "peak", "RMS",
              "LUFS I", "M max", "dBTP", ">200Hz");
  std::printf("|%s|-------|--------|--------|--------|--------|--------|--------|\n",
              std::string(20, '-').c_str());
  for (int kind = 0; kind < kEventKindCount; ++kind) {
    const CueKind cue = static_cast<CueKind>(kind);
    const float seconds = soundLength(*soundForCue(cue)) + 0.1f;
    report(folder, cueKindName(cue), renderCues({state(cue, 1)}, seconds));
  }
  reportLoops(folder);
  reportLoudestMoment(folder);
  std::printf("\n");
  reportOscillators();
  return 0;
}
