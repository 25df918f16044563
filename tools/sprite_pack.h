// Reading a picture's PNG and packing its pixels into maximal run-length records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/sprites.h"

// A picture as read from its file: row-major, top row first, bytes red, green, blue, alpha.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Reads the PNG at path, which must be exactly width × height. On failure returns false and
// leaves a message naming the file in error.
bool readPicture(const std::string& path, int width, int height, RgbaPicture& picture,
                 std::string& error);

// Maximal runs over the row-major pixels (a run goes on across row ends), each at most 255
// long. Transparent pixels are stored with blue, green and red 0, so they all run together.
std::vector<SpriteRun> packRuns(const std::vector<uint8_t>& rgba);
