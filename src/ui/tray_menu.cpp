// The tray icon's mouse messages and its context menu: drawn by the maker's UI library when
// that lies beside the plug-in, which then asks for the items' images, or by the system with
// the same images.
#include "tray.h"
#include "images.h"
#include "own_dialogs.h"
#include "settings_sheet.h"
#include "tray_keys.h"
#include "window_math.h"
#include "../../resources/ids.h"
#include "../controller/call_state.h"
#include "../frame/paths.h"
#include "../frame/scoped.h"
#include "../frame/settings.h"

// The UI library's popup-menu object: reference-counted in the COM manner, and of its
// interface only release (third) and TrackPopup (eleventh) are used.
struct PopupMenuObject;
struct PopupMenuOperations {
    HRESULT(__stdcall* QueryInterface)(PopupMenuObject* self, const GUID* interfaceId, void** out);
    ULONG(__stdcall* AddRef)(PopupMenuObject* self);
    ULONG(__stdcall* Release)(PopupMenuObject* self);
    void* unused[7];
    BOOL(__stdcall* TrackPopup)(PopupMenuObject* self, HMENU menu, UINT flags, int x, int y, HWND owner,
                                const RECT* exclude);
};
struct PopupMenuObject {
    const PopupMenuOperations* operations;
};

static const GUID PopupMenuInterface = {0x13272A3A, 0x76A5, 0x4151, {0x9D, 0x25, 0x78, 0xCA, 0x95, 0x13, 0x90, 0x4F}};

const UINT MenuImageMessage = RegisterWindowMessageA("MenuXP::GetImage");

void AnswerItemImage(ItemImageRequest* request, HIMAGELIST menuImages, HICON trayIcon)
{
    switch (request->commandId) {
    case CmdHelp:
    case CmdConfigure:
        // Answered also without the strip: the library then draws no image.
        request->imageKind = MENU_IMAGE_LIST_ENTRY;
        request->imageSource = reinterpret_cast<uintptr_t>(menuImages);
        request->imageIndex = request->commandId == CmdHelp ? 0 : 1;
        break;
    case CmdAbout:
        if (menuImages) {
            request->imageKind = MENU_IMAGE_ICON;
            request->imageSource = reinterpret_cast<uintptr_t>(trayIcon);
        }
        break;
    default:
        break;
    }
}

bool IsWritableMemory(const void* address, size_t size)
{
    if (!address || size == 0)
        return false;
    uintptr_t at = reinterpret_cast<uintptr_t>(address);
    const uintptr_t end = at + size;
    if (end < at)
        return false; // runs past the top of the address space
    const DWORD writable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    // A record may straddle two regions of different protection; each must do.
    while (at < end) {
        MEMORY_BASIC_INFORMATION region;
        if (VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof region) != sizeof region)
            return false;
        if (region.State != MEM_COMMIT || !(region.Protect & writable) || (region.Protect & PAGE_GUARD))
            return false;
        const uintptr_t next = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
        if (next <= at)
            return false;
        at = next;
    }
    return true;
}

// The library asks for images by messages that it sends on this thread, from inside the
// handling of the click, whichever way the click came (posted, sent by another thread, or sent
// as a notification by the shell's). A hook sees each message sent to the owner before the
// owner does, and whether this thread sent it; a posted message passes no such hook, and one
// sent from elsewhere is marked as such.
static LRESULT CALLBACK NoteOwnImageRequests(int code, WPARAM fromThisThread, LPARAM message)
{
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(message);
    if (code == HC_ACTION && MenuImageMessage && sent->message == MenuImageMessage &&
        sent->hwnd == tray.MenuTracking.Owner) {
        tray.MenuTracking.OwnRequestDue = fromThisThread != 0;
        tray.MenuTracking.Address = sent->lParam;
    }
    return CallNextHookEx(nullptr, code, fromThisThread, message);
}

static bool LibraryIsAsking(HWND window, const ItemImageRequest* request)
{
    const bool own = tray.MenuTracking.Owner == window && tray.MenuTracking.OwnRequestDue &&
                     tray.MenuTracking.Address == reinterpret_cast<LPARAM>(request);
    tray.MenuTracking.OwnRequestDue = false;
    return own;
}

LRESULT OnItemImageRequest(HWND window, ItemImageRequest* request)
{
    // Only the library, while our own menu is open, asks this; anyone on the desktop may send
    // or post the message with any number in place of the address. The record is written only
    // where this process has writable memory for all of it.
    if (LibraryIsAsking(window, request) && IsWritableMemory(request, sizeof *request))
        AnswerItemImage(request, images.MenuImages, images.TrayIcon);
    return 0;
}

