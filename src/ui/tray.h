// The notification-area icon, its context menu and the menu images the UI library asks for.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <stddef.h>
#include <stdint.h>
#include "../callerid/missed_calls_plain.h"
#include "../controller/screen.h"

typedef BOOL(WINAPI* TrayShellProc)(DWORD message, PNOTIFYICONDATAA data);
typedef BOOL(WINAPI* TrayBalloonProc)(DWORD message, PNOTIFYICONDATAW data);
typedef void*(__stdcall* FwxCreateInstanceProc)(const GUID* interfaceId);

// Set while the UI library's TrackPopup runs: whose requests for item images are answered.
struct LibraryMenuTracking {
    HWND Owner;
    bool OwnRequestDue; // the next request the owner handles is this thread's, at `Address`
    LPARAM Address;
};

// The icon and the UI library that may draw its menu. As at load: no icon registered, the
// shell's own entry, no library loaded.
struct TrayState {
    NOTIFYICONDATAA TrayIconData;
    // The system took the icon. A refused one keeps its owner, so that a restarted notification
    // area gets it, but there is nothing to change until then.
    bool TrayIconAdded;
    // Obtained with the first registration: before it there is no icon to bring back.
    UINT TaskbarCreatedMessage;
    // Every change of the icon goes through here; the tests put a recorder in its place.
    TrayShellProc TrayShell = Shell_NotifyIconA;
    // The balloon names a caller in wide text; it goes through here, and tests record it too.
    TrayBalloonProc TrayBalloonShell = Shell_NotifyIconW;
    // The UI library and its entry, looked up by full path beside the plug-in on first use. A
    // test may put its own entry here; ForgetMenuLibrary unloads the library and clears both.
    HMODULE MenuLibrary;
    FwxCreateInstanceProc MenuLibraryEntry;
    // Waiting calls that ended without the user's decision, since load or the call log was
    // last opened: their count is in the tip.
    MissedCalls Missed;
    LibraryMenuTracking MenuTracking;
};
extern TrayState tray;

// Adds the icon for `window` unless one is registered already.
void RegisterTrayIcon(HWND window);
// Deletes the icon and forgets its owner.
void RemoveTrayIcon();
// Icon-only change of the registered icon; nothing when the system does not show one.
void ShowTrayIcon(HICON icon);

// A balloon on the icon, the text cut to what the record holds; nothing without an icon the
// system shows.
void ShowTrayBalloon(const wchar_t* title, const wchar_t* text);
// The tip as ReportMissedCall's count makes it, into `out` of `capacity` (the record's tip) bytes.
void ComposeMissedTip(char* out, size_t capacity);
// The call log was opened: the count starts again and the tip is the title alone.
void ClearMissedCallsTip();

// The registered "TaskbarCreated": the notification area (re)started and knows no icon, or
// some program sent it while the icon is still shown.
bool IsTaskbarCreated(UINT message);
// Adds the icon again when `window` owns it; one still shown is changed instead.
void OnTaskbarCreated(HWND window);

// The registered "MenuXP::GetImage", obtained by static initialisation: the UI library's popup
// menu sends it to the owner window to ask for one item's image, by address in the second
// parameter.
extern const UINT MenuImageMessage;
// What that request carries.
enum { MENU_IMAGE_ICON = 1, MENU_IMAGE_LIST_ENTRY = 2 };
struct ItemImageRequest {
    uint32_t commandId;   // in
    uint32_t imageKind;   // out: MENU_IMAGE_ICON or MENU_IMAGE_LIST_ENTRY
    uintptr_t imageSource; // out: an HICON or an HIMAGELIST
    uint32_t imageIndex;  // out: the image list's entry
};
static_assert(sizeof(ItemImageRequest) == 16, "four 32-bit fields, as the library passes them");

// Fills `request` for its command from the images given; other commands leave it untouched.
void AnswerItemImage(ItemImageRequest* request, HIMAGELIST menuImages, HICON trayIcon);

// The system's menu shows the pictures that the library is given, drawn by its owner: when any
// item of `menu` has one, every item but the separators is marked for it, and the owner answers
// WM_MEASUREITEM and WM_DRAWITEM for the marked ones (TRUE when the item was one of them).
void PutMenuPictures(HMENU menu);
BOOL OnMenuPictureMeasure(MEASUREITEMSTRUCT* measure);
BOOL OnMenuPictureDraw(const DRAWITEMSTRUCT* draw);

// How the context menu shows its three variable items.
struct TrayMenuState {
    bool startupChecked;   // CmdToggleStartup
    bool outgoingEnabled;  // CmdOutgoingCall
};
TrayMenuState TrayMenuStateFor(int32_t loadAtStartup, int32_t linkReady, int32_t alertMode,
                               int32_t holdUnsupported);
// The default item, the check mark and the enabled state, on the menu's first submenu.
void PrepareTrayMenu(HMENU menu, const TrayMenuState& state);

// WM_TRAYNOTIFY: the mouse message, or the keyboard's notification (tray_keys.h); the icon id
// is where a menu opened by keys goes. 1 when the message was handled, else 0.
LRESULT OnTrayNotify(HWND window, WPARAM iconId, LPARAM mouseMessage);
// MenuImageMessage, with the address the library passed in the second parameter: answered
// only while the library's TrackPopup runs, to the library's own requests, and only when the
// address is writable memory of this process.
LRESULT OnItemImageRequest(HWND window, ItemImageRequest* request);
// All `size` bytes at `address` are committed memory of this process that may be written.
bool IsWritableMemory(const void* address, size_t size);

void ForgetMenuLibrary();
