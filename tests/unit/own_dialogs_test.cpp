// The plug-in's own dialogs (about box, call log, settings sheet) opened from the tray while a
// call comes in: the alert comes in front of them and takes real clicks and keys, the dialog is
// left where it was, and closing it afterwards leaves the alert as the call needs it.
#include "controller_bench.h"
#include "modal.h"
#include "plugin_folder.h"
#include "real_input.h"
#include "moh.h"
#include "../../resources/ids.h"
#include "controller/call_state.h"
#include "driver/names.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/about_box.h"
#include <algorithm>
#include <functional>

using namespace bench;

namespace {

struct OwnDialog {
    const char* what;
    int command; // as the tray menu sends it to the alert window
    int control; // one of its controls, to find it by
};
const OwnDialog Dialogs[] = {
    {"about box", CmdAbout, ProductNameText},
    {"call log", CmdShowLog, CallLogList},
    {"settings sheet", CmdConfigure, MohEnabledCheck},
};

using Steps = std::vector<std::function<void()>>;

// Ticks in which the dialog's own loop takes the input just given.
void Settle(Steps& steps)
{
    for (int i = 0; i < 8; ++i)
        steps.push_back([] {});
}

bool Traced(const std::string& line)
{
    const std::vector<std::string> lines = TraceLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> MinimizeLines()
{
    std::vector<std::string> out;
    for (const std::string& line : TraceLines())
        if (line.compare(0, 9, "Minimize ") == 0)
            out.push_back(line);
    return out;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class OwnDialogs : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        plugin.Write("aboutn.ini", "[Ovira.exe]\r\nTitle=About the product\r\n");
        settings.EnableCallerID = 1;
        settings.Timeout = 30;
        callState.handsetMode = Automatic;
        DriverParams[PARAM_DECISION_TIMEOUT] = 30;
        DriverParams[PARAM_HOLD_TIMEOUT] = 120;
        // Another program's window, which the alert still clears away.
        editor = OtherProgramWindow("Editor");
    }
    void TearDown() override
    {
        DestroyWindow(editor);
        Bench::TearDown();
    }

    static void PresentWaitingCall()
    {
        SendEvent(EVENT_CLASS_DIAG, DIAG_CALL_WAITING_TONE_DETECTED);
        SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
    }
    static ModalRun OpenFromTheTray(const OwnDialog& dialog, const Steps& steps)
    {
        return RunModal([&] { SendMessageA(AlertWindow, WM_COMMAND, dialog.command, 0); }, steps);
    }

    PluginFolder plugin;
    HWND editor = nullptr;
};

// What the dialog and the alert looked like at one moment.
struct Seen {
    bool dialogShown = false, dialogIconic = true, dialogEnabled = false, dialogInFront = false;
    RECT dialogRect{};
    bool alertShown = false, alertEnabled = false, alertInFront = false;
};

Seen Look(HWND dialog)
{
    Seen seen;
    seen.dialogShown = IsWindowVisible(dialog) != FALSE;
    seen.dialogIconic = IsIconic(dialog) != FALSE;
    seen.dialogEnabled = IsWindowEnabled(dialog) != FALSE;
    seen.dialogInFront = GetForegroundWindow() == dialog;
    seen.dialogRect = ScreenRectOf(dialog);
    seen.alertShown = IsWindowVisible(AlertWindow) != FALSE;
    seen.alertEnabled = IsWindowEnabled(AlertWindow) != FALSE;
    seen.alertInFront = GetForegroundWindow() == AlertWindow;
    return seen;
}

TEST_F(OwnDialogs, AWaitingCallIsAnsweredByRealInputWhileADialogIsOpen)
{
    const struct {
        const char* what;
        std::function<void()> answer;
    } inputs[] = {
        {"a click on Answer", [] { ClickCentreOf(GetDlgItem(AlertWindow, AnswerButton)); }},
        {"the mnemonic key of Answer", [] { PressKeys({'A'}); }},
    };
    for (const OwnDialog& d : Dialogs) {
        for (const auto& input : inputs) {
            SCOPED_TRACE(std::string(d.what) + ", " + input.what);
            ShowWindow(editor, SW_SHOWNORMAL);
            HWND dialog = nullptr;
            RECT opened{};
            std::string title;
            Seen during, after;
            bool answered = false;
            Steps steps = {[&] {
                               dialog = DialogHolding(d.control);
                               opened = ScreenRectOf(dialog);
                               char text[256] = "";
                               GetWindowTextA(dialog, text, sizeof text);
                               title = text;
                               ClearTimeline();
                               PresentWaitingCall();
                               during = Look(dialog);
                           },
                           input.answer};
            Settle(steps);
            steps.push_back([&] {
                answered = Traced("Accept");
                // The call is over: the alert goes, the dialog gets the foreground back.
                SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);
                after = Look(dialog);
                ClickCentreOf(GetDlgItem(dialog, IDCANCEL));
            });
            Settle(steps);
            ModalRun run = OpenFromTheTray(d, steps);

            ASSERT_NE(nullptr, dialog);
            EXPECT_TRUE(during.alertShown);
            EXPECT_TRUE(during.alertEnabled);
            EXPECT_TRUE(during.alertInFront);
            EXPECT_TRUE(during.dialogShown);
            EXPECT_FALSE(during.dialogIconic) << Dump(MinimizeLines());
            EXPECT_TRUE(SameRect(opened, during.dialogRect));
            EXPECT_TRUE(answered) << Dump(Timeline);
            const std::vector<std::string> requests = Only({"driver"});
            EXPECT_NE(requests.end(), std::find(requests.begin(), requests.end(),
                                                "driver SET DWORD PARAM_MOH_ACTION = 1 (MOH_ACTION_ACCEPT)"))
                << Dump(Timeline);
            // The walk clears other programs' windows as ever, and says nothing of ours.
            EXPECT_TRUE(IsIconic(editor));
            for (const std::string& line : MinimizeLines())
                EXPECT_EQ(std::string::npos, line.find(title)) << line;
            EXPECT_TRUE(Traced("Minimize window Editor,MohTestApp"));

            EXPECT_FALSE(after.alertShown);
            EXPECT_TRUE(after.dialogShown);
            EXPECT_FALSE(after.dialogIconic);
            EXPECT_TRUE(after.dialogEnabled);
            EXPECT_TRUE(after.dialogInFront);
            EXPECT_TRUE(SameRect(opened, after.dialogRect));
            EXPECT_FALSE(run.forced) << "a click on its close button closes the dialog";
            EXPECT_TRUE(IsWindowEnabled(AlertWindow));
            EXPECT_FALSE(IsWindowVisible(AlertWindow));
            EXPECT_FALSE(AboutBoxOpen);
        }
    }
}

