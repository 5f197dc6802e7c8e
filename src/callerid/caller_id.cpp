// Caller identification.
#include "caller_id.h"

void GetCallerId() {}
