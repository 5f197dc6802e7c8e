// The viewer's row menu (menu IDM_CALLER) and the naming dialog (template IDD_NAME_CALLER).
#include "caller_menu.h"
#include "accessible.h"
#include "callers_message.h"
#include "../callerid/callers_file.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"
#include "../frame/wide_text.h"
#include "window_math.h"
#include "images.h"
#include <commctrl.h>
#include <string.h>

enum { NUMBER_COLUMN = 2, NAME_COLUMN = 3, ROW_NUMBER_SIZE = 64 + 1, NAME_TEXT_SIZE = 256 + 1 };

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
    {CallerKind::Number, CallerRule::None, CmdCallerNoRule},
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

void ShownCallerName(const char* number, const char* received, wchar_t* out, size_t capacity)
{
    char path[PATH_SIZE];
    CallerEntry entry{};
    if (CallersFilePath(path, sizeof path))
        entry = ReadCaller(path, CallerKeyOf(number));
    CallerNameWide(entry.name, received, out, capacity);
}

// The naming dialog's state while it is open: one at a time, being modal over the viewer.
static struct {
    const char* number;
    const wchar_t* name;
} Naming;

// Centred on the viewer it is named from, kept on the screen.
static void CentreOnOwner(HWND dialog)
{
    RECT owner{}, own{};
    HWND over = GetWindow(dialog, GW_OWNER);
    if (!over || !GetWindowRect(over, &owner) || !GetWindowRect(dialog, &own))
        return;
    PlainPoint at = CenteredPosition(own.right - own.left, own.bottom - own.top,
                                     PlainRect{owner.left, owner.top, owner.right, owner.bottom},
                                     GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), false);
    SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

static void OnNameCallerInit(HWND dialog)
{
    if (images.WindowIcon)
        SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(images.WindowIcon));
    wchar_t number[ROW_NUMBER_SIZE];
    AnsiToWide(Naming.number, number, ROW_NUMBER_SIZE);
    SetDlgItemTextW(dialog, NameCallerNumber, number);
    SendDlgItemMessageW(dialog, NameCallerEdit, EM_LIMITTEXT, CALLER_NAME_SIZE - 1, 0);
    SetDlgItemTextW(dialog, NameCallerEdit, Naming.name);
    SendDlgItemMessageW(dialog, NameCallerEdit, EM_SETSEL, 0, -1);
    NameAfterLabels(dialog);
    CentreOnOwner(dialog);
}

// The file holds a name in CALLER_NAME_SIZE - 1 bytes of UTF-8, which letters outside ASCII
// fill faster than the edit box's limit in characters: what goes beyond is taken back at once,
// as the box itself does at its limit, so that the name written is the name shown.
static void KeepNameWithinFile(HWND dialog)
{
    wchar_t typed[CALLER_NAME_SIZE + 1];
    GetDlgItemTextW(dialog, NameCallerEdit, typed, CALLER_NAME_SIZE + 1);
    char name[CALLER_NAME_SIZE];
    WideToUtf8(typed, name, sizeof name);
    wchar_t kept[CALLER_NAME_SIZE];
    Utf8ToWide(name, kept, CALLER_NAME_SIZE);
    if (lstrcmpW(kept, typed) == 0)
        return;
    SetDlgItemTextW(dialog, NameCallerEdit, kept);
    SendDlgItemMessageW(dialog, NameCallerEdit, EM_SETSEL, lstrlenW(kept), lstrlenW(kept));
    MessageBeep(MB_OK);
}

// OK: the name typed, as UTF-8, goes to the file. When the file will not take it, the message
// says why and the dialog stays with the name as typed, so that nothing typed is lost.
static void OnNameCallerOk(HWND dialog)
{
    wchar_t typed[CALLER_NAME_SIZE];
    GetDlgItemTextW(dialog, NameCallerEdit, typed, CALLER_NAME_SIZE);
    char name[CALLER_NAME_SIZE];
    WideToUtf8(typed, name, sizeof name);
    char path[PATH_SIZE];
    if (!CallersFilePath(path, sizeof path)) {
        EndDialog(dialog, IDABORT);
        return;
    }
    CallersFileStatus status;
    if (WriteCallerName(path, CallerKeyOf(Naming.number), name, &status)) {
        EndDialog(dialog, IDOK);
        return;
    }
    ShowCallersFault(dialog, path, status);
    HWND edit = GetDlgItem(dialog, NameCallerEdit);
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
}

