// The tray icon: its registration, the notification area's restart, the mouse messages, the
// context menu's states read from the open menu, the image answers and the UI library path.
#include "harness.h"
#include "modal.h"
#include "plugin_folder.h"
#include "tray_bench.h"
#include "../../resources/ids.h"
#include "controller/call_state.h"
#include "frame/lifecycle.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/images.h"
#include "ui/tray.h"
#include "moh.h"
#include <functional>
#include <set>
#include <string.h>

using namespace bench;

namespace {

class Tray : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        ShellCalls.clear();
        ShellRefusesAdd = false;
        TrayShell = RecordShell;
        saved = {TrayIcon, WindowIcon, MenuImages, ModuleHandle, MenuLibraryPresent};
        TrayIcon = LoadIconA(nullptr, IDI_APPLICATION);
        MenuLibraryPresent = false;
        ForgetMenuLibrary();
    }
    void TearDown() override
    {
        ForgetMenuLibrary();
        TrayIcon = saved.tray;
        WindowIcon = saved.window;
        MenuImages = saved.menuImages;
        ModuleHandle = saved.module;
        MenuLibraryPresent = saved.libraryPresent;
        TrayShell = Shell_NotifyIconA;
        TrayIconData = NOTIFYICONDATAA{};
        Bench::TearDown();
    }
    struct Saved {
        HICON tray, window;
        HIMAGELIST menuImages;
        HMODULE module;
        bool libraryPresent;
    } saved{};
};

TEST_F(Tray, RegistersOnceWithTheRecordOfItsTable)
{
    lstrcpynA(ProductTitle, "Ovira Modem on Hold", sizeof ProductTitle);
    RegisterTrayIcon(AlertWindow);
    ASSERT_EQ((std::vector<std::string>{"NIM_ADD", "NIM_SETVERSION"}), ShellMessages());
    for (const ShellCall& call : ShellCalls) {
        const NOTIFYICONDATAA& d = call.data;
        EXPECT_EQ(488u, d.cbSize);
        EXPECT_EQ(AlertWindow, d.hWnd);
        EXPECT_EQ(1u, d.uID);
        EXPECT_EQ(7u, d.uFlags);
        EXPECT_EQ(1524u, d.uCallbackMessage);
        EXPECT_EQ(TrayIcon, d.hIcon);
        EXPECT_STREQ("Ovira Modem on Hold", d.szTip);
        EXPECT_EQ(3u, d.uVersion);
        EXPECT_EQ(0u, d.dwState | d.dwStateMask | d.dwInfoFlags);
        EXPECT_EQ('\0', d.szInfo[0]);
    }
}

TEST_F(Tray, RegistrationTable)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> shell;
        HWND owner; // TrayIconData's owner afterwards (AlertWindow is filled in below)
        size_t tipLength;
    };
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    std::string longTitle(200, 'T');
    const Case cases[] = {
        {"a null window", [] { RegisterTrayIcon(nullptr); }, {}, nullptr, 0},
        {"a second call, same window",
         [] {
             RegisterTrayIcon(AlertWindow);
             RegisterTrayIcon(AlertWindow);
         },
         {"NIM_ADD", "NIM_SETVERSION"}, AlertWindow, 19},
        {"a second call from another window",
         [&] {
             RegisterTrayIcon(AlertWindow);
             RegisterTrayIcon(other);
         },
         {"NIM_ADD", "NIM_SETVERSION"}, AlertWindow, 19},
        {"the icon refused by the system: no version request, the owner kept, no retry",
         [] {
             ShellRefusesAdd = true;
             RegisterTrayIcon(AlertWindow);
             RegisterTrayIcon(AlertWindow);
         },
         {"NIM_ADD"}, AlertWindow, 19},
        {"a title of 200 characters",
         [&] {
             lstrcpynA(ProductTitle, longTitle.c_str(), sizeof ProductTitle);
             RegisterTrayIcon(AlertWindow);
         },
         {"NIM_ADD", "NIM_SETVERSION"}, AlertWindow, 127},
    };
    for (const Case& c : cases) {
        TrayIconData = NOTIFYICONDATAA{};
        ShellCalls.clear();
        ShellRefusesAdd = false;
        lstrcpynA(ProductTitle, "Ovira Modem on Hold", sizeof ProductTitle);
        c.act();
        EXPECT_EQ(c.shell, ShellMessages()) << c.what;
        EXPECT_EQ(c.owner, TrayIconData.hWnd) << c.what;
        EXPECT_EQ(c.tipLength, strlen(TrayIconData.szTip)) << c.what;
        if (c.tipLength == 127) {
            EXPECT_EQ(longTitle.substr(0, 127), TrayIconData.szTip) << c.what;
        }
    }
    DestroyWindow(other);
}

