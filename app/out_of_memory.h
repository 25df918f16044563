// The orderly end when memory runs out, on whatever thread the game runs.
#pragma once

// The exit code of a game that ran out of memory.
constexpr int kExitOutOfMemory = 1;

// From then on, an allocation refused on any thread of the process (std::bad_alloc, or a thread
// that cannot be started for want of memory) that nothing catches ends the program in order:
// "qor: out of memory" on stderr, the save written when the player's own was loaded, exit code 1.
// Any other uncaught exception ends it as before.
void endInOrderWhenMemoryRunsOut();
