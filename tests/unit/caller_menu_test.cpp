// The viewer with the callers file: the user's names in its rows, the row menu opened as a person
// opens it (right button, menu key, Shift+F10), its commands, and the naming dialog.
#include "rig.h"
#include "list_view.h"
#include "modal.h"
#include "real_input.h"
#include "user_input.h"
#include "tables.h"
#include "../../resources/ids.h"
#include "callerid/caller_menu.h"
#include "callerid/call_log_viewer.h"
#include "callerid/callers_file.h"
#include "controller/call_state.h"
#include "frame/paths.h"
#include "ui/alert_window.h"
#include <commctrl.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace rig;

namespace {

enum { ADA_ROW = 0, WITHHELD_ROW = 1, UNKNOWN_ROW = 2 };

TEST(CallerMenuPlain, PopupAndCommandsByKindAndRule)
{
    EXPECT_EQ(0, CallerMenuIndex(CallerKind::Number));
    EXPECT_EQ(1, CallerMenuIndex(CallerKind::Withheld));
    EXPECT_EQ(-1, CallerMenuIndex(CallerKind::Unknown));
    struct Case {
        CallerKind kind;
        CallerRule rule;
        int command;
    };
    static const Case cases[] = {
        {CallerKind::Number, CallerRule::LetThrough, CmdLetCallerThrough},
        {CallerKind::Number, CallerRule::NeverRing, CmdNeverRingCaller},
        {CallerKind::Number, CallerRule::None, CmdCallerNoRule},
        {CallerKind::Withheld, CallerRule::LetThrough, CmdWithheldThrough},
        {CallerKind::Withheld, CallerRule::NeverRing, CmdWithheldNever},
        {CallerKind::Withheld, CallerRule::None, CmdWithheldNoRule},
        {CallerKind::Unknown, CallerRule::NeverRing, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.command, CallerRuleCommand(c.kind, c.rule));
        CallerRule back = CallerRule::None;
        if (c.command) {
            EXPECT_TRUE(RuleOfCallerCommand(c.command, &back));
            EXPECT_EQ(c.rule, back);
        }
    }
    CallerRule untouched = CallerRule::NeverRing;
    for (int other : {0, CmdNameCaller, CmdForgetCaller, CmdShowLog}) {
        EXPECT_FALSE(RuleOfCallerCommand(other, &untouched));
        EXPECT_EQ(CallerRule::NeverRing, untouched);
    }
}

class CallerMenu : public Rig {
protected:
    void SetUp() override
    {
        Rig::SetUp();
        callLogViewer.CallLogOpen = false;
        char path[PATH_SIZE];
        ASSERT_TRUE(CallersFilePath(path, sizeof path));
        callersPath = path;
        const std::string withheld = Withheld();
        IncomingCallRecord records[] = {plain::Record("Ada Byron", "555 1234", "5/12/2026", "2:31 PM"),
                                        plain::Record("", withheld.c_str(), "5/11/2026", "9:05 AM"),
                                        plain::Record("Unknown caller", "", "5/9/2026", "12:02 PM")};
        WriteWholeFile(paths.CallLogPath, std::string(reinterpret_cast<const char*>(records), sizeof records));
    }
    void TearDown() override
    {
        DeleteFileA(callersPath.c_str());
        DeleteFileA(paths.CallLogPath);
        Rig::TearDown();
    }
    static std::string Withheld()
    {
        char text[STRING_SIZE];
        LoadResString(IDS_CALLER_PRIVATE, text);
        return text;
    }
    void WriteCallers(const std::string& text) const { WriteWholeFile(callersPath, text); }
    CallerEntry Entry(const char* number) const { return ReadCaller(callersPath.c_str(), CallerKeyOf(number)); }
    static HWND Viewer() { return DialogHolding(CallLogList); }
    static HWND List() { return GetDlgItem(Viewer(), CallLogList); }
    // The row's name as the list holds it, wide, in UTF-8.
    static std::string NameShown(int row) { return ListViewCellText(List(), row, 3); }
    static std::string Utf8(const wchar_t* text)
    {
        char out[1024];
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, nullptr, nullptr);
        return out;
    }
    static std::wstring Wide(const std::string& utf8)
    {
        wchar_t out[512];
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, out, 512);
        return out;
    }
    static std::string EditText(HWND dialog, int id)
    {
        wchar_t text[512] = L"";
        GetDlgItemTextW(dialog, id, text, 512);
        return Utf8(text);
    }
    // The viewer open from the alert window, `steps` done inside it; false when it had to be
    // closed by force.
    static bool InViewer(const std::vector<std::function<void()>>& steps)
    {
        std::vector<std::function<void()>> all(steps.size() + 1);
        std::copy(steps.begin(), steps.end(), all.begin());
        all.back() = [] { PostMessageA(Viewer(), WM_COMMAND, IDCANCEL, 0); };
        return !RunModal([] { SendMessageA(AlertWindow, WM_COMMAND, CmdShowLog, 0); }, all).forced;
    }
    // The row has the focus, and the list the keyboard's.
    static void FocusOn(int row)
    {
        HWND list = List();
        SetForegroundWindow(Viewer());
        SetFocus(list);
        LVITEMA focus{};
        focus.stateMask = LVIS_FOCUSED;
        focus.state = LVIS_FOCUSED;
        SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&focus));
    }
    // The row's menu as the keyboard opens it on the focused row: the menu key.
    static void MenuKeyOn(int row)
    {
        FocusOn(row);
        PressKeys({VK_APPS});
    }
    // The texts of the open popup's items, "-" for a separator, "*" before a checked one.
    static std::vector<std::string> MenuItems()
    {
        std::vector<std::string> items;
        HMENU menu = OpenMenu();
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
            char text[256] = "";
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
            info.dwTypeData = text;
            info.cch = sizeof text;
            GetMenuItemInfoA(menu, i, TRUE, &info);
            if (info.fType & MFT_SEPARATOR)
                items.push_back("-");
            else
                items.push_back(std::string(info.fState & MFS_CHECKED ? "*" : "") + text);
        }
        return items;
    }
    std::string callersPath;
};

