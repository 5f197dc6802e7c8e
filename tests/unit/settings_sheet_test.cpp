// The settings sheet on the real windows: what the page shows for the stored settings, the
// enabling rules, what OK and Cancel leave in the file and in memory, the sheet's frame, and
// the plain functions behind its button centring and template patch.
#include "rig.h"
#include "modal.h"
#include "plugin_folder.h"
#include "../fakes/fake_help.h"
#include "../../resources/ids.h"
#include "frame/lifecycle_state.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/help.h"
#include "ui/settings_sheet.h"
#include "ui/window_math.h"
#include "moh.h"
#include <commctrl.h>
#include <prsht.h>
#include <stdlib.h>
#include <fstream>
#include <sstream>

using namespace rig;

TEST(ButtonCentringShift, EvensTheMarginsTruncatingTowardZero)
{
    static const struct {
        int left, right, shift;
    } cases[] = {
        {200, 10, 95}, {10, 200, -95}, {0, 0, 0}, {7, 0, 4}, {5, 6, 0}, {-3, 0, -2}, {105, 105, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shift, ButtonCentringShift(c.left, c.right)) << "L " << c.left << " R " << c.right;
}

namespace {

// What the page shows: check states, the list's selection, the edit's text, what is enabled.
struct PageState {
    bool mohEnabled, disconnectAll, decide, callerId, warning;
    int timeoutItem;
    std::string switchCalls;
    bool radiosEnabled, groupEnabled;
};

HWND Sheet()
{
    return DialogHolding(MohEnabledCheck);
}

HWND Page()
{
    return reinterpret_cast<HWND>(SendMessageA(Sheet(), PSM_GETCURRENTPAGEHWND, 0, 0));
}

bool Enabled(int id)
{
    return IsWindowEnabled(GetDlgItem(Page(), id)) != FALSE;
}

bool GroupEnabled(bool expected, std::string& odd)
{
    for (int id : {CallerIdCheck, WarningCheck, WarningTimeCombo, SettingsGroupControl, SwitchCallsEdit})
        if (Enabled(id) != expected)
            odd += " " + std::to_string(id);
    return odd.empty();
}

PageState ReadPage()
{
    HWND page = Page();
    PageState state{};
    state.mohEnabled = IsDlgButtonChecked(page, MohEnabledCheck) == BST_CHECKED;
    state.disconnectAll = IsDlgButtonChecked(page, DisconnectAllYes) == BST_CHECKED;
    state.decide = IsDlgButtonChecked(page, DisconnectAllNo) == BST_CHECKED;
    state.callerId = IsDlgButtonChecked(page, CallerIdCheck) == BST_CHECKED;
    state.warning = IsDlgButtonChecked(page, WarningCheck) == BST_CHECKED;
    state.timeoutItem = static_cast<int>(SendDlgItemMessageA(page, WarningTimeCombo, CB_GETCURSEL, 0, 0));
    char text[256] = "";
    GetDlgItemTextA(page, SwitchCallsEdit, text, sizeof text);
    state.switchCalls = text;
    state.radiosEnabled = Enabled(DisconnectAllYes) && Enabled(DisconnectAllNo);
    std::string odd;
    state.groupEnabled = GroupEnabled(true, odd);
    return state;
}

// A click as the user makes it: the control toggles and tells the page.
void Click(int id)
{
    SendDlgItemMessageA(Page(), id, BM_CLICK, 0, 0);
    Pump(30); // the clicks the page posts to itself
}

void PressSheetButton(int id)
{
    PostMessageA(Sheet(), WM_COMMAND, id, 0);
}

std::vector<std::string> MohSectionLines()
{
    std::ifstream file(paths.SettingsPath);
    std::vector<std::string> lines;
    std::string line;
    bool inMoh = false;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[')
            inMoh = line == "[MOH]";
        else if (inMoh && !line.empty())
            lines.push_back(line);
    }
    return lines;
}

Settings Defaults()
{
    Settings s{};
    s.DisableMOH = 0;
    s.DisconnectAll = 0;
    s.Timeout = 10;
    s.EnableCallerID = 1;
    s.WarningBeforeTimeout = 1;
    return s;
}

} // namespace

class SettingsSheetTest : public Rig {
protected:
    // Opens the sheet over the alert window, as CmdConfigure does, with `steps` played in it.
    ModalRun Open(const std::vector<std::function<void()>>& steps, HWND owner = nullptr)
    {
        return RunModal([&] { result = ConfigMOH(owner ? owner : AlertWindow); }, steps);
    }
    int32_t result = 12345;
};

TEST_F(SettingsSheetTest, ShowsTheStoredSettings)
{
    struct Case {
        const char* what;
        std::function<void(Settings&)> change;
        PageState expected;
    };
    const Case cases[] = {
        {"defaults", [](Settings&) {}, {true, false, true, true, true, 0, "", true, true}},
        {"DisableMOH 1", [](Settings& s) { s.DisableMOH = 1; }, {false, false, true, true, true, 0, "", false, false}},
        {"DisconnectAll 1", [](Settings& s) { s.DisconnectAll = 1; },
         {true, true, false, true, true, 0, "", true, false}},
        {"Timeout 30", [](Settings& s) { s.Timeout = 30; }, {true, false, true, true, true, 2, "", true, true}},
        {"Timeout 60", [](Settings& s) { s.Timeout = 60; }, {true, false, true, true, true, 5, "", true, true}},
        {"Timeout 15 shows 10", [](Settings& s) { s.Timeout = 15; }, {true, false, true, true, true, 0, "", true, true}},
        {"Timeout 59 shows 50", [](Settings& s) { s.Timeout = 59; }, {true, false, true, true, true, 4, "", true, true}},
        {"Timeout 5: no item", [](Settings& s) { s.Timeout = 5; }, {true, false, true, true, true, -1, "", true, true}},
        {"Timeout 75: no item", [](Settings& s) { s.Timeout = 75; },
         {true, false, true, true, true, -1, "", true, true}},
        {"caller ID and warning off, keys",
         [](Settings& s) {
             s.EnableCallerID = 0;
             s.WarningBeforeTimeout = 0;
             lstrcpynA(s.SwitchBetweenCalls, "*7 then #", sizeof s.SwitchBetweenCalls);
         },
         {true, false, true, false, false, 0, "*7 then #", true, true}},
    };
    for (const Case& c : cases) {
        settings = Defaults();
        c.change(settings);
        PageState seen{};
        ModalRun run = Open({[&] { seen = ReadPage(); }, [] { PressSheetButton(IDCANCEL); }});
        EXPECT_FALSE(run.forced) << c.what;
        const PageState& e = c.expected;
        EXPECT_EQ(e.mohEnabled, seen.mohEnabled) << c.what;
        EXPECT_EQ(e.disconnectAll, seen.disconnectAll) << c.what;
        EXPECT_EQ(e.decide, seen.decide) << c.what;
        EXPECT_EQ(e.callerId, seen.callerId) << c.what;
        EXPECT_EQ(e.warning, seen.warning) << c.what;
        EXPECT_EQ(e.timeoutItem, seen.timeoutItem) << c.what;
        EXPECT_EQ(e.switchCalls, seen.switchCalls) << c.what;
        EXPECT_EQ(e.radiosEnabled, seen.radiosEnabled) << c.what;
        EXPECT_EQ(e.groupEnabled, seen.groupEnabled) << c.what;
    }
}

// The group of options for deciding each call is open exactly while modem on hold is on and
// calls are not dropped; the page's own posted clicks carry the rule after each change.
TEST_F(SettingsSheetTest, EnablesTheGroupByTheRulesAfterEachClick)
{
    struct Case {
        const char* what;
        bool disableMoh, disconnectAll;
        std::vector<int> clicks;
        bool radiosEnabled, groupEnabled;
    };
    const Case cases[] = {
        {"on, decide", false, false, {}, true, true},
        {"on, disconnect all", false, true, {}, true, false},
        {"choose decide", false, true, {DisconnectAllNo}, true, true},
        {"choose decide, then disconnect all", false, true, {DisconnectAllNo, DisconnectAllYes}, true, false},
        {"switch off", false, false, {MohEnabledCheck}, false, false},
        {"off and on again, decide", false, false, {MohEnabledCheck, MohEnabledCheck}, true, true},
        {"off and on again, disconnect all", false, true, {MohEnabledCheck, MohEnabledCheck}, true, false},
        {"off", true, false, {}, false, false},
        {"off, switched on, decide", true, false, {MohEnabledCheck}, true, true},
        {"off, switched on, disconnect all", true, true, {MohEnabledCheck}, true, false},
    };
    for (const Case& c : cases) {
        settings = Defaults();
        settings.DisableMOH = c.disableMoh;
        settings.DisconnectAll = c.disconnectAll;
        bool radios = false;
        std::string oddOnes;
        bool groupAsExpected = false;
        ModalRun run = Open({[&] {
                                 for (int id : c.clicks)
                                     Click(id);
                                 radios = Enabled(DisconnectAllYes) && Enabled(DisconnectAllNo);
                                 groupAsExpected = GroupEnabled(c.groupEnabled, oddOnes);
                             },
                             [] { PressSheetButton(IDCANCEL); }});
        EXPECT_FALSE(run.forced) << c.what;
        EXPECT_EQ(c.radiosEnabled, radios) << c.what;
        EXPECT_TRUE(groupAsExpected) << c.what << ": controls not " << (c.groupEnabled ? "enabled" : "disabled")
                                     << ":" << oddOnes;
    }
}

TEST_F(SettingsSheetTest, OkWritesTheSixKeysInOrderToFileAndMemory)
{
    settings = Defaults();
    ModalRun run = Open({[] {
                             HWND page = Page();
                             SendDlgItemMessageA(page, WarningTimeCombo, CB_SETCURSEL, 2, 0);
                             Click(CallerIdCheck);
                             Click(WarningCheck);
                             SetDlgItemTextA(page, SwitchCallsEdit, "*7#");
                             Click(DisconnectAllYes);
                             Click(MohEnabledCheck);
                         },
                         [] { PressSheetButton(IDOK); }});
    EXPECT_FALSE(run.forced);
    EXPECT_GT(result, 0);
    // A fresh file takes the keys in the order they are written.
    EXPECT_SEQUENCE(MohSectionLines(), {"DisableMOH=1", "DisconnectAll=1", "EnableCallerID=0",
                                        "WarningBeforeTimeout=0", "SwitchBetweenCalls=*7#", "Timeout=30"});
    EXPECT_EQ(1, settings.DisableMOH);
    EXPECT_EQ(1, settings.DisconnectAll);
    EXPECT_EQ(0, settings.EnableCallerID);
    EXPECT_EQ(0, settings.WarningBeforeTimeout);
    EXPECT_STREQ("*7#", settings.SwitchBetweenCalls);
    EXPECT_EQ(30, settings.Timeout);
}

TEST_F(SettingsSheetTest, CancelAndTheCloseBoxWriteNothing)
{
    for (UINT how : {static_cast<UINT>(IDCANCEL), static_cast<UINT>(SC_CLOSE)}) {
        settings = Defaults();
        DeleteFileA(paths.SettingsPath);
        ModalRun run = Open({[] {
                                 SendDlgItemMessageA(Page(), WarningTimeCombo, CB_SETCURSEL, 4, 0);
                                 SetDlgItemTextA(Page(), SwitchCallsEdit, "changed");
                                 Click(CallerIdCheck);
                                 Click(DisconnectAllYes);
                                 Click(MohEnabledCheck);
                             },
                             [how] {
                                 if (how == IDCANCEL)
                                     PressSheetButton(IDCANCEL);
                                 else
                                     PostMessageA(Sheet(), WM_SYSCOMMAND, SC_CLOSE, 0);
                             }});
        EXPECT_FALSE(run.forced) << how;
        EXPECT_EQ(0, result) << how;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(paths.SettingsPath)) << "no file written, " << how;
        const Settings d = Defaults();
        EXPECT_EQ(0, memcmp(&d, &settings, sizeof d)) << "memory unchanged, " << how;
    }
}

