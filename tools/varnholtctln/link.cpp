// varnholtctln.dll, the link-control library: a hyperlink control. It shows a text underlined
// in its colour, has the hand cursor, takes the focus by keyboard, and opens its address (its
// window text) on a click, Enter or Space. Only web and mail addresses are opened: the
// address comes from a settings file that anyone with access to it may have edited.
#include "link.h"
#include <commctrl.h>
#include <shellapi.h>
#include <string.h>

static HINSTANCE LibraryInstance;
static const char LinkClassName[] = "VarnholtLink";

enum { CAPTION_SIZE = 256, ADDRESS_SIZE = 2048, FOCUS_MARGIN = 1 };

// What a link keeps beside its window text: its colours, whether it was opened, and the
// caption it took over from the label it replaced (the address is shown when there is none).
struct Link {
    COLORREF normal;
    COLORREF visited;
    bool wasOpened;
    bool pressed;
    char caption[CAPTION_SIZE];
};

static Link* LinkOf(HWND window)
{
    return reinterpret_cast<Link*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

static bool StartsWith(const char* text, const char* prefix)
{
    const size_t length = strlen(prefix);
    return strlen(text) > length && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text, static_cast<int>(length),
                                                   prefix, static_cast<int>(length)) == CSTR_EQUAL;
}

// http, https and mailto with something after the scheme, and nothing that a command line
// could split on: a well-formed address carries its blanks and quotes percent-encoded.
static bool IsOpenableAddress(const char* address)
{
    if (!StartsWith(address, "http://") && !StartsWith(address, "https://") && !StartsWith(address, "mailto:"))
        return false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(address); *p; ++p)
        if (*p <= ' ' || *p == '"' || *p == 0x7F)
            return false;
    return true;
}

