// What a screen reader is told of each control of the alert window, in the resource module's
// words: who calls and how long there is to decide, the clocks in words, the caller lines with
// their labels, the buttons without their access marks.
#include "accessible.h"
#include "alert_window.h"
#include "spoken_plain.h"
#include "../../resources/ids.h"
#include "../controller/call_state.h"
#include "../frame/paths.h"
#include "../frame/wide_text.h"
#include <oleacc.h>

namespace {

enum { WORD_SIZE = 128 };

struct Loaded {
    wchar_t text[WORD_SIZE];
    explicit Loaded(int id) { LoadResStringW(id, text, WORD_SIZE); }
};

void Duration(wchar_t* out, size_t capacity, int32_t seconds)
{
    const Loaded minute(IDS_SPOKEN_MINUTE), minutes(IDS_SPOKEN_MINUTES), second(IDS_SPOKEN_SECOND),
        secondsWord(IDS_SPOKEN_SECONDS);
    ComposeDuration(out, capacity, seconds, DurationWords{minute.text, minutes.text, second.text, secondsWord.text});
}

void FillInOne(wchar_t* out, size_t capacity, int stringId, const wchar_t* value)
{
    const Loaded pattern(stringId);
    FillIn(out, capacity, pattern.text, &value, 1);
}

void ClockWords(wchar_t* out, size_t capacity, int stringId, int32_t seconds)
{
    wchar_t duration[WORD_SIZE];
    Duration(duration, WORD_SIZE, seconds);
    FillInOne(out, capacity, stringId, duration);
}

void Caller(wchar_t* out, size_t capacity)
{
    const Loaded privateShown(IDS_CALLER_PRIVATE), outOfAreaShown(IDS_CALLER_OUT_OF_AREA),
        unknownShown(IDS_CALLER_UNIDENTIFIED), privateSpoken(IDS_SPOKEN_PRIVATE),
        outOfAreaSpoken(IDS_SPOKEN_OUT_OF_AREA), unknownSpoken(IDS_SPOKEN_UNKNOWN);
    const IncomingCallRecord& call = callState.currentCall;
    wchar_t name[STRING_SIZE], number[STRING_SIZE];
    CallerNameWide(callState.ownName, call.name, name, STRING_SIZE);
    AnsiToWide(call.number, number, STRING_SIZE);
    ComposeCaller(out, capacity, name, number,
                  CallerWords{privateShown.text, outOfAreaShown.text, unknownShown.text, privateSpoken.text,
                              outOfAreaSpoken.text, unknownSpoken.text});
}

// A waiting call says who calls and how long there is to decide; everything else is what the
// status line shows, which is words already ("The hold ends in 20 seconds. ...").
void AlertDescription(wchar_t* out, size_t capacity)
{
    if (callState.alertMode == Deciding && !callState.outgoingCall) {
        wchar_t caller[STRING_SIZE];
        Caller(caller, STRING_SIZE);
        if (!callState.decisionTimerOn) {
            FillInOne(out, capacity, IDS_SPOKEN_INCOMING_NO_HOLD, caller);
            return;
        }
        wchar_t duration[WORD_SIZE];
        Duration(duration, WORD_SIZE, callState.decisionSecondsLeft);
        const Loaded pattern(IDS_SPOKEN_INCOMING);
        const wchar_t* values[] = {caller, duration};
        FillIn(out, capacity, pattern.text, values, 2);
        return;
    }
    GetDlgItemTextW(AlertWindow, StatusText, out, static_cast<int>(capacity));
}

// A clock that counts says its time in words; a stopped one nothing, whatever digits an
// earlier call left on it.
bool ClockName(int id, wchar_t* out, size_t capacity)
{
    const bool decision = id == DecisionCountdown;
    const bool running = decision ? callState.decisionTimerOn : callState.holdTimerOn;
    if (!running) {
        out[0] = 0;
        return true;
    }
    ClockWords(out, capacity, decision ? IDS_SPOKEN_DECISION_CLOCK : IDS_SPOKEN_HOLD_CLOCK,
               decision ? callState.decisionSecondsLeft : callState.holdSecondsLeft);
    return true;
}

// The four caller lines: each line's label and value together in its name ("Number: 5551234"),
// not the value in the object's value. Readers say a static text by its name and many skip
// its value, so a value there would be lost; the name line, which shows no label, gets one.
struct CallerLine {
    int control;
    int label;
    int format;
};
const CallerLine CallerLines[] = {
    {CallerNameText, IDS_LOG_NAME, IDS_CALLER_NAME},
    {CallerNumberText, IDS_LOG_NUMBER, IDS_CALLER_NUMBER},
    {CallDateText, IDS_LOG_DATE, IDS_CALL_DATE},
    {CallTimeText, IDS_LOG_TIME, IDS_CALL_TIME},
};

const CallerLine* FindCallerLine(int id)
{
    for (const CallerLine& line : CallerLines) {
        if (line.control == id)
            return &line;
    }
    return nullptr;
}

// What the line shows after its own label, if anything.
void CallerLineValue(HWND control, const CallerLine& line, wchar_t (&value)[STRING_SIZE])
{
    wchar_t shown[STRING_SIZE];
    GetWindowTextW(control, shown, STRING_SIZE);
    const Loaded format(line.format);
    LineValue(value, STRING_SIZE, format.text, shown);
}

// An empty line says nothing: its label alone would be read as if it were all there is.
bool CallerLineName(HWND control, int id, wchar_t* out, size_t capacity)
{
    const CallerLine* line = FindCallerLine(id);
    if (!line)
        return false;
    wchar_t value[STRING_SIZE];
    CallerLineValue(control, *line, value);
    out[0] = 0;
    if (value[0]) {
        const Loaded label(line->label);
        const wchar_t* values[] = {label.text, value};
        FillIn(out, capacity, L"%s: %s", values, 2);
    }
    return true;
}

bool IsButton(HWND control)
{
    wchar_t className[16] = L"";
    GetClassNameW(control, className, 16);
    return lstrcmpiW(className, L"Button") == 0;
}

} // namespace

