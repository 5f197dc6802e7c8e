// Countdowns and ringing, driven tick by tick: the decision countdown's end, the hold
// warning, blink, time-out sound and disconnect, the delayed hold start, and the ring.
#include "controller_rig.h"
#include "tray_rig.h"
#include "moh.h"
#include "../../resources/ids.h"
#include "controller/actions.h"
#include "controller/call_state.h"
#include "controller/connection.h"
#include "controller/countdown.h"
#include "controller/incoming.h"
#include "driver/names.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/images.h"
#include "ui/tray.h"
#include <algorithm>
#include <limits.h>

using namespace rig;

namespace {

long Count(const std::vector<std::string>& entries, const std::string& entry)
{
    return static_cast<long>(std::count(entries.begin(), entries.end(), entry));
}

bool Contains(const std::vector<std::string>& entries, const std::string& entry) { return Count(entries, entry) > 0; }

void Tick(UINT_PTR timer) { OnAlertTimer(timer); }

class Countdown : public Rig {};

// The decision clock's last tick: every clock stopped, then the call ignored.
static const std::vector<std::string> DecisionRunsOutSeq = {
    "timer stop RingTimer",
    "sound stop",
    "timer stop DecisionCountdownTimer",
    "timer stop WarningBlinkTimer",
    "timer stop HoldCountdownTimer",
    "trace Ignore incoming call",
    "driver SET DWORD PARAM_MOH_ACTION = 3 (MOH_ACTION_IGNORE)",
    "?timer stop RingTimer",
    "?sound stop",
};

TEST_F(Countdown, ThreeSecondDecisionEndsInIgnore)
{
    DriverParams[PARAM_DECISION_TIMEOUT] = 3;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
    EXPECT_EQ("00:03", ControlText(DecisionCountdown));
    ASSERT_TRUE(IsWindowVisible(AlertWindow));

    Tick(DecisionCountdownTimer);
    EXPECT_EQ("00:02", ControlText(DecisionCountdown));
    Tick(DecisionCountdownTimer);
    EXPECT_EQ("00:01", ControlText(DecisionCountdown));
    ClearTimeline();
    Tick(DecisionCountdownTimer);
    EXPECT_EQ("00:00", ControlText(DecisionCountdown));

    EXPECT_SEQUENCE(AllSteps(), DecisionRunsOutSeq);
    EXPECT_EQ(Idle, callState.alertMode);
    EXPECT_EQ(0, callState.decisionSecondsLeft);
    EXPECT_EQ(0, callState.decisionTimerOn);
    EXPECT_EQ(0, callState.holdTimerOn);
    EXPECT_FALSE(ControlVisible(HoldCountdown));
    EXPECT_FALSE(ControlVisible(ResumeButton));
    EXPECT_FALSE(IsWindowVisible(AlertWindow));
}

TEST_F(Countdown, DecisionTickFromTheMostNegativeValueEnds)
{
    callState.alertMode = Deciding;
    callState.decisionTimerOn = 1;
    callState.decisionSecondsLeft = INT32_MIN;
    Tick(DecisionCountdownTimer);
    EXPECT_EQ(0, callState.decisionSecondsLeft);
    EXPECT_TRUE(Contains(AllSteps(), "driver SET DWORD PARAM_MOH_ACTION = 3 (MOH_ACTION_IGNORE)"));
}

// The hold clock's last tick, up to the reset that follows the disconnect.
static const std::vector<std::string> HoldRunsOutSeq = {
    "sound play timeout.wav",
    "timer stop WarningBlinkTimer",
    "timer stop HoldCountdownTimer",
    "trace Disconnect",
    "driver SET DWORD PARAM_MOH_ACTION = 2 (MOH_ACTION_DISCONNECT)",
    "timer stop RingTimer",
    "sound stop",
};

TEST_F(Countdown, HoldWarningBlinkSoundAndDisconnect)
{
    settings.Timeout = 10;
    settings.WarningBeforeTimeout = 1;
    settings.SoundsEnable = 0;
    SetIni("Sounds", "Timeout", "timeout.wav");
    callState.alertMode = OnHold;
    callState.holdTimerOn = 1;
    callState.holdSecondsLeft = 12;
    SetDlgItemTextA(AlertWindow, StatusText, "on hold");
    ShowWindow(AlertWindow, SW_HIDE);

    Tick(HoldCountdownTimer);
    EXPECT_EQ("00:11", ControlText(HoldCountdown));
    EXPECT_EQ("on hold", ControlText(StatusText));
    EXPECT_SEQUENCE(AllSteps(), {});

    Tick(HoldCountdownTimer);
    EXPECT_EQ("00:10", ControlText(HoldCountdown));
    EXPECT_EQ(ResInt(IDS_STATUS_WARNING, 10), ControlText(StatusText));
    EXPECT_TRUE(IsWindowVisible(AlertWindow)) << "the warning brings the alert back";
    EXPECT_SEQUENCE(AllSteps(), {"timer start WarningBlinkTimer 500 ms", "sound play timeout.wav"});
    EXPECT_EQ(0, callState.blinkPhase);

    Tick(WarningBlinkTimer);
    EXPECT_EQ("", ControlText(HoldCountdown));
    Tick(WarningBlinkTimer);
    EXPECT_EQ("00:10", ControlText(HoldCountdown));
    Tick(WarningBlinkTimer);
    EXPECT_EQ("", ControlText(HoldCountdown));

    for (int left = 9; left >= 1; --left)
        Tick(HoldCountdownTimer);
    EXPECT_EQ("00:01", ControlText(HoldCountdown));
    ClearTimeline();
    Tick(HoldCountdownTimer);

    std::vector<std::string> steps = AllSteps();
    // The reset that follows the disconnect cuts the time-out sound.
    ASSERT_GE(steps.size(), HoldRunsOutSeq.size());
    EXPECT_SEQUENCE(std::vector<std::string>(steps.begin(), steps.begin() + HoldRunsOutSeq.size()), HoldRunsOutSeq);
    EXPECT_EQ(Idle, callState.alertMode);
    EXPECT_EQ(0, callState.holdTimerOn);
    EXPECT_FALSE(ControlVisible(HoldCountdown));
    EXPECT_FALSE(IsWindowVisible(AlertWindow));
}

struct HoldRow {
    const char* situation;
    int32_t warning, soundsEnable, outgoing;
    AlertMode mode;
    const char* sound;
    int32_t start;
    bool warned;
    long plays;
    bool clockShown;
};

TEST_F(Countdown, HoldCountdownVariants)
{
    const HoldRow rows[] = {
        {"on hold", 1, 0, 0, OnHold, "t.wav", 12, true, 11, true},
        {"sounds enabled", 1, 1, 0, OnHold, "t.wav", 12, true, 11, true},
        {"no warning asked", 0, 0, 0, OnHold, "t.wav", 12, false, 11, true},
        {"no time-out sound", 1, 0, 0, OnHold, "", 12, true, 0, true},
        {"started at Timeout", 1, 0, 0, OnHold, "t.wav", 10, false, 10, true},
        {"started below Timeout", 1, 0, 0, OnHold, "t.wav", 5, false, 5, true},
        {"still deciding: unseen", 1, 0, 0, Deciding, "t.wav", 12, false, 0, false},
        {"outgoing call, before the hold", 1, 0, 1, Deciding, "t.wav", 12, true, 11, true},
    };
    for (const HoldRow& row : rows) {
        SCOPED_TRACE(row.situation);
        callState = CallState{};
        settings.Timeout = 10;
        settings.WarningBeforeTimeout = row.warning;
        settings.SoundsEnable = row.soundsEnable;
        SetIni("Sounds", "Timeout", row.sound);
        callState.alertMode = row.mode;
        callState.outgoingCall = row.outgoing;
        callState.holdTimerOn = 1;
        callState.holdSecondsLeft = row.start;
        SetDlgItemTextA(AlertWindow, HoldCountdown, "before");
        ClearTimeline();

        int ticks = 0;
        while (callState.holdTimerOn && ticks < row.start + 2) {
            Tick(HoldCountdownTimer);
            ++ticks;
        }

        std::vector<std::string> steps = AllSteps();
        EXPECT_EQ(row.start, ticks);
        EXPECT_EQ(row.warned, Contains(steps, "timer start WarningBlinkTimer 500 ms"));
        EXPECT_EQ(row.plays, Count(steps, std::string("sound play ") + row.sound));
        EXPECT_TRUE(Contains(steps, "trace Disconnect")) << Dump(steps);
        if (!row.clockShown) {
            EXPECT_EQ("before", ControlText(HoldCountdown));
        }
    }
}

TEST_F(Countdown, HoldCountdownOfZeroOrLess)
{
    StartCountdown(0, HoldCountdownTimer);
    EXPECT_SEQUENCE(AllSteps(), {"trace Start remaining timer 0 s"});
    EXPECT_EQ(1, callState.holdTimerOn);

    ClearTimeline();
    callState = CallState{};
    callState.alertMode = OnHold;
    callState.holdSecondsLeft = -3;
    StartCountdown(-3, HoldCountdownTimer);
    EXPECT_SEQUENCE(AllSteps(), {"timer start HoldCountdownTimer 1000 ms", "trace Start remaining timer -3 s"});
    ClearTimeline();
    Tick(HoldCountdownTimer);
    EXPECT_TRUE(Contains(AllSteps(), "trace Disconnect")) << "the first tick ends the hold";

    ClearTimeline();
    callState = CallState{};
    callState.alertMode = OnHold;
    callState.holdTimerOn = 1;
    callState.holdSecondsLeft = INT32_MIN;
    Tick(HoldCountdownTimer);
    EXPECT_TRUE(Contains(AllSteps(), "trace Disconnect"));
}

TEST_F(Countdown, DecisionCountdownShowsItsClock)
{
    ShowAlertControl(DecisionCountdown, false);
    StartCountdown(90, DecisionCountdownTimer);
    EXPECT_SEQUENCE(AllSteps(), {"timer start DecisionCountdownTimer 1000 ms", "trace Start user decision timer 90 s"});
    EXPECT_EQ(1, callState.decisionTimerOn);
    EXPECT_TRUE(ControlVisible(DecisionCountdown));
    EXPECT_EQ("01:30", ControlText(DecisionCountdown));
}

TEST_F(Countdown, DelayedHoldStart)
{
    SetIni("MOH", "DelayHoldTimer", "500");
    SetIni("MOH", "HoldTimer", "5");
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
    ASSERT_TRUE(Contains(AllSteps(), "timer start HoldStartDelayTimer 500 ms"));
    DriverParams[PARAM_HOLD_TIMEOUT] = 60;
    ClearTimeline();

    Tick(HoldStartDelayTimer);

    EXPECT_SEQUENCE(AllSteps(), {"timer start HoldCountdownTimer 1000 ms", "trace Start remaining timer 55 s",
                                 "timer stop HoldStartDelayTimer"});
    EXPECT_EQ(55, callState.holdSecondsLeft);
    EXPECT_EQ(1, callState.holdTimerOn);

    ClearTimeline();
    Tick(HoldStartDelayTimer);
    EXPECT_SEQUENCE(AllSteps(), {}); // one shot
    EXPECT_TRUE(Reads.empty());
}

// The on-hold layout shows the hold's time as it comes up, not a blank box until the first
// tick; a hold started late shows it as it starts, and a hold without limit has no clock.
TEST_F(Countdown, TheHoldClockShowsAtOnce)
{
    const struct {
        const char* situation;
        int32_t outgoing, holdTimeout;
        const char* delay;
        const char* clock;
    } rows[] = {
        {"incoming call accepted", 0, 20, "0", "00:17"},
        {"own call accepted", 1, 20, "0", "00:17"},
        {"hold started late", 0, 20, "500", "00:17"},
        {"no limit", 0, -1, "0", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.situation);
        callState = CallState{};
        SetIni("MOH", "DelayHoldTimer", row.delay);
        SetIni("MOH", "HoldTimer", "3");
        DriverParams[PARAM_DECISION_TIMEOUT] = 30;
        DriverParams[PARAM_HOLD_TIMEOUT] = row.holdTimeout;
        SetDlgItemTextA(AlertWindow, HoldCountdown, "before");
        callState.outgoingCall = row.outgoing;
        HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
        EnterWaitForResume();
        if (callState.holdDelayOn) {
            EXPECT_EQ("", ControlText(HoldCountdown)) << "nothing to count yet";
            Tick(HoldStartDelayTimer);
        }
        EXPECT_TRUE(ControlVisible(HoldCountdown));
        EXPECT_EQ(row.clock, ControlText(HoldCountdown));
        StopAllCountdowns();
    }
}

TEST_F(Countdown, DelayedHoldStartWithoutLimit)
{
    SetIni("MOH", "DelayHoldTimer", "500");
    HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
    DriverParams[PARAM_HOLD_TIMEOUT] = -1;
    ClearTimeline();
    Tick(HoldStartDelayTimer);
    EXPECT_SEQUENCE(AllSteps(), {"timer stop HoldStartDelayTimer"});
    EXPECT_EQ(-1, callState.holdSecondsLeft);
    EXPECT_EQ(0, callState.holdTimerOn);
}

TEST_F(Countdown, PuttingTheCallAwayCancelsAPendingHoldStart)
{
    const struct {
        const char* how;
        void (*action)();
    } rows[] = {
        {"ignore", IgnoreCall},
        {"decision time over", [] {
             callState.decisionSecondsLeft = 1;
             OnAlertTimer(DecisionCountdownTimer);
         }},
        {"disconnect", DisconnectCall},
        {"reset", ResetCallState},
        {"new connection", SetUpConnection},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        callState = CallState{};
        SetIni("MOH", "DelayHoldTimer", "500");
        DriverParams[PARAM_DECISION_TIMEOUT] = 30;
        DriverParams.erase(PARAM_HOLD_TIMEOUT);
        HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
        ClearTimeline();

        row.action();
        EXPECT_TRUE(Contains(AllSteps(), "timer stop HoldStartDelayTimer")) << Dump(AllSteps());

        // A tick that was already queued finds nothing to start.
        DriverParams[PARAM_HOLD_TIMEOUT] = 60;
        ClearTimeline();
        Tick(HoldStartDelayTimer);
        EXPECT_SEQUENCE(AllSteps(), {});
        EXPECT_EQ(0, callState.holdTimerOn);
    }
}

// A call being decided with time left, its hold counting down unseen beside it.
void BothCountdownsRunning(AlertMode mode)
{
    callState = CallState{};
    callState.alertMode = mode;
    callState.decisionTimerOn = 1;
    callState.decisionSecondsLeft = 12;
    callState.holdTimerOn = 1;
}

TEST_F(Countdown, StopAllCountdownsKeepsTheCallersMode)
{
    for (AlertMode mode : {Idle, Deciding, OnHold}) {
        BothCountdownsRunning(mode);
        StopAllCountdowns();
        EXPECT_EQ(mode, callState.alertMode);
        EXPECT_EQ(0, callState.decisionTimerOn);
        EXPECT_EQ(0, callState.holdTimerOn);
    }
}

TEST_F(Countdown, DecisionStoppedWhileTheHoldRunsMeansOnHold)
{
    BothCountdownsRunning(Deciding);
    StopDecisionCountdown();
    EXPECT_EQ(OnHold, callState.alertMode);
    EXPECT_EQ(1, callState.holdTimerOn);
}

class Ringing : public Countdown {
protected:
    void SetUp() override
    {
        Countdown::SetUp();
        saved = images;
        // Distinct shared icons stand in for ours, so each frame can be told apart.
        images.TrayIcon = LoadIconA(nullptr, IDI_APPLICATION);
        images.RingIcons[0] = LoadIconA(nullptr, IDI_HAND);
        images.RingIcons[1] = LoadIconA(nullptr, IDI_QUESTION);
        images.RingIcons[2] = LoadIconA(nullptr, IDI_EXCLAMATION);
        // Registered with a recorder in the shell's place: the icon changes show in the record.
        tray.TrayShell = RecordShell;
        RegisterTrayIcon(AlertWindow);
        tray.TrayIconData.hIcon = nullptr;
    }
    void TearDown() override
    {
        images = saved;
        tray = TrayState{};
        Countdown::TearDown();
    }
    UiImages saved{};
};

TEST_F(Ringing, SoundEveryEleventhTickAndThreeFrames)
{
    settings.SoundsEnable = 1;
    SetIni("Sounds", "Ring", "ring.wav");
    StartRinging();
    EXPECT_SEQUENCE(AllSteps(), {"sound play ring.wav", "timer start RingTimer 300 ms"});
    EXPECT_EQ(nullptr, tray.TrayIconData.hIcon) << "the first tick changes the icon";

    std::vector<int> soundTicks;
    for (int tick = 1; tick <= 33; ++tick) {
        ClearTimeline();
        Tick(RingTimer);
        if (Contains(AllSteps(), "sound play ring.wav"))
            soundTicks.push_back(tick);
        EXPECT_EQ(tick % 3, callState.ringFrame) << tick;
        EXPECT_EQ(images.RingIcons[tick % 3], tray.TrayIconData.hIcon) << tick;
    }
    EXPECT_EQ((std::vector<int>{11, 22, 33}), soundTicks);

    ClearTimeline();
    StopRinging();
    EXPECT_SEQUENCE(AllSteps(), {"timer stop RingTimer", "sound stop"});
    EXPECT_EQ(0, callState.ringFrame);
    EXPECT_EQ(images.TrayIcon, tray.TrayIconData.hIcon);
}

TEST_F(Ringing, SilentWithSoundsDisabledButStillAnimated)
{
    settings.SoundsEnable = 0;
    SetIni("Sounds", "Ring", "ring.wav");
    callState.ringTicks = 4;
    StartRinging();
    for (int tick = 1; tick <= 25; ++tick)
        Tick(RingTimer);
    EXPECT_EQ(0, Count(AllSteps(), "sound play ring.wav"));
    EXPECT_EQ(10, callState.ringTicks);
    EXPECT_EQ(25 % 3, callState.ringFrame);
    EXPECT_EQ(images.RingIcons[25 % 3], tray.TrayIconData.hIcon);
}

TEST_F(Ringing, EmptyRingSoundPlaysNothing)
{
    settings.SoundsEnable = 1;
    StartRinging();
    for (int tick = 1; tick <= 11; ++tick)
        Tick(RingTimer);
    EXPECT_TRUE(Only({"sound play"}).empty());
}

TEST_F(Ringing, FrameOutOfRangeStartsAgainAtZero)
{
    callState.ringFrame = 7;
    Tick(RingTimer);
    EXPECT_EQ(0, callState.ringFrame);
    EXPECT_EQ(images.RingIcons[0], tray.TrayIconData.hIcon);
}

TEST_F(Ringing, StopRingingRestoresTheIdleIconWhenNothingRings)
{
    tray.TrayIconData.hIcon = images.RingIcons[2];
    StopRinging();
    EXPECT_EQ(images.TrayIcon, tray.TrayIconData.hIcon);
    EXPECT_EQ(static_cast<UINT>(NIF_ICON), tray.TrayIconData.uFlags);
}

} // namespace

