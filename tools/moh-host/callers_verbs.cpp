// The verbs of the callers file and the missed calls: a file written as a person would write
// it, what a control of the plug-in's windows reads, and the shell's balloon.
#include "host.h"
#include "real_input.h"
#include "thread_windows.h"
#include "timeline.h"
#include <stdio.h>

namespace {

bool Error(std::string* error, const std::string& text)
{
    *error = text;
    return false;
}

struct Balloon {
    std::string text;
    bool found = false;
};

// The shell draws the balloon as a tooltip of its own process; it answers WM_GETTEXT with the
// text it shows. A shell that stopped taking messages has no balloon to speak of.
BOOL CALLBACK ReadBalloon(HWND window, LPARAM context)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() || !IsWindowVisible(window) || !IsOfClass(window, "tooltips_class32"))
        return TRUE;
    char text[512] = "";
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 500,
                             &length))
        return TRUE;
    auto* balloon = reinterpret_cast<Balloon*>(context);
    balloon->text = text;
    balloon->found = true;
    return FALSE;
}

Balloon ShownBalloon()
{
    Balloon balloon;
    EnumWindows(ReadBalloon, reinterpret_cast<LPARAM>(&balloon));
    return balloon;
}

// A line break shows as "\n" in what is printed.
std::string OneLine(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

} // namespace

bool DoWriteFile(const std::vector<std::string>& w, std::string* error)
{
    HANDLE file = CreateFileA(w[0].c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Error(error, "cannot be written: " + w[0]);
    DWORD written = 0;
    bool whole = WriteFile(file, w[1].data(), static_cast<DWORD>(w[1].size()), &written, nullptr) &&
                 written == w[1].size();
    CloseHandle(file);
    return whole ? true : Error(error, "not written whole: " + w[0]);
}

bool ExpectText(const std::vector<std::string>& w, std::string* error)
{
    HWND window;
    if (!WaitForWindow(w[0], &window, error))
        return false;
    std::string text;
    auto reads = [&] {
        HWND control = FindControl(window, w[1]);
        text = control ? TextOf(control) : std::string("(no such control)");
        return control && GlobMatch(w[2].c_str(), text.c_str());
    };
    if (WaitUntil(reads, StepTimeoutMs()))
        return true;
    return Error(error, w[1] + " reads \"" + OneLine(text) + "\"");
}

bool ExpectBalloon(const std::vector<std::string>& w, std::string* error)
{
    Balloon seen;
    auto shown = [&] {
        seen = ShownBalloon();
        return seen.found && GlobMatch(w[0].c_str(), seen.text.c_str());
    };
    if (WaitUntil(shown, StepTimeoutMs())) {
        Say("      balloon \"%s\"", OneLine(seen.text).c_str());
        return true;
    }
    return Error(error, seen.found ? "the balloon reads \"" + OneLine(seen.text) + "\"" : "no balloon is shown");
}

bool ExpectNoBalloon(const std::vector<std::string>& w, std::string* error)
{
    Balloon seen = ShownBalloon();
    if (seen.found && GlobMatch(w[0].c_str(), seen.text.c_str()))
        return Error(error, "a balloon reads \"" + OneLine(seen.text) + "\"");
    return true;
}
