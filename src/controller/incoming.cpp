// From the call-waiting tone to the presented alert: judging the far modem's answer, the
// time-outs, the incoming and outgoing layouts, and the on-hold layout.
#include "incoming.h"
#include "actions.h"
#include "alert_layouts.h"
#include "call_state.h"
#include "caller_rules.h"
#include "countdown.h"
#include "decision_rules_plain.h"
#include "screen.h"
#include "../../resources/ids.h"
#include "../callerid/caller_id.h"
#include "../driver/driver_control.h"
#include "../driver/names.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "../frame/trace.h"
#include "../frame/wide_text.h"

static bool CallerIdBeforeResponse() { return ReadSetting(Key::WaitForRemoteResponse) == 0; }
static bool AcceptV90() { return ReadSetting(Key::AcceptV90) != 0; }

void OnCallWaitingTone()
{
    if (callState.outgoingCall)
        return;
    if (CallerIdBeforeResponse())
        GetCallerId(callState.currentCall);
    ApplyAlertLayout(ToneLayout);
    SetControlString(AnswerButton, IDS_ANSWER_CAPTION);
    SetControlString(IgnoreButton, IDS_IGNORE_CAPTION);
}

void OnCallerIdInProgress()
{
    // Two independent tests: when both hold, the caller is read twice.
    if (CallerIdBeforeResponse())
        GetCallerId(callState.currentCall);
    if (callState.holdUnsupported && AcceptV90() && !callState.outgoingCall)
        GetCallerId(callState.currentCall);
}

void OnCallerIdProcessing()
{
    if (CallerIdBeforeResponse())
        GetCallerId(callState.currentCall);
}

void OnMohAsDetected()
{
    // A link that cannot hold may still offer the call when the user wants V.90 calls too.
    if (callState.holdUnsupported && AcceptV90())
        HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACCEPT_V90);
}

void OnMohReported()
{
    int32_t state = ReadMohState();
    TraceEventName(EVENT_CLASS_MOH_STATE, state);
    if (state == MOH_STATE_WAIT_FOR_CALL_RESUME)
        EnterWaitForResume();
}

static void SetUpDecisionCountdown()
{
    int32_t driverTimeout = ReadDecisionTimeout();
    callState.decisionSecondsLeft = DecisionSeconds(driverTimeout, ReadSetting(Key::AutoRejectTimer, driverTimeout));
    Trace.Write("Maximum TimeOut for user decision: %d", callState.decisionSecondsLeft);
    if (callState.decisionSecondsLeft > 0) {
        StartCountdown(callState.decisionSecondsLeft, DecisionCountdownTimer);
        callState.decisionTimerOn = 1;
    }
}

static void SetUpHoldCountdown()
{
    if (callState.holdUnsupported) {
        Trace.Write("No On Hold Timer in V90 mode");
        return;
    }
    int32_t delay = ReadSetting(Key::DelayHoldTimer);
    if (delay < 0) {
        // As a timer period it would be about 49 days: no countdown and no warning at all.
        Trace.Write("Delay On Hold Timer of %d milliseconds ignored", delay);
        delay = 0;
    }
    if (delay != 0) {
        StartHoldDelay(static_cast<UINT>(delay));
        callState.holdSecondsLeft = -1;
        Trace.Write("Delay On Hold Timer of %d milliseconds", delay);
        return;
    }
    int32_t timeout = ReadHoldTimeout();
    callState.holdSecondsLeft = timeout;
    if (timeout == -1)
        Trace.Write("No limit for MOH hold timeout");
    else
        Trace.Write("Maximum on hold TimeOut : %d", timeout);
    StartHoldCountdownFrom(timeout);
}

