// The expectations of a scenario: "expect" and "expect-no" with each of their forms. They move
// one cursor through the timeline, so that "expect" lines also check the order of what they name.
#include "runner.h"
#include "host.h"
#include "real_input.h"
#include "timeline.h"
#include <algorithm>
#include <stdlib.h>

namespace {

bool ExpectLine(EntryKind kind, const std::string& pattern, std::string* error)
{
    long found = -1;
    WaitUntil([&] { return (found = FindEntry(kind, pattern, run.cursor)) >= 0; }, run.timeoutMs);
    if (found < 0)
        return Error(error, std::string("no such ") + KindPrefix(kind) + " line within " +
                                std::to_string(run.timeoutMs) + " ms");
    run.cursor = static_cast<size_t>(found) + 1;
    return true;
}

bool ExpectNoLine(EntryKind kind, const std::string& pattern, std::string* error)
{
    long found = FindEntry(kind, pattern, run.cursor);
    if (found >= 0)
        return Error(error, "recorded: " + TimelineEntry(static_cast<size_t>(found)).message);
    return true;
}

bool ExpectExit(const std::string& text, std::string* error)
{
    long long wanted;
    if (!ParseInt(text, INT32_MIN, INT32_MAX, &wanted))
        return Error(error, "not an exit value: " + text);
    int32_t result = 0;
    if (!WaitUntil([&] { return PluginReturned(&result); }, run.timeoutMs))
        return Error(error, "CreateMOH has not returned within " + std::to_string(run.timeoutMs) + " ms");
    if (result != wanted)
        return Error(error, "CreateMOH returned " + std::to_string(result));
    return true;
}

DWORD Attributes(const std::string& path)
{
    return GetFileAttributesA(path.c_str());
}

// w: "ini", SECTION, KEY.
bool ReadIni(const Words& w, std::string* value)
{
    char text[1024];
    static const char absent[] = "\x01" "absent";
    GetPrivateProfileStringA(w[1].c_str(), w[2].c_str(), absent, text, sizeof text, SettingsPath().c_str());
    *value = text;
    return *value != absent;
}

bool ExpectFile(const Words& w, std::string* error)
{
    auto isFile = [&] {
        DWORD a = Attributes(w[0]);
        return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
    };
    return WaitUntil(isFile, run.timeoutMs) ? true : Error(error, "no file");
}

bool ExpectFolder(const Words& w, std::string* error)
{
    DWORD a = Attributes(w[0]);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) ? true : Error(error, "no folder");
}

