// The driver's events routed to the controller's operations, one at a time.
#include "events.h"
#include "connection.h"
#include "incoming.h"
#include "moh.h"
#include "screen.h"
#include "../driver/names.h"

DriverEventQueue driverEvents;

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
    if (!AlertWindowOpen())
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
// that follows. Each event is handled to its end first: one that arrives meanwhile waits in the
// queue.
void HandleDriverEvent(uint32_t eventClass, int32_t value)
{
    DriverEventQueue& queue = driverEvents;
    if (queue.Handling) {
        if (queue.Count < MAX_PENDING_EVENTS)
            queue.Pending[queue.Count++] = {eventClass, value};
        return;
    }
    queue.Handling = true;
    HandleOneEvent(eventClass, value);
    for (int next = 0; next < queue.Count; ++next)
        HandleOneEvent(queue.Pending[next].eventClass, queue.Pending[next].value);
    queue.Count = 0;
    queue.Handling = false;
}
