// The HTML help: the help file's path, the help control loaded on first use, and closing
// the help window at shut-down.
#include "help.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "../frame/trace.h"
#include <stdio.h>

HelpControl helpControl{};

enum { HH_DISPLAY_TOPIC = 0, HH_HELP_CONTEXT = 15, HTML_HELP_ORDINAL = 14, HELP_NAME_SIZE = Key::HelpName.capacity };
static_assert(Key::TitleTxt.capacity == HELP_NAME_SIZE, "one buffer for both names");

static const char HelpControlKey[] = "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";

void HelpFilePath(char* out, size_t capacity)
{
    char name[HELP_NAME_SIZE];
    ReadSetting(Key::HelpName, name);
    if (!*name)
        ReadSetting(Key::TitleTxt, name);
    char file[HELP_NAME_SIZE + 4];
    snprintf(file, sizeof file, "%s.CHM", name);
    PathBesideModule(out, capacity, paths.ModuleHandle, file);
}

bool FindHelpControlPath(char* out, size_t capacity)
{
    if (capacity == 0)
        return false;
    out[0] = '\0';
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, HelpControlKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(capacity - 1);
    const LONG status = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(out), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        out[0] = '\0';
        return false;
    }
    out[size < capacity ? size : capacity - 1] = '\0';
    return out[0] != '\0';
}

// The registered library first, then the system's own copy, each by its full path: a
// registered name without a folder is passed over.
static HMODULE LoadHelpControl()
{
    char path[PATH_SIZE];
    HMODULE module = nullptr;
    if (FindHelpControlPath(path, sizeof path))
        module = LoadLibraryByPath(path);
    if (!module) {
        char folder[PATH_SIZE];
        const UINT length = GetSystemDirectoryA(folder, sizeof folder);
        if (length > 0 && length < sizeof folder && JoinPath(path, sizeof path, folder, "hhctrl.ocx"))
            module = LoadLibraryByPath(path);
    }
    return module;
}

static HWND CallHelpEntry(HWND owner, const char* path, UINT command, DWORD_PTR data)
{
    if (!helpControl.HelpModule && !helpControl.HelpUnavailable) {
        helpControl.HelpModule = LoadHelpControl();
        if (!helpControl.HelpModule) {
            helpControl.HelpUnavailable = true;
            return nullptr;
        }
    }
    if (!helpControl.HelpModule)
        return nullptr;
    if (!helpControl.HelpEntry) {
        helpControl.HelpEntry = reinterpret_cast<HtmlHelpProc>(
            GetProcAddress(helpControl.HelpModule, MAKEINTRESOURCEA(HTML_HELP_ORDINAL)));
        if (!helpControl.HelpEntry) {
            helpControl.HelpUnavailable = true;
            return nullptr;
        }
    }
    return helpControl.HelpEntry(owner, path, command, data);
}

HWND ShowHelp(HWND owner, int context)
{
    char path[PATH_SIZE];
    HelpFilePath(path, sizeof path);
    Trace.Write("ShowHTML %s", path);
    if (context == -1)
        return CallHelpEntry(owner, path, HH_DISPLAY_TOPIC, 0);
    return CallHelpEntry(owner, path, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(context));
}

void CloseHelpWindow()
{
    // Only our own: a help window of another program is not ours to close.
    HWND help = nullptr;
    while ((help = FindWindowExA(nullptr, help, "HH Parent", nullptr))) {
        DWORD process = 0;
        GetWindowThreadProcessId(help, &process);
        if (process == GetCurrentProcessId()) {
            PostMessageA(help, WM_CLOSE, 0, 0);
            return;
        }
    }
}
