// Black-box latency under a virtual X server, for scripts/measure-latency.sh: presses a key in a
// window through XTest, at random intervals, and times what follows each press:
//   latency_probe sound WINDOW KEY PRESSES
//       the sound, read from standard input as raw 32-bit float mono samples at 48 kHz (what
//       parec records from a sink's monitor): each chunk is stamped as it arrives, the earliest
//       arrivals tie the samples to the clock, and the onset after each press is found over
//       what was heard just before it (audio/capture.h);
//   latency_probe photon WINDOW KEY PRESSES X Y WIDTH HEIGHT
//       the first change of that rectangle of the window's pixels, read through shared memory
//       every 0.2 ms; each press waits until the rectangle has held still for a while.
// Prints one line per press (its milliseconds, or "none"), then "median MS of FOUND/PRESSES".
//   latency_probe dropouts SECONDS
//       reads a steady tone from standard input as for sound, for that long, and prints how
//       many times it fell silent for 0.5 ms or more after it began.
// Clock: CLOCK_MONOTONIC. WINDOW is an X window id, as xdotool prints it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "audio/capture.h"

namespace {

using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC on Linux

constexpr int kSampleRate = 48000;
constexpr double kIntervalMin = 0.8;  // seconds between presses: past the shot's tail and the pump
constexpr double kIntervalSpread = 0.4;
constexpr auto kKeyHeld = std::chrono::milliseconds(40);
constexpr double kSearchSeconds = 0.25;     // a sound or picture later than this is none
constexpr double kBackgroundSeconds = 0.1;  // what is heard before a press sets the bar
constexpr float kAboveBackground = 3;       // the onset's magnitude over the background's peak
constexpr float kAudibleFloor = 0.02f;      // -34 dBFS: no speck in silence counts
constexpr auto kPollInterval = std::chrono::microseconds(200);
constexpr auto kStillFor = std::chrono::milliseconds(50);  // no change over three frames
constexpr int kShortestDropout = kSampleRate / 2000;       // 0.5 ms
constexpr float kToneQuiet = 0.01f;  // a 0.25 tone is under it for less than a sample a crossing

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Probe {
  Display* display = nullptr;
  Window window = 0;
  KeyCode key = 0;
  int presses = 0;
  std::mt19937 random{1};  // the same intervals for every program measured
};

void waitBeforePress(Probe& probe) {
  const double seconds =
      kIntervalMin + kIntervalSpread * std::uniform_real_distribution<double>(0, 1)(probe.random);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The moment is read just before the press leaves for the server.
Clock::time_point pressKey(Probe& probe) {
  const Clock::time_point at = Clock::now();
  XTestFakeKeyEvent(probe.display, probe.key, True, CurrentTime);
  XFlush(probe.display);
  return at;
}

void releaseKey(Probe& probe) {
  XTestFakeKeyEvent(probe.display, probe.key, False, CurrentTime);
  XFlush(probe.display);
}

// Prints every press's figure and their median; false when no press found anything.
bool report(const std::vector<double>& latencies, int presses) {
  std::vector<double> found;
  for (const double latency : latencies) {
    if (latency < 0) {
      std::printf("none\n");
    } else {
      std::printf("%.2f\n", latency);
      found.push_back(latency);
    }
  }
  if (found.empty()) {
    std::printf("median none of 0/%d\n", presses);
    return false;
  }
  std::sort(found.begin(), found.end());
  const size_t half = found.size() / 2;
  const double median = found.size() % 2 ? found[half] : (found[half - 1] + found[half]) / 2;
  std::printf("median %.2f of %zu/%d\n", median, found.size(), presses);
  return true;
}

// The capture as it arrives on standard input, each read stamped with the clock.
struct Capture {
  std::mutex lock;
  std::vector<float> samples;
  std::vector<std::pair<Clock::time_point, size_t>> arrivals;  // samples held after each read
  std::atomic<bool> stopping = false;
};

void readCapture(Capture& capture) {
  std::vector<char> pending;
  char chunk[4096];
  while (!capture.stopping) {
    const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
    if (got <= 0) return;
    const Clock::time_point at = Clock::now();
    pending.insert(pending.end(), chunk, chunk + got);
    const size_t whole = pending.size() / sizeof(float);
    const std::lock_guard hold(capture.lock);
    const size_t before = capture.samples.size();
    capture.samples.resize(before + whole);
    std::memcpy(capture.samples.data() + before, pending.data(), whole * sizeof(float));
    pending.erase(pending.begin(), pending.begin() + static_cast<long>(whole * sizeof(float)));
    capture.arrivals.emplace_back(at, capture.samples.size());
  }
}

// The moment sample 0 was heard: every read arrives after its last sample, late by however long
// the server, parec and the pipe took; the least late read tells the moment best.
Clock::time_point firstSampleMoment(const Capture& capture) {
  Clock::time_point earliest = Clock::time_point::max();
  for (const auto& [at, held] : capture.arrivals) {
    const auto span = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(held) / kSampleRate));
    earliest = std::min(earliest, at - span);
  }
  return earliest;
}

