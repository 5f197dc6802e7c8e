// The plug-in as a host runs it (see plugin_host.h).
#include "plugin_host.h"
#include "pump.h"
#include "thread_windows.h"
#include "../../resources/ids.h"
#include <deque>

typedef int32_t(__stdcall* CreateMohProc)(HWND, uint32_t, uint32_t, DriverControlProc);
typedef int32_t(__stdcall* AlertMohProc)(uint32_t, const DriverEvent*);

enum : UINT { WM_HOST_EVENT = WM_APP + 1, WM_HOST_MARK = WM_APP + 2, WM_HOST_RUN = WM_APP + 3 };
// The host's waits look every millisecond: the flags they wait for change on the plug-in's
// thread without a message to this one.
enum : DWORD { WAIT_LIMIT_MS = 10000, LOOK_MS = 1 };

static HMODULE Plugin;
static CreateMohProc CreateMoh;
static AlertMohProc AlertMoh;
static bool (*EndsWait)();

static HWND Owner;
static DriverControlProc Driver;
static PluginReturnHandler OnReturn;
static HANDLE Thread;
static DWORD ThreadId;
static HWND HostWindow; // lives on the plug-in's thread
static volatile LONG Returned;
static volatile LONG ReturnValue;
static volatile LONG MarksTaken;

// Event records stay alive until AlertMOH is done with them: a delivery may still be in the
// plug-in's hands (inside a prompt) when the host moves on.
struct Delivery {
    int32_t value;
    DriverEvent record;
    volatile LONG done;
    double returnedAt;
};
static std::deque<Delivery> Deliveries; // adding and taking at the ends keeps the others in place
static Delivery* Last;

static bool Fail(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
    return false;
}

static bool Wait(const std::function<bool()>& done, DWORD timeoutMs)
{
    return WaitUntil([done] { return done() || (EndsWait && EndsWait()) || Returned; }, timeoutMs, LOOK_MS);
}

bool LoadPluginFile(const std::string& path, std::string* error)
{
    // By full path, and the plug-in's own folder for whatever it imports.
    Plugin = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!Plugin) {
        if (error)
            *error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    CreateMoh = reinterpret_cast<CreateMohProc>(GetProcAddress(Plugin, "CreateMOH"));
    AlertMoh = reinterpret_cast<AlertMohProc>(GetProcAddress(Plugin, "AlertMOH"));
    if (!CreateMoh || !AlertMoh) {
        if (error)
            *error = path + " lacks CreateMOH or AlertMOH";
        UnloadPlugin();
        return false;
    }
    return true;
}

bool PluginLoaded()
{
    return Plugin != nullptr;
}

void UnloadPlugin()
{
    if (Plugin)
        FreeLibrary(Plugin);
    Plugin = nullptr;
    CreateMoh = nullptr;
    AlertMoh = nullptr;
}

HMODULE PluginModule()
{
    return Plugin;
}

void SetHostWaitEnd(bool (*endsWait)())
{
    EndsWait = endsWait;
}

static LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HOST_EVENT: {
        auto* delivery = reinterpret_cast<Delivery*>(lParam);
        LRESULT result = AlertMoh(static_cast<uint32_t>(wParam), &delivery->record);
        delivery->returnedAt = NowMs();
        InterlockedExchange(&delivery->done, 1);
        return result;
    }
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

