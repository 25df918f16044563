// What steering a replay costs: a seek anywhere in a ten-minute recording once it has run, the
// worst seek (a whole keyframe interval to play), and the keyframes' memory for an hour.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/input.h"
#include "app/present.h"
#include "app/replay_control.h"
#include "app/save.h"
#include "render/sprites.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kTenMinutes = 10 * 60 * kFramesPerSecond;
constexpr double kHour = 3600.0;

// Ten minutes at the window's 60 frames a second, played by the input of the recorded
// play-through over and over: both levels, deaths, scares and restarts.
std::string tenMinuteRecording() {
  std::ifstream in(std::filesystem::path(QOR_SOURCE_DIR) / "tests/fixtures/playthrough.txt");
  std::vector<std::string> inputs;  // "" stands for one frame
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "frames" || command == "frame") {
      int count = 1;
      if (command == "frames") words >> count;
      inputs.insert(inputs.end(), std::size_t(count) * 3, "");
    } else if (command == "key" || command == "keyup" || command.starts_with("mouse") ||
               command == "focuslost") {
      inputs.push_back(line);
    }
  }
  std::string text = std::string(kRecordingHeader) + "\nseed 7\nreset\n";
  for (int frames = 0; frames < kTenMinutes;) {
    for (const std::string& input : inputs) {
      if (!input.empty()) {
        text += input + "\n";
      } else if (frames++ < kTenMinutes) {
        text += "frame 0.0166666666666667\n";
      }
    }
  }
  return text;
}

struct Played {
  Replay replay;
  Canvas canvas;
};

// The recording run through once, as a watcher's first pass does, taking every keyframe.
Played& playedOnce() {
  static Played* played = [] {
    decodeAllSprites();
    setShellActions({toggleWindowlessFullscreen, [] {}});
    keepNoSave();
    CheckedRecording recording;
    ScriptError error;
    if (!checkRecording(tenMinuteRecording(), recording, error)) std::abort();
    auto* result = new Played{{}, makeCanvas(kCanvasWidth, kCanvasHeight)};
    startReplay(result->replay, recording);
    while (playReplay(result->replay, result->canvas) != ReplayStep::Ended) {
    }
    return result;
  }();
  return *played;
}

void seekAndLand(Played& played, int frame) {
  seekReplay(played.replay, frame);
  while (!advanceSeek(played.replay, played.canvas, kKeyframeFrames)) {
  }
}

// Targets spread over the whole recording in a fixed scrambled order, back and forth.
void BM_SeekAnywhereInTenMinutes(benchmark::State& state) {
  Played& played = playedOnce();
  const int count = replayFrameCount(played.replay);
  uint32_t scramble = 12345;
  for (auto _ : state) {
    scramble = scramble * 214013u + 2531011u;
    seekAndLand(played, 1 + static_cast<int>((scramble >> 8) % uint32_t(count)));
    benchmark::DoNotOptimize(played.canvas.pixels.data());
  }
  state.counters["frames"] = count;
}

// The farthest a seek ever plays: to the frame just before a keyframe, from the one before it.
void BM_SeekAWholeKeyframeInterval(benchmark::State& state) {
  Played& played = playedOnce();
  const int intervals = replayFrameCount(played.replay) / kKeyframeFrames;
  int interval = 1;
  for (auto _ : state) {
    seekAndLand(played, interval * kKeyframeFrames);
    interval = interval % (intervals - 1) + 1;
    benchmark::DoNotOptimize(played.canvas.pixels.data());
  }
}

// The keyframes' memory: what the ten minutes took, and what an hour at the same frame rate
// takes (one keyframe every kKeyframeFrames frames, each of one size).
void BM_KeyframeMemory(benchmark::State& state) {
  Played& played = playedOnce();
  for (auto _ : state) benchmark::DoNotOptimize(played.replay.keyframes.data());
  const double bytes = static_cast<double>(played.replay.keyframes.capacity() * sizeof(Keyframe));
  const double hourKeyframes = kHour * kFramesPerSecond / kKeyframeFrames + 1;
  state.counters["keyframe_bytes"] = sizeof(Keyframe);
  state.counters["ten_minutes_MB"] = bytes / 1e6;
  state.counters["hour_MB"] = hourKeyframes * sizeof(Keyframe) / 1e6;
}

}  // namespace

BENCHMARK(BM_SeekAnywhereInTenMinutes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekAWholeKeyframeInterval)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyframeMemory)->Iterations(1);
