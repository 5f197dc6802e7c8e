// The settings page: values in and out of its controls, and the rule that the options for
// deciding each call are only open while modem on hold is on and calls are not dropped.
#include "settings_page.h"
#include "accessible.h"
#include "attention.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "alert_window.h"
#include "controls.h"
#include "help.h"
#include "hot_key.h"
#include "images.h"
#include <commctrl.h>
#include <prsht.h>

enum { WARNING_ITEMS = 6, WARNING_STEP = 10, SWITCH_CALLS_LENGTH = SWITCH_BETWEEN_CALLS_SIZE - 1 };

static const int DependentGroup[] = {CallerIdCheck, WarningCheck, WarningTimeCombo, SettingsGroupControl,
                                     SwitchCallsEdit};

int TimeoutItemIndex(int32_t timeout)
{
    const int32_t index = timeout / WARNING_STEP - 1;
    return index >= 0 && index < WARNING_ITEMS ? static_cast<int>(index) : -1;
}

static bool Checked(HWND page, int id)
{
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

static void Enable(HWND page, int id, bool enable)
{
    if (HWND control = GetDlgItem(page, id))
        EnableWindow(control, enable);
}

static void EnableGroup(HWND page, bool enable)
{
    for (int id : DependentGroup)
        Enable(page, id, enable);
}

// A click as the button itself reports it, but queued, so the rules run in the page's order.
static void PostClick(HWND page, int id)
{
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

static void FillWarningTimes(HWND page)
{
    for (int i = 1; i <= WARNING_ITEMS; ++i) {
        char item[STRING_SIZE];
        FormatResString(item, sizeof item, IDS_WARNING_ITEM, i * WARNING_STEP);
        SendDlgItemMessageA(page, WarningTimeCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
}

// How a setting sits in its control.
enum class Shown : unsigned char {
    Check,        // checked while the flag is set
    ClearedCheck, // checked while the flag is clear
    YesRadio,     // the first of the two radio buttons (Yes, No) while the flag is set
    Edit,         // the text
    WarningItem,  // the item of the warning time, one per WARNING_STEP seconds
};

struct PageSetting {
    int control;
    Shown shown;
    SettingsNumber number; // every setting but the text
    SettingsText text;     // the text
};

static_assert(DisconnectAllNo == DisconnectAllYes + 1, "the radio buttons follow each other");

// The page's settings, in the order OK writes them.
static const PageSetting PageSettings[] = {
    {MohEnabledCheck, Shown::ClearedCheck, &Settings::DisableMOH, nullptr},
    {DisconnectAllYes, Shown::YesRadio, &Settings::DisconnectAll, nullptr},
    {CallerIdCheck, Shown::Check, &Settings::EnableCallerID, nullptr},
    {WarningCheck, Shown::Check, &Settings::WarningBeforeTimeout, nullptr},
    {SwitchCallsEdit, Shown::Edit, nullptr, &Settings::SwitchBetweenCalls},
    {WarningTimeCombo, Shown::WarningItem, &Settings::Timeout, nullptr},
};

static void ShowOnPage(HWND page, const PageSetting& setting)
{
    const int id = setting.control;
    switch (setting.shown) {
    case Shown::Check: CheckDlgButton(page, id, settings.*setting.number ? BST_CHECKED : BST_UNCHECKED); break;
    case Shown::ClearedCheck: CheckDlgButton(page, id, settings.*setting.number ? BST_UNCHECKED : BST_CHECKED); break;
    case Shown::YesRadio: CheckRadioButton(page, id, id + 1, settings.*setting.number ? id : id + 1); break;
    case Shown::Edit: SetDlgItemTextA(page, id, settings.*setting.text); break;
    case Shown::WarningItem:
        SendDlgItemMessageA(page, id, CB_SETCURSEL, TimeoutItemIndex(settings.*setting.number), 0);
        break;
    }
}

// False when the control leaves the setting as it is stored.
static bool TakeFromPage(HWND page, const PageSetting& setting)
{
    const int id = setting.control;
    switch (setting.shown) {
    case Shown::Check: settings.*setting.number = static_cast<int32_t>(IsDlgButtonChecked(page, id)); return true;
    case Shown::ClearedCheck: settings.*setting.number = IsDlgButtonChecked(page, id) == BST_UNCHECKED; return true;
    case Shown::YesRadio: settings.*setting.number = Checked(page, id); return true;
    case Shown::Edit: GetDlgItemTextA(page, id, settings.*setting.text, sizeof(settings.*setting.text)); return true;
    case Shown::WarningItem: {
        // A stored time that no item shows leaves the list without a selection; unless the user
        // picks one, the stored time stays rather than becoming 0.
        const LRESULT item = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
        if (item < 0 || item >= WARNING_ITEMS)
            return false;
        settings.*setting.number = static_cast<int32_t>(item + 1) * WARNING_STEP;
        return true;
    }
    }
    return false;
}

void ShowSettingsOnPage(HWND page)
{
    for (const PageSetting& setting : PageSettings)
        ShowOnPage(page, setting);
    ShowFileOptions(page);
    ShowHotKeyOnPage(page);
}

// The check boxes whose keys are read at each use and not cached: each box shows the file, and
// the file changes only when the box does, so a page saved as it came leaves the file as it was.
struct FileOption {
    int control;
    const IntSetting* key;
};

static const FileOption FileOptions[] = {
    {MissedBalloonsCheck, &Key::MissedCallBalloons},
    {RestoreWindowsCheck, &Key::RestoreWindows},
};

void ShowFileOptions(HWND page)
{
    for (const FileOption& option : FileOptions)
        CheckDlgButton(page, option.control, ReadSetting(*option.key) ? BST_CHECKED : BST_UNCHECKED);
}

void SaveFileOptions(HWND page)
{
    for (const FileOption& option : FileOptions) {
        const bool on = Checked(page, option.control);
        if (on != (ReadSetting(*option.key) != 0))
            WriteSettingFlag(*option.key, on);
    }
}

void SaveSettingsFromPage(HWND page)
{
    for (const PageSetting& setting : PageSettings) {
        if (!TakeFromPage(page, setting))
            continue;
        if (setting.text)
            SaveSetting(setting.text);
        else
            SaveSetting(setting.number);
    }
    SaveFileOptions(page);
}

BOOL OnSettingsPageInit(HWND page)
{
    // The common controls share colours read when one of them last heard of a change, and only
    // top-level windows hear of one: a change made while none of them was open (high contrast
    // switched on with the alert hidden) would leave the tab and the hot-key fields in the old
    // colours. Told now, sheet and page draw in the system's colours as they stand.
    ForwardColorChange(GetParent(page));
    if (images.WindowIcon)
        SendMessageA(page, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(images.WindowIcon));
    FillWarningTimes(page);
    SendDlgItemMessageA(page, SwitchCallsEdit, EM_LIMITTEXT, SWITCH_CALLS_LENGTH, 0);
    NameAfterLabels(page);
    ShowSettingsOnPage(page);
    PostClick(page, MohEnabledCheck);
    return TRUE;
}

void OnSettingsPageCommand(HWND page, int id, int code)
{
    if (code != BN_CLICKED)
        return;
    switch (id) {
    case MohEnabledCheck: {
        const bool on = Checked(page, MohEnabledCheck);
        Enable(page, DisconnectAllYes, on);
        Enable(page, DisconnectAllNo, on);
        if (on)
            PostClick(page, Checked(page, DisconnectAllYes) ? DisconnectAllYes : DisconnectAllNo);
        else
            EnableGroup(page, false);
        break;
    }
    case DisconnectAllYes:
        EnableGroup(page, false);
        break;
    case DisconnectAllNo:
        EnableGroup(page, true);
        break;
    }
}

BOOL OnSettingsPageApply(HWND page)
{
    // A hot key the plug-in cannot have keeps the sheet open, with nothing written yet.
    if (!SaveHotKeyFromPage(page)) {
        SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
        return TRUE;
    }
    SaveSettingsFromPage(page);
    return FALSE;
}

INT_PTR CALLBACK SettingsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnSettingsPageInit(page);
    case WM_COMMAND:
        OnSettingsPageCommand(page, LOWORD(wParam), HIWORD(wParam));
        break;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(PSN_APPLY))
            return OnSettingsPageApply(page);
        break;
    case WM_HELP:
        ShowHelp(AlertWindow, IDH_SETTINGS_PAGE);
        break;
    }
    return FALSE;
}
