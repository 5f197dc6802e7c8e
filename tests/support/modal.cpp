// Acting while a modal loop runs (see modal.h).
#include "modal.h"
#include "ui/alert_window.h"
#include <gtest/gtest.h>
#include <string.h>

namespace bench {

namespace {
std::vector<std::function<void()>> Steps;
std::function<void()> Rescue;
size_t NextStep;
bool Rescued;
bool Forced;
int Running;
DWORD LastStepAt;
// After the last step a loop gets GRACE_MS to close by itself, then the rescue on every tick;
// what is still open FORCE_AFTER_MS after the last step is closed by force.
enum { TICK_MS = 60, GRACE_MS = 1500, FORCE_AFTER_MS = 5000 };

// Cancel first, as the user's Esc would; a dialog that ignores it (a question without a
// Cancel button) is ended a second later.
BOOL CALLBACK CloseDialog(HWND window, LPARAM end)
{
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, "#32770") != 0 || !IsWindowVisible(window) || window == AlertWindow)
        return TRUE;
    if (end)
        EndDialog(window, IDCANCEL);
    else
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

void Force(DWORD since)
{
    Forced = true;
    EndMenu();
    EnumThreadWindows(GetCurrentThreadId(), CloseDialog, since >= FORCE_AFTER_MS + 1000);
}

BOOL CALLBACK FindHiddenDialog(HWND window, LPARAM found)
{
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, "#32770") == 0 && !IsWindowVisible(window) && window != AlertWindow) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (NextStep < Steps.size()) {
        if (DialogOnItsWay() && GetTickCount() - LastStepAt < DIALOG_SHOW_WAIT_MS)
            return;
        LastStepAt = GetTickCount();
        // The step may itself open a modal loop that ticks again.
        std::function<void()> step = Steps[NextStep++];
        step();
        return;
    }
    const DWORD since = GetTickCount() - LastStepAt;
    if (since >= FORCE_AFTER_MS) {
        Force(since);
    } else if (since >= GRACE_MS && Rescue) {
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
    Rescued = Forced = false;
    LastStepAt = GetTickCount();
    ++Running;
    UINT_PTR timer = SetTimer(nullptr, 0, TICK_MS, Tick);
    body();
    KillTimer(nullptr, timer);
    --Running;
    // A tick already queued must not act on the next test.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
    if (Forced)
        ADD_FAILURE() << "a modal loop was still open " << (GetTickCount() - LastStepAt)
                      << " ms after its last step (" << NextStep << " of " << Steps.size()
                      << " steps run) and was closed by force";
    Steps.clear();
    Rescue = nullptr;
    return !Rescued && !Forced;
}

ModalProgress DuringModalProgress()
{
    ModalProgress progress;
    progress.running = Running;
    progress.stepsDone = NextStep;
    progress.steps = Steps.size();
    progress.sinceLastStep = Running ? GetTickCount() - LastStepAt : 0;
    return progress;
}

bool DialogOnItsWay()
{
    bool found = false;
    EnumThreadWindows(GetCurrentThreadId(), FindHiddenDialog, reinterpret_cast<LPARAM>(&found));
    return found;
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
