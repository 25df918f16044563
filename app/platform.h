// What a platform supplies to run the game, and the one start-up every platform calls. The SDL
// window (platform/sdl/), the page (platform/web/) and the headless driver
// (tools/headless/) each fill in this list; a new platform does the same:
//   1. seedRandom with its seed (the clock, or a recording's), before anything draws from it;
//   2. its ShellActions (app/input.h): what F11 and a quit from the game do;
//   3. the save folder (setSaveFolder in app/save.h), then startGame below;
//   4. input through the feed calls of app/recording.h, in canvas coordinates;
//   5. frames through feedFrame, showing the canvas offset by the frame's shake (app/present.h);
//   6. if it has sound, a cue sink (setCueSink in app/sound.h) and a device fed by the mixer.
#pragma once

// The start-up reset: the record to its start-up values, then the save loaded over them.
void startGame();
