// The alert window's layouts as tables, and the one operation that applies them.
#include "alert_layout.h"
#include "alert_window.h"
#include "../../resources/ids.h"

namespace {

constexpr Visibility Keep = Visibility::Keep, Show = Visibility::Show, Hide = Visibility::Hide;
constexpr Usability Same = Usability::Keep, On = Usability::Enable, Off = Usability::Disable;

template <int N>
constexpr AlertLayout Layout(const char* name, const ControlLayout (&controls)[N], const AlertLayout* base = nullptr)
{
    return AlertLayout{name, base, controls, N};
}

const ControlLayout Tone[] = {
    {HoldCountdown, Hide, Same},
    {ResumeButton, Hide, Same},
    {IgnoreButton, Keep, On},
    {AnswerButton, Keep, Off},
};
const ControlLayout AnswerOffered[] = {
    {AnswerButton, Keep, On},
};
const ControlLayout AnswerRefused[] = {
    {AnswerButton, Keep, Off},
};
const ControlLayout OutgoingRefused[] = {
    {AnswerButton, Keep, Off},
    {IgnoreButton, Keep, On},
    {HoldCountdown, Show, Same},
    {ResumeButton, Show, Same},
    {DecisionCountdown, Hide, Same},
};
// An outgoing-call request hides the caller lines, and its disconnect-only layout the answer
// button; an incoming call needs them back. The two clocks share one box: while the user
// decides, the hold counts down unseen.
const ControlLayout Incoming[] = {
    {HoldCountdown, Hide, Same},
    {ResumeButton, Hide, Same},
    {DisconnectButton, Hide, Same},
    {IgnoreButton, Show, Same},
    {AnswerButton, Show, Same},
    {CallDateText, Show, Same},
    {CallTimeText, Show, Same},
    {CallerNumberText, Show, Same},
    {CallerNameText, Show, Same},
};
// No countdown was granted, so there is no clock to show.
const ControlLayout Refused[] = {
    {DecisionCountdown, Hide, Same},
};
// A refused request before this one may have left the disconnect button in the answer
// button's place.
const ControlLayout Outgoing[] = {
    {DisconnectButton, Hide, Same},
    {HoldCountdown, Hide, Same},
    {ResumeButton, Hide, Same},
    {DecisionCountdown, Hide, Same},
    {CallDateText, Hide, Same},
    {CallTimeText, Hide, Same},
    {CallerNumberText, Hide, Same},
    {CallerNameText, Hide, Same},
};
const ControlLayout OutgoingChoice[] = {
    {AnswerButton, Show, On},
    {IgnoreButton, Show, On},
};
const ControlLayout OutgoingGranted[] = {
    {DisconnectButton, Hide, Same},
};
const ControlLayout OutgoingManual[] = {
    {DisconnectButton, Hide, Same},
    {AnswerButton, Keep, Off},
    {IgnoreButton, Show, Same},
};
// Disconnecting to make the call, or staying online without it; the disconnect button takes
// the answer button's place.
const ControlLayout DisconnectOnly[] = {
    {DisconnectButton, Show, Same},
    {AnswerButton, Hide, Same},
    {IgnoreButton, Show, On},
};
const ControlLayout OnHold[] = {
    {HoldCountdown, Show, Same},
    {ResumeButton, Show, Same},
    {IgnoreButton, Keep, Off},
    {AnswerButton, Keep, Off},
    {DecisionCountdown, Hide, Same},
};
const ControlLayout Idle[] = {
    {HoldCountdown, Hide, Same},
    {ResumeButton, Hide, Same},
    {DecisionCountdown, Hide, Same},
    {IgnoreButton, Keep, Off},
    {AnswerButton, Keep, Off},
};
const ControlLayout Ignored[] = {
    {IgnoreButton, Keep, Off},
    {AnswerButton, Keep, Off},
    {DecisionCountdown, Hide, Same},
    {HoldCountdown, Hide, Same},
    {ResumeButton, Hide, Same},
};
const ControlLayout DecisionClock[] = {
    {DecisionCountdown, Show, Same},
    {HoldCountdown, Hide, Same},
    {ResumeButton, Hide, Same},
};

} // namespace

