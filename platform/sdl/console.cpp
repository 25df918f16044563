// The text the command line prints, on Windows too: standard streams joined to the console the
// game was started from.
#include "platform/sdl/console.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

namespace {

bool leadsNowhere(DWORD stream) {
  const HANDLE handle = GetStdHandle(stream);
  return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

}  // namespace

void joinParentConsole() {
  const bool outputNowhere = leadsNowhere(STD_OUTPUT_HANDLE);
  const bool errorNowhere = leadsNowhere(STD_ERROR_HANDLE);
  if (!outputNowhere && !errorNowhere) return;
  // Fails when there is no console to join (the game was started from Explorer): nothing to do.
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (outputNowhere) std::freopen("CONOUT$", "w", stdout);
  if (errorNowhere) std::freopen("CONOUT$", "w", stderr);
}
#else
void joinParentConsole() {}
#endif
