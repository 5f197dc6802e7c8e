// The unit program's watchdog: when no test starts or ends for a while, it reports the test
// that runs and what the main thread (where the plug-in's code runs) is doing, then ends the
// process with a failure, so that a hang tells its cause instead of waiting for CTest's limit.
#pragma once
#include <windows.h>

namespace bench {

enum { WATCHDOG_EXIT_CODE = 3 };

// Called on the main thread once the tests are known; 0 seconds turns the watchdog off.
void StartWatchdog(DWORD seconds);

} // namespace bench