TEST_F(Tray, GivesTheWindowItsSmallIconWhenThereIsOne)
{
    HICON icon = LoadIconA(nullptr, IDI_QUESTION);
    WindowIcon = icon;
    RegisterTrayIcon(AlertWindow);
    EXPECT_EQ(reinterpret_cast<LRESULT>(icon), SendMessageA(AlertWindow, WM_GETICON, ICON_SMALL, 0));
}

void CALLBACK ShutDownSoon(HWND, UINT, UINT_PTR, DWORD)
{
    if (AlertWindow)
        PostMessageA(AlertWindow, WM_COMMAND, CmdShutdown, 0);
}

// A host that runs CreateMOH again after a shut-down in the same process gets no second icon.
TEST_F(Tray, OneIconPerProcessAcrossTwoCreateMoh)
{
    DestroyWindow(AlertWindow);
    AlertWindow = nullptr;
    for (int run = 0; run < 2; ++run) {
        UINT_PTR timer = SetTimer(nullptr, 0, 50, ShutDownSoon);
        EXPECT_EQ(0, CreateMOH(nullptr, 0, 0, Driver));
        KillTimer(nullptr, timer);
    }
    // The ringing stopped at each shut-down changes the icon too; that adds nothing.
    std::vector<std::string> adds;
    for (const std::string& message : ShellMessages())
        if (message != "NIM_MODIFY")
            adds.push_back(message);
    EXPECT_EQ((std::vector<std::string>{"NIM_ADD", "NIM_SETVERSION", "NIM_DELETE", "NIM_DELETE"}), adds);
}

TEST_F(Tray, TaskbarCreatedAddsTheIconAgain)
{
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    struct Case {
        const char* what;
        std::function<void()> before;
        std::vector<std::string> shell;
    };
    const Case cases[] = {
        {"an idle icon", [] {}, {"NIM_ADD", "NIM_SETVERSION"}},
        // The animation's icon-only record must not be what the new notification area gets.
        {"during the ring animation", [] { ShowTrayIcon(RingIcons[0]); }, {"NIM_ADD", "NIM_SETVERSION"}},
        {"refused again", [] { ShellRefusesAdd = true; }, {"NIM_ADD"}},
    };
    for (const Case& c : cases) {
        TrayIconData = NOTIFYICONDATAA{};
        ShellRefusesAdd = false;
        RegisterTrayIcon(AlertWindow);
        c.before();
        ShellCalls.clear();
        SendMessageA(AlertWindow, taskbarCreated, 0, 0);
        EXPECT_EQ(c.shell, ShellMessages()) << c.what;
        for (const ShellCall& call : ShellCalls) {
            EXPECT_EQ(7u, call.data.uFlags) << c.what;
            EXPECT_EQ(AlertWindow, call.data.hWnd) << c.what;
            EXPECT_EQ(1524u, call.data.uCallbackMessage) << c.what;
            EXPECT_EQ(3u, call.data.uVersion) << c.what;
            EXPECT_STREQ(ProductTitle, call.data.szTip) << c.what;
        }
    }
    // A window that does not own the icon (a later CreateMOH's) brings back nothing.
    ShellRefusesAdd = false;
    TrayIconData.hWnd = reinterpret_cast<HWND>(0x1234);
    ShellCalls.clear();
    SendMessageA(AlertWindow, taskbarCreated, 0, 0);
    EXPECT_TRUE(ShellCalls.empty());
}