TEST_F(SettingsSheetTest, KeepsAtMost63CharactersOfTheSwitchKeys)
{
    settings = Defaults();
    Open({[] {
              HWND edit = GetDlgItem(Page(), SwitchCallsEdit);
              SetFocus(edit);
              for (int i = 0; i < 80; ++i)
                  SendMessageA(edit, WM_CHAR, 'a' + i % 26, 0);
          },
          [] { PressSheetButton(IDOK); }});
    std::string expected;
    for (int i = 0; i < 63; ++i)
        expected += static_cast<char>('a' + i % 26);
    EXPECT_EQ(expected, GetIni("MOH", "SwitchBetweenCalls"));
    EXPECT_EQ(expected, settings.SwitchBetweenCalls);
}

// A stored time that no item shows survives an OK that did not touch the list; one that an
// item shows is written as that item (15 is shown and stored as 10).
TEST_F(SettingsSheetTest, OkKeepsAStoredTimeThatNoItemShows)
{
    static const struct {
        const char* stored;
        int chosenItem; // -1: the list is not touched
        const char* written;
    } cases[] = {
        {"75", -1, "75"}, {"5", -1, "5"}, {"0", -1, "0"}, {"75", 3, "40"}, {"15", -1, "10"}, {"59", -1, "50"},
        {"30", -1, "30"},
    };
    for (const auto& c : cases) {
        SetIni("MOH", "Timeout", c.stored);
        LoadSettings();
        const int32_t loaded = settings.Timeout;
        Open({[&] {
                  if (c.chosenItem >= 0)
                      SendDlgItemMessageA(Page(), WarningTimeCombo, CB_SETCURSEL, c.chosenItem, 0);
              },
              [] { PressSheetButton(IDOK); }});
        EXPECT_EQ(c.written, GetIni("MOH", "Timeout")) << "stored " << c.stored << ", item " << c.chosenItem;
        EXPECT_EQ(c.chosenItem < 0 && std::string(c.written) == c.stored ? loaded : atoi(c.written), settings.Timeout)
            << "stored " << c.stored;
    }
}

