// Pictures of every page of the setup and of its uninstaller, taken from the desktop while a
// person's keys (SendInput) walk through them: each page is saved once it has painted, then
// Enter takes its default button. The uninstaller's question about the settings is answered
// with Enter too, which must keep them (its default is No); the tool says so and fails if not.
//   installer-pictures.exe --setup PATH --out DIR [--suffix TEXT]
// The language is the desktop's: run under a German locale for the German pages.
#include <windows.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>
#include "capture.h"

namespace {

char OutDir[MAX_PATH] = ".";
char Suffix[32] = "";
int Failures;

enum { NEXT_BUTTON = 1, PAGE_WAIT_MS = 20000 };

void Pump(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(20);
    }
}

struct Search {
    const char* title; // part of the window title
    HWND found;
};

BOOL CALLBACK FindTitled(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<Search*>(context);
    char title[256] = "", className[32] = "";
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, title, sizeof title);
    if (IsWindowVisible(window) && strcmp(className, "#32770") == 0 && strstr(title, search->title)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The setup's (or uninstaller's) main window: the one whose title names the product.
HWND WizardWindow()
{
    Search search{"Ovira Modem on Hold", nullptr};
    EnumWindows(FindTitled, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The page shown inside the wizard: its inner dialog, a new window for every page.
HWND InnerPage(HWND wizard)
{
    for (HWND child = GetWindow(wizard, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = "";
        GetClassNameA(child, className, sizeof className);
        if (strcmp(className, "#32770") == 0 && IsWindowVisible(child))
            return child;
    }
    return nullptr;
}

// A message box the wizard opened: a dialog it owns.
HWND OwnedBox(HWND wizard)
{
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w != wizard && IsWindowVisible(w) && GetWindow(w, GW_OWNER) == wizard)
            return w;
    return nullptr;
}

void Save(HWND window, const char* name)
{
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\%s%s.png", OutDir, name, Suffix);
    if (window && SaveWindowPng(window, path)) {
        printf("%s\n", path);
    } else {
        printf("failed: %s\n", path);
        ++Failures;
    }
}

// A key pressed and let go, as the keyboard sends it, to the window in front.
void PressKey(HWND target, WORD key)
{
    SetForegroundWindow(target);
    Pump(100);
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = key;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    Pump(150);
}

// Waits for a page other than `previous` whose default button can be pressed, lets it paint,
// puts the wizard where every picture is taken and saves it. Returns the page, or null.
HWND TakePage(HWND* wizard, HWND previous, const char* name)
{
    for (DWORD waited = 0; waited < PAGE_WAIT_MS; waited += 100) {
        if (!*wizard || !IsWindow(*wizard))
            *wizard = WizardWindow();
        HWND page = *wizard ? InnerPage(*wizard) : nullptr;
        HWND next = *wizard ? GetDlgItem(*wizard, NEXT_BUTTON) : nullptr;
        if (page && page != previous && next && IsWindowEnabled(next)) {
            SetWindowPos(*wizard, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
            SetForegroundWindow(*wizard);
            Pump(600);
            Save(*wizard, name);
            return page;
        }
        Pump(100);
    }
    printf("failed: no page for %s\n", name);
    ++Failures;
    return nullptr;
}

HWND TakeBox(HWND wizard, const char* name)
{
    for (DWORD waited = 0; waited < PAGE_WAIT_MS; waited += 100) {
        if (HWND box = OwnedBox(wizard)) {
            SetWindowPos(box, HWND_TOP, 60, 120, 0, 0, SWP_NOSIZE);
            SetForegroundWindow(box);
            Pump(600);
            Save(box, name);
            return box;
        }
        Pump(100);
    }
    printf("failed: no question for %s\n", name);
    ++Failures;
    return nullptr;
}

bool WaitForExit(HANDLE process)
{
    for (int i = 0; i < 100; ++i) {
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0)
            return true;
        Pump(100);
    }
    return false;
}

bool Start(const char* command, PROCESS_INFORMATION* started)
{
    char line[MAX_PATH * 2];
    snprintf(line, sizeof line, "\"%s\"", command);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, started);
}

void Finish(PROCESS_INFORMATION* process)
{
    CloseHandle(process->hThread);
    CloseHandle(process->hProcess);
}

// The settings the uninstaller asks about: made here if the plug-in has not made them yet.
void SettingsFile(char* path, size_t capacity)
{
    char appData[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, appData);
    char folder[MAX_PATH];
    snprintf(folder, sizeof folder, "%s\\Varnholt Software", appData);
    CreateDirectoryA(folder, nullptr);
    snprintf(folder, sizeof folder, "%s\\Varnholt Software\\Ovira", appData);
    CreateDirectoryA(folder, nullptr);
    snprintf(path, capacity, "%s\\ovira.ini", folder);
}

} // namespace

