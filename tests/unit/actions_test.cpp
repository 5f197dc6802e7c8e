// The user's decisions: the order of traces, driver requests and prompts in both handset
// modes, the prompts themselves, the wait before an automatic accept, and what each leaves.
#include "controller_rig.h"
#include "real_input.h"
#include "moh.h"
#include "../../resources/ids.h"
#include "controller/actions.h"
#include "controller/call_state.h"
#include "controller/countdown.h"
#include "controller/incoming.h"
#include "driver/names.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/foreground.h"
#include <functional>

using namespace rig;

namespace {

class Actions : public Rig {};

struct SequenceRow {
    const char* situation;
    int32_t handset;
    const char* askForOnHook; // null: absent
    int32_t acceptAll;
    void (*action)();
    std::vector<std::string> steps; // trace, driver and prompt entries; "@IDS_NAME": the prompt of that string
};

std::vector<std::string> ExpandPrompts(const std::vector<std::string>& steps)
{
    static const struct {
        const char* name;
        int id;
    } prompts[] = {{"@IDS_PROMPT_PICK_UP", IDS_PROMPT_PICK_UP}, {"@IDS_PROMPT_HANG_UP", IDS_PROMPT_HANG_UP}};
    std::vector<std::string> out;
    for (const std::string& step : steps) {
        out.push_back(step);
        for (const auto& prompt : prompts)
            if (step == prompt.name)
                out.back() = PromptOf(prompt.id);
    }
    return out;
}

void OutgoingThenAnswer()
{
    StartOutgoingCall();
    RequestOutgoingCall();
}

TEST_F(Actions, SequencesInBothHandsetModes)
{
    const std::vector<std::string> pickUp = {"trace Pick up handset", "@IDS_PROMPT_PICK_UP",
                                             "trace Force modem On Hook", "driver SET COMMAND CMD_FORCE_ON_HOOK"};
    const std::vector<std::string> ask = {"trace Ask for on hook", "@IDS_PROMPT_HANG_UP"};
    const std::vector<std::string> accept = {"trace Accept", "driver SET DWORD PARAM_MOH_ACTION = 1 (MOH_ACTION_ACCEPT)"};
    const std::vector<std::string> sleep = {"trace Sleep 0 ms before accept incoming call"};
    const std::vector<std::string> outgoing = {"trace OutGoingCall Request", "driver SET COMMAND CMD_OUTGOING_CALL"};
    const std::vector<std::string> resume = {"trace Resume", "driver SET DWORD PARAM_MOH_ACTION = 4 (MOH_ACTION_RESUME)"};
    const std::vector<std::string> ignore = {"trace Ignore incoming call", "driver SET DWORD PARAM_MOH_ACTION = 3 (MOH_ACTION_IGNORE)"};
    const std::vector<std::string> disconnect = {"trace Disconnect", "driver SET DWORD PARAM_MOH_ACTION = 2 (MOH_ACTION_DISCONNECT)"};
    const SequenceRow rows[] = {
        {"manual accept", Manual, nullptr, 0, AcceptCall, Join(accept, pickUp)},
        {"manual accept, AskForOnHook 0", Manual, "0", 0, AcceptCall, Join(accept, pickUp)},
        {"manual accept, AskForOnHook 1", Manual, "1", 0, AcceptCall, Join(Join(ask, accept), pickUp)},
        {"manual accept, AcceptAll", Manual, "1", 1, AcceptCall, Join(Join(Join(sleep, ask), accept), pickUp)},
        {"automatic accept", Automatic, "1", 0, AcceptCall, accept},
        {"automatic accept, AcceptAll", Automatic, nullptr, 1, AcceptCall, Join(sleep, accept)},
        {"no handset accepts as automatic", None, "1", 0, AcceptCall, accept},
        {"unknown handset value accepts as automatic", 7, "1", 0, AcceptCall, accept},
        {"manual outgoing call", Manual, nullptr, 0, StartOutgoingCall, Join(outgoing, pickUp)},
        {"manual outgoing call, AskForOnHook 1", Manual, "1", 0, StartOutgoingCall, Join(Join(ask, outgoing), pickUp)},
        {"automatic outgoing call waits for the answer button", Automatic, "1", 0, StartOutgoingCall, {}},
        {"automatic outgoing call, answered", Automatic, "1", 0, OutgoingThenAnswer, outgoing},
        {"manual resume", Manual, "1", 0, ResumeCall,
         Join({"trace Force Modem Off Hook", "driver SET COMMAND CMD_FORCE_OFF_HOOK", "trace Hang up handset",
               "@IDS_PROMPT_HANG_UP"},
              resume)},
        {"automatic resume", Automatic, "1", 0, ResumeCall, resume},
        {"manual ignore", Manual, "1", 0, IgnoreCall, ignore},
        {"automatic ignore", Automatic, "1", 0, IgnoreCall, ignore},
        {"manual disconnect", Manual, "1", 0, DisconnectCall, disconnect},
        {"automatic disconnect", Automatic, "1", 0, DisconnectCall, disconnect},
    };
    for (const SequenceRow& row : rows) {
        SCOPED_TRACE(row.situation);
        callState = CallState{};
        callState.handsetMode = row.handset;
        settings.AcceptAll = row.acceptAll;
        if (row.askForOnHook)
            SetIni("MOH", "AskForOnHook", row.askForOnHook);
        else
            EraseIni("MOH", "AskForOnHook");
        ClearTimeline();

        row.action();

        EXPECT_SEQUENCE(Steps({"trace", "driver", "prompt"}), ExpandPrompts(row.steps));
    }
}

TEST_F(Actions, PromptIsModalOverTheAlertWithTheProductTitle)
{
    callState.handsetMode = Manual;
    AcceptCall();
    ASSERT_FALSE(Res(IDS_PROMPT_PICK_UP).empty()) << "the resource module carries the prompt texts";
    EXPECT_SEQUENCE(Only({"prompt"}), {"prompt " + Res(IDS_PROMPT_PICK_UP)});
    EXPECT_EQ(AlertWindow, LastPrompt.owner);
    EXPECT_EQ(paths.ProductTitle, LastPrompt.caption);
    EXPECT_FALSE(LastPrompt.ownerEnabled) << "the alert window takes no input while the prompt is open";
    EXPECT_TRUE(IsWindowEnabled(AlertWindow));
}

TEST_F(Actions, SleepBeforeAcceptAll)
{
    struct {
        int32_t acceptAll;
        const char* sleep;
        const char* trace; // null: none
        DWORD atLeast, below;
    } rows[] = {
        {1, "750", "trace Sleep 750 ms before accept incoming call", 700, 5000},
        {0, "750", nullptr, 0, 300},
        {1, "-1", "trace Sleep -1 ms before accept incoming call", 0, 1000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("AcceptAll ") + std::to_string(row.acceptAll) + ", " + row.sleep);
        callState.handsetMode = Automatic;
        settings.AcceptAll = row.acceptAll;
        SetIni("MOH", "SleepBeforeAcceptAll", row.sleep);
        ClearTimeline();

        DWORD start = GetTickCount();
        AcceptCall();
        DWORD elapsed = GetTickCount() - start;

        EXPECT_GE(elapsed, row.atLeast);
        EXPECT_LT(elapsed, row.below);
        std::vector<std::string> expected;
        if (row.trace)
            expected.push_back(row.trace);
        expected.push_back("trace Accept");
        expected.push_back("driver SET DWORD PARAM_MOH_ACTION = 1 (MOH_ACTION_ACCEPT)");
        EXPECT_SEQUENCE(Steps({"trace", "driver"}), expected);
    }
}

TEST_F(Actions, AcceptStopsOnlyTheRinging)
{
    callState.handsetMode = Automatic;
    callState.alertMode = Deciding;
    callState.decisionTimerOn = 1;
    callState.holdTimerOn = 1;
    callState.ringFrame = 2;
    SetDlgItemTextA(AlertWindow, StatusText, "before");
    AcceptCall();
    EXPECT_SEQUENCE(Only({"timer", "sound"}), {"timer stop RingTimer", "sound stop"});
    EXPECT_EQ(0, callState.ringFrame);
    EXPECT_EQ(1, callState.decisionTimerOn);
    EXPECT_EQ(Deciding, callState.alertMode);
    EXPECT_EQ("before", ControlText(StatusText));
}

TEST_F(Actions, IgnoreIncomingPutsTheCallAway)
{
    // The hold countdown runs beside the decision: stopping both must still leave the call Idle.
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
    ASSERT_TRUE(IsWindowVisible(AlertWindow));
    ClearTimeline();

    IgnoreCall();

    EXPECT_EQ(Idle, callState.alertMode);
    EXPECT_EQ(0, callState.decisionTimerOn);
    EXPECT_EQ(0, callState.holdTimerOn);
    EXPECT_FALSE(ControlEnabled(IgnoreButton));
    EXPECT_FALSE(ControlEnabled(AnswerButton));
    EXPECT_FALSE(IsWindowVisible(AlertWindow));

    ClearTimeline();
    HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
    EXPECT_EQ(Deciding, callState.alertMode) << "the next call is not dropped as if on hold";
    EXPECT_TRUE(IsWindowVisible(AlertWindow));
}

TEST_F(Actions, IgnoreDuringAnOutgoingRequestEndsTheRequest)
{
    callState.handsetMode = Automatic;
    StartOutgoingCall();
    ASSERT_TRUE(IsWindowVisible(AlertWindow));
    ClearTimeline();

    IgnoreCall();

    EXPECT_SEQUENCE(Steps({"trace", "driver"}), {});
    EXPECT_EQ(0, callState.outgoingCall);
    EXPECT_FALSE(IsWindowVisible(AlertWindow));

    // Later events are an incoming call again: the caller is read at the response.
    DriverCallerId = "NMBR = 5550199\r\n";
    SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
    EXPECT_STREQ("5550199", callState.currentCall.number);
}

TEST_F(Actions, DisconnectSendsTheActionBeforeTheReset)
{
    DriverCallerId = "NAME = Alan\r\n";
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
    ClearTimeline();

    DisconnectCall();

    std::vector<std::string> all = AllSteps();
    ASSERT_GE(all.size(), 3u);
    EXPECT_SEQUENCE(
        std::vector<std::string>(all.begin(), all.begin() + 3),
        {"trace Disconnect", "driver SET DWORD PARAM_MOH_ACTION = 2 (MOH_ACTION_DISCONNECT)", "timer stop RingTimer"});
    EXPECT_FALSE(IsWindowVisible(AlertWindow));
    EXPECT_EQ(Idle, callState.alertMode);
    EXPECT_TRUE(IsEmptyRecord(callState.currentCall));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(paths.CallLogPath)) << "the caller was logged";
}

