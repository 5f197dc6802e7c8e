// The alert window: what each message and command leads to, its start-up and its colours.
#include "controller_rig.h"
#include "real_input.h"
#include "tray_rig.h"
#include "user_input.h"
#include "../../resources/ids.h"
#include "controller/call_state.h"
#include "driver/names.h"
#include "frame/lifecycle_state.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/controls.h"
#include "ui/images.h"
#include "ui/tray.h"
#include "moh.h"
#include <algorithm>
#include <functional>
#include <map>

using namespace rig;

TEST(AlertActionFor, RoutesEveryCommandOfTheTable)
{
    struct Case {
        int id;
        bool outgoing, disconnectAll, refused;
        AlertAction action;
    };
    static const Case cases[] = {
        {CmdResume, false, false, false, AlertAction::Resume},
        {CmdAnswer, false, false, false, AlertAction::Accept},
        {CmdAnswer, false, true, false, AlertAction::Disconnect},
        {CmdAnswer, true, false, false, AlertAction::RequestOutgoing},
        {CmdAnswer, true, true, false, AlertAction::RequestOutgoing},
        {CmdDisconnect, false, false, false, AlertAction::Disconnect},
        {CmdDisconnect, true, false, false, AlertAction::Disconnect},
        {CmdConfigure, false, false, false, AlertAction::Configure},
        {CmdIgnore, true, true, false, AlertAction::Ignore},
        {CmdShutdown, false, false, false, AlertAction::Shutdown},
        {CmdShowLog, false, false, false, AlertAction::ShowLog},
        {CmdToggleStartup, false, false, false, AlertAction::ToggleStartup},
        {CmdOutgoingCall, false, false, false, AlertAction::StartOutgoing},
        {CmdHelp, false, false, false, AlertAction::Help},
        {CmdAbout, false, false, false, AlertAction::About},
        {CmdExit, false, false, false, AlertAction::ConfirmExit},
        {IDCANCEL, false, false, false, AlertAction::None},
        {IDCANCEL, true, false, false, AlertAction::None},
        // Esc and the close box when the far modem would not hold the user's request: stay online.
        {IDCANCEL, true, false, true, AlertAction::Ignore},
        {IDCANCEL, true, true, true, AlertAction::Ignore},
        {CmdIgnore, true, false, true, AlertAction::Ignore},
        {CmdDisconnect, true, false, true, AlertAction::Disconnect},
        {IDOK, true, false, true, AlertAction::None},
        {IDOK, false, false, false, AlertAction::None},
        {0, false, false, false, AlertAction::None},
        {12345, true, true, false, AlertAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.action, AlertActionFor(c.id, c.outgoing, c.disconnectAll, c.refused))
            << "id " << c.id << " outgoing " << c.outgoing << " disconnectAll " << c.disconnectAll << " refused "
            << c.refused;
}

class AlertInitTest : public Rig {
protected:
    AlertInitTest() { createAlertInSetUp = false; }
    void TearDown() override
    {
        images.WindowIcon = savedIcon;
        Rig::TearDown();
    }
    HICON savedIcon = images.WindowIcon;
};

// An alert window destroyed some other way than ShutDown leaves its brush: the next one's
// initialisation deletes it, so there is only ever one.
TEST_F(AlertInitTest, OneBrushPerAlertWindow)
{
    CreateAlert();
    HBRUSH first = alertDrawing.CountdownBrush;
    ASSERT_NE(nullptr, first);
    DestroyWindow(AlertWindow);
    CreateAlert();
    ASSERT_NE(nullptr, alertDrawing.CountdownBrush);
    // The system may hand the deleted brush's number to the new one; otherwise it must be gone.
    LOGBRUSH brush{};
    if (alertDrawing.CountdownBrush != first) {
        EXPECT_EQ(0, GetObjectA(first, sizeof brush, &brush)) << "the first brush was deleted";
    }
}

TEST_F(AlertInitTest, TakesTitleIconBrushAndSettingsAndStaysHidden)
{
    SetIni("MOH", "DisconnectAll", "1");
    SetIni("MOH", "LoadAtStartup", "1");
    HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512)); // IDI_APPLICATION, shared
    images.WindowIcon = icon;
    CreateAlert();
    char caption[PATH_SIZE] = "";
    GetWindowTextA(AlertWindow, caption, sizeof caption);
    EXPECT_STREQ(paths.ProductTitle, caption);
    EXPECT_EQ(reinterpret_cast<LRESULT>(icon), SendMessageA(AlertWindow, WM_GETICON, ICON_SMALL, 0));
    ASSERT_NE(nullptr, alertDrawing.CountdownBrush);
    LOGBRUSH brush{};
    GetObjectA(alertDrawing.CountdownBrush, sizeof brush, &brush);
    EXPECT_EQ(BS_SOLID, brush.lbStyle);
    EXPECT_EQ(RGB(0, 0, 0), brush.lbColor);
    EXPECT_EQ(1, settings.DisconnectAll);
    EXPECT_EQ(1, settings.LoadAtStartup);
    EXPECT_FALSE(IsWindowVisible(AlertWindow));
}