// What the open menu showed, read from the menu itself while it was open.
struct MenuSeen {
    bool opened = false;
    UINT defaultId = 0;
    bool startupChecked = false;
    bool outgoingGrayed = false;
    bool ownerDrawn = false;
    HWND foreground = nullptr;
};

MenuSeen ReadOpenMenu()
{
    MenuSeen seen;
    HMENU menu = OpenMenu();
    if (!menu)
        return seen;
    seen.opened = true;
    seen.defaultId = GetMenuDefaultItem(menu, FALSE, 0);
    seen.startupChecked = (GetMenuState(menu, CmdToggleStartup, MF_BYCOMMAND) & MF_CHECKED) != 0;
    seen.outgoingGrayed = (GetMenuState(menu, CmdOutgoingCall, MF_BYCOMMAND) & MF_GRAYED) != 0;
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoA(menu, 0, TRUE, &info);
    seen.ownerDrawn = (info.fType & MFT_OWNERDRAW) != 0;
    seen.foreground = GetForegroundWindow();
    return seen;
}

// A right-click on the icon, the menu read while open and then closed.
MenuSeen RightClick(LRESULT* result = nullptr)
{
    MenuSeen seen;
    LRESULT handled = 0;
    RunModal([&] { handled = OnTrayNotify(AlertWindow, 1, WM_RBUTTONDOWN); },
             {[&] {
                 seen = ReadOpenMenu();
                 EndMenu();
             }});
    if (result)
        *result = handled;
    return seen;
}

TEST_F(Tray, MouseMessages)
{
    struct Case {
        UINT message;
        LRESULT result;
        bool menu;
        bool settings;
    };
    static const Case cases[] = {
        {WM_LBUTTONDBLCLK, 1, false, true}, // the settings sheet, through ConfigMOH
        {WM_RBUTTONDOWN, 1, true, false},
        {WM_LBUTTONDOWN, 0, false, false},
        {WM_LBUTTONUP, 0, false, false},
        {WM_RBUTTONUP, 0, false, false},
        {WM_RBUTTONDBLCLK, 0, false, false},
        {WM_MOUSEMOVE, 0, false, false},
        {WM_CONTEXTMENU, 0, false, false},
        {0, 0, false, false},
    };
    for (const Case& c : cases) {
        MenuSeen seen;
        bool settingsOpened = false;
        LRESULT result = -1;
        const ModalRun run = RunModal([&] { result = OnTrayNotify(AlertWindow, 1, c.message); },
                                      {[&] {
                                          seen = ReadOpenMenu();
                                          EndMenu();
                                          if (HWND sheet = GetAncestor(DialogHolding(MohEnabledCheck), GA_ROOT)) {
                                              settingsOpened = true;
                                              PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
                                          }
                                      }});
        EXPECT_FALSE(run.forced) << "mouse message " << c.message << ": the menu or the settings sheet stayed open";
        EXPECT_EQ(c.result, result) << "mouse message " << c.message;
        EXPECT_EQ(c.menu, seen.opened) << "mouse message " << c.message;
        EXPECT_EQ(c.settings, settingsOpened) << "mouse message " << c.message;
    }
    // The alert window routes the notification here (a dialog's result goes nowhere: the
    // notification area does not read it).
    MenuSeen seen;
    const ModalRun run = RunModal([&] { SendMessageA(AlertWindow, WM_TRAYNOTIFY, 1, WM_RBUTTONDOWN); },
                                  {[&] {
                                      seen = ReadOpenMenu();
                                      EndMenu();
                                  }});
    EXPECT_FALSE(run.forced) << "the menu stayed open";
    EXPECT_TRUE(seen.opened);
}

