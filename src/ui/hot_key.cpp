// The alert's hot key: held by the alert window, pressed anywhere on the desktop, chosen on the
// settings page through the system's hot-key control.
#include "hot_key.h"
#include "../../resources/ids.h"
#include "../controller/call_state.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "../frame/trace.h"
#include "../frame/wide_text.h"
#include "alert_focus.h"
#include "alert_window.h"
#include "controls.h"
#include "foreground.h"
#include "images.h"
#include "tray.h"
#include <commctrl.h>
#include <stdio.h>

AlertHotKeyState alertHotKey{};

enum { HOT_KEY_TEXT_SIZE = 64 };

WPARAM PackHotKey(const HotKey& hotKey)
{
    return static_cast<WPARAM>((hotKey.modifiers & 0xFFFF) << 16 | (hotKey.key & 0xFFFF));
}

HotKey UnpackHotKey(WPARAM packed)
{
    return HotKey{static_cast<uint32_t>(packed >> 16 & 0xFFFF), static_cast<uint32_t>(packed & 0xFFFF)};
}

static void Describe(const HotKey& hotKey, char* text, size_t capacity)
{
    if (!FormatHotKey(hotKey, text, capacity))
        snprintf(text, capacity, "key %u", static_cast<unsigned>(hotKey.key));
}

static bool Same(const HotKey& a, const HotKey& b)
{
    return a.modifiers == b.modifiers && a.key == b.key;
}

// Also with no window: what the window held goes with it.
static void Unregister(HWND window)
{
    if (alertHotKey.held.key && window)
        UnregisterHotKey(window, ALERT_HOT_KEY_ID);
    alertHotKey.held = HotKey{};
}

// 0 when `window` holds `hotKey` (or none is asked for), else the system's error.
static DWORD Register(HWND window, const HotKey& hotKey)
{
    if (!hotKey.key)
        return 0;
    if (!RegisterHotKey(window, ALERT_HOT_KEY_ID, hotKey.modifiers, hotKey.key)) {
        const DWORD error = GetLastError();
        return error ? error : ERROR_HOTKEY_ALREADY_REGISTERED;
    }
    alertHotKey.held = hotKey;
    return 0;
}

static void TraceRegistration(const HotKey& hotKey, DWORD error)
{
    char text[HOT_KEY_TEXT_SIZE];
    Describe(hotKey, text, sizeof text);
    if (!error)
        Trace.Write("Hot key %s registered", text);
    else if (error == ERROR_HOTKEY_ALREADY_REGISTERED)
        Trace.Write("Hot key %s not registered: another program holds it", text);
    else
        Trace.Write("Hot key %s not registered (error %lu)", text, error);
}

// Otherwise the keys would just do nothing during a call. A balloon does not hold up the start.
static void TellHotKeyHeld(const HotKey& hotKey)
{
    char text[HOT_KEY_TEXT_SIZE];
    Describe(hotKey, text, sizeof text);
    wchar_t keys[HOT_KEY_TEXT_SIZE], message[BALLOON_TEXT_SIZE], title[BALLOON_TITLE_SIZE];
    AnsiToWide(text, keys, HOT_KEY_TEXT_SIZE);
    FormatResStringW(message, BALLOON_TEXT_SIZE, IDS_HOTKEY_HELD_AT_START, keys);
    AnsiToWide(paths.ProductTitle, title, BALLOON_TITLE_SIZE);
    ShowTrayBalloon(title, message);
}

static HotKey StoredHotKey(char (&text)[HOT_KEY_TEXT_SIZE])
{
    ReadSetting(Key::AlertHotKey, text);
    HotKey hotKey{};
    ParseHotKey(text, &hotKey);
    return hotKey;
}

void RegisterAlertHotKey(HWND window)
{
    alertHotKey.held = HotKey{};
    if (!window)
        return;
    char text[HOT_KEY_TEXT_SIZE];
    const HotKey hotKey = StoredHotKey(text);
    if (!hotKey.key) {
        // A hand edit that went wrong should not pass unnoticed; an empty key is no hot key.
        if (text[0])
            Trace.Write("Hot key \"%s\" cannot be read", text);
        return;
    }
    const DWORD error = Register(window, hotKey);
    TraceRegistration(hotKey, error);
    if (error == ERROR_HOTKEY_ALREADY_REGISTERED)
        TellHotKeyHeld(hotKey);
}

void ReleaseAlertHotKey()
{
    if (!alertHotKey.held.key)
        return;
    char text[HOT_KEY_TEXT_SIZE];
    Describe(alertHotKey.held, text, sizeof text);
    Unregister(AlertWindow);
    Trace.Write("Hot key %s released", text);
}

LRESULT OnSetAlertHotKey(HWND window, WPARAM packed)
{
    const HotKey wanted = UnpackHotKey(packed);
    if (Same(wanted, alertHotKey.held))
        return 0;
    const HotKey before = alertHotKey.held;
    Unregister(window);
    const DWORD error = Register(window, wanted);
    if (wanted.key)
        TraceRegistration(wanted, error);
    if (error)
        Register(window, before);
    return static_cast<LRESULT>(error);
}

