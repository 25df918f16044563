// Options that change only how the game is shown, never its rules: the renderer and the captions
// read them; the options table in app/ sets them. Every one is off by default.
#pragma once

struct ViewOptions {
  bool captions = false;      // a caption for each sound that tells the player something
  bool lessFlashing = false;  // the scare fades in and out, hurt and muzzle flashes at half strength
  bool noShake = false;       // the screen never shakes
  bool timer = false;         // the level's and the run's time on screen
};

extern ViewOptions viewOptions;
