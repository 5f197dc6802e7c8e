// AlertMOH: names each driver event in the trace and routes it to the controller.
#include "dispatch.h"
#include "moh.h"
#include "names.h"
#include "../controller/connection.h"
#include "../controller/incoming.h"
#include "../frame/settings.h"
#include "../ui/alert_window.h"

static void OnDiagEvent(int32_t value)
{
    switch (value) {
    case DIAG_IDLE: ResetCallState(); break;
    case DIAG_PROT_LAYER_CONNECT: OnProtocolConnect(); break;
    case DIAG_REMOTE_INIT_RATE_RENEG:
    case DIAG_LOCAL_INIT_RATE_RENEG:
    case DIAG_REMOTE_INIT_RTRN:
    case DIAG_LOCAL_INIT_RTRN: OnRateRenegotiated(); break;
    case DIAG_CALL_WAITING_TONE_DETECTED: OnCallWaitingTone(); break;
    case DIAG_CALLER_ID_IN_PROGRESS: OnCallerIdInProgress(); break;
    case DIAG_MOH: OnMohReported(); break;
    default: break;
    }
}

static void OnMohStateEvent(int32_t value)
{
    switch (value) {
    case MOH_STATE_AS_DETECTED: OnMohAsDetected(); break;
    case MOH_STATE_CALLER_ID_PROCESSING: OnCallerIdProcessing(); break;
    case MOH_STATE_WAIT_FOR_CALL_RESUME: EnterWaitForResume(); break;
    default: break;
    }
}

static void HandleOneEvent(uint32_t eventClass, int32_t value)
{
    if (!TraceEventName(eventClass, value))
        return;
    // Before CreateMOH and after ShutDown there is no call to act on, nor a window to show it.
    if (!AlertWindow)
        return;
    switch (eventClass) {
    case EVENT_CLASS_DIAG: OnDiagEvent(value); break;
    case EVENT_CLASS_REMOTE_RESPONSE: HandleRemoteResponse(value); break;
    case EVENT_CLASS_MOH_STATE: OnMohStateEvent(value); break;
    }
}

// A sent message is taken even while its thread waits inside a call to another process (the
// notification area's Shell_NotifyIcon, for one), so an event handed over from another thread can
// arrive in the middle of handling the one before, and stop countdowns that belong to the call
// that follows. Each event is handled to its end first: one that arrives meanwhile waits here and
// is handled right after, in the order of arrival.
struct PendingEvent {
    uint32_t eventClass;
    int32_t value;
};
enum { MAX_PENDING_EVENTS = 64 };
static PendingEvent Pending[MAX_PENDING_EVENTS];
static int PendingCount;
static bool HandlingEvent;

void HandleDriverEvent(uint32_t eventClass, int32_t value)
{
    if (HandlingEvent) {
        if (PendingCount < MAX_PENDING_EVENTS)
            Pending[PendingCount++] = {eventClass, value};
        return;
    }
    HandlingEvent = true;
    HandleOneEvent(eventClass, value);
    for (int next = 0; next < PendingCount; ++next)
        HandleOneEvent(Pending[next].eventClass, Pending[next].value);
    PendingCount = 0;
    HandlingEvent = false;
}

// A window stays with the thread that created it, and a handle given out again carries a new
// generation: the owner is asked once per alert window. Every event asks, and under Wine the
// question costs more than all the rest of an event that is only traced. Events may come from
// any thread: the thread is stored before its window and read after it, so that a reader that
// sees the window sees its thread (x86 keeps stores, and loads, in order).
static DWORD AlertWindowThread(HWND alert)
{
    static HWND volatile known;
    static DWORD volatile thread;
    if (alert == known)
        return thread;
    DWORD owner = GetWindowThreadProcessId(alert, nullptr);
    thread = owner;
    known = alert;
    return owner;
}

extern "C" int32_t __stdcall AlertMOH(uint32_t eventClass, const DriverEvent* eventData)
{
    if (!eventData || !eventData->value)
        return 0;
    int32_t value = *eventData->value;
    if (settings.DisableMOH)
        return 0;
    // Only the alert window's thread may set and kill its timers, and the call state is that
    // thread's alone: an event arriving elsewhere is handed over and handled there, to its end,
    // before AlertMOH returns. Sent messages are taken in the order they arrive.
    HWND alert = AlertWindow;
    if (alert && AlertWindowThread(alert) != GetCurrentThreadId()) {
        SendMessageA(alert, WM_DRIVER_EVENT, eventClass, static_cast<LPARAM>(value));
        return 0;
    }
    HandleDriverEvent(eventClass, value);
    return 0;
}
