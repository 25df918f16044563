// F12: the current frame written as a PNG into the screenshots folder beside the save file.
#pragma once

#include <string>

#include "raster/canvas.h"

// The canvas that screenshots copy (the one the frame loop draws into) and the folder that holds
// their "screenshots" folder (the save file's). Sweeps what a kill left there.
void setUpScreenshots(const Canvas& canvas, const std::string& folder);

// Copies the canvas and writes it on a thread of its own; the frame loop waits only for the copy.
// A press while the last screenshot is still being written is dropped, and said so on stdout.
// The file is named by the local date and time, to the millisecond. True when one was started.
bool takeScreenshot();

// Waits until the screenshot being written (if any) is on disk: on the way out only.
void finishScreenshots();
