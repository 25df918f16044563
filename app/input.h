// The key and mouse table: what each key press and mouse message does to the game.
#pragma once

// The game's virtual-key codes. The window layer and the headless driver translate into these.
enum VirtualKey : int {
  kKeyEnter = 13,
  kKeyShift = 16,
  kKeyCtrl = 17,
  kKeyEsc = 27,
  kKeySpace = 32,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyC = 67,
  kKeyL = 76,
  kKeyM = 77,
  kKeyN = 78,
  kKeyO = 79,
  kKeyR = 82,
  kKeyS = 83,
  kKeyF11 = 122,
  // Keys of the game that no key of the default bindings stands for: the actions that the arrows
  // also do, on a key of the player's own, without the arrows' part in the cheat code.
  kKeyDodge = 136,
  kKeySensitivityDown = 137,
  kKeySensitivityUp = 138,
  // A controller button passed on as itself while the page of keys waits for one to bind:
  // this plus the PadButton.
  kKeyPadButton = 224,
};

// What the key table asks of the platform. The window layer and the driver each install theirs.
struct ShellActions {
  void (*toggleFullscreen)();  // F11
  void (*quit)();              // Esc on a screen that quits: must save and end the program
};
void setShellActions(const ShellActions& actions);

// The aim keys down, so that a held key's auto-repeats do not flip a toggled aim. A replay's
// keyframes keep it with the game, as a repeat after a seek must find the key as it was.
struct AimKeysDown {
  bool shift = false;
  bool ctrl = false;
};
extern AimKeysDown aimKeysDown;

void handleKeyDown(int virtualKey);  // auto-repeats are handled exactly like new presses
void handleKeyUp(int virtualKey);
// Mouse handlers take canvas coordinates (the window layer maps window positions first).
void handleMouseMove(int x, int y);
void handleMouseButtonDown(int x, int y, bool rightButton = false);
void handleMouseButtonUp();
void handleFocusLost();