TEST_F(Tray, MenuStatesReadFromTheOpenMenu)
{
    struct Case {
        const char* what;
        int32_t loadAtStartup, linkReady;
        AlertMode mode;
        int32_t holdUnsupported;
        bool checked, grayed;
    };
    static const Case cases[] = {
        {"idle on a link that holds", 0, 1, Idle, 0, false, false},
        {"idle, starting with Windows", 1, 1, Idle, 0, true, false},
        {"a call being decided", 0, 1, Deciding, 0, false, true},
        {"on hold", 1, 1, OnHold, 0, true, true},
        {"before the link is ready", 0, 0, Idle, 0, false, true},
        {"a link that cannot hold", 1, 1, Idle, 1, true, true},
        {"nothing ready at all", 0, 0, Deciding, 1, false, true},
    };
    for (const Case& c : cases) {
        settings.LoadAtStartup = c.loadAtStartup;
        callState.linkReady = c.linkReady;
        callState.alertMode = c.mode;
        callState.holdUnsupported = c.holdUnsupported;
        TakeQueued(AlertWindow);
        LRESULT result = 0;
        MenuSeen seen = RightClick(&result);
        EXPECT_EQ(1, result) << c.what;
        ASSERT_TRUE(seen.opened) << c.what;
        EXPECT_EQ(static_cast<UINT>(CmdConfigure), seen.defaultId) << c.what;
        EXPECT_EQ(c.checked, seen.startupChecked) << c.what;
        EXPECT_EQ(c.grayed, seen.outgoingGrayed) << c.what;
        EXPECT_FALSE(seen.ownerDrawn) << c.what << ": the system's own menu";
        // Wine posts no WM_NULL of its own after the menu: this one is the plug-in's.
        int nulls = 0;
        for (const MSG& msg : TakeQueued(AlertWindow))
            nulls += msg.message == WM_NULL;
        EXPECT_EQ(1, nulls) << c.what;
    }
}

TEST_F(Tray, ToggledStartupShowsInTheNextMenu)
{
    settings.LoadAtStartup = 0;
    EXPECT_FALSE(RightClick().startupChecked);
    SendMessageA(AlertWindow, WM_COMMAND, CmdToggleStartup, 0);
    EXPECT_TRUE(RightClick().startupChecked);
    SendMessageA(AlertWindow, WM_COMMAND, CmdToggleStartup, 0);
    EXPECT_FALSE(RightClick().startupChecked);
}

TEST(TrayMenuStateFor, EnablesTheOutgoingCallOnlyWhenOneCanBePlaced)
{
    for (int startup : {0, 1, 7})
        for (int ready : {0, 1})
            for (int mode : {0, 1, 2, 5}) // Idle, Deciding, OnHold, and a value of no mode
                for (int unsupported : {0, 1}) {
                    TrayMenuState state = TrayMenuStateFor(startup, ready, mode, unsupported);
                    EXPECT_EQ(startup != 0, state.startupChecked);
                    EXPECT_EQ(ready && mode == Idle && !unsupported, state.outgoingEnabled)
                        << ready << " " << mode << " " << unsupported;
                }
}

// ---- the image answers

