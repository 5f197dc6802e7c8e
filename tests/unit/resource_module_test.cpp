// The built resource module against what the plug-in's code takes from it: strings with the
// format arguments the code passes, the controls of each dialog, the tray commands, icons.
#include <gtest/gtest.h>
#include <windows.h>
#include <string.h>
#include <string>
#include <vector>
#include "../../resources/ids.h"

namespace {

// Every language's module meets the same needs of the code.
struct ModuleCase {
    const char* name;
    const char* path;
    LANGID language; // of string block 1, which gives the message boxes' buttons their language
};

const ModuleCase Modules[] = {
    {"English", MOH_DIST_DIR "/mohrc.dll", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)},
    {"German", MOH_DIST_DIR "/languages/de/mohrc.dll", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)},
};

class ResourceModule : public testing::TestWithParam<ModuleCase> {
protected:
    void SetUp() override
    {
        module = LoadLibraryExA(GetParam().path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        ASSERT_NE(nullptr, module) << GetParam().path << " does not load";
    }
    void TearDown() override
    {
        if (module)
            FreeLibrary(module);
        module = nullptr;
    }

    HMODULE module = nullptr;
};

// The printf conversions of a text, in order ("ds" for "%d of %s"); "%%" is no conversion.
std::string Conversions(const char* text)
{
    std::string found;
    for (const char* p = text; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && strchr("-+ #0123456789.hlL", *p))
            ++p;
        if (!*p)
            break;
        found += *p;
    }
    return found;
}

INT_PTR CALLBACK AcceptInit(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

} // namespace

TEST(ResourceConversions, ReadsFlagsWidthsAndEscapes)
{
    EXPECT_EQ("", Conversions("100%% sure"));
    EXPECT_EQ("d", Conversions("%2.2d seconds"));
    EXPECT_EQ("ds", Conversions("%d of %-10s"));
}

// The code formats each of these with exactly the arguments listed; a string that asks for
// another one reads garbage or crashes (a %s handed an int).
TEST_P(ResourceModule, EveryStringExistsWithTheArgumentsTheCodePasses)
{
    static const struct {
        UINT id;
        const char* conversions;
    } strings[] = {
        {IDS_STATUS_INCOMING, "d"},   {IDS_ANSWER_CAPTION, ""},       {IDS_STATUS_ON_HOLD, ""},
        {IDS_ANSWER_OUTGOING, ""},    {IDS_STATUS_RESUMED, ""},       {IDS_CALLER_NAME, "s"},
        {IDS_PROMPT_PICK_UP, ""},     {IDS_PROMPT_HANG_UP, ""},       {IDS_ABOUT_VERSION, "s"},
        {IDS_CALLER_PRIVATE, ""},     {IDS_CALLER_OUT_OF_AREA, ""},   {IDS_CALL_DATE, "s"},
        {IDS_CALL_TIME, "s"},         {IDS_CALLER_NUMBER, "s"},       {IDS_STATUS_OUTGOING, ""},
        {IDS_CONFIRM_EXIT, ""},       {IDS_WARNING_ITEM, "d"},        {IDS_OUTGOING_NO_HOLD, ""},
        {IDS_SETTINGS_TITLE, ""},     {IDS_STATUS_WARNING, "d"},      {IDS_CALLER_UNIDENTIFIED, ""},
        {IDS_STATUS_INCOMING_NO_HOLD, ""}, {IDS_IGNORE_CAPTION, ""},   {IDS_STAY_ONLINE, ""},
        {IDS_LOG_DATE, ""},           {IDS_LOG_TIME, ""},             {IDS_LOG_NUMBER, ""},
        {IDS_LOG_NAME, ""},           {IDS_LOG_NO_NAME, ""},
        {IDS_MISSED_CALL, "d"},       {IDS_MISSED_CALLS, "d"},        {IDS_MISSED_BALLOON_TITLE, ""},
        {IDS_SPOKEN_MINUTE, "d"},     {IDS_SPOKEN_MINUTES, "d"},      {IDS_SPOKEN_SECOND, "d"},
        {IDS_SPOKEN_SECONDS, "d"},    {IDS_SPOKEN_DECISION_CLOCK, "s"}, {IDS_SPOKEN_HOLD_CLOCK, "s"},
        {IDS_SPOKEN_INCOMING, "ss"},  {IDS_SPOKEN_INCOMING_NO_HOLD, "s"}, {IDS_SPOKEN_PRIVATE, ""},
        {IDS_SPOKEN_OUT_OF_AREA, ""}, {IDS_SPOKEN_UNKNOWN, ""},       {IDS_SPOKEN_PICTURE, ""},
    };
    for (const auto& s : strings) {
        char text[256];
        int length = LoadStringA(module, s.id, text, sizeof text);
        EXPECT_GT(length, 0) << "string " << s.id << " is missing";
        if (length > 0) {
            EXPECT_EQ(s.conversions, Conversions(text)) << "string " << s.id << ": \"" << text << "\"";
        }
    }
}

