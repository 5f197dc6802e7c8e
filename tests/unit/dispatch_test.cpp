// AlertMOH: each event is named in the trace by its class's table before it is acted on.
#include "rig.h"
#include "moh.h"
#include "controller/call_state.h"
#include "driver/names.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include <algorithm>

using namespace rig;

static void Send(uint32_t eventClass, int32_t value)
{
    DriverEvent event{&value};
    AlertMOH(eventClass, &event);
}

class DispatchTest : public Rig {};

TEST_F(DispatchTest, EachClassIsTracedByItsOwnTable)
{
    struct Case { uint32_t eventClass; int32_t value; const char* firstLine; } cases[] = {
        {EVENT_CLASS_DIAG, 0, "DIAG_INITIALIZING"},
        {EVENT_CLASS_DIAG, 10, "DIAG_PHYS_LAYER_CONNECT"},
        {EVENT_CLASS_DIAG, 25, "DIAG_MODEM_STATE_LAST"},
        {EVENT_CLASS_DIAG, 26, "Unknown modem state 26"},
        {EVENT_CLASS_DIAG, -1, "Unknown modem state -1"},
        {EVENT_CLASS_REMOTE_RESPONSE, 501, "MOH_REMOTE_RESPONSE_NACK"},
        {EVENT_CLASS_REMOTE_RESPONSE, 505, "MOH_REMOTE_RESPONSE_NONE"},
        {EVENT_CLASS_REMOTE_RESPONSE, 499, "Unknown remote response 499"},
        {EVENT_CLASS_REMOTE_RESPONSE, 506, "Unknown remote response 506"},
        {EVENT_CLASS_MOH_STATE, 0, "MOH_STATE_NONE"},
        {EVENT_CLASS_MOH_STATE, 12, "MOH_STATE_OUTGOING_CALL_REQ"},
        {EVENT_CLASS_MOH_STATE, 13, "MOH_STATE_LAST"},
        {EVENT_CLASS_MOH_STATE, 14, "Unknown MOH state 14"},
    };
    for (const Case& c : cases) {
        ClearTimeline();
        Send(c.eventClass, c.value);
        std::vector<std::string> lines = TraceLines();
        ASSERT_FALSE(lines.empty()) << c.firstLine;
        EXPECT_EQ(c.firstLine, lines.front());
    }
}

TEST_F(DispatchTest, OtherClassesAndDisabledMohDoNothing)
{
    Send('x', 5);
    Send(EVENT_CLASS_DIAG | 0x100, DIAG_IDLE); // the whole 32-bit class is compared
    EXPECT_SEQUENCE(Timeline, {});

    settings.DisableMOH = 1;
    DriverParams[PARAM_MOH_STATE] = MOH_STATE_WAIT_FOR_CALL_RESUME;
    for (uint32_t eventClass : {EVENT_CLASS_DIAG, EVENT_CLASS_REMOTE_RESPONSE, EVENT_CLASS_MOH_STATE})
        for (int32_t value : {1, 11, 12, 19, 20, 21, 500, 1, 4})
            Send(eventClass, value);
    EXPECT_SEQUENCE(Timeline, {});
    EXPECT_TRUE(Reads.empty());
    EXPECT_EQ(0, callState.linkReady);
    EXPECT_EQ(0, callState.rateRenegotiated);
}

TEST_F(DispatchTest, ModemOnHoldEventReadsAndNamesTheState)
{
    Send(EVENT_CLASS_DIAG, DIAG_MOH);
    EXPECT_SEQUENCE(TraceLines(), {"DIAG_MOH", "MOH_STATE_LAST"}) ; // unwritten: the preset
    EXPECT_EQ(std::vector<std::string>{"PARAM_MOH_STATE"}, Reads);
}

