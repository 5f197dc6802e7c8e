// Acting while a modal loop runs (see modal.h).
#include "modal.h"
#include <string.h>

namespace bench {

namespace {
std::vector<std::function<void()>> Steps;
std::function<void()> Rescue;
size_t NextStep;
bool Rescued;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (NextStep < Steps.size()) {
        // The step may itself open a modal loop that ticks again.
        std::function<void()> step = Steps[NextStep++];
        step();
    } else if (Rescue) {
        Rescued = true;
        Rescue();
    }
}

struct DialogSearch {
    int id;
    HWND found;
    int count;
};

BOOL CALLBACK CheckDialog(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<DialogSearch*>(context);
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, "#32770") == 0 && IsWindowVisible(window) && GetDlgItem(window, search->id)) {
        search->found = window;
        ++search->count;
    }
    return TRUE;
}

BOOL CALLBACK CheckMenu(HWND window, LPARAM context)
{
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, "#32768") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(context) = window;
        return FALSE;
    }
    return TRUE;
}
} // namespace

bool DuringModal(const std::function<void()>& body, std::vector<std::function<void()>> steps,
                 const std::function<void()>& rescue)
{
    Steps = std::move(steps);
    Rescue = rescue;
    NextStep = 0;
    Rescued = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 60, Tick);
    body();
    KillTimer(nullptr, timer);
    // A tick already queued must not act on the next test.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
    Steps.clear();
    Rescue = nullptr;
    return !Rescued;
}

HWND OpenMenuWindow()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), CheckMenu, reinterpret_cast<LPARAM>(&found));
    if (!found) {
        // Wine keeps the popup menu's window among the desktop's, not the thread's.
        HWND window = FindWindowA("#32768", nullptr);
        if (window && IsWindowVisible(window) && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
            found = window;
    }
    return found;
}

HMENU OpenMenu()
{
    HWND window = OpenMenuWindow();
    return window ? reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0)) : nullptr;
}

HWND OpenDialogWith(int id)
{
    DialogSearch search{id, nullptr, 0};
    EnumThreadWindows(GetCurrentThreadId(), CheckDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int CountDialogsWith(int id)
{
    DialogSearch search{id, nullptr, 0};
    EnumThreadWindows(GetCurrentThreadId(), CheckDialog, reinterpret_cast<LPARAM>(&search));
    return search.count;
}

std::vector<MSG> TakeQueued(HWND window)
{
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
        taken.push_back(msg);
    return taken;
}

} // namespace bench
