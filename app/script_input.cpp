/*
 * Carries out one parsed command on the game's global state. Some kinds write a global directly
 * (language, sound switch, bindings, a game field), while keys and the mouse go through the input
 * handlers. Since a reset restores the default language and recorded options, commands that choose
 * them must come after it.
 */
#include "app/script_input.h"

#include "app/input.h"
#include "app/keys_menu.h"
#include "app/options.h"
#include "app/sound.h"
#include "game/fields.h"
#include "game/game.h"
#include "game/texts.h"

bool applyGameInput(const Command& command) {
  switch (command.kind) {
    case CommandKind::Seed:
      seedRandom(command.seed);
      return true;
    // A recording names its language and its options after the reset; one made before there was
    // a choice was played with the defaults, whatever the watching player has chosen.
    case CommandKind::Reset:
      initGameState();
      language = kDefaultLanguage;
      resetRecordedOptions();
      return true;
    case CommandKind::Option:
      setOptionValue(*command.option, command.optionValue);
      return true;
    case CommandKind::Bind:
      keyBindings.keys[command.action] = command.boundKeys;
      // A bind that names no pad button leaves the action's present one alone.
      if (command.boundPad != kPadUnchanged) keyBindings.pads[command.action] = command.boundPad;
      return true;
    case CommandKind::Press:
      // A result of 0 means the press reaches no game key, and the command still counts as carried
      // out.
      if (const int key = gameKeyForPress(command.pressedKey)) handleKeyDown(key);
      return true;
    case CommandKind::Release:
      if (const int key = gameKeyForPress(command.pressedKey)) handleKeyUp(key);
      return true;
    case CommandKind::Language:
      language = command.language;
      return true;
    case CommandKind::Set:
      storeFieldValue(game, *command.field, command.value);
      return true;
    case CommandKind::Sound:
      // Set directly, because toggleSound would also save the progress and show a banner on a
      // level.
      soundOn = command.on;
      return true;
    case CommandKind::Key:
      handleKeyDown(command.key);
      return true;
    case CommandKind::KeyUp:
      handleKeyUp(command.key);
      return true;
    case CommandKind::MouseDown:
      handleMouseButtonDown(command.x, command.y, command.rightButton);
      return true;
    case CommandKind::MouseUp:
      // The parsed position and button are not used for a release.
      handleMouseButtonUp();
      return true;
    case CommandKind::MouseMove:
      handleMouseMove(command.x, command.y);
      return true;
    case CommandKind::FocusLost:
      handleFocusLost();
      return true;
    default:
      return false;
  }
}