TrayMenuState TrayMenuStateFor(int32_t loadAtStartup, int32_t linkReady, int32_t alertMode,
                               int32_t holdUnsupported)
{
    TrayMenuState state;
    state.startupChecked = loadAtStartup != 0;
    // An outgoing call needs a link that can hold and no call under way.
    state.outgoingEnabled = linkReady && alertMode == Idle && !holdUnsupported;
    return state;
}

void PrepareTrayMenu(HMENU menu, const TrayMenuState& state)
{
    SetMenuDefaultItem(menu, CmdConfigure, FALSE);
    CheckMenuItem(menu, CmdToggleStartup, MF_BYCOMMAND | (state.startupChecked ? MF_CHECKED : MF_UNCHECKED));
    EnableMenuItem(menu, CmdOutgoingCall, MF_BYCOMMAND | (state.outgoingEnabled ? MF_ENABLED : MF_GRAYED));
}

void ForgetMenuLibrary()
{
    if (tray.MenuLibrary)
        FreeLibrary(tray.MenuLibrary);
    tray.MenuLibrary = nullptr;
    tray.MenuLibraryEntry = nullptr;
}

// Loaded on first use and kept, from the plug-in's folder only.
static FwxCreateInstanceProc FindMenuLibraryEntry()
{
    if (tray.MenuLibraryEntry)
        return tray.MenuLibraryEntry;
    tray.MenuLibrary = LoadLibraryBeside(paths.ModuleHandle, "Fenwyx.dll");
    if (!tray.MenuLibrary)
        return nullptr;
    tray.MenuLibraryEntry =
        reinterpret_cast<FwxCreateInstanceProc>(GetProcAddress(tray.MenuLibrary, "fwxCreateInstance"));
    if (!tray.MenuLibraryEntry)
        ForgetMenuLibrary();
    return tray.MenuLibraryEntry;
}

// False when the library gives no menu object; the caller then shows the system menu.
static bool TrackLibraryMenu(HMENU menu, POINT at, HWND owner)
{
    FwxCreateInstanceProc create = FindMenuLibraryEntry();
    PopupMenuObject* object = create ? static_cast<PopupMenuObject*>(create(&PopupMenuInterface)) : nullptr;
    if (!object)
        return false;
    const LibraryMenuTracking outer = tray.MenuTracking; // a menu opened from within another one
    tray.MenuTracking = LibraryMenuTracking{owner, false, 0};
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, NoteOwnImageRequests, nullptr, GetCurrentThreadId());
    // The chosen command reaches the owner as a menu command; the result says nothing more.
    object->operations->TrackPopup(object, menu, 0, at.x, at.y, owner, nullptr);
    if (hook)
        UnhookWindowsHookEx(hook);
    tray.MenuTracking = outer;
    object->operations->Release(object);
    return true;
}

// Wine 8 shows a 32-bit item bitmap without its alpha, and a bitmap without alpha shows its
// background on a highlighted row; drawn by the owner as the menu asks, the strip's mask and
// the icon's own transparency hold on any row, on Windows as on Wine. No picture is made for
// the menu, so an opening costs no GDI object.
struct MenuPicture {
    HIMAGELIST list; // with `index`, or else
    int index;
    HICON icon;
};

enum { MENU_PICTURE_MARGIN = 2 };

// The address marks our items (dwItemData) among any other owner-drawn ones.
static const char OwnMenuPicture = 0;

// What the library is given for the item, so that both menus show the same pictures.
static bool FindMenuPicture(UINT commandId, MenuPicture* picture)
{
    ItemImageRequest answer{commandId, 0, 0, 0};
    AnswerItemImage(&answer, images.MenuImages, images.TrayIcon);
    HIMAGELIST list = images.MenuImages;
    *picture = MenuPicture{};
    if (answer.imageKind == MENU_IMAGE_LIST_ENTRY && list && answer.imageSource == reinterpret_cast<uintptr_t>(list) &&
        answer.imageIndex < static_cast<uint32_t>(ImageList_GetImageCount(list))) {
        picture->list = list;
        picture->index = static_cast<int>(answer.imageIndex);
        return true;
    }
    if (answer.imageKind == MENU_IMAGE_ICON && answer.imageSource) {
        picture->icon = reinterpret_cast<HICON>(answer.imageSource);
        return true;
    }
    return false;
}

// Every picture at the strip's size, the icon too, so that the pictures' column is even.
static SIZE MenuPictureSize()
{
    int cx = 0, cy = 0;
    if (images.MenuImages)
        ImageList_GetIconSize(images.MenuImages, &cx, &cy);
    return SIZE{cx, cy};
}

