// The table of one-shot sounds. Levels are set so that the loudest moment of play, a shot over
// the chainsaw's wind-up, the scare and the heartbeat, stays below full scale.
#include "audio/sounds.h"

#include <algorithm>

namespace {

using enum Wave;

// Each row: wave, from Hz, to Hz, sweep, delay, attack, decay, length, gain, gate Hz.
// clang-format off
constexpr Sound kShotHip = {{
    {Noise, 9000, 400, 0.15f, 0, 0.001f, 0.05f, 0.35f, 0.87f, 0},   // blast
    {Sine, 120, 42, 0.12f, 0, 0.001f, 0.09f, 0.35f, 0.47f, 0},      // body
    {Noise, 1400, 180, 0.3f, 0.02f, 0.01f, 0.16f, 0.5f, 0.25f, 0},  // the room answers
}, 3};

// Raised to the sights the shot is heard closer: a sharper crack over the same body.
constexpr Sound kShotRaised = {{
    {Noise, 14000, 600, 0.1f, 0, 0.0005f, 0.04f, 0.3f, 0.79f, 0},
    {Sine, 140, 45, 0.1f, 0, 0.001f, 0.08f, 0.3f, 0.47f, 0},
    {Noise, 1600, 200, 0.3f, 0.02f, 0.01f, 0.14f, 0.45f, 0.22f, 0},
}, 3};

constexpr Sound kDryClick = {{
    {Noise, 7000, 7000, 0, 0, 0.0005f, 0.004f, 0.03f, 0.30f, 0},
    {Square, 2300, 1900, 0.02f, 0, 0.0005f, 0.008f, 0.04f, 0.06f, 0},
}, 2};

constexpr Sound kShellIn = {{
    {Noise, 5000, 2000, 0.03f, 0, 0.0005f, 0.01f, 0.05f, 0.22f, 0},         // the shell slides
    {Square, 1250, 1100, 0.03f, 0.035f, 0.0005f, 0.015f, 0.06f, 0.05f, 0},  // and seats
    {Noise, 2500, 800, 0.04f, 0.035f, 0.0005f, 0.02f, 0.06f, 0.18f, 0},
}, 3};

constexpr Sound kPump = {{
    {Noise, 4000, 1200, 0.05f, 0, 0.001f, 0.025f, 0.08f, 0.30f, 0},    // back
    {Square, 700, 500, 0.05f, 0, 0.001f, 0.02f, 0.06f, 0.05f, 0},
    {Noise, 5000, 1500, 0.05f, 0.11f, 0.001f, 0.03f, 0.1f, 0.34f, 0},  // and forward
    {Square, 900, 600, 0.05f, 0.11f, 0.001f, 0.025f, 0.08f, 0.06f, 0},
}, 4};

constexpr Sound kFlashlightClick = {{
    {Noise, 8000, 8000, 0, 0, 0.0003f, 0.003f, 0.02f, 0.25f, 0},
    {Sine, 3200, 2600, 0.01f, 0, 0.0003f, 0.006f, 0.03f, 0.05f, 0},
}, 2};

constexpr Sound kDodgeStep = {{
    {Noise, 300, 2500, 0.18f, 0, 0.12f, 0.08f, 0.32f, 0.28f, 0},  // the body swings aside
    {Sine, 90, 50, 0.05f, 0.2f, 0.002f, 0.05f, 0.15f, 0.22f, 0},  // the foot lands
}, 2};

constexpr Sound kStrikeHit = {{
    {Noise, 6000, 400, 0.25f, 0, 0.001f, 0.09f, 0.5f, 0.40f, 0},
    {Sine, 80, 30, 0.2f, 0, 0.002f, 0.15f, 0.55f, 0.35f, 0},
    {Saw, 260, 110, 0.3f, 0, 0.002f, 0.12f, 0.45f, 0.18f, 0},  // the chain bites
}, 3};

constexpr Sound kStrikeMissed = {{
    {Noise, 2800, 350, 0.3f, 0, 0.06f, 0.1f, 0.4f, 0.32f, 0},  // the blade passes
    {Saw, 180, 120, 0.3f, 0, 0.05f, 0.1f, 0.35f, 0.06f, 0},
}, 2};

constexpr Sound kStalkerHit = {{
    {Sine, 240, 95, 0.08f, 0, 0.001f, 0.06f, 0.2f, 0.30f, 0},
    {Noise, 1800, 400, 0.06f, 0, 0.001f, 0.03f, 0.12f, 0.45f, 0},
}, 2};

constexpr Sound kStalkerDown = {{
    {MuffledSaw, 130, 28, 0.9f, 0, 0.005f, 0.4f, 1.1f, 0.24f, 0},  // the engine dies away
    {Sine, 65, 35, 0.2f, 0.25f, 0.003f, 0.15f, 0.5f, 0.34f, 0},  // the body hits the floor
    {Noise, 2500, 500, 0.3f, 0.25f, 0.003f, 0.1f, 0.4f, 0.85f, 0},
}, 3};

constexpr Sound kCoverShot = {{
    {Noise, 10000, 1500, 0.03f, 0, 0.0005f, 0.02f, 0.1f, 0.40f, 0},   // the crack
    {Sine, 900, 300, 0.02f, 0, 0.0005f, 0.015f, 0.05f, 0.10f, 0},
    {Noise, 3500, 800, 0.35f, 0.05f, 0.01f, 0.15f, 0.4f, 0.22f, 23},  // debris falls
}, 3};

constexpr Sound kCoverBreaks = {{
    {Noise, 5000, 180, 1.0f, 0, 0.002f, 0.35f, 1.4f, 0.36f, 0},
    {Sine, 55, 30, 0.8f, 0, 0.005f, 0.35f, 1.2f, 0.24f, 0},
    {Noise, 3000, 600, 0.8f, 0.15f, 0.02f, 0.4f, 1.3f, 0.18f, 17},  // the pieces come down
}, 3};

constexpr Sound kGunmanShotHit = {{
    {Noise, 9000, 350, 0.12f, 0, 0.0005f, 0.05f, 0.35f, 0.50f, 0},
    {Sine, 100, 35, 0.2f, 0.01f, 0.002f, 0.14f, 0.5f, 0.36f, 0},  // it lands on the player
    {Noise, 2500, 500, 0.4f, 0.03f, 0.01f, 0.2f, 0.6f, 0.45f, 0},
}, 3};

constexpr Sound kGunmanShotDodged = {{
    {Noise, 9000, 500, 0.1f, 0, 0.0005f, 0.04f, 0.3f, 0.45f, 0},
    {Sine, 2600, 900, 0.35f, 0.02f, 0.005f, 0.18f, 0.4f, 0.08f, 0},  // the ricochet whistles off
}, 2};

constexpr Sound kGunmanHit = {{
    {Sine, 240, 110, 0.07f, 0, 0.001f, 0.05f, 0.18f, 0.28f, 0},
    {Noise, 2500, 500, 0.05f, 0, 0.001f, 0.025f, 0.1f, 0.26f, 0},
}, 2};

constexpr Sound kGunmanDefeated = {{
    {Groan, 170, 45, 1.0f, 0, 0.02f, 0.4f, 1.1f, 0.16f, 0},       // a last groan
    {Sine, 60, 32, 0.25f, 0.45f, 0.003f, 0.18f, 0.6f, 0.34f, 0},  // and the fall
    {Noise, 2400, 500, 0.3f, 0.45f, 0.003f, 0.12f, 0.5f, 0.85f, 0},
}, 3};

// Two saws a semitone apart, rising together as they fade; it ends as the blackout begins.
constexpr Sound kScareFace = {{
    {Saw, 233, 330, 0.5f, 0, 0.005f, 0.25f, 0.55f, 0.12f, 0},
    {Saw, 247, 350, 0.5f, 0, 0.005f, 0.25f, 0.55f, 0.12f, 0},
    {Noise, 6000, 2000, 0.5f, 0, 0.002f, 0.12f, 0.55f, 0.18f, 0},
    {Sine, 55, 40, 0.5f, 0, 0.01f, 0.3f, 0.55f, 0.16f, 0},
}, 4};

constexpr Sound kDeathSting = {{
    {Triangle, 440, 110, 1.4f, 0, 0.01f, 0.8f, 1.8f, 0.14f, 0},
    {Triangle, 523, 131, 1.4f, 0, 0.01f, 0.8f, 1.8f, 0.10f, 0},
    {Sine, 55, 41, 1.5f, 0, 0.05f, 0.9f, 1.8f, 0.13f, 0},
}, 3};

constexpr Sound kClearedSting = {{
    {Triangle, 523, 523, 0, 0, 0.005f, 0.25f, 0.5f, 0.14f, 0},      // C
    {Triangle, 659, 659, 0, 0.12f, 0.005f, 0.25f, 0.5f, 0.14f, 0},  // E
    {Triangle, 784, 784, 0, 0.24f, 0.005f, 0.35f, 0.6f, 0.155f, 0},  // G
}, 3};

constexpr Sound kEndingSting = {{
    {Triangle, 523, 523, 0, 0, 0.005f, 0.3f, 0.6f, 0.13f, 0},
    {Triangle, 659, 659, 0, 0.15f, 0.005f, 0.3f, 0.6f, 0.13f, 0},
    {Triangle, 784, 784, 0, 0.3f, 0.005f, 0.4f, 0.7f, 0.13f, 0},
    {Triangle, 1047, 1047, 0, 0.45f, 0.005f, 0.6f, 1.2f, 0.155f, 0},
}, 4};

constexpr Sound kSensitivityTick = {{
    {Sine, 1800, 1500, 0.02f, 0, 0.0005f, 0.01f, 0.04f, 0.10f, 0},
}, 1};

// The trigger meets nothing: a short, dry tick with a little body, softer than the empty click.
constexpr Sound kShotRefused = {{
    {Noise, 4000, 2500, 0.01f, 0, 0.0005f, 0.003f, 0.025f, 0.25f, 0},
    {Sine, 900, 650, 0.015f, 0, 0.0005f, 0.006f, 0.03f, 0.06f, 0},
}, 2};

constexpr Sound kHeartbeat = {{
    {Sine, 70, 42, 0.08f, 0, 0.004f, 0.06f, 0.2f, 0.20f, 0},       // lub
    {Sine, 280, 230, 0.03f, 0, 0.002f, 0.025f, 0.08f, 0.14f, 0},  // its knock, heard on
    {Sine, 62, 38, 0.08f, 0.24f, 0.004f, 0.05f, 0.18f, 0.14f, 0},  // dub    small speakers too
    {Sine, 260, 220, 0.03f, 0.24f, 0.002f, 0.02f, 0.07f, 0.10f, 0},
}, 4};
// clang-format on

// In the order of the event kinds.
constexpr const Sound* kEventSounds[] = {
    &kShotHip,         &kShotRaised,      &kDryClick,    &kShellIn,       &kPump,
    &kFlashlightClick, &kDodgeStep,       &kStrikeHit,   &kStrikeMissed,  &kStalkerHit,
    &kStalkerDown,     &kCoverShot,       &kCoverBreaks, &kGunmanShotHit, &kGunmanShotDodged,
    &kGunmanHit,       &kGunmanDefeated,  &kScareFace,   &kDeathSting,    &kClearedSting,
    &kEndingSting,     &kSensitivityTick, &kShotRefused,
};
static_assert(sizeof kEventSounds / sizeof kEventSounds[0] == kEventKindCount);

}  // namespace

const Sound* soundForCue(CueKind kind) {
  const int index = static_cast<int>(kind);
  return index >= 0 && index < kEventKindCount ? kEventSounds[index] : nullptr;
}

const Sound& heartbeatSound() {
  return kHeartbeat;
}

float soundLength(const Sound& sound) {
  float end = 0;
  for (int i = 0; i < sound.layerCount; ++i) {
    end = std::max(end, sound.layers[i].delay + sound.layers[i].length);
  }
  return end;
}
