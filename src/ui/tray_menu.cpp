// The tray icon's mouse messages and its context menu: drawn by the system, or by the maker's
// UI library when that lies beside the plug-in, which then asks for the items' images.
#include "tray.h"
#include "images.h"
#include "own_dialogs.h"
#include "../../resources/ids.h"
#include "../controller/call_state.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "moh.h"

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

FwxCreateInstanceProc MenuLibraryEntry;
static HMODULE MenuLibrary;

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

LRESULT OnItemImageRequest(HWND, ItemImageRequest* request)
{
    // The address is only meaningful when the library sends it from this thread; a top-level
    // window hears from every process on the desktop, and another one's address is not ours.
    if (request && InSendMessageEx(nullptr) == ISMEX_NOSEND)
        AnswerItemImage(request, MenuImages, TrayIcon);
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
    if (MenuLibrary)
        FreeLibrary(MenuLibrary);
    MenuLibrary = nullptr;
    MenuLibraryEntry = nullptr;
}

// Loaded on first use and kept, by full path from the plug-in's folder only: the search
// order would also try the current folder, where anyone may have put a library of that name.
static FwxCreateInstanceProc FindMenuLibraryEntry()
{
    if (MenuLibraryEntry)
        return MenuLibraryEntry;
    char path[PATH_SIZE];
    if (!PathBesideModule(path, sizeof path, ModuleHandle, "Fenwyx.dll"))
        return nullptr;
    MenuLibrary = LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!MenuLibrary)
        return nullptr;
    MenuLibraryEntry = reinterpret_cast<FwxCreateInstanceProc>(GetProcAddress(MenuLibrary, "fwxCreateInstance"));
    if (!MenuLibraryEntry)
        ForgetMenuLibrary();
    return MenuLibraryEntry;
}

// False when the library gives no menu object; the caller then shows the system menu.
static bool TrackLibraryMenu(HMENU menu, POINT at, HWND owner)
{
    FwxCreateInstanceProc create = FindMenuLibraryEntry();
    PopupMenuObject* object = create ? static_cast<PopupMenuObject*>(create(&PopupMenuInterface)) : nullptr;
    if (!object)
        return false;
    // The chosen command reaches the owner as a menu command; the result says nothing more.
    object->operations->TrackPopup(object, menu, 0, at.x, at.y, owner, nullptr);
    object->operations->Release(object);
    return true;
}

static void TrackSystemMenu(HMENU menu, POINT at, HWND owner)
{
    TrackPopupMenu(menu, 0, at.x, at.y, 0, owner, nullptr);
    // Without it a second click on the icon may find the menu not dismissed.
    PostMessageA(owner, WM_NULL, 0, 0);
}

static void ShowTrayMenu(HWND window)
{
    // The menu only closes on a click elsewhere when its owner is the foreground window.
    SetForegroundWindow(window);
    HMENU loaded = LoadMenuA(ResourceModule, MAKEINTRESOURCEA(IDM_TRAY));
    HMENU menu = loaded ? GetSubMenu(loaded, 0) : nullptr;
    if (menu) {
        PrepareTrayMenu(menu, TrayMenuStateFor(settings.LoadAtStartup, callState.linkReady, callState.alertMode,
                                               callState.holdUnsupported));
        POINT at{};
        GetCursorPos(&at);
        if (!MenuLibraryPresent || !TrackLibraryMenu(menu, at, window))
            TrackSystemMenu(menu, at, window);
    }
    if (loaded)
        DestroyMenu(loaded);
}

LRESULT OnTrayNotify(HWND window, WPARAM, LPARAM mouseMessage)
{
    switch (mouseMessage) {
    case WM_LBUTTONDBLCLK:
        RunOwnDialog([](HWND owner) { ConfigMOH(owner); });
        return 1;
    case WM_RBUTTONDOWN:
        ShowTrayMenu(window);
        return 1;
    default:
        return 0;
    }
}
