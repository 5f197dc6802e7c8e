// Finding the windows a thread has open: its dialogs, the one that holds a control, a window of
// a class, the popup menu. `thread` 0 is the calling thread.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>

// The top-level windows of `thread` that `match` accepts, topmost first.
std::vector<HWND> ThreadWindows(const std::function<bool(HWND)>& match, DWORD thread = 0);
// The first of them, or null.
HWND FirstThreadWindow(const std::function<bool(HWND)>& match, DWORD thread = 0);
bool IsOfClass(HWND window, const char* className);

// The visible dialogs (#32770) of the thread, topmost first.
std::vector<HWND> OpenDialogs(DWORD thread = 0);
// The first of them that holds control `id`, directly or on its current property page, or null.
HWND DialogHolding(int id, DWORD thread = 0);
int CountDialogsHolding(int id, DWORD thread = 0);
// A top-level window of the thread of class `className` (only a visible one when `shown`), or null.
HWND ThreadWindowOfClass(const char* className, bool shown = false, DWORD thread = 0);

// The calling thread's open popup menu: its window and its menu, or null.
HWND OpenMenuWindow();
HMENU OpenMenu();