class AlertWindowTest : public Rig {
protected:
    // The window shown, so that "changes nothing" includes "stays on screen".
    void Show() { ShowWindow(AlertWindow, SW_SHOWNORMAL); }
};

// Every way the plug-in is told to end: the window goes, the loop's condition with it.
TEST_F(AlertWindowTest, ShutsDownOnEveryEndingMessage)
{
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        int promptAnswer;
    };
    static const Case cases[] = {
        {"CmdShutdown", WM_COMMAND, CmdShutdown, IDOK},
        {"CmdExit answered Yes", WM_COMMAND, CmdExit, IDYES},
        {"log-off notice", WM_ENDSESSION, TRUE, IDOK},
        {"log-off notice of a cancelled log-off", WM_ENDSESSION, FALSE, IDOK},
    };
    for (const Case& c : cases) {
        if (!AlertWindow)
            CreateAlert();
        Show();
        HWND window = AlertWindow;
        PromptAnswer = c.promptAnswer;
        SendMessageA(window, c.message, c.wParam, 0);
        EXPECT_FALSE(IsWindow(window)) << c.what;
        EXPECT_EQ(nullptr, AlertWindow) << c.what;
        EXPECT_EQ(nullptr, alertDrawing.CountdownBrush) << c.what;
    }
}

