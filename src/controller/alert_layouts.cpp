// The alert window's layouts as tables, and what each leaves a control at.
#include "alert_layouts.h"
#include "../../resources/ids.h"

namespace {

constexpr Visibility Keep = Visibility::Keep, Show = Visibility::Show, Hide = Visibility::Hide;
constexpr Usability Same = Usability::Keep, On = Usability::Enable, Off = Usability::Disable;

template <int N>
constexpr AlertLayout Layout(const char* name, const ControlLayout (&controls)[N], const AlertLayout* base = nullptr,
                             int defaultButton = 0)
{
    return AlertLayout{name, base, controls, N, defaultButton};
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
// Nothing is on hold and nothing counts in the open: no resume button and no clock.
const ControlLayout OutgoingRefused[] = {
    {AnswerButton, Keep, Off},
    {IgnoreButton, Keep, On},
    {HoldCountdown, Hide, Same},
    {ResumeButton, Hide, Same},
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
// the answer button's place. Nothing is held, so there is nothing to resume and no clock: a
// hold countdown that V.90 calls allow runs unseen until its warning.
const ControlLayout DisconnectOnly[] = {
    {DisconnectButton, Show, Same},
    {AnswerButton, Hide, Same},
    {IgnoreButton, Show, On},
    {ResumeButton, Hide, Same},
    {HoldCountdown, Hide, Same},
    {DecisionCountdown, Hide, Same},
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
// Each layout that offers a choice gives the focus to its main one; staying online is the one
// that changes nothing, as Esc there.
const AlertLayout IncomingLayout = Layout("incoming", Incoming, nullptr, AnswerButton);
const AlertLayout RefusedLayout = Layout("refused", Refused, &IncomingLayout, IgnoreButton);
const AlertLayout OutgoingLayout = Layout("outgoing", Outgoing);
const AlertLayout OutgoingChoiceLayout = Layout("outgoing choice", OutgoingChoice, &OutgoingLayout, AnswerButton);
const AlertLayout OutgoingGrantedLayout = Layout("outgoing granted", OutgoingGranted);
const AlertLayout OutgoingManualLayout = Layout("outgoing manual", OutgoingManual);
const AlertLayout DisconnectOnlyLayout = Layout("disconnect only", DisconnectOnly, nullptr, IgnoreButton);
const AlertLayout OnHoldLayout = Layout("on hold", OnHold, nullptr, ResumeButton);
const AlertLayout IdleLayout = Layout("idle", Idle);
const AlertLayout ResumedLayout = {"resumed", &IdleLayout, nullptr, 0, 0};
const AlertLayout IgnoredLayout = Layout("ignored", Ignored);
const AlertLayout DecisionClockLayout = Layout("decision clock", DecisionClock);

const AlertLayout* const AlertLayouts[] = {
    &ToneLayout, &AnswerOfferedLayout, &AnswerRefusedLayout, &OutgoingRefusedLayout, &IncomingLayout,
    &RefusedLayout, &OutgoingLayout, &OutgoingChoiceLayout, &OutgoingGrantedLayout, &OutgoingManualLayout,
    &DisconnectOnlyLayout, &OnHoldLayout, &ResumedLayout, &IgnoredLayout, &IdleLayout, &DecisionClockLayout,
};
const int AlertLayoutCount = sizeof AlertLayouts / sizeof *AlertLayouts;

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

int LayoutDefaultButton(const AlertLayout& layout)
{
    if (layout.defaultButton)
        return layout.defaultButton;
    return layout.base ? LayoutDefaultButton(*layout.base) : 0;
}
