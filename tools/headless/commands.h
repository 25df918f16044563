// Carrying out the driver's commands on the game, as the window would.
#pragma once

#include "app/script.h"
#include "raster/canvas.h"

// FrameDiffers: an expect-hash found another frame than the script expected.
enum class Outcome { Continue, Quit, Failed, FrameDiffers };

// Start-up as the game: random source seeded with 1, pictures decoded, the state reset as with
// no save file (until savedir names a folder, none is read, written or deleted); the driver's
// stand-ins for the window installed.
void startDriver();

// The last frame the driver drew (black before the first).
const Canvas& driverCanvas();

// Quit means the program ends as the game does when its window is destroyed: saved, code 0.
Outcome runCommand(const Command& command);
