// Pointer and keyboard input through SendInput, so that the shell and the window manager
// deliver it as they do for a user: moh-host's scenarios and the unit tests share it.
#pragma once
#include <windows.h>
#include <string>

// Each returns false with the reason in `error` when the input was refused or went astray.
bool MovePointer(POINT at, std::string* error);
// Button down and up at `at`; `right` for the right button. Returns once both are queued.
// A single click is never taken for the second half of a double-click.
bool ClickAt(POINT at, bool right, std::string* error);
bool DoubleClickAt(POINT at, std::string* error);
bool PressButton(bool right, bool down, std::string* error);
// A key by its virtual-key code with modifiers (MOD_ALT, MOD_CONTROL, MOD_SHIFT) held.
bool PressKey(UINT vk, UINT modifiers, std::string* error);
// Adds the key presses it took to `presses`.
bool TypeCharacter(char c, LONG* presses, std::string* error);
