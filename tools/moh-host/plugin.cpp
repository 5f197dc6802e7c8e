// The plug-in as a host runs it: loaded by full path, CreateMOH on a thread of its own, and
// every driver event handed to AlertMOH on that thread through a message-only host window
// that the plug-in's own loop serves.
#include "host.h"
#include "driver_sim.h"
#include "timeline.h"
#include "moh.h"
#include "../../resources/ids.h"
#include <commctrl.h>
#include <stdio.h>
#include <deque>

typedef int32_t(__stdcall* CreateMohProc)(HWND, uint32_t, uint32_t, DriverControlProc);
typedef int32_t(__stdcall* AlertMohProc)(uint32_t, const DriverEvent*);

enum : UINT { WM_HOST_EVENT = WM_APP + 1, WM_HOST_MARK = WM_APP + 2 };
enum : DWORD { DELIVERY_TIMEOUT_MS = 10000, START_TIMEOUT_MS = 5000 };

HWND MainWindow;

static HMODULE Plugin;
static bool EverLoaded;
static CreateMohProc CreateMoh;
static AlertMohProc AlertMoh;

static HANDLE PluginThread;
static DWORD PluginThreadIdValue;
static HWND HostWindow; // lives on the plug-in's thread
static volatile LONG Returned;
static volatile LONG ReturnValue;
static volatile LONG MarksTaken;

// Event records stay alive for the whole run: a delivery may still be in the plug-in's hands
// (inside a prompt) when the scenario moves on.
struct Delivery {
    int32_t value;
    DriverEvent record;
    volatile LONG done;
};
static std::deque<Delivery> Deliveries;

static LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HOST_EVENT:
        return AlertMoh(static_cast<uint32_t>(wParam), reinterpret_cast<const DriverEvent*>(lParam));
    case WM_HOST_MARK:
        InterlockedIncrement(&MarksTaken);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

static LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

bool CreateMainWindow()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA mainClass{};
    mainClass.lpfnWndProc = MainWindowProc;
    mainClass.hInstance = instance;
    mainClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    mainClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    mainClass.lpszClassName = "MohHostMain";
    WNDCLASSA hostClass{};
    hostClass.lpfnWndProc = HostWindowProc;
    hostClass.hInstance = instance;
    hostClass.lpszClassName = "MohHostEvents";
    if (!RegisterClassA(&mainClass) || !RegisterClassA(&hostClass))
        return false;
    MainWindow = CreateWindowExA(0, "MohHostMain", "Dial-up host (moh-host)", WS_OVERLAPPEDWINDOW, 40, 40,
                                 480, 320, nullptr, nullptr, instance, nullptr);
    if (!MainWindow)
        return false;
    ShowWindow(MainWindow, SW_SHOWNOACTIVATE);
    return true;
}

bool LoadPlugin(const std::string& folder, std::string* error)
{
    std::string path = folder + "\\moh.dll";
    // By full path, and the plug-in's own folder for whatever it imports.
    Plugin = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!Plugin) {
        *error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    CreateMoh = reinterpret_cast<CreateMohProc>(GetProcAddress(Plugin, "CreateMOH"));
    AlertMoh = reinterpret_cast<AlertMohProc>(GetProcAddress(Plugin, "AlertMOH"));
    if (!CreateMoh || !AlertMoh) {
        *error = path + " lacks CreateMOH or AlertMOH";
        FreeLibrary(Plugin);
        Plugin = nullptr;
        return false;
    }
    EverLoaded = true;
    return true;
}

bool PluginLoaded()
{
    return Plugin != nullptr;
}

bool PluginEverLoaded()
{
    return EverLoaded;
}

void UnloadPlugin()
{
    if (!Plugin)
        return;
    FreeLibrary(Plugin);
    Plugin = nullptr;
    CreateMoh = nullptr;
    AlertMoh = nullptr;
}

static DWORD WINAPI RunPlugin(void* ready)
{
    // Created before CreateMOH: the plug-in's loop dispatches this thread's messages, so it
    // serves this window too.
    HostWindow = CreateWindowExA(0, "MohHostEvents", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    SetEvent(static_cast<HANDLE>(ready));
    int32_t result = CreateMoh(MainWindow, 0, 0, SimulatedDriverControl);
    HWND window = HostWindow;
    HostWindow = nullptr;
    DestroyWindow(window);
    InterlockedExchange(&ReturnValue, result);
    InterlockedExchange(&Returned, 1);
    Record(EntryKind::Exit, "CreateMOH returned " + std::to_string(result));
    return 0;
}

static bool WaitForPluginQueue(std::string* error);

bool SettlePlugin(std::string* error)
{
    return WaitForPluginQueue(error);
}

bool StartPlugin(std::string* error)
{
    if (PluginThread && !JoinPlugin(0)) {
        *error = "CreateMOH is still running";
        return false;
    }
    InterlockedExchange(&Returned, 0);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    PluginThread = CreateThread(nullptr, 0, RunPlugin, ready, 0, &PluginThreadIdValue);
    if (!PluginThread) {
        CloseHandle(ready);
        *error = "cannot create the plug-in's thread";
        return false;
    }
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);
    if (!HostWindow) {
        *error = "cannot create the host window";
        return false;
    }
    // Running means the alert window exists, or CreateMOH already gave up.
    if (!WaitUntil([] { return FindAlertWindow() || Returned; }, START_TIMEOUT_MS)) {
        *error = "no alert window within 5 s";
        return false;
    }
    // The window exists before its initialisation (the start-up synchronisation with the
    // driver) has run; once the loop serves the queue, CreateMOH is done setting up.
    return Returned || WaitForPluginQueue(error);
}

