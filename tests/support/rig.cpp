// The in-process test rig (see rig.h).
#include "rig.h"
#include "moh.h"
#include "../../resources/ids.h"
#include "driver_sim.h"
#include "vocabulary.h"
#include "callerid/callers_file.h"
#include "controller/call_state.h"
#include "controller/events.h"
#include "controller/screen.h"
#include "driver/driver_control.h"
#include "frame/lifecycle_state.h"
#include "frame/link_library.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "frame/trace.h"
#include "frame/trace_line_plain.h"
#include "plugin/exports.h"
#include "ui/about_box.h"
#include "ui/alert_focus.h"
#include "ui/alert_window.h"
#include "ui/attention.h"
#include "ui/call_log_viewer.h"
#include "ui/controls.h"
#include "ui/foreground.h"
#include "ui/help.h"
#include "ui/hot_key.h"
#include "ui/images.h"
#include "ui/own_dialogs.h"
#include "ui/settings_sheet.h"
#include "ui/splash.h"
#include "ui/tray.h"
#include "ui/tray_keys.h"
#include <stdio.h>
#include <algorithm>
#include <string.h>

namespace rig {

std::vector<std::string> Timeline;
std::vector<std::string> Reads;
std::map<int32_t, int32_t> DriverParams;
std::string DriverCallerId;
bool DriverCallerIdUnterminated;
std::map<int32_t, int32_t> DriverResults;
int PromptAnswer = IDOK;
PromptSeen LastPrompt;
std::function<void()> DuringPrompt;
std::function<void(int32_t id)> DuringRead;

enum { WM_RUN_DURING_PROMPT = WM_APP + 1 };

static HWND recorder;
static HHOOK promptHook;

void ClearTimeline()
{
    Timeline.clear();
    Reads.clear();
}

std::vector<std::string> Only(std::initializer_list<const char*> prefixes)
{
    std::vector<std::string> out;
    for (const std::string& entry : Timeline)
        for (const char* prefix : prefixes)
            if (entry.compare(0, strlen(prefix), prefix) == 0 &&
                (entry.size() == strlen(prefix) || entry[strlen(prefix)] == ' ')) {
                out.push_back(entry);
                break;
            }
    return out;
}

std::vector<std::string> TraceLines()
{
    std::vector<std::string> out;
    for (const std::string& entry : Only({"trace"}))
        out.push_back(entry.substr(6));
    return out;
}

bool MatchesSequence(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    std::vector<std::string> optional; // those of the current gap, without their "?"
    size_t next = 0;
    for (const std::string& entry : expected) {
        if (!entry.empty() && entry[0] == '?') {
            optional.push_back(entry.substr(1));
            continue;
        }
        while (next < actual.size() && actual[next] != entry) {
            if (std::find(optional.begin(), optional.end(), actual[next]) == optional.end())
                return false;
            ++next;
        }
        if (next == actual.size())
            return false;
        ++next;
        optional.clear();
    }
    for (; next < actual.size(); ++next)
        if (std::find(optional.begin(), optional.end(), actual[next]) == optional.end())
            return false;
    return true;
}

std::string Dump(const std::vector<std::string>& entries)
{
    std::string out;
    for (const std::string& entry : entries)
        out += "    " + entry + "\n";
    return out;
}

int32_t __cdecl Driver(int32_t op, int32_t kind, int32_t id, void* buffer, int32_t length, int32_t* value)
{
    int32_t result = 0;
    auto answer = DriverResults.find(op);
    if (answer != DriverResults.end())
        result = answer->second;
    if (op == OP_GET) {
        const char* name = ParamName(id);
        Reads.push_back(name ? name : "PARAM_UNKNOWN");
        if (DuringRead) {
            std::function<void(int32_t)> action;
            action.swap(DuringRead);
            action(id);
        }
        if (kind == KIND_BUFFER && buffer && length > 0) {
            char* out = static_cast<char*>(buffer);
            if (DriverCallerIdUnterminated)
                memset(out, 'N', length);
            else
                memcpy(out, DriverCallerId.data(), DriverCallerId.size() < size_t(length) ? DriverCallerId.size() : size_t(length));
        } else if (kind == KIND_DWORD && value) {
            auto it = DriverParams.find(id);
            if (it != DriverParams.end())
                *value = it->second;
        }
    } else {
        Timeline.push_back("driver " + DescribeWrite(op, kind, id, buffer, length, value, result));
    }
    return result;
}

static LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RUN_DURING_PROMPT) {
        std::function<void()> action;
        action.swap(DuringPrompt);
        if (action)
            action();
        return 0;
    }
    if (message == LB_ADDSTRING) {
        const char* line = reinterpret_cast<const char*>(lParam);
        Timeline.push_back(std::string("trace ") + (strlen(line) >= TRACE_STAMP_LENGTH ? line + TRACE_STAMP_LENGTH : line));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A message box is a #32770 dialog with its text in static 0xFFFF and none of our controls.
static bool IsMessageBox(HWND window)
{
    char className[32];
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, "#32770") != 0 || !GetDlgItem(window, 0xFFFF))
        return false;
    for (int ours : {StatusText, CallLogList, ProductNameText, MohEnabledCheck, HideSplashCheck})
        if (GetDlgItem(window, ours))
            return false;
    return true;
}

