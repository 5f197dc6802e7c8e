// The main thread's waiting: it keeps taking messages, because the plug-in's trace lines
// arrive as LB_ADDSTRING sent from the plug-in's thread, and it keeps an eye on prompts.
#include "host.h"

static void PumpOnce(DWORD waitMs)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, waitMs, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    PollPrompts();
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        PumpOnce(0);
        if (done())
            return true;
        DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs)
            return false;
        DWORD left = timeoutMs - spent;
        PumpOnce(left < 10 ? left : 10);
    }
}

void PumpFor(DWORD ms)
{
    WaitUntil([] { return false; }, ms);
}
