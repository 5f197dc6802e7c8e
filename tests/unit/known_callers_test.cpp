// The callers file at work on waiting calls: the user's names on the alert, the standing rules
// (never ring, let through) and the missed calls on the tray icon, through the driver's events.
#include "controller_rig.h"
#include "modal.h"
#include "tray_rig.h"
#include "moh.h"
#include "../../resources/ids.h"
#include "callerid/callers_file.h"
#include "controller/actions.h"
#include "controller/call_state.h"
#include "controller/countdown.h"
#include "controller/incoming.h"
#include "driver/names.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/images.h"
#include "ui/tray.h"
#include <algorithm>
#include <string>

using namespace rig;

namespace {

const char AdaCallerId[] = "NMBR = 555 1234\r\nNAME = Ada Byron\r\n";
const char WithheldCallerId[] = "NMBR = P\r\n";

std::string CallersPath()
{
    char path[PATH_SIZE];
    EXPECT_TRUE(CallersFilePath(path, sizeof path));
    return path;
}

void WriteCallers(const std::string& text)
{
    WriteWholeFile(CallersPath(), text);
}

std::string Utf8(const wchar_t* text)
{
    char out[1024];
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, nullptr, nullptr);
    return out;
}

// The tips and balloons the icon was given, in order: "tip <text>", "balloon <title>|<text>",
// the balloon's texts as UTF-8.
std::vector<std::string> IconLog;

BOOL WINAPI RecordTip(DWORD message, PNOTIFYICONDATAA data)
{
    if (message == NIM_MODIFY && (data->uFlags & NIF_TIP))
        IconLog.push_back(std::string("tip ") + data->szTip);
    if (message == NIM_MODIFY && (data->uFlags & NIF_INFO))
        IconLog.push_back(std::string("ANSI balloon ") + data->szInfoTitle + "|" + data->szInfo);
    return RecordShell(message, data);
}

BOOL WINAPI RecordBalloon(DWORD message, PNOTIFYICONDATAW data)
{
    if (message == NIM_MODIFY && (data->uFlags & NIF_INFO))
        IconLog.push_back("balloon " + Utf8(data->szInfoTitle) + "|" + Utf8(data->szInfo));
    return TRUE;
}

// The control's text as the screen shows it, wide, in UTF-8.
std::string WideControlText(int id)
{
    wchar_t text[512] = L"";
    GetDlgItemTextW(AlertWindow, id, text, 512);
    return Utf8(text);
}

class KnownCallers : public Rig {
protected:
    void SetUp() override
    {
        Rig::SetUp();
        ShellCalls.clear();
        ShellRefusesAdd = false;
        tray.TrayShell = RecordTip;
        tray.TrayBalloonShell = RecordBalloon;
        IconLog.clear();
        savedTrayIcon = images.TrayIcon;
        images.TrayIcon = LoadIconA(nullptr, IDI_APPLICATION);
        RegisterTrayIcon(AlertWindow);
        ShellCalls.clear();
        IconLog.clear();
        DriverParams[PARAM_DECISION_TIMEOUT] = 30;
        DriverParams[PARAM_HOLD_TIMEOUT] = 120;
        DriverCallerId = AdaCallerId;
    }
    void TearDown() override
    {
        RemoveTrayIcon();
        tray.TrayShell = Shell_NotifyIconA;
        tray.TrayBalloonShell = Shell_NotifyIconW;
        tray.TrayIconData = NOTIFYICONDATAA{};
        images.TrayIcon = savedTrayIcon;
        DeleteFileA(CallersPath().c_str());
        DeleteFileA(paths.CallLogPath);
        Rig::TearDown();
    }
    // The waiting call as the driver reports it, with the far modem holding.
    static void WaitingCall()
    {
        SendEvent(EVENT_CLASS_DIAG, DIAG_CALL_WAITING_TONE_DETECTED);
        SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
    }
    static std::vector<std::string> IconTexts() { return IconLog; }
    static std::string Tip(int count)
    {
        return std::string(paths.ProductTitle) + "\n" + ResInt(count == 1 ? IDS_MISSED_CALL : IDS_MISSED_CALLS, count);
    }
    HICON savedTrayIcon = nullptr;
};

const std::vector<std::string> AdaCaller = {"trace GetCallerId", "trace CallerId Name: Ada Byron",
                                            "trace CallerId Number: 555 1234"};