TEST_F(AlertWindowTest, LeavesEverythingAsItWasOnCancelAndOthers)
{
    struct Case {
        const char* what;
        std::function<void()> send;
    };
    const Case cases[] = {
        {"Cancel command", [] { SendMessageA(AlertWindow, WM_COMMAND, IDCANCEL, 0); }},
        {"close box", [] { SendMessageA(AlertWindow, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Esc key",
         [] {
             HWND button = GetDlgItem(AlertWindow, AnswerButton);
             SetFocus(button);
             PostMessageA(button, WM_KEYDOWN, VK_ESCAPE, 0);
             Pump(50);
         }},
        {"CmdExit answered No",
         [] {
             PromptAnswer = IDNO;
             SendMessageA(AlertWindow, WM_COMMAND, CmdExit, 0);
         }},
        {"unknown command", [] { SendMessageA(AlertWindow, WM_COMMAND, 12345, 0); }},
        {"log-off query", [] { SendMessageA(AlertWindow, WM_QUERYENDSESSION, 0, 0); }},
    };
    for (const Case& c : cases) {
        if (!AlertWindow) // lost to an earlier case, which has reported it
            CreateAlert();
        Show();
        HWND window = AlertWindow;
        HBRUSH brush = alertDrawing.CountdownBrush;
        c.send();
        EXPECT_EQ(window, AlertWindow) << c.what;
        EXPECT_TRUE(IsWindowVisible(window)) << c.what;
        EXPECT_EQ(brush, alertDrawing.CountdownBrush) << c.what;
        EXPECT_EQ("<absent>", GetIni("MOH", "LoadAtStartup")) << c.what;
    }
    EXPECT_SEQUENCE(Only({"trace", "driver"}), {});
}

TEST_F(AlertWindowTest, AsksBeforeExitingInTheResourceModulesWords)
{
    char question[STRING_SIZE];
    LoadResString(IDS_CONFIRM_EXIT, question);
    PromptAnswer = IDNO;
    SendMessageA(AlertWindow, WM_COMMAND, CmdExit, 0);
    EXPECT_SEQUENCE(Only({"prompt"}), {std::string("prompt ") + question});
    EXPECT_EQ(paths.ProductTitle, LastPrompt.caption);
    EXPECT_EQ(AlertWindow, LastPrompt.owner);
    EXPECT_TRUE(LastPrompt.yesNo);
}

// With the German resource module, the question and its buttons are German: the buttons take
// the language of the module's first string block.
TEST_F(AlertWindowTest, TheExitQuestionSpeaksTheResourceModulesLanguage)
{
    HMODULE german = LoadLibraryExA(MOH_DIST_DIR "/languages/de/mohrc.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(nullptr, german);
    HMODULE english = paths.ResourceModule;
    paths.ResourceModule = german;
    DetectResourceLanguage();
    EXPECT_EQ(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), images.ResourceLanguage);
    char question[STRING_SIZE];
    LoadResString(IDS_CONFIRM_EXIT, question);
    PromptAnswer = IDNO;
    SendMessageA(AlertWindow, WM_COMMAND, CmdExit, 0);
    EXPECT_SEQUENCE(Only({"prompt"}), {std::string("prompt ") + question});
    EXPECT_EQ(0, strncmp(question, "Ovira Modem on Hold beenden?", 28)) << question;
    EXPECT_EQ("&Ja", LastPrompt.yesText);
    EXPECT_EQ("&Nein", LastPrompt.noText);
    paths.ResourceModule = english;
    DetectResourceLanguage();
    FreeLibrary(german);
}

TEST_F(AlertWindowTest, AllowsTheLogOff)
{
    EXPECT_EQ(TRUE, SendMessageA(AlertWindow, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
}

TEST_F(AlertWindowTest, StartupToggleWritesEachFlipAndReturnsAfterTwo)
{
    for (int initial : {0, 1}) {
        settings.LoadAtStartup = initial;
        const char* flipped = initial ? "0" : "1";
        const char* back = initial ? "1" : "0";
        SendMessageA(AlertWindow, WM_COMMAND, CmdToggleStartup, 0);
        EXPECT_EQ(flipped, GetIni("MOH", "LoadAtStartup")) << "from " << initial;
        EXPECT_EQ(!initial, settings.LoadAtStartup) << "from " << initial;
        SendMessageA(AlertWindow, WM_COMMAND, CmdToggleStartup, 0);
        EXPECT_EQ(back, GetIni("MOH", "LoadAtStartup")) << "from " << initial;
        EXPECT_EQ(initial, settings.LoadAtStartup) << "from " << initial;
    }
}

TEST_F(AlertWindowTest, ColoursCountdownsGreenOnBlackAndTheRestBlue)
{
    const COLORREF unset = RGB(1, 2, 3);
    for (int id : {DecisionCountdown, HoldCountdown, StatusText}) {
        HWND control = GetDlgItem(AlertWindow, id);
        ASSERT_NE(nullptr, control) << id;
        HDC context = GetDC(control);
        SetTextColor(context, unset);
        SetBkColor(context, unset);
        const WPARAM dc = reinterpret_cast<WPARAM>(context);
        const LPARAM from = reinterpret_cast<LPARAM>(control);
        if (id == StatusText) {
            // Not handled: the dialog manager's default colouring takes over from here.
            EXPECT_EQ(FALSE, AlertWindowProc(AlertWindow, WM_CTLCOLORSTATIC, dc, from));
            EXPECT_EQ(RGB(0, 0, 255), GetTextColor(context));
            EXPECT_EQ(unset, GetBkColor(context));
            EXPECT_NE(reinterpret_cast<LRESULT>(alertDrawing.CountdownBrush),
                      SendMessageA(AlertWindow, WM_CTLCOLORSTATIC, dc, from));
        } else {
            EXPECT_EQ(reinterpret_cast<LRESULT>(alertDrawing.CountdownBrush),
                      SendMessageA(AlertWindow, WM_CTLCOLORSTATIC, dc, from)) << id;
            EXPECT_EQ(RGB(0, 255, 0), GetTextColor(context)) << id;
            EXPECT_EQ(RGB(0, 0, 0), GetBkColor(context)) << id;
        }
        ReleaseDC(control, context);
    }
}

// CreateMOH itself, run on this thread: a thread timer plays the part of the user and the
// session, one step per tick, since the call does not return before the plug-in ends.
// The notification area is the recorder's: an icon added to Wine's desktop and deleted again
// leaves tooltip windows behind there for the rest of the server's life.
class CreateMohTest : public Rig {
protected:
    CreateMohTest() { createAlertInSetUp = false; }
    void SetUp() override
    {
        Rig::SetUp();
        tray.TrayShell = RecordShell;
    }
    void TearDown() override
    {
        tray.TrayShell = Shell_NotifyIconA;
        tray.TrayIconData = NOTIFYICONDATAA{};
        Rig::TearDown();
    }

    static std::vector<std::function<void()>> steps;
    static size_t nextStep;
    static bool forcedEnd;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (nextStep < steps.size()) {
            steps[nextStep++]();
        } else if (++nextStep > steps.size() + 40 && AlertWindow) {
            // The plug-in did not end by itself: end it, or the test would never return.
            forcedEnd = true;
            DestroyWindow(AlertWindow);
        }
    }

    int32_t Run(std::vector<std::function<void()>> script)
    {
        steps = std::move(script);
        nextStep = 0;
        forcedEnd = false;
        UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
        int32_t result = CreateMOH(nullptr, 0, 0, Driver);
        KillTimer(nullptr, timer);
        return result;
    }

    static void Command(int id) { PostMessageA(AlertWindow, WM_COMMAND, id, 0); }
};
std::vector<std::function<void()>> CreateMohTest::steps;
size_t CreateMohTest::nextStep;
bool CreateMohTest::forcedEnd;

TEST_F(CreateMohTest, EndsWithZeroOnShutdownConfirmedExitAndLogOff)
{
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"CmdShutdown", [] { Command(CmdShutdown); }},
        {"CmdExit answered Yes",
         [] {
             PromptAnswer = IDYES;
             Command(CmdExit);
         }},
        {"log-off notice of a cancelled log-off",
         [] { PostMessageA(AlertWindow, WM_ENDSESSION, FALSE, 0); }},
    };
    for (const Case& c : cases) {
        ClearTimeline();
        EXPECT_EQ(0, Run({c.end})) << c.what;
        EXPECT_FALSE(forcedEnd) << c.what;
        EXPECT_EQ(nullptr, AlertWindow) << c.what;
        EXPECT_EQ(nullptr, alertDrawing.CountdownBrush) << c.what;
    }
}

// Whether the plug-in runs is its loop's to say: not yet while the alert window initialises,
// from the loop's start to its end, and never when there is no window to run for.
TEST_F(CreateMohTest, RunsFromTheLoopsStartToItsEnd)
{
    bool duringInit = true, inLoop = false;
    DuringRead = [&](int32_t) { duringInit = lifecycle.Running; };
    EXPECT_EQ(0, Run({[&] { inLoop = lifecycle.Running; }, [] { Command(CmdShutdown); }}));
    EXPECT_FALSE(duringInit);
    EXPECT_TRUE(inLoop);
    EXPECT_FALSE(lifecycle.Running);

    const HMODULE resources = paths.ResourceModule;
    paths.ResourceModule = GetModuleHandleA(nullptr); // no alert template there
    EXPECT_EQ(0, Run({}));
    paths.ResourceModule = resources;
    EXPECT_FALSE(lifecycle.Running);
    EXPECT_EQ(nullptr, AlertWindow);
}

TEST_F(CreateMohTest, KeepsRunningWhenExitIsRefused)
{
    bool aliveAfterNo = false;
    int32_t result = Run({
        [] {
            PromptAnswer = IDNO;
            Command(CmdExit);
        },
        [&] { aliveAfterNo = IsWindow(AlertWindow) && alertDrawing.CountdownBrush; },
        [] { Command(CmdShutdown); },
    });
    EXPECT_EQ(1u, Only({"prompt"}).size()) << Dump(Timeline);
    EXPECT_TRUE(aliveAfterNo);
    EXPECT_EQ(0, result);
    EXPECT_FALSE(forcedEnd);
}

// The keyboard in each layout a user meets, reached as the user reaches it, with a real click
// where one leads there: the focus rests on a visible, enabled button and the keys do their work.
namespace {

class AlertKeys : public Rig {
protected:
    void SetUp() override
    {
        Rig::SetUp();
        editor = OtherProgramWindow("Editor");
    }
    void TearDown() override
    {
        DestroyWindow(editor);
        Rig::TearDown();
    }
    HWND editor = nullptr;
};

void Press(WORD key, UINT modifiers)
{
    std::string error;
    if (!PressKey(key, modifiers, &error))
        ADD_FAILURE() << "key " << key << ": " << error;
}

void Click(int control)
{
    ClickCentreOf(GetDlgItem(AlertWindow, control));
    Pump(200);
}

// A waiting call presented, the alert in front of the user's work.
void WaitingCall(int32_t response)
{
    DriverCallerId = "NMBR = 5550199\r\n";
    SendEvent(EVENT_CLASS_DIAG, DIAG_CALL_WAITING_TONE_DETECTED);
    SendEvent(EVENT_CLASS_REMOTE_RESPONSE, response);
    Pump(100);
}

// A new alert window and call state, with the driver's time-outs for a call.
void FreshAlert(int32_t handset)
{
    if (AlertWindow)
        DestroyWindow(AlertWindow);
    callState = CallState{};
    CreateAlertWindow(nullptr);
    ClearTimeline();
    callState.linkReady = 1;
    callState.handsetMode = handset;
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
}

void OutgoingRequest()
{
    SendMessageA(AlertWindow, WM_COMMAND, CmdOutgoingCall, 0);
    Pump(100);
}

// Where the focus is, in words, for a failure message.
std::string FocusSeen()
{
    HWND focus = GetFocus();
    if (!focus)
        return "nowhere";
    if (focus == AlertWindow)
        return "the alert window itself";
    if (!IsChild(AlertWindow, focus))
        return "outside the alert";
    char text[64] = "";
    GetWindowTextA(focus, text, sizeof text);
    return std::string("control ") + std::to_string(GetDlgCtrlID(focus)) + " \"" + text + "\"" +
           (IsWindowVisible(focus) ? "" : " hidden") + (IsWindowEnabled(focus) ? "" : " disabled");
}

} // namespace

TEST_F(AlertKeys, EveryLayoutTakesItsKeysAfterARealClick)
{
    const std::vector<std::string> accept = {"trace Accept", "driver SET DWORD PARAM_MOH_ACTION = 1 (MOH_ACTION_ACCEPT)"};
    const std::vector<std::string> ignore = {"trace Ignore incoming call",
                                             "driver SET DWORD PARAM_MOH_ACTION = 3 (MOH_ACTION_IGNORE)"};
    const std::vector<std::string> resume = {"trace Resume", "driver SET DWORD PARAM_MOH_ACTION = 4 (MOH_ACTION_RESUME)"};
    const std::vector<std::string> call = {"trace OutGoingCall Request", "driver SET COMMAND CMD_OUTGOING_CALL"};
    const std::vector<std::string> stayOnline = {"trace Ignore outgoing call",
                                                 "driver SET DWORD PARAM_MOH_ACTION = 3 (MOH_ACTION_IGNORE)"};
    const std::vector<std::string> disconnect = {"trace Disconnect",
                                                 "driver SET DWORD PARAM_MOH_ACTION = 2 (MOH_ACTION_DISCONNECT)"};
    const std::function<void()> waitingCall = [] {
        WaitingCall(MOH_REMOTE_RESPONSE_ACK);
        Click(StatusText);
    };
    const std::function<void()> callAfterIgnoreClicked = [] {
        WaitingCall(MOH_REMOTE_RESPONSE_ACK);
        Click(IgnoreButton);
        WaitingCall(MOH_REMOTE_RESPONSE_ACK);
    };
    const std::function<void()> callNotHeld = [] {
        WaitingCall(MOH_REMOTE_RESPONSE_NACK);
        Click(StatusText);
    };
    const std::function<void()> onHoldAfterAnswerClicked = [] {
        WaitingCall(MOH_REMOTE_RESPONSE_ACK);
        Click(AnswerButton);
        SendEvent(EVENT_CLASS_MOH_STATE, MOH_STATE_WAIT_FOR_CALL_RESUME);
    };
    const std::function<void()> outgoingChoice = [] {
        OutgoingRequest();
        Click(StatusText);
    };
    const std::function<void()> refusedAfterCallClicked = [] {
        OutgoingRequest();
        Click(AnswerButton);
        SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_TIMEDOUT);
    };
    const std::function<void()> ownCallOnHold = [] {
        OutgoingRequest();
        Click(AnswerButton);
        SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
        SendEvent(EVENT_CLASS_MOH_STATE, MOH_STATE_WAIT_FOR_CALL_RESUME);
    };
    const struct {
        const char* situation;
        const std::function<void()>& reach;
        const char* key;
        WORD vk;
        UINT modifiers;
        const std::vector<std::string>& steps;
    } rows[] = {
        {"a waiting call", waitingCall, "Enter", VK_RETURN, 0, accept},
        {"a waiting call", waitingCall, "Alt+I", 'I', MOD_ALT, ignore},
        {"a waiting call", waitingCall, "Esc", VK_ESCAPE, 0, {}},
        {"the next call after a click on Ignore", callAfterIgnoreClicked, "Enter", VK_RETURN, 0, accept},
        {"the next call after a click on Ignore", callAfterIgnoreClicked, "Alt+I", 'I', MOD_ALT, ignore},
        {"a call that cannot be held", callNotHeld, "Enter", VK_RETURN, 0, ignore},
        {"a call that cannot be held", callNotHeld, "Alt+A", 'A', MOD_ALT, {}},
        {"on hold after a click on Answer", onHoldAfterAnswerClicked, "Enter", VK_RETURN, 0, resume},
        {"on hold after a click on Answer", onHoldAfterAnswerClicked, "Alt+R", 'R', MOD_ALT, resume},
        {"on hold after a click on Answer", onHoldAfterAnswerClicked, "Esc", VK_ESCAPE, 0, {}},
        {"the outgoing choice", outgoingChoice, "Enter", VK_RETURN, 0, call},
        {"the outgoing choice", outgoingChoice, "Alt+C", 'C', MOD_ALT, call},
        {"refused after a click on Call", refusedAfterCallClicked, "Esc", VK_ESCAPE, 0, stayOnline},
        {"refused after a click on Call", refusedAfterCallClicked, "Alt+S", 'S', MOD_ALT, stayOnline},
        {"refused after a click on Call", refusedAfterCallClicked, "Enter", VK_RETURN, 0, stayOnline},
        {"refused after a click on Call", refusedAfterCallClicked, "Alt+D", 'D', MOD_ALT, disconnect},
        {"the own call on hold after a click on Call", ownCallOnHold, "Enter", VK_RETURN, 0, resume},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.situation) + ", " + row.key);
        FreshAlert(Automatic);
        SetForegroundWindow(editor);
        Pump(50);

        row.reach();
        ASSERT_EQ(AlertWindow, GetForegroundWindow());
        HWND focus = GetFocus();
        EXPECT_TRUE(focus && IsChild(AlertWindow, focus) && IsWindowVisible(focus) && IsWindowEnabled(focus))
            << "the focus is on " << FocusSeen();
        ClearTimeline();

        Press(row.vk, row.modifiers);
        Pump(300);

        EXPECT_SEQUENCE(Steps({"trace", "driver"}), row.steps);
        SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);
    }
}

