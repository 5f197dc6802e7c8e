// Incoming call handling: every row of the remote-response decision table, the call-waiting
// tone, the on-hold layout, and one whole call from the tone to the reconnection.
#include "controller_rig.h"
#include "moh.h"
#include "../../resources/ids.h"
#include "controller/actions.h"
#include "controller/call_state.h"
#include "controller/connection.h"
#include "controller/incoming.h"
#include "driver/names.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include <algorithm>
#include <functional>

using namespace rig;

namespace {

bool WasRead(const char* param)
{
    return std::find(Reads.begin(), Reads.end(), param) != Reads.end();
}

// "@caller" stands for the trace of an unidentified caller; the resource texts it holds can
// only be loaded once the rig is up.
std::vector<std::string> Expand(const std::vector<std::string>& steps)
{
    std::vector<std::string> out;
    for (const std::string& step : steps)
        if (step == "@caller")
            out = Join(out, UnidentifiedCallerTrace());
        else
            out.push_back(step);
    return out;
}

std::vector<std::string> Decision(int seconds)
{
    return {"trace Maximum TimeOut for user decision: " + std::to_string(seconds),
            "timer start DecisionCountdownTimer 1000 ms",
            "trace Start user decision timer " + std::to_string(seconds) + " s"};
}

std::vector<std::string> Hold(int timeout, int start)
{
    return {"trace Maximum on hold TimeOut : " + std::to_string(timeout), "timer start HoldCountdownTimer 1000 ms",
            "trace Start remaining timer " + std::to_string(start) + " s"};
}

const std::vector<std::string> Ring = {"timer start RingTimer 300 ms"};
// DisconnectCall with both countdowns running.
// The ringing stops once or more: stopping it again changes nothing anyone sees.
const std::vector<std::string> DisconnectBoth = {"trace Disconnect",
                                                 "driver SET DWORD PARAM_MOH_ACTION = 2 (MOH_ACTION_DISCONNECT)",
                                                 "?timer stop RingTimer",
                                                 "?sound stop",
                                                 "timer stop DecisionCountdownTimer",
                                                 "timer stop WarningBlinkTimer",
                                                 "timer stop HoldCountdownTimer"};
const std::vector<std::string> DisconnectNone = {"trace Disconnect",
                                                 "driver SET DWORD PARAM_MOH_ACTION = 2 (MOH_ACTION_DISCONNECT)",
                                                 "?timer stop RingTimer", "?sound stop"};
const std::vector<std::string> Accept = {"timer stop RingTimer", "sound stop",
                                         "trace Sleep 0 ms before accept incoming call", "trace Accept",
                                         "driver SET DWORD PARAM_MOH_ACTION = 1 (MOH_ACTION_ACCEPT)"};

// What the window shows afterwards; -1 where the row does not care.
struct Layout {
    int shown = -1, answerEnabled = -1, answerShown = -1, ignoreShown = -1, disconnectShown = -1, holdShown = -1;
    int status = 0; // string id of the status line; 1 is formatted with decisionSecondsLeft
};

struct ResponseRow {
    const char* name;
    std::function<void()> setup;
    int32_t response;
    std::vector<std::string> steps;
    AlertMode mode;
    Layout layout;
    std::function<void()> check;
};

std::ostream& operator<<(std::ostream& out, const ResponseRow& row) { return out << row.name; }

void Ini(const char* key, const char* value) { SetIni("MOH", key, value); }

std::vector<ResponseRow> ResponseRows()
{
    const std::vector<std::string> ack = Join(Join(Join({"@caller"}, Decision(30)), Hold(120, 120)), Ring);
    const std::vector<std::string> notAccepted = Join({"@caller"}, Ring);
    Layout incoming;
    incoming.shown = 1, incoming.answerEnabled = 1, incoming.answerShown = 1, incoming.ignoreShown = 1;
    incoming.disconnectShown = 0, incoming.status = IDS_STATUS_INCOMING;
    Layout refused = incoming;
    refused.answerEnabled = 0, refused.status = IDS_STATUS_INCOMING_NO_HOLD;
    Layout gone;
    gone.shown = 0;
    // An outgoing request without a hold: disconnect to make the call, or stay online.
    Layout disconnectOnly;
    disconnectOnly.shown = 1, disconnectOnly.answerShown = 0, disconnectOnly.ignoreShown = 1;
    disconnectOnly.disconnectShown = 1, disconnectOnly.status = IDS_OUTGOING_NO_HOLD;
    // Nothing is held: no resume button and no clock.
    disconnectOnly.holdShown = 0;
    auto staysOnlineOffered = [] {
        EXPECT_EQ(Res(IDS_STAY_ONLINE), ControlText(IgnoreButton));
        EXPECT_TRUE(ControlEnabled(IgnoreButton));
        EXPECT_EQ(1, callState.outgoingRefused);
    };
    auto none = [] {};
    auto outgoing = [](int32_t handset) {
        return [handset] {
            callState.outgoingCall = 1;
            callState.handsetMode = handset;
        };
    };
    auto holdIs = [](int32_t seconds, int32_t on) {
        return [seconds, on] {
            EXPECT_EQ(seconds, callState.holdSecondsLeft);
            EXPECT_EQ(on, callState.holdTimerOn);
        };
    };
    auto decisionIs = [](int32_t seconds, int32_t on) {
        return [seconds, on] {
            EXPECT_EQ(seconds, callState.decisionSecondsLeft);
            EXPECT_EQ(on, callState.decisionTimerOn);
            if (on) {
                char clock[8];
                snprintf(clock, sizeof clock, "00:%02d", seconds);
                EXPECT_EQ(clock, ControlText(DecisionCountdown));
                EXPECT_TRUE(ControlVisible(DecisionCountdown));
            }
        };
    };
    auto noCallerRead = [] {
        EXPECT_FALSE(WasRead("PARAM_CALLER_ID"));
        EXPECT_FALSE(WasRead("PARAM_DECISION_TIMEOUT"));
    };

    std::vector<ResponseRow> rows = {
        {"OnHoldDropsTheResponse", [] { callState.alertMode = OnHold; }, MOH_REMOTE_RESPONSE_ACK,
         {"trace SDK_MOH_REMOTE_RESPONSE ignored in wait for resume mode"}, OnHold, gone,
         [] {
             EXPECT_TRUE(Reads.empty());
             EXPECT_EQ(0, callState.remoteResponded);
         }},
        {"AckDecisionFromTheDriver", none, MOH_REMOTE_RESPONSE_ACK, ack, Deciding, incoming, decisionIs(30, 1)},
        {"AckAutoRejectTimer20", [] { Ini("AutoRejectTimer", "20"); }, MOH_REMOTE_RESPONSE_ACK,
         Join(Join(Join({"@caller"}, Decision(20)), Hold(120, 120)), Ring), Deciding, incoming, decisionIs(20, 1)},
        {"AckAutoRejectTimer45", [] { Ini("AutoRejectTimer", "45"); }, MOH_REMOTE_RESPONSE_ACK, ack, Deciding,
         incoming, decisionIs(30, 1)},
        {"AckAutoRejectTimer0", [] { Ini("AutoRejectTimer", "0"); }, MOH_REMOTE_RESPONSE_ACK,
         Join(Join({"@caller", "trace Maximum TimeOut for user decision: 0"}, Hold(120, 120)), Ring), Deciding,
         incoming, decisionIs(0, 0)},
        {"AckDriverDecisionNegative", [] { DriverParams[PARAM_DECISION_TIMEOUT] = -5; }, MOH_REMOTE_RESPONSE_ACK,
         Join(Join({"@caller", "trace Maximum TimeOut for user decision: -5"}, Hold(120, 120)), Ring), Deciding,
         incoming, decisionIs(-5, 0)},
        {"AckHoldTimer20", [] { Ini("HoldTimer", "20"); }, MOH_REMOTE_RESPONSE_ACK,
         Join(Join(Join({"@caller"}, Decision(30)), Hold(120, 100)), Ring), Deciding, incoming, holdIs(100, 1)},
        {"AckHoldTimerAboveTheTimeout", [] { Ini("HoldTimer", "130"); }, MOH_REMOTE_RESPONSE_ACK,
         Join(Join(Join({"@caller"}, Decision(30)), Hold(120, -10)), Ring), Deciding, incoming, holdIs(-10, 1)},
        {"AckHoldTimerMostNegative", [] { Ini("HoldTimer", "-2147483648"); }, MOH_REMOTE_RESPONSE_ACK,
         Join(Join(Join({"@caller"}, Decision(30)), Hold(120, 2147483647)), Ring), Deciding, incoming,
         holdIs(2147483647, 1)},
        {"AckNoHoldLimit", [] { DriverParams[PARAM_HOLD_TIMEOUT] = -1; }, MOH_REMOTE_RESPONSE_ACK,
         Join(Join(Join({"@caller"}, Decision(30)), {"trace No limit for MOH hold timeout"}), Ring), Deciding, incoming,
         holdIs(-1, 0)},
        {"AckHoldTimeoutZero", [] { DriverParams[PARAM_HOLD_TIMEOUT] = 0; }, MOH_REMOTE_RESPONSE_ACK,
         Join(Join(Join({"@caller"}, Decision(30)), {"trace Maximum on hold TimeOut : 0"}), Ring), Deciding, incoming,
         holdIs(0, 0)},
        {"AckDelayHoldTimer500", [] { Ini("DelayHoldTimer", "500"); }, MOH_REMOTE_RESPONSE_ACK,
         Join(Join(Join({"@caller"}, Decision(30)), {"timer start HoldStartDelayTimer 500 ms", "trace Delay On Hold Timer of 500 milliseconds"}), Ring),
         Deciding, incoming,
         [] {
             EXPECT_EQ(-1, callState.holdSecondsLeft);
             EXPECT_EQ(0, callState.holdTimerOn);
             EXPECT_FALSE(WasRead("PARAM_HOLD_TIMEOUT"));
         }},
        // As a period it would be about 49 days: the value is traced and the hold starts now.
        {"AckDelayHoldTimerNegative", [] { Ini("DelayHoldTimer", "-500"); }, MOH_REMOTE_RESPONSE_ACK,
         Join(Join(Join({"@caller"}, Decision(30)), Join({"trace Delay On Hold Timer of -500 milliseconds ignored"},
                                                         Hold(120, 120))),
              Ring),
         Deciding, incoming, holdIs(120, 1)},
        {"AckLinkCannotHold",
         [] {
             callState.holdUnsupported = 1;
             callState.holdSecondsLeft = 77;
         },
         MOH_REMOTE_RESPONSE_ACK, Join(Join(Join({"@caller"}, Decision(30)), {"trace No On Hold Timer in V90 mode"}), Ring),
         Deciding, incoming, holdIs(77, 0)},
        {"NackRefusedWithoutAcceptV90", none, MOH_REMOTE_RESPONSE_NACK, notAccepted, Deciding, refused,
         [] {
             EXPECT_EQ(0, callState.decisionTimerOn);
             EXPECT_FALSE(ControlVisible(DecisionCountdown));
         }},
        {"NackRefusedEvenWithAcceptAll", [] { settings.AcceptAll = 1; }, MOH_REMOTE_RESPONSE_NACK, notAccepted,
         Deciding, refused, nullptr},
        {"NackAcceptedWithAcceptV90", [] { Ini("AcceptV90", "1"); }, MOH_REMOTE_RESPONSE_NACK, ack, Deciding, incoming,
         decisionIs(30, 1)},
        {"AcceptV90ResponseWithAcceptV90", [] { Ini("AcceptV90", "1"); }, MOH_REMOTE_RESPONSE_ACCEPT_V90, ack, Deciding,
         incoming, nullptr},
        {"AcceptV90ResponseRefusedWithout", none, MOH_REMOTE_RESPONSE_ACCEPT_V90, notAccepted, Deciding, refused, nullptr},
        {"AckWithAcceptAll",
         [] {
             settings.AcceptAll = 1;
             callState.handsetMode = Automatic;
         },
         MOH_REMOTE_RESPONSE_ACK, Join(ack, Accept), Deciding, incoming, nullptr},
        {"AckWithDisconnectAll", [] { settings.DisconnectAll = 1; }, MOH_REMOTE_RESPONSE_ACK,
         Join(Join(Join({"@caller"}, Decision(30)), Hold(120, 120)), DisconnectBoth), Idle, gone,
         [] { EXPECT_TRUE(IsEmptyRecord(callState.currentCall)); }},
        {"DisconnectAllIsNotFollowedByAcceptAll",
         [] {
             settings.DisconnectAll = 1;
             settings.AcceptAll = 1;
             callState.handsetMode = Automatic;
         },
         MOH_REMOTE_RESPONSE_ACK, Join(Join(Join({"@caller"}, Decision(30)), Hold(120, 120)), DisconnectBoth), Idle, gone,
         nullptr},
        {"RefusedWithDisconnectAll", [] { settings.DisconnectAll = 1; }, MOH_REMOTE_RESPONSE_TIMEDOUT,
         Join({"@caller"}, DisconnectNone), Idle, gone, nullptr},
        {"OutgoingAckAutomatic", outgoing(Automatic), MOH_REMOTE_RESPONSE_ACK, Hold(120, 120), Deciding,
         [] { Layout l; l.shown = 1, l.answerEnabled = 1, l.disconnectShown = 0; return l; }(), noCallerRead},
        // A handset nobody handles counts as automatic: the user sees the granted request.
        {"OutgoingAckNoHandset", outgoing(None), MOH_REMOTE_RESPONSE_ACK, Hold(120, 120), Deciding,
         [] { Layout l; l.shown = 1, l.answerEnabled = 1, l.disconnectShown = 0; return l; }(), noCallerRead},
        {"OutgoingAckUnknownHandset", outgoing(7), MOH_REMOTE_RESPONSE_ACK, Hold(120, 120), Deciding,
         [] { Layout l; l.shown = 1, l.answerEnabled = 1, l.disconnectShown = 0; return l; }(), noCallerRead},
        {"OutgoingAckManual", outgoing(Manual), MOH_REMOTE_RESPONSE_ACK, Hold(120, 120), Deciding,
         [] { Layout l; l.shown = 0, l.answerEnabled = 0, l.ignoreShown = 1, l.disconnectShown = 0; return l; }(),
         noCallerRead},
        {"OutgoingAckNeverAcceptsAll",
         [] {
             callState.outgoingCall = 1;
             callState.handsetMode = Automatic;
             settings.AcceptAll = 1;
         },
         MOH_REMOTE_RESPONSE_ACK, Hold(120, 120), Deciding, Layout{}, nullptr},
        {"OutgoingNackAcceptedOffersDisconnectOrStayingOnline",
         [] {
             callState.outgoingCall = 1;
             Ini("AcceptV90", "1");
         },
         MOH_REMOTE_RESPONSE_NACK, Hold(120, 120), Deciding, disconnectOnly,
         [=] {
             noCallerRead();
             staysOnlineOffered();
         }},
        // Nothing counts down and nothing is held: neither clock, and nothing to resume.
        {"OutgoingRefusedOffersDisconnectOrStayingOnline", outgoing(Automatic), MOH_REMOTE_RESPONSE_SILENCE, {},
         Deciding,
         [&] { Layout l = disconnectOnly; l.answerEnabled = 0; return l; }(),
         [=] {
             staysOnlineOffered();
             EXPECT_FALSE(ControlVisible(DecisionCountdown));
         }},
    };
    for (int32_t value : {502, 503, 504, 505, 499, 507, 0, -1})
        rows.push_back({"Refused", [] { Ini("AcceptV90", "1"); }, value, notAccepted, Deciding, refused, nullptr});
    return rows;
}

class ResponseTable : public Rig, public testing::WithParamInterface<ResponseRow> {};

TEST_P(ResponseTable, Row)
{
    const ResponseRow& row = GetParam();
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    row.setup();
    ClearTimeline();

    HandleRemoteResponse(row.response);

    EXPECT_SEQUENCE(AllSteps(), Expand(row.steps));
    EXPECT_EQ(row.mode, callState.alertMode);
    const Layout& l = row.layout;
    auto expect = [](int wanted, bool actual, const char* what) {
        if (wanted >= 0) {
            EXPECT_EQ(wanted == 1, actual) << what;
        }
    };
    expect(l.shown, IsWindowVisible(AlertWindow), "alert window shown");
    expect(l.answerEnabled, ControlEnabled(AnswerButton), "AnswerButton enabled");
    expect(l.answerShown, ControlVisible(AnswerButton), "AnswerButton shown");
    expect(l.ignoreShown, ControlVisible(IgnoreButton), "IgnoreButton shown");
    expect(l.disconnectShown, ControlVisible(DisconnectButton), "DisconnectButton shown");
    expect(l.holdShown, ControlVisible(HoldCountdown), "HoldCountdown shown");
    expect(l.holdShown, ControlVisible(ResumeButton), "ResumeButton shown");
    if (l.status == IDS_STATUS_INCOMING) {
        EXPECT_EQ(ResInt(IDS_STATUS_INCOMING, callState.decisionSecondsLeft), ControlText(StatusText));
    } else if (l.status) {
        EXPECT_EQ(Res(l.status), ControlText(StatusText));
    }
    if (row.mode == Deciding) {
        EXPECT_EQ(1, callState.remoteResponded);
    }
    // Only the layout without a hold for the user's own request offers staying online.
    EXPECT_EQ(l.status == IDS_OUTGOING_NO_HOLD ? 1 : 0, callState.outgoingRefused);
    if (row.check)
        row.check();
}

INSTANTIATE_TEST_SUITE_P(Decisions, ResponseTable, testing::ValuesIn(ResponseRows()),
                         [](const testing::TestParamInfo<ResponseRow>& info) {
                             std::string name = info.param.name;
                             if (name == "Refused")
                                 name += std::to_string(info.param.response < 0 ? 0 : info.param.response);
                             return name + "_" + std::to_string(info.index);
                         });

class Incoming : public Rig {};

TEST_F(Incoming, CallWaitingTonePreparesTheButtons)
{
    struct {
        const char* waitForRemoteResponse; // null: absent
        int outgoing;
        std::vector<std::string> steps;
        bool prepared;
    } rows[] = {
        {nullptr, 0, {}, true},
        {"1", 0, {}, true},
        {"0", 0, {"@caller"}, true},
        {"0", 1, {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.waitForRemoteResponse ? row.waitForRemoteResponse : "absent") +
                     (row.outgoing ? ", outgoing" : ""));
        if (row.waitForRemoteResponse)
            SetIni("CallerId", "WaitForRemoteResponse", row.waitForRemoteResponse);
        else
            EraseIni("CallerId", "WaitForRemoteResponse");
        callState.outgoingCall = row.outgoing;
        SetDlgItemTextA(AlertWindow, AnswerButton, "before");
        EnableAlertControl(AnswerButton, true);
        EnableAlertControl(IgnoreButton, false);
        ShowAlertControl(HoldCountdown, true);
        ShowAlertControl(ResumeButton, true);
        ClearTimeline();

        SendEvent(EVENT_CLASS_DIAG, DIAG_CALL_WAITING_TONE_DETECTED);

        EXPECT_SEQUENCE(Steps({"trace", "driver"}), Join({"trace DIAG_CALL_WAITING_TONE_DETECTED"}, Expand(row.steps)));
        EXPECT_EQ(row.prepared ? Res(IDS_ANSWER_CAPTION) : "before", ControlText(AnswerButton));
        EXPECT_EQ(!row.prepared, ControlEnabled(AnswerButton));
        EXPECT_EQ(row.prepared, ControlEnabled(IgnoreButton));
        EXPECT_EQ(!row.prepared, ControlVisible(HoldCountdown));
        EXPECT_EQ(!row.prepared, ControlVisible(ResumeButton));
        EXPECT_FALSE(IsWindowVisible(AlertWindow)) << "the tone alone shows nothing";
    }
}

TEST_F(Incoming, EarlyCallerIdIsReadAgainAtTheResponse)
{
    SetIni("CallerId", "WaitForRemoteResponse", "0");
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = -1;
    SendEvent(EVENT_CLASS_DIAG, DIAG_CALL_WAITING_TONE_DETECTED);
    SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
    EXPECT_EQ(2, std::count(Reads.begin(), Reads.end(), "PARAM_CALLER_ID"));
}

struct WaitRow {
    const char* situation;
    int32_t remoteResponded, outgoing;
    bool windowBefore;
    bool presented, windowAfter;
};

TEST_F(Incoming, EnterWaitForResume)
{
    const WaitRow rows[] = {
        {"a hold nobody asked for", 0, 0, false, false, false},
        {"incoming, window hidden", 1, 0, false, true, false},
        {"incoming, window shown", 1, 0, true, true, true},
        {"outgoing call", 0, 1, false, true, true},
    };
    for (const WaitRow& row : rows) {
        SCOPED_TRACE(row.situation);
        callState = CallState{};
        callState.alertMode = Deciding;
        callState.remoteResponded = row.remoteResponded;
        callState.outgoingCall = row.outgoing;
        callState.decisionTimerOn = 1;
        callState.decisionSecondsLeft = 12;
        ShowWindow(AlertWindow, row.windowBefore ? SW_SHOWNORMAL : SW_HIDE);
        for (int id : {CallerNameText, CallerNumberText, CallDateText, CallTimeText, StatusText})
            SetDlgItemTextA(AlertWindow, id, "before");
        ShowAlertControl(HoldCountdown, false);
        ShowAlertControl(ResumeButton, false);
        ShowAlertControl(DecisionCountdown, true);
        EnableAlertControl(IgnoreButton, true);
        EnableAlertControl(AnswerButton, true);
        ClearTimeline();

        SendEvent(EVENT_CLASS_MOH_STATE, MOH_STATE_WAIT_FOR_CALL_RESUME);

        EXPECT_EQ(row.windowAfter, bool(IsWindowVisible(AlertWindow)));
        if (!row.presented) {
            EXPECT_SEQUENCE(AllSteps(), {"trace MOH_STATE_WAIT_FOR_CALL_RESUME"});
            EXPECT_EQ(Deciding, callState.alertMode);
            EXPECT_EQ("before", ControlText(StatusText));
            continue;
        }
        EXPECT_SEQUENCE(AllSteps(), {"trace MOH_STATE_WAIT_FOR_CALL_RESUME", "timer stop RingTimer", "sound stop",
                                     "timer stop DecisionCountdownTimer"});
        EXPECT_EQ(OnHold, callState.alertMode);
        EXPECT_EQ(0, callState.decisionTimerOn);
        EXPECT_TRUE(ControlVisible(HoldCountdown));
        EXPECT_TRUE(ControlVisible(ResumeButton));
        EXPECT_FALSE(ControlVisible(DecisionCountdown));
        EXPECT_FALSE(ControlEnabled(IgnoreButton));
        EXPECT_FALSE(ControlEnabled(AnswerButton));
        EXPECT_EQ(Res(IDS_STATUS_ON_HOLD), ControlText(StatusText));
        for (int id : {CallerNameText, CallerNumberText, CallDateText, CallTimeText})
            EXPECT_EQ("", ControlText(id));
    }
}

TEST_F(Incoming, CallerLinesHiddenByAnOutgoingRequestComeBack)
{
    callState.handsetMode = Automatic;
    DriverCallerId = "NMBR = 5550100\r\nNAME = Grace Hopper\r\n";
    DriverParams[PARAM_HOLD_TIMEOUT] = -1;
    StartOutgoingCall();
    ASSERT_FALSE(ControlVisible(CallerNameText));
    IgnoreCall();

    SendEvent(EVENT_CLASS_DIAG, DIAG_CALL_WAITING_TONE_DETECTED);
    SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);

