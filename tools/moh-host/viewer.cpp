// The trace viewer on a thread of its own, as the real viewer is a program of its own: the
// plug-in's lines reach it whatever the scenario's thread is doing, and a scenario can make
// it stop taking messages (hang), close it, or open a new one.
#include "host.h"
#include "timeline.h"
#include "dbs_viewer.h"

enum : UINT { WM_VIEWER_HANG = WM_APP + 1, WM_VIEWER_CLOSE = WM_APP + 2 };

static HANDLE ViewerThread;
static DWORD ViewerThreadId;
static HWND ViewerFrame;
static HANDLE Released; // set: a hung viewer takes messages again
static volatile LONG Hanging;

static void OnTraceLine(const char* line)
{
    Record(EntryKind::Trace, line);
}

static DWORD WINAPI RunViewer(void* ready)
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue, before anyone posts to it
    ViewerFrame = CreateDbsViewer(GetModuleHandleA(nullptr), false, OnTraceLine);
    SetEvent(static_cast<HANDLE>(ready));
    if (!ViewerFrame)
        return 1;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!msg.hwnd && msg.message == WM_VIEWER_HANG) {
            // Taking no message at all, sent ones included, is what the system counts as hung.
            InterlockedExchange(&Hanging, 1);
            WaitForSingleObject(Released, INFINITE);
            InterlockedExchange(&Hanging, 0);
            continue;
        }
        if (!msg.hwnd && msg.message == WM_VIEWER_CLOSE) {
            DestroyWindow(ViewerFrame); // its WM_DESTROY ends this loop
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    ViewerFrame = nullptr;
    return 0;
}

bool OpenViewer(std::string* error)
{
    if (ViewerThread) {
        *error = "a viewer is open";
        return false;
    }
    if (!Released)
        Released = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ViewerThread = CreateThread(nullptr, 0, RunViewer, ready, 0, &ViewerThreadId);
    if (ViewerThread)
        WaitForSingleObject(ready, 5000);
    CloseHandle(ready);
    if (!ViewerThread || !ViewerFrame) {
        *error = "cannot create the trace viewer window";
        return false;
    }
    return true;
}

void ClearViewer()
{
    HWND list = ViewerFrame ? GetDlgItem(ViewerFrame, DBS_LIST_ID) : nullptr;
    if (list && !Hanging)
        SendMessageA(list, LB_RESETCONTENT, 0, 0);
}

bool HangViewer(std::string* error)
{
    if (!ViewerThread) {
        *error = "no viewer";
        return false;
    }
    ResetEvent(Released);
    PostThreadMessageA(ViewerThreadId, WM_VIEWER_HANG, 0, 0);
    if (!WaitUntil([] { return Hanging != 0; }, 2000)) {
        *error = "the viewer did not stop";
        return false;
    }
    return true;
}

bool WakeViewer(std::string* error)
{
    if (!ViewerThread) {
        *error = "no viewer";
        return false;
    }
    SetEvent(Released);
    return true;
}

// From its own thread, hung or not; returns once the window and its thread are gone.
bool CloseViewer(std::string* error)
{
    if (!ViewerThread) {
        *error = "no viewer";
        return false;
    }
    PostThreadMessageA(ViewerThreadId, WM_VIEWER_CLOSE, 0, 0);
    SetEvent(Released);
    bool ended = WaitForSingleObject(ViewerThread, 5000) == WAIT_OBJECT_0;
    CloseHandle(ViewerThread);
    ViewerThread = nullptr;
    if (!ended)
        *error = "the viewer's thread did not end";
    return ended;
}
