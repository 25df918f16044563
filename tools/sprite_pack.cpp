// Reading a picture's PNG and packing its pixels into maximal run-length records.
#include "tools/sprite_pack.h"

#include <png.h>

namespace {

// packRuns opens a new record at this count, so 300 equal pixels become runs of 255 and 45.
constexpr int kMaxRunLength = 255;

SpriteRun recordOfPixel(const uint8_t* rgba) {
  const uint8_t alpha = rgba[3];
  // Hidden colours are dropped so that sameColor matches transparent pixels whose colour bytes
  // differ in the file.
  if (alpha == 0) return SpriteRun{1, 0, 0, 0, 0};
  return SpriteRun{1, rgba[2], rgba[1], rgba[0], alpha};
}

// Leaves count out, because a growing run is compared with a single pixel whose count is 1.
bool sameColor(const SpriteRun& a, const SpriteRun& b) {
  return a.blue == b.blue && a.green == b.green && a.red == b.red && a.alpha == b.alpha;
}

}  // namespace

bool readPicture(const std::string& path, int width, int height, RgbaPicture& picture,
                 std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": cannot read the PNG (" + image.message + ")";
    return false;
  }
  if (image.width != static_cast<png_uint_32>(width) ||
      image.height != static_cast<png_uint_32>(height)) {
    error = path + ": is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            ", must be " + std::to_string(width) + "x" + std::to_string(height);
    png_image_free(&image);
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE, which depends on it: at 4 bytes per pixel, 2x3 needs 24
  // bytes.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    error = path + ": cannot decode the PNG (" + image.message + ")";
    png_image_free(&image);
    return false;
  }
  // The picture is touched only from here on, so a failed read leaves its earlier contents alone.
  picture.width = width;
  picture.height = height;
  picture.rgba = std::move(rgba);
  return true;
}

std::vector<SpriteRun> packRuns(const std::vector<uint8_t>& rgba) {
  std::vector<SpriteRun> runs;
  // Adding to i, rather than subtracting from size(), avoids unsigned wraparound on empty input,
  // which yields no runs.
  for (size_t i = 0; i + 4 <= rgba.size(); i += 4) {
    const SpriteRun pixel = recordOfPixel(&rgba[i]);
    if (!runs.empty() && runs.back().count < kMaxRunLength && sameColor(runs.back(), pixel)) {
      ++runs.back().count;
    } else {
      runs.push_back(pixel);
    }
  }
  return runs;
}
