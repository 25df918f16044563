// The bodies of the fuzz targets: each takes any bytes, drives one input-facing piece of the game
// and checks what must hold whatever the bytes. The libFuzzer programs and the replay test share
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Returns nullptr when every check held, else what went wrong.
using FuzzBody = const char* (*)(const uint8_t* data, std::size_t size);

struct FuzzTarget {
  std::string_view name;  // also the folder name under fuzz/corpus and fuzz/regressions
  FuzzBody run;
};

// The bytes as the save file's text.
const char* fuzzSaveText(const uint8_t* data, std::size_t size);
// Little-endian header, then the records: int16 width, int16 height (each taken modulo 128),
// int32 byteSize, int32 x, y, w, h of the drawing rectangle, uint8 flags (bit 0: draw at the
// picture's own size), then 5-byte records to the end (a partial record is dropped).
const char* fuzzSprite(const uint8_t* data, std::size_t size);
// The bytes as a script of the headless driver; parsed only, never run.
const char* fuzzScript(const uint8_t* data, std::size_t size);
// The bytes as a recording given to qor --play: read and checked as the window's replay takes
// it, each frame's wait, and the steered replay's index of it; never played. The first eight bytes
// are also tried as an elapsed time.
const char* fuzzRecording(const uint8_t* data, std::size_t size);
// Little-endian header, then the text: uint8 flags (bit 0: x and y are raw doubles, else
// int16 quarter pixels), x, y, int8 pixelSize, uint32 colour, int8 align, then UTF-8 bytes up to
// the end or the first NUL.
const char* fuzzText(const uint8_t* data, std::size_t size);

// Little-endian doubles: the audio frame the list arrives before, then the list as
// platform/web/worklet_cues.h lays it out (past the end of the bytes, zeros).
const char* fuzzWorkletCues(const uint8_t* data, std::size_t size);

// The bytes as the options file's text.
const char* fuzzOptionsText(const uint8_t* data, std::size_t size);

// The bytes as a file dropped on the page to play: checked, played a little, steered and left.
const char* fuzzPageReplay(const uint8_t* data, std::size_t size);

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"save", fuzzSaveText},       {"sprite", fuzzSprite},
    {"script", fuzzScript},       {"recording", fuzzRecording},
    {"text", fuzzText},           {"worklet_cues", fuzzWorkletCues},
    {"options", fuzzOptionsText}, {"page_replay", fuzzPageReplay},
};

// The target of that name, or nullptr.
const FuzzTarget* findFuzzTarget(std::string_view name);