// The buttons' captions are set from strings at run time; without a mnemonic the
// keyboard user loses Alt+A.
TEST_P(ResourceModule, ButtonCaptionsCarryAMnemonic)
{
    for (UINT id : {IDS_ANSWER_CAPTION, IDS_ANSWER_OUTGOING, IDS_IGNORE_CAPTION, IDS_STAY_ONLINE}) {
        char text[256] = "";
        LoadStringA(module, id, text, sizeof text);
        EXPECT_NE(nullptr, strchr(text, '&')) << "string " << id << ": \"" << text << "\"";
    }
}

TEST_P(ResourceModule, EachDialogCarriesTheControlsTheCodeAddresses)
{
    static const struct {
        int dialog;
        std::vector<int> controls;
    } dialogs[] = {
        {IDD_ALERT,
         {StatusText, ResumeButton, AnswerButton, DisconnectButton, DecisionCountdown, HoldCountdown,
          CallDateText, CallTimeText, CallerNumberText, CallerNameText, IgnoreButton, TimerText}},
        {IDD_SETTINGS_PAGE,
         {MohEnabledCheck, CallerIdCheck, WarningCheck, WarningTimeCombo, DisconnectAllYes,
          DisconnectAllNo, SwitchCallsEdit, SettingsGroupControl, RestoreWindowsCheck}},
        {IDD_CALL_LOG, {CallLogList, IDCANCEL}},
        {IDD_ABOUT, {ProductNameText, ProductVersionText, LegalNoticeText, IDCANCEL}},
        {IDD_SPLASH_OPTION, {IDOK, HideSplashCheck, SplashHiddenControl}},
    };
    // The settings page is a child template; every dialog gets the same hidden parent.
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, parent);
    for (const auto& d : dialogs) {
        HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(d.dialog), parent, AcceptInit, 0);
        EXPECT_NE(nullptr, dialog) << "dialog " << d.dialog;
        if (!dialog)
            continue;
        EXPECT_FALSE(GetWindowLongA(dialog, GWL_STYLE) & WS_VISIBLE) << "dialog " << d.dialog;
        for (int control : d.controls)
            EXPECT_NE(nullptr, GetDlgItem(dialog, control)) << "dialog " << d.dialog << ", control " << control;
        DestroyWindow(dialog);
    }
    DestroyWindow(parent);
}

// The code never shows the answer and ignore buttons for an incoming call, nor hides the
// countdowns before the first one starts: the template has to start in that layout.
TEST_P(ResourceModule, AlertStartsInTheIncomingCallLayout)
{
    HWND alert = CreateDialogParamA(module, MAKEINTRESOURCEA(IDD_ALERT), nullptr, AcceptInit, 0);
    ASSERT_NE(nullptr, alert);
    static const struct {
        int control;
        bool visible;
    } expected[] = {
        {AnswerButton, true},       {IgnoreButton, true},       {StatusText, true},
        {CallerNameText, true},     {CallerNumberText, true},   {CallDateText, true},
        {CallTimeText, true},       {ResumeButton, false},      {DisconnectButton, false},
        {DecisionCountdown, false}, {HoldCountdown, false},
    };
    for (const auto& e : expected) {
        LONG style = GetWindowLongA(GetDlgItem(alert, e.control), GWL_STYLE);
        EXPECT_EQ(e.visible, (style & WS_VISIBLE) != 0) << "control " << e.control;
    }
    LONG style = GetWindowLongA(alert, GWL_STYLE);
    EXPECT_EQ(static_cast<LONG>(WS_CAPTION | WS_SYSMENU), style & (WS_CAPTION | WS_SYSMENU));
    DestroyWindow(alert);
}

// Caller names come from the telephone exchange; "Smith & Sons" must not lose its '&' to a
// mnemonic underline.
TEST_P(ResourceModule, AlertTextsShowAmpersandsAsTheyAre)
{
    HWND alert = CreateDialogParamA(module, MAKEINTRESOURCEA(IDD_ALERT), nullptr, AcceptInit, 0);
    ASSERT_NE(nullptr, alert);
    for (int control : {StatusText, CallerNameText, CallerNumberText, CallDateText, CallTimeText,
                        DecisionCountdown, HoldCountdown}) {
        LONG style = GetWindowLongA(GetDlgItem(alert, control), GWL_STYLE);
        EXPECT_TRUE(style & SS_NOPREFIX) << "control " << control;
    }
    DestroyWindow(alert);
}

