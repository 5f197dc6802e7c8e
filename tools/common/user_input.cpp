// Pointer and keyboard input through SendInput, so that the shell and the window manager
// deliver it as they do for a user (see user_input.h).
#include "user_input.h"
#include "pump.h"

namespace {

bool Error(std::string* error, const std::string& text)
{
    *error = text;
    return false;
}

POINT ScreenSize()
{
    return POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool Send(INPUT* inputs, UINT count, std::string* error)
{
    if (SendInput(count, inputs, sizeof(INPUT)) != count)
        return Error(error, "SendInput refused the input (error " + std::to_string(GetLastError()) + ")");
    return true;
}

// Every mouse event carries the position it is meant for. Wine's desktop now and then puts
// the pointer back where an earlier move had put it, a moment after a later move (seen: back
// on the tray icon after a move to a dialog's button); a button event without a position
// would land there.
POINT PointerTarget;

INPUT MouseInput(DWORD flags)
{
    POINT screen = ScreenSize();
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Absolute positions are in 65536ths of the screen; rounded up, they land on the pixel.
    input.mi.dx = (PointerTarget.x * 65536 + screen.x - 1) / screen.x;
    input.mi.dy = (PointerTarget.y * 65536 + screen.y - 1) / screen.y;
    return input;
}

INPUT KeyInput(UINT vk, bool up)
{
    static const UINT extended[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END,
                                    VK_PRIOR, VK_NEXT, VK_INSERT, VK_DELETE};
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(vk);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    for (UINT key : extended)
        if (key == vk)
            input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return input;
}

// Two presses of a button within the double-click time make a double-click wherever they are
// (the notification area relays WM_RBUTTONDBLCLK, to which the plug-in says nothing): a single
// click waits that time out, as a hand would. The first one waits too: the scenario played
// just before, in another process, may have pressed the same button at the same place.
void AwaitSingleClick(bool right)
{
    static DWORD lastPress[2] = {GetTickCount(), GetTickCount()};
    DWORD since = GetTickCount() - lastPress[right];
    DWORD needed = GetDoubleClickTime() + 50;
    if (since < needed)
        PumpFor(needed - since);
    lastPress[right] = GetTickCount();
}

} // namespace

bool MovePointer(POINT at, std::string* error)
{
    PointerTarget = at;
    INPUT move = MouseInput(0);
    // The pointer counts as there once it has stayed there a moment; put back by the desktop,
    // or left where it was, it is moved again.
    POINT now{};
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!Send(&move, 1, error))
            return false;
        auto there = [&] { return GetCursorPos(&now) && now.x == at.x && now.y == at.y; };
        if (WaitUntil(there, 200)) {
            PumpFor(30);
            if (there())
                return true;
        }
    }
    return Error(error, "the pointer went to (" + std::to_string(now.x) + ", " + std::to_string(now.y) +
                            ") instead of (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
}

bool PressButton(bool right, bool down, std::string* error)
{
    if (down)
        AwaitSingleClick(right);
    INPUT button = MouseInput(right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                                    : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP));
    return Send(&button, 1, error);
}

bool ClickAt(POINT at, bool right, std::string* error)
{
    return MovePointer(at, error) && PressButton(right, true, error) && PressButton(right, false, error);
}

bool DoubleClickAt(POINT at, std::string* error)
{
    if (!MovePointer(at, error))
        return false;
    AwaitSingleClick(false);
    INPUT buttons[4] = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP),
                        MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
    return Send(buttons, 4, error);
}

bool PressKey(UINT vk, UINT modifiers, std::string* error)
{
    static const struct {
        UINT modifier, vk;
    } held[] = {{MOD_CONTROL, VK_CONTROL}, {MOD_ALT, VK_MENU}, {MOD_SHIFT, VK_SHIFT}};
    std::vector<INPUT> inputs;
    for (const auto& m : held)
        if (modifiers & m.modifier)
            inputs.push_back(KeyInput(m.vk, false));
    inputs.push_back(KeyInput(vk, false));
    inputs.push_back(KeyInput(vk, true));
    for (const auto& m : held)
        if (modifiers & m.modifier)
            inputs.push_back(KeyInput(m.vk, true));
    return Send(inputs.data(), static_cast<UINT>(inputs.size()), error);
}

bool TypeCharacter(char c, LONG* presses, std::string* error)
{
    SHORT key = VkKeyScanA(c);
    if (key != -1) {
        UINT shift = HIBYTE(key);
        UINT modifiers = (shift & 1 ? MOD_SHIFT : 0) | (shift & 2 ? MOD_CONTROL : 0) | (shift & 4 ? MOD_ALT : 0);
        *presses += 1 + ((shift & 1) != 0) + ((shift & 2) != 0) + ((shift & 4) != 0);
        return PressKey(LOBYTE(key), modifiers, error);
    }
    // No key of the layout makes it: as a character of its own.
    INPUT typed[2] = {};
    for (int i = 0; i < 2; ++i) {
        typed[i].type = INPUT_KEYBOARD;
        typed[i].ki.wScan = static_cast<unsigned char>(c);
        typed[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
    }
    *presses += 1;
    return Send(typed, 2, error);
}
