// What a screen reader gets from the alert window, read as one reads it: a WinEvent hook on
// this thread (out of context, so the events arrive through the message loop) records what it
// is told, and AccessibleObjectFromWindow reads the objects of the window and its controls.
#include "controller_rig.h"
#include "../../resources/ids.h"
#include "controller/call_state.h"
#include "controller/countdown.h"
#include "driver/names.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "controller/screen.h"
#include "ui/alert_window.h"
#include "moh.h"
#include "accessible_text.h"
#include <oleacc.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace rig;

namespace {

// What an accessibility tool reads of one window's object.
struct Read {
    std::string name, value, description, shortcut;
    long role = 0, state = 0;
};

Read ReadObject(HWND window)
{
    Read read;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object))) ||
        !object) {
        read.name = "<no object>";
        return read;
    }
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (object->get_accName(self, &text) == S_OK)
        read.name = TakeUtf8(text);
    text = nullptr;
    if (object->get_accValue(self, &text) == S_OK)
        read.value = TakeUtf8(text);
    text = nullptr;
    if (object->get_accDescription(self, &text) == S_OK)
        read.description = TakeUtf8(text);
    text = nullptr;
    if (object->get_accKeyboardShortcut(self, &text) == S_OK)
        read.shortcut = TakeUtf8(text);
    VARIANT answer;
    VariantInit(&answer);
    if (object->get_accRole(self, &answer) == S_OK && answer.vt == VT_I4)
        read.role = answer.lVal;
    VariantInit(&answer);
    if (object->get_accState(self, &answer) == S_OK && answer.vt == VT_I4)
        read.state = answer.lVal;
    object->Release();
    return read;
}

Read ReadControl(int id) { return ReadObject(GetDlgItem(AlertWindow, id)); }

// What the reader was told, in the order told: "alert: DESCRIPTION", "focus: NAME",
// "name: NAME", each read when the event arrives, as a reader reads it.
std::vector<std::string> heard;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (!AlertWindow || (window != AlertWindow && !IsChild(AlertWindow, window)) || object != OBJID_CLIENT ||
        child != CHILDID_SELF)
        return;
    if (event == EVENT_SYSTEM_ALERT)
        heard.push_back("alert: " + ReadObject(window).description);
    else if (event == EVENT_OBJECT_FOCUS)
        heard.push_back("focus: " + ReadObject(window).name);
    else if (event == EVENT_OBJECT_NAMECHANGE)
        heard.push_back("name: " + ReadObject(window).name);
}

// A call state at its start, the driver's time-outs set and the editor in front; nothing heard.
void FreshCall(int32_t handset)
{
    callState = CallState{};
    callState.linkReady = 1;
    callState.handsetMode = handset;
    DriverParams[PARAM_DECISION_TIMEOUT] = 30;
    DriverParams[PARAM_HOLD_TIMEOUT] = 120;
    DriverCallerId = "NAME = Jane Doe\r\nNMBR = 5551234\r\n";
    Pump(50);
    heard.clear();
}

class Reader : public Rig {
protected:
    void SetUp() override
    {
        Rig::SetUp();
        // The user works in another program when a call comes: the alert is activated by its
        // presentation, not before.
        editor = OtherProgramWindow("Editor");
        SetForegroundWindow(editor);
        hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Hear, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(nullptr, hook);
        FreshCall(Automatic);
    }
    void TearDown() override
    {
        UnhookWinEvent(hook);
        DestroyWindow(editor);
        Rig::TearDown();
    }
    HWINEVENTHOOK hook = nullptr;
    HWND editor = nullptr;
};

// What was heard since the last look, once the events have come through the loop.
std::vector<std::string> Heard()
{
    Pump(100);
    std::vector<std::string> told = heard;
    heard.clear();
    return told;
}

void WaitingCall(int32_t response)
{
    SendEvent(EVENT_CLASS_DIAG, DIAG_CALL_WAITING_TONE_DETECTED);
    SendEvent(EVENT_CLASS_REMOTE_RESPONSE, response);
}

