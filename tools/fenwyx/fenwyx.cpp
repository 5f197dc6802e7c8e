// Fenwyx.dll, a stand-in for the maker's UI library: fwxCreateInstance gives a reference-counted
// popup-menu object whose TrackPopup shows a copy of the caller's menu drawn by us, with the
// image of each item that the owner window gives when asked through "MenuXP::GetImage".
#include <windows.h>
#include <commctrl.h>
#include <stdint.h>
#include <string.h>
#include <initializer_list>
#include <new>

namespace {

HINSTANCE LibraryInstance;
const char OwnerClassName[] = "FenwyxMenuOwner";
const GUID PopupMenuInterface = {0x13272A3A, 0x76A5, 0x4151, {0x9D, 0x25, 0x78, 0xCA, 0x95, 0x13, 0x90, 0x4F}};
const GUID UnknownInterface = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// What the owner window fills for one item: kind 1 an icon, kind 2 an image list's entry.
struct ImageRequest {
    uint32_t commandId;
    uint32_t kind;
    uint32_t source;
    uint32_t index;
};
enum { IMAGE_ICON_HANDLE = 1, IMAGE_LIST_ENTRY = 2, IMAGE_SIZE = 16, TEXT_SIZE = 256 };

struct Entry {
    UINT id;
    bool isSeparator;
    bool isDefault;
    char text[TEXT_SIZE];
    ImageRequest image;
};

// One showing of a menu: the drawn copy, its entries and the fonts, owned by a hidden window.
struct Showing {
    HWND owner;
    Entry* entries;
    int count;
    HFONT font;
    HFONT boldFont;
    int scale100; // percent of 96 DPI
};

int Scaled(const Showing& s, int pixels)
{
    return MulDiv(pixels, s.scale100, 100);
}

COLORREF Blend(COLORREF a, COLORREF b, int percentOfB)
{
    auto mix = [&](int x, int y) { return (x * (100 - percentOfB) + y * percentOfB) / 100; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    if (brush) {
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
}

void Frame(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    if (brush) {
        FrameRect(dc, &rect, brush);
        DeleteObject(brush);
    }
}

int ImageColumnWidth(const Showing& s)
{
    return IMAGE_SIZE + Scaled(s, 10);
}

void MeasureEntry(const Showing& s, const Entry& entry, MEASUREITEMSTRUCT* measure)
{
    if (entry.isSeparator) {
        measure->itemWidth = 0;
        measure->itemHeight = Scaled(s, 7);
        return;
    }
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, entry.isDefault ? s.boldFont : s.font);
    RECT text{0, 0, 0, 0};
    DrawTextA(dc, entry.text, -1, &text, DT_SINGLELINE | DT_CALCRECT | DT_EXPANDTABS);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    measure->itemWidth = ImageColumnWidth(s) + Scaled(s, 8) + (text.right - text.left) + Scaled(s, 24);
    int fromText = metrics.tmHeight + Scaled(s, 8);
    int fromImage = IMAGE_SIZE + Scaled(s, 6);
    measure->itemHeight = fromText > fromImage ? fromText : fromImage;
}

void DrawEntryImage(HDC dc, const Entry& entry, int x, int y, bool grayed)
{
    const ImageRequest& image = entry.image;
    if (image.kind == IMAGE_ICON_HANDLE && image.source) {
        HICON icon = reinterpret_cast<HICON>(static_cast<uintptr_t>(image.source));
        if (grayed)
            DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, IMAGE_SIZE, IMAGE_SIZE,
                       DST_ICON | DSS_DISABLED);
        else
            DrawIconEx(dc, x, y, icon, IMAGE_SIZE, IMAGE_SIZE, 0, nullptr, DI_NORMAL);
    } else if (image.kind == IMAGE_LIST_ENTRY && image.source) {
        HIMAGELIST list = reinterpret_cast<HIMAGELIST>(static_cast<uintptr_t>(image.source));
        int count = ImageList_GetImageCount(list);
        if (static_cast<int>(image.index) < count)
            ImageList_DrawEx(list, image.index, dc, x, y, 0, 0, CLR_NONE, CLR_NONE,
                             ILD_TRANSPARENT | (grayed ? ILD_BLEND50 : 0));
    }
}

bool HasImage(const Entry& entry)
{
    return (entry.image.kind == IMAGE_ICON_HANDLE || entry.image.kind == IMAGE_LIST_ENTRY) && entry.image.source;
}

void DrawCheckGlyph(const Showing& s, HDC dc, const RECT& box, COLORREF colour)
{
    // Marlett's "a" is the menu check mark.
    LOGFONTA face{};
    face.lfHeight = -Scaled(s, 13);
    face.lfCharSet = SYMBOL_CHARSET;
    lstrcpynA(face.lfFaceName, "Marlett", sizeof face.lfFaceName);
    HFONT marlett = CreateFontIndirectA(&face);
    HGDIOBJ old = SelectObject(dc, marlett);
    SetTextColor(dc, colour);
    RECT r = box;
    DrawTextA(dc, "a", 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(marlett);
}

void DrawEntry(const Showing& s, const Entry& entry, const DRAWITEMSTRUCT* draw)
{
    HDC dc = draw->hDC;
    const RECT& item = draw->rcItem;
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    const bool grayed = (draw->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const bool checked = (draw->itemState & ODS_CHECKED) != 0;
    const COLORREF menu = GetSysColor(COLOR_MENU);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);

    RECT column = item;
    column.right = item.left + ImageColumnWidth(s);
    RECT rest = item;
    rest.left = column.right;
    Fill(dc, column, Blend(menu, GetSysColor(COLOR_BTNSHADOW), 22));
    Fill(dc, rest, menu);
    if (entry.isSeparator) {
        // One line across the text, so that the image column runs on unbroken.
        const int middle = (item.top + item.bottom) / 2;
        RECT line{rest.left + Scaled(s, 8), middle, rest.right, middle + 1};
        Fill(dc, line, GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    if (selected) {
        RECT band = item;
        InflateRect(&band, -1, 0);
        Fill(dc, band, Blend(menu, highlight, grayed ? 12 : 30));
        Frame(dc, band, highlight);
    }

    const int imageX = column.left + (column.right - column.left - IMAGE_SIZE) / 2;
    const int imageY = item.top + (item.bottom - item.top - IMAGE_SIZE) / 2;
    if (checked) {
        RECT box{imageX - 2, imageY - 2, imageX + IMAGE_SIZE + 2, imageY + IMAGE_SIZE + 2};
        Fill(dc, box, Blend(menu, highlight, 18));
        Frame(dc, box, highlight);
        if (!HasImage(entry))
            DrawCheckGlyph(s, dc, box, GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    }
    DrawEntryImage(dc, entry, imageX, imageY, grayed);

    HGDIOBJ old = SelectObject(dc, entry.isDefault ? s.boldFont : s.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    const UINT prefix = (draw->itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    char label[TEXT_SIZE];
    lstrcpynA(label, entry.text, sizeof label);
    char* tab = strchr(label, '\t');
    if (tab)
        *tab++ = '\0';
    RECT text = rest;
    text.left += Scaled(s, 8);
    text.right -= Scaled(s, 12);
    DrawTextA(dc, label, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | prefix);
    if (tab)
        DrawTextA(dc, tab, -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | prefix);
    SelectObject(dc, old);
}

char LowerCase(char c)
{
    char text[2] = {c, '\0'};
    CharLowerBuffA(text, 1);
    return text[0];
}

// Owner-drawn items get no mnemonic handling of their own.
LRESULT MenuChar(HMENU menu, char key)
{
    const char wanted = LowerCase(key);
    int positions = GetMenuItemCount(menu);
    for (int position = 0; position < positions; ++position) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA;
        if (!GetMenuItemInfoA(menu, position, TRUE, &info) || !info.dwItemData)
            continue;
        const Entry* entry = reinterpret_cast<const Entry*>(info.dwItemData);
        if (entry->isSeparator)
            continue;
        const char* amp = strchr(entry->text, '&');
        if (amp && amp[1]) {
            if (LowerCase(amp[1]) == wanted)
                return MAKELRESULT(position, MNC_EXECUTE);
        }
    }
    return MAKELRESULT(0, MNC_IGNORE);
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Showing* s = reinterpret_cast<const Showing*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (s && measure->CtlType == ODT_MENU && measure->itemData) {
            MeasureEntry(*s, *reinterpret_cast<const Entry*>(measure->itemData), measure);
            return TRUE;
        }
        break;
    }
    case WM_DRAWITEM: {
        auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (s && draw->CtlType == ODT_MENU && draw->itemData) {
            DrawEntry(*s, *reinterpret_cast<const Entry*>(draw->itemData), draw);
            return TRUE;
        }
        break;
    }
    case WM_MENUCHAR:
        if (s)
            return MenuChar(reinterpret_cast<HMENU>(lParam), static_cast<char>(LOWORD(wParam)));
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int CountEntries(HMENU menu)
{
    int total = 0, count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU sub = GetSubMenu(menu, i);
        total += 1 + (sub ? CountEntries(sub) : 0);
    }
    return total;
}

// An owner-drawn copy of `menu`, its items' images asked for from the owner; the caller's
// menu is left as it was.
HMENU CopyMenuDrawn(HMENU menu, Showing* s, UINT imageMessage)
{
    HMENU copy = CreatePopupMenu();
    if (!copy)
        return nullptr;
    const UINT defaultId = GetMenuDefaultItem(menu, FALSE, 0);
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        char text[TEXT_SIZE] = "";
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        if (!GetMenuItemInfoA(menu, position, TRUE, &info))
            continue;
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        Entry& entry = s->entries[s->count++];
        entry = Entry{};
        if (info.fType & MFT_SEPARATOR) {
            entry.isSeparator = true;
            item.fMask = MIIM_FTYPE | MIIM_DATA;
            item.fType = MFT_SEPARATOR | MFT_OWNERDRAW;
            item.dwItemData = reinterpret_cast<ULONG_PTR>(&entry);
            InsertMenuItemA(copy, position, TRUE, &item);
            continue;
        }
        entry.id = info.wID;
        entry.isDefault = defaultId != static_cast<UINT>(-1) && info.wID == defaultId && !info.hSubMenu;
        lstrcpynA(entry.text, text, sizeof entry.text);
        entry.image = ImageRequest{info.wID, 0, 0, 0};
        if (imageMessage && !info.hSubMenu)
            SendMessageA(s->owner, imageMessage, 0, reinterpret_cast<LPARAM>(&entry.image));
        item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | (info.hSubMenu ? MIIM_SUBMENU : 0);
        item.fType = MFT_OWNERDRAW;
        item.fState = info.fState & ~MFS_DEFAULT;
        item.wID = info.wID;
        item.dwItemData = reinterpret_cast<ULONG_PTR>(&entry);
        item.hSubMenu = info.hSubMenu ? CopyMenuDrawn(info.hSubMenu, s, imageMessage) : nullptr;
        InsertMenuItemA(copy, position, TRUE, &item);
    }
    return copy;
}

bool EnsureOwnerClass()
{
    WNDCLASSA existing;
    if (GetClassInfoA(LibraryInstance, OwnerClassName, &existing))
        return true;
    WNDCLASSA owner{};
    owner.lpfnWndProc = OwnerProc;
    owner.hInstance = LibraryInstance;
    owner.lpszClassName = OwnerClassName;
    return RegisterClassA(&owner) != 0;
}

void CreateFonts(Showing* s)
{
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    s->font = CreateFontIndirectA(&metrics.lfMenuFont);
    metrics.lfMenuFont.lfWeight = FW_BOLD;
    s->boldFont = CreateFontIndirectA(&metrics.lfMenuFont);
    HDC screen = GetDC(nullptr);
    s->scale100 = MulDiv(GetDeviceCaps(screen, LOGPIXELSY), 100, 96);
    ReleaseDC(nullptr, screen);
}

// Shows the menu and returns when it closes; the chosen command is posted to the owner as a
// menu command, as the system's popup menu sends it.
BOOL TrackMenu(HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* exclude)
{
    if (!IsMenu(menu) || !IsWindow(owner) || !EnsureOwnerClass())
        return FALSE;
    Showing s{};
    s.owner = owner;
    s.entries = new (std::nothrow) Entry[CountEntries(menu) + 1];
    if (!s.entries)
        return FALSE;
    CreateFonts(&s);
    HMENU drawn = CopyMenuDrawn(menu, &s, RegisterWindowMessageA("MenuXP::GetImage"));
    HWND helper = CreateWindowExA(0, OwnerClassName, "", WS_POPUP, 0, 0, 0, 0, owner, nullptr, LibraryInstance, nullptr);
    BOOL shown = FALSE;
    if (drawn && helper) {
        SetWindowLongPtrA(helper, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&s));
        // The menu closes on a click elsewhere only while its window is in front.
        SetForegroundWindow(helper);
        TPMPARAMS params{sizeof params, {0, 0, 0, 0}};
        if (exclude)
            params.rcExclude = *exclude;
        UINT command = TrackPopupMenuEx(drawn, (flags & ~TPM_NONOTIFY) | TPM_RETURNCMD, x, y, helper,
                                        exclude ? &params : nullptr);
        PostMessageA(helper, WM_NULL, 0, 0);
        shown = TRUE;
        if (command)
            PostMessageA(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    }
    if (helper)
        DestroyWindow(helper);
    if (drawn)
        DestroyMenu(drawn);
    for (HFONT font : {s.font, s.boldFont})
        if (font)
            DeleteObject(font);
    delete[] s.entries;
    return shown;
}

// ---- the object

struct PopupMenu {
    const void* const* operations;
    LONG references;
};

HRESULT __stdcall QueryInterface(PopupMenu* self, const GUID* id, void** out);
ULONG __stdcall AddRef(PopupMenu* self)
{
    return static_cast<ULONG>(InterlockedIncrement(&self->references));
}
ULONG __stdcall Release(PopupMenu* self)
{
    LONG left = InterlockedDecrement(&self->references);
    if (left == 0)
        delete self;
    return static_cast<ULONG>(left);
}
HRESULT __stdcall NotImplemented(PopupMenu*)
{
    return E_NOTIMPL;
}
BOOL __stdcall TrackPopup(PopupMenu*, HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* exclude)
{
    return TrackMenu(menu, flags, x, y, owner, exclude);
}

// Query-interface, add-reference, release, seven operations this stand-in does not offer, and
// TrackPopup eleventh.
const void* const Operations[11] = {
    reinterpret_cast<const void*>(QueryInterface), reinterpret_cast<const void*>(AddRef),
    reinterpret_cast<const void*>(Release),        reinterpret_cast<const void*>(NotImplemented),
    reinterpret_cast<const void*>(NotImplemented), reinterpret_cast<const void*>(NotImplemented),
    reinterpret_cast<const void*>(NotImplemented), reinterpret_cast<const void*>(NotImplemented),
    reinterpret_cast<const void*>(NotImplemented), reinterpret_cast<const void*>(NotImplemented),
    reinterpret_cast<const void*>(TrackPopup),
};

HRESULT __stdcall QueryInterface(PopupMenu* self, const GUID* id, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!id || (!IsEqualGUID(*id, PopupMenuInterface) && !IsEqualGUID(*id, UnknownInterface)))
        return E_NOINTERFACE;
    AddRef(self);
    *out = self;
    return S_OK;
}

} // namespace

extern "C" void* __stdcall fwxCreateInstance(const GUID* interfaceId)
{
    if (!interfaceId || !IsEqualGUID(*interfaceId, PopupMenuInterface))
        return nullptr;
    PopupMenu* object = new (std::nothrow) PopupMenu{Operations, 1};
    return object;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        LibraryInstance = instance;
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        // The class's procedure goes away with the library.
        UnregisterClassA(OwnerClassName, LibraryInstance);
    }
    return TRUE;
}
