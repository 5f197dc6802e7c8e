// The user's decisions on a waiting call and the line actions they cause: the MOH actions,
// the forced hook commands and, with a manually handled handset, the prompts around them.
#include "actions.h"
#include "alert_layouts.h"
#include "call_state.h"
#include "connection.h"
#include "countdown.h"
#include "incoming.h"
#include "screen.h"
#include "../../resources/ids.h"
#include "../driver/driver_control.h"
#include "../frame/settings.h"
#include "../frame/trace.h"

// Modal and owned by the alert window, so the window takes no input meanwhile; its timers
// keep ticking inside the box's loop.
static void Prompt(int stringId)
{
    ShowPrompt(stringId, MB_OK | MB_ICONINFORMATION, 0);
}

// Every value but Manual counts as Automatic: a handset nobody handles needs no prompts.
static bool ManualHandset() { return callState.handsetMode == Manual; }

// Prompts run a message loop in which ticks, driver events and commands go on: true when the
// call the prompt was about ended meanwhile, so that nothing more is sent for it.
static bool CallEndedDuring(void (*prompt)(int), int stringId)
{
    uint32_t call = callState.callsEnded;
    prompt(stringId);
    return call != callState.callsEnded;
}

// False when the call ended while the prompt was open.
static bool AskForOnHook()
{
    if (ReadSetting(Key::AskForOnHook) == 0)
        return true;
    Trace.Write("Ask for on hook");
    return !CallEndedDuring(Prompt, IDS_PROMPT_HANG_UP);
}

void PromptPickUpHandset()
{
    Trace.Write("Pick up handset");
    if (CallEndedDuring(Prompt, IDS_PROMPT_PICK_UP))
        return;
    // Only once the user holds the handset may the modem let go of the line.
    Trace.Write("Force modem On Hook");
    SendCommand(CMD_FORCE_ON_HOOK);
}

// False when the call ended while the prompt was open.
static bool HangUpHandset()
{
    // The modem takes the line back before the user puts the handset down.
    Trace.Write("Force Modem Off Hook");
    SendCommand(CMD_FORCE_OFF_HOOK);
    Trace.Write("Hang up handset");
    return !CallEndedDuring(Prompt, IDS_PROMPT_HANG_UP);
}

void PromptHangUpHandset() { HangUpHandset(); }

static void SendAccept()
{
    Trace.Write("Accept");
    SendMohAction(MOH_ACTION_ACCEPT);
    // From now on the driver's next report decides what becomes of the call, not the clock.
    callState.acceptSent = 1;
}

void AcceptCall()
{
    StopRinging();
    if (settings.AcceptAll) {
        int32_t sleep = ReadSetting(Key::SleepBeforeAcceptAll);
        Trace.Write("Sleep %d ms before accept incoming call", sleep);
        // A negative value would be INFINITE or close to it: the host's thread would never return.
        if (sleep > 0)
            Sleep(static_cast<DWORD>(sleep));
    }
    if (!ManualHandset()) {
        SendAccept();
        return;
    }
    if (!AskForOnHook())
        return;
    SendAccept();
    PromptPickUpHandset();
}

// The driver keeps the data connection and puts nothing on hold; nothing is counted any more.
static void SendIgnore(const char* message)
{
    Trace.Write("%s", message);
    SendMohAction(MOH_ACTION_IGNORE);
    StopAllCountdowns();
    ApplyAlertLayout(IgnoredLayout);
    // The call is over: left OnHold, the next waiting call's response would be dropped.
    callState.alertMode = Idle;
    EndCall();
}

void IgnoreCall()
{
    if (!callState.outgoingCall) {
        SendIgnore("Ignore incoming call");
    } else if (callState.outgoingRefused) {
        // The far modem would not hold: the driver waits for the user's choice as for a waiting
        // call, and ignoring its answer keeps the user online. The request is over.
        SendIgnore("Ignore outgoing call");
        EndOutgoingRequest();
    } else if (!callState.outgoingSent) {
        // Cancelling a request the driver has not seen ends it; later call-waiting events are
        // incoming calls again. Once sent, the driver's answer and any hold belong to it.
        EndOutgoingRequest();
        EndCall();
    }
    DismissAlert();
}

void DisconnectCall()
{
    Trace.Write("Disconnect");
    SendMohAction(MOH_ACTION_DISCONNECT);
    ResetCallState();
}

void ResumeCall()
{
    if (ManualHandset() && !HangUpHandset())
        return;
    Trace.Write("Resume");
    SendMohAction(MOH_ACTION_RESUME);
    callState.resumeSent = 1;
    SetControlString(StatusText, IDS_STATUS_RESUMED);
    ApplyAlertLayout(ResumedLayout);
    StopHoldCountdown();
    // A hold countdown still to start would disconnect a connection that is back.
    CancelHoldDelay();
}

void RequestOutgoingCall()
{
    Trace.Write("OutGoingCall Request");
    SendCommand(CMD_OUTGOING_CALL);
    callState.outgoingSent = 1;
}

void StartOutgoingCall()
{
    callState.outgoingCall = 1;
    SetControlString(StatusText, IDS_STATUS_OUTGOING);
    SetControlString(AnswerButton, IDS_ANSWER_OUTGOING);
    SetControlString(IgnoreButton, IDS_IGNORE_CAPTION);
    // The call is placed only when the user presses the answer button; ignoring cancels.
    if (!ManualHandset()) {
        ApplyAlertLayout(OutgoingChoiceLayout);
        PresentIncomingCall(true);
        return;
    }
    ApplyAlertLayout(OutgoingLayout);
    if (!AskForOnHook())
        return;
    RequestOutgoingCall();
    PromptPickUpHandset();
}