void Command(int id) { SendMessageA(AlertWindow, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

void CallOnHold()
{
    WaitingCall(MOH_REMOTE_RESPONSE_ACK);
    Command(AnswerButton);
    SendEvent(EVENT_CLASS_MOH_STATE, MOH_STATE_WAIT_FOR_CALL_RESUME);
}

void OutgoingRequest()
{
    Command(CmdOutgoingCall);
    Pump(50);
}

// The hold ticks on until its warning (10 seconds before its end, by default).
void HoldWarning()
{
    CallOnHold();
    callState.holdSecondsLeft = settings.Timeout + 1;
    Heard();
    OnAlertTimer(HoldCountdownTimer);
}

} // namespace

// Every layout a user meets, reached as a call reaches it: what a reader is told (the alert
// with who calls and how long there is, then the button with the focus) and what it reads of
// the window afterwards.
TEST_F(Reader, EveryLayoutTellsTheAlertThenItsDefaultButton)
{
    const std::string incoming = "Incoming call from Jane Doe, 5551234, 30 seconds to decide";
    const std::string noHold = "Incoming call from Jane Doe, 5551234. This connection cannot be put on hold.";
    const struct {
        const char* layout;
        int32_t handset;
        const char* acceptV90;
        std::function<void()> before; // the steps before the one heard
        std::function<void()> reach;
        std::vector<std::string> told; // "?" before what may be heard or not
        std::string description; // read afterwards
        int focus;               // where the focus rests; 0 for the window itself
    } layouts[] = {
        {"a waiting call", Automatic, "0", [] {}, [] { WaitingCall(MOH_REMOTE_RESPONSE_ACK); },
         {"alert: " + incoming, "focus: Answer"}, incoming, AnswerButton},
        {"a waiting call that cannot be held", Automatic, "0", [] {}, [] { WaitingCall(MOH_REMOTE_RESPONSE_NACK); },
         {"alert: " + noHold, "focus: Ignore"}, noHold, IgnoreButton},
        {"on hold", Automatic, "0", [] { WaitingCall(MOH_REMOTE_RESPONSE_ACK); },
         [] {
             Command(AnswerButton);
             SendEvent(EVENT_CLASS_MOH_STATE, MOH_STATE_WAIT_FOR_CALL_RESUME);
         },
         {"focus: Resume"}, Res(IDS_STATUS_ON_HOLD), ResumeButton},
        {"the warning before the hold ends", Automatic, "0", [] {}, HoldWarning,
         {"name: 10 seconds left on hold", "alert: " + ResInt(IDS_STATUS_WARNING, 10), "focus: Resume"},
         ResInt(IDS_STATUS_WARNING, 10), ResumeButton},
        // No button is left: the window itself has the focus, and a reader says its title and
        // its description.
        {"back online", Automatic, "0", CallOnHold, [] { Command(ResumeButton); },
         {std::string("focus: ") + paths.ProductTitle}, Res(IDS_STATUS_RESUMED), 0},
        {"the own call granted", Automatic, "0", OutgoingRequest,
         [] {
             Command(AnswerButton);
             SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK);
         },
         {"alert: " + Res(IDS_STATUS_OUTGOING), "focus: Call"}, Res(IDS_STATUS_OUTGOING), AnswerButton},
        {"the own call refused", Automatic, "0", OutgoingRequest,
         [] {
             Command(AnswerButton);
             SendEvent(EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_TIMEDOUT);
         },
         // The window is active already: the layout's own move of the focus is heard first.
         {"?focus: Stay online", "alert: " + Res(IDS_OUTGOING_NO_HOLD), "focus: Stay online"},
         Res(IDS_OUTGOING_NO_HOLD), IgnoreButton},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.layout);
        FreshCall(layout.handset);
        SetIni("MOH", "AcceptV90", layout.acceptV90);
        layout.before();
        Heard();
        layout.reach();
        const std::vector<std::string> told = Heard();
        EXPECT_TRUE(MatchesSequence(layout.told, told)) << "expected:\n" << Dump(layout.told) << "heard:\n" << Dump(told);
        EXPECT_EQ(layout.description, ReadObject(AlertWindow).description);
        EXPECT_EQ(paths.ProductTitle, ReadObject(AlertWindow).name) << "the title stays the product's";
        EXPECT_EQ(ROLE_SYSTEM_DIALOG, ReadObject(AlertWindow).role);
        if (layout.focus) {
            EXPECT_EQ(GetDlgItem(AlertWindow, layout.focus), GetFocus());
            EXPECT_TRUE(ReadControl(layout.focus).state & STATE_SYSTEM_FOCUSED);
        } else {
            EXPECT_EQ(AlertWindow, GetFocus());
        }
        Command(IgnoreButton);
        SendEvent(EVENT_CLASS_DIAG, DIAG_PROT_LAYER_CONNECT);
        ShowWindow(AlertWindow, SW_HIDE);
        SetForegroundWindow(editor);
    }
}