TEST_F(CallerMenu, RowsShowTheUsersNamesAndTheLogStaysAsItWas)
{
    WriteCallers("[Names]\n5551234 = Mum\nWithheld = Not a name\n");
    const std::string before = ReadWholeFile(paths.CallLogPath);

    std::vector<std::string> names;
    EXPECT_TRUE(InViewer({[&] {
        for (int row : {ADA_ROW, WITHHELD_ROW, UNKNOWN_ROW})
            names.push_back(NameShown(row));
    }}));

    char noName[STRING_SIZE];
    LoadResString(IDS_LOG_NO_NAME, noName);
    EXPECT_EQ((std::vector<std::string>{"Mum", noName, "Unknown caller"}), names);
    EXPECT_TRUE(before == ReadWholeFile(paths.CallLogPath)) << "the log changed";
}

// The menu each way a person opens it, with the rule that stands checked.
TEST_F(CallerMenu, OpensOnTheRowByPointerMenuKeyAndShiftF10)
{
    WriteCallers("[Rules]\n5551234 = never\n");
    const std::vector<std::string> caller = {"&Name this caller...", "-", "&Always let this caller through",
                                             "*Ne&ver ring for this caller", "No &rule for this caller", "-",
                                             "&Forget this caller"};
    const std::vector<std::string> withheld = {"Withheld numbers", "-", "&Always let them through",
                                               "Ne&ver ring for them", "*&No rule"};
    struct Case {
        const char* how;
        int row;
        std::function<void(int row)> open;
        std::vector<std::string> items; // empty: no menu
    };
    auto rightButton = [](int row) {
        RECT bounds{};
        bounds.left = LVIR_LABEL;
        SendMessageA(List(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
        MapWindowPoints(List(), nullptr, reinterpret_cast<POINT*>(&bounds), 2);
        std::string error;
        EXPECT_TRUE(ClickAt(POINT{bounds.left + 10, (bounds.top + bounds.bottom) / 2}, true, &error)) << error;
    };
    auto chord = [](int row) {
        FocusOn(row);
        std::string error;
        EXPECT_TRUE(PressKey(VK_F10, MOD_SHIFT, &error)) << error;
    };
    const Case cases[] = {
        {"right button on a caller", ADA_ROW, rightButton, caller},
        {"right button on a withheld caller", WITHHELD_ROW, rightButton, withheld},
        {"right button on an unknown caller", UNKNOWN_ROW, rightButton, {}},
        {"menu key on a caller", ADA_ROW, MenuKeyOn, caller},
        {"menu key on a withheld caller", WITHHELD_ROW, MenuKeyOn, withheld},
        {"Shift+F10 on a caller", ADA_ROW, chord, caller},
        {"Shift+F10 on a withheld caller", WITHHELD_ROW, chord, withheld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::vector<std::string> items;
        int focused = -1;
        EXPECT_TRUE(InViewer({[&] { c.open(c.row); },
                              [&] {
                                  items = MenuItems();
                                  focused = static_cast<int>(SendMessageA(List(), LVM_GETNEXTITEM,
                                                                          static_cast<WPARAM>(-1), LVNI_FOCUSED));
                                  if (HWND menu = OpenMenuWindow())
                                      PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
                              },
                              [] {}}));
        EXPECT_EQ(c.items, items);
        if (!c.items.empty()) {
            EXPECT_EQ(c.row, focused);
        }
        // Nothing was chosen: the file is as it was.
        EXPECT_EQ(CallerRule::NeverRing, Entry("5551234").rule);
    }
}

// Each command on each kind of caller, chosen by its mnemonic, and what the file says after.
TEST_F(CallerMenu, CommandsWriteTheCallersFile)
{
    const std::string withheld = Withheld();
    struct Case {
        const char* what;
        std::string before;
        int row;
        WORD key;
        const char* number;
        CallerRule rule;
        const char* name;
    };
    const Case cases[] = {
        {"never ring", "", ADA_ROW, 'V', "5551234", CallerRule::NeverRing, ""},
        {"let through", "[Rules]\n5551234 = never\n", ADA_ROW, 'A', "5551234", CallerRule::LetThrough, ""},
        {"no rule keeps the name", "[Names]\n5551234 = Mum\n[Rules]\n5551234 = never\n", ADA_ROW, 'R', "5551234",
         CallerRule::None, "Mum"},
        {"forget name and rule", "[Names]\n555 1234=Mum\n[Rules]\n5551234=through\n", ADA_ROW, 'F', "5551234",
         CallerRule::None, ""},
        {"withheld: never ring", "", WITHHELD_ROW, 'V', withheld.c_str(), CallerRule::NeverRing, ""},
        {"withheld: let through", "", WITHHELD_ROW, 'A', withheld.c_str(), CallerRule::LetThrough, ""},
        {"withheld: no rule", "[Rules]\nWithheld = never\n", WITHHELD_ROW, 'N', withheld.c_str(), CallerRule::None,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(callersPath.c_str());
        if (!c.before.empty())
            WriteCallers(c.before);
        EXPECT_TRUE(InViewer({[&] { MenuKeyOn(c.row); }, [&] { PressKeys({c.key}); }, [] {}}));
        CallerEntry entry = Entry(c.number);
        EXPECT_EQ(c.rule, entry.rule);
        EXPECT_STREQ(c.name, entry.name);
    }
}

TEST_F(CallerMenu, TheNamingDialogNamesTheCallerAndTheRowShowsIt)
{
    WriteCallers("[Names]\n5551234 = Ada\n");
    std::string number, shownBefore, shownAfter;
    std::string initial;
    LRESULT limit = 0;
    DWORD selection = 0;
    POINT dialogCentre{}, viewerCentre{};
    EXPECT_TRUE(InViewer({[] { MenuKeyOn(ADA_ROW); }, [] { PressKeys({'N'}); },
                          [&] {
                              HWND dialog = DialogHolding(NameCallerEdit);
                              ASSERT_NE(nullptr, dialog);
                              RECT own{}, viewer{};
                              GetWindowRect(dialog, &own);
                              GetWindowRect(Viewer(), &viewer);
                              dialogCentre = POINT{(own.left + own.right) / 2, (own.top + own.bottom) / 2};
                              viewerCentre = POINT{(viewer.left + viewer.right) / 2, (viewer.top + viewer.bottom) / 2};
                              SendDlgItemMessageA(dialog, NameCallerEdit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&selection));
                              char text[256] = "";
                              GetDlgItemTextA(dialog, NameCallerNumber, text, sizeof text);
                              number = text;
                              GetDlgItemTextA(dialog, NameCallerEdit, text, sizeof text);
                              initial = text;
                              limit = SendDlgItemMessageA(dialog, NameCallerEdit, EM_GETLIMITTEXT, 0, 0);
                              shownBefore = NameShown(ADA_ROW);
                              SetDlgItemTextA(dialog, NameCallerEdit, "Ada; the [lovelace] = countess");
                              PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                          },
                          [&] { shownAfter = NameShown(ADA_ROW); }}));
    EXPECT_EQ("555 1234", number);
    EXPECT_EQ("Ada", initial);
    EXPECT_EQ(3u, selection) << "the name is selected, so that typing replaces it";
    EXPECT_NEAR(viewerCentre.x, dialogCentre.x, 1);
    EXPECT_NEAR(viewerCentre.y, dialogCentre.y, 1);
    EXPECT_EQ(63, limit);
    EXPECT_EQ("Ada", shownBefore);
    EXPECT_EQ("Ada; the [lovelace] = countess", shownAfter);
    EXPECT_STREQ("Ada; the [lovelace] = countess", Entry("555-1234").name);

    // Cancel leaves the name; an empty name removes it, and the row shows the name received,
    // which the dialog then offers.
    std::string offered;
    EXPECT_TRUE(InViewer({[] { MenuKeyOn(ADA_ROW); }, [] { PressKeys({'N'}); },
                          [] {
                              HWND dialog = DialogHolding(NameCallerEdit);
                              SetDlgItemTextA(dialog, NameCallerEdit, "Someone else");
                              PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                          },
                          [] { MenuKeyOn(ADA_ROW); }, [] { PressKeys({'N'}); },
                          [] {
                              HWND dialog = DialogHolding(NameCallerEdit);
                              SetDlgItemTextA(dialog, NameCallerEdit, "");
                              PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                          },
                          [&] { shownAfter = NameShown(ADA_ROW); }, [] { MenuKeyOn(ADA_ROW); },
                          [] { PressKeys({'N'}); },
                          [&] {
                              HWND dialog = DialogHolding(NameCallerEdit);
                              offered = EditText(dialog, NameCallerEdit);
                              PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                          }}));
    EXPECT_EQ("Ada Byron", shownAfter);
    EXPECT_EQ("Ada Byron", offered);
    EXPECT_STREQ("", Entry("5551234").name);
}

// Names of any script: the file's UTF-8 name in the row and in the dialog, and a name given as
// wide text written back as UTF-8.
TEST_F(CallerMenu, NamesOutsideTheAnsiCodePage)
{
    const std::string before = "\xc5\x81ukasz \xe5\xb1\xb1\xe7\x94\xb0";   // Łukasz 山田
    const std::string after = "Zo\xc3\xab \xe2\x98\x8e \xce\xa9mega";    // Zoë ☎ Ωmega
    WriteCallers("[Names]\n5551234 = " + before + "\n");
    std::string shownBefore, offered, shownAfter;
    EXPECT_TRUE(InViewer({[&] { shownBefore = NameShown(ADA_ROW); }, [] { MenuKeyOn(ADA_ROW); },
                          [] { PressKeys({'N'}); },
                          [&] {
                              HWND dialog = DialogHolding(NameCallerEdit);
                              offered = EditText(dialog, NameCallerEdit);
                              SetDlgItemTextW(dialog, NameCallerEdit, Wide(after).c_str());
                              PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                          },
                          [&] { shownAfter = NameShown(ADA_ROW); }}));
    EXPECT_EQ(before, shownBefore);
    EXPECT_EQ(before, offered);
    EXPECT_EQ(after, shownAfter);
    EXPECT_EQ(after, std::string(Entry("5551234").name));

    // The file takes 63 bytes of UTF-8: forty two-byte letters are cut back to 31 as they are
    // typed, and the name written is the one the box shows.
    std::string twoByte, cut;
    for (int i = 0; i < 40; ++i)
        twoByte += "\xd0\x96"; // Ж
    EXPECT_TRUE(InViewer({[] { MenuKeyOn(ADA_ROW); }, [] { PressKeys({'N'}); },
                          [&] {
                              HWND dialog = DialogHolding(NameCallerEdit);
                              SetDlgItemTextW(dialog, NameCallerEdit, Wide(twoByte).c_str());
                              cut = EditText(dialog, NameCallerEdit);
                              PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                          },
                          [] {}}));
    EXPECT_EQ(twoByte.substr(0, 62), cut);
    EXPECT_EQ(twoByte.substr(0, 62), std::string(Entry("5551234").name));
}

// The system's words for an error, as the message gives them.
std::string SystemWords(unsigned long error)
{
    wchar_t text[512] = L"";
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                  512, nullptr);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' '))
        text[--length] = L'\0';
    char out[1024];
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, nullptr, nullptr);
    return out;
}

