// Printing the whole game state as name=value lines.
#include "tools/headless/dump.h"

#include "game/fields.h"

void dumpGameState(std::FILE* out) {
  for (const GameField& field : gameFields()) {
    std::fprintf(out, "%s=%s\n", field.name, formatFieldValue(game, field).c_str());
  }
  std::fputc('\n', out);
}
