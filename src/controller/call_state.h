// The one record of the call-waiting controller.
#pragma once
#include <stdint.h>
#include "../callerid/call_record.h"

enum AlertMode : int32_t { Idle = 0, Deciding = 1, OnHold = 2 };
enum HandsetMode : int32_t { Manual = 0, Automatic = 1, None = 2 };

struct CallState {
    AlertMode alertMode;
    int32_t outgoingCall;
    int32_t linkReady;
    int32_t rateRenegotiated;
    int32_t holdUnsupported;
    int32_t remoteResponded;
    int32_t handsetMode; // a HandsetMode; the driver may write any value into it
    int32_t decisionSecondsLeft;
    int32_t decisionTimerOn;
    int32_t holdSecondsLeft;
    int32_t holdTimerOn;
    int32_t blinkPhase;
    int32_t ringTicks;
    int32_t ringFrame;
    int32_t holdDelayOn; // HoldStartDelayTimer is pending; a stray tick after a stop does nothing
    int32_t outgoingSent; // CMD_OUTGOING_CALL went to the driver for the current request
    int32_t acceptSent;   // MOH_ACTION_ACCEPT went to the driver for the current call
    int32_t resumeSent;   // MOH_ACTION_RESUME went for the current hold: only the line's return is left
    int32_t outgoingRefused; // the request was answered without a hold: disconnect, or stay online
    uint32_t callsEnded;  // counts the ends of calls; a line action tells by it that its call is over
    int32_t letThrough;   // the callers file lets the current caller through, also under DisconnectAll
    char ownName[64];     // the user's own name for the current caller, from the callers file
    IncomingCallRecord currentCall;
};

extern CallState callState;

// The call in progress is over (ignored, disconnected, the line idle or connected again): a line
// action waiting in one of its prompts sends nothing more for it.
inline void EndCall()
{
    ++callState.callsEnded;
    callState.acceptSent = 0;
    callState.resumeSent = 0;
    callState.letThrough = 0;
}

// The alert has something for the user to choose: a call to decide on (the user's own request
// before it is placed among them) or a hold to resume. A resumed hold only waits for the line.
inline bool CallAwaitsUser()
{
    if (callState.alertMode == Deciding)
        return true;
    if (callState.alertMode == OnHold)
        return !callState.resumeSent;
    return callState.outgoingCall && !callState.outgoingSent;
}

// The user's outgoing-call request is over, however it ended.
inline void EndOutgoingRequest()
{
    callState.outgoingCall = 0;
    callState.outgoingSent = 0;
    callState.outgoingRefused = 0;
}