TEST_F(Tray, ImageAnswers)
{
    HIMAGELIST strip = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0);
    const uint32_t untouched = 0xA5A5A5A5;
    const uintptr_t tray = reinterpret_cast<uintptr_t>(TrayIcon), list = reinterpret_cast<uintptr_t>(strip);
    struct Case {
        uint32_t commandId;
        bool withImages;
        uint32_t kind;
        uintptr_t source;
        uint32_t index;
    };
    const Case cases[] = {
        {CmdHelp, true, 2, list, 0},
        {CmdHelp, false, 2, 0, 0},
        {CmdConfigure, true, 2, list, 1},
        {CmdConfigure, false, 2, 0, 1},
        {CmdAbout, true, 1, tray, untouched},
        {CmdAbout, false, untouched, untouched, untouched},
        {CmdShowLog, true, untouched, untouched, untouched},
        {CmdExit, true, untouched, untouched, untouched},
        {CmdOutgoingCall, false, untouched, untouched, untouched},
        {0, true, untouched, untouched, untouched},
    };
    for (const Case& c : cases) {
        MenuImages = c.withImages ? strip : nullptr;
        ItemImageRequest request{c.commandId, untouched, untouched, untouched};
        // As the library asks: sent to the alert window from the thread that owns it.
        EXPECT_EQ(0, SendMessageA(AlertWindow, MenuImageMessage, 0, reinterpret_cast<LPARAM>(&request)));
        EXPECT_EQ(c.commandId, request.commandId);
        EXPECT_EQ(c.kind, request.imageKind) << c.commandId << " with images " << c.withImages;
        EXPECT_EQ(c.source, request.imageSource) << c.commandId << " with images " << c.withImages;
        EXPECT_EQ(c.index, request.imageIndex) << c.commandId << " with images " << c.withImages;
    }
    ImageList_Destroy(strip);
}

struct Ask {
    HWND window;
    ItemImageRequest* request;
};

DWORD WINAPI AskFromAnotherThread(void* context)
{
    Ask* ask = static_cast<Ask*>(context);
    SendMessageA(ask->window, MenuImageMessage, 0, reinterpret_cast<LPARAM>(ask->request));
    return 0;
}

// Another thread's (or process's) address means nothing here: the request is not written.
TEST_F(Tray, ImageRequestFromAnotherThreadIsNotAnswered)
{
    ItemImageRequest request{CmdHelp, 9, 9, 9};
    Ask ask{AlertWindow, &request};
    HANDLE thread = CreateThread(nullptr, 0, AskFromAnotherThread, &ask, 0, nullptr);
    const bool returned = PumpUntilThreadEnds(thread, 5000);
    CloseHandle(thread);
    ASSERT_TRUE(returned) << "the request sent from another thread had not returned after 5 s";
    EXPECT_EQ(9u, request.imageKind);
    EXPECT_EQ(9u, request.imageSource);
}

// ---- the UI library path, with an object of our own in the library's place

struct FakeMenuObject {
    const void* const* operations;
    int references;
};
struct FakeLibrary {
    bool giveObject = true;
    BOOL trackResult = TRUE;
    int created = 0;
    bool rightInterface = false;
    int releases = 0;
    int tracks = 0;
    HMENU menu = nullptr;
    UINT flags = 99;
    POINT at{-1, -1};
    HWND owner = nullptr;
    const RECT* exclude = reinterpret_cast<const RECT*>(1);
    bool menuWasFirstSubmenu = false;
    bool otherCalled = false;
};
FakeLibrary Fake;
FakeMenuObject FakeObject;

