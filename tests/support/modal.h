// Acting while a modal loop runs (a popup menu, a modal dialog): steps on the ticks of a thread
// timer, which those loops dispatch, and the windows that such loops show.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>

namespace bench {

// Runs `body`, and meanwhile `steps`, one per tick. Once the steps are done, `rescue` is
// called on each further tick until `body` returns, so that a loop left open cannot hang the
// test; returns false when the rescue was needed.
bool DuringModal(const std::function<void()>& body, std::vector<std::function<void()>> steps,
                 const std::function<void()>& rescue);

// The open popup menu's window of this thread and its menu, or null.
HWND OpenMenuWindow();
HMENU OpenMenu();

// A visible dialog of this thread that holds control `id`, and how many there are.
HWND OpenDialogWith(int id);
int CountDialogsWith(int id);

// Messages waiting for `window`, taken from the queue without dispatching them.
std::vector<MSG> TakeQueued(HWND window);

} // namespace bench