// The host may open the settings before CreateMOH has run: the page then shows the file, not
// the zeroed record, and OK leaves the user's settings as they were.
TEST_F(SettingsSheetTest, BeforeCreateMohShowsAndKeepsTheFile)
{
    DestroyWindow(AlertWindow);
    lifecycle = Lifecycle{};
    settings = Settings{};
    SetIni("MOH", "DisableMOH", "0");
    SetIni("MOH", "DisconnectAll", "0");
    SetIni("MOH", "EnableCallerID", "1");
    SetIni("MOH", "WarningBeforeTimeout", "1");
    SetIni("MOH", "SwitchBetweenCalls", "*9");
    SetIni("MOH", "Timeout", "40");
    PageState seen{};
    ModalRun run = RunModal([&] { result = ConfigMOH(nullptr); },
                            {[&] { seen = ReadPage(); }, [] { PressSheetButton(IDOK); }});
    EXPECT_FALSE(run.forced);
    EXPECT_TRUE(seen.mohEnabled && seen.decide && seen.callerId && seen.warning);
    EXPECT_EQ(3, seen.timeoutItem);
    EXPECT_EQ("*9", seen.switchCalls);
    EXPECT_SEQUENCE(MohSectionLines(), {"DisableMOH=0", "DisconnectAll=0", "EnableCallerID=1",
                                        "WarningBeforeTimeout=1", "SwitchBetweenCalls=*9", "Timeout=40"});
}