bool SpokenName(HWND control, int id, wchar_t* out, size_t capacity)
{
    if (control == AlertWindow)
        return false;
    if (id == DecisionCountdown || id == HoldCountdown)
        return ClockName(id, out, capacity);
    if (id == AlertPicture) {
        AnsiToWide(paths.ProductTitle, out, capacity);
        return true;
    }
    if (CallerLineName(control, id, out, capacity))
        return true;
    if (IsButton(control)) {
        wchar_t text[STRING_SIZE];
        GetWindowTextW(control, text, STRING_SIZE);
        WithoutAccessMarks(out, capacity, text);
        return true;
    }
    return false;
}

bool SpokenHidden(HWND control, int id)
{
    const CallerLine* line = FindCallerLine(id);
    if (!line)
        return false;
    wchar_t value[STRING_SIZE];
    CallerLineValue(control, *line, value);
    return value[0] == 0;
}

bool SpokenDescription(int id, wchar_t* out, size_t capacity)
{
    if (id == 0) {
        AlertDescription(out, capacity);
        return true;
    }
    if (id == AlertPicture) {
        LoadResStringW(IDS_SPOKEN_PICTURE, out, static_cast<int>(capacity));
        return true;
    }
    return false;
}

// "Alt+A" for a button whose text marks A; the system's object says the same on Windows.
bool SpokenShortcut(HWND control, int, wchar_t* out, size_t capacity)
{
    if (!IsButton(control))
        return false;
    wchar_t text[STRING_SIZE];
    GetWindowTextW(control, text, STRING_SIZE);
    return ShortcutOfText(text, out, capacity);
}

LONG SpokenRole(HWND control, int id)
{
    if (control == AlertWindow)
        return ROLE_SYSTEM_DIALOG;
    if (id == AlertPicture)
        return ROLE_SYSTEM_GRAPHIC;
    return IsButton(control) ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_STATICTEXT;
}
