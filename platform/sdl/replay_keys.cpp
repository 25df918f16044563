// The watcher's keys of a steered replay, by their place on the keyboard whatever the layout.
#include "platform/sdl/replay_keys.h"

namespace {

struct ReplayKeyRow {
  SDL_Scancode scancode;
  ReplayKey key;
};

constexpr ReplayKeyRow kReplayKeyTable[] = {
    {SDL_SCANCODE_SPACE, ReplayKey::PauseOrResume}, {SDL_SCANCODE_PERIOD, ReplayKey::StepForward},
    {SDL_SCANCODE_COMMA, ReplayKey::StepBack},      {SDL_SCANCODE_LEFTBRACKET, ReplayKey::Slower},
    {SDL_SCANCODE_RIGHTBRACKET, ReplayKey::Faster}, {SDL_SCANCODE_LEFT, ReplayKey::BackSeconds},
    {SDL_SCANCODE_RIGHT, ReplayKey::OnSeconds},     {SDL_SCANCODE_HOME, ReplayKey::ToStart},
    {SDL_SCANCODE_END, ReplayKey::ToEnd},
};

// SDL numbers the digit row 1 … 9 and then 0, and the keypad's the same way.
int digitOf(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
    return (scancode - SDL_SCANCODE_1 + 1) % 10;
  }
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) {
    return (scancode - SDL_SCANCODE_KP_1 + 1) % 10;
  }
  return -1;
}

}  // namespace

bool replayKeyFromSdl(SDL_Scancode scancode, ReplayKeyPress& press) {
  for (const ReplayKeyRow& row : kReplayKeyTable) {
    if (row.scancode != scancode) continue;
    press = {row.key, 0};
    return true;
  }
  const int digit = digitOf(scancode);
  if (digit < 0) return false;
  press = {ReplayKey::ToTenth, digit};
  return true;
}