bool ExpectWritable(const Words& w, std::string* error)
{
    DWORD a = Attributes(w[0]);
    if (a == INVALID_FILE_ATTRIBUTES)
        return Error(error, "no file");
    if (a & FILE_ATTRIBUTE_READONLY)
        return Error(error, "read-only");
    HANDLE file = CreateFileA(w[0].c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Error(error, "cannot be opened for writing");
    CloseHandle(file);
    return true;
}

bool ExpectIni(const Words& w, std::string* error)
{
    std::string value;
    if (!ReadIni({"ini", w[0], w[1]}, &value))
        return Error(error, "no such key in " + SettingsPath());
    return value == w[2] ? true : Error(error, "the value is \"" + value + "\"");
}

bool ExpectModule(const Words& w, std::string* error)
{
    return ModuleLoaded(w[0]) ? true : Error(error, "not loaded");
}

bool ExpectTitle(const Words& w, std::string* error)
{
    HWND alert = FindAlertWindow();
    if (!alert)
        return Error(error, "no alert window");
    char title[512];
    GetWindowTextA(alert, title, sizeof title);
    return w[0] == title ? true : Error(error, std::string("the title is \"") + title + "\"");
}

// The plug-in's thread may still be on its way there: these wait as long as for a line.
bool ExpectAlertState(const char* what, bool (*holds)(HWND), const char* otherwise, std::string* error)
{
    HWND alert = FindAlertWindow();
    if (!alert)
        return Error(error, std::string("no alert window, so not ") + what);
    if (WaitUntil([&] { return holds(alert); }, run.timeoutMs))
        return true;
    return Error(error, otherwise);
}

bool ExpectVisible(const Words&, std::string* error)
{
    return ExpectAlertState("visible", [](HWND alert) { return IsWindowVisible(alert) != FALSE; },
                            "the alert window is hidden", error);
}

bool ExpectHidden(const Words&, std::string* error)
{
    return ExpectAlertState("hidden", [](HWND alert) { return IsWindowVisible(alert) == FALSE; },
                            "the alert window is shown", error);
}

int Distance(COLORREF a, COLORREF b)
{
    return abs(GetRValue(a) - GetRValue(b)) + abs(GetGValue(a) - GetGValue(b)) + abs(GetBValue(a) - GetBValue(b));
}

// What the user sees of the caption: a point at its right end, clear of the title and the
// buttons, in the colours of an active caption rather than an inactive one. The caption's state
// is the window's own, apart from the foreground, and under Wine GetWindowInfo answers for the
// calling thread's active window: a window activated while hidden can be in front and look
// inactive.
bool CaptionLooksActive(HWND window)
{
    TITLEBARINFO bar{};
    bar.cbSize = sizeof bar;
    if (!GetTitleBarInfo(window, &bar) || IsRectEmpty(&bar.rcTitleBar))
        return true;
    const int x = bar.rcTitleBar.right - 3 * GetSystemMetrics(SM_CXSIZE) - 6;
    const int y = (bar.rcTitleBar.top + bar.rcTitleBar.bottom) / 2;
    HDC screen = GetDC(nullptr);
    const COLORREF seen = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    if (seen == CLR_INVALID)
        return true;
    const int active = std::min(Distance(seen, GetSysColor(COLOR_ACTIVECAPTION)),
                                Distance(seen, GetSysColor(COLOR_GRADIENTACTIVECAPTION)));
    const int inactive = std::min(Distance(seen, GetSysColor(COLOR_INACTIVECAPTION)),
                                  Distance(seen, GetSysColor(COLOR_GRADIENTINACTIVECAPTION)));
    return active < inactive;
}

bool ExpectForeground(const Words&, std::string* error)
{
    // In front it looks it.
    if (ExpectAlertState("in front",
                         [](HWND alert) { return GetForegroundWindow() == alert && CaptionLooksActive(alert); }, "",
                         error))
        return true;
    HWND alert = FindAlertWindow();
    if (alert && GetForegroundWindow() == alert)
        return Error(error, "in front, but its caption is drawn inactive");
    char title[256] = "";
    GetWindowTextA(GetForegroundWindow(), title, sizeof title);
    return Error(error, std::string("in front is \"") + title + "\"");
}

bool ExpectLogRows(const Words& w, std::string* error)
{
    long long wanted;
    if (!ParseInt(w[0], 0, 100000, &wanted))
        return Error(error, "not a number of rows: " + w[0]);
    int rows = -1;
    if (!WaitUntil([&] { return (rows = CallLogRowCount()) >= 0; }, run.timeoutMs))
        return Error(error, "no call-log viewer");
    return rows == wanted ? true : Error(error, "the viewer lists " + std::to_string(rows) + " rows");
}

bool ExpectLogRow(const Words& w, std::string* error)
{
    long long row;
    if (!ParseInt(w[0], 0, 100000, &row))
        return Error(error, "not a row: " + w[0]);
    if (!WaitUntil([] { return CallLogRowCount() >= 0; }, run.timeoutMs))
        return Error(error, "no call-log viewer");
    if (row >= CallLogRowCount())
        return Error(error, "the viewer has no row " + w[0]);
    std::string text = CallLogRowText(static_cast<int>(row));
    return GlobMatch(w[1].c_str(), text.c_str()) ? true : Error(error, "the row reads \"" + text + "\"");
}

bool ExpectNoFile(const Words& w, std::string* error)
{
    return Attributes(w[0]) == INVALID_FILE_ATTRIBUTES ? true : Error(error, "it exists");
}

bool ExpectNoIni(const Words& w, std::string* error)
{
    std::string value;
    return !ReadIni({"ini", w[0], w[1]}, &value) ? true : Error(error, "the value is \"" + value + "\"");
}

bool ExpectNoModule(const Words& w, std::string* error)
{
    return !ModuleLoaded(w[0]) ? true : Error(error, "it is loaded");
}

// The forms of "expect" and "expect-no" other than the timeline's lines: the word after the
// verb, how many words follow it, and the check.
struct Expectation {
    const char* what;
    size_t words;
    bool (*check)(const Words&, std::string*);
};

const Expectation Expectations[] = {
    {"file", 1, ExpectFile},
    {"folder", 1, ExpectFolder},
    {"writable", 1, ExpectWritable},
    {"ini", 3, ExpectIni},
    {"module", 1, ExpectModule},
    {"log-rows", 1, ExpectLogRows},
    {"log-row", 2, ExpectLogRow},
    {"title", 1, ExpectTitle},
    {"visible", 0, ExpectVisible},
    {"hidden", 0, ExpectHidden},
    {"foreground", 0, ExpectForeground},
    {"window", 1, ExpectWindow},
    {"menu-image", 1, ExpectMenuImage},
    {"text", 3, ExpectText},
    {"file-text", 3, ExpectFileText},
    {"balloon", 1, ExpectBalloon},
    {"app", 2, ExpectApp},
    {"accessible", 4, ExpectAccessible},
    {"winevent", 2, ExpectWinEvent},
    {"winevent", 3, ExpectWinEvent},
};

const Expectation NegativeExpectations[] = {
    {"file", 1, ExpectNoFile},
    {"folder", 1, ExpectNoFile},
    {"ini", 2, ExpectNoIni},
    {"module", 1, ExpectNoModule},
    {"window", 1, ExpectNoWindow},
    {"balloon", 1, ExpectNoBalloon},
    {"winevent", 2, ExpectNoWinEvent},
    {"winevent", 3, ExpectNoWinEvent},
};

template <size_t N>
bool RunExpectation(const Expectation (&table)[N], const Words& w, const char* verb, std::string* error)
{
    Words rest(w.begin() + 1, w.end());
    for (const Expectation& form : table)
        if (w[0] == form.what && rest.size() == form.words)
            return form.check(rest, error);
    return Error(error, std::string(verb) + ": unknown form");
}

} // namespace

bool DoExpect(const Words& w, std::string* error)
{
    EntryKind kind;
    if (ParseKind(w[0], &kind) && w.size() == 2)
        return ExpectLine(kind, w[1], error);
    if (w[0] == "exit" && w.size() == 2)
        return ExpectExit(w[1], error);
    return RunExpectation(Expectations, w, "expect", error);
}

bool DoExpectNo(const Words& w, std::string* error)
{
    EntryKind kind;
    if (ParseKind(w[0], &kind) && w.size() == 2)
        return ExpectNoLine(kind, w[1], error);
    return RunExpectation(NegativeExpectations, w, "expect-no", error);
}
