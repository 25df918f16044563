// Saves written on a thread of their own, so no save's sync to disk ever holds a frame.
#pragma once

// Starts the thread and makes it the writer of every save. The game's thread hands over the
// newest values and goes on; the thread writes the newest it holds, so a burst of presses costs
// one or two writes, and the last value is on disk milliseconds after the last press.
void startSavingThread();

// On the way out: writes what is still waiting (once more when the last write failed, so a folder
// that came back keeps the game's end), then stops the thread. The saves are written directly
// from then on.
void finishSaving();
