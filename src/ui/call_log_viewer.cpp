// The call-log viewer: dialog 123 with a report list of the log file's records in file order.
#include "call_log_viewer.h"
#include "accessible.h"
#include "attention.h"
#include "call_log_layout_plain.h"
#include "caller_menu.h"
#include "images.h"
#include "../../resources/ids.h"
#include "../callerid/call_log.h"
#include "../callerid/call_log_reader_plain.h"
#include "../callerid/callers_plain.h"
#include "../frame/paths.h"
#include "../frame/wide_text.h"
#include <commctrl.h>

CallLogViewer callLogViewer{};

enum { CALL_LOG_TEXT_SIZE = sizeof(CallLogRow::name) }; // the longest field, in wide characters
enum { CALL_LOG_LIST_STYLES = LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_LABELTIP };
static_assert(CALL_LOG_LIST_STYLES == 0x4420, "full-row select, info tips and label tips");

SelectionAnswer SelectionAnswerFor(unsigned changedMask, unsigned newState, unsigned oldState, bool loading)
{
    if (!(changedMask & LVIF_STATE) || !(newState & LVIS_SELECTED) || (oldState & LVIS_SELECTED))
        return SelectionAnswer::None;
    // The selection shows where the keyboard is: it goes with the focus, never to a row without it.
    return loading || (newState & LVIS_FOCUSED) ? SelectionAnswer::Allow : SelectionAnswer::Refuse;
}

void ShowCallLog(HWND owner)
{
    if (callLogViewer.CallLogOpen)
        return;
    callLogViewer.CallLogOpen = true;
    DialogBoxParamA(paths.ResourceModule, MAKEINTRESOURCEA(IDD_CALL_LOG), owner, CallLogWindowProc, 0);
    callLogViewer.CallLogOpen = false;
}

static const int ColumnHeadings[CALL_LOG_COLUMNS] = {IDS_LOG_DATE, IDS_LOG_TIME, IDS_LOG_NUMBER, IDS_LOG_NAME};

static void InsertColumns(HWND list)
{
    RECT frame{};
    GetWindowRect(list, &frame);
    int widths[CALL_LOG_COLUMNS];
    CallLogColumnWidths(frame.right - frame.left, ScreenDpi(), widths);
    for (int i = 0; i < CALL_LOG_COLUMNS; ++i) {
        char text[STRING_SIZE], heading[STRING_SIZE];
        LoadResString(ColumnHeadings[i], text);
        CallLogHeading(text, heading, sizeof heading);
        LVCOLUMNA column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        column.fmt = LVCFMT_LEFT;
        column.cx = widths[i];
        column.pszText = heading;
        SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
}

// The list keeps wide text: a name of the user's own (UTF-8) need not fit the ANSI code page.
static void SetCell(HWND list, int row, int column, const wchar_t* text)
{
    LVITEMW sub{};
    sub.iSubItem = column;
    sub.pszText = const_cast<wchar_t*>(text);
    SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&sub));
}

// `noName` stands in for a name the exchange did not send; the file keeps the record as received.
static void AddRow(HWND list, const CallLogRow& row, const wchar_t* noName)
{
    wchar_t date[CALL_LOG_TEXT_SIZE];
    AnsiToWide(row.date, date, CALL_LOG_TEXT_SIZE);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = date;
    int index = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (index < 0)
        return;
    wchar_t time[CALL_LOG_TEXT_SIZE], number[CALL_LOG_TEXT_SIZE], name[CALL_LOG_TEXT_SIZE];
    AnsiToWide(row.time, time, CALL_LOG_TEXT_SIZE);
    AnsiToWide(row.number, number, CALL_LOG_TEXT_SIZE);
    ShownCallerName(row.number, row.name, name, CALL_LOG_TEXT_SIZE);
    SetCell(list, index, 1, time);
    SetCell(list, index, 2, number);
    SetCell(list, index, 3, name[0] ? name : noName);
}

static void AddRecordsFromFile(HWND list)
{
    HANDLE file = CreateFileA(paths.CallLogPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    wchar_t noName[STRING_SIZE];
    LoadResStringW(IDS_LOG_NO_NAME, noName, STRING_SIZE);
    unsigned char record[CALL_LOG_RECORD_SIZE];
    DWORD got = 0;
    CallLogRow row;
    while (ReadFile(file, record, sizeof record, &got, nullptr) && ReadCallLogRecord(record, got, &row))
        AddRow(list, row, noName);
    CloseHandle(file);
}

// The row gets the focus and the selection, so that the keyboard starts on it and a screen
// reader reads it; row -1 would mean every row.
static void FocusCallLogRow(HWND list, int row)
{
    if (row < 0)
        return;
    LVITEMA focus{};
    focus.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    focus.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&focus));
    SendMessageA(list, LVM_SETSELECTIONMARK, 0, row);
}