    for (int id : {CallerNameText, CallerNumberText, CallDateText, CallTimeText})
        EXPECT_TRUE(ControlVisible(id)) << id;
    EXPECT_EQ(ResText(IDS_CALLER_NAME, "Grace Hopper"), ControlText(CallerNameText));
    EXPECT_EQ(ResText(IDS_CALLER_NUMBER, "5550100"), ControlText(CallerNumberText));
    EXPECT_EQ(Res(IDS_ANSWER_CAPTION), ControlText(AnswerButton));
}

TEST_F(Incoming, AnswerButtonHiddenByTheDisconnectOnlyLayoutComesBack)
{
    callState.outgoingCall = 1;
    SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_TIMEDOUT);
    ASSERT_FALSE(ControlVisible(AnswerButton));
    SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);

    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);

    EXPECT_TRUE(ControlVisible(AnswerButton));
    EXPECT_TRUE(ControlEnabled(AnswerButton));
    EXPECT_FALSE(ControlVisible(DisconnectButton));
}

TEST_F(Incoming, RefusedResponseShowsNoSecondsOfAnEarlierCall)
{
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
    ASSERT_EQ(ResInt(IDS_STATUS_INCOMING, 30), ControlText(StatusText));
    ASSERT_TRUE(ControlVisible(DecisionCountdown));
    SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);

    SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_NACK);

    EXPECT_EQ(Res(IDS_STATUS_INCOMING_NO_HOLD), ControlText(StatusText));
    EXPECT_EQ(std::string::npos, ControlText(StatusText).find("30"));
    EXPECT_FALSE(ControlVisible(DecisionCountdown));
}