TEST_F(Actions, ResumeLeavesTheResumedLayout)
{
    for (int32_t handset : {Manual, Automatic}) {
        SCOPED_TRACE(handset);
        callState = CallState{};
        callState.handsetMode = handset;
        callState.alertMode = OnHold;
        callState.holdTimerOn = 1;
        ShowWindow(AlertWindow, SW_SHOWNORMAL);
        ClearTimeline();

        ResumeCall();

        EXPECT_EQ(Res(IDS_STATUS_RESUMED), ControlText(StatusText));
        EXPECT_FALSE(ControlVisible(HoldCountdown));
        EXPECT_FALSE(ControlVisible(ResumeButton));
        EXPECT_FALSE(ControlEnabled(AnswerButton));
        EXPECT_FALSE(ControlEnabled(IgnoreButton));
        EXPECT_EQ(0, callState.holdTimerOn);
        EXPECT_EQ(OnHold, callState.alertMode) << "the reconnection returns it to Idle";
        EXPECT_TRUE(IsWindowVisible(AlertWindow));
        EXPECT_SEQUENCE(Only({"timer"}), {"timer stop WarningBlinkTimer", "timer stop HoldCountdownTimer"});
    }
}

TEST_F(Actions, OutgoingCallLayout)
{
    for (int32_t handset : {Automatic, Manual}) {
        SCOPED_TRACE(handset);
        callState = CallState{};
        callState.handsetMode = handset;
        ShowWindow(AlertWindow, SW_HIDE);
        for (int id : {HoldCountdown, ResumeButton, CallDateText, CallTimeText, CallerNumberText, CallerNameText,
                       DecisionCountdown})
            ShowAlertControl(id, true);

        StartOutgoingCall();

        EXPECT_EQ(1, callState.outgoingCall);
        EXPECT_EQ(Res(IDS_STATUS_OUTGOING), ControlText(StatusText));
        EXPECT_EQ(Res(IDS_ANSWER_OUTGOING), ControlText(AnswerButton));
        for (int id : {HoldCountdown, ResumeButton, CallDateText, CallTimeText, CallerNumberText, CallerNameText})
            EXPECT_FALSE(ControlVisible(id)) << id;
        bool automatic = handset == Automatic;
        EXPECT_EQ(automatic, bool(IsWindowVisible(AlertWindow)));
        if (automatic) {
            EXPECT_FALSE(ControlVisible(DecisionCountdown));
            EXPECT_TRUE(ControlVisible(AnswerButton) && ControlEnabled(AnswerButton));
            EXPECT_TRUE(ControlVisible(IgnoreButton) && ControlEnabled(IgnoreButton));
        }
    }
}

} // namespace