bool measureSound(Probe& probe) {
  Capture capture;
  std::thread reader(readCapture, std::ref(capture));
  // The capture runs a second before the first press, so the first has a background too.
  for (int i = 0; i < 100; ++i) {
    {
      const std::lock_guard hold(capture.lock);
      if (!capture.samples.empty()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::vector<Clock::time_point> pressed;
  for (int i = 0; i < probe.presses; ++i) {
    waitBeforePress(probe);
    pressed.push_back(pressKey(probe));
    std::this_thread::sleep_for(kKeyHeld);
    releaseKey(probe);
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(kSearchSeconds + 0.2));
  capture.stopping = true;
  reader.join();  // the monitor sends silence too, so the next read comes within milliseconds
  if (capture.samples.empty()) {
    std::fputs("latency_probe: no sound arrived on standard input\n", stderr);
    return false;
  }
  const Clock::time_point zero = firstSampleMoment(capture);
  std::vector<double> latencies;
  for (const Clock::time_point at : pressed) {
    const int from = static_cast<int>(millisecondsBetween(zero, at) * kSampleRate / 1000);
    const int onset =
        findOnset(capture.samples, {from, static_cast<int>(kSearchSeconds * kSampleRate),
                                    static_cast<int>(kBackgroundSeconds * kSampleRate),
                                    kAboveBackground, kAudibleFloor});
    latencies.push_back(onset < 0 ? -1 : 1000.0 * (onset - from) / kSampleRate);
  }
  return report(latencies, probe.presses);
}

bool countToneDropouts(double seconds) {
  Capture capture;
  std::thread reader(readCapture, std::ref(capture));
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  capture.stopping = true;
  reader.join();
  const auto begins = std::find_if(capture.samples.begin(), capture.samples.end(),
                                   [](float sample) { return std::abs(sample) >= kToneQuiet; });
  if (begins == capture.samples.end()) {
    std::fputs("latency_probe: no tone arrived on standard input\n", stderr);
    return false;
  }
  const std::vector<float> tone(begins, capture.samples.end());
  std::printf("%d dropouts in %.1f s\n", countDropouts(tone, kShortestDropout, kToneQuiet),
              static_cast<double>(tone.size()) / kSampleRate);
  return true;
}

// A rectangle of the window, read by the server into memory both sides share.
struct Grab {
  XShmSegmentInfo segment{};
  XImage* image = nullptr;
  int x = 0, y = 0;
  size_t bytes = 0;
};

bool startGrab(Probe& probe, Grab& grab, int x, int y, int width, int height) {
  if (!XShmQueryExtension(probe.display)) return false;
  const int screen = DefaultScreen(probe.display);
  grab.image = XShmCreateImage(probe.display, DefaultVisual(probe.display, screen),
                               DefaultDepth(probe.display, screen), ZPixmap, nullptr, &grab.segment,
                               width, height);
  if (!grab.image) return false;
  grab.bytes = static_cast<size_t>(grab.image->bytes_per_line) * height;
  grab.segment.shmid = shmget(IPC_PRIVATE, grab.bytes, IPC_CREAT | 0600);
  if (grab.segment.shmid < 0) return false;
  grab.segment.shmaddr = grab.image->data =
      static_cast<char*>(shmat(grab.segment.shmid, nullptr, 0));
  shmctl(grab.segment.shmid, IPC_RMID, nullptr);  // gone once both sides let go
  grab.segment.readOnly = False;
  grab.x = x;
  grab.y = y;
  return grab.image->data != reinterpret_cast<char*>(-1) &&
         XShmAttach(probe.display, &grab.segment);
}

std::vector<char> grabPixels(Probe& probe, Grab& grab) {
  if (!XShmGetImage(probe.display, probe.window, grab.image, grab.x, grab.y, AllPlanes)) return {};
  return {grab.image->data, grab.image->data + grab.bytes};
}

// The rectangle as it has stood unchanged for a while.
std::vector<char> stillPixels(Probe& probe, Grab& grab) {
  std::vector<char> seen = grabPixels(probe, grab);
  for (int tries = 0; tries < 100; ++tries) {
    std::this_thread::sleep_for(kStillFor);
    std::vector<char> now = grabPixels(probe, grab);
    if (now == seen) break;
    seen = std::move(now);
  }
  return seen;
}

bool measurePhoton(Probe& probe, int x, int y, int width, int height) {
  Grab grab;
  if (!startGrab(probe, grab, x, y, width, height)) {
    std::fputs("latency_probe: the X server reads no window through shared memory\n", stderr);
    return false;
  }
  std::vector<double> latencies;
  for (int i = 0; i < probe.presses; ++i) {
    waitBeforePress(probe);
    const std::vector<char> before = stillPixels(probe, grab);
    const Clock::time_point pressed = pressKey(probe);
    double latency = -1;
    for (;;) {
      std::this_thread::sleep_for(kPollInterval);
      const bool changed = grabPixels(probe, grab) != before;
      const double elapsed = millisecondsBetween(pressed, Clock::now());
      if (changed) latency = elapsed;
      if (changed || elapsed > 1000 * kSearchSeconds) break;
    }
    releaseKey(probe);
    latencies.push_back(latency);
  }
  XShmDetach(probe.display, &grab.segment);
  return report(latencies, probe.presses);
}

int usage() {
  std::fputs(
      "usage: latency_probe sound WINDOW KEY PRESSES < raw float mono 48 kHz\n"
      "       latency_probe photon WINDOW KEY PRESSES X Y WIDTH HEIGHT\n"
      "       latency_probe dropouts SECONDS < raw float mono 48 kHz\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "dropouts") {
    const double seconds = std::atof(argv[2]);
    if (!(seconds > 0 && seconds < 3600)) return usage();
    return countToneDropouts(seconds) ? 0 : 1;
  }
  if (argc < 5) return usage();
  const std::string mode = argv[1];
  const bool photon = mode == "photon";
  if (!(mode == "sound" && argc == 5) && !(photon && argc == 9)) return usage();
  Probe probe;
  probe.display = XOpenDisplay(nullptr);
  if (!probe.display) {
    std::fputs("latency_probe: no X display\n", stderr);
    return 1;
  }
  int event, error, major, minor;
  if (!XTestQueryExtension(probe.display, &event, &error, &major, &minor)) {
    std::fputs("latency_probe: the X server has no XTest\n", stderr);
    return 1;
  }
  probe.window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
  probe.key = XKeysymToKeycode(probe.display, XStringToKeysym(argv[3]));
  probe.presses = std::atoi(argv[4]);
  if (probe.window == 0 || probe.key == 0 || probe.presses < 1) return usage();
  const bool measured = photon ? measurePhoton(probe, std::atoi(argv[5]), std::atoi(argv[6]),
                                               std::atoi(argv[7]), std::atoi(argv[8]))
                               : measureSound(probe);
  XCloseDisplay(probe.display);
  return measured ? 0 : 1;
}
