// Writing a canvas as a PNG file (screenshots, the driver's png command).
#pragma once

#include <cstdio>
#include <string>

#include "raster/canvas.h"

// Returns false (and writes nothing usable) when the file cannot be written.
bool writePng(const Canvas& canvas, const std::string& path);

// Writes the PNG into an open stream, which stays open: false when it cannot be written.
bool writePngToStream(const Canvas& canvas, std::FILE* stream);
