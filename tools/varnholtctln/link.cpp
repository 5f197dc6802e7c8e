// varnholtctln.dll, a stand-in for the maker's link-control library: a static-like child that
// draws its window text underlined in one of two colours. A click only marks it visited; it
// never opens its text, which comes from a user-editable settings file.
#include <windows.h>

static HINSTANCE LibraryInstance;
static const char LinkClassName[] = "VarnholtLink";

enum { NORMAL_COLOR_SLOT = 0, VISITED_COLOR_SLOT = 4, VISITED_SLOT = 8, LINK_EXTRA_BYTES = 12 };

static void PaintLink(HWND window, HDC context)
{
    HFONT parentFont = reinterpret_cast<HFONT>(SendMessageA(GetParent(window), WM_GETFONT, 0, 0));
    LOGFONTA face{};
    if (!parentFont || !GetObjectA(parentFont, sizeof face, &face))
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
    face.lfUnderline = TRUE;
    HFONT font = CreateFontIndirectA(&face);
    HGDIOBJ oldFont = font ? SelectObject(context, font) : nullptr;

    char text[256];
    int length = GetWindowTextA(window, text, sizeof text);
    bool visited = GetWindowLongA(window, VISITED_SLOT) != 0;
    SetTextColor(context, static_cast<COLORREF>(
                              GetWindowLongA(window, visited ? VISITED_COLOR_SLOT : NORMAL_COLOR_SLOT)));
    SetBkMode(context, TRANSPARENT);
    RECT client;
    GetClientRect(window, &client);
    DrawTextA(context, text, length, &client, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);

    if (font) {
        SelectObject(context, oldFont);
        DeleteObject(font);
    }
}

static LRESULT CALLBACK LinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        PaintLink(window, BeginPaint(window, &paint));
        EndPaint(window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintLink(window, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETTEXT: {
        LRESULT result = DefWindowProcA(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    case WM_LBUTTONUP:
        SetWindowLongA(window, VISITED_SLOT, 1);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_SETCURSOR:
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

static bool RegisterLinkClass()
{
    WNDCLASSA linkClass{};
    if (GetClassInfoA(LibraryInstance, LinkClassName, &linkClass))
        return true;
    linkClass.lpfnWndProc = LinkProc;
    linkClass.cbWndExtra = LINK_EXTRA_BYTES;
    linkClass.hInstance = LibraryInstance;
    linkClass.hCursor = LoadCursor(nullptr, IDC_HAND);
    linkClass.lpszClassName = LinkClassName;
    return RegisterClassA(&linkClass) != 0;
}

// Exported by ordinal 101 only.
extern "C" BOOL __stdcall LinkInitialize()
{
    return RegisterLinkClass();
}

// Takes the place of the parent's control `id` when there is one (its rectangle), else sits
// in the parent's top left corner. Blue, as links are, until told otherwise.
extern "C" HWND __stdcall Link_Create(HWND parent, int id)
{
    if (!parent || !RegisterLinkClass())
        return nullptr;
    RECT place{0, 0, 120, 16};
    if (HWND label = GetDlgItem(parent, id)) {
        GetWindowRect(label, &place);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    }
    HWND link = CreateWindowExA(WS_EX_TRANSPARENT, LinkClassName, "", WS_CHILD | WS_VISIBLE, place.left,
                                place.top, place.right - place.left, place.bottom - place.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), LibraryInstance, nullptr);
    if (link) {
        SetWindowLongA(link, NORMAL_COLOR_SLOT, static_cast<LONG>(RGB(0, 0, 255)));
        SetWindowLongA(link, VISITED_COLOR_SLOT, static_cast<LONG>(RGB(128, 0, 128)));
    }
    return link;
}

extern "C" BOOL __stdcall Link_SetColors(HWND link, COLORREF normal, COLORREF visited)
{
    if (!link || !IsWindow(link))
        return FALSE;
    char className[32];
    if (!GetClassNameA(link, className, sizeof className) || lstrcmpA(className, LinkClassName) != 0)
        return FALSE;
    SetWindowLongA(link, NORMAL_COLOR_SLOT, static_cast<LONG>(normal));
    SetWindowLongA(link, VISITED_COLOR_SLOT, static_cast<LONG>(visited));
    InvalidateRect(link, nullptr, TRUE);
    return TRUE;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        LibraryInstance = instance;
    return TRUE;
}
