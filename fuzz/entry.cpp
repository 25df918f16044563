// The libFuzzer entry of one fuzz target, chosen by the name the build gives it.
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const FuzzBody run = findFuzzTarget(QOR_FUZZ_TARGET)->run;
  if (const char* problem = run(data, size)) {
    std::fprintf(stderr, "fuzz target %s: %s\n", QOR_FUZZ_TARGET, problem);
    std::abort();
  }
  return 0;
}
