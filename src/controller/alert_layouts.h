// The alert window's layouts: which of its controls each step of a call shows, hides, enables
// or disables. The controller names a layout at each step and the screen applies it (see
// screen.h); the picture tool and the tests use the same tables, so a layout exists once.
#pragma once

enum class Visibility : unsigned char { Keep, Show, Hide };
enum class Usability : unsigned char { Keep, Enable, Disable };

struct ControlLayout {
    int control;
    Visibility visibility;
    Usability usability;
};

struct AlertLayout {
    const char* name;
    const AlertLayout* base; // applied first; null for none
    const ControlLayout* controls;
    int count;
    int defaultButton; // gets the focus and Enter when the layout is applied; 0: the base's, or none
};

// The call-waiting tone: the buttons are prepared while the window stays hidden.
extern const AlertLayout ToneLayout;
// The far modem's answer, before the presentation: the answer button offered or refused.
extern const AlertLayout AnswerOfferedLayout;
extern const AlertLayout AnswerRefusedLayout;
// An outgoing-call request that the far modem would not hold.
extern const AlertLayout OutgoingRefusedLayout;
// A waiting call presented: granted the countdowns (incoming), or not (refused).
extern const AlertLayout IncomingLayout;
extern const AlertLayout RefusedLayout;
// The user's outgoing-call request: the caller lines go; with the handset handled
// automatically the user then chooses between placing the call and cancelling it.
extern const AlertLayout OutgoingLayout;
extern const AlertLayout OutgoingChoiceLayout;
// The far modem granted the outgoing request: automatic and manual handset.
extern const AlertLayout OutgoingGrantedLayout;
extern const AlertLayout OutgoingManualLayout;
// An outgoing request answered without a hold: disconnecting, or staying online.
extern const AlertLayout DisconnectOnlyLayout;
// The modem holds the call.
extern const AlertLayout OnHoldLayout;
// The data connection resumed; the call was ignored; nothing is under way.
extern const AlertLayout ResumedLayout;
extern const AlertLayout IgnoredLayout;
extern const AlertLayout IdleLayout;
// The decision countdown starts showing.
extern const AlertLayout DecisionClockLayout;

// Every layout above, for the tests and the picture tool.
extern const AlertLayout* const AlertLayouts[];
extern const int AlertLayoutCount;

// What `layout` leaves `control` at, its base included: Keep where neither says.
Visibility LayoutVisibility(const AlertLayout& layout, int control);
Usability LayoutUsability(const AlertLayout& layout, int control);
// The button that `layout` (or its base) gives the focus to, or 0.
int LayoutDefaultButton(const AlertLayout& layout);
