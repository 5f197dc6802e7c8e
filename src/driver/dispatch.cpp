// AlertMOH: names each driver event in the trace and routes it to the controller.
#include "moh.h"
#include "names.h"
#include "../callerid/caller_id.h"
#include "../controller/connection.h"
#include "../controller/incoming.h"
#include "../frame/settings.h"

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

extern "C" int32_t __stdcall AlertMOH(uint32_t eventClass, const DriverEvent* eventData)
{
    if (!eventData || !eventData->value)
        return 0;
    int32_t value = *eventData->value;
    if (settings.DisableMOH)
        return 0;
    if (!TraceEventName(eventClass, value))
        return 0;
    switch (eventClass) {
    case EVENT_CLASS_DIAG: OnDiagEvent(value); break;
    case EVENT_CLASS_REMOTE_RESPONSE: HandleRemoteResponse(value); break;
    case EVENT_CLASS_MOH_STATE: OnMohStateEvent(value); break;
    }
    return 0;
}
