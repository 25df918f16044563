// Printing the whole game state as name=value lines.
#pragma once

#include <cstdio>

// Every field in record order, one a line, then an empty line.
void dumpGameState(std::FILE* out);
