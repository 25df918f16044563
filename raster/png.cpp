// Writing a canvas as a PNG file (screenshots, the driver's png command).
#include "raster/png.h"

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Rows of 8-bit red, green, blue from the canvas's 0x00RRGGBB pixels.
std::vector<uint8_t> rgbBytes(const Canvas& canvas) {
  std::vector<uint8_t> bytes;
  bytes.reserve(canvas.pixels.size() * 3);
  for (Pixel pixel : canvas.pixels) {
    bytes.push_back(static_cast<uint8_t>(pixel >> 16));
    bytes.push_back(static_cast<uint8_t>(pixel >> 8));
    bytes.push_back(static_cast<uint8_t>(pixel));
  }
  return bytes;
}

png_image describeCanvas(const Canvas& canvas) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(canvas.width);
  image.height = static_cast<png_uint_32>(canvas.height);
  image.format = PNG_FORMAT_RGB;
  return image;
}

}  // namespace

// libpng's simplified writer reports errors by its return value, so no long jumps cross our code.
bool writePng(const Canvas& canvas, const std::string& path) {
  if (canvas.width <= 0 || canvas.height <= 0) return false;
  const std::vector<uint8_t> bytes = rgbBytes(canvas);
  png_image image = describeCanvas(canvas);
  const int written =
      png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), canvas.width * 3, nullptr);
  png_image_free(&image);
  return written != 0;
}

bool writePngToStream(const Canvas& canvas, std::FILE* stream) {
  if (canvas.width <= 0 || canvas.height <= 0) return false;
  const std::vector<uint8_t> bytes = rgbBytes(canvas);
  png_image image = describeCanvas(canvas);
  const int written =
      png_image_write_to_stdio(&image, stream, 0, bytes.data(), canvas.width * 3, nullptr);
  png_image_free(&image);
  return written != 0 && std::fflush(stream) == 0;
}
