// Running out of memory anywhere ends the game with one line, the save kept, and exit code 1.
#include "app/out_of_memory.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <system_error>

#include "app/save.h"

namespace {

// Set aside at start and given back before the save, so the few small allocations of the orderly
// end find memory even when the last refusal was a small one.
constexpr std::size_t kReserveBytes = 256 * 1024;
void* reserve = nullptr;

// A thread's stack is memory too: starting one fails with this when none can be mapped.
bool ranOutOfMemory(const std::exception_ptr& exception) {
  if (!exception) return false;
  try {
    std::rethrow_exception(exception);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (const std::system_error& error) {
    return error.code() == std::errc::resource_unavailable_try_again;
  } catch (...) {
    return false;
  }
}

// The uncaught exception of any thread arrives here. The save may itself run out of memory; the
// program ends with code 1 either way. A second thread that runs out meanwhile only ends.
[[noreturn]] void endProgram() {
  static std::atomic<bool> ending = false;
  if (!ranOutOfMemory(std::current_exception())) std::abort();
  if (ending.exchange(true)) std::_Exit(kExitOutOfMemory);
  std::fputs("qor: out of memory\n", stderr);
  ::operator delete(reserve);
  reserve = nullptr;
  try {
    saveAsLastResort();
  } catch (...) {
    std::fputs("qor: the save could not be written either\n", stderr);
  }
  std::_Exit(kExitOutOfMemory);
}

}  // namespace

void endInOrderWhenMemoryRunsOut() {
  if (!reserve) reserve = ::operator new(kReserveBytes);
  std::set_terminate(endProgram);
}
