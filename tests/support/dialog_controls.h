// The controls of the plug-in's dialogs as the dialog tests speak of them: by the names of
// their ids, and whether the focus can reach them.
#pragma once
#include <windows.h>
#include <string>

namespace rig {

// "WarningTimeCombo" for WarningTimeCombo; the number for an id without a name here.
std::string ControlName(int id);
// A control the focus can reach: neither a static nor a group box.
bool Focusable(HWND control);
bool IsButton(HWND control);

} // namespace rig
