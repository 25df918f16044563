// qor --play: a recording replayed in the window at the pace it was recorded.
#pragma once

#include <string>
#include <vector>

#include "raster/canvas.h"
#include "shell/script.h"

// Reads and checks a recording. False, with the reason on standard error, when it cannot be read
// or holds a line that is not a recording's (savedir, dump, hash, png belong to the driver).
bool loadRecording(const std::string& path, std::vector<Command>& commands);

// Plays the recording in the window: each frame waits for its recorded elapsed time, and the
// player's input is ignored until the recording ends; then the game is the player's, unless the
// recording ended it. False when an expect-hash found another frame (said on standard error).
bool watchRecording(const std::vector<Command>& commands, Canvas& canvas);
