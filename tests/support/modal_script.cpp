// Modal scripts, a private plug-in folder and bitmap files for the tests (see modal_script.h).
#include "modal_script.h"
#include "frame/lifecycle.h"
#include "frame/paths.h"
#include "ui/alert_window.h"
#include <commctrl.h>
#include <prsht.h>
#include <stdio.h>
#include <string.h>

namespace bench {

namespace {
const std::vector<std::function<void()>>* scriptSteps;
ModalRun* scriptRun;
size_t ticksAfterLastStep;
UINT_PTR scriptTimer;
int scriptsRunning;
DWORD lastStepAt;
bool inStep; // a step that pumps messages must not see the next step start inside it
enum { TICK_MS = 40, CANCEL_AFTER_TICKS = 50, DESTROY_AFTER_TICKS = 75 };

void CALLBACK ScriptTick(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (timer != scriptTimer || inStep)
        return;
    if (scriptRun->stepsRun < scriptSteps->size()) {
        if (DialogOnItsWay() && GetTickCount() - lastStepAt < DIALOG_SHOW_WAIT_MS)
            return;
        const size_t step = scriptRun->stepsRun++;
        lastStepAt = GetTickCount();
        inStep = true;
        (*scriptSteps)[step]();
        inStep = false;
        return;
    }
    ++ticksAfterLastStep;
    if (ticksAfterLastStep == CANCEL_AFTER_TICKS || ticksAfterLastStep == DESTROY_AFTER_TICKS) {
        for (HWND dialog : OpenDialogs()) {
            scriptRun->forced = true;
            if (ticksAfterLastStep == CANCEL_AFTER_TICKS)
                PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            else
                EndDialog(dialog, 0);
        }
    }
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM list)
{
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (window != AlertWindow && IsWindowVisible(window) && strcmp(className, "#32770") == 0)
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

struct ClassSearch {
    const char* className;
    HWND found;
};

BOOL CALLBACK FindClass(HWND window, LPARAM search)
{
    auto* s = reinterpret_cast<ClassSearch*>(search);
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, s->className) == 0) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}
} // namespace

ModalRun RunModal(const std::function<void()>& open, const std::vector<std::function<void()>>& steps)
{
    ModalRun run;
    const auto* savedSteps = scriptSteps;
    ModalRun* savedRun = scriptRun;
    const size_t savedTicks = ticksAfterLastStep;
    const UINT_PTR savedTimer = scriptTimer;
    const bool savedInStep = inStep;
    const DWORD savedLastStepAt = lastStepAt;
    scriptSteps = &steps;
    scriptRun = &run;
    ticksAfterLastStep = 0;
    inStep = false;
    lastStepAt = GetTickCount();
    ++scriptsRunning;
    scriptTimer = SetTimer(nullptr, 0, TICK_MS, ScriptTick);
    open();
    KillTimer(nullptr, scriptTimer);
    --scriptsRunning;
    lastStepAt = savedLastStepAt;
    scriptSteps = savedSteps;
    scriptRun = savedRun;
    ticksAfterLastStep = savedTicks;
    scriptTimer = savedTimer;
    inStep = savedInStep;
    return run;
}

ModalProgress RunModalProgress()
{
    ModalProgress progress;
    progress.running = scriptsRunning;
    if (scriptsRunning && scriptRun && scriptSteps) {
        progress.stepsDone = scriptRun->stepsRun;
        progress.steps = scriptSteps->size();
        progress.sinceLastStep = GetTickCount() - lastStepAt;
    }
    return progress;
}

std::vector<HWND> OpenDialogs()
{
    std::vector<HWND> dialogs;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

HWND DialogHolding(int id)
{
    for (HWND dialog : OpenDialogs()) {
        if (GetDlgItem(dialog, id))
            return dialog;
        HWND page = reinterpret_cast<HWND>(SendMessageA(dialog, PSM_GETCURRENTPAGEHWND, 0, 0));
        if (page && GetDlgItem(page, id))
            return dialog;
    }
    return nullptr;
}

HWND ThreadWindowOfClass(const char* className)
{
    ClassSearch search{className, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

RECT ScreenRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRectIn(HWND parent, HWND control)
{
    RECT rect = ScreenRectOf(control);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

PluginFolder::PluginFolder()
{
    static int count;
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char name[MAX_PATH];
    snprintf(name, sizeof name, "%smoh-plugin-%lu-%d", temp, GetCurrentProcessId(), ++count);
    folder = name;
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string copy = Path("mohrc.dll");
    CopyFileA(MOH_DIST_DIR "/mohrc.dll", copy.c_str(), FALSE);
    module = LoadLibraryExA(copy.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    savedModuleHandle = ModuleHandle;
    ModuleHandle = module;
}

PluginFolder::~PluginFolder()
{
    ModuleHandle = savedModuleHandle;
    if (module)
        FreeLibrary(module);
    DeleteFileA(Path("mohrc.dll").c_str());
    for (const std::string& file : files)
        DeleteFileA(Path(file).c_str());
    RemoveDirectoryA(folder.c_str());
}

void PluginFolder::Write(const std::string& name, const std::string& content)
{
    files.push_back(name);
    HANDLE file = CreateFileA(Path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
}

bool PluginFolder::CopyIn(const std::string& from, const std::string& name)
{
    files.push_back(name);
    return CopyFileA(from.c_str(), Path(name).c_str(), FALSE) != FALSE;
}

static void Put16(std::string& out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

static void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::string BitmapFile(int width, int height, int bitsPerPixel, const std::vector<uint32_t>& colors)
{
    const int rowBytes = ((width * bitsPerPixel + 31) / 32) * 4;
    const int tableEntries = bitsPerPixel <= 8 ? static_cast<int>(colors.size()) : 0;
    const uint32_t pixelOffset = 14 + 40 + 4 * tableEntries;
    std::string out = "BM";
    Put32(out, pixelOffset + rowBytes * height);
    Put32(out, 0);
    Put32(out, pixelOffset);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, bitsPerPixel);
    Put32(out, 0); // no compression
    Put32(out, rowBytes * height);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, tableEntries);
    Put32(out, 0);
    for (uint32_t color : colors) {
        if (bitsPerPixel > 8)
            break;
        out += static_cast<char>((color >> 16) & 0xFF); // blue
        out += static_cast<char>((color >> 8) & 0xFF);  // green
        out += static_cast<char>(color & 0xFF);         // red
        out += '\0';
    }
    for (int y = 0; y < height; ++y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            if (bitsPerPixel == 24) {
                row[x * 3] = static_cast<char>(255 * x / (width > 1 ? width - 1 : 1));
                row[x * 3 + 2] = static_cast<char>(255 * y / (height > 1 ? height - 1 : 1));
            } else if (bitsPerPixel == 4 && !colors.empty()) {
                const int index = x % static_cast<int>(colors.size());
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
            }
        }
        out += row;
    }
    return out;
}

} // namespace bench