// The dialog closed while the call still waits, whether it was opened before the call or during
// it: the alert stays up, enabled and in front, and takes the keys of the user's answer.
TEST_F(OwnDialogs, ClosingADialogDuringACallLeavesTheAlertUpAndUsable)
{
    for (const OwnDialog& d : Dialogs) {
        for (bool openedDuringTheCall : {false, true}) {
            SCOPED_TRACE(std::string(d.what) + (openedDuringTheCall ? ", opened during the call" : ""));
            if (openedDuringTheCall)
                PresentWaitingCall();
            bool enabledMeanwhile = false;
            ModalRun run = OpenFromTheTray(d, {[&] {
                                                   if (!openedDuringTheCall)
                                                       PresentWaitingCall();
                                                   enabledMeanwhile = IsWindowEnabled(AlertWindow) != FALSE;
                                               },
                                               [&] { PostMessageA(DialogHolding(d.control), WM_COMMAND, IDCANCEL, 0); }});
            EXPECT_FALSE(run.forced);
            EXPECT_TRUE(enabledMeanwhile);
            EXPECT_TRUE(IsWindowVisible(AlertWindow));
            EXPECT_TRUE(IsWindowEnabled(AlertWindow));
            EXPECT_EQ(AlertWindow, GetForegroundWindow());
            ClearTimeline();
            PressKeys({'A'});
            Pump(300);
            EXPECT_TRUE(Traced("Accept")) << Dump(Timeline);
            SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);
        }
    }
}

// A dialog over another: when it closes, the one below gets the keyboard back, not the hidden
// window that owns them both.
TEST_F(OwnDialogs, ClosingADialogOverAnotherGivesItTheKeyboardBack)
{
    HWND about = nullptr, activeAfter = nullptr;
    ModalRun run = OpenFromTheTray(
        Dialogs[0], {[&] {
                         about = DialogHolding(ProductNameText);
                         RunModal([] { SendMessageA(AlertWindow, WM_COMMAND, CmdShowLog, 0); },
                                  {[] { PostMessageA(DialogHolding(CallLogList), WM_COMMAND, IDCANCEL, 0); }});
                         activeAfter = GetActiveWindow();
                     },
                     [&] { PostMessageA(about, WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_FALSE(run.forced);
    ASSERT_NE(nullptr, about);
    EXPECT_EQ(about, activeAfter);
}

// Shut-down destroys the alert window, and an open dialog goes with it: the host's thread is
// not left inside a dialog nobody can see the end of.
TEST_F(OwnDialogs, ShutDownTakesAnOpenDialogAlong)
{
    for (const OwnDialog& d : Dialogs) {
        SCOPED_TRACE(d.what);
        if (!AlertWindow)
            CreateAlert();
        ModalRun run = OpenFromTheTray(d, {[] { PostMessageA(AlertWindow, WM_COMMAND, CmdShutdown, 0); }});
        EXPECT_FALSE(run.forced);
        EXPECT_EQ(nullptr, AlertWindow);
        EXPECT_TRUE(OpenDialogs().empty());
    }
}

} // namespace
