// The ringing alert's flash for users who cannot hear it, and the system's colours under high
// contrast, both through the seams that stand in for the system here.
#include "controller_rig.h"
#include "../../resources/ids.h"
#include "controller/call_state.h"
#include "controller/countdown.h"
#include "controller/screen.h"
#include "driver/names.h"
#include "ui/alert_window.h"
#include "ui/attention.h"
#include "modal.h"
#include <commctrl.h>
#include "moh.h"
#include <functional>
#include <vector>

using namespace rig;

namespace {

std::vector<FLASHWINFO> flashes;

BOOL WINAPI RecordFlash(PFLASHWINFO info)
{
    flashes.push_back(*info);
    return TRUE;
}

bool highContrast;
bool ReportHighContrast() { return highContrast; }

class Attention : public Rig {
protected:
    void SetUp() override
    {
        Rig::SetUp();
        flashes.clear();
        attention.Flash = RecordFlash;
        highContrast = false;
        attention.HighContrast = ReportHighContrast;
    }
    void TearDown() override
    {
        if (other)
            DestroyWindow(other);
        Rig::TearDown();
    }
    // Another application's window in front of the alert.
    void OtherWindowInFront()
    {
        other = CreateWindowExA(0, "static", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, other);
        SetForegroundWindow(other);
        ASSERT_EQ(other, GetForegroundWindow());
    }
    DWORD LastFlash() const { return flashes.empty() ? 0xFFFFFFFF : flashes.back().dwFlags; }
    HWND other = nullptr;
};

const DWORD Flashing = FLASHW_ALL | FLASHW_TIMERNOFG;

TEST_F(Attention, AWaitingCallBehindAnotherWindowFlashesUntilDecided)
{
    OtherWindowInFront();
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
    ASSERT_EQ(Deciding, callState.alertMode);
    ASSERT_FALSE(flashes.empty()) << "the ringing call asked for no flash";
    EXPECT_EQ(Flashing, flashes.front().dwFlags);
    EXPECT_EQ(AlertWindow, flashes.front().hwnd);

    SendMessageA(AlertWindow, WM_COMMAND, MAKEWPARAM(IgnoreButton, BN_CLICKED), 0);
    EXPECT_NE(Deciding, callState.alertMode);
    EXPECT_EQ(DWORD(FLASHW_STOP), LastFlash()) << "still flashing after the decision";
    EXPECT_EQ(AlertWindow, flashes.back().hwnd);
}

// In front, the alert is seen already; put away, it must not go on flashing in the taskbar.
TEST_F(Attention, NoFlashInFrontAndNoneLeftWhenPutAway)
{
    ShowWindow(AlertWindow, SW_SHOWNORMAL);
    SetForegroundWindow(AlertWindow);
    ASSERT_EQ(AlertWindow, GetForegroundWindow());
    StartRinging();
    EXPECT_TRUE(flashes.empty());

    OtherWindowInFront();
    StartRinging();
    EXPECT_EQ(Flashing, LastFlash());
    DismissAlert();
    EXPECT_EQ(DWORD(FLASHW_STOP), LastFlash());
    StopRinging();
}

struct ClockColours {
    COLORREF text, back, brush;
};

ClockColours DecisionClockColours()
{
    HWND control = GetDlgItem(AlertWindow, DecisionCountdown);
    HDC context = GetDC(control);
    const HBRUSH answered = reinterpret_cast<HBRUSH>(SendMessageA(
        AlertWindow, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(control)));
    ClockColours colours{GetTextColor(context), GetBkColor(context), CLR_INVALID};
    ReleaseDC(control, context);
    EXPECT_EQ(alertDrawing.CountdownBrush, answered);
    LOGBRUSH brush{};
    if (GetObjectA(answered, sizeof brush, &brush))
        colours.brush = brush.lbColor;
    return colours;
}

// A change of the setting while the alert is shown takes effect at once: the brush is made
// again and the window repainted, on either message that announces it.
TEST_F(Attention, ClocksTakeTheSystemColoursWhenHighContrastChanges)
{
    ShowWindow(AlertWindow, SW_SHOWNORMAL);
    const ClockColours own{RGB(0, 255, 0), RGB(0, 0, 0), RGB(0, 0, 0)};
    const ClockColours system{GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)};
    ASSERT_NE(own.brush, system.brush) << "this desktop's window colour cannot tell them apart";
    struct {
        const char* what;
        bool on;
        UINT message;
        WPARAM wParam;
        ClockColours expected;
    } rows[] = {
        {"colours changed, high contrast on", true, WM_SYSCOLORCHANGE, 0, system},
        {"high contrast off", false, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, own},
        {"high contrast on", true, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, system},
        {"colours changed, high contrast off", false, WM_SYSCOLORCHANGE, 0, own},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        highContrast = row.on;
        UpdateWindow(AlertWindow);
        ASSERT_FALSE(GetUpdateRect(AlertWindow, nullptr, FALSE));
        SendMessageA(AlertWindow, row.message, row.wParam, 0);
        EXPECT_TRUE(GetUpdateRect(AlertWindow, nullptr, FALSE)) << "not repainted";
        const ClockColours seen = DecisionClockColours();
        EXPECT_EQ(row.expected.text, seen.text);
        EXPECT_EQ(row.expected.back, seen.back);
        EXPECT_EQ(row.expected.brush, seen.brush);
    }
    // Some other setting leaves the brush as it is.
    highContrast = true;
    HBRUSH before = alertDrawing.CountdownBrush;
    SendMessageA(AlertWindow, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(before, alertDrawing.CountdownBrush);
}

// The colour change reaches top-level windows only: a dialog with common controls hands it
// on, or its list view and hot-key field keep the colours they had read.
int colourChangesSeen;
WNDPROC controlProcedure;

LRESULT CALLBACK CountColourChanges(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSCOLORCHANGE)
        ++colourChangesSeen;
    return CallWindowProcA(controlProcedure, window, message, wParam, lParam);
}

