// Following the data connection: set-up on each protocol-layer connect, the reset when the
// line goes idle, and the start-up synchronisation with the driver's current state.
#include "connection.h"
#include "alert_layouts.h"
#include "call_state.h"
#include "countdown.h"
#include "incoming.h"
#include "screen.h"
#include "../callerid/call_log.h"
#include "../driver/driver_control.h"
#include "../driver/names.h"
#include "../frame/settings.h"
#include "../frame/trace.h"
#include <string.h>

const char* HandsetModeName(int32_t mode)
{
    static const char* const names[] = {"Manual", "Automatic", "None"};
    return mode >= 0 && mode < static_cast<int32_t>(sizeof names / sizeof *names) ? names[mode] : "Unknown";
}

void MarkMohNotSupported()
{
    callState.holdUnsupported = 1;
    Trace.Write("MOH not supported");
}

void SetAlertIdle() { callState.alertMode = Idle; }

void LogCurrentCall()
{
    // A viewer open meanwhile (its modal loop lets the call be logged) shows the call at once.
    if (AppendCallLog(callState.currentCall))
        RefreshCallLogViewer();
}

static void DecideV92(int32_t mohState, int32_t family)
{
    if (family == FAMILY_TYPE_ACF) {
        // These modems say so through the MOH state; their link mode means nothing here.
        if (mohState == MOH_STATE_NOT_SUPPORTED) {
            MarkMohNotSupported();
        } else {
            callState.holdUnsupported = 0;
            Trace.Write("Connected in V92 mode");
        }
        return;
    }
    int32_t linkMode = ReadLinkMode();
    if (linkMode == LINK_MODE_V92) {
        callState.holdUnsupported = 0;
        Trace.Write("Connected in V92 mode");
    } else {
        callState.holdUnsupported = 1;
        Trace.Write("Not connected in V92 mode (0x%x)", static_cast<unsigned>(linkMode));
    }
}

// What "HandsetExclusion" asks for: a mode of its own, or the one the driver detects.
enum : int32_t { EXCLUSION_MANUAL = 0, EXCLUSION_AUTOMATIC = 1, EXCLUSION_DETECTED = 2 };

static void ChooseHandsetMode()
{
    int32_t exclusion = ReadSetting(Key::HandsetExclusion);
    int32_t shown = exclusion;
    switch (exclusion) {
    case EXCLUSION_MANUAL:
        callState.handsetMode = Manual;
        ConfigureHandsetMode(callState.handsetMode);
        break;
    case EXCLUSION_AUTOMATIC:
        callState.handsetMode = Automatic;
        ConfigureHandsetMode(callState.handsetMode);
        break;
    case EXCLUSION_DETECTED:
        callState.handsetMode = ReadHandsetDetection();
        shown = callState.handsetMode;
        break;
    default:
        break;
    }
    Trace.Write("Moh Method : %s", HandsetModeName(shown));
}

void SetUpConnection()
{
    SetMohEnable(settings.DisableMOH == 0 ? 1 : 0);
    callState.remoteResponded = 0;
    EndOutgoingRequest();
    callState.alertMode = Idle;
    EndCall();
    StopAllCountdowns();

    int32_t mohState = ReadMohState();
    int32_t family = ReadModemFamily();
    const char* familyName = FamilyName(family);
    Trace.Write("Modem Family: %s", familyName ? familyName : "FAMILY_TYPE_UNKNOWN");

    // A retrain or rate renegotiation reconnects the same link: the earlier decision stands.
    if (!(callState.rateRenegotiated && callState.linkReady))
        DecideV92(mohState, family);

    ApplyAlertLayout(IdleLayout);
    callState.alertMode = Idle;

    ChooseHandsetMode();

    LogCurrentCall();
    memset(&callState.currentCall, 0, sizeof callState.currentCall);
    ClearCallerLines();
    DismissAlert();
}

void OnProtocolConnect()
{
    SetUpConnection();
    callState.linkReady = 1;
}

void OnRateRenegotiated() { callState.rateRenegotiated = 1; }

void ResetCallState()
{
    SetAlertIdle();
    EndOutgoingRequest();
    EndCall();
    callState.holdUnsupported = 0;
    callState.remoteResponded = 0;
    callState.rateRenegotiated = 0;
    callState.linkReady = 0;
    StopAllCountdowns();
    DismissAlert();
    LogCurrentCall();
    memset(&callState.currentCall, 0, sizeof callState.currentCall);
    ClearCallerLines();
}

void SynchronizeWithDriver()
{
    callState.decisionTimerOn = 0;
    callState.holdTimerOn = 0;

    switch (ReadModemState()) {
    case DIAG_PROT_LAYER_CONNECT:
        OnProtocolConnect();
        break;
    case DIAG_MOH:
        PresentWaitForResume();
        // The modem already holds a call: without the window the user could not resume it.
        ShowAlertNormal();
        break;
    case DIAG_PHYS_LAYER_CONNECT:
        break;
    default:
        ResetCallState();
        break;
    }

    switch (ReadMohState()) {
    case MOH_STATE_WAIT_FOR_USER_DECISION:
        HandleRemoteResponse(ReadRemoteResponse());
        break;
    case MOH_STATE_WAIT_FOR_CALL_RESUME:
        EnterWaitForResume();
        break;
    case MOH_STATE_NOT_SUPPORTED:
        MarkMohNotSupported();
        break;
    case MOH_STATE_LAST:
        SetAlertIdle();
        break;
    default:
        break;
    }
}
