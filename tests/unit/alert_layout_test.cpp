// The alert window's layouts, written out control by control: what each step of a call shows
// and offers. A control a layout does not name keeps whatever state it had.
#include "rig.h"
#include "../../resources/ids.h"
#include "frame/paths.h"
#include "ui/alert_layout.h"
#include "ui/alert_window.h"
#include <map>

using namespace rig;

namespace {

class AlertLayoutTest : public Rig {};

const struct {
    const char* name;
    int id;
} LaidOutControls[] = {
    {"AnswerButton", AnswerButton}, {"IgnoreButton", IgnoreButton}, {"DisconnectButton", DisconnectButton},
    {"ResumeButton", ResumeButton}, {"HoldCountdown", HoldCountdown}, {"DecisionCountdown", DecisionCountdown},
    {"CallerNameText", CallerNameText}, {"CallerNumberText", CallerNumberText}, {"CallDateText", CallDateText},
    {"CallTimeText", CallTimeText},
};

struct LayoutRow {
    const AlertLayout* layout;
    // "Control shown|hidden|enabled|disabled"; controls not named keep their state.
    std::vector<std::string> states;
};

const std::vector<std::string> CallerLinesShown = {"CallerNameText shown", "CallerNumberText shown",
                                                   "CallDateText shown", "CallTimeText shown"};
const std::vector<std::string> CallerLinesHidden = {"CallerNameText hidden", "CallerNumberText hidden",
                                                    "CallDateText hidden", "CallTimeText hidden"};

std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

std::string Describe(int id, bool shown, bool enabled, bool visibilityWanted)
{
    for (const auto& control : LaidOutControls)
        if (control.id == id)
            return std::string(control.name) + (visibilityWanted ? (shown ? " shown" : " hidden")
                                                                  : (enabled ? " enabled" : " disabled"));
    return "?";
}

TEST_F(AlertLayoutTest, EachLayoutShowsAndOffersWhatItsStepNeeds)
{
    const LayoutRow rows[] = {
        {&ToneLayout, {"HoldCountdown hidden", "ResumeButton hidden", "IgnoreButton enabled", "AnswerButton disabled"}},
        {&AnswerOfferedLayout, {"AnswerButton enabled"}},
        {&AnswerRefusedLayout, {"AnswerButton disabled"}},
        // Nothing is held: nothing to resume and no clock.
        {&OutgoingRefusedLayout, {"AnswerButton disabled", "IgnoreButton enabled", "HoldCountdown hidden",
                                  "ResumeButton hidden", "DecisionCountdown hidden"}},
        {&IncomingLayout, With({"HoldCountdown hidden", "ResumeButton hidden", "DisconnectButton hidden",
                                "IgnoreButton shown", "AnswerButton shown"},
                               CallerLinesShown)},
        {&RefusedLayout, With({"HoldCountdown hidden", "ResumeButton hidden", "DisconnectButton hidden",
                               "IgnoreButton shown", "AnswerButton shown", "DecisionCountdown hidden"},
                              CallerLinesShown)},
        {&OutgoingLayout, With({"DisconnectButton hidden", "HoldCountdown hidden", "ResumeButton hidden",
                                "DecisionCountdown hidden"},
                               CallerLinesHidden)},
        {&OutgoingChoiceLayout,
         With({"DisconnectButton hidden", "HoldCountdown hidden", "ResumeButton hidden", "AnswerButton shown",
               "AnswerButton enabled",
               "IgnoreButton shown", "IgnoreButton enabled", "DecisionCountdown hidden"},
              CallerLinesHidden)},
        {&OutgoingGrantedLayout, {"DisconnectButton hidden"}},
        {&OutgoingManualLayout, {"DisconnectButton hidden", "AnswerButton disabled", "IgnoreButton shown"}},
        {&DisconnectOnlyLayout,
         {"DisconnectButton shown", "AnswerButton hidden", "IgnoreButton shown", "IgnoreButton enabled",
          "ResumeButton hidden", "HoldCountdown hidden", "DecisionCountdown hidden"}},
        {&OnHoldLayout, {"HoldCountdown shown", "ResumeButton shown", "IgnoreButton disabled",
                         "AnswerButton disabled", "DecisionCountdown hidden"}},
        {&ResumedLayout, {"HoldCountdown hidden", "ResumeButton hidden", "DecisionCountdown hidden",
                          "IgnoreButton disabled", "AnswerButton disabled"}},
        {&IgnoredLayout, {"IgnoreButton disabled", "AnswerButton disabled", "DecisionCountdown hidden",
                          "HoldCountdown hidden", "ResumeButton hidden"}},
        {&IdleLayout, {"HoldCountdown hidden", "ResumeButton hidden", "DecisionCountdown hidden",
                       "IgnoreButton disabled", "AnswerButton disabled"}},
        {&DecisionClockLayout, {"DecisionCountdown shown", "HoldCountdown hidden", "ResumeButton hidden"}},
    };
    ASSERT_EQ(AlertLayoutCount, int(sizeof rows / sizeof *rows)) << "every layout has its row";
    for (const LayoutRow& row : rows) {
        SCOPED_TRACE(row.layout->name);
        for (bool before : {false, true}) {
            for (const auto& control : LaidOutControls) {
                HWND window = GetDlgItem(AlertWindow, control.id);
                ShowWindow(window, before ? SW_SHOW : SW_HIDE);
                EnableWindow(window, before);
            }
            ApplyAlertLayout(*row.layout);
            for (const auto& control : LaidOutControls) {
                for (bool visibility : {true, false}) {
                    std::string wanted = Describe(control.id, before, before, visibility);
                    for (const std::string& state : row.states)
                        if (state.compare(0, strlen(control.name) + 1, std::string(control.name) + " ") == 0 &&
                            (visibility == (state.find(" shown") != std::string::npos ||
                                            state.find(" hidden") != std::string::npos)))
                            wanted = state;
                    EXPECT_EQ(wanted, Describe(control.id, ControlVisible(control.id), ControlEnabled(control.id),
                                               visibility))
                        << "from all " << (before ? "shown and enabled" : "hidden and disabled");
                }
            }
        }
    }
}

INT_PTR CALLBACK InertDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

TEST_F(AlertLayoutTest, NothingHappensWithoutAWindow)
{
    // Before CreateMOH and after ShutDown there is no alert window; a window of the alert's
    // template that is still around (another run's, say) is left alone.
    DestroyWindow(AlertWindow);
    ASSERT_EQ(nullptr, AlertWindow);
    HWND other = CreateDialogParamA(paths.ResourceModule, MAKEINTRESOURCEA(IDD_ALERT), nullptr, InertDialogProc, 0);
    ASSERT_NE(nullptr, other);
    ShowWindow(GetDlgItem(other, HoldCountdown), SW_HIDE);
    SetDlgItemTextA(other, CallerNameText, "Jane");
    ApplyAlertLayout(OnHoldLayout);
    ClearCallerLines();
    EXPECT_FALSE(GetWindowLongA(GetDlgItem(other, HoldCountdown), GWL_STYLE) & WS_VISIBLE);
    char name[64] = "";
    GetDlgItemTextA(other, CallerNameText, name, sizeof name);
    EXPECT_STREQ("Jane", name);
    DestroyWindow(other);
}

} // namespace
