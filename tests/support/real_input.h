// Pointer and keyboard input as a person gives it, through SendInput: the system hit-tests the
// click, refuses it to a disabled window and sends keys to the window with the focus.
#pragma once
#include <windows.h>
#include <initializer_list>

namespace rig {

// Moves the pointer to the centre of `window` and clicks the left button there.
void ClickCentreOf(HWND window);
// Presses and releases each virtual key in turn.
void PressKeys(std::initializer_list<WORD> keys);

} // namespace rig