TEST_F(SettingsSheetTest, HasNoApplyNoContextHelpAndItsOwnCaptionAndPageTitle)
{
    settings = Defaults();
    LONG exStyle = -1;
    bool applyShown = true;
    char caption[256] = "", title[256] = "";
    HWND owner = nullptr;
    Open({[&] {
              HWND sheet = Sheet();
              exStyle = GetWindowLongA(sheet, GWL_EXSTYLE);
              HWND apply = GetDlgItem(sheet, 0x3021); // the sheet's Apply button
              applyShown = apply && IsWindowVisible(apply);
              GetWindowTextA(sheet, caption, sizeof caption);
              TCITEMA tab{};
              tab.mask = TCIF_TEXT;
              tab.pszText = title;
              tab.cchTextMax = sizeof title;
              SendMessageA(reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0)), TCM_GETITEMA, 0,
                           reinterpret_cast<LPARAM>(&tab));
              owner = GetWindow(sheet, GW_OWNER);
          },
          [] { PressSheetButton(IDCANCEL); }});
    EXPECT_FALSE(exStyle & WS_EX_CONTEXTHELP);
    EXPECT_FALSE(applyShown);
    EXPECT_STREQ(paths.ProductTitle, caption);
    char expectedTitle[256] = "";
    LoadStringA(paths.ResourceModule, IDS_SETTINGS_TITLE, expectedTitle, sizeof expectedTitle);
    EXPECT_STREQ(expectedTitle, title);
    EXPECT_EQ(AlertWindow, owner);
}

