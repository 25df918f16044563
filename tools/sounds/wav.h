// Writing interleaved stereo float samples as a 16-bit PCM WAV file.
#pragma once

#include <string>
#include <vector>

bool writeWav(const std::string& path, const std::vector<float>& stereo, int sampleRate);
