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
#include "moh.h"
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

} // namespace
