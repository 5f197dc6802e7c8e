// The plug-in's three exports: CreateMOH with its polling message loop on the host's thread,
// ConfigMOH, and AlertMOH with its hand-over of an event to the alert window's thread.
#include "exports.h"
#include "moh.h"
#include "../controller/events.h"
#include "../driver/driver_control.h"
#include "../frame/lifecycle_state.h"
#include "../frame/link_library.h"
#include "../frame/settings.h"
#include "../ui/alert_window.h"
#include "../ui/hot_key.h"
#include "../ui/images.h"
#include "../ui/settings_sheet.h"
#include "../ui/splash.h"
#include "../ui/tray.h"

INT_PTR CALLBACK PluginAlertProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRIVER_EVENT) {
        HandleDriverEvent(static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam));
        return TRUE;
    }
    return AlertWindowProc(window, message, wParam, lParam);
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
    CreateAlertWindow(parent, PluginAlertProc);
    RegisterTrayIcon(AlertWindow);
    RegisterAlertHotKey(AlertWindow);
    if (!AlertWindow)
        return 0;
    FocusSplashOption();

    // A polling loop, as the host expects: the thread stays nearly idle between calls, and a
    // quit message does not end it; only the alert window's destruction does.
    lifecycle.Running = true;
    while (AlertWindow) {
        Sleep(10);
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (TakeSplashOptionKeys(&msg) || (AlertWindow && IsDialogMessageA(AlertWindow, &msg)))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    lifecycle.Running = false;
    return 0;
}

extern "C" int32_t __stdcall ConfigMOH(HWND parent) { return ShowSettingsSheet(parent); }

// A window stays with the thread that created it, and a handle given out again carries a new
// generation: the owner is asked once per alert window. Every event asks, and under Wine the
// question costs more than all the rest of an event that is only traced. Events may come from
// any thread: the thread is stored before its window and read after it, so that a reader that
// sees the window sees its thread (x86 keeps stores, and loads, in order).
static DWORD AlertWindowThread(HWND alert)
{
    static HWND volatile known;
    static DWORD volatile thread;
    if (alert == known)
        return thread;
    DWORD owner = GetWindowThreadProcessId(alert, nullptr);
    thread = owner;
    known = alert;
    return owner;
}

extern "C" int32_t __stdcall AlertMOH(uint32_t eventClass, const DriverEvent* eventData)
{
    if (!eventData || !eventData->value)
        return 0;
    int32_t value = *eventData->value;
    if (settings.DisableMOH)
        return 0;
    // Only the alert window's thread may set and kill its timers, and the call state is that
    // thread's alone: an event arriving elsewhere is handed over and handled there, to its end,
    // before AlertMOH returns. Sent messages are taken in the order they arrive.
    HWND alert = AlertWindow;
    if (alert && AlertWindowThread(alert) != GetCurrentThreadId()) {
        SendMessageA(alert, WM_DRIVER_EVENT, eventClass, static_cast<LPARAM>(value));
        return 0;
    }
    HandleDriverEvent(eventClass, value);
    return 0;
}
