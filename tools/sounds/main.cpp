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

// Half a minute of each level as a player might hear it, for the mix's integrated loudness: the
// scene gives the cues of each 10 ms step at its time (events within the step, then states).
bool within(float t, float when) {
  return t <= when && when < t + static_cast<float>(kStep) / kSampleRate;
}

// Level 1 in 6 s rounds: two raised hits with their pumps, Z19's wind-up and strike (dodged, or
// landing every other round), a hip shot and a reload. The third round's second hit knocks it
// down for 2.8 s; one heart is left after the second strike lands; the level is cleared at 29 s.
std::vector<Cue> levelOneAt(float t) {
  const int round = static_cast<int>(t / 6);
  const float u = t - 6.0f * static_cast<float>(round);
  const float x = 480 + 150 * std::sin(0.7f * t);
  const bool down = round == 2 && u >= 2 && u < 4.8f;
  std::vector<Cue> cues;
  const auto event = [&](float when, CueKind kind, float at = 480) {
    if (t < 29 && within(u, when)) cues.push_back(state(kind, 1, at));
  };
  event(0.5f, CueKind::ShotRaised);
  event(0.5f, CueKind::StalkerHit, x);
  event(0.95f, CueKind::Pump);
  event(2.0f, CueKind::ShotRaised);
  event(2.0f, round == 2 ? CueKind::StalkerDown : CueKind::StalkerHit, x);
  event(2.45f, CueKind::Pump);
  if (!down) {
    if (round % 2 == 0) event(3.3f, CueKind::DodgeStep);
    event(3.55f, round % 2 == 0 ? CueKind::StrikeMissed : CueKind::StrikeHit, x);
  }
  event(4.5f, CueKind::ShotHip);
  event(4.95f, CueKind::Pump);
  for (float shell : {5.2f, 5.32f, 5.44f}) event(shell, CueKind::ShellIn);
  if (within(t, 29)) cues.push_back(state(CueKind::ClearedSting, 1));
  const float windup = !down && u >= 3 && u < 3.55f ? (u - 3) / 0.55f : 0;
  cues.push_back(state(CueKind::Chainsaw, down || t >= 29 ? 0 : 1, x));
  cues.push_back(state(CueKind::ChainsawLight, 1));
  cues.push_back(state(CueKind::ChainsawWindup, windup));
  cues.push_back(state(CueKind::Heartbeat, t > 9.55f && t < 29 ? 1 : 0));
  cues.push_back(state(CueKind::RoomTone, t < 29 ? 1 : 0));
  return cues;
}

// Level 2 in 5 s rounds: VOK aims for 3 s and fires (into the cover, past the player, onto the
// player), the player fires back twice with pumps; the cover breaks in the fourth round, VOK
// falls at 28 s.
std::vector<Cue> levelTwoAt(float t) {
  const int round = static_cast<int>(t / 5);
  const float u = t - 5.0f * static_cast<float>(round);
  const float x = 560 + 120 * std::sin(0.5f * t);
  std::vector<Cue> cues;
  const auto event = [&](float when, CueKind kind, float at = 480) {
    if (within(u, when)) cues.push_back(state(kind, 1, at));
  };
  const CueKind vokShots[] = {CueKind::CoverShot, CueKind::GunmanShotDodged,
                              CueKind::GunmanShotHit};
  if (t < 28) {
    event(3.0f, round == 3 ? CueKind::CoverBreaks : vokShots[round % 3], x);
    if (round % 3 == 1) event(2.8f, CueKind::DodgeStep);
    event(3.6f, CueKind::ShotRaised);
    event(3.6f, CueKind::GunmanHit, x);
    event(4.05f, CueKind::Pump);
    event(4.6f, CueKind::ShotHip);
  }
  if (within(t, 28)) {
    cues.push_back(state(CueKind::ShotRaised, 1));
    cues.push_back(state(CueKind::GunmanDefeated, 1, x));
  }
  if (within(t, 29)) cues.push_back(state(CueKind::EndingSting, 1));
  cues.push_back(state(CueKind::GunmanAim, t < 28 && u < 3 ? u / 3 : 0, x));
  cues.push_back(state(CueKind::RoomTone, t < 28 ? 1 : 0));
  return cues;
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
  report(folder, "Level1Play", renderTimeline({}, levelOneAt, 31));
  report(folder, "Level2Play", renderTimeline({}, levelTwoAt, 31));
  std::printf("\n");
  reportOscillators();
  return 0;
}
