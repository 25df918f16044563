// Writing a canvas as a PNG file (screenshots, the driver's png command).
#pragma once

#include <string>

#include "raster/canvas.h"

// Returns false (and writes nothing usable) when the file cannot be written.
bool writePng(const Canvas& canvas, const std::string& path);
