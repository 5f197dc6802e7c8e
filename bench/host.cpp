// The bench's host: moh.dll loaded by full path, CreateMOH on a thread of its own with a
// message-only host window that hands each driver event to AlertMOH there, as moh-host does,
// and a quiet simulated V.92 modem that keeps no record (a record would grow the host's memory).
#include "bench.h"
#include "moh.h"
#include "../resources/ids.h"

typedef int32_t(__stdcall* CreateMohProc)(HWND, uint32_t, uint32_t, DriverControlProc);
typedef int32_t(__stdcall* AlertMohProc)(uint32_t, const DriverEvent*);

enum : UINT { WM_HOST_EVENT = WM_APP + 1, WM_HOST_MARK = WM_APP + 2, WM_HOST_RUN = WM_APP + 3 };
enum : DWORD { WAIT_LIMIT_MS = 10000 };

HWND MainWindow;
HWND WorkWindow;

static HMODULE Plugin;
static CreateMohProc CreateMoh;
static AlertMohProc AlertMoh;
static HANDLE Thread;
static DWORD ThreadId;
static HWND HostWindow; // lives on the plug-in's thread
static HWND Alert;
static volatile LONG Returned;
static volatile LONG MarksTaken;
static volatile LONG Delivered;
static double DeliveredAt;

static int32_t EventValue;
static DriverEvent EventRecord{&EventValue};

// ---- the modem: V.92 on an HSF modem, idle at start, a caller with a name and number.
static int32_t Params[128];
static const char CallerIdBlock[] = "NMBR = 5551234567\r\nNAME = Jane Doe\r\n";

static int32_t __cdecl BenchDriver(int32_t op, int32_t kind, int32_t id, void* buffer, int32_t length,
                                   int32_t* value)
{
    if (op != OP_GET)
        return 0;
    if (kind == KIND_BUFFER && id == PARAM_CALLER_ID && buffer && length > 0)
        lstrcpynA(static_cast<char*>(buffer), CallerIdBlock, length);
    else if (kind == KIND_DWORD && value && id >= 0 && id < 128)
        *value = Params[id];
    return 0;
}

static void SetUpModem()
{
    Params[PARAM_MODEM_STATE] = 1; // DIAG_IDLE
    Params[PARAM_MOH_STATE] = 0;   // MOH_STATE_NONE
    Params[PARAM_MODEM_FAMILY] = 0; // FAMILY_TYPE_HSF
    Params[PARAM_LINK_MODE] = LINK_MODE_V92;
    Params[PARAM_DECISION_TIMEOUT] = 30;
    Params[PARAM_HOLD_TIMEOUT] = 120;
}

// ---- windows of the host
static LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HOST_EVENT:
        AlertMoh(static_cast<uint32_t>(wParam), reinterpret_cast<const DriverEvent*>(lParam));
        DeliveredAt = NowMs();
        InterlockedExchange(&Delivered, 1);
        return 0;
    case WM_HOST_MARK:
        InterlockedIncrement(&MarksTaken);
        return 0;
    case WM_HOST_RUN:
        reinterpret_cast<void (*)(void*)>(wParam)(reinterpret_cast<void*>(lParam));
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool CreateHostWindows()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "MohBenchWindow";
    WNDCLASSA hostClass{};
    hostClass.lpfnWndProc = HostWindowProc;
    hostClass.hInstance = instance;
    hostClass.lpszClassName = "MohBenchEvents";
    if (!RegisterClassA(&windowClass) || !RegisterClassA(&hostClass))
        return false;
    // The dial-up host sits in the notification area: its main window is hidden.
    MainWindow = CreateWindowExA(0, "MohBenchWindow", "Dial-up host (bench)", WS_OVERLAPPEDWINDOW, 40, 40,
                                 480, 320, nullptr, nullptr, instance, nullptr);
    WorkWindow = CreateWindowExA(0, "MohBenchWindow", "The user's work", WS_OVERLAPPEDWINDOW, 80, 80, 640,
                                 420, nullptr, nullptr, instance, nullptr);
    if (!MainWindow || !WorkWindow)
        return false;
    ShowWindow(WorkWindow, SW_SHOWNORMAL);
    SetUpModem();
    return true;
}

void PumpFor(double ms)
{
    double end = NowMs() + ms;
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        double left = end - NowMs();
        if (left <= 0)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, left < 1 ? 1 : static_cast<DWORD>(left), QS_ALLINPUT);
    }
}

static bool WaitFor(volatile LONG* flag, LONG unlike)
{
    double end = NowMs() + WAIT_LIMIT_MS;
    while (*flag == unlike) {
        if (NowMs() > end)
            return false;
        PumpFor(1);
    }
    return true;
}

// ---- the plug-in
double LoadPlugin(const std::string& path)
{
    double start = NowMs();
    Plugin = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    double spent = NowMs() - start;
    if (!Plugin)
        return -1;
    CreateMoh = reinterpret_cast<CreateMohProc>(GetProcAddress(Plugin, "CreateMOH"));
    AlertMoh = reinterpret_cast<AlertMohProc>(GetProcAddress(Plugin, "AlertMOH"));
    if (!CreateMoh || !AlertMoh) {
        UnloadPlugin();
        return -1;
    }
    return spent;
}

