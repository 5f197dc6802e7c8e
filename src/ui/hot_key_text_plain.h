// The text form of a hot key in the settings file ("Ctrl+Alt+M"): read and written without
// Windows, so that the reader can be tested and fuzzed natively.
#pragma once
#include <stddef.h>
#include <stdint.h>

// The modifier bits as RegisterHotKey takes them, and the key as a virtual-key code.
enum : uint32_t { HOT_KEY_ALT = 1, HOT_KEY_CTRL = 2, HOT_KEY_SHIFT = 4, HOT_KEY_WIN = 8 };

struct HotKey {
    uint32_t modifiers;
    uint32_t key; // 0: no hot key
};

// Modifiers Ctrl, Alt, Shift and Win joined by "+" in any order, then one key's name, without
// regard to case and with blanks around the parts. False, with `out` cleared, for an empty
// text and for anything else that cannot be read: such a text is no hot key.
bool ParseHotKey(const char* text, HotKey* out);
// Modifiers in the order Ctrl, Alt, Shift, Win, then the key's name, into `out` of `capacity`
// bytes. False, with `out` empty, when the key has no name here or the text would not fit.
bool FormatHotKey(const HotKey& hotKey, char* out, size_t capacity);
// The key's name ("M", "F5", "PageUp"), or null when it has none.
const char* HotKeyName(uint32_t key);