namespace {

std::vector<std::string> Entries(const std::vector<std::string>& entries, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& entry : entries)
        if (entry.compare(0, prefix.size(), prefix) == 0)
            found.push_back(entry);
    return found;
}

} // namespace

// KillTimer leaves a tick that is already in the queue: after the call is put away, that late
// tick belongs to it, even when the next call's tone comes in the same second.
TEST_F(Countdown, ALateTickLeavesTheNextCallAlone)
{
    const std::string ignoreAction = "driver SET DWORD PARAM_MOH_ACTION = 3 (MOH_ACTION_IGNORE)";
    const std::string disconnectAction = "driver SET DWORD PARAM_MOH_ACTION = 2 (MOH_ACTION_DISCONNECT)";
    const struct {
        const char* how;
        UINT_PTR timer;
        std::function<void()> putAway; // in the last second of the countdown
    } rows[] = {
        {"ignored in the decision's last second", DecisionCountdownTimer,
         [] {
             callState.decisionSecondsLeft = 1;
             SendMessageA(AlertWindow, WM_COMMAND, CmdIgnore, 0);
         }},
        {"the decision ran out", DecisionCountdownTimer,
         [] {
             callState.decisionSecondsLeft = 1;
             SendMessageA(AlertWindow, WM_TIMER, DecisionCountdownTimer, 0);
         }},
        {"resumed in the hold's last second", HoldCountdownTimer,
         [] {
             SendMessageA(AlertWindow, WM_COMMAND, CmdAnswer, 0);
             SendEvent(EVENT_CLASS_MOH_STATE, MOH_STATE_WAIT_FOR_CALL_RESUME);
             callState.holdSecondsLeft = 1;
             SendMessageA(AlertWindow, WM_COMMAND, CmdResume, 0);
             SendEvent(EVENT_CLASS_DIAG, DIAG_PROT_LAYER_CONNECT);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        callState = CallState{};
        callState.handsetMode = Automatic;
        DriverParams[PARAM_DECISION_TIMEOUT] = 30;
        DriverParams[PARAM_HOLD_TIMEOUT] = 120;
        DriverCallerId = "NMBR = 5550100\r\n";
        SendEvent(EVENT_CLASS_DIAG, DIAG_CALL_WAITING_TONE_DETECTED);
        SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
        ClearTimeline();
        row.putAway();
        const size_t ignoresBefore = Entries(AllSteps(), ignoreAction).size();
        // The tick the system had queued before the timer was killed.
        PostMessageA(AlertWindow, WM_TIMER, row.timer, 0);

        DriverCallerId = "NMBR = 5550199\r\n";
        SendEvent(EVENT_CLASS_DIAG, DIAG_CALL_WAITING_TONE_DETECTED);
        Pump(50);
        SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);

        EXPECT_EQ(ignoresBefore, Entries(AllSteps(), ignoreAction).size()) << Dump(AllSteps());
        EXPECT_EQ(0u, Entries(AllSteps(), disconnectAction).size()) << Dump(AllSteps());
        EXPECT_STREQ("5550199", callState.currentCall.number);
        EXPECT_TRUE(IsWindowVisible(AlertWindow));
        EXPECT_EQ(Deciding, callState.alertMode);
        EXPECT_EQ("00:30", ControlText(DecisionCountdown));
        EXPECT_TRUE(ControlEnabled(AnswerButton));
        SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);
    }
}