void HandleRemoteResponse(int32_t response)
{
    if (callState.alertMode == OnHold) {
        Trace.Write("SDK_MOH_REMOTE_RESPONSE ignored in wait for resume mode");
        return;
    }
    if (!callState.outgoingCall)
        GetCallerId(callState.currentCall);
    CallerEffect effect = LookUpCurrentCaller();
    ApplyAlertLayout(AnswerOfferedLayout);
    callState.remoteResponded = 1;
    callState.alertMode = Deciding;
    if (effect == CallerEffect::IgnoreAtOnce) {
        // Never rung, never shown: ignored as the user would, and missed.
        MissCurrentCall();
        IgnoreCall();
        return;
    }

    bool accepted = IsResponseAccepted(response, AcceptV90());
    bool autoAccept = false;
    if (accepted) {
        if (!callState.outgoingCall)
            SetUpDecisionCountdown();
        SetUpHoldCountdown();
        // Under DisconnectAll the presentation below drops the connection; nothing is left to
        // accept. A caller the user lets through comes to the user to decide.
        autoAccept = !callState.outgoingCall && settings.AcceptAll && !settings.DisconnectAll;
    } else {
        ApplyAlertLayout(callState.outgoingCall ? OutgoingRefusedLayout : AnswerRefusedLayout);
        BlankStoppedClocks();
    }
    PresentIncomingCall(response == MOH_REMOTE_RESPONSE_ACK, accepted);
    if (autoAccept)
        AcceptCall();
}

static void PresentIncoming(bool countdownGranted)
{
    StartRinging();
    // Seconds are only worth showing when a countdown was granted; otherwise they would be an
    // earlier call's.
    if (countdownGranted)
        SetControlStringInt(StatusText, IDS_STATUS_INCOMING, callState.decisionSecondsLeft);
    else
        SetControlString(StatusText, IDS_STATUS_INCOMING_NO_HOLD);
    ApplyAlertLayout(countdownGranted ? IncomingLayout : RefusedLayout);
    // A refused outgoing request may have renamed it, and a call may come without its tone.
    SetControlString(IgnoreButton, IDS_IGNORE_CAPTION);
    BlankStoppedClocks();
    if (settings.EnableCallerID) {
        const IncomingCallRecord& call = callState.currentCall;
        SetControlStringText(CallDateText, IDS_CALL_DATE, call.date);
        SetControlStringText(CallTimeText, IDS_CALL_TIME, call.time);
        SetControlStringText(CallerNumberText, IDS_CALLER_NUMBER, call.number);
        // The user's own name is UTF-8 and the received one ANSI: the line takes either whole.
        wchar_t name[STRING_SIZE];
        CallerNameWide(callState.ownName, call.name, name, STRING_SIZE);
        SetControlStringWide(CallerNameText, IDS_CALLER_NAME, name);
    }
    PresentAlert();
}

void PresentIncomingCall(bool responseWasAck, bool countdownGranted)
{
    if (!callState.outgoingCall && DisconnectAllApplies()) {
        DisconnectCall();
        return;
    }
    if (!callState.outgoingCall) {
        PresentIncoming(countdownGranted);
    } else if (responseWasAck) {
        if (callState.handsetMode != Manual) {
            ApplyAlertLayout(OutgoingGrantedLayout);
            PresentAlert();
        } else {
            ApplyAlertLayout(OutgoingManualLayout);
        }
    } else {
        // Without a hold the call can only be made offline; the user may rather stay online.
        callState.outgoingRefused = 1;
        SetControlString(StatusText, IDS_OUTGOING_NO_HOLD);
        ApplyAlertLayout(DisconnectOnlyLayout);
        SetControlString(IgnoreButton, IDS_STAY_ONLINE);
        PresentAlert();
    }
}

void EnterWaitForResume()
{
    // A hold this plug-in did not see being asked for is not shown.
    if (callState.remoteResponded || callState.outgoingCall)
        PresentWaitForResume();
}

void PresentWaitForResume()
{
    ApplyAlertLayout(OnHoldLayout);
    StopDecisionCountdown();
    callState.alertMode = OnHold;
    callState.resumeSent = 0;
    SetControlString(StatusText, IDS_STATUS_ON_HOLD);
    ClearCallerLines();
    BlankStoppedClocks();
    ShowHoldClock();
    if (callState.outgoingCall)
        ShowAlertNormal();
}