static DWORD WINAPI RunPlugin(void* ready)
{
    // Created before CreateMOH: the plug-in's loop dispatches this thread's messages, so it
    // serves this window too.
    HostWindow = CreateWindowExA(0, "MohHostEvents", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    SetEvent(static_cast<HANDLE>(ready));
    int32_t result = CreateMoh(Owner, 0, 0, Driver);
    HWND window = HostWindow;
    HostWindow = nullptr;
    DestroyWindow(window);
    InterlockedExchange(&ReturnValue, result);
    InterlockedExchange(&Returned, 1);
    if (OnReturn)
        OnReturn(result);
    return 0;
}

bool StartPluginThread(HWND owner, DriverControlProc driver, PluginReturnHandler onReturn, std::string* error)
{
    if (!CreateMoh)
        return Fail(error, "the plug-in is not loaded");
    if (Thread && !JoinPlugin(0))
        return Fail(error, "CreateMOH is still running");
    WNDCLASSA hostClass{};
    hostClass.lpfnWndProc = HostWindowProc;
    hostClass.hInstance = GetModuleHandleA(nullptr);
    hostClass.lpszClassName = "MohHostEvents";
    if (!RegisterClassA(&hostClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return Fail(error, "cannot register the host window's class");
    Owner = owner;
    Driver = driver;
    OnReturn = onReturn;
    InterlockedExchange(&Returned, 0);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    Thread = CreateThread(nullptr, 0, RunPlugin, ready, 0, &ThreadId);
    if (!Thread) {
        CloseHandle(ready);
        return Fail(error, "cannot create the plug-in's thread");
    }
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);
    if (!HostWindow)
        return Fail(error, "cannot create the host window");
    // Running means the alert window exists, or CreateMOH already gave up.
    if (!WaitUntil([] { return FindAlertWindow() || Returned; }, WAIT_LIMIT_MS, LOOK_MS))
        return Fail(error, "no alert window within 10 s");
    // The window exists before its initialisation (the start-up synchronisation with the
    // driver) has run; once the loop serves the queue, CreateMOH is done setting up.
    return Returned || SettlePlugin(error);
}

bool PluginRunning()
{
    return Thread && !Returned;
}

bool PluginReturned(int32_t* result)
{
    if (!Returned)
        return false;
    *result = ReturnValue;
    return true;
}

HANDLE PluginThread()
{
    return Thread;
}

DWORD PluginThreadId()
{
    return Thread ? ThreadId : 0;
}

bool JoinPlugin(DWORD timeoutMs)
{
    if (!Thread)
        return true;
    if (!WaitUntil([] { return Returned != 0; }, timeoutMs, LOOK_MS))
        return false;
    WaitForSingleObject(Thread, INFINITE);
    CloseHandle(Thread);
    Thread = nullptr;
    ThreadId = 0;
    return true;
}

void ForgetDeliveries()
{
    while (!Deliveries.empty() && Deliveries.front().done && &Deliveries.front() != Last)
        Deliveries.pop_front();
}

// The completion callback is a message to this thread: it wakes a wait at once.
static void CALLBACK DeliveryDone(HWND, UINT, ULONG_PTR, LRESULT) {}

bool SendEvent(uint32_t eventClass, int32_t value, double* sentAt, std::string* error)
{
    HWND host = HostWindow;
    if (!PluginRunning() || !host)
        return Fail(error, "CreateMOH is not running");
    ForgetDeliveries();
    Deliveries.push_back(Delivery{value, {nullptr}, 0, 0});
    Delivery* delivery = &Deliveries.back();
    delivery->record.value = &delivery->value;
    Last = delivery;
    if (sentAt)
        *sentAt = NowMs();
    // Sent with a completion callback: the plug-in's thread handles it in order, and this
    // thread keeps pumping, so it can answer a prompt that the event opens.
    if (!SendMessageCallbackA(host, WM_HOST_EVENT, eventClass, reinterpret_cast<LPARAM>(delivery), DeliveryDone, 0)) {
        InterlockedExchange(&delivery->done, 1);
        return Fail(error, "cannot send the event to the host window");
    }
    return true;
}

bool WaitDelivered(std::string* error)
{
    if (!Last)
        return true;
    if (!Wait([] { return Last->done != 0; }, WAIT_LIMIT_MS))
        return Fail(error, "AlertMOH did not return within 10 s");
    return true;
}

double LastDeliveredAt()
{
    return Last ? Last->returnedAt : 0;
}

bool DeliverEvent(uint32_t eventClass, int32_t value, std::string* error)
{
    return SendEvent(eventClass, value, nullptr, error) && WaitDelivered(error);
}

void AlertMohHere(uint32_t eventClass, const int32_t* value)
{
    DriverEvent record{value};
    AlertMoh(eventClass, &record);
}

bool RunOnPluginThread(void (*work)(void*), void* context)
{
    HWND host = HostWindow;
    if (!PluginRunning() || !host)
        return false;
    SendMessageA(host, WM_HOST_RUN, reinterpret_cast<WPARAM>(work), reinterpret_cast<LPARAM>(context));
    return true;
}

// Posted messages of one thread come out in order, so once the mark is taken the plug-in
// has dispatched everything posted before it (or sits in a prompt that dispatched it).
bool SettlePlugin(std::string* error)
{
    HWND host = HostWindow;
    const LONG before = MarksTaken;
    if (!host || !PostMessageA(host, WM_HOST_MARK, 0, 0))
        return Fail(error, "cannot post to the host window");
    if (!Wait([before] { return MarksTaken != before; }, WAIT_LIMIT_MS))
        return Fail(error, "the plug-in's thread did not get to the command within 10 s");
    return true;
}

bool PostAlertCommand(int id, std::string* error)
{
    HWND alert = FindAlertWindow();
    if (!alert)
        return Fail(error, "no alert window");
    // Posted, as a button would: the command may open a modal prompt.
    if (!PostMessageA(alert, WM_COMMAND, MAKEWPARAM(id, 0), 0))
        return Fail(error, "cannot post the command");
    return SettlePlugin(error);
}

HWND FindAlertWindow()
{
    DWORD thread = PluginThreadId();
    if (!thread || Returned)
        return nullptr;
    return FirstThreadWindow(
        [](HWND window) {
            return GetWindow(window, GW_OWNER) == Owner && IsOfClass(window, "#32770") && GetDlgItem(window, StatusText);
        },
        thread);
}
