// The dialogs' controls by name, for the dialog tests.
#include "dialog_controls.h"
#include "../../resources/ids.h"

namespace rig {

namespace {

const struct {
    int id;
    const char* name;
} ControlNames[] = {
    {MohEnabledCheck, "MohEnabledCheck"},         {DisconnectAllYes, "DisconnectAllYes"},
    {DisconnectAllNo, "DisconnectAllNo"},         {CallerIdCheck, "CallerIdCheck"},
    {WarningCheck, "WarningCheck"},               {WarningTimeCombo, "WarningTimeCombo"},
    {SwitchCallsEdit, "SwitchCallsEdit"},         {MissedBalloonsCheck, "MissedBalloonsCheck"},
    {RestoreWindowsCheck, "RestoreWindowsCheck"}, {AlertHotKeyControl, "AlertHotKeyControl"},
    {CallLogList, "CallLogList"},                 {NameCallerEdit, "NameCallerEdit"},
    {HideSplashCheck, "HideSplashCheck"},         {IDOK, "IDOK"},
    {IDCANCEL, "IDCANCEL"},
};

std::wstring ClassOf(HWND control)
{
    wchar_t name[64] = L"";
    GetClassNameW(control, name, 64);
    return name;
}

} // namespace

std::string ControlName(int id)
{
    for (const auto& c : ControlNames)
        if (c.id == id)
            return c.name;
    return std::to_string(id);
}

bool IsButton(HWND control) { return lstrcmpiW(ClassOf(control).c_str(), L"Button") == 0; }

bool Focusable(HWND control)
{
    return lstrcmpiW(ClassOf(control).c_str(), L"Static") != 0 &&
           !(IsButton(control) && (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX);
}

} // namespace rig