void ReloadCallLogRows(HWND list, int focusRow)
{
    callLogViewer.CallLogLoading = true;
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    AddRecordsFromFile(list);
    int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    if (focusRow >= rows)
        focusRow = rows - 1;
    FocusCallLogRow(list, focusRow);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    callLogViewer.CallLogLoading = false;
}

void RefreshCallLogViewer()
{
    if (!callLogViewer.CallLogWindow)
        return;
    HWND list = GetDlgItem(callLogViewer.CallLogWindow, CallLogList);
    // The new call comes in at the top: the focus stays on the call it was on.
    int focused = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    ReloadCallLogRows(list, focused < 0 ? -1 : focused + 1);
}

static bool SystemGrowsList()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && CallLogGrows(version.dwPlatformId, version.dwMajorVersion);
}

// Taller, same position and width; `window` null is the dialog itself.
static void GrowWindow(HWND dialog, HWND window, int byHeight, int byTop)
{
    HWND target = window ? window : dialog;
    RECT frame;
    if (!target || !GetWindowRect(target, &frame))
        return;
    if (window)
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&frame), 2);
    SetWindowPos(target, nullptr, frame.left, frame.top + byTop, frame.right - frame.left,
                 frame.bottom - frame.top + byHeight, SWP_NOZORDER | SWP_NOACTIVATE | (window ? 0 : SWP_NOMOVE));
}

// The list keeps the window colour it read when it was made behind its rows, also after a
// change of the system's colours, which the rows follow: it is told the colour as it stands.
static void ColorCallLogList(HWND list)
{
    SendMessageA(list, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(GetSysColor(COLOR_WINDOW)));
    InvalidateRect(list, nullptr, TRUE);
}

static void OnCallLogColorsChanged(HWND window)
{
    ForwardColorChange(window);
    ColorCallLogList(GetDlgItem(window, CallLogList));
}

static BOOL OnCallLogInit(HWND dialog)
{
    HWND list = GetDlgItem(dialog, CallLogList);
    ForwardColorChange(dialog); // see settings_page.cpp: the colours of a change before it opened
    ColorCallLogList(list);
    if (images.WindowIcon)
        SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(images.WindowIcon));
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    InsertColumns(list);
    NameAfterLabels(dialog);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, static_cast<WPARAM>(-1), CALL_LOG_LIST_STYLES);
    callLogViewer.CallLogLoading = true;
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    AddRecordsFromFile(list);
    FocusCallLogRow(list, SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) > 0 ? 0 : -1);
    if (SystemGrowsList()) {
        GrowWindow(dialog, list, CALL_LOG_GROWTH, 0);
        GrowWindow(dialog, GetDlgItem(dialog, IDCANCEL), 0, CALL_LOG_GROWTH);
        GrowWindow(dialog, nullptr, CALL_LOG_GROWTH, 0);
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    callLogViewer.CallLogLoading = false;
    // The list, not the close button, takes the keys first: the rows are what the viewer is for.
    SetFocus(list);
    return FALSE;
}

static BOOL OnCallLogNotify(HWND dialog, const NMHDR* header)
{
    // Every notification is reported handled, so each one sets its result: a refusal left
    // standing would otherwise answer the next notification too.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
    if (header->idFrom != CallLogList || header->code != LVN_ITEMCHANGING)
        return TRUE;
    const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(header);
    switch (SelectionAnswerFor(change->uChanged, change->uNewState, change->uOldState, callLogViewer.CallLogLoading)) {
    case SelectionAnswer::Refuse: SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE); break;
    case SelectionAnswer::Allow: SetWindowLongPtrA(dialog, DWLP_MSGRESULT, FALSE); break;
    case SelectionAnswer::None: break;
    }
    return TRUE;
}

// A command of the row menu may have named a caller or changed a rule: the rows show it at once.
static void OnCallLogMenu(HWND window, HWND from, int x, int y)
{
    int row = OnCallLogContextMenu(window, from, x, y);
    if (row >= 0)
        ReloadCallLogRows(GetDlgItem(window, CallLogList), row);
}

INT_PTR CALLBACK CallLogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        callLogViewer.CallLogWindow = window;
        return OnCallLogInit(window);
    case WM_DESTROY:
        callLogViewer.CallLogWindow = nullptr;
        return FALSE;
    case WM_NOTIFY:
        return OnCallLogNotify(window, reinterpret_cast<const NMHDR*>(lParam));
    case WM_MEASUREITEM:
        return TRUE;
    case WM_SYSCOLORCHANGE:
        OnCallLogColorsChanged(window);
        return FALSE;
    case WM_CONTEXTMENU:
        OnCallLogMenu(window, reinterpret_cast<HWND>(wParam), static_cast<short>(LOWORD(lParam)),
                      static_cast<short>(HIWORD(lParam)));
        return TRUE;
    case WM_COMMAND:
        // The close button, Esc and the close box all send Cancel.
        if (LOWORD(wParam) == IDCANCEL)
            EndDialog(window, 0);
        return TRUE;
    default:
        return FALSE;
    }
}