// What a rule does to the call, from the caller's trace to the call being shown or put away.
TEST_F(KnownCallers, RulesDecideHowAWaitingCallIsHandled)
{
    const std::vector<std::string> decision = {"trace Maximum TimeOut for user decision: 30",
                                               "trace Start user decision timer 30 s",
                                               "trace Maximum on hold TimeOut : 120", "trace Start remaining timer 120 s"};
    const std::vector<std::string> ignoredAtOnce = {"trace Ignore incoming call",
                                                    "driver SET DWORD PARAM_MOH_ACTION = 3 (MOH_ACTION_IGNORE)"};
    struct Row {
        const char* name;
        std::string callers; // empty: no callers file
        bool disconnectAll;
        const char* callerId;
        std::vector<std::string> afterCaller; // traces and driver requests after the caller's lines
        bool shown, rung;
        int missed;
        bool held = false; // another program holds the file open without sharing
    };
    const std::string withheldNumber = Res(IDS_CALLER_PRIVATE);
    const std::string cannotRead = "trace Callers file: cannot read " + CallersPath();
    const std::string never = "[Rules]\r\n5551234 = never\r\n";
    std::string never16 = "\xFF\xFE";
    for (char c : never)
        never16 += std::string(1, c) + '\0';
    const std::vector<Row> rows = {
        {"no file", "", false, AdaCallerId, decision, true, true, 0},
        {"a name only", "[Names]\n5551234 = Mum\n", false, AdaCallerId, decision, true, true, 0},
        {"never", "[Rules]\n555-1234 = never\n", false, AdaCallerId,
         Join({"trace Callers file: never ring for 555 1234"}, ignoredAtOnce), false, false, 1},
        {"never, under DisconnectAll too", "[rules]\n5551234=NEVER\n", true, AdaCallerId,
         Join({"trace Callers file: never ring for 555 1234"}, ignoredAtOnce), false, false, 1},
        {"through", "[Rules]\n5551234 = through\n", false, AdaCallerId,
         Join({"trace Callers file: let 555 1234 through"}, decision), true, true, 0},
        {"through under DisconnectAll", "[Rules]\n5551234 = through\n", true, AdaCallerId,
         Join({"trace Callers file: let 555 1234 through"}, decision), true, true, 0},
        {"DisconnectAll without a rule", "[Names]\n5551234 = Mum\n", true, AdaCallerId,
         Join(decision, {"trace Disconnect", "driver SET DWORD PARAM_MOH_ACTION = 2 (MOH_ACTION_DISCONNECT)"}), false,
         false, 0},
        {"a rule word that cannot be read", "[Rules]\n5551234 = nevr\n", false, AdaCallerId, decision, true, true, 0},
        {"a damaged file", std::string("\x01\xff[Rules\0\n5551234 = never\n", 26), false, AdaCallerId, decision,
         true, true, 0},
        {"another number's rule", "[Rules]\n5551235 = never\n", false, AdaCallerId, decision, true, true, 0},
        {"withheld callers' rule", "[Rules]\nWithheld = never\n", false, WithheldCallerId,
         Join({"trace Callers file: never ring for " + withheldNumber}, ignoredAtOnce), false, false, 1},
        {"withheld rule, a caller with a number", "[Rules]\nWithheld = never\n", false, AdaCallerId, decision, true,
         true, 0},
        {"a file in UTF-16", never16, false, AdaCallerId,
         Join({"trace Callers file: never ring for 555 1234"}, ignoredAtOnce), false, false, 1},
        {"a file held by another program", never, false, AdaCallerId,
         Join({cannotRead + " (held by another program)"}, decision), true, true, 0, true},
        {"a file in UTF-16 BE", "\xFE\xFF" + never, false, AdaCallerId, Join({cannotRead + " (unknown encoding)"}, decision),
         true, true, 0},
        {"a file too large", never + std::string(CALLERS_FILE_LIMIT, ';'), false, AdaCallerId,
         Join({cannotRead + " (too large)"}, decision), true, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        if (row.disconnectAll) {
            SetIni("MOH", "DisconnectAll", "1");
            LoadSettings();
        }
        if (!row.callers.empty())
            WriteCallers(row.callers);
        HANDLE held = row.held ? CreateFileA(CallersPath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                             OPEN_EXISTING, 0, nullptr)
                               : INVALID_HANDLE_VALUE;
        DriverCallerId = row.callerId;
        ClearTimeline();

        SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);

        std::vector<std::string> caller = row.callerId == AdaCallerId
                                              ? AdaCaller
                                              : std::vector<std::string>{"trace GetCallerId", "trace CallerId Name: ",
                                                                         "trace CallerId Number: " + withheldNumber};
        EXPECT_SEQUENCE(Steps({"trace", "driver"}),
                        Join(Join({"trace MOH_REMOTE_RESPONSE_ACK"}, caller), row.afterCaller));
        EXPECT_EQ(row.shown, IsWindowVisible(AlertWindow) != FALSE);
        std::vector<std::string> timers = Steps({"timer start"});
        EXPECT_EQ(row.rung, std::find(timers.begin(), timers.end(), "timer start RingTimer 300 ms") != timers.end());
        EXPECT_EQ(row.missed, tray.Missed.count);
        if (!row.shown) {
            EXPECT_EQ(Idle, callState.alertMode);
        }
    }
}

