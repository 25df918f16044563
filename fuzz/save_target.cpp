// Fuzz target: any bytes as the save file's text.
#include <cmath>
#include <string>

#include "app/save.h"
#include "fuzz/targets.h"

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

  const char* text = reinterpret_cast<const char*>(data);
  const bool sound = soundSwitchFromSaveText(text, size);
  const Language language = languageFromSaveText(text, size);

  // The save's line for the values read must read back as the same values.
  const int hundredths = sensLoaded ? savedHundredths(sens) : 60;
  const std::string line = saveLine(knockdowns, hundredths, sound, language);
  int32_t againKnockdowns = -1;
  double againSens = 0;
  parseSaveText(line.data(), line.size(), againKnockdowns, againSens);
  if (againKnockdowns != knockdowns) return "the knock-downs do not survive a save and a load";
  if (againSens != sens) return "the sensitivity does not survive a save and a load";
  if (soundSwitchFromSaveText(line.data(), line.size()) != sound) {
    return "the sound switch does not survive a save and a load";
  }
  if (languageFromSaveText(line.data(), line.size()) != language) {
    return "the language does not survive a save and a load";
  }
  return nullptr;
}
