// The floors: what the plug-in's work is set against, done bare in the same run. One pass of a
// loop of CreateMOH's shape, a plain dialog brought up, and that loop with nothing to do.
#include "bench.h"

enum : UINT { WM_PLAIN_SHOW = WM_APP + 20, WM_PLAIN_HIDE = WM_APP + 21 };

// ---- a plain dialog: a caption, one line of text and two buttons, from a template in memory.
struct TemplateWriter {
    std::vector<WORD> words;
    // Items start on a DWORD; the vector's storage does.
    void Align()
    {
        if (words.size() % 2)
            words.push_back(0);
    }
    void Word(WORD w) { words.push_back(w); }
    void Dword(DWORD d) { Word(LOWORD(d)), Word(HIWORD(d)); }
    void Text(const char* text)
    {
        for (; *text; ++text)
            Word(static_cast<unsigned char>(*text));
        Word(0);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom, const char* text)
    {
        Align();
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Word(x), Word(y), Word(cx), Word(cy), Word(id);
        Word(0xFFFF), Word(classAtom);
        Text(text);
        Word(0);
    }
};

static std::vector<WORD> PlainDialogTemplate()
{
    TemplateWriter t;
    t.Dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    t.Dword(0);
    t.Word(3);
    t.Word(0), t.Word(0), t.Word(200), t.Word(80);
    t.Word(0), t.Word(0); // no menu, the dialog class
    t.Text("Plain dialog");
    t.Word(8);
    t.Text("MS Shell Dlg");
    t.Item(SS_LEFT, 10, 10, 180, 10, 100, 0x0082, "A plain dialog, brought to the front.");
    t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 40, 50, 50, 14, IDOK, 0x0080, "OK");
    t.Item(BS_PUSHBUTTON | WS_TABSTOP, 110, 50, 50, 14, IDCANCEL, 0x0080, "Cancel");
    return t.words;
}

static std::vector<double> PlainShowWindowMs;

static INT_PTR CALLBACK PlainDialogProc(HWND window, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_PLAIN_SHOW: {
        double start = NowMs();
        ShowWindow(window, SW_SHOWNORMAL);
        PlainShowWindowMs.push_back(NowMs() - start);
        SetForegroundWindow(window);
        return TRUE;
    }
    case WM_PLAIN_HIDE: ShowWindow(window, SW_HIDE); return TRUE;
    default: return FALSE;
    }
}

static HWND CreatePlainDialog()
{
    static std::vector<WORD> words = PlainDialogTemplate();
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<DLGTEMPLATE*>(words.data()),
                                      nullptr, PlainDialogProc, 0);
}

// ---- one pass of the loop
static DWORD WINAPI TimeLoopPasses(void* result)
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // the queue exists before the first pass
    std::vector<double> passes;
    double last = NowMs();
    for (int i = 0; i < 200; ++i) {
        Sleep(10);
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        double now = NowMs();
        passes.push_back(now - last);
        last = now;
    }
    *static_cast<double*>(result) = Median(passes);
    return 0;
}

double MeasureLoopPass()
{
    double pass = 0;
    HANDLE thread = CreateThread(nullptr, 0, TimeLoopPasses, &pass, 0, nullptr);
    if (!thread)
        return 0;
    while (WaitForSingleObject(thread, 0) == WAIT_TIMEOUT)
        PumpFor(20);
    CloseHandle(thread);
    return pass;
}

// ---- a plain dialog brought up on a thread that takes its messages as they come
static HWND PlainDialog;

static DWORD WINAPI RunPlainDialog(void* ready)
{
    PlainDialog = CreatePlainDialog();
    SetEvent(static_cast<HANDLE>(ready));
    MSG msg;
    while (PlainDialog && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageA(PlainDialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return 0;
}

static void CALLBACK Ignored(HWND, UINT, ULONG_PTR, LRESULT) {}

double PlainShowWindowMedian() { return Median(PlainShowWindowMs); }

std::vector<double> MeasurePlainDialogShow(int count)
{
    std::vector<double> shows;
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD threadId;
    HANDLE thread = CreateThread(nullptr, 0, RunPlainDialog, ready, 0, &threadId);
    if (!thread) {
        CloseHandle(ready);
        return shows;
    }
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);
    for (int i = 0; PlainDialog && i < count; ++i) {
        SetForegroundWindow(WorkWindow);
        PumpFor(30 + i % 7);
        ShowProbe probe{PlainDialog, NowMs(), 0, 0, 0};
        SendMessageCallbackA(PlainDialog, WM_PLAIN_SHOW, 0, 0, Ignored, 0);
        double end = probe.sentAt + 2000;
        while (!CheckShown(&probe) && NowMs() < end)
            PumpFor(0.5);
        if (probe.paintedAt)
            shows.push_back(probe.paintedAt - probe.sentAt);
        SendMessageA(PlainDialog, WM_PLAIN_HIDE, 0, 0);
    }
    PostThreadMessageA(threadId, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    SetForegroundWindow(WorkWindow);
    return shows;
}

// ---- the loop of CreateMOH's shape with nothing to do
static volatile LONG StopLoop;

static DWORD WINAPI RunBareLoop(void*)
{
    HWND dialog = CreatePlainDialog();
    while (!StopLoop) {
        SleepCounted(&BareAwake, 10, Sleep);
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (dialog && IsDialogMessageA(dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (dialog)
        DestroyWindow(dialog);
    return 0;
}

HANDLE StartBareLoop()
{
    InterlockedExchange(&StopLoop, 0);
    return CreateThread(nullptr, 0, RunBareLoop, nullptr, 0, nullptr);
}

void StopBareLoop(HANDLE thread)
{
    InterlockedExchange(&StopLoop, 1);
    if (thread) {
        WaitForSingleObject(thread, 5000);
        CloseHandle(thread);
    }
}