namespace {

// The access key of a caption: the letter after a single '&', upper case; 0 for none.
char AccessKey(const char* caption)
{
    for (const char* c = caption; *c; ++c) {
        if (*c != '&')
            continue;
        if (c[1] == '&') {
            ++c;
            continue;
        }
        return static_cast<char>(reinterpret_cast<uintptr_t>(CharUpperA(reinterpret_cast<LPSTR>(
            static_cast<uintptr_t>(static_cast<unsigned char>(c[1]))))));
    }
    return 0;
}

// The captions of the buttons the alert window shows now, and their access keys twice or missing.
std::string AccessKeyClashes()
{
    std::string clashes, shown;
    std::map<char, std::string> seen;
    for (HWND control = GetWindow(AlertWindow, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        char className[16] = "", caption[64] = "";
        GetClassNameA(control, className, sizeof className);
        if (lstrcmpiA(className, "Button") != 0 || !(GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE))
            continue;
        GetWindowTextA(control, caption, sizeof caption);
        shown += std::string(" \"") + caption + "\"";
        const char key = AccessKey(caption);
        if (!key)
            clashes += std::string(" \"") + caption + "\" has no access key;";
        else if (seen.count(key))
            clashes += " \"" + seen[key] + "\" and \"" + caption + "\" share " + key + ";";
        seen[key] = caption;
    }
    return clashes.empty() ? "" : clashes + " among" + shown;
}

class AccessKeys : public Rig {
protected:
    AccessKeys() { createAlertInSetUp = false; }
};

} // namespace

// Every layout a user meets, in both languages: each button shown has an access key of its own.
TEST_F(AccessKeys, UniqueWithinEveryLayoutInBothLanguages)
{
    const struct {
        const char* layout;
        int32_t handset;
        const char* acceptV90;
        std::function<void()> reach;
    } layouts[] = {
        {"a waiting call", Automatic, "0", [] { WaitingCall(MOH_REMOTE_RESPONSE_ACK); }},
        {"a call that cannot be held", Automatic, "0", [] { WaitingCall(MOH_REMOTE_RESPONSE_NACK); }},
        {"on hold", Automatic, "0",
         [] {
             WaitingCall(MOH_REMOTE_RESPONSE_ACK);
             SendMessageA(AlertWindow, WM_COMMAND, CmdAnswer, 0);
             SendEvent(EVENT_CLASS_MOH_STATE, MOH_STATE_WAIT_FOR_CALL_RESUME);
         }},
        {"back online", Automatic, "0",
         [] {
             WaitingCall(MOH_REMOTE_RESPONSE_ACK);
             SendEvent(EVENT_CLASS_MOH_STATE, MOH_STATE_WAIT_FOR_CALL_RESUME);
             SendMessageA(AlertWindow, WM_COMMAND, CmdResume, 0);
         }},
        {"the outgoing choice", Automatic, "0", OutgoingRequest},
        {"the own call granted", Automatic, "0",
         [] {
             OutgoingRequest();
             SendMessageA(AlertWindow, WM_COMMAND, CmdAnswer, 0);
             SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
         }},
        {"the own call by hand, granted", Manual, "0",
         [] {
             OutgoingRequest();
             SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
             ShowWindow(AlertWindow, SW_SHOWNORMAL);
         }},
        {"the own call refused", Automatic, "0",
         [] {
             OutgoingRequest();
             SendMessageA(AlertWindow, WM_COMMAND, CmdAnswer, 0);
             SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_TIMEDOUT);
         }},
        {"the own call answered without a hold", Manual, "1",
         [] {
             OutgoingRequest();
             SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_NACK);
         }},
        {"the own call on hold", Automatic, "0",
         [] {
             OutgoingRequest();
             SendMessageA(AlertWindow, WM_COMMAND, CmdAnswer, 0);
             SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
             SendEvent(EVENT_CLASS_MOH_STATE, MOH_STATE_WAIT_FOR_CALL_RESUME);
         }},
    };
    HMODULE german = LoadLibraryExA(MOH_DIST_DIR "/languages/de/mohrc.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(nullptr, german);
    const HMODULE english = paths.ResourceModule;
    for (HMODULE module : {english, german}) {
        paths.ResourceModule = module;
        for (const auto& layout : layouts) {
            SCOPED_TRACE(std::string(layout.layout) + (module == german ? ", German" : ", English"));
            FreshAlert(layout.handset);
            SetIni("MOH", "AcceptV90", layout.acceptV90);
            layout.reach();
            EXPECT_TRUE(IsWindowVisible(AlertWindow));
            EXPECT_EQ("", AccessKeyClashes());
        }
    }
    DestroyWindow(AlertWindow);
    paths.ResourceModule = english;
    FreeLibrary(german);
}