void UnloadPlugin()
{
    if (Plugin)
        FreeLibrary(Plugin);
    Plugin = nullptr;
    CreateMoh = nullptr;
    AlertMoh = nullptr;
}

static DWORD WINAPI RunPlugin(void* ready)
{
    // Created before CreateMOH: the plug-in's loop dispatches this thread's messages, so it
    // serves this window too.
    HostWindow = CreateWindowExA(0, "MohBenchEvents", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    SetEvent(static_cast<HANDLE>(ready));
    CreateMoh(MainWindow, 0, 0, BenchDriver);
    DestroyWindow(HostWindow);
    HostWindow = nullptr;
    InterlockedExchange(&Returned, 1);
    return 0;
}

static BOOL CALLBACK FindAlert(HWND window, LPARAM found)
{
    if (GetWindow(window, GW_OWNER) == MainWindow && GetDlgItem(window, StatusText)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

static bool WaitForQueue()
{
    LONG before = MarksTaken;
    if (!HostWindow || !PostMessageA(HostWindow, WM_HOST_MARK, 0, 0))
        return false;
    double end = NowMs() + WAIT_LIMIT_MS;
    while (MarksTaken == before && !Returned) {
        if (NowMs() > end)
            return false;
        PumpFor(1);
    }
    return !Returned;
}

bool StartPlugin()
{
    InterlockedExchange(&Returned, 0);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    Thread = CreateThread(nullptr, 0, RunPlugin, ready, 0, &ThreadId);
    if (!Thread) {
        CloseHandle(ready);
        return false;
    }
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);
    Alert = nullptr;
    double end = NowMs() + WAIT_LIMIT_MS;
    while (!Alert && !Returned && NowMs() < end) {
        PumpFor(5);
        EnumThreadWindows(ThreadId, FindAlert, reinterpret_cast<LPARAM>(&Alert));
    }
    return Alert && WaitForQueue();
}

bool StopPlugin()
{
    if (!Thread)
        return true;
    if (Alert && !Returned)
        PostMessageA(Alert, WM_COMMAND, MAKEWPARAM(CmdShutdown, 0), 0);
    bool ok = WaitFor(&Returned, 0);
    if (ok) {
        WaitForSingleObject(Thread, INFINITE);
        CloseHandle(Thread);
        Thread = nullptr;
        ThreadId = 0;
        Alert = nullptr;
    }
    return ok;
}

HWND PluginAlert() { return Returned ? nullptr : Alert; }
HANDLE PluginThread() { return Thread; }
DWORD PluginThreadId() { return ThreadId; }

static void CALLBACK SendDone(HWND, UINT, ULONG_PTR, LRESULT) {}

bool DeliverEvent(uint32_t eventClass, int32_t value, double* sentAt, bool (*whileWaiting)(void*),
                  void* context)
{
    if (!HostWindow || Returned)
        return false;
    EventValue = value;
    InterlockedExchange(&Delivered, 0);
    if (sentAt)
        *sentAt = NowMs();
    // Sent, as a driver notification is: the plug-in's thread takes it at its next look.
    if (!SendMessageCallbackA(HostWindow, WM_HOST_EVENT, eventClass, reinterpret_cast<LPARAM>(&EventRecord),
                              SendDone, 0))
        return false;
    if (whileWaiting) {
        double end = NowMs() + WAIT_LIMIT_MS;
        while (NowMs() < end) {
            if (whileWaiting(context))
                return true;
            PumpFor(0.5);
        }
        return false;
    }
    return WaitDelivered();
}

bool WaitDelivered()
{
    return WaitFor(&Delivered, 0);
}

double LastDeliveredAt() { return DeliveredAt; }

void AlertMohHere(uint32_t eventClass, const int32_t* value)
{
    DriverEvent record{value};
    AlertMoh(eventClass, &record);
}

bool PostCommand(int id)
{
    if (!Alert || !PostMessageA(Alert, WM_COMMAND, MAKEWPARAM(id, 0), 0))
        return false;
    return WaitForQueue();
}

bool RunOnPluginThread(void (*work)(void*), void* context)
{
    if (!HostWindow || Returned)
        return false;
    SendMessageA(HostWindow, WM_HOST_RUN, reinterpret_cast<WPARAM>(work), reinterpret_cast<LPARAM>(context));
    return true;
}

bool PlayCall(bool (*onAck)(void*), void* context)
{
    if (!DeliverEvent(EVENT_CLASS_DIAG, 19)) // DIAG_CALL_WAITING_TONE_DETECTED
        return false;
    bool acked = onAck ? onAck(context) : DeliverEvent(EVENT_CLASS_REMOTE_RESPONSE, 500); // ..._ACK
    return acked && PostCommand(CmdIgnore) && DeliverEvent(EVENT_CLASS_DIAG, 11); // DIAG_PROT_LAYER_CONNECT
}

HMODULE PluginModule() { return Plugin; }
