// The alert window's timers: the ringing, the decision and hold countdowns, the warning blink
// and the delayed start of the hold countdown, with everything their ticks do.
#include "countdown.h"
#include "actions.h"
#include "alert_layouts.h"
#include "call_state.h"
#include "caller_rules.h"
#include "decision_rules_plain.h"
#include "screen.h"
#include "../../resources/ids.h"
#include "../driver/driver_control.h"
#include "../frame/settings.h"
#include "../frame/trace.h"

enum { RING_PERIOD = 300, COUNTDOWN_PERIOD = 1000, BLINK_PERIOD = 500, RING_REPEAT_TICKS = 10 };

static void SetClock(int control, int32_t seconds)
{
    char clock[16];
    FormatClock(clock, sizeof clock, seconds);
    SetControlText(control, clock);
}

static void PlaySetting(const TextSetting& key)
{
    char sound[Key::RingSound.capacity];
    static_assert(Key::TimeoutSound.capacity <= sizeof sound, "one buffer for both sounds");
    ReadSetting(key, sound);
    if (sound[0])
        PlayAlertSound(sound);
}

void ClearTimerText() { SetControlText(TimerText, ""); }

void BlankStoppedClocks()
{
    if (!callState.holdTimerOn)
        SetControlText(HoldCountdown, "");
    if (!callState.decisionTimerOn)
        SetControlText(DecisionCountdown, "");
}

// While the user still decides, the hold runs unseen.
static bool HoldClockSeen() { return callState.outgoingCall || callState.alertMode == OnHold; }

void ShowHoldClock()
{
    if (callState.holdTimerOn && HoldClockSeen())
        SetClock(HoldCountdown, callState.holdSecondsLeft);
}

void StartCountdown(int32_t seconds, UINT_PTR timer)
{
    if (seconds != 0)
        StartAlertTimer(timer, COUNTDOWN_PERIOD);
    if (timer == HoldCountdownTimer) {
        Trace.Write("Start remaining timer %d s", seconds);
        callState.holdTimerOn = 1;
    } else if (timer == DecisionCountdownTimer) {
        Trace.Write("Start user decision timer %d s", seconds);
        callState.decisionTimerOn = 1;
        ApplyAlertLayout(DecisionClockLayout);
        SetClock(DecisionCountdown, seconds);
    }
}

void StartHoldCountdownFrom(int32_t timeout)
{
    // -1 is no limit and 0 no time at all: neither counts down.
    if (timeout <= 0)
        return;
    callState.holdSecondsLeft = SubtractSeconds(timeout, ReadSetting(Key::HoldTimer));
    StartCountdown(callState.holdSecondsLeft, HoldCountdownTimer);
}

void StartHoldDelay(UINT milliseconds)
{
    StartAlertTimer(HoldStartDelayTimer, milliseconds);
    callState.holdDelayOn = 1;
}

void StopDecisionCountdown()
{
    StopRinging();
    if (!callState.decisionTimerOn)
        return;
    StopAlertTimer(DecisionCountdownTimer);
    callState.decisionTimerOn = 0;
    if (callState.decisionSecondsLeft == 0 && !callState.outgoingCall)
        EndHold(false);
    if (callState.holdTimerOn)
        callState.alertMode = OnHold;
    else
        ClearTimerText();
}

void StopHoldCountdown()
{
    if (!callState.holdTimerOn)
        return;
    StopAlertTimer(WarningBlinkTimer);
    StopAlertTimer(HoldCountdownTimer);
    callState.holdTimerOn = 0;
    ClearTimerText();
}

void EndHold(bool disconnect)
{
    StopHoldCountdown();
    callState.alertMode = Idle;
    ApplyAlertLayout(IdleLayout);
    if (disconnect)
        DisconnectCall();
}

void StopAllCountdowns()
{
    // Stopping the decision countdown while the hold one runs marks the call on hold; that is
    // right for a call that goes on hold, not for one that is being put away, so the caller's
    // mode is kept. A pending hold start belongs to the call being put away as well.
    AlertMode mode = callState.alertMode;
    StopRinging();
    StopDecisionCountdown();
    StopHoldCountdown();
    CancelHoldDelay();
    callState.alertMode = mode;
}

void CancelHoldDelay()
{
    if (callState.holdDelayOn) {
        StopAlertTimer(HoldStartDelayTimer);
        callState.holdDelayOn = 0;
    }
}

