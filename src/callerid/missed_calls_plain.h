// Missed calls: waiting calls that ended without the user's decision (the decision time ran
// out, or a rule ignored them). Their count, the tray tip that shows it and the balloon that
// names each one, as plain values, without a window.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum {
    TRAY_TIP_SIZE = 128,       // the notification icon's tip, terminator included
    BALLOON_TEXT_SIZE = 256,   // the balloon's text
    BALLOON_TITLE_SIZE = 64,   // the balloon's title
};

// Value-initialised: nothing missed yet.
struct MissedCalls {
    int32_t count;
    uint32_t lastCall; // the call counted last, valid once `counted` is set
    bool counted;
};

// Counts the call `call` (any number that tells one call from the next) as missed, once: true
// when it was not counted before, so that its balloon is due. The count stops at its maximum.
bool CountMissedCall(MissedCalls& missed, uint32_t call);
// Opening the call log: the count starts again; the call counted last is not counted twice.
void ClearMissedCalls(MissedCalls& missed);

// The string that tells `count` missed calls: the singular for one, the plural otherwise.
// Both take the count as their one %d.
int MissedCallsStringId(int32_t count);

// The tip: the product's `title` alone when `missedText` is empty; otherwise the title, a line
// break and `missedText`, the title cut so that the count is always seen. Cut to `capacity`
// (TRAY_TIP_SIZE) and terminated.
void ComposeTrayTip(char* out, size_t capacity, const char* title, const char* missedText);

// The balloon's text for one missed caller: the name on one line and the number on the next,
// either alone when the other is empty or the same. The number is kept whole (63 characters at
// most), the name cut to what is left of `capacity` (BALLOON_TEXT_SIZE).
void ComposeMissedBalloon(char* out, size_t capacity, const char* number, const char* name);
// The same in wide characters, as the balloon is shown.
void ComposeMissedBalloon(wchar_t* out, size_t capacity, const wchar_t* number, const wchar_t* name);
