// Finding a thread's windows (see thread_windows.h).
#include "thread_windows.h"
#include <string.h>

namespace {
struct Search {
    const std::function<bool(HWND)>* match;
    std::vector<HWND> found;
    bool firstOnly;
};

BOOL CALLBACK Check(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<Search*>(context);
    if (!(*search->match)(window))
        return TRUE;
    search->found.push_back(window);
    return !search->firstOnly;
}

std::vector<HWND> Find(const std::function<bool(HWND)>& match, DWORD thread, bool firstOnly)
{
    Search search{&match, {}, firstOnly};
    EnumThreadWindows(thread ? thread : GetCurrentThreadId(), Check, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A property sheet's pages are child dialogs, the current one the visible one. Found without
// a message: the dialog may belong to another thread, busy or hung.
bool Holds(HWND dialog, int id)
{
    if (GetDlgItem(dialog, id))
        return true;
    for (HWND page = nullptr; (page = FindWindowExA(dialog, page, "#32770", nullptr));)
        if (IsWindowVisible(page) && GetDlgItem(page, id))
            return true;
    return false;
}

bool IsOpenDialog(HWND window)
{
    return IsWindowVisible(window) && IsOfClass(window, "#32770");
}
} // namespace

std::vector<HWND> ThreadWindows(const std::function<bool(HWND)>& match, DWORD thread)
{
    return Find(match, thread, false);
}

HWND FirstThreadWindow(const std::function<bool(HWND)>& match, DWORD thread)
{
    std::vector<HWND> found = Find(match, thread, true);
    return found.empty() ? nullptr : found.front();
}

bool IsOfClass(HWND window, const char* className)
{
    char name[64] = "";
    return GetClassNameA(window, name, sizeof name) && strcmp(name, className) == 0;
}

std::vector<HWND> OpenDialogs(DWORD thread)
{
    return ThreadWindows(IsOpenDialog, thread);
}

HWND DialogHolding(int id, DWORD thread)
{
    return FirstThreadWindow([id](HWND window) { return IsOpenDialog(window) && Holds(window, id); }, thread);
}

int CountDialogsHolding(int id, DWORD thread)
{
    return static_cast<int>(
        ThreadWindows([id](HWND window) { return IsOpenDialog(window) && Holds(window, id); }, thread).size());
}

HWND ThreadWindowOfClass(const char* className, bool shown, DWORD thread)
{
    return FirstThreadWindow(
        [=](HWND window) { return (!shown || IsWindowVisible(window)) && IsOfClass(window, className); }, thread);
}

HWND OpenMenuWindow()
{
    if (HWND found = ThreadWindowOfClass("#32768", true))
        return found;
    // Wine keeps the popup menu's window among the desktop's, not the thread's.
    HWND window = FindWindowA("#32768", nullptr);
    if (window && IsWindowVisible(window) && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        return window;
    return nullptr;
}

HMENU OpenMenu()
{
    HWND window = OpenMenuWindow();
    return window ? reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0)) : nullptr;
}
