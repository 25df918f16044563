// Keyframes of a replay: copies of every piece of state that the feed calls and the frame can
// change, so a replay can return to an earlier moment and play on exactly as it first played.
#pragma once

#include <cstddef>
#include <tuple>

#include "app/bindings.h"
#include "app/input.h"
#include "app/keys_menu.h"
#include "app/options.h"
#include "app/options_menu.h"
#include "app/sound.h"
#include "audio/mixer.h"
#include "game/captions.h"
#include "game/cues.h"
#include "game/game.h"
#include "game/texts.h"
#include "game/view_options.h"

// Every global the game's input, frame and drawing write, in one list: a new one is one more
// entry here and nothing else. The window's own state (its size, fullscreen on the desktop) and
// the save's folder are the platform's and stay out.
inline auto everyReplayedGlobal() {
  return std::tie(game, randomState, language, soundOn, screenHeard, pendingCues, viewOptions,
                  captionBoard, playOptions, optionsCursor, keyBindings, keysPage, aimKeysDown);
}

template <typename References>
struct ValuesOf;
template <typename... Types>
struct ValuesOf<std::tuple<Types&...>> {
  using type = std::tuple<Types...>;
};

// The values of every replayed global at one moment.
using GameSnapshot = ValuesOf<decltype(everyReplayedGlobal())>::type;

GameSnapshot takeSnapshot();
void restoreSnapshot(const GameSnapshot& snapshot);

// A replay's moment: the game after `frame` frames of the recording have run, the command to
// carry out next, and the replay's own mixer as it stood then in the recording's time.
struct Keyframe {
  int frame = 0;
  std::size_t nextCommand = 0;
  GameSnapshot state;
  Mixer sound;
  double samplesOwed = 0;  // the fraction of a sample the frames so far have not yet mixed
};
