// The user's own program windows around the alert, for scenarios about what the alert does to
// them: opened on the host's main thread, brought to the front, minimized with a real click on
// their minimize button, and what state each is in.
#include "host.h"
#include "real_input.h"
#include "runner.h"
#include <map>

namespace {

std::map<std::string, HWND> Apps;

// Plain windows that a person would call programs: a title, a frame, the three caption buttons.
bool RegisterAppClass()
{
    static bool registered = false;
    if (registered)
        return true;
    WNDCLASSA appClass{};
    appClass.lpfnWndProc = DefWindowProcA;
    appClass.hInstance = GetModuleHandleA(nullptr);
    appClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    appClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    appClass.lpszClassName = "MohHostApp";
    registered = RegisterClassA(&appClass) != 0;
    return registered;
}

HWND FindApp(const std::string& title)
{
    auto found = Apps.find(title);
    return found != Apps.end() && IsWindow(found->second) ? found->second : nullptr;
}

bool Open(const std::string& title, std::string* error)
{
    if (FindApp(title))
        return Error(error, "a window \"" + title + "\" is open already");
    if (!RegisterAppClass())
        return Error(error, "the window class cannot be registered");
    // Cascaded, so that each one's caption shows beside the next.
    const int step = 36 * static_cast<int>(Apps.size());
    HWND window = CreateWindowExA(0, "MohHostApp", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120 + step,
                                  80 + step, 420, 260, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window)
        return Error(error, "the window cannot be made");
    Apps[title] = window;
    SetForegroundWindow(window);
    PumpFor(100);
    return true;
}

bool Front(HWND window, std::string* error)
{
    SetForegroundWindow(window);
    return WaitUntil([&] { return GetForegroundWindow() == window; }, StepTimeoutMs())
               ? true
               : Error(error, "it does not come to the front");
}

// As a user does it: the window to the front, then a click on its minimize button.
bool Minimize(HWND window, std::string* error)
{
    if (!Front(window, error))
        return false;
    // Whatever the frame's look, the window itself says where on its caption the button is.
    TITLEBARINFO bar{};
    bar.cbSize = sizeof bar;
    RECT frame{};
    GetWindowRect(window, &frame);
    if (!GetTitleBarInfo(window, &bar))
        return Error(error, "the window does not say where its caption is");
    POINT at{frame.right - 1, (bar.rcTitleBar.top + bar.rcTitleBar.bottom) / 2};
    while (at.x > frame.left &&
           SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) != HTMINBUTTON)
        --at.x;
    if (at.x == frame.left)
        return Error(error, "the window has no minimize button");
    at.x -= GetSystemMetrics(SM_CXSIZE) / 4; // into the button, off its right edge
    if (WindowFromPoint(at) != window)
        return Error(error, "its minimize button is covered");
    if (!ClickAt(at, false, error))
        return false;
    return WaitUntil([&] { return IsIconic(window) != FALSE; }, StepTimeoutMs())
               ? true
               : Error(error, "the click on its minimize button did not minimize it");
}

} // namespace

bool DoApp(const std::vector<std::string>& w, std::string* error)
{
    const std::string& title = w[0];
    const std::string& what = w[1];
    if (what == "open")
        return Open(title, error);
    HWND window = FindApp(title);
    if (!window)
        return Error(error, "no window \"" + title + "\" is open");
    if (what == "front")
        return Front(window, error);
    if (what == "minimize")
        return Minimize(window, error);
    if (what == "close") {
        DestroyWindow(window);
        Apps.erase(title);
        return true;
    }
    return Error(error, "app TITLE open|front|minimize|close");
}

bool ExpectApp(const std::vector<std::string>& w, std::string* error)
{
    HWND window = FindApp(w[0]);
    if (!window)
        return Error(error, "no window \"" + w[0] + "\" is open");
    const std::string& state = w[1];
    std::function<bool()> holds;
    if (state == "minimized")
        holds = [&] { return IsIconic(window) != FALSE; };
    else if (state == "restored")
        holds = [&] { return !IsIconic(window) && IsWindowVisible(window); };
    else if (state == "front")
        holds = [&] { return GetForegroundWindow() == window && !IsIconic(window); };
    else
        return Error(error, "expect app TITLE minimized|restored|front");
    if (WaitUntil(holds, StepTimeoutMs()))
        return true;
    HWND front = GetForegroundWindow();
    return Error(error, std::string(IsIconic(window) ? "it is minimized" : "it is not minimized") +
                            "; in front is " + (front ? Describe(front) : std::string("nothing")));
}