namespace {

// The buttons a user can press now, left to right as they stand on the screen.
std::vector<HWND> ButtonsOnScreen()
{
    std::vector<HWND> buttons;
    for (HWND control = GetWindow(AlertWindow, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        char className[16] = "";
        GetClassNameA(control, className, sizeof className);
        if (lstrcmpiA(className, "Button") == 0 && IsWindowVisible(control) && IsWindowEnabled(control))
            buttons.push_back(control);
    }
    std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) {
        RECT ra{}, rb{};
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return buttons;
}

std::string Captions(const std::vector<HWND>& controls)
{
    std::string text;
    for (HWND control : controls) {
        char caption[64] = "";
        GetWindowTextA(control, caption, sizeof caption);
        text += std::string(text.empty() ? "" : " ") + (control ? caption : "(none)");
    }
    return text;
}

} // namespace

// Tab and the arrow keys go across the buttons in their order on the screen, wrapping round, in
// every layout that offers more than one; the focus rectangle and the underlines show from the
// start, also after a click.
TEST_F(AlertKeys, TabAndArrowsGoAcrossTheButtonsAsTheyStand)
{
    const struct {
        const char* situation;
        std::function<void()> reach;
    } situations[] = {
        {"a waiting call",
         [] {
             WaitingCall(MOH_REMOTE_RESPONSE_ACK);
             Click(StatusText);
         }},
        {"the outgoing choice",
         [] {
             OutgoingRequest();
             Click(StatusText);
         }},
        {"refused after a click on Call",
         [] {
             OutgoingRequest();
             Click(AnswerButton);
             SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_TIMEDOUT);
         }},
        {"on hold after a click on Answer",
         [] {
             WaitingCall(MOH_REMOTE_RESPONSE_ACK);
             Click(AnswerButton);
             SendEvent(EVENT_CLASS_MOH_STATE, MOH_STATE_WAIT_FOR_CALL_RESUME);
         }},
    };
    const struct {
        const char* name;
        WORD vk;
        UINT modifiers;
        bool forward;
    } keys[] = {
        {"Tab", VK_TAB, 0, true},      {"Right", VK_RIGHT, 0, true}, {"Down", VK_DOWN, 0, true},
        {"Shift+Tab", VK_TAB, MOD_SHIFT, false}, {"Left", VK_LEFT, 0, false}, {"Up", VK_UP, 0, false},
    };
    for (const auto& situation : situations) {
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(situation.situation) + ", " + key.name);
            FreshAlert(Automatic);
            SetForegroundWindow(editor);
            Pump(50);
            situation.reach();
            ASSERT_EQ(AlertWindow, GetForegroundWindow());
            EXPECT_EQ(0, SendMessageA(AlertWindow, WM_QUERYUISTATE, 0, 0) & (UISF_HIDEFOCUS | UISF_HIDEACCEL));

            const std::vector<HWND> onScreen = ButtonsOnScreen();
            ASSERT_FALSE(onScreen.empty());
            const auto start = std::find(onScreen.begin(), onScreen.end(), GetFocus());
            ASSERT_NE(onScreen.end(), start) << "the focus is on " << FocusSeen();
            std::vector<HWND> expected, seen;
            const int count = static_cast<int>(onScreen.size());
            for (int step = 1, at = static_cast<int>(start - onScreen.begin()); step <= count; ++step) {
                expected.push_back(onScreen[((at + (key.forward ? step : -step)) % count + count) % count]);
                Press(key.vk, key.modifiers);
                Pump(50);
                seen.push_back(GetFocus());
            }
            EXPECT_EQ(Captions(expected), Captions(seen)) << "buttons on screen: " << Captions(onScreen);
            SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);
        }
    }
}