// Records the prompt and answers it once, the way a user would after reading it.
static void AnswerPrompt(HWND box)
{
    char text[512];
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    Timeline.push_back(std::string("prompt ") + text);
    char caption[512] = "";
    GetWindowTextA(box, caption, sizeof caption);
    LastPrompt.caption = caption;
    LastPrompt.owner = GetWindow(box, GW_OWNER);
    LastPrompt.yesNo = GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO) && !GetDlgItem(box, IDOK);
    char button[64] = "";
    GetDlgItemTextA(box, IDYES, button, sizeof button);
    LastPrompt.yesText = button;
    button[0] = '\0';
    GetDlgItemTextA(box, IDNO, button, sizeof button);
    LastPrompt.noText = button;
    LastPrompt.ownerEnabled = LastPrompt.owner && IsWindowEnabled(LastPrompt.owner);
    int answer = PromptAnswer;
    if (answer == IDOK && GetDlgItem(box, IDYES))
        answer = IDYES;
    // Posted first, so the box's own loop runs it before it takes the answer.
    if (DuringPrompt)
        PostMessageA(recorder, WM_RUN_DURING_PROMPT, 0, 0);
    PostMessageA(box, WM_COMMAND, answer, 0);
}

// A prompt is answered when it comes to the front. One that never does would keep its modal
// loop, and the test, waiting for ever: each dialog is watched from its creation, and a
// prompt still unanswered after a while is answered anyway and fails the test.
struct WatchedDialog {
    HWND window;
    DWORD createdAt;
    bool answered;
};
static std::vector<WatchedDialog> watchedDialogs;
static UINT_PTR promptGuard;
enum { PROMPT_GUARD_TICK_MS = 250, PROMPT_ACTIVATION_LIMIT_MS = 3000 };

static WatchedDialog* Watched(HWND window)
{
    for (WatchedDialog& dialog : watchedDialogs)
        if (dialog.window == window)
            return &dialog;
    return nullptr;
}

static void CALLBACK PromptGuardTick(HWND, UINT, UINT_PTR, DWORD)
{
    const DWORD now = GetTickCount();
    for (size_t i = 0; i < watchedDialogs.size(); ++i) {
        WatchedDialog& dialog = watchedDialogs[i];
        if (dialog.answered || !IsWindow(dialog.window) || now - dialog.createdAt < PROMPT_ACTIVATION_LIMIT_MS ||
            !IsMessageBox(dialog.window))
            continue;
        dialog.answered = true;
        char text[512] = "";
        GetDlgItemTextA(dialog.window, 0xFFFF, text, sizeof text);
        ADD_FAILURE() << "the prompt \"" << text << "\" never came to the front; answered after "
                      << (now - dialog.createdAt) << " ms";
        AnswerPrompt(dialog.window);
    }
}

static void ForgetDialog(HWND window)
{
    for (size_t i = 0; i < watchedDialogs.size(); ++i)
        if (watchedDialogs[i].window == window) {
            watchedDialogs.erase(watchedDialogs.begin() + i);
            break;
        }
    if (watchedDialogs.empty() && promptGuard) {
        KillTimer(nullptr, promptGuard);
        promptGuard = 0;
    }
}

