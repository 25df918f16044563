// Fuzz target: any bytes as the save file's text.
#include <cmath>
#include <cstdio>

#include "fuzz/targets.h"
#include "shell/save.h"

namespace {

constexpr double kDefaultSens = 0.6;

// A loaded sensitivity is a whole number of hundredths, 1 … INT32_MAX.
bool isHundredths(double sens) {
  const double hundredths = std::round(sens * 100);
  return hundredths >= 1 && hundredths <= INT32_MAX && hundredths / 100.0 == sens;
}

}  // namespace

const char* fuzzSaveText(const uint8_t* data, std::size_t size) {
  int32_t knockdowns = -1;
  double sens = kDefaultSens;
  parseSaveText(reinterpret_cast<const char*>(data), size, knockdowns, sens);
  const bool sensLoaded = sens != kDefaultSens;
  if (sensLoaded && !isHundredths(sens)) return "the loaded sensitivity is not hundredths above 0";

  // The save's line for the values read must read back as the same values.
  char line[32];
  const int hundredths = sensLoaded ? savedHundredths(sens) : 60;
  const int length = std::snprintf(line, sizeof line, "%d %d\n", knockdowns, hundredths);
  int32_t againKnockdowns = -1;
  double againSens = 0;
  parseSaveText(line, static_cast<std::size_t>(length), againKnockdowns, againSens);
  if (againKnockdowns != knockdowns) return "the knock-downs do not survive a save and a load";
  if (againSens != sens) return "the sensitivity does not survive a save and a load";
  return nullptr;
}