// What arrives while a handset prompt is open: the box's modal loop dispatches the alert
// window's ticks, the host's driver events and commands before the user closes it.
struct DuringPromptRow {
    const char* situation;
    bool onHold; // the call is on hold and the user resumes; otherwise the user accepts it
    std::function<void()> arrival;
    std::vector<std::string> steps; // trace, driver and prompt entries after the decision
};

void SendAlertCommand(int id) { SendMessageA(AlertWindow, WM_COMMAND, id, 0); }

TEST_F(Actions, WhatArrivesWhileAHandsetPromptIsOpen)
{
    const std::vector<std::string> accept = {"trace Accept",
                                             "driver SET DWORD PARAM_MOH_ACTION = 1 (MOH_ACTION_ACCEPT)",
                                             "trace Pick up handset", "@IDS_PROMPT_PICK_UP"};
    const std::vector<std::string> onHook = {"trace Force modem On Hook", "driver SET COMMAND CMD_FORCE_ON_HOOK"};
    const std::vector<std::string> resume = {"trace Force Modem Off Hook", "driver SET COMMAND CMD_FORCE_OFF_HOOK",
                                             "trace Hang up handset", "@IDS_PROMPT_HANG_UP"};
    const std::vector<std::string> ignore = {"trace Ignore incoming call",
                                             "driver SET DWORD PARAM_MOH_ACTION = 3 (MOH_ACTION_IGNORE)"};
    const DuringPromptRow rows[] = {
        {"the modem goes on hold during the pick-up prompt", false,
         [] { SendEvent(EVENT_CLASS_MOH_STATE, MOH_STATE_WAIT_FOR_CALL_RESUME); },
         Join(Join(accept, {"trace MOH_STATE_WAIT_FOR_CALL_RESUME"}), onHook)},
        // The call was accepted: the clock no longer ignores it, and the hand-over goes on.
        {"the decision time runs out during the pick-up prompt", false,
         [] { OnAlertTimer(DecisionCountdownTimer); }, Join(accept, onHook)},
        // The call is over: nothing more is sent for it.
        {"the line goes idle during the pick-up prompt", false,
         [] { SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE); }, Join(accept, {"trace DIAG_IDLE"})},
        {"a second command during the pick-up prompt", false, [] { SendAlertCommand(CmdIgnore); },
         Join(accept, ignore)},
        {"the hold runs out during the hang-up prompt", true,
         [] { OnAlertTimer(HoldCountdownTimer); },
         Join(resume, {"trace Disconnect", "driver SET DWORD PARAM_MOH_ACTION = 2 (MOH_ACTION_DISCONNECT)"})},
    };
    for (const DuringPromptRow& row : rows) {
        SCOPED_TRACE(row.situation);
        callState = CallState{};
        callState.linkReady = 1;
        callState.handsetMode = Manual;
        DriverParams[PARAM_DECISION_TIMEOUT] = 30;
        DriverParams[PARAM_HOLD_TIMEOUT] = 120;
        HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
        callState.decisionSecondsLeft = 1;
        if (row.onHold) {
            PresentWaitForResume();
            callState.holdSecondsLeft = 1;
        }
        ClearTimeline();
        DuringPrompt = row.arrival;

        if (row.onHold)
            ResumeCall();
        else
            AcceptCall();

        EXPECT_FALSE(DuringPrompt) << "the arrival ran while the prompt was open";
        EXPECT_SEQUENCE(Steps({"trace", "driver", "prompt"}), ExpandPrompts(row.steps));
    }
}

