// The tray icon's context menu as a right-click on the icon opens it: the system's menu in each
// of its states as the product comes, then with the custom folder's sample pictures, and the UI
// library's (the stand-in Fenwyx.dll) with them.
#include "render.h"
#include "thread_windows.h"
#include "controller/call_state.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/tray.h"

static void RightClickAndSave(const char* name, bool highlight)
{
    SetCursorPos(120, 80);
    // The first item under the keyboard's highlight, as a user moving down the menu sees it.
    auto moveDown = [](HWND menu) { PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0); };
    SaveModal([] { OnTrayNotify(AlertWindow, 1, WM_RBUTTONDOWN); }, OpenMenuWindow, name,
              highlight ? std::function<void(HWND)>(moveDown) : nullptr);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

void RenderTrayMenus()
{
    struct State {
        const char* name;
        int32_t loadAtStartup, linkReady;
        AlertMode mode;
    };
    static const State states[] = {
        {"tray-menu-ready", 1, 1, Idle},
        {"tray-menu-ready-no-startup", 0, 1, Idle},
        {"tray-menu-during-call", 1, 1, Deciding},
        {"tray-menu-no-link", 0, 0, Idle},
    };
    paths.MenuLibraryPresent = false;
    for (const State& state : states) {
        settings.LoadAtStartup = state.loadAtStartup;
        callState.linkReady = state.linkReady;
        callState.alertMode = state.mode;
        RightClickAndSave(state.name, false);
    }
    // The pictures of a custom folder's strip, in the system's menu and the library's.
    UseSamplePictures(true);
    settings.LoadAtStartup = 1;
    callState.linkReady = 1;
    callState.alertMode = Idle;
    RightClickAndSave("tray-menu-custom-pictures", false);

    // The stand-in sits in the build tree, not beside this tool: hand its entry over directly.
    HMODULE library = LoadLibraryExA(MOH_MENU_LIBRARY_WIN, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    tray.MenuLibraryEntry =
        library ? reinterpret_cast<FwxCreateInstanceProc>(GetProcAddress(library, "fwxCreateInstance")) : nullptr;
    if (!tray.MenuLibraryEntry) {
        Fail("cannot load " MOH_MENU_LIBRARY_WIN);
    } else {
        paths.MenuLibraryPresent = true;
        settings.LoadAtStartup = 1;
        callState.linkReady = 1;
        callState.alertMode = Idle;
        RightClickAndSave("tray-menu-library", false);
        settings.LoadAtStartup = 0;
        callState.alertMode = OnHold;
        RightClickAndSave("tray-menu-library-on-hold", true);
    }
    UseSamplePictures(false);
    tray.MenuLibraryEntry = nullptr;
    paths.MenuLibraryPresent = false;
    callState = CallState{};
    if (library)
        FreeLibrary(library);
}
