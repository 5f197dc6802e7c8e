// Waiting while serving this thread's messages (see pump.h).
#include "pump.h"

static void (*Hook)();

double NowMs()
{
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void SetPumpHook(void (*hook)())
{
    Hook = hook;
}

static void ServeMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (Hook)
        Hook();
}

bool WaitUntil(const std::function<bool()>& done, double timeoutMs, DWORD lookMs)
{
    const double end = NowMs() + timeoutMs;
    for (;;) {
        ServeMessages();
        if (done && done())
            return true;
        const double left = end - NowMs();
        if (left <= 0)
            return false;
        // Wakes at once for a message; the look every `lookMs` is for what other threads
        // change without one.
        const DWORD wait = left < 1 ? 1 : left < lookMs ? static_cast<DWORD>(left) : lookMs;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
    }
}

void PumpFor(double ms)
{
    WaitUntil(nullptr, ms);
}
