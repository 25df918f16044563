// The least an SDL2 program does to answer a key with a sound: the yardstick for the game's key
// to sound. It opens a window and the default audio device at 48 kHz with buffers of the given
// frames (256 unless told), and starts a 1 ms click at the first sample of the buffer mixed
// after each key press. With "tone" it also plays a steady 1 kHz sine throughout, whose capture
// shows every buffer that came too late as a gap.
#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kClickFrames = 48;  // 1 ms at 48 kHz
constexpr float kClickLevel = 0.5f;
constexpr double kToneStep = 2 * 3.14159265358979 * 1000 / 48000;  // radians a frame
constexpr float kToneLevel = 0.25f;

std::atomic<bool> keyPressed = false;
bool tonePlays = false;
int clickFramesLeft = 0;  // the audio thread's own
double tonePhase = 0;     // the audio thread's own

void SDLCALL fillBuffer(void*, Uint8* stream, int bytes) {
  float* stereo = reinterpret_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (keyPressed.exchange(false)) clickFramesLeft = kClickFrames;
  for (int i = 0; i < frames; ++i) {
    float value = clickFramesLeft > 0 ? kClickLevel : 0.0f;
    if (clickFramesLeft > 0) --clickFramesLeft;
    if (tonePlays) {
      value += kToneLevel * static_cast<float>(std::sin(tonePhase));
      tonePhase = std::fmod(tonePhase + kToneStep, 2 * 3.14159265358979);
    }
    stereo[2 * i] = stereo[2 * i + 1] = value;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 256;
  tonePlays = argc > 2 && std::strcmp(argv[2], "tone") == 0;
  if (frames < 16 || frames > 8192 || argc > 3 || (argc > 2 && !tonePlays)) {
    std::fputs("usage: key_to_sound [FRAMES [tone]], 16 to 8192 frames a buffer\n", stderr);
    return 2;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("key to sound", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, 960, 600, 0);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 26, 26, 29));
  SDL_UpdateWindowSurface(window);
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = static_cast<Uint16>(frames);
  wanted.callback = fillBuffer;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    std::fprintf(stderr, "key_to_sound: %s\n", SDL_GetError());
    return 1;
  }
  SDL_PauseAudioDevice(device, 0);
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat) keyPressed = true;
  }
  SDL_CloseAudioDevice(device);
  return 0;
}
