// The plug-in's dialogs by keys, in each language's resource module: every control the focus can
// reach has a label with an access key of its own in its dialog (the buttons that Enter and Esc
// press excepted, as in the system's own dialogs), and the focus goes through them in the order
// they are read on the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <map>
#include <string>
#include <vector>
#include "dialog_controls.h"
#include "../../resources/ids.h"

using namespace rig;

namespace {

// The letter after a single '&', upper case; 0 for none.
wchar_t AccessKey(HWND control)
{
    wchar_t text[256] = L"";
    GetWindowTextW(control, text, 256);
    for (const wchar_t* c = text; *c; ++c) {
        if (*c != L'&')
            continue;
        if (c[1] == L'&') {
            ++c;
            continue;
        }
        return static_cast<wchar_t>(
            reinterpret_cast<uintptr_t>(CharUpperW(reinterpret_cast<wchar_t*>(static_cast<uintptr_t>(c[1])))));
    }
    return 0;
}

// What names a control and takes its access key: a button its own caption; an edit, list or
// combo box the control before it (a static, or the check box that switches it).
HWND LabelOf(HWND control)
{
    if (IsButton(control))
        return control;
    return GetWindow(control, GW_HWNDPREV);
}

// Each focusable control as "Name:Key" in tab order; the buttons Enter and Esc press as
// "IDOK:Enter" and "IDCANCEL:Esc". Clashes of a key between two labels go to `clashes`.
std::string KeysOf(HWND dialog, std::string* clashes)
{
    std::string keys;
    std::map<wchar_t, HWND> labels;
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        if (!Focusable(control))
            continue;
        const int id = GetDlgCtrlID(control);
        std::string key;
        if (id == IDOK || id == IDCANCEL) {
            key = id == IDOK ? "Enter" : "Esc";
        } else {
            HWND label = LabelOf(control);
            const wchar_t letter = label ? AccessKey(label) : 0;
            char utf8[8] = "";
            WideCharToMultiByte(CP_UTF8, 0, &letter, 1, utf8, sizeof utf8 - 1, nullptr, nullptr);
            key = letter ? utf8 : "none";
            if (letter && labels.count(letter) && labels[letter] != label)
                *clashes += " " + ControlName(id) + " repeats " + key + ";";
            labels[letter] = label;
        }
        keys += (keys.empty() ? "" : " ") + ControlName(id) + ":" + key;
    }
    return keys;
}

// Tab order against reading order: each focusable control lies below the one before it, or on
// the same line to its right. Returns the pairs out of order.
std::string OutOfReadingOrder(HWND dialog)
{
    std::string wrong;
    RECT before{};
    HWND previous = nullptr;
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        if (!Focusable(control))
            continue;
        RECT place{};
        GetWindowRect(control, &place);
        const bool sameLine = place.top < before.bottom && before.top < place.bottom;
        const bool below = place.top >= before.bottom - 2;
        if (previous && !(below || (sameLine && place.left > before.left)))
            wrong += " " + ControlName(GetDlgCtrlID(previous)) + " before " + ControlName(GetDlgCtrlID(control)) + ";";
        before = place;
        previous = control;
    }
    return wrong;
}

INT_PTR CALLBACK AcceptInit(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

} // namespace

TEST(DialogKeys, EveryControlHasAnAccessKeyOfItsOwnAndTabFollowsTheScreen)
{
    const struct {
        const char* language;
        const char* module;
        int dialog;
        const char* keys;
    } rows[] = {
        {"English", MOH_DIST_DIR "/mohrc.dll", IDD_SETTINGS_PAGE,
         "MohEnabledCheck:E DisconnectAllYes:D DisconnectAllNo:L CallerIdCheck:N WarningCheck:W "
         "WarningTimeCombo:W SwitchCallsEdit:K MissedBalloonsCheck:B RestoreWindowsCheck:P AlertHotKeyControl:F"},
        {"English", MOH_DIST_DIR "/mohrc.dll", IDD_CALL_LOG, "CallLogList:C IDCANCEL:Esc"},
        {"English", MOH_DIST_DIR "/mohrc.dll", IDD_NAME_CALLER, "NameCallerEdit:N IDOK:Enter IDCANCEL:Esc"},
        {"English", MOH_DIST_DIR "/mohrc.dll", IDD_ABOUT, "IDCANCEL:Esc"},
        {"English", MOH_DIST_DIR "/mohrc.dll", IDD_SPLASH_OPTION, "HideSplashCheck:D IDOK:Enter"},
        {"German", MOH_DIST_DIR "/languages/de/mohrc.dll", IDD_SETTINGS_PAGE,
         "MohEnabledCheck:A DisconnectAllYes:T DisconnectAllNo:S CallerIdCheck:N WarningCheck:W "
         "WarningTimeCombo:W SwitchCallsEdit:U MissedBalloonsCheck:H RestoreWindowsCheck:F AlertHotKeyControl:V"},
        {"German", MOH_DIST_DIR "/languages/de/mohrc.dll", IDD_CALL_LOG, "CallLogList:A IDCANCEL:Esc"},
        {"German", MOH_DIST_DIR "/languages/de/mohrc.dll", IDD_NAME_CALLER, "NameCallerEdit:N IDOK:Enter IDCANCEL:Esc"},
        {"German", MOH_DIST_DIR "/languages/de/mohrc.dll", IDD_ABOUT, "IDCANCEL:Esc"},
        {"German", MOH_DIST_DIR "/languages/de/mohrc.dll", IDD_SPLASH_OPTION, "HideSplashCheck:B IDOK:Enter"},
    };
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, parent);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.language) + ", dialog " + std::to_string(row.dialog));
        HMODULE module = LoadLibraryExA(row.module, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        ASSERT_NE(nullptr, module);
        HWND dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(row.dialog), parent, AcceptInit, 0);
        ASSERT_NE(nullptr, dialog);
        std::string clashes;
        EXPECT_EQ(row.keys, KeysOf(dialog, &clashes));
        EXPECT_EQ("", clashes);
        EXPECT_EQ("", OutOfReadingOrder(dialog));
        DestroyWindow(dialog);
        FreeLibrary(module);
    }
    DestroyWindow(parent);
}
