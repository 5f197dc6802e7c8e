// Helpers for the tray, image and viewer tests (see tray_rig.h).
#include "tray_rig.h"
#include "../../resources/ids.h"
#include "frame/paths.h"
#include "ui/tray.h"
#include <stdio.h>
#include <string.h>
#include <map>

namespace rig {

std::vector<ShellCall> ShellCalls;
bool ShellRefusesAdd;
bool ShellRefusesModify;

const char* const MenuLibraryBuilt = MOH_MENU_LIBRARY;
const char* const ResourceModuleBuilt = MOH_DIST_DIR "/mohrc.dll";
const char* const SampleImagesDir = MOH_SOURCE_DIR "/resources/samples";
const char* const ProductIconsDir = MOH_SOURCE_DIR "/resources/icons";

BOOL WINAPI RecordShell(DWORD message, PNOTIFYICONDATAA data)
{
    const BOOL result = !(message == NIM_ADD && ShellRefusesAdd) && !(message == NIM_MODIFY && ShellRefusesModify);
    ShellCalls.push_back(ShellCall{message, *data, result});
    return result;
}

BOOL WINAPI RecordRealShell(DWORD message, PNOTIFYICONDATAA data)
{
    const BOOL result = Shell_NotifyIconA(message, data);
    ShellCalls.push_back(ShellCall{message, *data, result});
    return result;
}

BOOL WINAPI RecordRealBalloon(DWORD message, PNOTIFYICONDATAW data)
{
    const BOOL result = Shell_NotifyIconW(message, data);
    ShellCall call{message, NOTIFYICONDATAA{}, result};
    call.data.hWnd = data->hWnd;
    call.data.uID = data->uID;
    call.data.uFlags = data->uFlags;
    ShellCalls.push_back(call);
    return result;
}

void Tray::SetUp()
{
    Rig::SetUp();
    ShellCalls.clear();
    ShellRefusesAdd = false;
    ShellRefusesModify = false;
    tray.TrayShell = RecordShell;
    savedImages = images;
    savedPaths = paths;
    images.TrayIcon = LoadIconA(nullptr, IDI_APPLICATION);
    paths.MenuLibraryPresent = false;
    ForgetMenuLibrary();
}

void Tray::TearDown()
{
    ForgetMenuLibrary();
    images = savedImages;
    paths = savedPaths;
    tray = TrayState{};
    Rig::TearDown();
}

std::vector<std::string> ShellMessages()
{
    static const char* const names[] = {"NIM_ADD", "NIM_MODIFY", "NIM_DELETE", "NIM_SETFOCUS", "NIM_SETVERSION"};
    std::vector<std::string> out;
    for (const ShellCall& call : ShellCalls)
        out.push_back(call.message < 5 ? names[call.message] : "NIM_?");
    return out;
}

const Delivery ClickDeliveries[3] = {Delivery::Posted, Delivery::SentFromThread, Delivery::NotifiedFromThread};

const char* DeliveryName(Delivery how)
{
    switch (how) {
    case Delivery::Posted: return "posted";
    case Delivery::SentFromThread: return "sent from another thread";
    case Delivery::NotifiedFromThread: return "sent as a notification from another thread";
    }
    return "?";
}

namespace {

// One window watched at a time: its procedure in front of the window's own, counting what it
// has finished handling, by message.
struct Watched {
    HWND window;
    WNDPROC previous;
    int users;
    std::map<UINT, MessageWatch::Arrivals> arrivals;
} W;

LRESULT CALLBACK WatchMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const DWORD arrivedAs = InSendMessageEx(nullptr);
    const WNDPROC previous = W.previous;
    LRESULT result = CallWindowProcA(previous, window, message, wParam, lParam);
    if (W.window == window) {
        MessageWatch::Arrivals& seen = W.arrivals[message];
        ++seen.handled;
        seen.lastArrivedAs = arrivedAs;
    }
    return result;
}

struct Click {
    HWND window;
    Delivery how;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The thread owns its copy: a message never handled leaves the thread waiting beyond the test.
DWORD WINAPI SendFromThread(void* context)
{
    const Click click = *static_cast<const Click*>(context);
    delete static_cast<const Click*>(context);
    if (click.how == Delivery::SentFromThread)
        SendMessageA(click.window, click.message, click.wParam, click.lParam);
    else
        SendNotifyMessageA(click.window, click.message, click.wParam, click.lParam);
    return 0;
}

} // namespace

MessageWatch::MessageWatch(HWND window)
{
    if (W.users && W.window != window) {
        ADD_FAILURE() << "a second window watched at the same time";
        return;
    }
    watching = true;
    if (W.users++)
        return;
    W.window = window;
    W.arrivals.clear();
    W.previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchMessages));
}

MessageWatch::~MessageWatch()
{
    if (!watching || --W.users)
        return;
    if (IsWindow(W.window))
        SetWindowLongPtrA(W.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(W.previous));
    W = Watched{};
}

MessageWatch::Arrivals MessageWatch::Of(UINT message) const
{
    auto found = W.arrivals.find(message);
    return found == W.arrivals.end() ? Arrivals{} : found->second;
}

