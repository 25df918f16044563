// Finding a fuzz target by its name.
#include "fuzz/targets.h"

const FuzzTarget* findFuzzTarget(std::string_view name) {
  for (const FuzzTarget& target : kFuzzTargets) {
    if (target.name == name) return &target;
  }
  return nullptr;
}
