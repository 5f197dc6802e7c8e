// Acting while a modal loop runs (a popup menu, a modal dialog): steps on the ticks of a thread
// timer, which those loops dispatch, and the windows that such loops show.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>

namespace bench {

// Runs `body`, and meanwhile `steps`, one per tick. A loop still open a while after the last
// step is rescued: `rescue` is called on each further tick until `body` returns, and the
// result is false. A loop that outlasts the rescue (or has none) is closed by force, the
// open menu ended and the thread's dialogs cancelled, and the test fails, so that a loop left
// open cannot hang the test.
bool DuringModal(const std::function<void()>& body, std::vector<std::function<void()>> steps,
                 const std::function<void()>& rescue);

// How far a modal helper has got, for the watchdog's report: how many run (nested), and the
// innermost one's steps done of its steps and milliseconds since its last step began (or since
// it started, before its first step).
struct ModalProgress {
    int running = 0;
    size_t stepsDone = 0, steps = 0;
    DWORD sinceLastStep = 0;
};
ModalProgress DuringModalProgress();

// A dialog of this thread other than the alert window that exists but is not on the screen
// yet: a modal dialog shows itself only once its loop has found the queue empty, so a tick
// that comes first must not look for it. The helpers' steps wait for it, at most
// DIALOG_SHOW_WAIT_MS.
bool DialogOnItsWay();
enum { DIALOG_SHOW_WAIT_MS = 1000 };

// The open popup menu's window of this thread and its menu, or null.
HWND OpenMenuWindow();
HMENU OpenMenu();

// A visible dialog of this thread that holds control `id`, and how many there are.
HWND OpenDialogWith(int id);
int CountDialogsWith(int id);

// Messages waiting for `window`, taken from the queue without dispatching them.
std::vector<MSG> TakeQueued(HWND window);

} // namespace bench
