// The plug-in's life: set-up at load, CreateMOH's loop on the host's thread, the unload.
#include "lifecycle.h"
#include "../driver/driver_control.h"
#include "../frame/lifecycle_state.h"
#include "../frame/link_library.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "../frame/trace.h"
#include "../frame/trace_line_plain.h"
#include "../ui/alert_window.h"
#include "../ui/hot_key.h"
#include "../ui/images.h"
#include "../ui/splash.h"
#include "../ui/tray.h"

// This runs under the loader lock: it may read files and load the resource module by path,
// but must not start threads, wait on other threads or create windows. Keep it from growing.
void OnProcessAttach(HMODULE module)
{
    paths.ModuleHandle = module;
    SetUpPaths();
    // The images need ResourceModule and CustomImageDir, which the paths have just set.
    LoadStartupImages();
    char version[64];
    FormatVersionMessage(version, sizeof version, __DATE__, __TIME__);
    Trace.Write("%s", version);
}

void OnProcessDetach(bool processExit)
{
    if (processExit)
        return;
    // Windows keeps a library's window classes after it is unloaded; a later load would find
    // "Logon" still pointing into the old copy of the plug-in.
    UnregisterSplashClass();
    if (paths.ResourceModule && paths.ResourceModule != paths.ModuleHandle)
        FreeLibrary(paths.ResourceModule);
}

extern "C" int32_t __stdcall CreateMOH(HWND parent, uint32_t, uint32_t, DriverControlProc driver)
{
    DriverControl = driver;
    InitLinkLibrary();
    RegisterSplashClass();
    settings.ShowButton = ReadSetting(Key::ShowButton);
    ShowStartupSplash(parent);
    LoadMenuImages(); // an earlier shut-down destroyed them

    // The window's initialisation stores it in AlertWindow.
    CreateAlertWindow(parent);
    RegisterTrayIcon(AlertWindow);
    RegisterAlertHotKey(AlertWindow);
    if (!AlertWindow)
        return 0;

    // A polling loop, as the host expects: the thread stays nearly idle between calls, and a
    // quit message does not end it; only the alert window's destruction does.
    lifecycle.Running = true;
    while (AlertWindow) {
        Sleep(10);
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (AlertWindow && IsDialogMessageA(AlertWindow, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    lifecycle.Running = false;
    return 0;
}