static void Redraw(HWND window)
{
    // Drawn over its parent's picture, the link needs the parent's background back first.
    HWND parent = GetParent(window);
    RECT place;
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    RedrawWindow(parent, &place, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

static void Open(HWND window)
{
    Link* link = LinkOf(window);
    char address[ADDRESS_SIZE];
    GetWindowTextA(window, address, sizeof address);
    if (!link || !IsOpenableAddress(address))
        return;
    HWND parent = GetParent(window);
    LinkOpenNotify notify{};
    notify.header.hwndFrom = window;
    notify.header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    notify.header.code = static_cast<UINT>(NM_CLICK);
    notify.address = address;
    if (!SendMessageA(parent, WM_NOTIFY, notify.header.idFrom, reinterpret_cast<LPARAM>(&notify)))
        ShellExecuteA(parent, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
    link->wasOpened = true;
    Redraw(window);
}

static void Paint(HWND window, HDC context)
{
    Link* link = LinkOf(window);
    if (!link)
        return;
    HFONT parentFont = reinterpret_cast<HFONT>(SendMessageA(GetParent(window), WM_GETFONT, 0, 0));
    LOGFONTA face{};
    if (!parentFont || !GetObjectA(parentFont, sizeof face, &face))
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
    face.lfUnderline = TRUE;
    HFONT font = CreateFontIndirectA(&face);
    HGDIOBJ previousFont = font ? SelectObject(context, font) : nullptr;

    char address[ADDRESS_SIZE];
    const char* shown = link->caption;
    if (!*shown) {
        GetWindowTextA(window, address, sizeof address);
        shown = address;
    }
    SetTextColor(context, link->wasOpened ? link->visited : link->normal);
    SetBkMode(context, TRANSPARENT);
    RECT client;
    GetClientRect(window, &client);
    RECT text = client;
    InflateRect(&text, -FOCUS_MARGIN, -FOCUS_MARGIN);
    DrawTextA(context, shown, -1, &text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    if (GetFocus() == window) {
        // Around the text, not the whole place the label had.
        DrawTextA(context, shown, -1, &text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        InflateRect(&text, FOCUS_MARGIN, FOCUS_MARGIN);
        IntersectRect(&text, &text, &client);
        DrawFocusRect(context, &text);
    }

    if (font) {
        SelectObject(context, previousFont);
        DeleteObject(font);
    }
}

static LRESULT OnCreate(HWND window)
{
    Link* link = static_cast<Link*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(Link)));
    if (!link)
        return -1;
    link->normal = RGB(0, 0, 255);
    link->visited = RGB(128, 0, 128);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(link));
    return 0;
}

static void OnDestroy(HWND window)
{
    if (Link* link = LinkOf(window))
        HeapFree(GetProcessHeap(), 0, link);
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
}

static void OnButtonUp(HWND window, LPARAM position)
{
    Link* link = LinkOf(window);
    if (!link || !link->pressed)
        return;
    link->pressed = false;
    ReleaseCapture();
    RECT client;
    GetClientRect(window, &client);
    POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    if (PtInRect(&client, point))
        Open(window);
}

// Enter would otherwise go to the dialog's default button.
static LRESULT DialogCodeFor(WPARAM key, const MSG* message)
{
    if (message && message->message == WM_KEYDOWN && key == VK_RETURN)
        return DLGC_WANTMESSAGE;
    return 0;
}

static LRESULT CALLBACK LinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(window);
    case WM_NCDESTROY:
        OnDestroy(window);
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        Paint(window, BeginPaint(window, &paint));
        EndPaint(window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(window, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETTEXT: {
        LRESULT result = DefWindowProcA(window, message, wParam, lParam);
        Redraw(window);
        return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Redraw(window);
        return 0;
    case WM_GETDLGCODE:
        return DialogCodeFor(wParam, reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_SPACE) {
            Open(window);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        if (Link* link = LinkOf(window)) {
            SetFocus(window);
            SetCapture(window);
            link->pressed = true;
        }
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(window, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        if (Link* link = LinkOf(window))
            link->pressed = false;
        return 0;
    case WM_SETCURSOR:
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

static bool RegisterLinkClass()
{
    WNDCLASSA linkClass{};
    if (GetClassInfoA(LibraryInstance, LinkClassName, &linkClass))
        return true;
    linkClass.lpfnWndProc = LinkProc;
    linkClass.hInstance = LibraryInstance;
    linkClass.hCursor = LoadCursor(nullptr, IDC_HAND);
    linkClass.lpszClassName = LinkClassName;
    return RegisterClassA(&linkClass) != 0;
}

extern "C" BOOL __stdcall LinkInitialize()
{
    return RegisterLinkClass();
}

// Takes the place of the parent's control `id` when there is one (its rectangle and its text
// as the caption), else sits in the parent's top left corner. Blue, as links are, until told
// otherwise.
extern "C" HWND __stdcall Link_Create(HWND parent, int id)
{
    if (!parent || !RegisterLinkClass())
        return nullptr;
    RECT place{0, 0, 120, 16};
    HWND label = GetDlgItem(parent, id);
    if (label) {
        GetWindowRect(label, &place);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    }
    HWND window = CreateWindowExA(WS_EX_TRANSPARENT, LinkClassName, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                  place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), LibraryInstance, nullptr);
    if (window && label)
        GetWindowTextA(label, LinkOf(window)->caption, CAPTION_SIZE);
    return window;
}

static bool IsLink(HWND window)
{
    char className[32];
    return window && IsWindow(window) && GetClassNameA(window, className, sizeof className) &&
           lstrcmpA(className, LinkClassName) == 0;
}

extern "C" BOOL __stdcall Link_SetColors(HWND window, COLORREF normal, COLORREF visited)
{
    if (!IsLink(window) || !LinkOf(window))
        return FALSE;
    LinkOf(window)->normal = normal;
    LinkOf(window)->visited = visited;
    Redraw(window);
    return TRUE;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        LibraryInstance = instance;
    return TRUE;
}
