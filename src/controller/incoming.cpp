// From the call-waiting tone to the presented alert: judging the far modem's answer, the
// time-outs, the incoming and outgoing layouts, and the on-hold layout.
#include "incoming.h"
#include "actions.h"
#include "call_state.h"
#include "countdown.h"
#include "../../resources/ids.h"
#include "../callerid/caller_id.h"
#include "../driver/driver_control.h"
#include "../driver/names.h"
#include "../frame/settings.h"
#include "../frame/trace.h"
#include "../ui/alert_window.h"
#include "../ui/controls.h"
#include "../ui/foreground.h"

bool IsResponseAccepted(int32_t response, bool acceptV90)
{
    if (response == MOH_REMOTE_RESPONSE_ACK)
        return true;
    return acceptV90 && (response == MOH_REMOTE_RESPONSE_NACK || response == MOH_REMOTE_RESPONSE_ACCEPT_V90);
}

void OnCallWaitingTone()
{
    if (callState.outgoingCall)
        return;
    if (ReadSetting("CallerId", "WaitForRemoteResponse", 1) == 0)
        GetCallerId();
    ShowControl(HoldCountdown, false);
    ShowControl(ResumeButton, false);
    EnableControl(IgnoreButton, true);
    SetControlString(AnswerButton, IDS_ANSWER_CAPTION);
    EnableControl(AnswerButton, false);
}

static void SetUpDecisionCountdown()
{
    callState.decisionSecondsLeft = ReadDecisionTimeout();
    int32_t limit = ReadSetting("MOH", "AutoRejectTimer", callState.decisionSecondsLeft);
    if (callState.decisionSecondsLeft >= limit)
        callState.decisionSecondsLeft = limit;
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
    int32_t delay = ReadSetting("MOH", "DelayHoldTimer", 0);
    if (delay != 0) {
        StartHoldDelay(static_cast<UINT>(delay));
        callState.holdSecondsLeft = -1;
        Trace.Write("Delay On Hold Timer of %d milliseconds", delay);
    } else {
        callState.holdSecondsLeft = ReadHoldTimeout();
        if (callState.holdSecondsLeft == -1)
            Trace.Write("No limit for MOH hold timeout");
        else
            Trace.Write("Maximum on hold TimeOut : %d", callState.holdSecondsLeft);
    }
    if (callState.holdSecondsLeft > 0) {
        callState.holdSecondsLeft = SubtractSeconds(callState.holdSecondsLeft, ReadSetting("MOH", "HoldTimer", 0));
        StartCountdown(callState.holdSecondsLeft, HoldCountdownTimer);
    }
}

void HandleRemoteResponse(int32_t response)
{
    if (callState.alertMode == OnHold) {
        Trace.Write("SDK_MOH_REMOTE_RESPONSE ignored in wait for resume mode");
        return;
    }
    if (!callState.outgoingCall)
        GetCallerId();
    EnableControl(AnswerButton, true);
    callState.remoteResponded = 1;
    callState.alertMode = Deciding;

    bool accepted = IsResponseAccepted(response, ReadSetting("MOH", "AcceptV90", 0) != 0);
    bool autoAccept = false;
    if (accepted) {
        if (!callState.outgoingCall)
            SetUpDecisionCountdown();
        SetUpHoldCountdown();
        // Under DisconnectAll the presentation below drops the connection; nothing is left to accept.
        autoAccept = !callState.outgoingCall && settings.AcceptAll && !settings.DisconnectAll;
    } else {
        EnableControl(AnswerButton, false);
        if (callState.outgoingCall) {
            EnableControl(IgnoreButton, true);
            ShowControl(HoldCountdown, true);
            ShowControl(ResumeButton, true);
        }
    }
    PresentIncomingCall(response == MOH_REMOTE_RESPONSE_ACK, accepted);
    if (autoAccept)
        AcceptCall();
}

static void ShowCallerLines()
{
    ShowControl(CallDateText, true);
    ShowControl(CallTimeText, true);
    ShowControl(CallerNumberText, true);
    ShowControl(CallerNameText, true);
}

static void PresentIncoming(bool countdownGranted)
{
    StartRinging();
    // Seconds are only worth showing when a countdown was granted; otherwise they would be an
    // earlier call's.
    if (countdownGranted) {
        SetControlStringInt(StatusText, IDS_STATUS_INCOMING, callState.decisionSecondsLeft);
    } else {
        SetControlString(StatusText, IDS_STATUS_INCOMING_NO_HOLD);
        ShowControl(DecisionCountdown, false);
    }
    ShowControl(IgnoreButton, true);
    // An outgoing-call request hides the caller lines, and its disconnect-only layout the
    // answer button; the next incoming call needs them back.
    ShowControl(AnswerButton, true);
    ShowCallerLines();
    if (settings.EnableCallerID) {
        const IncomingCallRecord& call = callState.currentCall;
        SetControlStringText(CallDateText, IDS_CALL_DATE, call.date);
        SetControlStringText(CallTimeText, IDS_CALL_TIME, call.time);
        SetControlStringText(CallerNumberText, IDS_CALLER_NUMBER, call.number);
        SetControlStringText(CallerNameText, IDS_CALLER_NAME, call.name);
    }
    PresentAlert(AlertWindow);
}

void PresentIncomingCall(bool responseWasAck, bool countdownGranted)
{
    if (settings.DisconnectAll && !callState.outgoingCall) {
        DisconnectCall();
        return;
    }
    ShowControl(DisconnectButton, false);
    if (!callState.outgoingCall) {
        PresentIncoming(countdownGranted);
    } else if (responseWasAck) {
        if (callState.handsetMode == Automatic) {
            PresentAlert(AlertWindow);
        } else {
            EnableControl(AnswerButton, false);
            ShowControl(IgnoreButton, true);
        }
    } else {
        SetControlString(StatusText, IDS_OUTGOING_NO_HOLD);
        ShowControl(DisconnectButton, true);
        ShowControl(AnswerButton, false);
        ShowControl(IgnoreButton, false);
        PresentAlert(AlertWindow);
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
    ShowControl(HoldCountdown, true);
    ShowControl(ResumeButton, true);
    EnableControl(IgnoreButton, false);
    EnableControl(AnswerButton, false);
    StopDecisionCountdown();
    callState.alertMode = OnHold;
    ShowControl(DecisionCountdown, false);
    SetControlString(StatusText, IDS_STATUS_ON_HOLD);
    SetControlText(CallerNameText, "");
    SetControlText(CallerNumberText, "");
    SetControlText(CallDateText, "");
    SetControlText(CallTimeText, "");
    if (callState.outgoingCall && AlertWindow)
        ShowWindow(AlertWindow, SW_SHOWNORMAL);
}
