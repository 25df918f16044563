// The one set of view options of the process.
#include "game/view_options.h"

ViewOptions viewOptions;
