// The steps of taking a picture: letting a window paint, placing it, and catching a modal
// window inside its own loop (see render.h).
#include "render.h"
#include "modal_loop.h"
#include "pump.h"
#include "thread_windows.h"
#include <vector>

static void Place(HWND window)
{
    SetWindowPos(window, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(window);
    UpdateWindow(window);
    PumpFor(250);
}

bool PlaceAndSave(HWND window, const char* name)
{
    Place(window);
    return Save(window, name);
}

bool SaveModal(const std::function<void()>& open, const std::function<HWND()>& find, const char* name,
               const std::function<void(HWND)>& prepare)
{
    // About 400 ms: the window lays itself out, fills its controls and paints.
    enum { SETTLE_TICKS = 10 };
    std::vector<std::function<void()>> steps(SETTLE_TICKS, [] {});
    if (prepare)
        steps.push_back([&] {
            if (HWND window = find())
                prepare(window);
        });
    bool saved = false;
    steps.push_back([&] {
        HWND window = find();
        const bool menu = window && IsOfClass(window, "#32768");
        if (window && !menu)
            Place(window);
        saved = Save(window, name);
        if (menu)
            EndMenu();
        else if (window)
            PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    });
    RunModal(open, steps);
    return saved;
}
