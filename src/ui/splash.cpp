// The "Logon" window: the splash picture in a thin frame with an optional link on it; it
// closes on its timer or, in its plain form, on a click.
#include "splash.h"
#include "../../resources/ids.h"
#include "../frame/link_library.h"
#include "../frame/paths.h"
#include "../frame/scoped.h"
#include "../frame/settings.h"
#include "attention.h"
#include "splash_colors_plain.h"
#include "window_math.h"
#include <stdlib.h>
#include <string.h>

SplashPicture splashPicture{};

static const char SplashClassName[] = "Logon";

enum { LINK_TEXT_SIZE = 256 };

void RegisterSplashClass()
{
    WNDCLASSA splashClass{};
    splashClass.lpfnWndProc = SplashWindowProc;
    splashClass.hInstance = paths.ResourceModule;
    splashClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    splashClass.lpszClassName = SplashClassName;
    RegisterClassA(&splashClass); // already registered by an earlier CreateMOH: as good
}

void UnregisterSplashClass()
{
    UnregisterClassA(SplashClassName, paths.ResourceModule);
}

static HPALETTE CreatePaletteFromTable(const RGBQUAD* table, int count)
{
    static_assert(sizeof(ColorTableEntry) == sizeof(RGBQUAD), "colour table layout");
    static_assert(sizeof(PaletteColor) == sizeof(PALETTEENTRY), "palette entry layout");
    ColorTableEntry entries[SPLASH_PALETTE_SIZE];
    memcpy(entries, table, sizeof(RGBQUAD) * static_cast<size_t>(count));
    struct {
        WORD version;
        WORD count;
        PALETTEENTRY entries[SPLASH_PALETTE_SIZE];
    } palette;
    palette.version = 0x300;
    palette.count = SPLASH_PALETTE_SIZE;
    PaletteColor colors[SPLASH_PALETTE_SIZE];
    PaletteFromColorTable(entries, count, colors);
    memcpy(palette.entries, colors, sizeof colors);
    return CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
}

// The bitmap's own colours, read through a memory context with the bitmap selected.
static HPALETTE PaletteOfColorTable(HBITMAP bitmap, HDC screen)
{
    RGBQUAD table[SPLASH_PALETTE_SIZE];
    UINT count = 0;
    {
        ScopedMemoryDC memory(screen);
        if (!memory)
            return nullptr;
        ScopedSelectObject selected(memory, bitmap);
        count = GetDIBColorTable(memory, 0, SPLASH_PALETTE_SIZE, table);
    }
    return CreatePaletteFromTable(table, static_cast<int>(count));
}

bool LoadSplashBitmap(const char* path)
{
    splashPicture.SplashBitmap = nullptr;
    splashPicture.SplashPalette = nullptr;
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE | LR_CREATEDIBSECTION));
    if (!bitmap)
        return false;
    splashPicture.SplashBitmap = bitmap;
    BITMAP picture{};
    GetObjectA(bitmap, sizeof picture, &picture);
    ScopedGetDC screen(nullptr);
    if (picture.bmPlanes * picture.bmBitsPixel > 8)
        splashPicture.SplashPalette = CreateHalftonePalette(screen);
    else
        splashPicture.SplashPalette = PaletteOfColorTable(bitmap, screen);
    return true;
}

void CenterWindow(HWND window)
{
    RECT outer;
    GetWindowRect(window, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const bool child = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0;
    RECT area{0, 0, screenWidth, screenHeight};
    HWND owner = GetWindow(window, GW_OWNER);
    if (child)
        GetClientRect(GetParent(window), &area);
    else if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &area);
    const PlainPoint place = CenteredPosition(width, height, PlainRect{area.left, area.top, area.right, area.bottom},
                                              screenWidth, screenHeight, child);
    MoveWindow(window, place.x, place.y, width, height, FALSE);
}

void DrawBitmap(HDC context, int x, int y, HBITMAP bitmap)
{
    BITMAP picture{};
    if (!GetObjectA(bitmap, sizeof picture, &picture))
        return;
    ScopedMemoryDC memory(context);
    if (!memory)
        return;
    ScopedSelectObject selected(memory, bitmap);
    BitBlt(context, x, y, picture.bmWidth, abs(picture.bmHeight), memory, 0, 0, SRCCOPY);
}

// A bare name is taken from the plug-in's folder; a name with a backslash is used unchanged.
static bool SplashFilePath(char* out, size_t capacity)
{
    char name[PATH_SIZE];
    static_assert(sizeof name >= Key::LogonFile.capacity, "the key fits");
    ReadSetting(Key::LogonFile, name);
    if (strchr(name, '\\')) {
        lstrcpynA(out, name, static_cast<int>(capacity));
        return true;
    }
    return PathBesideModule(out, capacity, paths.ModuleHandle, name);
}

// The link library draws the label's text when it has one, else the address, in its parent's
// font (none here, so the GUI font). The label gets an average character more than the text
// measures: Wine draws some sizes of the font wider than it measures them, and the link must
// not lose its last letter to that.
static SIZE LinkLabelSize(HWND window, const char* shown)
{
    SIZE size{0, 0};
    ScopedGetDC context(window);
    if (!context)
        return size;
    ScopedSelectObject font(context, GetStockObject(DEFAULT_GUI_FONT));
    GetTextExtentPoint32A(context, shown, lstrlenA(shown), &size);
    TEXTMETRICA metrics{};
    GetTextMetricsA(context, &metrics);
    size.cx += metrics.tmAveCharWidth + 2; // and a pixel each side for the focus frame
    size.cy += 2;
    return size;
}

// The settings' own colour, or the system's link colour under high contrast.
static COLORREF SplashLinkColor()
{
    return ContrastColor(LinkColor(ReadSetting(Key::Red), ReadSetting(Key::Green), ReadSetting(Key::Blue)),
                         COLOR_HOTLIGHT);
}