void StartRinging()
{
    if (settings.SoundsEnable) {
        callState.ringTicks = 0;
        PlaySetting(Key::RingSound);
    }
    StartAlertTimer(RingTimer, RING_PERIOD);
    StartAlertFlash();
}

void StopRinging()
{
    StopAlertTimer(RingTimer);
    StopAlertSound();
    StopAlertFlash();
    callState.ringFrame = 0;
    ShowTrayRestingIcon();
}

static void OnRingTick()
{
    if (callState.ringTicks >= RING_REPEAT_TICKS) {
        if (settings.SoundsEnable) {
            callState.ringTicks = 0;
            PlaySetting(Key::RingSound);
        }
    } else {
        ++callState.ringTicks;
    }
    callState.ringFrame = callState.ringFrame >= 0 && callState.ringFrame < 2 ? callState.ringFrame + 1 : 0;
    ShowTrayRingFrame(callState.ringFrame);
}

static void OnDecisionTick()
{
    // KillTimer leaves a WM_TIMER already in the queue: a tick may come after its countdown was
    // stopped with the call, even after the next call's tone. Every stop clears the mark, and
    // every call that is put away stops its countdowns, so the mark tells whose tick it is.
    if (!callState.decisionTimerOn)
        return;
    callState.decisionSecondsLeft = SubtractSeconds(callState.decisionSecondsLeft, 1);
    if (callState.alertMode == Deciding) {
        SetClock(DecisionCountdown, callState.decisionSecondsLeft);
        AnnounceClockTick(DecisionCountdown, callState.decisionSecondsLeft);
    }
    if (callState.decisionSecondsLeft > 0)
        return;
    callState.decisionSecondsLeft = 0;
    if (callState.acceptSent) {
        // The user took the call: it is no longer the clock's to ignore, and the hold that
        // the driver is about to report must go on counting.
        StopAlertTimer(DecisionCountdownTimer);
        callState.decisionTimerOn = 0;
        return;
    }
    // Only a call still being decided is missed.
    const bool undecided = callState.alertMode == Deciding;
    StopDecisionCountdown();
    if (undecided)
        MissCurrentCall();
    IgnoreCall();
}

static void ShowWarning()
{
    SetControlStringInt(StatusText, IDS_STATUS_WARNING, settings.Timeout);
    RevealAlert();
    callState.blinkPhase = 0;
    StartAlertTimer(WarningBlinkTimer, BLINK_PERIOD);
}

static void OnHoldTick()
{
    // Likewise: a late tick after a resume would count on to a disconnect.
    if (!callState.holdTimerOn)
        return;
    callState.holdSecondsLeft = SubtractSeconds(callState.holdSecondsLeft, 1);
    if (HoldClockSeen()) {
        SetClock(HoldCountdown, callState.holdSecondsLeft);
        AnnounceClockTick(HoldCountdown, callState.holdSecondsLeft);
        if (callState.holdSecondsLeft == settings.Timeout && settings.WarningBeforeTimeout)
            ShowWarning();
        if (callState.holdSecondsLeft <= settings.Timeout)
            PlaySetting(Key::TimeoutSound);
    }
    if (callState.holdSecondsLeft <= 0)
        EndHold(true);
}

static void OnBlinkTick()
{
    if (callState.blinkPhase)
        SetClock(HoldCountdown, callState.holdSecondsLeft);
    else
        SetControlText(HoldCountdown, "");
    callState.blinkPhase = !callState.blinkPhase;
}

static void OnHoldDelayTick()
{
    // A tick already queued when the delay was cancelled belongs to a call that is over.
    if (!callState.holdDelayOn)
        return;
    callState.holdSecondsLeft = ReadHoldTimeout();
    StartHoldCountdownFrom(callState.holdSecondsLeft);
    ShowHoldClock();
    StopAlertTimer(HoldStartDelayTimer);
    callState.holdDelayOn = 0;
}

void OnAlertTimer(UINT_PTR timer)
{
    switch (timer) {
    case RingTimer:
        OnRingTick();
        break;
    case DecisionCountdownTimer:
        OnDecisionTick();
        break;
    case HoldCountdownTimer:
        OnHoldTick();
        break;
    case WarningBlinkTimer:
        OnBlinkTick();
        break;
    case HoldStartDelayTimer:
        OnHoldDelayTick();
        break;
    default:
        break;
    }
}
