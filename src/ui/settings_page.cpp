// The settings page: values in and out of its controls, and the rule that the options for
// deciding each call are only open while modem on hold is on and calls are not dropped.
#include "settings_page.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "alert_window.h"
#include "controls.h"
#include "help.h"
#include "images.h"
#include <commctrl.h>
#include <prsht.h>
#include <stdio.h>

enum { WARNING_ITEMS = 6, WARNING_STEP = 10, SWITCH_CALLS_LENGTH = sizeof(Settings::SwitchBetweenCalls) - 1 };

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

void ShowSettingsOnPage(HWND page)
{
    SendDlgItemMessageA(page, WarningTimeCombo, CB_SETCURSEL, TimeoutItemIndex(settings.Timeout), 0);
    CheckDlgButton(page, MohEnabledCheck, settings.DisableMOH ? BST_UNCHECKED : BST_CHECKED);
    CheckRadioButton(page, DisconnectAllYes, DisconnectAllNo,
                     settings.DisconnectAll ? DisconnectAllYes : DisconnectAllNo);
    CheckDlgButton(page, CallerIdCheck, settings.EnableCallerID ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, WarningCheck, settings.WarningBeforeTimeout ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextA(page, SwitchCallsEdit, settings.SwitchBetweenCalls);
    ShowMissedCallOption(page);
}

// Read at each use and not cached: the box shows the file, and the file changes only when the
// box does, so a page saved as it came leaves the file as it was.
void ShowMissedCallOption(HWND page)
{
    CheckDlgButton(page, MissedBalloonsCheck, ReadSetting(Key::MissedCallBalloons) ? BST_CHECKED : BST_UNCHECKED);
}

void SaveMissedCallOption(HWND page)
{
    const bool balloons = Checked(page, MissedBalloonsCheck);
    if (balloons != (ReadSetting(Key::MissedCallBalloons) != 0))
        WriteSettingFlag(Key::MissedCallBalloons, balloons);
}

void SaveSettingsFromPage(HWND page)
{
    settings.DisableMOH = IsDlgButtonChecked(page, MohEnabledCheck) == BST_UNCHECKED ? 1 : 0;
    WriteSettingFlag(Key::DisableMOH, settings.DisableMOH != 0);
    settings.DisconnectAll = Checked(page, DisconnectAllYes) ? 1 : 0;
    WriteSettingFlag(Key::DisconnectAll, settings.DisconnectAll != 0);
    settings.EnableCallerID = static_cast<int32_t>(IsDlgButtonChecked(page, CallerIdCheck));
    WriteSettingFlag(Key::EnableCallerID, settings.EnableCallerID != 0);
    settings.WarningBeforeTimeout = static_cast<int32_t>(IsDlgButtonChecked(page, WarningCheck));
    WriteSettingFlag(Key::WarningBeforeTimeout, settings.WarningBeforeTimeout != 0);
    GetDlgItemTextA(page, SwitchCallsEdit, settings.SwitchBetweenCalls, sizeof settings.SwitchBetweenCalls);
    WriteSetting(Key::SwitchBetweenCalls, settings.SwitchBetweenCalls);
    // A stored time that no item shows leaves the list without a selection; unless the user
    // picks one, the stored time stays rather than becoming 0.
    const LRESULT item = SendDlgItemMessageA(page, WarningTimeCombo, CB_GETCURSEL, 0, 0);
    if (item >= 0 && item < WARNING_ITEMS) {
        settings.Timeout = static_cast<int32_t>(item + 1) * WARNING_STEP;
        WriteSetting(Key::Timeout, settings.Timeout);
    }
    SaveMissedCallOption(page);
}

BOOL OnSettingsPageInit(HWND page)
{
    if (WindowIcon)
        SendMessageA(page, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(WindowIcon));
    FillWarningTimes(page);
    SendDlgItemMessageA(page, SwitchCallsEdit, EM_LIMITTEXT, SWITCH_CALLS_LENGTH, 0);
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

void OnSettingsPageApply(HWND page)
{
    SaveSettingsFromPage(page);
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
            OnSettingsPageApply(page);
        break;
    case WM_HELP:
        ShowHelp(AlertWindow, IDH_SETTINGS_PAGE);
        break;
    }
    return FALSE;
}
