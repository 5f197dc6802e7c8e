// Helpers for the tray, image and viewer tests: a recorder in place of the shell's icon calls,
// icons compared by their pixels, and folders with files that the plug-in looks for.
#pragma once
#include "rig.h"
#include "frame/paths.h"
#include "ui/images.h"
#include <shellapi.h>
#include <string>
#include <vector>

namespace rig {

// Each Shell_NotifyIcon call, with a copy of the record it was given and what it returned.
// NIM_ADD fails while `ShellRefusesAdd` is set, as when there is no notification area or it
// shows the icon already; NIM_MODIFY fails while `ShellRefusesModify` is set, as when it knows
// no such icon.
struct ShellCall {
    DWORD message;
    NOTIFYICONDATAA data;
    BOOL result;
};
extern std::vector<ShellCall> ShellCalls;
extern bool ShellRefusesAdd;
extern bool ShellRefusesModify;
BOOL WINAPI RecordShell(DWORD message, PNOTIFYICONDATAA data);
// Records each call as RecordShell does, but the desktop's own notification area answers it.
BOOL WINAPI RecordRealShell(DWORD message, PNOTIFYICONDATAA data);
// The balloon's wide record the same way, kept as a record with its flags, owner and id only.
BOOL WINAPI RecordRealBalloon(DWORD message, PNOTIFYICONDATAW data);
// "NIM_ADD", "NIM_SETVERSION", ... in call order.
std::vector<std::string> ShellMessages();

// How a tray click reaches the alert window. The shell of a real desktop relays a click on
// the icon with SendNotifyMessage from its own thread: the window then handles it while
// InSendMessageEx reports ISMEX_NOTIFY. Our own simulator posts it.
enum class Delivery { Posted, SentFromThread, NotifiedFromThread };
extern const Delivery ClickDeliveries[3];
const char* DeliveryName(Delivery how);
// Delivers a message to `window` of this thread and pumps this thread's messages until the
// window has handled it (whatever it opened has closed by then). Fails the test, and returns
// false, when it was not handled within `limitMs` or did not arrive the way `how` says.
bool Deliver(HWND window, Delivery how, UINT message, WPARAM wParam, LPARAM lParam, DWORD limitMs = 10000);
// WM_TRAYNOTIFY for icon 1 with `mouseMessage`, delivered so.
bool DeliverTrayClick(HWND window, Delivery how, UINT mouseMessage, DWORD limitMs = 10000);

// For its life, a procedure in front of the window's own counts the messages the window has
// finished handling, whoever sent or posted them. One window at a time; nested watches share.
class MessageWatch {
public:
    struct Arrivals {
        int handled = 0;
        DWORD lastArrivedAs = 0; // InSendMessageEx during the last one
    };
    explicit MessageWatch(HWND window);
    ~MessageWatch();
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;
    Arrivals Of(UINT message) const;
    // Pumps this thread's messages (with `sentOnly`, only those sent to it) until `count` of
    // `message` have been handled; false after `limitMs`.
    bool WaitFor(UINT message, int count, DWORD limitMs = 5000, bool sentOnly = false) const;

private:
    bool watching = false;
};

// The colour pixels of an icon (BGRA, top-down) with its size in front; empty for null.
std::vector<uint32_t> IconPixels(HICON icon);
HICON LoadIconFile(const std::string& path, int cx, int cy);

// A fresh folder under the rig folder (removed with its files first).
std::string FreshFolder(const char* name);
bool CopyInto(const std::string& folder, const char* from, const char* name);
void RemoveFolder(const std::string& folder);
// Every file and folder this process made in the temporary folder ("moh-rig-PID",
// "moh-rig-PID-NAME", "moh-plugin-PID-N", "moh-include-PID", "moh-capture-PID-NAME.png"),
// folders with what is in them.
void RemoveTemporaryFiles();

// The tray tests' fixture (icon and menu alike): the shell's icon calls recorded, a stock tray
// icon, the system's menu; the images, the paths and the tray's record put back afterwards.
class Tray : public Rig {
protected:
    void SetUp() override;
    void TearDown() override;
    UiImages savedImages{};
    Paths savedPaths{};
};

// The built stand-in of the UI library, and a resource-only module that tests load from a
// folder to make it "the plug-in's folder".
extern const char* const MenuLibraryBuilt;
extern const char* const ResourceModuleBuilt;
extern const char* const SampleImagesDir; // icons and the menu strip drawn for the custom folder
extern const char* const ProductIconsDir; // the resource module's icon files

} // namespace rig