// The typical incoming call, one driver event after the other, automatic handset.
TEST_F(Incoming, TypicalCallFromToneToReconnection)
{
    SetIni("MOH", "HandsetExclusion", "1");
    DriverParams[PARAM_LINK_MODE] = 15;
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    DriverParams[PARAM_MOH_STATE] = MOH_STATE_WAIT_FOR_CALL_RESUME;
    DriverCallerId = "NMBR = 5551234\r\nNAME = Ada Byron\r\n";
    SendEvent(EVENT_CLASS_DIAG, DIAG_PROT_LAYER_CONNECT);
    ASSERT_EQ(Automatic, callState.handsetMode);
    ClearTimeline();

    SendEvent(EVENT_CLASS_DIAG, DIAG_CALL_WAITING_TONE_DETECTED);
    SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
    EXPECT_TRUE(IsWindowVisible(AlertWindow));
    EXPECT_EQ(ResText(IDS_CALLER_NAME, "Ada Byron"), ControlText(CallerNameText));
    AcceptCall();
    SendEvent(EVENT_CLASS_DIAG, DIAG_MOH);
    EXPECT_EQ(OnHold, callState.alertMode);
    EXPECT_EQ(Res(IDS_STATUS_ON_HOLD), ControlText(StatusText));
    ResumeCall();
    EXPECT_EQ(Res(IDS_STATUS_RESUMED), ControlText(StatusText));
    SendEvent(EVENT_CLASS_DIAG, DIAG_PROT_LAYER_CONNECT);

    EXPECT_SEQUENCE(Steps({"trace", "driver"}),
                    {"trace DIAG_CALL_WAITING_TONE_DETECTED", "trace MOH_REMOTE_RESPONSE_ACK", "trace GetCallerId",
                     "trace CallerId Name: Ada Byron", "trace CallerId Number: 5551234",
                     "trace Maximum TimeOut for user decision: 30", "trace Start user decision timer 30 s",
                     "trace Maximum on hold TimeOut : 120", "trace Start remaining timer 120 s", "trace Accept",
                     "driver SET DWORD PARAM_MOH_ACTION = 1 (MOH_ACTION_ACCEPT)", "trace DIAG_MOH", "trace MOH_STATE_WAIT_FOR_CALL_RESUME",
                     "trace Resume", "driver SET DWORD PARAM_MOH_ACTION = 4 (MOH_ACTION_RESUME)", "trace DIAG_PROT_LAYER_CONNECT",
                     "trace Enable Modem on Hold: 1", "driver SET DWORD PARAM_MOH_ENABLE = 1", "trace Enable CID: 1",
                     "driver SET DWORD PARAM_CID_ENABLE = 1", "trace Modem Family: FAMILY_TYPE_HSF",
                     "trace Connected in V92 mode", "driver DELETE_CONFIGURATION DWORD PARAM_CID_ENABLE = 1", "trace ModemDeleteConfiguration returning 0",
                     "driver SET DWORD PARAM_CID_ENABLE = 1", "driver CONFIGURE DWORD PARAM_CID_ENABLE = 1",
                     "trace ModemConfigure returning 0", "trace Moh Method : Automatic"});
    EXPECT_FALSE(IsWindowVisible(AlertWindow));
    EXPECT_EQ(Idle, callState.alertMode);
    EXPECT_TRUE(IsEmptyRecord(callState.currentCall));
    EXPECT_EQ(0, callState.decisionTimerOn);
    EXPECT_EQ(0, callState.holdTimerOn);
    HANDLE log = CreateFileA(paths.CallLogPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, log);
    IncomingCallRecord logged{};
    DWORD got = 0;
    ReadFile(log, &logged, sizeof logged, &got, nullptr);
    EXPECT_EQ(sizeof logged, got);
    EXPECT_EQ(342u, GetFileSize(log, nullptr));
    CloseHandle(log);
    EXPECT_STREQ("Ada Byron", logged.name);
    EXPECT_STREQ("5551234", logged.number);
}

} // namespace