// The style bits rather than IsWindowVisible: that is what the alert's layouts set.
static bool UsableNow(HWND control, const void*)
{
    return control && (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(control);
}

void OnAlertHotKey(HWND window, WPARAM id)
{
    // Between calls, and once the call is settled, there is nothing to choose: the key leaves
    // the user's program in front. A resumed hold still shows until the line is back.
    if (id != ALERT_HOT_KEY_ID || !window || !IsWindowVisible(window) || !CallAwaitsUser())
        return;
    // The default button of the layout shown, not the control the user left the focus on.
    const LRESULT defaultId = SendMessageA(window, DM_GETDEFID, 0, 0);
    if (HIWORD(defaultId) == DC_HASDEFID)
        HandAlertFocusOn(LOWORD(defaultId), UsableNow, nullptr);
    // The hot key is the user's input to this thread, so the system lets it take the foreground.
    RevealAlert();
}

// The hot-key control speaks in HOTKEYF_* flags, where Shift and Alt swap places with the
// MOD_* bits, and has no Win key.
static WORD ControlValue(const HotKey& hotKey)
{
    if (!hotKey.key || hotKey.key > 0xFF)
        return 0;
    BYTE flags = 0;
    if (hotKey.modifiers & HOT_KEY_SHIFT)
        flags |= HOTKEYF_SHIFT;
    if (hotKey.modifiers & HOT_KEY_CTRL)
        flags |= HOTKEYF_CONTROL;
    if (hotKey.modifiers & HOT_KEY_ALT)
        flags |= HOTKEYF_ALT;
    // The control names these by their extended scan codes ("Page Up", not "Num 9").
    switch (hotKey.key) {
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_LEFT: case VK_UP: case VK_RIGHT:
    case VK_DOWN: case VK_INSERT: case VK_DELETE: case VK_DIVIDE:
        flags |= HOTKEYF_EXT;
        break;
    }
    return MAKEWORD(hotKey.key, flags);
}

static HotKey FromControlValue(WORD value)
{
    const BYTE flags = HIBYTE(value);
    HotKey hotKey{0, LOBYTE(value)};
    if (!hotKey.key)
        return HotKey{};
    if (flags & HOTKEYF_SHIFT)
        hotKey.modifiers |= HOT_KEY_SHIFT;
    if (flags & HOTKEYF_CONTROL)
        hotKey.modifiers |= HOT_KEY_CTRL;
    if (flags & HOTKEYF_ALT)
        hotKey.modifiers |= HOT_KEY_ALT;
    return hotKey;
}

void ShowHotKeyOnPage(HWND page)
{
    // A key pressed alone, or with Shift alone, would be taken from every program's typing:
    // the control adds Ctrl+Alt to it.
    SendDlgItemMessageA(page, AlertHotKeyControl, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S,
                        MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_ALT, 0));
    char text[HOT_KEY_TEXT_SIZE];
    SendDlgItemMessageA(page, AlertHotKeyControl, HKM_SETHOTKEY, ControlValue(StoredHotKey(text)), 0);
}

static void Refuse(HWND page, int stringId, const char* keys)
{
    char text[STRING_SIZE];
    FormatResString(text, sizeof text, stringId, keys);
    MessageBoxExA(GetAncestor(page, GA_ROOT), text, paths.ProductTitle, MB_OK | MB_ICONWARNING,
                  images.ResourceLanguage);
    if (HWND control = GetDlgItem(page, AlertHotKeyControl))
        SendMessageA(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

bool SaveHotKeyFromPage(HWND page)
{
    char stored[HOT_KEY_TEXT_SIZE];
    const HotKey storedKey = StoredHotKey(stored);
    const WORD value = static_cast<WORD>(SendDlgItemMessageA(page, AlertHotKeyControl, HKM_GETHOTKEY, 0, 0));
    // Left as it came, the control keeps what it cannot show (a Win key) or the file's own text.
    const bool changed = value != ControlValue(storedKey);
    const HotKey chosen = changed ? FromControlValue(value) : storedKey;
    char text[HOT_KEY_TEXT_SIZE] = "";
    if (chosen.key && !FormatHotKey(chosen, text, sizeof text)) {
        Refuse(page, IDS_HOTKEY_UNUSABLE, "");
        return false;
    }
    // The window takes it on its own thread; the sheet may run on the host's.
    // Another program may hold the stored key since the start: asked again, but it must not
    // stand in the way of the page's other changes.
    if (AlertWindow && SendMessageA(AlertWindow, WM_SETALERTHOTKEY, PackHotKey(chosen), 0) != 0 && changed) {
        Refuse(page, IDS_HOTKEY_IN_USE, text);
        return false;
    }
    if (changed)
        WriteSetting(Key::AlertHotKey, text);
    return true;
}