int main(int argc, char** argv)
{
    const char* setup = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--setup") == 0)
            setup = argv[i + 1];
        else if (strcmp(argv[i], "--out") == 0)
            lstrcpynA(OutDir, argv[i + 1], sizeof OutDir);
        else if (strcmp(argv[i], "--suffix") == 0)
            lstrcpynA(Suffix, argv[i + 1], sizeof Suffix);
    }
    if (!setup) {
        printf("usage: installer-pictures.exe --setup PATH --out DIR [--suffix TEXT]\n");
        return 2;
    }

    PROCESS_INFORMATION installer{};
    if (!Start(setup, &installer)) {
        printf("cannot start %s\n", setup);
        return 2;
    }
    HWND wizard = nullptr;
    HWND page = nullptr;
    static const char* const installPages[] = {"installer-welcome", "installer-folder", "installer-language",
                                               "installer-progress", "installer-finish"};
    for (const char* name : installPages) {
        page = TakePage(&wizard, page, name);
        if (!page)
            break;
        PressKey(wizard, VK_RETURN);
    }
    if (!WaitForExit(installer.hProcess)) {
        printf("failed: the setup is still running\n");
        ++Failures;
        TerminateProcess(installer.hProcess, 1);
    }
    Finish(&installer);

    // Where the setup put the plug-in: its default folder.
    char appData[MAX_PATH] = "", uninstaller[MAX_PATH];
    SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, appData);
    snprintf(uninstaller, sizeof uninstaller, "%s\\Varnholt Software\\Ovira\\Plugins\\uninstall-moh.exe", appData);
    char settings[MAX_PATH];
    SettingsFile(settings, sizeof settings);
    if (GetFileAttributesA(settings) == INVALID_FILE_ATTRIBUTES) {
        HANDLE file = CreateFileA(settings, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }

    PROCESS_INFORMATION remover{};
    if (Start(uninstaller, &remover)) {
        // It starts a copy of itself from the temporary folder and ends: the copy's window counts.
        Finish(&remover);
        wizard = nullptr;
        page = TakePage(&wizard, nullptr, "uninstaller-confirm");
        if (page) {
            PressKey(wizard, VK_RETURN);
            if (HWND box = TakeBox(wizard, "uninstaller-settings-question"))
                PressKey(box, VK_RETURN);
            page = TakePage(&wizard, page, "uninstaller-progress");
        }
        if (page) {
            PressKey(wizard, VK_RETURN);
            page = TakePage(&wizard, page, "uninstaller-finish");
        }
        if (page)
            PressKey(wizard, VK_RETURN);
        Pump(1000);
    } else {
        printf("failed: no uninstaller at %s\n", uninstaller);
        ++Failures;
    }
    if (GetFileAttributesA(settings) == INVALID_FILE_ATTRIBUTES) {
        printf("failed: Enter on the question removed the settings; its default must be No\n");
        ++Failures;
    } else {
        printf("the settings are kept: the question's default is No\n");
    }
    return Failures ? 1 : 0;
}