TEST_F(DispatchTest, RetrainAndRenegotiationMarkTheLink)
{
    for (int32_t value = 12; value <= 15; ++value) {
        callState.rateRenegotiated = 0;
        Send(EVENT_CLASS_DIAG, value);
        EXPECT_EQ(1, callState.rateRenegotiated) << value;
    }
    callState.rateRenegotiated = 0;
    Send(EVENT_CLASS_DIAG, 16);
    Send(EVENT_CLASS_DIAG, 11);
    EXPECT_EQ(0, callState.rateRenegotiated);
    EXPECT_EQ(1, callState.linkReady) << "set after the connection set-up";
}

TEST_F(DispatchTest, NullEventRecordIsIgnored)
{
    EXPECT_EQ(0, AlertMOH(EVENT_CLASS_DIAG, nullptr));
    DriverEvent empty{nullptr};
    EXPECT_EQ(0, AlertMOH(EVENT_CLASS_DIAG, &empty));
    EXPECT_SEQUENCE(Timeline, {});
}

// Before CreateMOH and after ShutDown there is no alert window: the event is named, and that is all.
TEST_F(DispatchTest, WithoutAnAlertWindowEventsAreOnlyNamed)
{
    DestroyWindow(AlertWindow);
    ASSERT_EQ(nullptr, AlertWindow);
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    DriverParams[PARAM_MOH_STATE] = MOH_STATE_WAIT_FOR_CALL_RESUME;
    const struct {
        uint32_t eventClass;
        int32_t value;
        const char* name;
    } events[] = {
        {EVENT_CLASS_DIAG, DIAG_PROT_LAYER_CONNECT, "DIAG_PROT_LAYER_CONNECT"},
        {EVENT_CLASS_DIAG, DIAG_CALL_WAITING_TONE_DETECTED, "DIAG_CALL_WAITING_TONE_DETECTED"},
        {EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK, "MOH_REMOTE_RESPONSE_ACK"},
        {EVENT_CLASS_DIAG, DIAG_MOH, "DIAG_MOH"},
        {EVENT_CLASS_MOH_STATE, MOH_STATE_WAIT_FOR_CALL_RESUME, "MOH_STATE_WAIT_FOR_CALL_RESUME"},
        {EVENT_CLASS_DIAG, DIAG_IDLE, "DIAG_IDLE"},
    };
    for (const auto& event : events) {
        SCOPED_TRACE(event.name);
        ClearTimeline();
        Send(event.eventClass, event.value);
        EXPECT_SEQUENCE(Timeline, {std::string("trace ") + event.name});
        EXPECT_TRUE(Reads.empty()) << "the driver is not asked";
    }
    EXPECT_EQ(Idle, callState.alertMode);
    EXPECT_EQ(0, callState.linkReady);
}

