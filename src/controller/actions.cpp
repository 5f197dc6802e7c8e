// The user's decisions on a waiting call and the line actions they cause: the MOH actions,
// the forced hook commands and, with a manually handled handset, the prompts around them.
#include "actions.h"
#include "call_state.h"
#include "connection.h"
#include "countdown.h"
#include "incoming.h"
#include "../../resources/ids.h"
#include "../driver/driver_control.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "../frame/trace.h"
#include "../ui/alert_window.h"
#include "../ui/controls.h"
#include "../ui/foreground.h"

// Modal and owned by the alert window, so the window takes no input meanwhile; its timers
// keep ticking inside the box's loop.
static void Prompt(int stringId)
{
    char text[STRING_SIZE];
    LoadResString(stringId, text);
    MessageBoxA(AlertWindow, text, ProductTitle, MB_OK | MB_ICONINFORMATION);
}

static bool ManualHandset() { return callState.handsetMode == Manual; }

static void AskForOnHook()
{
    if (ReadSetting("MOH", "AskForOnHook", 0) != 0) {
        Trace.Write("Ask for on hook");
        Prompt(IDS_PROMPT_HANG_UP);
    }
}

void PromptPickUpHandset()
{
    Trace.Write("Pick up handset");
    Prompt(IDS_PROMPT_PICK_UP);
    // Only once the user holds the handset may the modem let go of the line.
    Trace.Write("Force modem On Hook");
    SendCommand(CMD_FORCE_ON_HOOK);
}

void PromptHangUpHandset()
{
    // The modem takes the line back before the user puts the handset down.
    Trace.Write("Force Modem Off Hook");
    SendCommand(CMD_FORCE_OFF_HOOK);
    Trace.Write("Hang up handset");
    Prompt(IDS_PROMPT_HANG_UP);
}

void AcceptCall()
{
    StopRinging();
    if (settings.AcceptAll) {
        int32_t sleep = ReadSetting("MOH", "SleepBeforeAcceptAll", 0);
        Trace.Write("Sleep %d ms before accept incoming call", sleep);
        // A negative value would be INFINITE or close to it: the host's thread would never return.
        if (sleep > 0)
            Sleep(static_cast<DWORD>(sleep));
    }
    if (!ManualHandset()) {
        Trace.Write("Accept");
        SendMohAction(MOH_ACTION_ACCEPT);
        return;
    }
    AskForOnHook();
    Trace.Write("Accept");
    SendMohAction(MOH_ACTION_ACCEPT);
    PromptPickUpHandset();
}

void IgnoreCall()
{
    if (!callState.outgoingCall) {
        Trace.Write("Ignore incoming call");
        SendMohAction(MOH_ACTION_IGNORE);
        StopAllCountdowns();
        EnableControl(IgnoreButton, false);
        EnableControl(AnswerButton, false);
        // The call is over: left OnHold, the next waiting call's response would be dropped.
        callState.alertMode = Idle;
    } else {
        // Cancelling the request ends it; later call-waiting events are incoming calls again.
        callState.outgoingCall = 0;
    }
    DismissAlert(AlertWindow);
}

void DisconnectCall()
{
    Trace.Write("Disconnect");
    SendMohAction(MOH_ACTION_DISCONNECT);
    ResetCallState();
}

void ResumeCall()
{
    if (ManualHandset())
        PromptHangUpHandset();
    Trace.Write("Resume");
    SendMohAction(MOH_ACTION_RESUME);
    SetControlString(StatusText, IDS_STATUS_RESUMED);
    ShowControl(HoldCountdown, false);
    ShowControl(ResumeButton, false);
    EnableControl(AnswerButton, false);
    EnableControl(IgnoreButton, false);
    StopHoldCountdown();
}

void RequestOutgoingCall()
{
    Trace.Write("OutGoingCall Request");
    SendCommand(CMD_OUTGOING_CALL);
}

void StartOutgoingCall()
{
    callState.outgoingCall = 1;
    ShowControl(HoldCountdown, false);
    ShowControl(ResumeButton, false);
    SetControlString(StatusText, IDS_STATUS_OUTGOING);
    SetControlString(AnswerButton, IDS_ANSWER_OUTGOING);
    ShowControl(CallDateText, false);
    ShowControl(CallTimeText, false);
    ShowControl(CallerNumberText, false);
    ShowControl(CallerNameText, false);
    if (!ManualHandset()) {
        EnableControl(AnswerButton, true);
        ShowControl(AnswerButton, true);
        EnableControl(IgnoreButton, true);
        ShowControl(IgnoreButton, true);
        ShowControl(DecisionCountdown, false);
        PresentIncomingCall(true);
        return;
    }
    AskForOnHook();
    RequestOutgoingCall();
    PromptPickUpHandset();
}
