// moh-host.exe: the dial-up host and modem simulator. Loads moh.dll, serves it as the host
// would (its own trace viewer, a simulated driver, CreateMOH on a thread of its own) and
// plays a scenario against it, printing every trace line, driver request and prompt.
#include "host.h"
#include "runner.h"
#include "scenario.h"
#include "timeline.h"
#include "times.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char Usage[] =
    "usage: moh-host [--dist DIR] [--scenario FILE] [--work DIR] [--no-viewer] [--watchdog SECONDS]\n"
    "  --dist DIR        folder with moh.dll and its files (default: the dist folder above the program)\n"
    "  --scenario FILE   script to play (default: scenarios\\default.scn beside the program)\n"
    "  --work DIR        where a private copy of the dist folder goes (default: the current folder)\n"
    "  --no-viewer       leave the trace to a separate viewer (trace-viewer.exe)\n"
    "  --watchdog SECS   give up after this long (default 60, at most 86400; 0: never)\n";

static unsigned long WatchdogSeconds = 60;

static DWORD WINAPI Watchdog(void*)
{
    Sleep(WatchdogSeconds * 1000);
    Say("verdict: FAIL (watchdog: the scenario did not finish within %lu s)",
        static_cast<unsigned long>(WatchdogSeconds));
    // The plug-in's thread may be stuck; nothing is unloaded on the way out.
    TerminateProcess(GetCurrentProcess(), 3);
    return 0;
}

static bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The program's own folder when moh.dll sits beside it, else the first "dist" folder with a
// moh.dll above it (build/tools/moh-host -> the repository's dist).
static std::string DefaultDist()
{
    std::string folder = HostFolder();
    if (Exists(folder + "\\moh.dll"))
        return folder;
    for (;;) {
        if (Exists(folder + "\\dist\\moh.dll"))
            return folder + "\\dist";
        size_t slash = folder.rfind('\\');
        if (slash == std::string::npos || slash < 3)
            return HostFolder();
        folder.resize(slash);
    }
}

int main(int argc, char** argv)
{
    // The other process that a scenario's "hold" starts.
    if (argc == 4 && strcmp(argv[1], "--hold-file") == 0)
        return HoldFile(argv[2], argv[3]);
    std::string dist, scenarioPath, work;
    bool viewer = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--dist" && hasValue)
            dist = argv[++i];
        else if (arg == "--scenario" && hasValue)
            scenarioPath = argv[++i];
        else if (arg == "--work" && hasValue)
            work = argv[++i];
        else if (arg == "--watchdog" && hasValue && ParseWatchdogSeconds(argv[i + 1], &WatchdogSeconds))
            ++i;
        else if (arg == "--no-viewer")
            viewer = false;
        else {
            fputs(Usage, stderr);
            return 2;
        }
    }
    InitTimeline();
    SetDistFolder(dist.empty() ? DefaultDist() : dist);
    if (!work.empty())
        SetWorkFolder(work);
    scenarioPath = scenarioPath.empty() ? HostFolder() + "\\scenarios\\default.scn" : WindowsPath(scenarioPath);

    std::vector<Step> steps;
    std::string error;
    // The usual modem and the other pieces beside the program serve every scenario's includes.
    if (!ReadScenario(scenarioPath.c_str(), &steps, &error, {HostFolder() + "\\scenarios\\"}) ||
        !CheckScenario(steps, &error)) {
        Say("moh-host: %s: %s", scenarioPath.c_str(), error.c_str());
        Say("verdict: FAIL (the scenario cannot be played)");
        return 2;
    }
    if (!Exists(EffectiveDist() + "\\moh.dll")) {
        Say("moh-host: no moh.dll in %s", EffectiveDist().c_str());
        Say("verdict: FAIL (nothing to load)");
        return 2;
    }

    // The viewer comes first: the plug-in looks for it once, when it is loaded.
    if (viewer && !OpenViewer(&error)) {
        Say("moh-host: %s", error.c_str());
        return 2;
    }
    if (!CreateMainWindow()) {
        Say("moh-host: cannot create the main window");
        return 2;
    }
    StartHearing();
    if (WatchdogSeconds)
        CloseHandle(CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr));

    Say("moh-host: scenario %s, plug-in from %s", scenarioPath.c_str(), EffectiveDist().c_str());
    int code = RunScenario(steps);
    if (PluginRunning()) {
        // CreateMOH would not end; unloading under it would crash, so leave at once.
        TerminateProcess(GetCurrentProcess(), code ? code : 1);
    }
    DestroyWindow(MainWindow);
    return code;
}
