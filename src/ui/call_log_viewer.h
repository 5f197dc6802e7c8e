// The viewer of the last callers, opened from the tray menu: a read-only list, newest first.
#pragma once
#include <windows.h>
#include "../controller/screen.h"

struct CallLogViewer {
    bool CallLogOpen;    // a viewer is open; a second request returns at once
    bool CallLogLoading; // the viewer fills its list; selection changes pass meanwhile
    HWND CallLogWindow;  // the open viewer, which a call logged meanwhile refreshes
};
extern CallLogViewer callLogViewer;

// Modal over `owner`; returns when the viewer closes, at once when one is already open.
void ShowCallLog(HWND owner);
INT_PTR CALLBACK CallLogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The rows filled again from the log file, with the names the callers file gives them now;
// the focus and the selection go back to `focusRow` (the last row when there are fewer; -1: none).
void ReloadCallLogRows(HWND list, int focusRow);

// The answer to a row's item-changing notification: a row is selected only with the focus (by
// the keys or a click), or while the list is being filled; a program's "select every row" is not.
enum class SelectionAnswer { None, Refuse, Allow };
SelectionAnswer SelectionAnswerFor(unsigned changedMask, unsigned newState, unsigned oldState, bool loading);