TEST_F(SettingsSheetTest, CentresOkAndCancel)
{
    settings = Defaults();
    int leftMargin = 0, rightMargin = 0;
    int okMoved = 0, cancelMoved = 0;
    Open({[&] {
              HWND sheet = Sheet();
              HWND ok = GetDlgItem(sheet, IDOK), cancel = GetDlgItem(sheet, IDCANCEL);
              RECT client;
              GetClientRect(sheet, &client);
              leftMargin = ClientRectIn(sheet, ok).left;
              rightMargin = client.right - ClientRectIn(sheet, cancel).right;
              // OK 200 from the left edge and Cancel 10 from the right one, then centred again.
              const RECT okPlace = ClientRectIn(sheet, ok), cancelPlace = ClientRectIn(sheet, cancel);
              const int cancelLeft = client.right - 10 - (cancelPlace.right - cancelPlace.left);
              SetWindowPos(ok, nullptr, 200, okPlace.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
              SetWindowPos(cancel, nullptr, cancelLeft, cancelPlace.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
              SendMessageA(sheet, WM_CENTERBUTTONS, 0, 0);
              okMoved = 200 - ClientRectIn(sheet, ok).left;
              cancelMoved = cancelLeft - ClientRectIn(sheet, cancel).left;
          },
          [] { PressSheetButton(IDCANCEL); }});
    EXPECT_LE(abs(leftMargin - rightMargin), 1) << "L " << leftMargin << " R " << rightMargin;
    EXPECT_EQ(95, okMoved);
    EXPECT_EQ(95, cancelMoved);
}

// One sheet at a time, whoever asks: the host, the alert window's command (the tray's too).
TEST_F(SettingsSheetTest, ASecondRequestWhileOpenReturnsAtOnce)
{
    settings = Defaults();
    int32_t second = 0;
    size_t sheets = 0;
    HWND first = nullptr, afterwards = nullptr;
    Open({[&] {
              first = Sheet();
              second = ConfigMOH(nullptr);
              SendMessageA(AlertWindow, WM_COMMAND, CmdConfigure, 0);
              sheets = 0;
              for (HWND dialog : OpenDialogs())
                  sheets += SendMessageA(dialog, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
              afterwards = Sheet();
          },
          [] { PressSheetButton(IDCANCEL); }});
    EXPECT_NE(0, second);
    EXPECT_EQ(1u, sheets);
    EXPECT_EQ(first, afterwards);
    EXPECT_FALSE(settingsSheet.SettingsSheetOpen);
}

// The help control stands in for the system's; F1 on a control of the page is turned into
// WM_HELP by the focused control's default handling.
TEST_F(SettingsSheetTest, F1OpensTheSettingsTopicOverTheAlertWindow)
{
    HMODULE fake = LoadLibraryA(MOH_FAKE_HELP);
    ASSERT_NE(nullptr, fake);
    FakeHelpCalls* record = FakeHelpRecordOf(fake);
    ASSERT_NE(nullptr, record);
    const int before = record->count;
    helpControl.HelpModule = fake;
    helpControl.HelpEntry = nullptr;
    helpControl.HelpUnavailable = false;
    settings = Defaults();
    Open({[] {
              HWND check = GetDlgItem(Page(), MohEnabledCheck);
              SetForegroundWindow(Sheet());
              SetFocus(check);
              INPUT keys[2] = {};
              keys[0].type = keys[1].type = INPUT_KEYBOARD;
              keys[0].ki.wVk = keys[1].ki.wVk = VK_F1;
              keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
              SendInput(2, keys, sizeof(INPUT));
              Pump(200);
          },
          [] { PressSheetButton(IDCANCEL); }});
    EXPECT_EQ(before + 1, record->count);
    EXPECT_EQ(AlertWindow, record->owner);
    EXPECT_EQ(15u, record->command) << "a topic by its context id";
    EXPECT_EQ(static_cast<DWORD_PTR>(IDH_SETTINGS_PAGE), record->data);
    std::vector<std::string> help;
    for (const std::string& line : TraceLines())
        if (line.compare(0, 9, "ShowHTML ") == 0)
            help.push_back(line);
    EXPECT_EQ(1u, help.size()) << Dump(Timeline);
    helpControl.HelpModule = nullptr;
    helpControl.HelpEntry = nullptr;
    FreeLibrary(fake);
}

// The boxes of the missed calls' balloons and of the windows given back after a call show the
// file and write their keys only when the user changed them; they are open whatever the choices
// above them, for a missed call or an alert may come either way.
TEST_F(SettingsSheetTest, TheFileBoxesWriteTheirKeysOnlyWhenChanged)
{
    struct Case {
        int box;
        const char* key;
        const char* stored; // null: no key
        bool click;
        bool shownChecked;
        const char* written; // null: no key afterwards
    };
    static const Case cases[] = {
        {MissedBalloonsCheck, "MissedCallBalloons", nullptr, false, true, nullptr},
        {MissedBalloonsCheck, "MissedCallBalloons", nullptr, true, true, "0"},
        {MissedBalloonsCheck, "MissedCallBalloons", "0", false, false, "0"},
        {MissedBalloonsCheck, "MissedCallBalloons", "0", true, false, "1"},
        {MissedBalloonsCheck, "MissedCallBalloons", "1", false, true, "1"},
        {RestoreWindowsCheck, "RestoreWindows", nullptr, false, false, nullptr},
        {RestoreWindowsCheck, "RestoreWindows", nullptr, true, false, "1"},
        {RestoreWindowsCheck, "RestoreWindows", "1", false, true, "1"},
        {RestoreWindowsCheck, "RestoreWindows", "1", true, true, "0"},
        {RestoreWindowsCheck, "RestoreWindows", "0", false, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.stored ? c.stored : "no key") + (c.click ? ", clicked" : ""));
        settings = Defaults();
        DeleteFileA(paths.SettingsPath);
        if (c.stored)
            SetIni("MOH", c.key, c.stored);
        bool shown = false, enabled = false;
        Open({[&] {
                  shown = IsDlgButtonChecked(Page(), c.box) == BST_CHECKED;
                  Click(DisconnectAllYes);
                  Click(MohEnabledCheck);
                  enabled = Enabled(c.box);
                  Click(MohEnabledCheck);
                  if (c.click)
                      Click(c.box);
              },
              [] { PressSheetButton(IDOK); }});
        EXPECT_EQ(c.shownChecked, shown);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(c.written ? c.written : "<absent>", GetIni("MOH", c.key));
    }
}