// Every control of a waiting call's alert, in both languages: the caller lines with their
// labels, the clocks in words, the buttons without "&" and with their keys, the picture.
TEST_F(Reader, EveryControlHasANameInBothLanguages)
{
    struct Control {
        int id;
        std::string name;
        long role;
        std::string shortcut;
        long state; // the states that must be set
    };
    const struct {
        const char* module;
        std::string description;
        std::vector<Control> controls;
    } languages[] = {
        {MOH_DIST_DIR "/mohrc.dll",
         "Incoming call from Jane Doe, 5551234, 30 seconds to decide",
         {
             {CallerNameText, "Name: Jane Doe", ROLE_SYSTEM_STATICTEXT, "", 0},
             {CallerNumberText, "Number: 5551234", ROLE_SYSTEM_STATICTEXT, "", 0},
             {DecisionCountdown, "30 seconds left to decide", ROLE_SYSTEM_STATICTEXT, "", 0},
             {HoldCountdown, "2 minutes left on hold", ROLE_SYSTEM_STATICTEXT, "", STATE_SYSTEM_INVISIBLE},
             {AnswerButton, "Answer", ROLE_SYSTEM_PUSHBUTTON, "Alt+A", STATE_SYSTEM_FOCUSED},
             {IgnoreButton, "Ignore", ROLE_SYSTEM_PUSHBUTTON, "Alt+I", 0},
             {ResumeButton, "Resume", ROLE_SYSTEM_PUSHBUTTON, "Alt+R", STATE_SYSTEM_INVISIBLE},
             {AlertPicture, paths.ProductTitle, ROLE_SYSTEM_GRAPHIC, "", 0},
         }},
        {MOH_DIST_DIR "/languages/de/mohrc.dll",
         "Anruf von Jane Doe, 5551234, noch 30 Sekunden Bedenkzeit",
         {
             {CallerNameText, "Name: Jane Doe", ROLE_SYSTEM_STATICTEXT, "", 0},
             {CallerNumberText, "Nummer: 5551234", ROLE_SYSTEM_STATICTEXT, "", 0},
             {DecisionCountdown, "Noch 30 Sekunden Bedenkzeit", ROLE_SYSTEM_STATICTEXT, "", 0},
             {HoldCountdown, "Die Verbindung wird noch 2 Minuten gehalten", ROLE_SYSTEM_STATICTEXT, "",
              STATE_SYSTEM_INVISIBLE},
             {AnswerButton, "Annehmen", ROLE_SYSTEM_PUSHBUTTON, "Alt+A", STATE_SYSTEM_FOCUSED},
             {IgnoreButton, "Ignorieren", ROLE_SYSTEM_PUSHBUTTON, "Alt+I", 0},
             {AlertPicture, paths.ProductTitle, ROLE_SYSTEM_GRAPHIC, "", 0},
         }},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.module);
        const ResourceLanguage speaking(language.module);
        ASSERT_TRUE(speaking.Loaded());
        FreshCall(Automatic);
        WaitingCall(MOH_REMOTE_RESPONSE_ACK);
        Pump(50);
        EXPECT_EQ(language.description, ReadObject(AlertWindow).description);
        for (const Control& control : language.controls) {
            SCOPED_TRACE("control " + std::to_string(control.id));
            const Read read = ReadControl(control.id);
            EXPECT_EQ(control.name, read.name);
            EXPECT_EQ(control.role, read.role);
            EXPECT_EQ(control.shortcut, read.shortcut);
            EXPECT_EQ(control.state, read.state & control.state);
        }
        // Date and time: the label, then what the line shows after its own.
        char date[64] = "";
        GetDlgItemTextA(AlertWindow, CallDateText, date, sizeof date);
        EXPECT_EQ(Res(IDS_LOG_DATE) + ": " + callState.currentCall.date, ReadControl(CallDateText).name) << date;
        EXPECT_EQ(Res(IDS_LOG_TIME) + ": " + callState.currentCall.time, ReadControl(CallTimeText).name);
        EXPECT_EQ(Res(IDS_SPOKEN_PICTURE), ReadControl(AlertPicture).description);
        Command(IgnoreButton);
        // The lines emptied: none says its label alone.
        ClearCallerLines();
        EXPECT_EQ("", ReadControl(CallerNumberText).name);
        EXPECT_EQ("", ReadControl(DecisionCountdown).name) << "a stopped clock says nothing";
    }
}

