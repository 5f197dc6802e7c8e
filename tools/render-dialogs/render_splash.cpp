// The splash from the dist folder's picture and template, in its plain form and inside the
// option dialog, and the link control on its own, normal and with the keyboard focus.
#include "render.h"
#include "thread_windows.h"
#include "frame/link_library.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/splash.h"

static void RenderSplash(int showButton, const char* name)
{
    FreshSettings();
    WriteSettingFlag(Key::LogonDisplay, true);
    WriteSetting(Key::LogonTime, 30);
    settings.ShowButton = showButton;
    ShowStartupSplash(nullptr);
    PumpFor(400);
    // The option dialog carries the picture: the picture is captured with it from the screen.
    HWND window = ThreadWindowOfClass(showButton ? "#32770" : "Logon", true);
    Save(window, name);
    if (window)
        DestroyWindow(window);
}

static LRESULT CALLBACK LinkSampleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY)
        return 1; // opens nothing while it is drawn
    return DefWindowProcA(window, message, wParam, lParam);
}

static SIZE TextSize(HWND window, const char* text)
{
    SIZE size{0, 0};
    HDC context = GetDC(window);
    HGDIOBJ previous = SelectObject(context, GetStockObject(DEFAULT_GUI_FONT));
    GetTextExtentPoint32A(context, text, lstrlenA(text), &size);
    SelectObject(context, previous);
    ReleaseDC(window, context);
    return size;
}

// Two links as a dialog holds them, each label sized to its text: the second has the focus.
static void RenderLink()
{
    WNDCLASSA sampleClass{};
    sampleClass.lpfnWndProc = LinkSampleProc;
    sampleClass.hInstance = GetModuleHandleA(nullptr);
    sampleClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    sampleClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    sampleClass.lpszClassName = "LinkSample";
    RegisterClassA(&sampleClass);
    HWND sample = CreateWindowExA(WS_EX_TOOLWINDOW, "LinkSample", GermanSamples() ? "Link-Steuerelement" : "Link control",
                                  WS_POPUP | WS_CAPTION, 40, 40, 100,
                                  100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    static const struct {
        int id;
        const char* caption;
        const char* address;
    } links[] = {
        {501, "www.example.com", "https://www.example.com/"},
        {502, GermanSamples() ? "Schreiben Sie uns" : "Write to us", "mailto:info@example.com"},
    };
    const int margin = TextSize(sample, "M").cx * 2;
    int y = margin / 2, width = 0;
    HWND focused = nullptr;
    for (const auto& link : links) {
        // As the splash sizes its label: room for the text, a character more and the focus frame.
        SIZE size = TextSize(sample, link.caption);
        size.cx += TextSize(sample, "x").cx + 2;
        size.cy += 2;
        HWND label = CreateWindowExA(0, "static", link.caption, WS_CHILD, margin, y, size.cx, size.cy, sample,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(link.id)), nullptr, nullptr);
        SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        HWND control = linkLibrary.Link_Create ? linkLibrary.Link_Create(sample, link.id) : nullptr;
        SetWindowTextA(control, link.address);
        focused = control;
        y += size.cy + margin / 2;
        width = size.cx > width ? size.cx : width;
    }
    if (!focused) {
        Fail("no link library");
        DestroyWindow(sample);
        return;
    }
    RECT outer{0, 0, width + 2 * margin, y};
    AdjustWindowRectEx(&outer, WS_POPUP | WS_CAPTION, FALSE, WS_EX_TOOLWINDOW);
    SetWindowPos(sample, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    ShowWindow(sample, SW_SHOWNORMAL);
    SetForegroundWindow(sample);
    SetFocus(focused);
    PumpFor(300);
    Save(sample, "link-control");
    DestroyWindow(sample);
}

void RenderSplashes()
{
    RegisterSplashClass();
    RenderSplash(0, "splash-plain");
    RenderSplash(1, "splash-option");
    // The link control alone shows the library's own colours, which the plug-in does not set.
    if (!HighContrastPictures())
        RenderLink();
    DeleteFileA(paths.SettingsPath);
}
