// Connection tracking: the V.92 decision, the handset mode, the reset, and the start-up
// synchronisation with the driver's state.
#include "controller_rig.h"
#include "moh.h"
#include "../../resources/ids.h"
#include "callerid/call_log.h"
#include "controller/call_state.h"
#include "controller/connection.h"
#include "controller/countdown.h"
#include "controller/incoming.h"
#include "driver/names.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include <algorithm>
#include <string.h>

using namespace rig;

namespace {

const std::vector<std::string> EnableMoh = {"trace Enable Modem on Hold: 1", "driver SET DWORD PARAM_MOH_ENABLE = 1",
                                            "trace Enable CID: 1", "driver SET DWORD PARAM_CID_ENABLE = 1"};

bool WasRead(const char* param)
{
    return std::find(Reads.begin(), Reads.end(), param) != Reads.end();
}

long FileSize(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return -1;
    return static_cast<long>(data.nFileSizeLow);
}

class Connection : public Rig {};

struct V92Row {
    const char* situation;
    int32_t family;
    int32_t linkMode;   // -1: left unwritten
    int32_t mohState;   // -1: left unwritten
    int32_t rateRenegotiated, linkReady, holdUnsupportedBefore;
    std::vector<std::string> decision; // trace lines between the family line and the handset line
    int32_t holdUnsupportedAfter;
    bool readsLinkMode;
};

TEST_F(Connection, V92DecisionOnSetUp)
{
    const V92Row rows[] = {
        {"HSF, V.92 link", FAMILY_TYPE_HSF, 15, -1, 0, 0, 1, {"trace Connected in V92 mode"}, 0, true},
        {"HSF, link mode 11", FAMILY_TYPE_HSF, 11, -1, 0, 0, 0, {"trace Not connected in V92 mode (0xb)"}, 1, true},
        {"HCF ignores the MOH state", FAMILY_TYPE_HCF, 15, MOH_STATE_NOT_SUPPORTED, 0, 0, 1, {"trace Connected in V92 mode"}, 0, true},
        {"ACF, MOH not supported", FAMILY_TYPE_ACF, 15, MOH_STATE_NOT_SUPPORTED, 0, 0, 0, {"trace MOH not supported"}, 1, false},
        {"ACF, MOH state left unwritten", FAMILY_TYPE_ACF, 11, -1, 0, 0, 1, {"trace Connected in V92 mode"}, 0, false},
        {"retrain keeps the decision", FAMILY_TYPE_HSF, 15, -1, 1, 1, 1, {}, 1, false},
        {"renegotiation before the first connect", FAMILY_TYPE_HSF, 15, -1, 1, 0, 1, {"trace Connected in V92 mode"}, 0, true},
        {"connected again without a retrain", FAMILY_TYPE_HSF, 11, -1, 0, 1, 0, {"trace Not connected in V92 mode (0xb)"}, 1, true},
        {"unknown family decides by link mode", 7, 15, -1, 0, 0, 1, {"trace Connected in V92 mode"}, 0, true},
    };
    for (const V92Row& row : rows) {
        SCOPED_TRACE(row.situation);
        DriverParams.clear();
        DriverParams[PARAM_MODEM_FAMILY] = row.family;
        if (row.linkMode >= 0)
            DriverParams[PARAM_LINK_MODE] = row.linkMode;
        if (row.mohState >= 0)
            DriverParams[PARAM_MOH_STATE] = row.mohState;
        callState.rateRenegotiated = row.rateRenegotiated;
        callState.linkReady = row.linkReady;
        callState.holdUnsupported = row.holdUnsupportedBefore;
        ClearTimeline();

        SetUpConnection();

        const char* family = FamilyName(row.family);
        std::vector<std::string> expected = EnableMoh;
        expected.push_back(std::string("trace Modem Family: ") + (family ? family : "FAMILY_TYPE_UNKNOWN"));
        expected = Join(expected, row.decision);
        expected.push_back("trace Moh Method : Manual");
        EXPECT_SEQUENCE(Steps({"trace", "driver"}), expected);
        EXPECT_EQ(row.holdUnsupportedAfter, callState.holdUnsupported);
        EXPECT_EQ(row.readsLinkMode, WasRead("PARAM_LINK_MODE"));
    }
}

struct HandsetRow {
    const char* exclusion; // null: key absent
    int32_t detected;      // -1: left unwritten
    int32_t modeBefore;
    int32_t modeAfter;
    std::vector<std::string> steps; // from the handset step on
};

TEST_F(Connection, HandsetModeChoice)
{
    const std::vector<std::string> configure0 = {"driver DELETE_CONFIGURATION DWORD PARAM_CID_ENABLE = 0", "trace ModemDeleteConfiguration returning 0",
                                                 "driver SET DWORD PARAM_CID_ENABLE = 0", "driver CONFIGURE DWORD PARAM_CID_ENABLE = 0",
                                                 "trace ModemConfigure returning 0"};
    const std::vector<std::string> configure1 = {"driver DELETE_CONFIGURATION DWORD PARAM_CID_ENABLE = 1", "trace ModemDeleteConfiguration returning 0",
                                                 "driver SET DWORD PARAM_CID_ENABLE = 1", "driver CONFIGURE DWORD PARAM_CID_ENABLE = 1",
                                                 "trace ModemConfigure returning 0"};
    const HandsetRow rows[] = {
        {"0", -1, Automatic, Manual, Join(configure0, {"trace Moh Method : Manual"})},
        {"1", -1, Manual, Automatic, Join(configure1, {"trace Moh Method : Automatic"})},
        {"2", -1, Automatic, Manual, {"trace Moh Method : Manual"}},
        {"2", Automatic, Manual, Automatic, {"trace Moh Method : Automatic"}},
        {"2", None, Manual, None, {"trace Moh Method : None"}},
        {"2", 9, Manual, 9, {"trace Moh Method : Unknown"}},
        {nullptr, Automatic, Manual, Automatic, {"trace Moh Method : Automatic"}},
        {"5", Manual, Automatic, Automatic, {"trace Moh Method : Unknown"}},
    };
    DriverParams[PARAM_LINK_MODE] = 15;
    for (const HandsetRow& row : rows) {
        SCOPED_TRACE(row.exclusion ? row.exclusion : "absent");
        if (row.exclusion)
            SetIni("MOH", "HandsetExclusion", row.exclusion);
        else
            EraseIni("MOH", "HandsetExclusion");
        DriverParams.erase(PARAM_HANDSET_DETECT);
        if (row.detected >= 0)
            DriverParams[PARAM_HANDSET_DETECT] = row.detected;
        callState.handsetMode = row.modeBefore;
        ClearTimeline();

        SetUpConnection();

        std::vector<std::string> steps = Steps({"trace", "driver"});
        auto from = std::find(steps.begin(), steps.end(), "trace Connected in V92 mode");
        ASSERT_NE(steps.end(), from);
        EXPECT_SEQUENCE(std::vector<std::string>(from + 1, steps.end()), row.steps);
        EXPECT_EQ(row.modeAfter, callState.handsetMode);
        EXPECT_EQ(std::string(row.exclusion ? row.exclusion : "2") == "2", WasRead("PARAM_HANDSET_DETECT"));
    }
}

TEST_F(Connection, SetUpPutsTheLastCallAway)
{
    DriverParams[PARAM_LINK_MODE] = 15;
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    DriverCallerId = "NMBR = 5551234\r\nNAME = Ada Byron\r\n";
    settings.AcceptAll = 0;
    HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
    ASSERT_TRUE(IsWindowVisible(AlertWindow));
    callState.outgoingCall = 1;
    callState.rateRenegotiated = 1;
    callState.linkReady = 1;
    ClearTimeline();

    SetUpConnection();

    EXPECT_EQ(Idle, callState.alertMode);
    EXPECT_EQ(0, callState.remoteResponded);
    EXPECT_EQ(0, callState.outgoingCall);
    EXPECT_EQ(0, callState.decisionTimerOn);
    EXPECT_EQ(0, callState.holdTimerOn);
    EXPECT_TRUE(IsEmptyRecord(callState.currentCall));
    EXPECT_EQ(CALL_LOG_RECORD_SIZE, FileSize(paths.CallLogPath)) << "the caller is logged before being cleared";
    for (int line : {CallerNameText, CallerNumberText, CallDateText, CallTimeText})
        EXPECT_EQ("", ControlText(line));
    EXPECT_FALSE(ControlVisible(HoldCountdown));
    EXPECT_FALSE(ControlVisible(ResumeButton));
    EXPECT_FALSE(ControlEnabled(IgnoreButton));
    EXPECT_FALSE(ControlEnabled(AnswerButton));
    EXPECT_FALSE(IsWindowVisible(AlertWindow));
    static const std::vector<std::string> everyClockStopped = {
        "timer stop RingTimer",
        "?timer stop RingTimer",
        "timer stop DecisionCountdownTimer",
        "timer stop WarningBlinkTimer",
        "timer stop HoldCountdownTimer",
    };
    EXPECT_SEQUENCE(Only({"timer"}), everyClockStopped);
}

TEST_F(Connection, IdleWhileBothCountdownsRunResetsToIdle)
{
    // Stopping the decision countdown with time left while the hold runs would mark the call
    // on hold; a reset must not leave it so, or the next call's response would be dropped.
    DriverParams[PARAM_LINK_MODE] = 15;
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    SetUpConnection();
    HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
    callState.handsetMode = Automatic;
    ASSERT_EQ(1, callState.decisionTimerOn);
    ASSERT_EQ(1, callState.holdTimerOn);
    callState.rateRenegotiated = 1;
    callState.linkReady = 1;
    ClearTimeline();

    SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);