static bool IsOwnMenuPicture(UINT type, ULONG_PTR data)
{
    return type == ODT_MENU && data == reinterpret_cast<ULONG_PTR>(&OwnMenuPicture);
}

void PutMenuPictures(HMENU menu)
{
    const int count = GetMenuItemCount(menu);
    bool any = false;
    for (int position = 0; position < count && !any; ++position) {
        MenuPicture picture;
        any = FindMenuPicture(GetMenuItemID(menu, position), &picture);
    }
    if (!any)
        return;
    // Every item but the separators takes the pictures' column, also those without a picture:
    // Wine 8 moves the text of every item past the column but widens the menu only for the
    // items that have one, which cuts off the end of the widest text that has none.
    for (int position = 0; position < count; ++position) {
        if (GetMenuState(menu, position, MF_BYPOSITION) & MF_SEPARATOR)
            continue;
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_BITMAP | MIIM_DATA;
        item.hbmpItem = HBMMENU_CALLBACK;
        item.dwItemData = reinterpret_cast<ULONG_PTR>(&OwnMenuPicture);
        SetMenuItemInfoA(menu, position, TRUE, &item);
    }
}

BOOL OnMenuPictureMeasure(MEASUREITEMSTRUCT* measure)
{
    if (!IsOwnMenuPicture(measure->CtlType, measure->itemData))
        return FALSE;
    // A little room on either side keeps the picture off the menu's edge and the text; the
    // text grows with the DPI while the strip's pictures do not, so the room grows too.
    const SIZE size = MenuPictureSize();
    measure->itemWidth = size.cx + 2 * ScaleForDpi(MENU_PICTURE_MARGIN, ScreenDpi());
    measure->itemHeight = size.cy;
    return TRUE;
}

BOOL OnMenuPictureDraw(const DRAWITEMSTRUCT* draw)
{
    if (!IsOwnMenuPicture(draw->CtlType, draw->itemData))
        return FALSE;
    MenuPicture picture;
    if (!FindMenuPicture(draw->itemID, &picture))
        return TRUE;
    const SIZE size = MenuPictureSize();
    const RECT& box = draw->rcItem;
    const int x = box.left + (box.right - box.left - size.cx) / 2;
    const int y = box.top + (box.bottom - box.top - size.cy) / 2;
    if (picture.list)
        ImageList_Draw(picture.list, picture.index, draw->hDC, x, y, ILD_TRANSPARENT);
    else
        DrawIconEx(draw->hDC, x, y, picture.icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    return TRUE;
}

static void TrackSystemMenu(HMENU menu, POINT at, HWND owner)
{
    PutMenuPictures(menu);
    TrackPopupMenu(menu, 0, at.x, at.y, 0, owner, nullptr);
    // Without it a second click on the icon may find the menu not dismissed.
    PostMessageA(owner, WM_NULL, 0, 0);
}

// `anchor` null: at the pointer.
static void ShowTrayMenu(HWND window, const POINT* anchor)
{
    // The menu only closes on a click elsewhere when its owner is the foreground window.
    SetForegroundWindow(window);
    ScopedMenu loaded(LoadMenuA(paths.ResourceModule, MAKEINTRESOURCEA(IDM_TRAY)));
    HMENU menu = loaded ? GetSubMenu(loaded, 0) : nullptr;
    if (!menu)
        return;
    PrepareTrayMenu(menu, TrayMenuStateFor(settings.LoadAtStartup, callState.linkReady, callState.alertMode,
                                           callState.holdUnsupported));
    POINT at{};
    if (anchor) {
        at = *anchor;
        SelectFirstItemWhenOpened(window);
    } else {
        GetCursorPos(&at);
    }
    if (!paths.MenuLibraryPresent || !TrackLibraryMenu(menu, at, window))
        TrackSystemMenu(menu, at, window);
}

LRESULT OnTrayNotify(HWND window, WPARAM iconId, LPARAM mouseMessage)
{
    switch (TakeTrayEvent(static_cast<UINT>(mouseMessage))) {
    case TrayEvent::Settings:
        RunOwnDialog([](HWND owner) { ShowSettingsSheet(owner); });
        return 1;
    case TrayEvent::MenuAtCursor:
        ShowTrayMenu(window, nullptr);
        return 1;
    case TrayEvent::MenuByKeys: {
        const POINT at = TrayMenuAnchor(window, static_cast<UINT>(iconId));
        ShowTrayMenu(window, &at);
        return 1;
    }
    case TrayEvent::None: break;
    }
    return 0;
}