TEST_F(KnownCallers, TheAlertShowsTheUsersNameAndTheLogKeepsTheReceivedOne)
{
    WriteCallers("; family\n[Names]\n555 1234 = Mum & Dad\n");
    SendEvent(EVENT_CLASS_DIAG, DIAG_PROT_LAYER_CONNECT);
    WaitingCall();
    ASSERT_TRUE(IsWindowVisible(AlertWindow));
    EXPECT_EQ(ResText(IDS_CALLER_NAME, "Mum & Dad"), ControlText(CallerNameText));
    EXPECT_EQ(ResText(IDS_CALLER_NUMBER, "555 1234"), ControlText(CallerNumberText));
    EXPECT_STREQ("Ada Byron", callState.currentCall.name);

    SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);
    HANDLE log = CreateFileA(paths.CallLogPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, log);
    IncomingCallRecord logged{};
    DWORD got = 0;
    ReadFile(log, &logged, sizeof logged, &got, nullptr);
    CloseHandle(log);
    EXPECT_STREQ("Ada Byron", logged.name);
    EXPECT_STREQ("555 1234", logged.number);

    // The next caller without a name of the user's own shows the name received.
    DriverCallerId = "NMBR = 5550199\r\nNAME = Alan\r\n";
    WaitingCall();
    EXPECT_EQ(ResText(IDS_CALLER_NAME, "Alan"), ControlText(CallerNameText));
}

TEST_F(KnownCallers, ACallerLetThroughUnderDisconnectAllIsTheUsersToTake)
{
    SetIni("MOH", "DisconnectAll", "1");
    SetIni("MOH", "HandsetExclusion", "1");
    LoadSettings();
    callState.handsetMode = Automatic;
    WriteCallers("[Rules]\n5551234 = through\n");
    WaitingCall();
    ASSERT_TRUE(IsWindowVisible(AlertWindow));
    EXPECT_TRUE(ControlVisible(AnswerButton));
    ClearTimeline();

    SendMessageA(AlertWindow, WM_COMMAND, CmdAnswer, 0);

    EXPECT_SEQUENCE(Steps({"trace", "driver"}),
                    {"trace Accept", "driver SET DWORD PARAM_MOH_ACTION = 1 (MOH_ACTION_ACCEPT)"});

    // The call over, the next caller without a rule is dropped as DisconnectAll says.
    SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);
    DriverCallerId = "NMBR = 5550199\r\n";
    ClearTimeline();
    WaitingCall();
    std::vector<std::string> traces = TraceLines();
    EXPECT_NE(traces.end(), std::find(traces.begin(), traces.end(), "Disconnect"));
    EXPECT_FALSE(IsWindowVisible(AlertWindow));
}

TEST_F(KnownCallers, TheUsersOwnOutgoingCallIsNeverRuled)
{
    WriteCallers("[Rules]\nWithheld = never\n5551234 = never\n");
    callState.handsetMode = Automatic;
    lstrcpynA(callState.currentCall.number, "5551234", sizeof callState.currentCall.number);
    StartOutgoingCall();
    RequestOutgoingCall();
    ClearTimeline();

    SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);

    for (const std::string& line : TraceLines())
        EXPECT_EQ(std::string::npos, line.find("Callers file")) << line;
    EXPECT_TRUE(IsWindowVisible(AlertWindow));
    EXPECT_EQ(0, tray.Missed.count);
}

TEST_F(KnownCallers, MissedCallsShowInTheTipAndABalloonNamesEachOnce)
{
    WriteCallers("[Names]\n5550199 = Uncle Bob\n[Rules]\n5550199 = never\n");
    const std::string title = Res(IDS_MISSED_BALLOON_TITLE);

    // The decision time runs out: missed, with the name received.
    WaitingCall();
    for (int tick = 0; tick < 30; ++tick)
        OnAlertTimer(DecisionCountdownTimer);
    EXPECT_EQ(1, tray.Missed.count);
    // A late tick of the same call counts nothing more.
    OnAlertTimer(DecisionCountdownTimer);
    SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);

    // A rule ignores the next: missed, with the user's name.
    DriverCallerId = "NMBR = 5550199\r\nNAME = R. Smith\r\n";
    WaitingCall();
    SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);

    // One the user ignores is not missed.
    DriverCallerId = AdaCallerId;
    WaitingCall();
    IgnoreCall();
    SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);

    EXPECT_EQ(2, tray.Missed.count);
    EXPECT_SEQUENCE(IconTexts(), {"tip " + Tip(1), "balloon " + title + "|Ada Byron\n555 1234", "tip " + Tip(2),
                                  "balloon " + title + "|Uncle Bob\n5550199"});
    // A restarted notification area is still told the version it was told at first.
    EXPECT_EQ(static_cast<UINT>(NOTIFYICON_VERSION), tray.TrayIconData.uVersion);
}

