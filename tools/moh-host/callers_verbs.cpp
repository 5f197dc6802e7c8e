// The verbs of the callers file and the missed calls: a file written as a person would write
// it, what a control of the plug-in's windows reads, and the shell's balloon.
#include "host.h"
#include "real_input.h"
#include "thread_windows.h"
#include "timeline.h"
#include <commctrl.h>
#include <stdio.h>
#include <vector>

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

std::string Utf8(const wchar_t* text)
{
    char out[2048] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, nullptr, nullptr);
    return out;
}

// A window's text, wide, as UTF-8; asked for by message, which edit boxes answer too, with a
// time limit for a window whose thread stopped taking messages. False when it did not answer.
bool AskText(HWND window, std::string* text)
{
    wchar_t wide[1024] = L"";
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(wide), SMTO_ABORTIFHUNG, 500, &length))
        return false;
    *text = Utf8(wide);
    return true;
}

// The shell draws the balloon as a tooltip of its own process in the balloon style; it answers
// WM_GETTEXT with the text it shows. The icon's tip is a tooltip of the shell too, but no
// balloon. A shell that stopped taking messages has no balloon to speak of.
BOOL CALLBACK ReadBalloon(HWND window, LPARAM context)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() || !IsWindowVisible(window) || !IsOfClass(window, "tooltips_class32") ||
        !(GetWindowLongA(window, GWL_STYLE) & TTS_BALLOON))
        return TRUE;
    auto* balloon = reinterpret_cast<Balloon*>(context);
    if (!AskText(window, &balloon->text))
        return TRUE;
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

// "utf8" (no mark), "utf8-bom", "utf16le" (with its mark), "ansi" (the code page's bytes):
// how `write-as` encodes a text and how `expect file-text` decodes a file.
static bool Encode(const std::string& encoding, const std::string& utf8, std::string* bytes)
{
    std::vector<wchar_t> wide(utf8.size() + 1);
    int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                    static_cast<int>(wide.size()));
    if (encoding == "utf8" || encoding == "utf8-bom") {
        *bytes = (encoding == "utf8-bom" ? "\xEF\xBB\xBF" : "") + utf8;
    } else if (encoding == "utf16le") {
        *bytes = "\xFF\xFE";
        bytes->append(reinterpret_cast<const char*>(wide.data()), units * sizeof(wchar_t));
    } else if (encoding == "ansi") {
        std::vector<char> ansi(units * 2 + 1);
        int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), units, ansi.data(), static_cast<int>(ansi.size()), nullptr,
                                    nullptr);
        bytes->assign(ansi.data(), n);
    } else {
        return false;
    }
    return true;
}

static bool WriteBytes(const std::string& path, const std::string& bytes, std::string* error)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Error(error, "cannot be written: " + path);
    DWORD written = 0;
    bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                 written == bytes.size();
    CloseHandle(file);
    return whole ? true : Error(error, "not written whole: " + path);
}

bool DoWriteAs(const std::vector<std::string>& w, std::string* error)
{
    std::string bytes;
    if (!Encode(w[0], w[2], &bytes))
        return Error(error, "no such encoding: " + w[0] + " (utf8, utf8-bom, utf16le, ansi)");
    return WriteBytes(w[1], bytes, error);
}

bool DoWriteBytes(const std::vector<std::string>& w, std::string* error)
{
    std::string bytes;
    for (size_t i = 1; i < w.size(); ++i) {
        const std::string& hex = w[i];
        if (hex.size() % 2 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return Error(error, "not pairs of hex digits: " + hex);
        for (size_t j = 0; j < hex.size(); j += 2)
            bytes += static_cast<char>(strtoul(hex.substr(j, 2).c_str(), nullptr, 16));
    }
    return WriteBytes(w[0], bytes, error);
}

static bool ReadBytes(const std::string& path, std::string* bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char chunk[4096];
    DWORD got = 0;
    bytes->clear();
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes->append(chunk, got);
    CloseHandle(file);
    return true;
}

// The file's text as UTF-8 when its bytes are exactly what `encoding` makes of some text.
static bool Decode(const std::string& encoding, const std::string& bytes, std::string* text, std::string* why)
{
    std::string body = bytes;
    if (encoding == "utf8" || encoding == "utf8-bom") {
        bool marked = body.compare(0, 3, "\xEF\xBB\xBF") == 0;
        if (marked != (encoding == "utf8-bom")) {
            *why = marked ? "it starts with a UTF-8 mark" : "it has no UTF-8 mark";
            return false;
        }
        if (marked)
            body.erase(0, 3);
        if (!body.empty() && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, body.data(), static_cast<int>(body.size()),
                                                 nullptr, 0) == 0) {
            *why = "it is no valid UTF-8";
            return false;
        }
        *text = body;
        return true;
    }
    if (encoding == "utf16le") {
        if (body.compare(0, 2, "\xFF\xFE") != 0 || body.size() % 2) {
            *why = "it is no UTF-16 LE text with its mark";
            return false;
        }
        std::wstring wide(reinterpret_cast<const wchar_t*>(body.data() + 2), (body.size() - 2) / 2);
        *text = Utf8(wide.c_str());
        return true;
    }
    if (encoding == "ansi") {
        std::vector<wchar_t> wide(body.size() + 1);
        int n = MultiByteToWideChar(CP_ACP, 0, body.data(), static_cast<int>(body.size()), wide.data(),
                                    static_cast<int>(wide.size()));
        wide[n] = L'\0';
        *text = Utf8(wide.data());
        return true;
    }
    *why = "no such encoding: " + encoding + " (utf8, utf8-bom, utf16le, ansi)";
    return false;
}

bool ExpectFileText(const std::vector<std::string>& w, std::string* error)
{
    std::string bytes, text, why;
    if (!ReadBytes(w[0], &bytes))
        return Error(error, "cannot be read: " + w[0]);
    if (!Decode(w[1], bytes, &text, &why))
        return Error(error, w[0] + ": " + why);
    if (!GlobMatch(w[2].c_str(), text.c_str()))
        return Error(error, w[0] + " reads \"" + OneLine(text) + "\"");
    return true;
}

bool ExpectText(const std::vector<std::string>& w, std::string* error)
{
    HWND window;
    if (!WaitForWindow(w[0], &window, error))
        return false;
    std::string text;
    auto reads = [&] {
        HWND control = FindControl(window, w[1]);
        if (!control)
            text = "(no such control)";
        else if (!AskText(control, &text))
            text = "(no answer)";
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
