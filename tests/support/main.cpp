// GoogleTest's main, with the common controls registered once for every test, the watchdog
// (--watchdog=SECONDS, 0 for none; 60 by default) and its temporary files removed at the end.
#include "tray_bench.h"
#include "watchdog.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    testing::InitGoogleTest(&argc, argv);
    DWORD watchdogSeconds = 60;
    for (int i = 1; i < argc; ++i)
        if (strncmp(argv[i], "--watchdog=", 11) == 0)
            watchdogSeconds = strtoul(argv[i] + 11, nullptr, 10);
    bench::StartWatchdog(watchdogSeconds);
    int result = RUN_ALL_TESTS();
    bench::RemoveTemporaryFiles();
    return result;
}
