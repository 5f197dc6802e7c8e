// The alert's hot key on real windows: the settings page's control shown from the file and
// written back, a key another program holds refused on OK, the registration at CreateMOH (with
// a balloon when another program holds the key) and its release at shut-down, and what the key
// does with and without a call shown.
#include "rig.h"
#include "modal.h"
#include "../../resources/ids.h"
#include "controller/alert_layouts.h"
#include "controller/call_state.h"
#include "controller/screen.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/hot_key.h"
#include "ui/tray.h"
#include "moh.h"
#include <commctrl.h>
#include <prsht.h>
#include <string>

using namespace rig;

namespace {

HWND Page()
{
    return reinterpret_cast<HWND>(SendMessageA(DialogHolding(MohEnabledCheck), PSM_GETCURRENTPAGEHWND, 0, 0));
}

WORD ShownKey()
{
    return static_cast<WORD>(SendDlgItemMessageA(Page(), AlertHotKeyControl, HKM_GETHOTKEY, 0, 0));
}

void ChooseKey(WORD value)
{
    SendDlgItemMessageA(Page(), AlertHotKeyControl, HKM_SETHOTKEY, value, 0);
}

void PressSheetButton(int id)
{
    PostMessageA(DialogHolding(MohEnabledCheck), WM_COMMAND, id, 0);
}

// A window of another thread in the part of another program: it holds a hot key first.
struct OtherProgram {
    HANDLE thread = nullptr, ready = nullptr, done = nullptr;
    UINT modifiers, key;
    bool held = false;
    OtherProgram(UINT m, UINT k) : modifiers(m), key(k)
    {
        ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
        WaitForSingleObject(ready, 5000);
    }
    ~OtherProgram()
    {
        SetEvent(done);
        WaitForSingleObject(thread, 5000);
        CloseHandle(thread);
        CloseHandle(ready);
        CloseHandle(done);
    }
    static DWORD WINAPI Run(void* context)
    {
        OtherProgram* self = static_cast<OtherProgram*>(context);
        HWND window = CreateWindowExA(0, "Static", "other program", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                      nullptr);
        self->held = RegisterHotKey(window, 7, self->modifiers, self->key) != FALSE;
        SetEvent(self->ready);
        while (MsgWaitForMultipleObjects(1, &self->done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
        }
        UnregisterHotKey(window, 7);
        DestroyWindow(window);
        return 0;
    }
};

bool AlertHolds(UINT modifiers, UINT key)
{
    // Nobody else can take a key that the alert window holds.
    OtherProgram probe(modifiers, key);
    return !probe.held;
}

// The balloons shown on the tray icon, as "title|text"; the icon itself is taken as shown.
std::vector<std::string> balloons;

BOOL WINAPI AcceptIcon(DWORD, PNOTIFYICONDATAA) { return TRUE; }

BOOL WINAPI RecordBalloon(DWORD message, PNOTIFYICONDATAW data)
{
    char title[128], text[512];
    WideCharToMultiByte(CP_UTF8, 0, data->szInfoTitle, -1, title, sizeof title, nullptr, nullptr);
    WideCharToMultiByte(CP_UTF8, 0, data->szInfo, -1, text, sizeof text, nullptr, nullptr);
    if (message == NIM_MODIFY && (data->uFlags & NIF_INFO))
        balloons.push_back(std::string(title) + "|" + text);
    return TRUE;
}

class HotKeyTest : public Rig {
protected:
    void TearDown() override
    {
        ReleaseAlertHotKey();
        Rig::TearDown();
    }
};

} // namespace

TEST_F(HotKeyTest, ThePageShowsTheStoredKeyAndWritesOnlyAChange)
{
    const WORD CtrlAltM = MAKEWORD('M', HOTKEYF_CONTROL | HOTKEYF_ALT);
    const WORD ShiftAltF5 = MAKEWORD(VK_F5, HOTKEYF_SHIFT | HOTKEYF_ALT);
    struct Case {
        const char* stored; // null: no key
        WORD shown;
        bool choose;
        WORD chosen;
        const char* written; // null: no key afterwards
    };
    const Case cases[] = {
        {nullptr, 0, false, 0, nullptr},
        {nullptr, 0, true, CtrlAltM, "Ctrl+Alt+M"},
        {"ctrl+alt+m", CtrlAltM, false, 0, "ctrl+alt+m"}, // left as the user wrote it
        {"Ctrl+Alt+M", CtrlAltM, true, ShiftAltF5, "Alt+Shift+F5"},
        {"Ctrl+Alt+M", CtrlAltM, true, 0, ""},             // Backspace: none
        {"Win+M", MAKEWORD('M', 0), false, 0, "Win+M"},    // the control has no Win key
        {"Ctrl+Banana", 0, false, 0, "Ctrl+Banana"},
        {"Ctrl+Banana", 0, true, CtrlAltM, "Ctrl+Alt+M"},
        {"Ctrl+Alt+PageUp", MAKEWORD(VK_PRIOR, HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_EXT), false, 0,
         "Ctrl+Alt+PageUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "no key") + (c.choose ? ", chosen" : ""));
        DeleteFileA(paths.SettingsPath);
        if (c.stored)
            SetIni("MOH", "AlertHotKey", c.stored);
        WORD shown = 0xFFFF;
        const ModalRun run = RunModal([] { ConfigMOH(AlertWindow); },
                                      {[&] {
                                           shown = ShownKey();
                                           if (c.choose)
                                               ChooseKey(c.chosen);
                                       },
                                       [] { PressSheetButton(IDOK); }});
        EXPECT_FALSE(run.forced);
        EXPECT_EQ(c.shown, shown);
        EXPECT_EQ(c.written ? c.written : "<absent>", GetIni("MOH", "AlertHotKey"));
    }
    // Cancel writes nothing.
    DeleteFileA(paths.SettingsPath);
    RunModal([] { ConfigMOH(AlertWindow); }, {[] { ChooseKey(MAKEWORD('M', HOTKEYF_CONTROL | HOTKEYF_ALT)); },
                                              [] { PressSheetButton(IDCANCEL); }});
    EXPECT_EQ("<absent>", GetIni("MOH", "AlertHotKey"));
}

// OK with keys another program holds names them, keeps the sheet open and writes nothing; the
// alert window goes on holding what it held.
TEST_F(HotKeyTest, OkRefusesKeysAnotherProgramHolds)
{
    SetIni("MOH", "AlertHotKey", "Ctrl+Alt+M");
    RegisterAlertHotKey(AlertWindow);
    ASSERT_TRUE(AlertHolds(MOD_CONTROL | MOD_ALT, 'M'));
    OtherProgram other(MOD_CONTROL | MOD_ALT, 'K');
    ASSERT_TRUE(other.held);
    ClearTimeline();
    bool sheetStayed = false, focusOnControl = false;
    const ModalRun run = RunModal(
        [] { ConfigMOH(AlertWindow); },
        {[] {
             ChooseKey(MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT));
             SendDlgItemMessageA(Page(), CallerIdCheck, BM_CLICK, 0, 0);
             PressSheetButton(IDOK);
         },
         [&] {
             sheetStayed = DialogHolding(MohEnabledCheck) != nullptr;
             focusOnControl = GetFocus() == GetDlgItem(Page(), AlertHotKeyControl);
             PressSheetButton(IDCANCEL);
         }});
    EXPECT_FALSE(run.forced);
    // The rig answers message boxes itself and records them.
    EXPECT_SEQUENCE(Timeline, {"trace Hot key Ctrl+Alt+K not registered: another program holds it",
                               "prompt Another program already uses Ctrl+Alt+K. Choose other keys to bring the call "
                               "alert to the front, or press Backspace for none."});
    EXPECT_TRUE(sheetStayed);
    EXPECT_TRUE(focusOnControl);
    EXPECT_EQ("Ctrl+Alt+M", GetIni("MOH", "AlertHotKey"));
    EXPECT_EQ("<absent>", GetIni("MOH", "EnableCallerID")) << "nothing written while the sheet stays";
    EXPECT_TRUE(AlertHolds(MOD_CONTROL | MOD_ALT, 'M'));
}

// A key chosen on the page is the one the alert window holds from OK on, also when the host
// opens the sheet on a thread of its own.
TEST_F(HotKeyTest, OkMovesTheKeyToTheChosenOneFromAnyThread)
{
    SetIni("MOH", "AlertHotKey", "Ctrl+Alt+M");
    RegisterAlertHotKey(AlertWindow);
    struct Host {
        static DWORD WINAPI Run(void*)
        {
            return static_cast<DWORD>(RunModal([] { ConfigMOH(nullptr); },
                                               {[] { ChooseKey(MAKEWORD('J', HOTKEYF_CONTROL | HOTKEYF_SHIFT)); },
                                                [] { PressSheetButton(IDOK); }})
                                          .forced);
        }
    };
    HANDLE host = CreateThread(nullptr, 0, Host::Run, nullptr, 0, nullptr);
    EXPECT_TRUE(PumpUntilThreadEnds(host, 20000));
    DWORD forced = 1;
    GetExitCodeThread(host, &forced);
    CloseHandle(host);
    EXPECT_EQ(0u, forced);
    EXPECT_EQ("Ctrl+Shift+J", GetIni("MOH", "AlertHotKey"));
    EXPECT_TRUE(AlertHolds(MOD_CONTROL | MOD_SHIFT, 'J'));
    EXPECT_FALSE(AlertHolds(MOD_CONTROL | MOD_ALT, 'M')) << "the old key is given back";
}

TEST_F(HotKeyTest, CreateMohRegistersTheKeyAndShutDownReleasesIt)
{
    struct Case {
        const char* stored;
        bool heldElsewhere;
        const char* trace; // null: none
        bool held;
    };
    const char* heldText = "Another program already uses Ctrl+Alt+M, so these keys cannot bring the call alert to "
                           "the front. Choose other keys in the settings.";
    const Case cases[] = {
        {"Ctrl+Alt+M", false, "Hot key Ctrl+Alt+M registered", true},
        {"Ctrl+Alt+M", true, "Hot key Ctrl+Alt+M not registered: another program holds it", false},
        {"Ctrl+Alt+", false, "Hot key \"Ctrl+Alt+\" cannot be read", false},
        {"", false, nullptr, false},
    };
    DestroyWindow(AlertWindow);
    tray.TrayShell = AcceptIcon;
    tray.TrayBalloonShell = RecordBalloon;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.heldElsewhere ? ", held elsewhere" : ""));
        SetIni("MOH", "AlertHotKey", c.stored);
        OtherProgram* other = c.heldElsewhere ? new OtherProgram(MOD_CONTROL | MOD_ALT, 'M') : nullptr;
        bool heldWhileRunning = false;
        std::vector<std::string> traced;
        ClearTimeline();
        balloons.clear();
        RunModal([] { CreateMOH(nullptr, 0, 0, Driver); },
                 {[&] {
                      traced = TraceLines();
                      delete other;
                      other = nullptr;
                      heldWhileRunning = AlertHolds(MOD_CONTROL | MOD_ALT, 'M');
                      PostMessageA(AlertWindow, WM_COMMAND, CmdShutdown, 0);
                  }});
        delete other;
        bool found = !c.trace;
        for (const std::string& line : traced)
            found = found || line.find(c.trace) != std::string::npos;
        EXPECT_TRUE(found) << Dump(traced);
        EXPECT_EQ(c.held, heldWhileRunning);
        // Only a key held elsewhere is worth telling: once, without holding up the start.
        const std::vector<std::string> told =
            c.heldElsewhere ? std::vector<std::string>{std::string(paths.ProductTitle) + "|" + heldText}
                            : std::vector<std::string>{};
        EXPECT_EQ(told, balloons);
        EXPECT_FALSE(AlertHolds(MOD_CONTROL | MOD_ALT, 'M')) << "released at shut-down";
        if (c.held) {
            const std::vector<std::string> after = TraceLines();
            EXPECT_NE(std::string::npos, after.back().find("Hot key Ctrl+Alt+M released")) << Dump(after);
        }
    }
    tray.TrayShell = Shell_NotifyIconA;
    tray.TrayBalloonShell = Shell_NotifyIconW;
}