bool MessageWatch::WaitFor(UINT message, int count, DWORD limitMs, bool sentOnly) const
{
    // The look that handles a sent message also takes a posted one off the queue, which may be
    // what the handling left behind (the command of a menu item) and is not ours to dispatch.
    const UINT look = sentOnly ? PM_REMOVE | PM_QS_SENDMESSAGE : PM_REMOVE;
    const DWORD start = GetTickCount();
    while (Of(message).handled < count) {
        if (GetTickCount() - start > limitMs)
            return false;
        MSG msg;
        while (Of(message).handled < count && PeekMessageA(&msg, nullptr, 0, 0, look)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (Of(message).handled < count)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, sentOnly ? QS_SENDMESSAGE : QS_ALLINPUT);
    }
    return true;
}

bool Deliver(HWND window, Delivery how, UINT message, WPARAM wParam, LPARAM lParam, DWORD limitMs)
{
    MessageWatch watch(window);
    const int before = watch.Of(message).handled;
    // A posted message dispatched while this thread handles a sent one reads as that one does.
    const DWORD kinds = ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK;
    const DWORD context = InSendMessageEx(nullptr) & kinds;
    HANDLE thread = nullptr;
    if (how == Delivery::Posted) {
        PostMessageA(window, message, wParam, lParam);
    } else {
        thread = CreateThread(nullptr, 0, SendFromThread, new Click{window, how, message, wParam, lParam}, 0, nullptr);
        // Nothing else is dispatched before the message has come in: a step of the test that runs
        // on a timer must find its handling under way.
        MsgWaitForMultipleObjectsEx(0, nullptr, limitMs, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
    }
    bool handled = watch.WaitFor(message, before + 1, limitMs, how != Delivery::Posted);
    const DWORD arrivedAs = watch.Of(message).lastArrivedAs;
    if (thread) {
        // A sender still waiting for an answer returns once the window has replied.
        if (WaitForSingleObject(thread, handled ? limitMs : 0) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "the thread that delivered message " << message << " is still waiting";
            handled = false;
        }
        CloseHandle(thread);
    }
    if (!handled) {
        ADD_FAILURE() << "message " << message << " " << DeliveryName(how) << " was not handled within " << limitMs
                      << " ms";
        return false;
    }
    const DWORD expected[] = {context, ISMEX_SEND, ISMEX_NOTIFY};
    if ((arrivedAs & kinds) != expected[static_cast<int>(how)]) {
        ADD_FAILURE() << "message " << message << " " << DeliveryName(how) << " arrived with InSendMessageEx "
                      << arrivedAs;
        return false;
    }
    return true;
}

bool DeliverTrayClick(HWND window, Delivery how, UINT mouseMessage, DWORD limitMs)
{
    return Deliver(window, how, WM_TRAYNOTIFY, 1, mouseMessage, limitMs);
}

std::vector<uint32_t> IconPixels(HICON icon)
{
    std::vector<uint32_t> pixels;
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return pixels;
    HBITMAP source = info.hbmColor ? info.hbmColor : info.hbmMask;
    BITMAP bitmap{};
    GetObjectA(source, sizeof bitmap, &bitmap);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    pixels.resize(2 + static_cast<size_t>(bitmap.bmWidth) * bitmap.bmHeight);
    pixels[0] = bitmap.bmWidth;
    pixels[1] = bitmap.bmHeight;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, source, 0, bitmap.bmHeight, pixels.data() + 2, &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return pixels;
}

HICON LoadIconFile(const std::string& path, int cx, int cy)
{
    return static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, cx, cy, LR_LOADFROMFILE));
}

void RemoveFolder(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveFolder(path);
            else {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

std::string FreshFolder(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char folder[MAX_PATH];
    snprintf(folder, sizeof folder, "%smoh-rig-%lu-%s", temp, GetCurrentProcessId(), name);
    RemoveFolder(folder);
    CreateDirectoryA(folder, nullptr);
    return folder;
}

void RemoveTemporaryFiles()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char mark[32];
    snprintf(mark, sizeof mark, "-%lu", GetCurrentProcessId());
    const size_t markLength = strlen(mark);
    std::vector<std::pair<std::string, bool>> ours; // path, folder
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((std::string(temp) + "moh-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // "moh-" and one word, then this process's id, then the end or "-".
        const char* name = found.cFileName;
        const char* dash = strchr(name + 4, '-');
        if (dash && strncmp(dash, mark, markLength) == 0 &&
            (dash[markLength] == '\0' || dash[markLength] == '-' || dash[markLength] == '.'))
            ours.push_back({std::string(temp) + name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileA(search, &found));
    FindClose(search);
    for (const auto& item : ours)
        if (item.second)
            RemoveFolder(item.first);
        else
            DeleteFileA(item.first.c_str());
}

bool CopyInto(const std::string& folder, const char* from, const char* name)
{
    return CopyFileA(from, (folder + "\\" + name).c_str(), FALSE) != FALSE;
}

} // namespace rig