static INT_PTR CALLBACK NameCallerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OnNameCallerInit(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == NameCallerEdit && HIWORD(wParam) == EN_CHANGE)
            KeepNameWithinFile(dialog);
        else if (LOWORD(wParam) == IDOK)
            OnNameCallerOk(dialog);
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

bool ShowNameCallerDialog(HWND owner, const char* number, const wchar_t* current)
{
    char path[PATH_SIZE];
    if (!CallersFilePath(path, sizeof path) || CallerKeyOf(number).kind != CallerKind::Number)
        return false;
    Naming.number = number;
    Naming.name = current ? current : L"";
    // Wide throughout, so that the edit box takes any letter the user types.
    INT_PTR result = DialogBoxParamW(paths.ResourceModule, MAKEINTRESOURCEW(IDD_NAME_CALLER), owner, NameCallerProc, 0);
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

// The name the row shows, unless it is the word for a caller without one.
static void CurrentName(HWND list, int row, wchar_t* out, size_t capacity)
{
    LVITEMW item{};
    item.iSubItem = NAME_COLUMN;
    item.pszText = out;
    item.cchTextMax = static_cast<int>(capacity);
    out[0] = L'\0';
    SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    wchar_t noName[STRING_SIZE];
    LoadResStringW(IDS_LOG_NO_NAME, noName, STRING_SIZE);
    if (lstrcmpW(out, noName) == 0)
        out[0] = L'\0';
}

// False when there is no callers file to write to: nothing changed.
static bool Carry(HWND dialog, HWND list, int row, int command, const char* number)
{
    char path[PATH_SIZE];
    if (!CallersFilePath(path, sizeof path))
        return false;
    CallerKey key = CallerKeyOf(number);
    CallerRule rule;
    CallersFileStatus status;
    bool written = true;
    if (command == CmdNameCaller) {
        wchar_t current[NAME_TEXT_SIZE];
        CurrentName(list, row, current, NAME_TEXT_SIZE);
        ShowNameCallerDialog(dialog, number, current);
    } else if (command == CmdForgetCaller) {
        written = ForgetCaller(path, key, &status);
    } else if (RuleOfCallerCommand(command, &rule)) {
        written = WriteCallerRule(path, key, rule, &status);
    }
    if (!written)
        ShowCallersFault(dialog, path, status);
    return true;
}

int OnCallLogContextMenu(HWND dialog, HWND from, int x, int y)
{
    HWND list = GetDlgItem(dialog, CallLogList);
    if (!list || from != list)
        return -1;
    POINT at{};
    int row = MenuRow(list, x, y, &at);
    if (row < 0)
        return -1;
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
        return -1;
    // The row the menu speaks of shows its focus, as rows cannot be selected.
    LVITEMA focus{};
    focus.stateMask = LVIS_FOCUSED;
    focus.state = LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&focus));

    HMENU menu = LoadMenuA(paths.ResourceModule, MAKEINTRESOURCEA(IDM_CALLER));
    if (!menu)
        return -1;
    HMENU popup = GetSubMenu(menu, index);
    int command = 0;
    if (popup) {
        // A file that cannot be read says nothing of the rule: then no item is ticked, rather
        // than "no rule" for a caller the file may well block.
        CallersFileStatus status;
        CallerRule rule = ReadCaller(path, key, &status).rule;
        int standing = CallerRuleCommand(key.kind, rule);
        if (standing && status.fault == CallersFault::None)
            CheckMenuRadioItem(popup, standing, standing, standing, MF_BYCOMMAND);
        command = static_cast<int>(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                  at.x, at.y, 0, dialog, nullptr));
    }
    DestroyMenu(menu);
    if (command && Carry(dialog, list, row, command, number))
        return row;
    return -1;
}