// A clock whose countdown does not run shows no digits, and the two clocks never share the box.
TEST_F(Incoming, ClocksShowOnlyARunningCountdown)
{
    // On hold with no limit: no earlier call's last clock, frozen.
    SetDlgItemTextA(AlertWindow, HoldCountdown, "01:23");
    callState.remoteResponded = 1;
    callState.holdTimerOn = 0;
    PresentWaitForResume();
    EXPECT_TRUE(ControlVisible(HoldCountdown));
    EXPECT_EQ("", ControlText(HoldCountdown));

    // An ignored call, then an outgoing request that the far modem would not hold.
    callState = CallState{};
    callState.handsetMode = Manual;
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
    IgnoreCall();
    StartOutgoingCall();
    HandleRemoteResponse(MOH_REMOTE_RESPONSE_TIMEDOUT);
    EXPECT_FALSE(ControlVisible(HoldCountdown)) << "nothing is held";
    EXPECT_FALSE(ControlVisible(DecisionCountdown));
    EXPECT_EQ("", ControlText(HoldCountdown));
}

// Buttons that share a place in the template must never show together, whatever call came
// before: a stale one would cover the other and take its clicks.
TEST_F(Incoming, VisibleButtonsNeverOverlap)
{
    auto outgoingRefused = [] {
        callState.handsetMode = Automatic;
        StartOutgoingCall();
        RequestOutgoingCall();
        HandleRemoteResponse(MOH_REMOTE_RESPONSE_TIMEDOUT);
    };
    auto incoming = [] {
        SendEvent(EVENT_CLASS_DIAG, DIAG_CALL_WAITING_TONE_DETECTED);
        SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
    };
    auto outgoingChoice = [] {
        callState.handsetMode = Automatic;
        StartOutgoingCall();
    };
    const struct {
        const char* what;
        std::vector<std::function<void()>> steps;
    } paths[] = {
        {"an incoming call", {incoming}},
        {"an outgoing request without a hold", {outgoingRefused}},
        {"a request after one disconnected for want of a hold", {outgoingRefused, DisconnectCall, outgoingChoice}},
        {"a call after a request given up for want of a hold", {outgoingRefused, IgnoreCall, incoming}},
        {"an outgoing request answered by Ignore, then a call", {outgoingChoice, IgnoreCall, incoming}},
    };
    const int buttons[] = {ResumeButton, AnswerButton, IgnoreButton, DisconnectButton};
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    for (const auto& path : paths) {
        SCOPED_TRACE(path.what);
        callState = CallState{};
        callState.linkReady = 1;
        for (const auto& step : path.steps)
            step();
        for (int a : buttons)
            for (int b : buttons) {
                if (a >= b || !ControlVisible(a) || !ControlVisible(b))
                    continue;
                RECT ra, rb, both;
                GetWindowRect(GetDlgItem(AlertWindow, a), &ra);
                GetWindowRect(GetDlgItem(AlertWindow, b), &rb);
                EXPECT_FALSE(IntersectRect(&both, &ra, &rb)) << a << " and " << b << " overlap";
            }
        SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);
    }
}