HRESULT __stdcall FakeQueryInterface(FakeMenuObject*, const GUID*, void**)
{
    Fake.otherCalled = true;
    return E_NOINTERFACE;
}
ULONG __stdcall FakeAddRef(FakeMenuObject* self)
{
    Fake.otherCalled = true;
    return ++self->references;
}
ULONG __stdcall FakeRelease(FakeMenuObject* self)
{
    ++Fake.releases;
    return --self->references;
}
HRESULT __stdcall FakeOther(FakeMenuObject*)
{
    Fake.otherCalled = true;
    return E_NOTIMPL;
}
BOOL __stdcall FakeTrackPopup(FakeMenuObject*, HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* exclude)
{
    ++Fake.tracks;
    Fake.menu = menu;
    Fake.flags = flags;
    Fake.at = POINT{x, y};
    Fake.owner = owner;
    Fake.exclude = exclude;
    Fake.menuWasFirstSubmenu = IsMenu(menu) && GetMenuItemID(menu, 0) == CmdConfigure &&
                               GetMenuDefaultItem(menu, FALSE, 0) == CmdConfigure;
    return Fake.trackResult;
}
const void* const FakeOperations[11] = {
    reinterpret_cast<const void*>(FakeQueryInterface), reinterpret_cast<const void*>(FakeAddRef),
    reinterpret_cast<const void*>(FakeRelease),        reinterpret_cast<const void*>(FakeOther),
    reinterpret_cast<const void*>(FakeOther),          reinterpret_cast<const void*>(FakeOther),
    reinterpret_cast<const void*>(FakeOther),          reinterpret_cast<const void*>(FakeOther),
    reinterpret_cast<const void*>(FakeOther),          reinterpret_cast<const void*>(FakeOther),
    reinterpret_cast<const void*>(FakeTrackPopup),
};
void* __stdcall FakeCreateInstance(const GUID* id)
{
    ++Fake.created;
    static const GUID wanted = {0x13272A3A, 0x76A5, 0x4151, {0x9D, 0x25, 0x78, 0xCA, 0x95, 0x13, 0x90, 0x4F}};
    Fake.rightInterface = id && memcmp(id, &wanted, sizeof wanted) == 0;
    if (!Fake.giveObject)
        return nullptr;
    FakeObject = FakeMenuObject{FakeOperations, 1};
    return &FakeObject;
}

TEST_F(Tray, LibraryMenuTable)
{
    struct Case {
        const char* what;
        bool present, giveObject;
        BOOL trackResult;
        int created, tracks, releases;
        bool systemMenu;
    };
    static const Case cases[] = {
        {"the library shows the menu", true, true, TRUE, 1, 1, 1, false},
        {"TrackPopup fails: released all the same", true, true, FALSE, 1, 1, 1, false},
        {"no object: the system menu instead", true, false, TRUE, 1, 0, 0, true},
        {"no library beside the plug-in: the system menu, the library untouched", false, true, TRUE, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        Fake = FakeLibrary{};
        Fake.giveObject = c.giveObject;
        Fake.trackResult = c.trackResult;
        MenuLibraryPresent = c.present;
        MenuLibraryEntry = FakeCreateInstance;
        POINT cursor{};
        GetCursorPos(&cursor);
        MenuSeen seen = RightClick();
        EXPECT_EQ(c.created, Fake.created) << c.what;
        EXPECT_EQ(c.tracks, Fake.tracks) << c.what;
        EXPECT_EQ(c.releases, Fake.releases) << c.what;
        EXPECT_EQ(c.systemMenu, seen.opened) << c.what;
        EXPECT_FALSE(Fake.otherCalled) << c.what;
        if (c.created) {
            EXPECT_TRUE(Fake.rightInterface) << c.what;
        }
        if (c.tracks) {
            EXPECT_TRUE(Fake.menuWasFirstSubmenu) << c.what;
            EXPECT_EQ(0u, Fake.flags) << c.what;
            EXPECT_EQ(cursor.x, Fake.at.x) << c.what;
            EXPECT_EQ(cursor.y, Fake.at.y) << c.what;
            EXPECT_EQ(AlertWindow, Fake.owner) << c.what;
            EXPECT_EQ(nullptr, Fake.exclude) << c.what;
            EXPECT_FALSE(IsMenu(Fake.menu)) << c.what << ": the loaded menu is destroyed";
        }
    }
}

// ---- the stand-in library itself, loaded the way the plug-in loads it

class TrayWithLibrary : public Tray {
protected:
    void SetUp() override
    {
        Tray::SetUp();
        pluginFolder = FreshFolder("plugin");
        ASSERT_TRUE(CopyInto(pluginFolder, ResourceModuleBuilt, "plugin.dll"));
        pluginModule = LoadLibraryA((pluginFolder + "\\plugin.dll").c_str());
        ASSERT_NE(nullptr, pluginModule);
        GetCurrentDirectoryA(sizeof savedCwd, savedCwd);
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(savedCwd);
        Tray::TearDown();
        if (pluginModule)
            FreeLibrary(pluginModule);
        RemoveFolder(pluginFolder);
    }
    std::string pluginFolder;
    HMODULE pluginModule = nullptr;
    char savedCwd[MAX_PATH] = "";
};

std::set<uint32_t> ImageRequestsSeen;
HHOOK ImageRequestHook;
LRESULT CALLBACK SeeImageRequests(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == MenuImageMessage && sent->hwnd == AlertWindow && sent->lParam)
        ImageRequestsSeen.insert(reinterpret_cast<const ItemImageRequest*>(sent->lParam)->commandId);
    return CallNextHookEx(ImageRequestHook, code, wParam, lParam);
}

