// What an accessibility tool reads of the plug-in's windows, for scenarios: the objects of a
// window and its controls as AccessibleObjectFromWindow gives them, and the WinEvents a screen
// reader hears, through an out-of-context hook on the host's main thread, whose waits pump
// its messages and so take the events.
#include "host.h"
#include "real_input.h"
#include "runner.h"
#include "timeline.h"
#include "pump.h"
#include "accessible_text.h"
#include <oleacc.h>
#include <vector>

namespace {

struct Heard {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};

struct Hearing {
    HWINEVENTHOOK Hook;
    std::vector<Heard> Events;
    size_t Cursor; // where the next "expect winevent" looks from: the last mark, or after the last one found
} hearing{};

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (event == EVENT_SYSTEM_ALERT || event == EVENT_OBJECT_FOCUS || event == EVENT_OBJECT_NAMECHANGE)
        hearing.Events.push_back(Heard{event, window, object, child});
}

const struct {
    const char* word;
    DWORD event;
} EventWords[] = {
    {"alert", EVENT_SYSTEM_ALERT},
    {"focus", EVENT_OBJECT_FOCUS},
    {"namechange", EVENT_OBJECT_NAMECHANGE},
};

const char* EventWord(DWORD event)
{
    for (const auto& e : EventWords)
        if (e.event == event)
            return e.word;
    return "?";
}

// The roles the plug-in's windows have, by the words a scenario uses for them.
const struct {
    const char* word;
    long role;
} RoleWords[] = {
    {"dialog", ROLE_SYSTEM_DIALOG},   {"pushbutton", ROLE_SYSTEM_PUSHBUTTON}, {"statictext", ROLE_SYSTEM_STATICTEXT},
    {"graphic", ROLE_SYSTEM_GRAPHIC}, {"client", ROLE_SYSTEM_CLIENT},         {"window", ROLE_SYSTEM_WINDOW},
    {"checkbutton", ROLE_SYSTEM_CHECKBUTTON}, {"text", ROLE_SYSTEM_TEXT},     {"list", ROLE_SYSTEM_LIST},
};

std::string RoleWord(long role)
{
    for (const auto& r : RoleWords)
        if (r.role == role)
            return r.word;
    return std::to_string(role);
}

// One property of `window`'s object: name, value, description, role or shortcut.
bool ReadProperty(HWND window, const std::string& what, std::string* text, std::string* error)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object))) ||
        !object)
        return Error(error, "no accessible object for " + Describe(window));
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR answer = nullptr;
    HRESULT result = E_INVALIDARG;
    if (what == "name")
        result = object->get_accName(self, &answer);
    else if (what == "value")
        result = object->get_accValue(self, &answer);
    else if (what == "description")
        result = object->get_accDescription(self, &answer);
    else if (what == "shortcut")
        result = object->get_accKeyboardShortcut(self, &answer);
    else if (what == "role") {
        VARIANT role;
        VariantInit(&role);
        result = object->get_accRole(self, &role);
        *text = result == S_OK && role.vt == VT_I4 ? RoleWord(role.lVal) : "";
        VariantClear(&role);
    } else {
        object->Release();
        return Error(error, "no such property: " + what + " (name, value, description, role, shortcut)");
    }
    if (what != "role")
        *text = result == S_OK ? TakeUtf8(answer) : "";
    object->Release();
    return true;
}

// WINDOW and CONTROL as the real-input commands name them; "self" is the window itself.
bool FindTarget(const std::string& windowName, const std::string& control, HWND* target, std::string* error)
{
    HWND window;
    if (!WaitForWindow(windowName, &window, error))
        return false;
    if (control == "self") {
        *target = window;
        return true;
    }
    WaitUntil([&] { return (*target = FindControl(window, control)) != nullptr; }, StepTimeoutMs());
    return *target ? true : Error(error, "no control " + control + " in " + Describe(window));
}

std::string Told(const Heard& heard)
{
    return std::string(EventWord(heard.event)) + " " + Describe(heard.window) +
           (heard.object == OBJID_CLIENT ? "" : " object " + std::to_string(heard.object));
}

// The events heard since the mark, for a failure message.
std::string HeardSinceMark()
{
    std::string told;
    for (size_t i = hearing.Cursor; i < hearing.Events.size(); ++i)
        told += "; " + Told(hearing.Events[i]);
    return told.empty() ? "nothing heard" : "heard" + told.substr(1);
}

long FindHeard(DWORD event, HWND target)
{
    for (size_t i = hearing.Cursor; i < hearing.Events.size(); ++i) {
        const Heard& h = hearing.Events[i];
        if (h.event == event && h.window == target && (h.object == OBJID_CLIENT || h.object == OBJID_WINDOW) &&
            h.child == CHILDID_SELF)
            return static_cast<long>(i);
    }
    return -1;
}

// w: KIND WINDOW [CONTROL]
bool EventAndTarget(const Words& w, DWORD* event, HWND* target, std::string* error)
{
    *event = 0;
    for (const auto& e : EventWords)
        if (w[0] == e.word)
            *event = e.event;
    if (!*event)
        return Error(error, "no such event: " + w[0] + " (alert, focus, namechange)");
    return FindTarget(w[1], w.size() > 2 ? w[2] : "self", target, error);
}

} // namespace

void StartHearing()
{
    // The objects come marshalled from the plug-in's thread.
    CoInitialize(nullptr);
    hearing.Hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_OBJECT_NAMECHANGE, nullptr, Hear, GetCurrentProcessId(),
                                   0, WINEVENT_OUTOFCONTEXT);
}

void MarkHeard()
{
    // Events raised before the mark may still wait in the queue.
    PumpFor(50);
    hearing.Cursor = hearing.Events.size();
}

// w: WINDOW CONTROL name|value|description|role|shortcut "TEXT"
bool ExpectAccessible(const Words& w, std::string* error)
{
    HWND target;
    if (!FindTarget(w[0], w[1], &target, error))
        return false;
    std::string text, why;
    auto reads = [&] {
        why.clear();
        return ReadProperty(target, w[2], &text, &why) && GlobMatch(w[3].c_str(), text.c_str());
    };
    if (WaitUntil(reads, StepTimeoutMs())) {
        Say("      %s reads \"%s\"", w[2].c_str(), text.c_str());
        return true;
    }
    return Error(error, why.empty() ? "its " + w[2] + " reads \"" + text + "\"" : why);
}

// w: alert|focus|namechange WINDOW [CONTROL]; in order since the last mark.
bool ExpectWinEvent(const Words& w, std::string* error)
{
    if (!hearing.Hook)
        return Error(error, "no WinEvent hook could be set");
    DWORD event;
    HWND target;
    if (!EventAndTarget(w, &event, &target, error))
        return false;
    long found = -1;
    WaitUntil([&] { return (found = FindHeard(event, target)) >= 0; }, StepTimeoutMs());
    if (found < 0)
        return Error(error, "no " + w[0] + " of " + Describe(target) + ": " + HeardSinceMark());
    Say("      heard %s", Told(hearing.Events[found]).c_str());
    hearing.Cursor = static_cast<size_t>(found) + 1;
    return true;
}

bool ExpectNoWinEvent(const Words& w, std::string* error)
{
    DWORD event;
    HWND target;
    if (!EventAndTarget(w, &event, &target, error))
        return false;
    PumpFor(50);
    long found = FindHeard(event, target);
    return found < 0 ? true : Error(error, "heard " + Told(hearing.Events[found]));
}
