// What accessibility tools read of the alert window: an object of its own for the window and
// each control (names in words, roles, the call's description), and the events that tell a
// screen reader the alert came up and a clock moved on. And of the other dialogs: their lists,
// boxes and fields named after their labels.
#pragma once
#include <windows.h>
#include <stddef.h>

// Every control of the alert window, and the window itself, answers WM_GETOBJECT with its own
// object from now on until it is destroyed.
void MakeAlertAccessible(HWND window);

// Each list, box and field of `dialog` (a control neither a button nor a static) answers
// WM_GETOBJECT from now on with the name of the control before it, its label (a static, or the
// check box that switches it), and the label's access key as its keyboard shortcut. The
// system's object looks for a label in a static only, and Wine's says a box's contents instead
// (the seconds chosen, a field's text) or, for a list or a hot-key field, nothing.
void NameAfterLabels(HWND dialog);

// The alert comes up for the user (a call presented, the warning before the hold ends): a
// reader hears the alert with its description. Raised while the window shows and before it
// is activated, so that the focus landing on its default button is heard after it.
void AnnounceAlert();
// The control of the alert that has the focus, told after the alert (see BringToFront).
void AnnounceFocus();

// What the objects say, by control id (0: the window itself); false where the system's own
// object is right as it is. Wide texts cut to `capacity`.
bool SpokenName(HWND control, int id, wchar_t* out, size_t capacity);
bool SpokenDescription(int id, wchar_t* out, size_t capacity);
bool SpokenShortcut(HWND control, int id, wchar_t* out, size_t capacity);
// "Alt+A" for a text whose "&" marks A (in upper case); false for a text without a mark.
bool ShortcutOfText(const wchar_t* text, wchar_t* out, size_t capacity);
// Control `id` shows nothing to read (a caller line left empty): the tools are told it is
// invisible, as they pass over a hidden control, while the screen keeps it as it is.
bool SpokenHidden(HWND control, int id);
// The role (ROLE_SYSTEM_...) of control `id`; 0 where the system's is right.
LONG SpokenRole(HWND control, int id);