// Once the driver has the outgoing request, its answer and any hold it grants belong to the
// user's own call: ignoring hides the alert and leaves the request standing.
TEST_F(Actions, IgnoringARequestTheDriverHasKeepsIt)
{
    const struct {
        const char* situation;
        int32_t handset;
        bool answered;      // the user pressed the answer button (automatic handset)
        bool holdGranted;   // the far modem's response came before the ignore
    } rows[] = {
        {"automatic, placed, then ignored", Automatic, true, false},
        {"automatic, hold granted, then ignored", Automatic, true, true},
        {"manual, sent at once, then ignored", Manual, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.situation);
        callState = CallState{};
        callState.linkReady = 1;
        callState.handsetMode = row.handset;
        DriverParams[PARAM_HOLD_TIMEOUT] = 120;
        DriverCallerId = "NMBR = 5550199\r\n";
        StartOutgoingCall();
        if (row.answered)
            RequestOutgoingCall();
        if (row.holdGranted)
            SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
        ClearTimeline();

        IgnoreCall();

        EXPECT_SEQUENCE(Steps({"trace", "driver"}), {});
        EXPECT_EQ(1, callState.outgoingCall);
        EXPECT_FALSE(IsWindowVisible(AlertWindow));

        // The response to the user's own request is not a stranger's call.
        if (!row.holdGranted)
            SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
        EXPECT_STREQ("", callState.currentCall.number) << "no caller is read for our own call";
        EXPECT_EQ(1, callState.holdTimerOn);
        // Its hold counts down where the user sees it, and warns before it ends.
        callState.holdSecondsLeft = settings.Timeout + 1;
        OnAlertTimer(HoldCountdownTimer);
        EXPECT_EQ(ResInt(IDS_STATUS_WARNING, settings.Timeout), ControlText(StatusText));
        EXPECT_TRUE(IsWindowVisible(AlertWindow));
    }
}

