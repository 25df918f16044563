// Recordings: the session written as a script of the headless driver while the game runs, and
// the one way a platform layer feeds input and frames to the game, so nothing escapes the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/frame.h"
#include "raster/canvas.h"

// Opens the file at path for a recording and writes its first lines: the header and the game's
// version. False, with the reason in problem and no recording, when path is the save file's own
// (every save would replace the recording), names anything but a regular file (a folder, a FIFO,
// a device such as /dev/full), or cannot be created or written. Call it once the save's folder is
// chosen.
bool openRecording(const std::string& path, std::string& problem);

// Writes the start of the session to the open recording: the seed the random source was given
// before the start-up reset, the reset, then the lasting fields, the sound switch, the language
// and the options a recording carries, as the save and the options file left them. Call it after
// the reset and the load of the save, before the first input.
void writeRecordingStart(uint32_t seed);

// Both at once, for a session whose save is already loaded. False when the file cannot be opened.
bool startRecording(const std::string& path, uint32_t seed);

// Completes the recording with the check of the last drawn frame and closes it. False when any
// line could not be written (a full disk, say); the first line that could not be written is said
// on standard error at once.
bool finishRecording(const Canvas& lastFrame);

// The line that completes a recording whose last drawn frame is this one.
std::string frameCheckLine(const Canvas& lastFrame);

// The bytes written to the open recording so far (0 when none is open).
std::size_t recordingBytes();

enum class MouseButton { Left, Right };

// Each of these writes its line to the recording (when one is being made), flushed so that a
// crash keeps everything before it, and then hands the input to the key and mouse table.
void feedKeyDown(int virtualKey);
void feedKeyUp(int virtualKey);
void feedMouseButtonDown(MouseButton button, int x, int y);  // canvas coordinates
void feedMouseButtonUp(MouseButton button, int x, int y);
void feedMouseMove(int x, int y);
void feedFocusLost();
// The window is closed other than by the game's own Esc (the close box, SIGTERM): the driver's
// quit. The caller then destroys the window.
void feedQuit();
// The frame every main loop runs (see runFrame), with its elapsed time written first.
FrameResult feedFrame(Canvas& canvas, double elapsedSeconds);
