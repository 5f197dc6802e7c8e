// The viewer's row menu (menu IDM_CALLER) and the naming dialog (template IDD_NAME_CALLER).
#include "caller_menu.h"
#include "call_log_viewer.h"
#include "callers_file.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"
#include "../ui/images.h"
#include <commctrl.h>
#include <string.h>

enum { NUMBER_COLUMN = 2, ROW_NUMBER_SIZE = 64 + 1 };

int CallerMenuIndex(CallerKind kind)
{
    switch (kind) {
    case CallerKind::Number: return 0;
    case CallerKind::Withheld: return 1;
    default: return -1;
    }
}

static const struct {
    CallerKind kind;
    CallerRule rule;
    int command;
} RuleCommands[] = {
    {CallerKind::Number, CallerRule::LetThrough, CmdLetCallerThrough},
    {CallerKind::Number, CallerRule::NeverRing, CmdNeverRingCaller},
    {CallerKind::Withheld, CallerRule::LetThrough, CmdWithheldThrough},
    {CallerKind::Withheld, CallerRule::NeverRing, CmdWithheldNever},
    {CallerKind::Withheld, CallerRule::None, CmdWithheldNoRule},
};

int CallerRuleCommand(CallerKind kind, CallerRule rule)
{
    for (const auto& r : RuleCommands)
        if (r.kind == kind && r.rule == rule)
            return r.command;
    return 0;
}

bool RuleOfCallerCommand(int command, CallerRule* rule)
{
    for (const auto& r : RuleCommands) {
        if (r.command == command) {
            *rule = r.rule;
            return true;
        }
    }
    return false;
}

const char* ShownCallerName(const char* number, const char* received, char* out, size_t capacity)
{
    char path[PATH_SIZE];
    if (capacity < CALLER_NAME_SIZE || !CallersFilePath(path, sizeof path))
        return received;
    CallerEntry entry = ReadCaller(path, CallerKeyOf(number));
    if (!entry.name[0])
        return received;
    memcpy(out, entry.name, sizeof entry.name);
    return out;
}

// The naming dialog's state while it is open: one at a time, being modal over the viewer.
static struct {
    const char* number;
    const char* name;
} Naming;

static INT_PTR CALLBACK NameCallerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        if (images.WindowIcon)
            SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(images.WindowIcon));
        SetDlgItemTextA(dialog, NameCallerNumber, Naming.number);
        SendDlgItemMessageA(dialog, NameCallerEdit, EM_LIMITTEXT, CALLER_NAME_SIZE - 1, 0);
        SetDlgItemTextA(dialog, NameCallerEdit, Naming.name);
        SendDlgItemMessageA(dialog, NameCallerEdit, EM_SETSEL, 0, -1);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            char name[CALLER_NAME_SIZE];
            GetDlgItemTextA(dialog, NameCallerEdit, name, sizeof name);
            char path[PATH_SIZE];
            bool written = CallersFilePath(path, sizeof path) && WriteCallerName(path, CallerKeyOf(Naming.number), name);
            EndDialog(dialog, written ? IDOK : IDABORT);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

bool ShowNameCallerDialog(HWND owner, const char* number)
{
    char path[PATH_SIZE];
    if (!CallersFilePath(path, sizeof path) || CallerKeyOf(number).kind != CallerKind::Number)
        return false;
    CallerEntry entry = ReadCaller(path, CallerKeyOf(number));
    Naming.number = number;
    Naming.name = entry.name;
    INT_PTR result = DialogBoxParamA(paths.ResourceModule, MAKEINTRESOURCEA(IDD_NAME_CALLER), owner, NameCallerProc, 0);
    Naming = {};
    return result == IDOK;
}

// The row the menu is for: the one under the pointer, or for the keyboard the focused row
// (the first when none has the focus); -1 for none. `at` gets where the menu opens.
static int MenuRow(HWND list, int x, int y, POINT* at)
{
    if (x == -1 && y == -1) {
        int row = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
        if (row < 0 && SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) > 0)
            row = 0;
        RECT bounds{};
        bounds.left = LVIR_LABEL;
        if (row < 0 || !SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds)))
            return -1;
        at->x = bounds.left + 8;
        at->y = bounds.bottom;
        ClientToScreen(list, at);
        return row;
    }
    LVHITTESTINFO hit{};
    hit.pt.x = x;
    hit.pt.y = y;
    ScreenToClient(list, &hit.pt);
    int row = static_cast<int>(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (row < 0 || !(hit.flags & LVHT_ONITEM))
        return -1;
    at->x = x;
    at->y = y;
    return row;
}

static void Carry(HWND dialog, HWND list, int row, int command, const char* number)
{
    char path[PATH_SIZE];
    if (!CallersFilePath(path, sizeof path))
        return;
    CallerKey key = CallerKeyOf(number);
    CallerRule rule;
    if (command == CmdNameCaller)
        ShowNameCallerDialog(dialog, number);
    else if (command == CmdForgetCaller)
        ForgetCaller(path, key);
    else if (RuleOfCallerCommand(command, &rule))
        WriteCallerRule(path, key, rule);
    ReloadCallLogRows(list, row);
}

bool OnCallLogContextMenu(HWND dialog, HWND from, int x, int y)
{
    HWND list = GetDlgItem(dialog, CallLogList);
    if (!list || from != list)
        return false;
    POINT at{};
    int row = MenuRow(list, x, y, &at);
    if (row < 0)
        return false;
    char number[ROW_NUMBER_SIZE] = "";
    LVITEMA item{};
    item.iSubItem = NUMBER_COLUMN;
    item.pszText = number;
    item.cchTextMax = sizeof number;
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    CallerKey key = CallerKeyOf(number);
    int index = CallerMenuIndex(key.kind);
    char path[PATH_SIZE];
    if (index < 0 || !CallersFilePath(path, sizeof path))
        return false;
    // The row the menu speaks of shows its focus, as rows cannot be selected.
    LVITEMA focus{};
    focus.stateMask = LVIS_FOCUSED;
    focus.state = LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&focus));

    HMENU menu = LoadMenuA(paths.ResourceModule, MAKEINTRESOURCEA(IDM_CALLER));
    if (!menu)
        return false;
    HMENU popup = GetSubMenu(menu, index);
    int command = 0;
    if (popup) {
        if (int standing = CallerRuleCommand(key.kind, ReadCaller(path, key).rule))
            CheckMenuRadioItem(popup, standing, standing, standing, MF_BYCOMMAND);
        command = static_cast<int>(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                  at.x, at.y, 0, dialog, nullptr));
    }
    DestroyMenu(menu);
    if (command)
        Carry(dialog, list, row, command, number);
    return true;
}