TEST_F(Attention, DialogsHandTheColourChangeToTheirCommonControls)
{
    struct {
        const char* what;
        int command, control;
    } rows[] = {
        {"the call log's list", CmdShowLog, CallLogList},
        {"the settings page's hot-key field, on the sheet's page", CmdConfigure, AlertHotKeyControl},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        colourChangesSeen = -1;
        const int command = row.command, id = row.control;
        // The first ticks in which the dialog is up; the sheet comes a few ticks later.
        auto act = [id] {
            HWND top = DialogHolding(id);
            HWND control = top ? GetDlgItem(top, id) : nullptr;
            if (top && !control)
                control = GetDlgItem(reinterpret_cast<HWND>(SendMessageA(top, PSM_GETCURRENTPAGEHWND, 0, 0)), id);
            if (!control || colourChangesSeen >= 0)
                return;
            controlProcedure = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountColourChanges)));
            colourChangesSeen = 0;
            SendMessageA(top, WM_SYSCOLORCHANGE, 0, 0);
            SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProcedure));
            PostMessageA(top, WM_COMMAND, IDCANCEL, 0);
        };
        RunModal([command] { SendMessageA(AlertWindow, WM_COMMAND, command, 0); },
                 std::vector<std::function<void()>>(20, act));
        EXPECT_EQ(1, colourChangesSeen) << "-1: the control was not found";
    }
}

// A real change of the system's colours, which reaches the open call log as it reaches every
// top-level window: the list behind its rows takes the new window colour at once.
TEST_F(Attention, TheCallLogsListTakesANewWindowColourAtOnce)
{
    const COLORREF desktop = GetSysColor(COLOR_WINDOW);
    const COLORREF other = desktop == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    COLORREF before = CLR_INVALID, after = CLR_INVALID;
    RunModal([] { SendMessageA(AlertWindow, WM_COMMAND, CmdShowLog, 0); },
             {[] {},
              [&] {
                  HWND viewer = DialogHolding(CallLogList);
                  HWND list = GetDlgItem(viewer, CallLogList);
                  before = static_cast<COLORREF>(SendMessageA(list, LVM_GETBKCOLOR, 0, 0));
                  const INT index = COLOR_WINDOW;
                  SetSysColors(1, &index, &other);
                  after = static_cast<COLORREF>(SendMessageA(list, LVM_GETBKCOLOR, 0, 0));
                  SetSysColors(1, &index, &desktop);
                  PostMessageA(viewer, WM_COMMAND, IDCANCEL, 0);
              }});
    EXPECT_EQ(desktop, GetSysColor(COLOR_WINDOW)) << "the desktop's colour not put back";
    EXPECT_EQ(desktop, before);
    EXPECT_EQ(other, after);
}

} // namespace