    EXPECT_EQ(Idle, callState.alertMode);
    EXPECT_EQ(0, callState.decisionTimerOn);
    EXPECT_EQ(0, callState.holdTimerOn);
    EXPECT_EQ(0, callState.remoteResponded);
    EXPECT_EQ(0, callState.holdUnsupported);
    EXPECT_EQ(0, callState.rateRenegotiated);
    EXPECT_EQ(0, callState.linkReady);
    EXPECT_EQ(Automatic, callState.handsetMode) << "the reset leaves the handset mode";
    EXPECT_EQ(30, callState.decisionSecondsLeft);
    EXPECT_EQ(120, callState.holdSecondsLeft);
    EXPECT_FALSE(IsWindowVisible(AlertWindow));
    EXPECT_TRUE(IsEmptyRecord(callState.currentCall));

    ClearTimeline();
    HandleRemoteResponse(MOH_REMOTE_RESPONSE_ACK);
    EXPECT_EQ(Deciding, callState.alertMode) << Dump(Timeline);
}

struct SyncRow {
    const char* situation;
    int32_t modemState; // -1: left unwritten
    int32_t mohState;   // -1: left unwritten
    int32_t remoteResponse;
    std::vector<std::string> steps; // trace lines
    AlertMode mode;
    int32_t linkReady, holdUnsupported;
    bool alertShown;
    int holdControlsShown; // -1: left as the template has them
};

