// The call-log viewer's row menu and the naming dialog: the user's names and standing rules
// for the callers in the log, written to the callers file.
#pragma once
#include <windows.h>
#include "callers_plain.h"

// Which popup of the row menu a caller gets (0: a caller with a number, 1: the one rule for
// every caller who withholds the number), or -1: a caller the file cannot speak of.
int CallerMenuIndex(CallerKind kind);
// The command of the row menu that shows `rule` as standing for a caller of `kind`; 0 for none.
int CallerRuleCommand(CallerKind kind, CallerRule rule);
// What a rule command sets; false for a command that is no rule.
bool RuleOfCallerCommand(int command, CallerRule* rule);

// The name a row of the viewer shows: the user's own for `number` when the callers file has
// one (UTF-8), else `received` (ANSI); as wide text into `out` of `capacity` characters.
void ShownCallerName(const char* number, const char* received, wchar_t* out, size_t capacity);

// WM_CONTEXTMENU on the viewer `dialog`: the row under the pointer, or with the keyboard
// (`screen` x and y both -1) the row with the focus or else the first, gets the menu; the
// chosen command is carried out at once. True when a menu was opened.
bool OnCallLogContextMenu(HWND dialog, HWND from, int x, int y);

// The naming dialog centred over `owner` for `number`, with `current` (the name shown now)
// filled in and selected; writes the name (an empty one removes it) on OK. When the file will
// not take it, a message says why and the dialog stays open. True when the file took the change.
bool ShowNameCallerDialog(HWND owner, const char* number, const wchar_t* current);
