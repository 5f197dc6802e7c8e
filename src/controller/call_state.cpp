// The controller's state at load: all zero.
#include "call_state.h"

CallState callState{};