static LRESULT CALLBACK PromptHook(int code, WPARAM wParam, LPARAM lParam)
{
    HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND) {
        char className[16] = "";
        GetClassNameA(window, className, sizeof className);
        if (strcmp(className, "#32770") == 0) {
            watchedDialogs.push_back(WatchedDialog{window, GetTickCount(), false});
            if (!promptGuard)
                promptGuard = SetTimer(nullptr, 0, PROMPT_GUARD_TICK_MS, PromptGuardTick);
        }
    } else if (code == HCBT_DESTROYWND) {
        ForgetDialog(window);
    } else if (code == HCBT_ACTIVATE && IsMessageBox(window)) {
        WatchedDialog* dialog = Watched(window);
        if (!dialog || !dialog->answered) {
            if (dialog)
                dialog->answered = true;
            AnswerPrompt(window);
        }
    }
    return CallNextHookEx(promptHook, code, wParam, lParam);
}

static std::string RigFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char folder[MAX_PATH];
    snprintf(folder, sizeof folder, "%smoh-rig-%lu", temp, GetCurrentProcessId());
    CreateDirectoryA(folder, nullptr);
    return folder;
}

void SetIni(const char* section, const char* key, const char* value)
{
    WritePrivateProfileStringA(section, key, value, paths.SettingsPath);
}

void EraseIni(const char* section, const char* key)
{
    WritePrivateProfileStringA(section, key, nullptr, paths.SettingsPath);
}

std::string GetIni(const char* section, const char* key)
{
    char value[512];
    GetPrivateProfileStringA(section, key, "<absent>", value, sizeof value, paths.SettingsPath);
    return value;
}

std::string ReadWholeFile(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<no file>";
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << path;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

void ShowAlertControl(int id, bool shown)
{
    ShowWindow(GetDlgItem(AlertWindow, id), shown ? SW_SHOW : SW_HIDE);
}

void EnableAlertControl(int id, bool enabled)
{
    EnableWindow(GetDlgItem(AlertWindow, id), enabled);
}

std::string ControlText(int id)
{
    char text[512] = "";
    GetDlgItemTextA(AlertWindow, id, text, sizeof text);
    return text;
}

bool ControlVisible(int id)
{
    HWND control = GetDlgItem(AlertWindow, id);
    return control && (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE);
}

bool ControlEnabled(int id)
{
    HWND control = GetDlgItem(AlertWindow, id);
    return control && IsWindowEnabled(control);
}

void Pump(int milliseconds)
{
    DWORD end = GetTickCount() + milliseconds;
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (AlertWindow && IsDialogMessageA(AlertWindow, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(1);
    } while (static_cast<int>(end - GetTickCount()) > 0);
}

bool PumpUntilThreadEnds(HANDLE thread, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(thread, 0) == WAIT_TIMEOUT) {
        if (GetTickCount() - start >= milliseconds) {
            TerminateThread(thread, 1);
            WaitForSingleObject(thread, 1000);
            return false;
        }
        Pump(5);
    }
    return true;
}

ResourceLanguage::ResourceLanguage(const char* path)
    : module(LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)), before(paths.ResourceModule)
{
    if (module)
        paths.ResourceModule = module;
}

ResourceLanguage::~ResourceLanguage()
{
    paths.ResourceModule = before;
    if (module)
        FreeLibrary(module);
}

