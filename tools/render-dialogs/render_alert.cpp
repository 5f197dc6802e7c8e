// The alert window in each state of a call, made by the plug-in's own code: the real window
// procedure and initialisation, the controller's steps against a small sample driver, the
// layouts, fonts, colours and texts exactly as a user sees them.
#include "render.h"
#include "../../resources/ids.h"
#include "callerid/caller_id.h"
#include "controller/actions.h"
#include "controller/call_state.h"
#include "controller/countdown.h"
#include "controller/incoming.h"
#include "driver/driver_control.h"
#include "driver/names.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/attention.h"
#include <initializer_list>

namespace {

struct SampleParam {
    int32_t id;
    int32_t value;
};

// An HSF modem on a V.92 link, connected, with a caller waiting.
const SampleParam SampleParams[] = {
    {PARAM_MODEM_STATE, DIAG_PROT_LAYER_CONNECT},
    {PARAM_MOH_STATE, 0},
    {PARAM_MODEM_FAMILY, FAMILY_TYPE_HSF},
    {PARAM_LINK_MODE, LINK_MODE_V92},
    {PARAM_DECISION_TIMEOUT, 30},
    {PARAM_HOLD_TIMEOUT, 300},
};
const char SampleCallerId[] = "NMBR = 5551234567\r\nNAME = Jane Doe\r\n";
const char SampleCallerIdGerman[] = "NMBR = 0301234567\r\nNAME = Erika Mustermann\r\n";

int32_t __cdecl SampleDriver(int32_t op, int32_t kind, int32_t id, void* buffer, int32_t length, int32_t* value)
{
    if (op != OP_GET)
        return 0;
    if (kind == KIND_BUFFER && id == PARAM_CALLER_ID && buffer && length > 0) {
        lstrcpynA(static_cast<char*>(buffer), GermanSamples() ? SampleCallerIdGerman : SampleCallerId, length);
        return 0;
    }
    for (const SampleParam& param : SampleParams)
        if (param.id == id && value)
            *value = param.value;
    return 0;
}

// A fixed moment, so that the pictures do not change from one run to the next; it is written
// in the format of the user's locale, as the plug-in writes it.
const SYSTEMTIME SampleMoment = {2026, 5, 2, 12, 14, 31, 0, 0};

void UseSampleSettings()
{
    DeleteFileA(paths.SettingsPath);
    WriteSetting(Key::HandsetExclusion, 1);
}

// A new alert window, initialised against the sample driver as CreateMOH would.
HWND NewAlert()
{
    callState = CallState{};
    HWND alert = CreateAlertWindow(nullptr);
    if (!alert)
        Fail("the alert window's dialog");
    return alert;
}

// The clocks stand still for the picture.
void StopTimers(HWND alert)
{
    for (UINT_PTR timer : {RingTimer, DecisionCountdownTimer, HoldCountdownTimer, WarningBlinkTimer, HoldStartDelayTimer})
        KillTimer(alert, timer);
}

void SaveAlert(HWND alert, const char* name)
{
    StopTimers(alert);
    PlaceAndSave(alert, name);
}

// The tone, the far modem's agreement, and the caller presented with the decision countdown.
void PresentSampleCall()
{
    OnCallWaitingTone();
    HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
    StampCallerRecord(callState.currentCall, SampleMoment);
    PresentIncomingCall(true);
}

void HoldTick(int32_t secondsAfterTick)
{
    callState.holdSecondsLeft = secondsAfterTick + 1;
    OnAlertTimer(HoldCountdownTimer);
}

void RenderIncoming()
{
    if (HWND alert = NewAlert()) {
        PresentSampleCall();
        SaveAlert(alert, "alert-incoming");
        DestroyWindow(alert);
    }
}

// The far modem will not hold: the call is shown with a greyed answer button and no clock.
void RenderIncomingRefused()
{
    if (HWND alert = NewAlert()) {
        OnCallWaitingTone();
        HandleRemoteResponse(MOH_REMOTE_RESPONSE_NACK);
        // Presented once more with the fixed moment, as the accepted call is.
        StampCallerRecord(callState.currentCall, SampleMoment);
        PresentIncomingCall(false, false);
        SaveAlert(alert, "alert-incoming-refused");
        DestroyWindow(alert);
    }
}

void RenderOnHold()
{
    if (HWND alert = NewAlert()) {
        PresentSampleCall();
        AcceptCall();
        PresentWaitForResume();
        HoldTick(275);
        SaveAlert(alert, "alert-on-hold");
        HoldTick(settings.Timeout);
        SaveAlert(alert, "alert-hold-warning");
        ResumeCall();
        SaveAlert(alert, "alert-resumed");
        DestroyWindow(alert);
    }
}

void RenderOutgoing()
{
    if (HWND alert = NewAlert()) {
        StartOutgoingCall();
        SaveAlert(alert, "alert-outgoing");
        RequestOutgoingCall();
        // Disconnect or stay online; nothing is held, so no resume button and no clock.
        HandleRemoteResponse(MOH_REMOTE_RESPONSE_TIMEDOUT);
        SaveAlert(alert, "alert-outgoing-refused");
        DestroyWindow(alert);
    }
    // A far modem that answers but will not hold, with V.90 calls allowed: the same two choices,
    // while a hold countdown runs unseen.
    WriteSettingFlag(Key::AcceptV90, true);
    if (HWND alert = NewAlert()) {
        StartOutgoingCall();
        RequestOutgoingCall();
        HandleRemoteResponse(MOH_REMOTE_RESPONSE_NACK);
        SaveAlert(alert, "alert-disconnect-only");
        DestroyWindow(alert);
    }
    WriteSettingFlag(Key::AcceptV90, false);
}

// A ringing call's caption caught in mid-flash would change from one run to the next, and Wine's
// FLASHW_STOP leaves it lit.
BOOL WINAPI NoFlash(PFLASHWINFO) { return TRUE; }

} // namespace

void RenderAlertStates()
{
    const DriverControlProc driver = DriverControl;
    DriverControl = SampleDriver;
    attention.Flash = NoFlash;
    UseSampleSettings();
    RenderIncoming();
    RenderIncomingRefused();
    RenderOnHold();
    RenderOutgoing();
    attention.Flash = AttentionSeams{}.Flash;
    DeleteCountdownBrush();
    DriverControl = driver;
    DeleteFileA(paths.SettingsPath);
}
