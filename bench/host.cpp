// The bench's side of hosting moh.dll: the dial-up host's hidden main window and the user's
// work in front, a quiet simulated V.92 modem that keeps no record (a record would grow the
// host's memory), and one whole call. Loading, CreateMOH's thread, event delivery and the
// queue are the tools' common host, which moh-host runs the plug-in with too.
#include "bench.h"
#include "../resources/ids.h"

enum : DWORD { WAIT_LIMIT_MS = 10000 };

HWND MainWindow;
HWND WorkWindow;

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
bool CreateHostWindows()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "MohBenchWindow";
    if (!RegisterClassA(&windowClass))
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

// ---- the plug-in
double LoadPlugin(const std::string& path)
{
    double start = NowMs();
    if (!LoadPluginFile(path))
        return -1;
    return NowMs() - start;
}

bool StartPlugin()
{
    return StartPluginThread(MainWindow, BenchDriver, nullptr) && PluginRunning();
}

bool StopPlugin()
{
    if (HWND alert = FindAlertWindow())
        PostMessageA(alert, WM_COMMAND, MAKEWPARAM(CmdShutdown, 0), 0);
    return JoinPlugin(WAIT_LIMIT_MS);
}

bool PlayCall(bool (*onAck)(void*), void* context)
{
    if (!DeliverEvent(EVENT_CLASS_DIAG, 19)) // DIAG_CALL_WAITING_TONE_DETECTED
        return false;
    bool acked = onAck ? onAck(context) : DeliverEvent(EVENT_CLASS_REMOTE_RESPONSE, 500); // ..._ACK
    return acked && PostAlertCommand(CmdIgnore) && DeliverEvent(EVENT_CLASS_DIAG, 11); // DIAG_PROT_LAYER_CONNECT
}