const AlertLayout ToneLayout = Layout("tone", Tone);
const AlertLayout AnswerOfferedLayout = Layout("answer offered", AnswerOffered);
const AlertLayout AnswerRefusedLayout = Layout("answer refused", AnswerRefused);
const AlertLayout OutgoingRefusedLayout = Layout("outgoing refused", OutgoingRefused);
const AlertLayout IncomingLayout = Layout("incoming", Incoming);
const AlertLayout RefusedLayout = Layout("refused", Refused, &IncomingLayout);
const AlertLayout OutgoingLayout = Layout("outgoing", Outgoing);
const AlertLayout OutgoingChoiceLayout = Layout("outgoing choice", OutgoingChoice, &OutgoingLayout);
const AlertLayout OutgoingGrantedLayout = Layout("outgoing granted", OutgoingGranted);
const AlertLayout OutgoingManualLayout = Layout("outgoing manual", OutgoingManual);
const AlertLayout DisconnectOnlyLayout = Layout("disconnect only", DisconnectOnly);
const AlertLayout OnHoldLayout = Layout("on hold", OnHold);
const AlertLayout IdleLayout = Layout("idle", Idle);
const AlertLayout ResumedLayout = {"resumed", &IdleLayout, nullptr, 0};
const AlertLayout IgnoredLayout = Layout("ignored", Ignored);
const AlertLayout DecisionClockLayout = Layout("decision clock", DecisionClock);

const AlertLayout* const AlertLayouts[] = {
    &ToneLayout, &AnswerOfferedLayout, &AnswerRefusedLayout, &OutgoingRefusedLayout, &IncomingLayout,
    &RefusedLayout, &OutgoingLayout, &OutgoingChoiceLayout, &OutgoingGrantedLayout, &OutgoingManualLayout,
    &DisconnectOnlyLayout, &OnHoldLayout, &ResumedLayout, &IgnoredLayout, &IdleLayout, &DecisionClockLayout,
};
const int AlertLayoutCount = sizeof AlertLayouts / sizeof *AlertLayouts;

static void ApplyLayoutTo(HWND window, const AlertLayout& layout)
{
    if (layout.base)
        ApplyLayoutTo(window, *layout.base);
    for (int i = 0; i < layout.count; ++i) {
        const ControlLayout& entry = layout.controls[i];
        HWND control = GetDlgItem(window, entry.control);
        if (!control)
            continue;
        if (entry.visibility != Visibility::Keep)
            ShowWindow(control, entry.visibility == Visibility::Show ? SW_SHOW : SW_HIDE);
        if (entry.usability != Usability::Keep)
            EnableWindow(control, entry.usability == Usability::Enable);
    }
}

void ApplyAlertLayout(const AlertLayout& layout)
{
    if (AlertWindow)
        ApplyLayoutTo(AlertWindow, layout);
}

Visibility LayoutVisibility(const AlertLayout& layout, int control)
{
    for (int i = layout.count - 1; i >= 0; --i)
        if (layout.controls[i].control == control && layout.controls[i].visibility != Visibility::Keep)
            return layout.controls[i].visibility;
    return layout.base ? LayoutVisibility(*layout.base, control) : Visibility::Keep;
}

Usability LayoutUsability(const AlertLayout& layout, int control)
{
    for (int i = layout.count - 1; i >= 0; --i)
        if (layout.controls[i].control == control && layout.controls[i].usability != Usability::Keep)
            return layout.controls[i].usability;
    return layout.base ? LayoutUsability(*layout.base, control) : Usability::Keep;
}

void ClearCallerLines()
{
    if (!AlertWindow)
        return;
    SetDlgItemTextA(AlertWindow, CallerNameText, "");
    SetDlgItemTextA(AlertWindow, CallerNumberText, "");
    SetDlgItemTextA(AlertWindow, CallDateText, "");
    SetDlgItemTextA(AlertWindow, CallTimeText, "");
}