TEST_F(TrayWithLibrary, StandInShowsTheMenuAsksForImagesAndSendsTheCommand)
{
    ASSERT_TRUE(CopyInto(pluginFolder, MenuLibraryBuilt, "Fenwyx.dll"));
    ModuleHandle = pluginModule;
    MenuLibraryPresent = true;
    ImageRequestsSeen.clear();
    ImageRequestHook = SetWindowsHookExA(WH_CALLWNDPROC, SeeImageRequests, nullptr, GetCurrentThreadId());
    MenuSeen seen;
    TakeQueued(AlertWindow);
    RunModal([&] { OnTrayNotify(AlertWindow, 1, WM_RBUTTONDOWN); },
             {[&] {
                 seen = ReadOpenMenu();
                 // The mnemonic of "Call &log...".
                 HWND menu = OpenMenuWindow();
                 if (menu)
                     PostMessageA(menu, WM_CHAR, 'l', 0);
             }});
    UnhookWindowsHookEx(ImageRequestHook);
    EXPECT_TRUE(seen.opened);
    EXPECT_TRUE(seen.ownerDrawn) << "drawn by the library, not by the system";
    EXPECT_EQ((std::set<uint32_t>{CmdConfigure, CmdShowLog, CmdOutgoingCall, CmdToggleStartup, CmdHelp, CmdAbout,
                                  CmdExit}),
              ImageRequestsSeen);
    int commands = 0;
    for (const MSG& msg : TakeQueued(AlertWindow))
        if (msg.message == WM_COMMAND) {
            ++commands;
            EXPECT_EQ(static_cast<WPARAM>(CmdShowLog), msg.wParam);
            EXPECT_EQ(0, msg.lParam);
        }
    EXPECT_EQ(1, commands);
    HMODULE library = GetModuleHandleA("Fenwyx.dll");
    ASSERT_NE(nullptr, library);
    char path[MAX_PATH] = "";
    GetModuleFileNameA(library, path, sizeof path);
    EXPECT_EQ(0, lstrcmpiA((pluginFolder + "\\Fenwyx.dll").c_str(), path)) << path;
}

TEST_F(TrayWithLibrary, CopyInTheCurrentFolderIsNeverLoaded)
{
    // The library was there at load, and is gone from the plug-in's folder since; a copy
    // sits in the current folder.
    std::string planted = FreshFolder("planted");
    ASSERT_TRUE(CopyInto(planted, MenuLibraryBuilt, "Fenwyx.dll"));
    SetCurrentDirectoryA(planted.c_str());
    ModuleHandle = pluginModule;
    MenuLibraryPresent = true;
    MenuSeen seen = RightClick();
    EXPECT_TRUE(seen.opened) << "the system menu instead";
    EXPECT_FALSE(seen.ownerDrawn);
    EXPECT_EQ(nullptr, GetModuleHandleA("Fenwyx.dll"));
    SetCurrentDirectoryA(savedCwd);
    RemoveFolder(planted);
}

} // namespace