static void ColorSplashLink()
{
    const COLORREF color = SplashLinkColor();
    if (splashPicture.SplashLink && linkLibrary.Link_SetColors)
        linkLibrary.Link_SetColors(splashPicture.SplashLink, color, color);
}

static void AddSplashLink(HWND window)
{
    char address[LINK_TEXT_SIZE];
    char name[LINK_TEXT_SIZE];
    static_assert(LINK_TEXT_SIZE >= Key::Url.capacity && LINK_TEXT_SIZE >= Key::UrlName.capacity, "the keys fit");
    ReadSetting(Key::Url, address);
    ReadSetting(Key::UrlName, name);
    const int x = ReadSetting(Key::UrlX);
    const int y = ReadSetting(Key::UrlY);
    const SIZE size = LinkLabelSize(window, *name ? name : address);
    CreateWindowExA(WS_EX_TRANSPARENT, "static", name, WS_CHILD, x, y, size.cx, size.cy, window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(UrlLabel)), paths.ResourceModule, nullptr);
    if (!linkLibrary.Link_Create)
        return; // no link library beside the plug-in: a picture without a link
    splashPicture.SplashLink = linkLibrary.Link_Create(window, UrlLabel);
    SetWindowTextA(splashPicture.SplashLink, address);
    ColorSplashLink();
}

void RememberStartupSplash(HWND window)
{
    splashPicture.StartupSplash = window;
}

void ForgetStartupSplash(HWND window)
{
    if (window == splashPicture.StartupSplash)
        splashPicture.StartupSplash = nullptr;
}

void CloseStartupSplash()
{
    if (splashPicture.StartupSplash)
        DestroyWindow(splashPicture.StartupSplash); // the dialog takes its picture along
    splashPicture.StartupSplash = nullptr;
}

static LRESULT OnSplashCreate(HWND window)
{
    const int32_t seconds = ReadSetting(Key::LogonTime);
    if (seconds == 0 || ReadSetting(Key::LogonDisplay) == 0)
        return -1;
    char path[PATH_SIZE];
    if (!SplashFilePath(path, sizeof path) || !LoadSplashBitmap(path))
        return -1;
    BITMAP picture{};
    GetObjectA(splashPicture.SplashBitmap, sizeof picture, &picture);
    SetWindowPos(window, nullptr, 0, 0, picture.bmWidth + 2, abs(picture.bmHeight) + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    AddSplashLink(window);
    SetTimer(window, SplashTimer, static_cast<UINT>(seconds) * 1000u, nullptr);
    CenterWindow(window);
    return 0;
}

// The link library draws the link's text straight onto the picture. Under high contrast it
// gets the system's window colour behind it, on which the system's link colour is made to be
// read: a picture dark or light behind it would swallow one scheme's link colour or another's.
static void PaintLinkBackground(HWND window, HDC context)
{
    HWND label = GetDlgItem(window, UrlLabel);
    if (!splashPicture.SplashLink || !label || !HighContrastOn())
        return;
    RECT place;
    GetWindowRect(label, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    FillRect(context, &place, GetSysColorBrush(COLOR_WINDOW));
}

static void OnSplashPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC context = BeginPaint(window, &paint);
    {
        ScopedSelectPalette palette(context, splashPicture.SplashPalette);
        if (splashPicture.SplashBitmap)
            DrawBitmap(context, 0, 0, splashPicture.SplashBitmap);
    }
    PaintLinkBackground(window, context);
    EndPaint(window, &paint);
}

// High contrast or the system's colours changed while the splash is up: the link and the
// place behind it take the new colours at once.
static void OnSplashColorsChanged(HWND window)
{
    ColorSplashLink();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

static void OnSplashTimer(HWND window)
{
    KillTimer(window, SplashTimer);
    DestroyWindow(window);
}

static void OnSplashClick(HWND window)
{
    // Inside the option dialog a click is the dialog's OK, which also remembers the check box.
    if (settings.ShowButton)
        PostMessageA(GetWindow(window, GW_OWNER), WM_COMMAND, IDOK, 0);
    else
        OnSplashTimer(window);
}

static void OnSplashDestroy(HWND window)
{
    ForgetStartupSplash(window);
    if (splashPicture.SplashBitmap)
        DeleteObject(splashPicture.SplashBitmap);
    if (splashPicture.SplashPalette)
        DeleteObject(splashPicture.SplashPalette);
    splashPicture.SplashBitmap = nullptr;
    splashPicture.SplashPalette = nullptr;
    splashPicture.SplashLink = nullptr;
}

LRESULT CALLBACK SplashWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnSplashCreate(window);
    case WM_PAINT:
        OnSplashPaint(window);
        return 0;
    case WM_LBUTTONDOWN:
        OnSplashClick(window);
        return 0;
    case WM_TIMER:
        OnSplashTimer(window);
        return 0;
    case WM_DESTROY:
        OnSplashDestroy(window);
        return 0;
    case WM_SYSCOLORCHANGE:
        OnSplashColorsChanged(window);
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETHIGHCONTRAST)
            OnSplashColorsChanged(window);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND CreatePlainSplash()
{
    // Top-most tool window (0x88), popup, visible, thin border: 0x90800000.
    return CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, SplashClassName, "", WS_POPUP | WS_VISIBLE | WS_BORDER, 0,
                           0, 10, 10, nullptr, nullptr, paths.ResourceModule, nullptr);
}

HWND CreateEmbeddedSplash(HWND dialog)
{
    return CreateWindowExA(WS_EX_DLGMODALFRAME, SplashClassName, "", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 10, 10,
                           dialog, nullptr, paths.ResourceModule, nullptr);
}
