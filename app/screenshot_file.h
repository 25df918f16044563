// A screenshot's file: named by the local time, never written over another file, never left cut
// under its final name.
#pragma once

#include <chrono>
#include <string>

#include "raster/canvas.h"

// "2024-05-01_21-07-33_042": the local date and time to the millisecond, which sorts by time and
// holds no character a file system refuses.
std::string screenshotStem(std::chrono::system_clock::time_point when);

// Writes the canvas into the folder (made when missing) as "<stem>.png", or as "<stem>_2.png",
// "<stem>_3.png" … when the name is taken (the clock stood still or stepped back): the file is
// written whole under a temporary name and only then given a free final name. Returns the path
// written, or "" with why in a few words.
std::string writeScreenshotFile(const Canvas& canvas, const std::string& folder,
                                const std::string& stem, std::string& why);

// Removes the temporary files of screenshots that a kill cut short, once they are old enough that
// no copy of the game running meanwhile is still writing them.
void removeStaleScreenshotTemporaries(const std::string& folder);