// The stored key that another program took before the start does not stand in the way of the
// page's other changes: OK writes them without a word and asks for the key again.
TEST_F(HotKeyTest, OkSavesOtherChangesWhileTheStoredKeyIsHeldElsewhere)
{
    SetIni("MOH", "AlertHotKey", "Ctrl+Alt+M");
    OtherProgram other(MOD_CONTROL | MOD_ALT, 'M');
    ASSERT_TRUE(other.held);
    RegisterAlertHotKey(AlertWindow);
    ClearTimeline();
    const ModalRun run = RunModal([] { ConfigMOH(AlertWindow); }, {[] {
                                      SendDlgItemMessageA(Page(), CallerIdCheck, BM_CLICK, 0, 0);
                                      PressSheetButton(IDOK);
                                  }});
    EXPECT_FALSE(run.forced) << "OK closed the sheet";
    for (const std::string& line : Timeline)
        EXPECT_EQ(std::string::npos, line.find("prompt ")) << line;
    EXPECT_NE("<absent>", GetIni("MOH", "EnableCallerID"));
    EXPECT_EQ("Ctrl+Alt+M", GetIni("MOH", "AlertHotKey"));
}

// The key pressed with a call shown brings the alert to the front with the focus on the
// layout's default button, also after the user left it elsewhere; between calls it does nothing.
TEST_F(HotKeyTest, TheKeyBringsAShownAlertWithTheFocusOnItsDefaultButton)
{
    HWND work = CreateWindowExA(0, "Static", "work", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                nullptr, nullptr, nullptr);
    SetForegroundWindow(work);
    SendMessageA(AlertWindow, WM_HOTKEY, ALERT_HOT_KEY_ID, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'M'));
    EXPECT_FALSE(IsWindowVisible(AlertWindow)) << "no call: nothing shown";
    EXPECT_EQ(work, GetForegroundWindow());

    // The alert stays shown in every row; only a call with something to choose is brought.
    struct Case {
        const char* name;
        AlertMode mode;
        int32_t resumeSent, outgoingCall, outgoingSent;
        const AlertLayout* layout;
        int focused; // 0: the key leaves the user's program in front
    };
    const Case cases[] = {
        {"incoming call", Deciding, 0, 0, 0, &IncomingLayout, AnswerButton},
        {"on hold", OnHold, 0, 0, 0, &OnHoldLayout, ResumeButton},
        {"own request to place", Idle, 0, 1, 0, &OutgoingChoiceLayout, AnswerButton},
        {"back online after resume", OnHold, 1, 0, 0, &ResumedLayout, 0},
        {"own request placed", Idle, 0, 1, 1, &OutgoingLayout, 0},
        {"call settled", Idle, 0, 0, 0, &IdleLayout, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        callState.alertMode = c.mode;
        callState.resumeSent = c.resumeSent;
        callState.outgoingCall = c.outgoingCall;
        callState.outgoingSent = c.outgoingSent;
        ApplyAlertLayout(*c.layout);
        ShowWindow(AlertWindow, SW_SHOW);
        SetForegroundWindow(AlertWindow);
        SendMessageA(AlertWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(AlertWindow, IgnoreButton)),
                     TRUE);
        SetForegroundWindow(work);
        Pump(50);
        ASSERT_EQ(work, GetForegroundWindow());
        SendMessageA(AlertWindow, WM_HOTKEY, ALERT_HOT_KEY_ID, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'M'));
        Pump(50);
        if (c.focused) {
            EXPECT_EQ(AlertWindow, GetForegroundWindow());
            EXPECT_EQ(GetDlgItem(AlertWindow, c.focused), GetFocus());
        } else {
            EXPECT_EQ(work, GetForegroundWindow());
        }
    }
    DestroyWindow(work);
}