// The far modem answers the user's own request without a hold: the user may disconnect to make
// the call, or give it up and stay online, by the button, Esc or the close box, with real input.
TEST_F(Actions, ARefusedOutgoingRequestOffersDisconnectingOrStayingOnline)
{
    const std::vector<std::string> stayOnline = {"trace Ignore outgoing call",
                                                 "driver SET DWORD PARAM_MOH_ACTION = 3 (MOH_ACTION_IGNORE)"};
    const std::vector<std::string> disconnect = {"trace Disconnect",
                                                 "driver SET DWORD PARAM_MOH_ACTION = 2 (MOH_ACTION_DISCONNECT)"};
    const struct {
        const char* how;
        std::function<void()> give;
        bool staysOnline;
    } choices[] = {
        {"a click on Stay online", [] { ClickCentreOf(GetDlgItem(AlertWindow, IgnoreButton)); }, true},
        {"its mnemonic key", [] { PressKeys({'S'}); }, true},
        {"Esc", [] { PressKeys({VK_ESCAPE}); }, true},
        {"the close box", [] { PostMessageA(AlertWindow, WM_SYSCOMMAND, SC_CLOSE, 0); }, true},
        {"a click on Disconnect", [] { ClickCentreOf(GetDlgItem(AlertWindow, DisconnectButton)); }, false},
    };
    // Refused outright, or answered without a hold that V.90 calls accept: then the hold
    // countdown runs too, and when it ran out it would disconnect.
    const struct {
        const char* what;
        int32_t handset;
        const char* acceptV90;
        int32_t response;
        bool holdCounts;
    } answers[] = {
        {"timed out, automatic handset", Automatic, "0", 502, false},
        {"no hold, V.90 accepted, manual handset", Manual, "1", MOH_REMOTE_RESPONSE_NACK, true},
    };
    for (const auto& answer : answers) {
        for (const auto& choice : choices) {
            SCOPED_TRACE(std::string(answer.what) + ", " + choice.how);
            callState = CallState{};
            callState.linkReady = 1;
            callState.handsetMode = answer.handset;
            SetIni("MOH", "AcceptV90", answer.acceptV90);
            DriverParams[PARAM_HOLD_TIMEOUT] = 120;
            HWND editor = OtherProgramWindow("Editor");
            SetForegroundWindow(editor);
            StartOutgoingCall();
            if (answer.handset == Automatic)
                RequestOutgoingCall();
            // The request went; the user is back at work when the far modem answers.
            DismissAlert();
            SetForegroundWindow(editor);
            SendEvent(EVENT_CLASS_REMOTE_RESPONSE, answer.response);
            ASSERT_TRUE(IsWindowVisible(AlertWindow));
            ASSERT_EQ(AlertWindow, GetForegroundWindow());
            // Nothing is held: no resume button and no clock beside the two choices.
            EXPECT_FALSE(ControlVisible(ResumeButton));
            EXPECT_FALSE(ControlVisible(HoldCountdown));
            EXPECT_FALSE(ControlVisible(DecisionCountdown));
            EXPECT_TRUE(ControlVisible(DisconnectButton));
            EXPECT_TRUE(ControlVisible(IgnoreButton));
            EXPECT_EQ(answer.holdCounts, callState.holdTimerOn != 0);
            EXPECT_TRUE(IsIconic(editor));
            ClearTimeline();

            choice.give();
            Pump(300);

            EXPECT_SEQUENCE(Steps({"trace", "driver"}), choice.staysOnline ? stayOnline : disconnect);
            EXPECT_FALSE(IsWindowVisible(AlertWindow));
            EXPECT_EQ(0, callState.outgoingCall);
            EXPECT_EQ(0, callState.outgoingRefused);
            EXPECT_EQ(Idle, callState.alertMode);
            EXPECT_EQ(0, callState.holdTimerOn);
            // The foreground goes back to what the user was doing.
            EXPECT_FALSE(IsIconic(editor));
            EXPECT_EQ(editor, GetForegroundWindow());
            DestroyWindow(editor);
            if (!choice.staysOnline)
                continue;
            // The hold countdown, when it ran, can no longer disconnect.
            std::vector<std::string> timers = {"?timer stop RingTimer", "?timer stop WarningBlinkTimer"};
            if (answer.holdCounts)
                timers.push_back("timer stop HoldCountdownTimer");
            EXPECT_SEQUENCE(Only({"timer"}), timers);
            // The next waiting call is an incoming call again, and its Ignore button says so.
            DriverCallerId = "NMBR = 5550199\r\n";
            SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
            EXPECT_STREQ("5550199", callState.currentCall.number);
            EXPECT_EQ(Res(IDS_IGNORE_CAPTION), ControlText(IgnoreButton));
            EXPECT_FALSE(ControlVisible(DisconnectButton));
            SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);
        }
    }
}

TEST_F(Actions, ResumeCancelsAHoldCountdownStillToStart)
{
    callState.handsetMode = Automatic;
    SetIni("MOH", "DelayHoldTimer", "500");
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
    ASSERT_EQ(1, callState.holdDelayOn);
    ClearTimeline();

    ResumeCall();
    EXPECT_SEQUENCE(Only({"timer"}), {"timer stop HoldStartDelayTimer"});
    EXPECT_EQ(0, callState.holdDelayOn);

    // A tick already queued starts nothing that could disconnect later.
    OnAlertTimer(HoldStartDelayTimer);
    EXPECT_EQ(0, callState.holdTimerOn);
}
