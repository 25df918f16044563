// Options that change only how the game is shown, never its rules: the renderer and the captions
// read them; the options table in app/ sets them. Every one is off by default.
#pragma once

struct ViewOptions {
  // A caption for each sound that tells the player something.
  bool captions = false;
  // The scare fades in and out, the hurt and muzzle flashes at half strength.
  bool lessFlashing = false;
  // The screen never shakes.
  bool noShake = false;
  // The level's and the run's time on screen.
  bool timer = false;
};

extern ViewOptions viewOptions;
