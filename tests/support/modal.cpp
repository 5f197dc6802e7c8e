// The messages a test takes from a window's queue (see modal.h).
#include "modal.h"

namespace rig {

std::vector<MSG> TakeQueued(HWND window)
{
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
        taken.push_back(msg);
    return taken;
}

} // namespace rig