// A file that cannot be written, read-only or held open by another program: each edit says
// so, naming the file and the reason, the menu then shows what the file holds, and the naming
// dialog stays with what was typed.
TEST_F(CallerMenu, AnEditTheFileRefusesIsReported)
{
    struct Case {
        const char* what;
        bool held;
    };
    for (const Case& c : {Case{"read-only", false}, Case{"held open", true}}) {
        SCOPED_TRACE(c.what);
        WriteCallers("[Names]\n5551234 = Ada\n");
        HANDLE holder = INVALID_HANDLE_VALUE;
        std::string reason;
        if (c.held) {
            holder = CreateFileA(callersPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, holder);
            CallersFileStatus status;
            EXPECT_FALSE(WriteCallerRule(callersPath.c_str(), CallerKeyOf("5551234"), CallerRule::NeverRing, &status));
            EXPECT_EQ(CallersFault::System, status.fault);
            reason = SystemWords(status.error);
        } else {
            ASSERT_TRUE(SetFileAttributesA(callersPath.c_str(), FILE_ATTRIBUTE_READONLY));
            char text[STRING_SIZE];
            LoadResString(IDS_CALLERS_READ_ONLY, text);
            reason = text;
        }
        std::string kept;
        std::vector<std::string> items;
        bool stillOpen = false;
        ClearTimeline();
        // The rig answers each message box with OK as it comes up, and records its text.
        EXPECT_TRUE(InViewer({[] { MenuKeyOn(ADA_ROW); }, [] { PressKeys({'V'}); }, [] { MenuKeyOn(ADA_ROW); },
                              [&] {
                                  items = MenuItems();
                                  if (HWND menu = OpenMenuWindow())
                                      PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
                              },
                              [] { MenuKeyOn(ADA_ROW); }, [] { PressKeys({'N'}); },
                              [] {
                                  HWND dialog = DialogHolding(NameCallerEdit);
                                  SetDlgItemTextA(dialog, NameCallerEdit, "Countess");
                                  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                              },
                              [&] {
                                  HWND dialog = DialogHolding(NameCallerEdit);
                                  stillOpen = dialog != nullptr;
                                  kept = EditText(dialog, NameCallerEdit);
                                  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                              }}));
        if (holder != INVALID_HANDLE_VALUE)
            CloseHandle(holder);
        SetFileAttributesA(callersPath.c_str(), FILE_ATTRIBUTE_NORMAL);
        ASSERT_FALSE(reason.empty());
        const std::vector<std::string> messages = Only({"prompt"});
        EXPECT_EQ(2u, messages.size()) << "one for the rule, one for the name";
        for (const std::string& message : messages) {
            EXPECT_NE(std::string::npos, message.find(callersPath)) << message;
            EXPECT_NE(std::string::npos, message.find(reason)) << message;
        }
        // Read-only, the file says there is no rule; held open, it cannot be read either, and
        // then no item is ticked.
        EXPECT_EQ((std::vector<std::string>{"&Name this caller...", "-", "&Always let this caller through",
                                            "Ne&ver ring for this caller",
                                            c.held ? "No &rule for this caller" : "*No &rule for this caller", "-",
                                            "&Forget this caller"}),
                  items);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ("Countess", kept);
        EXPECT_STREQ("Ada", Entry("5551234").name);
        EXPECT_EQ(CallerRule::None, Entry("5551234").rule);
    }
}

} // namespace
