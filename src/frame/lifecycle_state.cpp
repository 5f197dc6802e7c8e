// The plug-in's running flag (see lifecycle_state.h).
#include "lifecycle_state.h"

Lifecycle lifecycle{};
