// The plug-in's own dialogs (about box, call log, settings sheet) opened from the tray: centred on
// the work area wherever the alert window is; while a call comes in the alert comes in front of
// them and takes real clicks and keys, the dialog is left where it was, and closing it
// afterwards leaves the alert as the call needs it.
#include "controller_rig.h"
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
#include "ui/window_math.h"
#include <algorithm>
#include <functional>

using namespace rig;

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

class OwnDialogs : public Rig {
protected:
    void SetUp() override
    {
        Rig::SetUp();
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
        Rig::TearDown();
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

TEST(CenteredWithin, CentresOnTheAreaAndKeepsTheTopLeftCornerInside)
{
    struct Case {
        const char* what;
        int width, height;
        PlainRect area;
        PlainPoint place;
    };
    static const Case cases[] = {
        {"the work area above a taskbar", 300, 200, {0, 0, 1024, 738}, {362, 269}},
        {"an odd room: the extra pixel goes right and down", 301, 201, {0, 0, 1024, 738}, {361, 268}},
        {"a monitor left of the primary one", 200, 100, {-1280, 0, 0, 1024}, {-740, 462}},
        {"a monitor above, with a taskbar at its left", 200, 100, {60, -900, 1600, 0}, {730, -500}},
        {"wider than the area", 1200, 100, {0, 0, 1024, 738}, {0, 319}},
        {"taller than an area on the left", 200, 900, {-1280, 0, 0, 738}, {-740, 0}},
    };
    for (const Case& c : cases) {
        const PlainPoint place = CenteredWithin(c.width, c.height, c.area);
        EXPECT_EQ(c.place.x, place.x) << c.what;
        EXPECT_EQ(c.place.y, place.y) << c.what;
    }
}

// Opened from the tray, each dialog is centred on the work area, whether the alert window is
// hidden or shows a call, and wherever it stands: not at the alert's corner, behind it.
TEST_F(OwnDialogs, EachOpensCentredOnTheWorkArea)
{
    RECT area{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    const struct {
        const char* what;
        int x, y; // where the alert window stands
        bool call;
    } places[] = {
        {"the alert hidden at the top left", area.left + 40, area.top + 30, false},
        {"a call's alert at the top left", area.left + 40, area.top + 30, true},
        {"a call's alert at the bottom right", area.right - 400, area.bottom - 300, true},
    };
    for (const OwnDialog& d : Dialogs) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(d.what) + ", " + place.what);
            SetWindowPos(AlertWindow, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (place.call)
                PresentWaitingCall();
            RECT opened{};
            ModalRun run = OpenFromTheTray(d, {[&] {
                HWND dialog = DialogHolding(d.control);
                opened = ScreenRectOf(dialog);
                PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            }});
            EXPECT_FALSE(run.forced);
            ASSERT_GT(opened.right, opened.left);
            const PlainPoint centred = CenteredWithin(opened.right - opened.left, opened.bottom - opened.top,
                                                      PlainRect{area.left, area.top, area.right, area.bottom});
            EXPECT_EQ(centred.x, opened.left);
            EXPECT_EQ(centred.y, opened.top);
            if (place.call)
                SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);
        }
    }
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
            EXPECT_FALSE(aboutBox.AboutBoxOpen);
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

// Each dialog opened from the tray has the keyboard at once, on a control of its own, and a real
// Esc closes it.
TEST_F(OwnDialogs, EachTakesTheKeyboardAndClosesOnEsc)
{
    for (const OwnDialog& d : Dialogs) {
        SCOPED_TRACE(d.what);
        bool focusInside = false;
        std::vector<std::function<void()>> steps = {[&] {
            HWND dialog = DialogHolding(d.control);
            SetForegroundWindow(dialog);
            HWND focus = GetFocus();
            focusInside = focus && GetAncestor(focus, GA_ROOT) == GetAncestor(dialog, GA_ROOT);
            PressKeys({VK_ESCAPE});
        }};
        Settle(steps);
        ModalRun run = OpenFromTheTray(d, steps);
        EXPECT_TRUE(focusInside);
        EXPECT_FALSE(run.forced) << "Esc closed it";
    }
}