bool PluginRunning()
{
    return PluginThread && !Returned;
}

bool PluginReturned(int32_t* result)
{
    if (!Returned)
        return false;
    *result = ReturnValue;
    return true;
}

DWORD PluginThreadId()
{
    return PluginThread ? PluginThreadIdValue : 0;
}

bool JoinPlugin(DWORD timeoutMs)
{
    if (!PluginThread)
        return true;
    if (!WaitUntil([] { return Returned != 0; }, timeoutMs))
        return false;
    WaitForSingleObject(PluginThread, INFINITE);
    CloseHandle(PluginThread);
    PluginThread = nullptr;
    PluginThreadIdValue = 0;
    return true;
}

void ForgetDeliveries()
{
    while (!Deliveries.empty() && Deliveries.front().done)
        Deliveries.pop_front();
}

static void CALLBACK DeliveryDone(HWND, UINT, ULONG_PTR context, LRESULT)
{
    InterlockedExchange(&reinterpret_cast<Delivery*>(context)->done, 1);
}

bool DeliverEvent(uint32_t eventClass, int32_t value, std::string* error)
{
    HWND host = HostWindow;
    if (!PluginRunning() || !host) {
        *error = "CreateMOH is not running";
        return false;
    }
    Deliveries.push_back(Delivery{value, {nullptr}, 0});
    Delivery* delivery = &Deliveries.back();
    delivery->record.value = &delivery->value;
    // A sent message with a completion callback: the plug-in's thread handles it in order,
    // and this thread keeps pumping, so it can answer a prompt that the event opens.
    if (!SendMessageCallbackA(host, WM_HOST_EVENT, eventClass, reinterpret_cast<LPARAM>(&delivery->record),
                              DeliveryDone, reinterpret_cast<ULONG_PTR>(delivery))) {
        *error = "cannot send the event to the host window";
        return false;
    }
    if (!WaitUntil([delivery] { return delivery->done || PromptWaiting() || Returned; },
                   DELIVERY_TIMEOUT_MS)) {
        *error = "AlertMOH did not return within 10 s";
        return false;
    }
    return true;
}

// Posted messages of one thread come out in order, so once the mark is taken the plug-in
// has dispatched everything posted before it (or sits in a prompt that dispatched it).
static bool WaitForPluginQueue(std::string* error)
{
    HWND host = HostWindow;
    LONG before = MarksTaken;
    if (!host || !PostMessageA(host, WM_HOST_MARK, 0, 0)) {
        *error = "cannot post to the host window";
        return false;
    }
    if (!WaitUntil([before] { return MarksTaken != before || PromptWaiting() || Returned; },
                   DELIVERY_TIMEOUT_MS)) {
        *error = "the plug-in's thread did not get to the command within 10 s";
        return false;
    }
    return true;
}

bool PostAlertCommand(int id, std::string* error)
{
    HWND alert = FindAlertWindow();
    if (!alert) {
        *error = "no alert window";
        return false;
    }
    // Posted, as a button would: the command may open a modal prompt.
    if (!PostMessageA(alert, WM_COMMAND, MAKEWPARAM(id, 0), 0)) {
        *error = "cannot post the command";
        return false;
    }
    return WaitForPluginQueue(error);
}

static void CALLBACK MessageDone(HWND, UINT, ULONG_PTR context, LRESULT)
{
    InterlockedExchange(reinterpret_cast<volatile LONG*>(context), 1);
}

bool SendAlertMessage(UINT message, WPARAM wParam, LPARAM lParam, std::string* error)
{
    HWND alert = FindAlertWindow();
    if (!alert) {
        *error = "no alert window";
        return false;
    }
    static volatile LONG done;
    done = 0;
    if (!SendMessageCallbackA(alert, message, wParam, lParam, MessageDone,
                              reinterpret_cast<ULONG_PTR>(&done))) {
        *error = "cannot send to the alert window";
        return false;
    }
    if (!WaitUntil([] { return done || PromptWaiting(); }, DELIVERY_TIMEOUT_MS)) {
        *error = "the alert window did not answer within 10 s";
        return false;
    }
    return true;
}

// A dialog of the plug-in's thread that holds control `control`; the alert window must also
// be owned by the host's main window.
struct DialogSearch {
    int control;
    bool ownedByHost;
    HWND found;
};

static BOOL CALLBACK CheckDialogCandidate(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<DialogSearch*>(context);
    char className[16];
    bool owned = search->ownedByHost ? GetWindow(window, GW_OWNER) == MainWindow : IsWindowVisible(window) != FALSE;
    if (owned && GetDlgItem(window, search->control) && GetClassNameA(window, className, sizeof className) &&
        lstrcmpA(className, "#32770") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

static HWND FindPluginDialog(int control, bool ownedByHost)
{
    DWORD thread = PluginThreadId();
    if (!thread || Returned)
        return nullptr;
    DialogSearch search{control, ownedByHost, nullptr};
    EnumThreadWindows(thread, CheckDialogCandidate, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindAlertWindow()
{
    return FindPluginDialog(StatusText, true);
}

HWND FindCallLogWindow()
{
    return FindPluginDialog(CallLogList, false);
}

// The list belongs to the plug-in's thread, which serves these messages from its modal loop;
// the buffers are in this process, so the list can fill them.
int CallLogRowCount()
{
    HWND list = GetDlgItem(FindCallLogWindow(), CallLogList);
    return list ? static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) : -1;
}

std::string CallLogRowText(int row)
{
    HWND list = GetDlgItem(FindCallLogWindow(), CallLogList);
    std::string joined;
    for (int column = 0; list && column < 4; ++column) {
        char text[512] = "";
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        joined += (column ? " | " : "") + std::string(text);
    }
    return joined;
}