void Rig::SetUp()
{
    static HMODULE resources = LoadLibraryA(MOH_DIST_DIR "/mohrc.dll");
    ASSERT_NE(nullptr, resources) << "the resource module is built into " MOH_DIST_DIR;
    if (!recorder) {
        WNDCLASSA recorderClass{};
        recorderClass.lpfnWndProc = RecorderProc;
        recorderClass.hInstance = GetModuleHandleA(nullptr);
        recorderClass.lpszClassName = "MohRigRecorder";
        RegisterClassA(&recorderClass);
        recorder = CreateWindowA("MohRigRecorder", "", 0, 0, 0, 0, 0, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    }
    promptHook = SetWindowsHookExA(WH_CBT, PromptHook, nullptr, GetCurrentThreadId());

    // What changes while the plug-in runs goes back to its state at load; the paths, fixed
    // at load, point at the rig's own files (a fixture may have pointed ModuleHandle at a
    // folder of its own already).
    settings = Settings{};
    callState = CallState{};
    lifecycle = Lifecycle{};
    foreground = ForegroundSlots{};
    walked = WalkedWindows{};
    ForgetMenuLibrary();
    tray = TrayState{};
    trayKeys = TrayKeyState{};
    alertHotKey = AlertHotKeyState{};
    images = UiImages{};
    splashPicture = SplashPicture{};
    helpControl = HelpControl{};
    linkLibrary = LinkControlLibrary{};
    callLogViewer = CallLogViewer{};
    alertDrawing = AlertDrawing{};
    attention = AttentionSeams{};
    alertFocus = AlertFocus{};
    ownDialogs = OwnDialogsState{};
    settingsSheet = SettingsSheet{};
    aboutBox = AboutBox{};
    unusableFormats = UnusableFormats{};
    BeforeCallersFileMove = nullptr;

    std::string folder = RigFolder();
    snprintf(paths.SettingsPath, sizeof paths.SettingsPath, "%s\\ovira.ini", folder.c_str());
    snprintf(paths.CallLogPath, sizeof paths.CallLogPath, "%s\\incoming.log", folder.c_str());
    snprintf(paths.CustomImageDir, sizeof paths.CustomImageDir, "%s\\custom", folder.c_str());
    DeleteFileA(paths.SettingsPath);
    DeleteFileA(paths.CallLogPath);
    DeleteFileA((folder + "\\callers.ini").c_str());
    lstrcpynA(paths.ProductTitle, "Ovira Modem on Hold", sizeof paths.ProductTitle);
    paths.ResourceModule = resources;
    Trace.viewerWindow = recorder;
    Trace.viewerList = recorder;
    Trace.lookUpAgain = false;
    DriverControl = Driver;
    DriverParams.clear();
    DriverResults.clear();
    DriverCallerId.clear();
    DriverCallerIdUnterminated = false;
    PromptAnswer = IDOK;
    LastPrompt = PromptSeen{};
    DuringPrompt = nullptr;
    DuringRead = nullptr;
    driverEvents = DriverEventQueue{};
    ClearTimeline();
    if (createAlertInSetUp)
        CreateAlert();
}

void Rig::CreateAlert()
{
    // As CreateMOH does it, but for the loop, which each test runs by pumping.
    HWND alert = CreateAlertWindow(nullptr, PluginAlertProc);
    ASSERT_NE(nullptr, alert);
    ASSERT_EQ(alert, AlertWindow) << "the window's initialisation stores it";
    lifecycle.Running = true;
    ClearTimeline();
}

void Rig::TearDown()
{
    if (AlertWindow)
        DestroyWindow(AlertWindow); // which clears it
    lifecycle.Running = false;
    DeleteCountdownBrush();
    if (promptHook)
        UnhookWindowsHookEx(promptHook);
    promptHook = nullptr;
    watchedDialogs.clear();
    if (promptGuard)
        KillTimer(nullptr, promptGuard);
    promptGuard = 0;
    Trace.viewerList = nullptr;
    DriverControl = nullptr;
}

} // namespace rig

// The tests' own timers and sounds: recorded, never real, so every tick is delivered by hand.
// Windows lets only the window's own thread set its timers (Wine is more lenient): a start
// from elsewhere is marked, so that a test sees it.
static std::string OffThreadMark()
{
    bool off = AlertWindow && GetWindowThreadProcessId(AlertWindow, nullptr) != GetCurrentThreadId();
    return off ? " (off the alert window's thread)" : "";
}

// The alert window's timers by the names of their ids; another number stands as it is.
static std::string TimerName(UINT_PTR timer)
{
    static const struct {
        UINT_PTR id;
        const char* name;
    } names[] = {
        {RingTimer, "RingTimer"},
        {DecisionCountdownTimer, "DecisionCountdownTimer"},
        {HoldCountdownTimer, "HoldCountdownTimer"},
        {WarningBlinkTimer, "WarningBlinkTimer"},
        {HoldStartDelayTimer, "HoldStartDelayTimer"},
    };
    for (const auto& known : names)
        if (known.id == timer)
            return known.name;
    return std::to_string(timer);
}

void StartAlertTimer(UINT_PTR timer, UINT milliseconds)
{
    rig::Timeline.push_back("timer start " + TimerName(timer) + " " + std::to_string(milliseconds) + " ms" +
                            OffThreadMark());
}

void StopAlertTimer(UINT_PTR timer)
{
    rig::Timeline.push_back("timer stop " + TimerName(timer));
}

void PlayAlertSound(const char* name)
{
    rig::Timeline.push_back(std::string("sound play ") + (name ? name : "(null)"));
}

void StopAlertSound()
{
    rig::Timeline.push_back("sound stop");
}

// The real ones, which leave the timeline alone: the tests that look at the flash replace
// FlashWindowEx through the seam.
void StartAlertFlash()
{
    FlashAlertWindow(true);
}

void StopAlertFlash()
{
    FlashAlertWindow(false);
}