class Synchronize : public Rig {
public:
    Synchronize() { createAlertInSetUp = false; }
};

TEST_F(Synchronize, FollowsTheDriverAtStartUp)
{
    const std::vector<std::string> setUp = {"trace Enable Modem on Hold: 1", "trace Enable CID: 1",
                                            "trace Modem Family: FAMILY_TYPE_HSF", "trace Connected in V92 mode",
                                            "trace Moh Method : Manual"};
    const std::vector<std::string> incoming = Join(UnidentifiedCallerTrace(), {
        "trace Maximum TimeOut for user decision: 30", "trace Start user decision timer 30 s",
        "trace Maximum on hold TimeOut : 120", "trace Start remaining timer 120 s"});
    const SyncRow rows[] = {
        {"connected, MOH state unwritten", DIAG_PROT_LAYER_CONNECT, -1, 0, setUp, Idle, 1, 0, false, false},
        {"connected, waiting for the user", DIAG_PROT_LAYER_CONNECT, MOH_STATE_WAIT_FOR_USER_DECISION,
         MOH_REMOTE_RESPONSE_ACK, Join(setUp, incoming), Deciding, 1, 0, true, false},
        {"connected, remote response NACK", DIAG_PROT_LAYER_CONNECT, MOH_STATE_WAIT_FOR_USER_DECISION,
         MOH_REMOTE_RESPONSE_NACK, Join(setUp, UnidentifiedCallerTrace()), Deciding, 1, 0, true, false},
        // The modem already holds a call: the alert comes up on hold, so the user can resume.
        {"on hold at start-up", DIAG_MOH, MOH_STATE_WAIT_FOR_CALL_RESUME, 0, {}, OnHold, 0, 0, true, true},
        {"on hold, MOH state unwritten", DIAG_MOH, -1, 0, {}, Idle, 0, 0, true, true},
        {"connected, MOH not supported", DIAG_PROT_LAYER_CONNECT, MOH_STATE_NOT_SUPPORTED, 0,
         Join(setUp, {"trace MOH not supported"}), Idle, 1, 1, false, false},
        {"physical layer only", DIAG_PHYS_LAYER_CONNECT, 0 /* MOH_STATE_NONE */, 0, {}, Idle, 0, 0, false, -1},
        {"idle line", DIAG_IDLE, -1, 0, {}, Idle, 0, 0, false, -1},
        {"modem state unwritten", -1, -1, 0, {}, Idle, 0, 0, false, -1},
        {"modem state out of the table", 99, -1, 0, {}, Idle, 0, 0, false, -1},
    };
    for (const SyncRow& row : rows) {
        SCOPED_TRACE(row.situation);
        if (AlertWindow)
            DestroyWindow(AlertWindow);
        callState = CallState{};
        DriverParams.clear();
        DriverParams[PARAM_LINK_MODE] = 15;
        DriverParams[PARAM_DECISION_TIMEOUT] = 30;
        DriverParams[PARAM_HOLD_TIMEOUT] = 120;
        DriverParams[PARAM_REMOTE_RESPONSE] = row.remoteResponse;
        if (row.modemState >= 0)
            DriverParams[PARAM_MODEM_STATE] = row.modemState;
        if (row.mohState >= 0)
            DriverParams[PARAM_MOH_STATE] = row.mohState;
        callState.decisionTimerOn = 1; // a leftover that the start-up clears
        callState.holdTimerOn = 1;
        ClearTimeline();

        HWND alert = CreateAlertWindow(nullptr);
        ASSERT_NE(nullptr, alert);

        EXPECT_SEQUENCE(Steps({"trace"}), row.steps);
        EXPECT_EQ(row.mode, callState.alertMode);
        EXPECT_EQ(row.linkReady, callState.linkReady);
        EXPECT_EQ(row.holdUnsupported, callState.holdUnsupported);
        EXPECT_EQ(row.alertShown, bool(IsWindowVisible(alert)));
        if (row.holdControlsShown >= 0) {
            EXPECT_EQ(row.holdControlsShown == 1, ControlVisible(HoldCountdown));
            EXPECT_EQ(row.holdControlsShown == 1, ControlVisible(ResumeButton));
        }
    }
}

TEST_F(Synchronize, DisabledMohWritesZeroToBothEnables)
{
    SetIni("MOH", "DisableMOH", "1");
    DriverParams[PARAM_MODEM_STATE] = DIAG_PROT_LAYER_CONNECT;
    DriverParams[PARAM_LINK_MODE] = 15;
    ASSERT_NE(nullptr, CreateAlertWindow(nullptr));
    std::vector<std::string> steps = Steps({"trace", "driver"});
    static const std::vector<std::string> bothEnablesZero = {
        "trace Enable Modem on Hold: 0",
        "driver SET DWORD PARAM_MOH_ENABLE = 0",
        "trace Enable CID: 0",
        "driver SET DWORD PARAM_CID_ENABLE = 0",
    };
    ASSERT_GE(steps.size(), bothEnablesZero.size());
    EXPECT_SEQUENCE(std::vector<std::string>(steps.begin(), steps.begin() + bothEnablesZero.size()), bothEnablesZero);
}

} // namespace