// Names the ANSI code page cannot hold, from the callers file (UTF-8), show whole on the alert
// and in the balloon; so do received names (ANSI) with letters of the code page.
TEST_F(KnownCallers, NamesShowWholeOnTheAlertAndInTheBalloon)
{
    const std::string own = "Zo\xc3\xab \xc5\x81ukasz \xe5\xb1\xb1\xe7\x94\xb0"; // Zoë Łukasz 山田
    WriteCallers("[Names]\n555 1234 = " + own + "\n5550188 = " + own + "\n[Rules]\n5550188 = never\n5550199 = never\n");
    const std::string title = Res(IDS_MISSED_BALLOON_TITLE);

    WaitingCall();
    ASSERT_TRUE(IsWindowVisible(AlertWindow));
    EXPECT_NE(std::string::npos, WideControlText(CallerNameText).find(own)) << WideControlText(CallerNameText);
    IgnoreCall();
    SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);

    DriverCallerId = "NMBR = 5550188\r\nNAME = Someone\r\n";
    WaitingCall();
    SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);
    DriverCallerId = "NMBR = 5550199\r\nNAME = Ren\xe9" "e M\xfcller\r\n";
    WaitingCall();
    SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);

    EXPECT_SEQUENCE(IconTexts(), {"tip " + Tip(1), "balloon " + title + "|" + own + "\n5550188", "tip " + Tip(2),
                                  "balloon " + title + "|Ren\xc3\xa9" "e M\xc3\xbcller\n5550199"});
}

// Read aloud, a balloon says who called in words: a caller without identification (caller ID
// off) is named as the alert names one, a withheld number by the line's word for it.
TEST_F(KnownCallers, ABalloonNamesEveryMissedCallerInWords)
{
    const struct {
        int32_t callerId;
        const char* block;
        std::string text;
    } callers[] = {
        {0, "NMBR = 5551234\r\n", Res(IDS_CALLER_UNIDENTIFIED)},
        {1, "NMBR = P\r\n", Res(IDS_CALLER_PRIVATE)},
        {1, "NAME = O\r\nNMBR = O\r\n", Res(IDS_CALLER_OUT_OF_AREA)},
    };
    for (const auto& caller : callers) {
        SCOPED_TRACE(caller.block);
        settings.EnableCallerID = caller.callerId;
        DriverCallerId = caller.block;
        IconLog.clear();
        tray.Missed = MissedCalls{};
        WaitingCall();
        for (int tick = 0; tick < 30; ++tick)
            OnAlertTimer(DecisionCountdownTimer);
        SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);
        EXPECT_SEQUENCE(IconTexts(), {"tip " + Tip(1), "balloon " + Res(IDS_MISSED_BALLOON_TITLE) + "|" + caller.text});
    }
}

TEST_F(KnownCallers, BalloonsTurnedOffLeaveTheCountInTheTip)
{
    SetIni("MOH", "MissedCallBalloons", "0");
    WriteCallers("[Rules]\n5551234 = never\n");
    WaitingCall();
    EXPECT_SEQUENCE(IconTexts(), {"tip " + Tip(1)});
}

TEST_F(KnownCallers, OpeningTheCallLogClearsTheCount)
{
    WriteCallers("[Rules]\n5551234 = never\n");
    WaitingCall();
    ASSERT_EQ(1, tray.Missed.count);
    ShellCalls.clear();
    IconLog.clear();

    bool closed = !RunModal([] { SendMessageA(AlertWindow, WM_COMMAND, CmdShowLog, 0); },
                            {[] { PostMessageA(DialogHolding(CallLogList), WM_COMMAND, IDCANCEL, 0); }})
                       .forced;

    EXPECT_TRUE(closed);
    EXPECT_EQ(0, tray.Missed.count);
    EXPECT_SEQUENCE(IconTexts(), {std::string("tip ") + paths.ProductTitle});
    // A second opening with nothing missed leaves the icon alone.
    ShellCalls.clear();
    IconLog.clear();
    RunModal([] { SendMessageA(AlertWindow, WM_COMMAND, CmdShowLog, 0); },
             {[] { PostMessageA(DialogHolding(CallLogList), WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_TRUE(ShellCalls.empty());
}

} // namespace