// A caller line with nothing after its label is passed over by the tools, as a hidden control
// is, and says nothing, while the screen keeps it shown; a line with a value is read.
TEST_F(Reader, AnEmptyCallerLineIsNotRead)
{
    const int lines[] = {CallerNameText, CallerNumberText, CallDateText, CallTimeText};
    const struct {
        const char* situation;
        const char* callerId;
        std::function<void()> reach;
        std::vector<int> empty;
    } situations[] = {
        {"a caller without a name", "NMBR = 5551234\r\n", [] { WaitingCall(MOH_REMOTE_RESPONSE_ACK); },
         {CallerNameText}},
        {"on hold", "NAME = Jane Doe\r\nNMBR = 5551234\r\n", CallOnHold, {CallerNameText, CallerNumberText,
                                                                             CallDateText, CallTimeText}},
        {"back online", "NAME = Jane Doe\r\nNMBR = 5551234\r\n",
         [] {
             CallOnHold();
             Command(ResumeButton);
         },
         {CallerNameText, CallerNumberText, CallDateText, CallTimeText}},
    };
    for (const auto& situation : situations) {
        SCOPED_TRACE(situation.situation);
        FreshCall(Automatic);
        DriverCallerId = situation.callerId;
        situation.reach();
        Pump(50);
        for (int id : lines) {
            SCOPED_TRACE("line " + std::to_string(id));
            const bool empty = std::find(situation.empty.begin(), situation.empty.end(), id) != situation.empty.end();
            const Read read = ReadControl(id);
            EXPECT_TRUE(ControlVisible(id)) << "the screen shows the line as before";
            EXPECT_EQ(empty, (read.state & STATE_SYSTEM_INVISIBLE) != 0);
            EXPECT_EQ(empty, read.name.empty()) << read.name;
        }
        SendEvent(EVENT_CLASS_DIAG, DIAG_IDLE);
    }
}

// Who calls, as the description says it: never the exchange's markers, a name said once.
TEST_F(Reader, TheDescriptionNamesEveryKindOfCaller)
{
    const struct {
        const char* callerId;
        const char* caller;
    } callers[] = {
        {"NAME = Jane Doe\r\nNMBR = 5551234\r\n", "Jane Doe, 5551234"},
        {"NMBR = 5551234\r\n", "5551234"},
        {"NAME = Jane Doe\r\n", "Jane Doe"},
        {"NAME = P\r\nNMBR = P\r\n", "a caller who withholds the number"},
        {"NAME = Jane Doe\r\nNMBR = P\r\n", "Jane Doe"},
        {"NMBR = O\r\n", "a caller whose number is not available"},
        {"", "an unknown caller"},
    };
    for (const auto& caller : callers) {
        SCOPED_TRACE(caller.callerId);
        FreshCall(Automatic);
        DriverCallerId = caller.callerId;
        WaitingCall(MOH_REMOTE_RESPONSE_ACK);
        const std::vector<std::string> told = Heard();
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(std::string("alert: Incoming call from ") + caller.caller + ", 30 seconds to decide", told.front());
        Command(IgnoreButton);
    }
}

// The clocks tell their seconds every ten, then each of the last five, once each however
// often they are drawn; a clock nobody sees tells nothing.
TEST_F(Reader, TheClocksTellTheirSecondsByTheRule)
{
    WaitingCall(MOH_REMOTE_RESPONSE_ACK);
    Heard();
    std::vector<std::string> decision;
    for (int tick = 0; tick < 29; ++tick) {
        OnAlertTimer(DecisionCountdownTimer);
        for (const std::string& told : Heard())
            decision.push_back(told);
    }
    EXPECT_EQ((std::vector<std::string>{"name: 20 seconds left to decide", "name: 10 seconds left to decide",
                                        "name: 5 seconds left to decide", "name: 4 seconds left to decide",
                                        "name: 3 seconds left to decide", "name: 2 seconds left to decide",
                                        "name: 1 second left to decide"}),
              decision);

    FreshCall(Automatic);
    CallOnHold();
    callState.holdSecondsLeft = 101;
    settings.Timeout = 10;
    Heard();
    OnAlertTimer(HoldCountdownTimer);
    EXPECT_EQ((std::vector<std::string>{"name: 1 minute 40 seconds left on hold"}), Heard());
    for (int tick = 0; tick < 9; ++tick)
        OnAlertTimer(HoldCountdownTimer);
    EXPECT_EQ((std::vector<std::string>{}), Heard());
    OnAlertTimer(HoldCountdownTimer);
    EXPECT_EQ((std::vector<std::string>{"name: 1 minute 30 seconds left on hold"}), Heard());
    // The warning's blink draws the clock again and again: only a tick tells.
    callState.holdSecondsLeft = 11;
    OnAlertTimer(HoldCountdownTimer);
    Heard();
    for (int blink = 0; blink < 4; ++blink)
        OnAlertTimer(WarningBlinkTimer);
    EXPECT_EQ((std::vector<std::string>{}), Heard());
    EXPECT_EQ("10 seconds left on hold", ReadControl(HoldCountdown).name);

    // While the user decides, the hold runs unseen and says nothing.
    FreshCall(Automatic);
    WaitingCall(MOH_REMOTE_RESPONSE_ACK);
    callState.holdSecondsLeft = 21;
    Heard();
    OnAlertTimer(HoldCountdownTimer);
    EXPECT_EQ((std::vector<std::string>{}), Heard());
    Command(IgnoreButton);
}