TEST_P(ResourceModule, TrayMenuCarriesEveryTrayCommand)
{
    HMENU bar = LoadMenuA(module, MAKEINTRESOURCEA(IDM_TRAY));
    ASSERT_NE(nullptr, bar);
    HMENU tray = GetSubMenu(bar, 0);
    ASSERT_NE(nullptr, tray);
    for (UINT command : {CmdConfigure, CmdShowLog, CmdToggleStartup, CmdOutgoingCall, CmdHelp, CmdAbout, CmdExit})
        EXPECT_NE(static_cast<UINT>(-1), GetMenuState(tray, command, MF_BYCOMMAND)) << "command " << command;
    DestroyMenu(bar);
}

// Each item of the call log's row menu has an access key, and no two items of a popup share one;
// the withheld callers' heading, grayed, is no item to choose.
TEST_P(ResourceModule, RowMenuAccessKeysAreUniquePerPopup)
{
    HMENU bar = LoadMenuW(module, MAKEINTRESOURCEW(IDM_CALLER));
    ASSERT_NE(nullptr, bar);
    for (int popup = 0; popup < 2; ++popup) {
        HMENU menu = GetSubMenu(bar, popup);
        ASSERT_NE(nullptr, menu) << "popup " << popup;
        std::wstring keys;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[256] = L"";
            if (GetMenuStringW(menu, i, text, 256, MF_BYPOSITION) == 0 ||
                (GetMenuState(menu, i, MF_BYPOSITION) & MF_GRAYED))
                continue; // a separator or the heading
            const wchar_t* amp = wcschr(text, L'&');
            ASSERT_TRUE(amp && amp[1]) << "popup " << popup << " item " << i << " has no access key";
            wchar_t key = static_cast<wchar_t>(reinterpret_cast<uintptr_t>(CharUpperW(
                reinterpret_cast<wchar_t*>(static_cast<uintptr_t>(amp[1])))));
            EXPECT_EQ(std::wstring::npos, keys.find(key)) << "popup " << popup << " item " << i << " repeats a key";
            keys += key;
        }
    }
    DestroyMenu(bar);
}

// Id 0 is the window icon's id in the plug-in's image table.
TEST_P(ResourceModule, IconsLoadAtSmallAndLargeSizes)
{
    for (int id : {0, IDI_MOH, IDI_RING1, IDI_RING2, IDI_RING3}) {
        for (int size : {16, 32}) {
            HICON icon = static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
            EXPECT_NE(nullptr, icon) << "icon " << id << " at " << size;
            if (icon)
                DestroyIcon(icon);
        }
    }
}

// The plug-in gives its message box buttons the language of string block 1.
static BOOL CALLBACK KeepLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR found)
{
    *reinterpret_cast<WORD*>(found) = language;
    return FALSE;
}

TEST_P(ResourceModule, FirstStringBlockIsInTheModulesLanguage)
{
    WORD language = 0;
    EnumResourceLanguagesA(module, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(1), KeepLanguage,
                           reinterpret_cast<LONG_PTR>(&language));
    EXPECT_EQ(GetParam().language, language);
}

// Every dialog's visible text fits its control: a translation that runs longer than its room
// is cut off, which a user sees at once.
TEST_P(ResourceModule, TextsFitTheirControls)
{
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    for (int id : {IDD_ALERT, IDD_SETTINGS_PAGE, IDD_CALL_LOG, IDD_ABOUT, IDD_SPLASH_OPTION}) {
        HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(id), parent, AcceptInit, 0);
        ASSERT_NE(nullptr, dialog) << "dialog " << id;
        HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
        HDC dc = GetDC(dialog);
        HGDIOBJ old = SelectObject(dc, font);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char className[32] = "", text[256] = "";
            GetClassNameA(child, className, sizeof className);
            GetWindowTextA(child, text, sizeof text);
            LONG style = GetWindowLongA(child, GWL_STYLE);
            bool button = strcmp(className, "Button") == 0;
            bool wraps = !button && (style & SS_TYPEMASK) == SS_LEFT;
            if (!*text || wraps || (button && (style & BS_TYPEMASK) == BS_GROUPBOX))
                continue;
            std::string shown;
            for (const char* p = text; *p; ++p)
                if (*p != '&')
                    shown += *p;
            SIZE size{};
            GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
            RECT rect{};
            GetClientRect(child, &rect);
            // A check box or radio button gives its box and a gap about 16 pixels.
            int room = rect.right - (button && (style & BS_TYPEMASK) != BS_PUSHBUTTON &&
                                             (style & BS_TYPEMASK) != BS_DEFPUSHBUTTON ? 16 : 4);
            EXPECT_LE(size.cx, room) << "dialog " << id << ": \"" << text << "\"";
        }
        SelectObject(dc, old);
        ReleaseDC(dialog, dc);
        DestroyWindow(dialog);
    }
    DestroyWindow(parent);
}

INSTANTIATE_TEST_SUITE_P(Languages, ResourceModule, testing::ValuesIn(Modules),
                         [](const testing::TestParamInfo<ModuleCase>& info) { return std::string(info.param.name); });
