// What goes wrong outside the rules that the player should learn of in the level banner: a save
// that failed, the sound device lost and found again. Raised on any thread, shown on the game's.
#pragma once

enum class Notice { None, SaveFailed, SoundLost, SoundBack };

// Any thread. The latest raised notice waits for the next frame on a level.
void raiseNotice(Notice notice);

// The game's thread, every frame: on a level, the waiting notice goes to the banner.
void showRaisedNotice();
