// The scenario verbs that drive the plug-in as a person would, on the real desktop: clicks on
// its tray icon, on the controls of its windows and on its menu's items, keys to the window in
// front, pictures of the screen, and the windows that are open.
#include "real_input.h"
#include "host.h"
#include "timeline.h"
#include "capture.h"
#include "../../resources/ids.h"
#include <shellapi.h>
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

typedef std::vector<std::string> Words;

bool Error(std::string* error, const std::string& text)
{
    *error = text;
    return false;
}

POINT Centre(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::string Where(POINT at)
{
    return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

// A click lands on whatever is on top at that point, as for a user; a covered or disabled
// target is a failure of its own rather than a click that silently does nothing.
bool CheckClickable(HWND window, HWND control, POINT at, std::string* error)
{
    HWND hit = WindowFromPoint(at);
    if (!hit || GetAncestor(hit, GA_ROOT) != GetAncestor(window, GA_ROOT))
        return Error(error, Where(at) + " is covered by " +
                                (hit ? Describe(GetAncestor(hit, GA_ROOT)) : std::string("nothing")));
    if (!IsWindowEnabled(window))
        return Error(error, "its window " + Describe(window) + " is disabled");
    if (control && !IsWindowEnabled(control))
        return Error(error, Describe(control) + " is disabled");
    return true;
}

// Where input goes now, for a click that went astray.
std::string InputState()
{
    POINT at{};
    GetCursorPos(&at);
    HWND under = WindowFromPoint(at);
    std::string state = "the pointer is at " + Where(at) + " over " + (under ? Describe(under) : std::string("nothing"));
    GUITHREADINFO plugin{}, front{};
    plugin.cbSize = front.cbSize = sizeof plugin;
    if (GetGUIThreadInfo(PluginThreadId(), &plugin))
        state += "; the plug-in's thread has active " + (plugin.hwndActive ? Describe(plugin.hwndActive) : "none") +
                 ", capture " + (plugin.hwndCapture ? Describe(plugin.hwndCapture) : "none") +
                 (plugin.flags & GUI_INMENUMODE ? ", a menu" : "");
    if (GetGUIThreadInfo(0, &front) && front.hwndCapture)
        state += "; the foreground thread's capture is " + Describe(front.hwndCapture);
    return state;
}

// The thread that owns `window` took the click; for the plug-in's windows, also what it set off.
bool Settle(HWND window, const Taken& before, std::string* error)
{
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (thread != PluginThreadId()) {
        PumpFor(200);
        return true;
    }
    if (!WaitUntilTaken(before, false, 1, StepTimeoutMs()))
        return Error(error, "the plug-in's thread did not take the click within " +
                                std::to_string(StepTimeoutMs()) + " ms; " + InputState());
    return true;
}

// ---- keys by name

bool ParseKey(const std::string& word, UINT* vk, UINT* modifiers)
{
    static const struct {
        const char* name;
        UINT vk;
    } keys[] = {
        {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE}, {"Tab", VK_TAB}, {"Space", VK_SPACE},
        {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Home", VK_HOME}, {"End", VK_END},
        {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT}, {"Up", VK_UP}, {"Down", VK_DOWN},
        {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Menu", VK_APPS},
    };
    static const struct {
        const char* name;
        UINT modifier;
    } held[] = {{"Alt+", MOD_ALT}, {"Ctrl+", MOD_CONTROL}, {"Shift+", MOD_SHIFT}};
    std::string key = word;
    *modifiers = 0;
    for (bool more = true; more;) {
        more = false;
        for (const auto& m : held)
            if (key.size() > strlen(m.name) && lstrcmpiA(key.substr(0, strlen(m.name)).c_str(), m.name) == 0) {
                *modifiers |= m.modifier;
                key = key.substr(strlen(m.name));
                more = true;
            }
    }
    for (const auto& named : keys)
        if (lstrcmpiA(key.c_str(), named.name) == 0) {
            *vk = named.vk;
            return true;
        }
    char* end;
    long number = key.size() > 1 && (key[0] == 'F' || key[0] == 'f') ? strtol(key.c_str() + 1, &end, 10) : 0;
    if (number >= 1 && number <= 12 && !*end) {
        *vk = VK_F1 + static_cast<UINT>(number - 1);
        return true;
    }
    if (key.size() == 1 && isalnum(static_cast<unsigned char>(key[0]))) {
        *vk = static_cast<UINT>(toupper(static_cast<unsigned char>(key[0])));
        return true;
    }
    return false;
}

// Keys went to the window in front; once the plug-in's thread, when it is the one in front, has
// taken all `presses`, whatever they set off is done.
bool SettleKeys(HWND front, const Taken& before, LONG presses)
{
    if (!front || GetWindowThreadProcessId(front, nullptr) != PluginThreadId()) {
        PumpFor(200);
        return true;
    }
    if (!WaitUntilTaken(before, true, presses, StepTimeoutMs()))
        Say("      (the plug-in's thread took fewer than %ld key presses: the focus moved)", presses);
    return true;
}

} // namespace

// Wine's notification area takes no keyboard focus (there is no Win+B), so the host plays the
// shell's part for a key on the focused icon: the notifications of version 3 (the icon's id
// first, the event second), sent as the shell sends them, as notifications. Enter gives
// NIN_KEYSELECT twice, Space once, the menu key and Shift+F10 WM_CONTEXTMENU.
bool DoTrayKey(const std::string& key, std::string* error)
{
    std::vector<UINT> events;
    if (key == "enter")
        events = {NIN_KEYSELECT, NIN_KEYSELECT};
    else if (key == "space")
        events = {NIN_KEYSELECT};
    else if (key == "menu")
        events = {WM_CONTEXTMENU};
    else
        return Error(error, "tray key enter|space|menu");
    if (!WatchPluginThread(error))
        return false;
    // The icon is found as for a click, which also tells its id: the shell knows both.
    RECT cell;
    size_t first = TrayNoteCount();
    if (!FindTrayIcon(&cell, StepTimeoutMs(), error))
        return false;
    HWND alert = FindAlertWindow();
    UINT iconId = 0;
    for (const TrayNote& note : TrayNotesSince(first))
        if (note.window == alert)
            iconId = note.iconId;
    Say("      the plug-in's icon %u has the notification area's focus", iconId);
    ForgetImageAnswers();
    first = TrayNoteCount();
    for (UINT event : events)
        if (!SendNotifyMessageW(alert, WM_TRAYNOTIFY, iconId, event))
            return Error(error, "the notification did not go (error " + std::to_string(GetLastError()) + ")");
    const bool heard = WaitUntil([&] {
        size_t count = 0;
        for (const TrayNote& note : TrayNotesSince(first))
            count += note.window == alert && note.mouseMessage == events.back();
        return count >= events.size();
    }, StepTimeoutMs());
    PumpFor(100); // what it set off, for the record below
    for (const TrayNote& note : TrayNotesSince(first))
        Say("      the alert window got %s, %s", MouseMessageName(note.mouseMessage).c_str(),
            DeliveryName(note.how).c_str());
    if (!heard)
        return Error(error, "the alert window took no " + MouseMessageName(events.back()) + " within " +
                                std::to_string(StepTimeoutMs()) + " ms");
    return true;
}

bool DoTray(const Words& w, std::string* error)
{
    const std::string& how = w[0];
    if (how == "key" && w.size() == 2)
        return DoTrayKey(w[1], error);
    if (how != "right" && how != "left" && how != "double")
        return Error(error, "tray right|left|double | tray key enter|space|menu");
    if (!WatchPluginThread(error))
        return false;
    RECT cell;
    if (!FindTrayIcon(&cell, StepTimeoutMs(), error))
        return false;
    POINT at = Centre(cell);
    Say("      the plug-in's icon is at %s in the notification area", Where(at).c_str());
    ForgetImageAnswers();
    size_t first = TrayNoteCount();
    HWND alert = FindAlertWindow();
    const UINT awaited = how == "right" ? WM_RBUTTONDOWN : how == "left" ? WM_LBUTTONUP : WM_LBUTTONDBLCLK;
    auto hear = [&] {
        return WaitUntil([&] {
            for (const TrayNote& note : TrayNotesSince(first))
                if (note.window == alert && note.mouseMessage == awaited)
                    return true;
            return false;
        }, StepTimeoutMs());
    };
    bool heard;
    if (how == "right") {
        // Released once the shell has told the icon's owner, as a hand takes its time.
        if (!PressButton(true, true, error))
            return false;
        heard = hear();
        if (!PressButton(true, false, error))
            return false;
    } else {
        if (!(how == "left" ? ClickAt(at, false, error) : DoubleClickAt(at, error)))
            return false;
        heard = hear();
    }
    PumpFor(100); // the messages that follow it, for the record below
    for (const TrayNote& note : TrayNotesSince(first))
        if (note.mouseMessage != WM_MOUSEMOVE)
            Say("      the %s got %s from the shell, %s", note.window == alert ? "alert window" : "plug-in's window",
                MouseMessageName(note.mouseMessage).c_str(), DeliveryName(note.how).c_str());
    if (!heard)
        return Error(error, "the shell told the alert window no " + MouseMessageName(awaited) +
                                " within " + std::to_string(StepTimeoutMs()) + " ms");
    return true;
}

bool DoClick(const Words& w, std::string* error)
{
    if (!WatchPluginThread(error))
        return false;
    HWND window;
    if (!WaitForWindow(w[0], &window, error))
        return false;
    HWND control = nullptr;
    RECT rect;
    std::string label;
    if (w[0] == "menu") {
        MenuItem item;
        if (!FindMenuItem(window, w[1], &item, error))
            return false;
        if (item.grayed)
            return Error(error, "\"" + item.caption + "\" is grayed");
        rect = item.rect;
        label = "\"" + item.caption + "\"";
    } else {
        WaitUntil([&] { return (control = FindControl(window, w[1])) != nullptr; }, StepTimeoutMs());
        if (!control)
            return Error(error, "no control " + w[1] + " in " + Describe(window));
        GetWindowRect(control, &rect);
        label = Describe(control);
    }
    POINT at = Centre(rect);
    if (!CheckClickable(window, control, at, error))
        return false;
    Say("      %s of %s at %s", label.c_str(), Describe(window).c_str(), Where(at).c_str());
    Taken before = TakenSoFar();
    return ClickAt(at, false, error) && Settle(window, before, error);
}

bool DoKeys(const Words& w, std::string* error)
{
    if (PluginRunning() && !WatchPluginThread(error))
        return false;
    std::vector<std::pair<UINT, UINT>> keys;
    LONG presses = 0;
    for (const std::string& word : w) {
        UINT vk, modifiers;
        if (!ParseKey(word, &vk, &modifiers))
            return Error(error, "not a key: " + word + " (Enter, Esc, Tab, Space, Up, F1, Alt+F4, a, ...)");
        keys.push_back({vk, modifiers});
        presses += 1 + ((modifiers & MOD_ALT) != 0) + ((modifiers & MOD_CONTROL) != 0) + ((modifiers & MOD_SHIFT) != 0);
    }
    HWND front = GetForegroundWindow();
    Say("      to %s in front", front ? Describe(front).c_str() : "no window");
    Taken before = TakenSoFar();
    for (const auto& key : keys)
        if (!PressKey(key.first, key.second, error))
            return false;
    return SettleKeys(front, before, presses);
}

bool DoType(const Words& w, std::string* error)
{
    if (PluginRunning() && !WatchPluginThread(error))
        return false;
    HWND front = GetForegroundWindow();
    Say("      to %s in front", front ? Describe(front).c_str() : "no window");
    Taken before = TakenSoFar();
    LONG presses = 0;
    // The text is UTF-8: a letter no key of the layout makes goes as a character of its own.
    wchar_t wide[1024];
    int units = MultiByteToWideChar(CP_UTF8, 0, w[0].data(), static_cast<int>(w[0].size()), wide, 1024);
    for (int i = 0; i < units; ++i) {
        if (wide[i] < 0x80) {
            if (!TypeCharacter(static_cast<char>(wide[i]), &presses, error))
                return false;
            continue;
        }
        INPUT typed[2] = {};
        for (int j = 0; j < 2; ++j) {
            typed[j].type = INPUT_KEYBOARD;
            typed[j].ki.wScan = wide[i];
            typed[j].ki.dwFlags = KEYEVENTF_UNICODE | (j ? KEYEVENTF_KEYUP : 0);
        }
        if (SendInput(2, typed, sizeof typed[0]) != 2)
            return Error(error, "the keys were not sent");
        ++presses;
    }
    return SettleKeys(front, before, presses);
}

bool DoScreen(const Words& w, std::string* error)
{
    enum { MARGIN = 8 };
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT part = screen;
    if (w.size() > 1) {
        part = RECT{screen.right, screen.bottom, 0, 0};
        for (size_t i = 1; i < w.size(); ++i) {
            RECT rect;
            HWND window;
            if (w[i] == "tray") {
                rect = LastTrayIcon();
                if (IsRectEmpty(&rect))
                    return Error(error, "no tray icon found yet (a tray click finds it)");
            } else if (!WaitForWindow(w[i], &window, error) || !GetWindowRect(window, &rect)) {
                return false;
            } else if (IsIconic(window)) {
                Say("      (%s is minimized)", Describe(window).c_str());
                continue;
            }
            UnionRect(&part, &part, &rect);
        }
        InflateRect(&part, MARGIN, MARGIN);
        if (!IntersectRect(&part, &part, &screen))
            return Error(error, "nothing of those windows is on the screen");
    }
    PumpFor(300); // what was just shown has painted itself
    if (!SaveScreenPng(part, w[0].c_str()))
        return Error(error, "cannot write " + w[0]);
    Say("      picture of the screen from %s to %s in %s", Where(POINT{part.left, part.top}).c_str(),
        Where(POINT{part.right, part.bottom}).c_str(), w[0].c_str());
    return true;
}

bool ExpectWindow(const Words& w, std::string* error)
{
    HWND window;
    if (!WaitForWindow(w[0], &window, error))
        return false;
    if (IsIconic(window))
        return Error(error, Describe(window) + " is minimized");
    Say("      %s", Describe(window).c_str());
    return true;
}

bool ExpectNoWindow(const Words& w, std::string* error)
{
    if (!KnownWindowName(w[0]))
        return Error(error, "no window called " + w[0] + " (" + WindowNames + ")");
    HWND window = nullptr;
    if (WaitUntil([&] { return (window = FindNamedWindow(w[0])) == nullptr; }, StepTimeoutMs()))
        return true;
    return Error(error, Describe(window) + " is still open");
}

// The UI library asked the alert window for the item's image while the menu opened, and
// the answer names one: an icon, or an image list's entry.
bool ExpectMenuImage(const Words& w, std::string* error)
{
    HWND window;
    MenuItem item;
    if (!WaitForWindow("menu", &window, error) || !FindMenuItem(window, w[0], &item, error))
        return false;
    bool asked = false;
    for (const ImageAnswer& answer : ImageAnswers()) {
        if (answer.commandId != item.id)
            continue;
        asked = true;
        if ((answer.kind == 1 || answer.kind == 2) && answer.source) {
            Say("      \"%s\": %s 0x%x%s", item.caption.c_str(), answer.kind == 1 ? "icon" : "image list",
                answer.source, answer.kind == 2 ? (", entry " + std::to_string(answer.index)).c_str() : "");
            return true;
        }
        char left[64];
        snprintf(left, sizeof left, "kind %u, source 0x%x", answer.kind, answer.source);
        *error = "\"" + item.caption + "\" was left without an image (" + left + ")";
    }
    if (!asked)
        return Error(error, "the UI library did not ask for the image of \"" + item.caption + "\"");
    return false;
}
