// The WAV header is the canonical 44-byte RIFF one, little-endian.
#include "tools/sounds/wav.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// Shifting the value, rather than writing its memory, puts the low byte first whatever the host's
// byte order.
void put16(std::FILE* file, uint16_t value) {
  const unsigned char bytes[] = {static_cast<unsigned char>(value),
                                 static_cast<unsigned char>(value >> 8)};
  std::fwrite(bytes, 1, 2, file);
}

void put32(std::FILE* file, uint32_t value) {
  put16(file, static_cast<uint16_t>(value));
  put16(file, static_cast<uint16_t>(value >> 16));
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& stereo, int sampleRate) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(stereo.size() * 2);
  std::fwrite("RIFF", 1, 4, file);
  // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the samples.
  put32(file, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  put32(file, 16);
  put16(file, 1);  // PCM
  put16(file, 2);  // channels
  put32(file, static_cast<uint32_t>(sampleRate));
  // Bytes per second: two channels of two bytes make 4 per frame, so 44100 gives 176400.
  put32(file, static_cast<uint32_t>(sampleRate) * 4);
  put16(file, 4);
  put16(file, 16);
  std::fwrite("data", 1, 4, file);
  put32(file, dataBytes);
  for (const float sample : stereo) {
    // Clamping before scaling keeps the product within ±32767, which int16_t can hold; 0.5 gives
    // 16383, the fraction being dropped.
    put16(file,
          static_cast<uint16_t>(static_cast<int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767)));
  }
  return std::fclose(file) == 0;
}
