// AlertMOH: names each driver event in the trace and hands it to the controller.
#include "moh.h"
#include "names.h"
#include "driver_control.h"
#include "../callerid/caller_id.h"
#include "../controller/call_state.h"
#include "../controller/connection.h"
#include "../controller/incoming.h"
#include "../frame/settings.h"
#include "../frame/trace.h"

static bool WaitForRemoteResponse()
{
    return ReadSetting("CallerId", "WaitForRemoteResponse", 1) != 0;
}

static bool AcceptV90()
{
    return ReadSetting("MOH", "AcceptV90", 0) != 0;
}

static void OnDiagEvent(int32_t value)
{
    switch (value) {
    case DIAG_IDLE:
        ResetCallState();
        break;
    case DIAG_PROT_LAYER_CONNECT:
        SetUpConnection();
        callState.linkReady = 1;
        break;
    case DIAG_REMOTE_INIT_RATE_RENEG:
    case DIAG_LOCAL_INIT_RATE_RENEG:
    case DIAG_REMOTE_INIT_RTRN:
    case DIAG_LOCAL_INIT_RTRN:
        callState.rateRenegotiated = 1;
        break;
    case DIAG_CALL_WAITING_TONE_DETECTED:
        OnCallWaitingTone();
        break;
    case DIAG_CALLER_ID_IN_PROGRESS:
        // Two independent tests: when both hold, the caller is read twice.
        if (!WaitForRemoteResponse())
            GetCallerId();
        if (callState.holdUnsupported && AcceptV90() && !callState.outgoingCall)
            GetCallerId();
        break;
    case DIAG_MOH: {
        int32_t state = ReadMohState();
        TraceEventName(EVENT_CLASS_MOH_STATE, state);
        if (state == MOH_STATE_WAIT_FOR_CALL_RESUME)
            EnterWaitForResume();
        break;
    }
    default:
        break;
    }
}

static void OnMohStateEvent(int32_t value)
{
    switch (value) {
    case MOH_STATE_AS_DETECTED:
        if (callState.holdUnsupported && AcceptV90())
            HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACCEPT_V90);
        break;
    case MOH_STATE_CALLER_ID_PROCESSING:
        if (!WaitForRemoteResponse())
            GetCallerId();
        break;
    case MOH_STATE_WAIT_FOR_CALL_RESUME:
        EnterWaitForResume();
        break;
    default:
        break;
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
    case EVENT_CLASS_DIAG:
        OnDiagEvent(value);
        break;
    case EVENT_CLASS_REMOTE_RESPONSE:
        HandleRemoteResponse(value);
        break;
    case EVENT_CLASS_MOH_STATE:
        OnMohStateEvent(value);
        break;
    }
    return 0;
}
