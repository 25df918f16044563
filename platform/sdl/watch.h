// qor --play: a recording replayed in the window at the pace it was recorded.
#pragma once

#include "app/recording_text.h"
#include "raster/canvas.h"

// How a watched recording ended. Stopped: the window was closed (the close box, SIGTERM) before
// the recording ended it or handed it over, so what was left went unchecked.
enum class Watched { Same, Differs, Stopped };

// Plays the recording in the window: each frame waits for its recorded elapsed time (at most the
// game's largest dt), and the player's input is ignored until the recording ends; then the game
// is the player's, unless the recording ended it. Differs when an expect-hash found another frame;
// each check, a frame that differs and a recording with nothing to check are said on standard
// output or error.
Watched watchRecording(CheckedRecording recording, Canvas& canvas);
