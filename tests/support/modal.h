// Acting while a modal loop runs, for the tests: the tools' helper and window finders, and the
// messages a test takes from a window's queue.
#pragma once
#include "modal_loop.h"
#include "thread_windows.h"
#include <windows.h>
#include <vector>

namespace rig {

// Messages waiting for `window`, taken from the queue without dispatching them.
std::vector<MSG> TakeQueued(HWND window);

} // namespace rig
