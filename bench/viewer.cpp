// The trace viewer of the bench: the "Dbs" window on a thread of its own that does nothing but
// take messages, so that a line costs what the hand-over costs; each line is kept with the time
// it arrived, for the profile of a call.
#include "bench.h"
#include "dbs_viewer.h"

enum { KEPT_LINES = 4096 };

static HWND Viewer;
static ViewerLine Lines[KEPT_LINES];
static volatile LONG LineCount;

static void OnLine(const char* line)
{
    LONG index = LineCount;
    ViewerLine& kept = Lines[index % KEPT_LINES];
    kept.at = NowMs();
    lstrcpynA(kept.text, line, sizeof kept.text);
    InterlockedExchange(&LineCount, index + 1);
}

static DWORD WINAPI RunViewer(void* ready)
{
    // Hidden: shown, it would be one more application for the alert to minimize.
    Viewer = CreateDbsViewer(GetModuleHandleA(nullptr), false, OnLine);
    SetEvent(static_cast<HANDLE>(ready));
    MSG msg;
    while (Viewer && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

bool StartViewer()
{
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, RunViewer, ready, 0, nullptr);
    if (thread) {
        WaitForSingleObject(ready, INFINITE);
        CloseHandle(thread);
    }
    CloseHandle(ready);
    return Viewer != nullptr;
}

HWND ViewerList() { return GetDlgItem(Viewer, DBS_LIST_ID); }

size_t ViewerLineCount() { return static_cast<size_t>(LineCount); }

ViewerLine ViewerLineAt(size_t index) { return Lines[index % KEPT_LINES]; }

void ClearViewer() { SendMessageA(ViewerList(), LB_RESETCONTENT, 0, 0); }