// The caller is read on the events that may bring it, by "WaitForRemoteResponse", by
// "AcceptV90" on a link that cannot hold, and never for the V.90 rule while the user's own
// outgoing call is under way.
TEST_F(DispatchTest, CallerIdIsReadByTheEventsThatMayBringIt)
{
    struct Case {
        const char* what;
        uint32_t eventClass;
        int32_t value;
        const char* waitForRemoteResponse; // null: absent, which reads as 1
        const char* acceptV90;             // null: absent, which reads as 0
        int32_t holdUnsupported, outgoingCall;
        int readings;
    };
    const uint32_t diag = EVENT_CLASS_DIAG, state = EVENT_CLASS_MOH_STATE;
    const Case cases[] = {
        {"in progress: both rules apply", diag, DIAG_CALLER_ID_IN_PROGRESS, "0", "1", 1, 0, 2},
        {"in progress: the V.90 rule alone", diag, DIAG_CALLER_ID_IN_PROGRESS, nullptr, "1", 1, 0, 1},
        {"in progress: the V.90 rule during an outgoing call", diag, DIAG_CALLER_ID_IN_PROGRESS, nullptr, "1", 1, 1, 0},
        {"in progress: the early rule during an outgoing call", diag, DIAG_CALLER_ID_IN_PROGRESS, "0", "1", 1, 1, 1},
        {"in progress: a link that can hold", diag, DIAG_CALLER_ID_IN_PROGRESS, nullptr, "1", 0, 0, 0},
        {"in progress: AcceptV90 0", diag, DIAG_CALLER_ID_IN_PROGRESS, nullptr, "0", 1, 0, 0},
        {"in progress: neither rule", diag, DIAG_CALLER_ID_IN_PROGRESS, "1", nullptr, 0, 0, 0},
        {"processing: the early rule", state, MOH_STATE_CALLER_ID_PROCESSING, "0", nullptr, 0, 0, 1},
        {"processing: the V.90 rule is not this event's", state, MOH_STATE_CALLER_ID_PROCESSING, nullptr, "1", 1, 0, 0},
    };
    auto setting = [](const char* section, const char* key, const char* value) {
        if (value)
            SetIni(section, key, value);
        else
            EraseIni(section, key);
    };
    DriverCallerId = "NMBR = 5551234\r\nNAME = Ada\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setting("CallerId", "WaitForRemoteResponse", c.waitForRemoteResponse);
        setting("MOH", "AcceptV90", c.acceptV90);
        callState.holdUnsupported = c.holdUnsupported;
        callState.outgoingCall = c.outgoingCall;
        ClearTimeline();
        Send(c.eventClass, c.value);
        std::vector<std::string> lines = TraceLines();
        EXPECT_EQ(c.readings, std::count(lines.begin(), lines.end(), "GetCallerId")) << Dump(Timeline);
        EXPECT_EQ(c.readings, std::count(Reads.begin(), Reads.end(), "PARAM_CALLER_ID")) << Dump(Reads);
    }
}

struct ThreadEvent {
    uint32_t eventClass;
    int32_t value;
};

static DWORD WINAPI SendFromAnotherThread(void* parameter)
{
    const ThreadEvent* event = static_cast<const ThreadEvent*>(parameter);
    Send(event->eventClass, event->value);
    return 0;
}

// The host may deliver the driver's notifications on a thread of its own: the event is handed
// to the alert window's thread and handled there before AlertMOH returns.
TEST_F(DispatchTest, EventsFromAnotherThreadAreHandledOnTheAlertWindowsThread)
{
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    ThreadEvent event{EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK};
    HANDLE thread = CreateThread(nullptr, 0, SendFromAnotherThread, &event, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    const bool returned = PumpUntilThreadEnds(thread, 5000);
    CloseHandle(thread);
    ASSERT_TRUE(returned) << "AlertMOH called from another thread had not returned after 5 s";

    static const std::vector<std::string> clocksStarted = {
        "timer start DecisionCountdownTimer 1000 ms",
        "timer start HoldCountdownTimer 1000 ms",
        "timer start RingTimer 300 ms",
    };
    EXPECT_SEQUENCE(Only({"timer"}), clocksStarted);
    EXPECT_EQ(Deciding, callState.alertMode);
    EXPECT_TRUE(IsWindowVisible(AlertWindow));
}

// An event that arrives while another is being handled (a sent message taken while the thread
// waits inside a call) is handled after it, so that it cannot cut into the one before.
TEST_F(DispatchTest, AnEventArrivingDuringAnotherWaitsForItsEnd)
{
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    DuringRead = [](int32_t) { Send(EVENT_CLASS_DIAG, DIAG_IDLE); };
    Send(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);

    std::vector<std::string> lines = TraceLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("MOH_REMOTE_RESPONSE_ACK", lines.front());
    EXPECT_EQ("DIAG_IDLE", lines.back()) << "the idle line is handled after the response, to its end";
    EXPECT_EQ(Idle, callState.alertMode);
    EXPECT_EQ(0, callState.decisionTimerOn) << "the reset came last and stopped the call";
    EXPECT_FALSE(IsWindowVisible(AlertWindow));

    // And the next event is handled at once again.
    ClearTimeline();
    Send(EVENT_CLASS_DIAG, DIAG_IDLE);
    EXPECT_SEQUENCE(TraceLines(), {"DIAG_IDLE"});
}
