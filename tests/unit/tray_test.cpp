// The tray icon: its registration with its table's record, the window's small icon, one icon per
// run of CreateMOH, the ring animation and the notification area's restart.
#include "rig.h"
#include "modal.h"
#include "tray_rig.h"
#include "../../resources/ids.h"
#include "controller/countdown.h"
#include "frame/paths.h"
#include "ui/alert_window.h"
#include "ui/images.h"
#include "ui/tray.h"
#include "moh.h"
#include <functional>
#include <string.h>

using namespace rig;

namespace {

TEST_F(Tray, RegistersOnceWithTheRecordOfItsTable)
{
    lstrcpynA(paths.ProductTitle, "Ovira Modem on Hold", sizeof paths.ProductTitle);
    RegisterTrayIcon(AlertWindow);
    ASSERT_EQ((std::vector<std::string>{"NIM_ADD", "NIM_SETVERSION"}), ShellMessages());
    for (const ShellCall& call : ShellCalls) {
        const NOTIFYICONDATAA& d = call.data;
        EXPECT_EQ(488u, d.cbSize);
        EXPECT_EQ(AlertWindow, d.hWnd);
        EXPECT_EQ(1u, d.uID);
        EXPECT_EQ(7u, d.uFlags);
        EXPECT_EQ(1524u, d.uCallbackMessage);
        EXPECT_EQ(images.TrayIcon, d.hIcon);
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
             lstrcpynA(paths.ProductTitle, longTitle.c_str(), sizeof paths.ProductTitle);
             RegisterTrayIcon(AlertWindow);
         },
         {"NIM_ADD", "NIM_SETVERSION"}, AlertWindow, 127},
    };
    for (const Case& c : cases) {
        tray.TrayIconData = NOTIFYICONDATAA{};
        ShellCalls.clear();
        ShellRefusesAdd = false;
        lstrcpynA(paths.ProductTitle, "Ovira Modem on Hold", sizeof paths.ProductTitle);
        c.act();
        EXPECT_EQ(c.shell, ShellMessages()) << c.what;
        EXPECT_EQ(c.owner, tray.TrayIconData.hWnd) << c.what;
        EXPECT_EQ(c.tipLength, strlen(tray.TrayIconData.szTip)) << c.what;
        if (c.tipLength == 127) {
            EXPECT_EQ(longTitle.substr(0, 127), tray.TrayIconData.szTip) << c.what;
        }
    }
    DestroyWindow(other);
}

TEST_F(Tray, GivesTheWindowItsSmallIconWhenThereIsOne)
{
    HICON icon = LoadIconA(nullptr, IDI_QUESTION);
    images.WindowIcon = icon;
    RegisterTrayIcon(AlertWindow);
    EXPECT_EQ(reinterpret_cast<LRESULT>(icon), SendMessageA(AlertWindow, WM_GETICON, ICON_SMALL, 0));
}

// The shell's calls, each with the run of CreateMOH whose alert window it names (1, 2, ...).
std::vector<std::string> ShellCallsByRun(const std::vector<HWND>& windows)
{
    std::vector<std::string> out = ShellMessages();
    for (size_t i = 0; i < out.size(); ++i) {
        size_t run = 0;
        while (run < windows.size() && windows[run] != ShellCalls[i].data.hWnd)
            ++run;
        out[i] += run < windows.size() ? " by run " + std::to_string(run + 1) : " by another window";
    }
    return out;
}

// A host that runs CreateMOH again after a shut-down in the same process (after a reconnect,
// say): each run has an icon of its own, one at a time, and the menu images are there again.
TEST_F(Tray, EachCreateMohHasItsOwnIconAndMenuImages)
{
    DestroyWindow(AlertWindow);
    CreateDirectoryA(paths.CustomImageDir, nullptr);
    ASSERT_TRUE(
        CopyInto(paths.CustomImageDir, (std::string(SampleImagesDir) + "/MenuIcones.bmp").c_str(), "MenuIcones.bmp"));
    images.MenuImages = nullptr;
    LoadMenuImages(); // as at load
    ASSERT_NE(nullptr, images.MenuImages);
    struct Run {
        HWND window = nullptr;
        bool ownsTheIcon = false;
        bool menuImages = false;
    };
    std::vector<Run> runs;
    for (int run = 0; run < 2; ++run) {
        Run seen;
        int32_t result = -1;
        bool stuck = false;
        RunModal([&] { result = CreateMOH(nullptr, 0, 0, Driver); },
                                       {[&] {
                                            seen.window = AlertWindow;
                                            seen.ownsTheIcon = AlertWindow && tray.TrayIconData.hWnd == AlertWindow;
                                            seen.menuImages = images.MenuImages != nullptr;
                                            OnAlertTimer(RingTimer); // a frame of the ring animation
                                        },
                                        [] { PostMessageA(AlertWindow, WM_COMMAND, CmdShutdown, 0); },
                                        [&] {
                                            // Still running a tick after the shut-down: ended here.
                                            stuck = true;
                                            DestroyWindow(AlertWindow);
                                        }});
        EXPECT_FALSE(stuck) << "run " << run + 1 << " did not end on CmdShutdown";
        EXPECT_EQ(0, result);
        EXPECT_EQ(nullptr, images.MenuImages) << "destroyed at the shut-down of run " << run + 1;
        // The ring animation after the shut-down: there is no icon to change.
        ShowTrayIcon(images.RingIcons[1]);
        runs.push_back(seen);
    }
    std::vector<HWND> windows;
    for (const Run& run : runs) {
        EXPECT_TRUE(run.ownsTheIcon);
        EXPECT_TRUE(run.menuImages);
        windows.push_back(run.window);
    }
    EXPECT_EQ((std::vector<std::string>{"NIM_ADD by run 1", "NIM_SETVERSION by run 1", "NIM_MODIFY by run 1",
                                        "NIM_DELETE by run 1", "NIM_ADD by run 2", "NIM_SETVERSION by run 2",
                                        "NIM_MODIFY by run 2", "NIM_DELETE by run 2"}),
              ShellCallsByRun(windows));
    RemoveFolder(paths.CustomImageDir);
}

// The ring animation changes the icon only while the system shows it.
TEST_F(Tray, RingAnimationChangesOnlyAnIconThatIsShown)
{
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    struct Case {
        const char* what;
        std::function<void()> before;
        std::vector<std::string> shell; // what the ring frame did
    };
    const Case cases[] = {
        {"registered", [] { RegisterTrayIcon(AlertWindow); }, {"NIM_MODIFY"}},
        {"never registered", [] {}, {}},
        {"refused by the system",
         [] {
             ShellRefusesAdd = true;
             RegisterTrayIcon(AlertWindow);
         },
         {}},
        {"refused, then taken by a restarted notification area",
         [&] {
             ShellRefusesAdd = true;
             RegisterTrayIcon(AlertWindow);
             ShellRefusesAdd = false;
             SendMessageA(AlertWindow, taskbarCreated, 0, 0);
         },
         {"NIM_MODIFY"}},
        {"removed at shut-down",
         [] {
             RegisterTrayIcon(AlertWindow);
             RemoveTrayIcon();
         },
         {}},
    };
    for (const Case& c : cases) {
        RemoveTrayIcon();
        tray.TrayIconData = NOTIFYICONDATAA{};
        ShellRefusesAdd = false;
        c.before();
        ShellCalls.clear();
        OnAlertTimer(RingTimer);
        EXPECT_EQ(c.shell, ShellMessages()) << c.what;
        for (const ShellCall& call : ShellCalls) {
            EXPECT_EQ(AlertWindow, call.data.hWnd) << c.what;
            EXPECT_EQ(static_cast<UINT>(NIF_ICON), call.data.uFlags) << c.what;
        }
    }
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
        {"during the ring animation", [] { ShowTrayIcon(images.RingIcons[0]); }, {"NIM_ADD", "NIM_SETVERSION"}},
        // As when the notification area still shows the icon (whoever broadcast the message).
        {"the add refused, the icon changed instead", [] { ShellRefusesAdd = true; }, {"NIM_ADD", "NIM_MODIFY"}},
    };
    for (const Case& c : cases) {
        tray.TrayIconData = NOTIFYICONDATAA{};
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
            EXPECT_STREQ(paths.ProductTitle, call.data.szTip) << c.what;
        }
    }
    // Refused and not known either: there is no icon to change until the next restart.
    tray.TrayIconData = NOTIFYICONDATAA{};
    ShellRefusesAdd = false;
    RegisterTrayIcon(AlertWindow);
    ShellRefusesAdd = ShellRefusesModify = true;
    SendMessageA(AlertWindow, taskbarCreated, 0, 0);
    EXPECT_FALSE(tray.TrayIconAdded);
    ShellCalls.clear();
    ShowTrayIcon(images.RingIcons[0]);
    EXPECT_TRUE(ShellCalls.empty()) << "a ring frame with no icon shown";
    // A window that does not own the icon brings back nothing.
    ShellRefusesModify = false;
    ShellRefusesAdd = false;
    tray.TrayIconData.hWnd = reinterpret_cast<HWND>(0x1234);
    ShellCalls.clear();
    SendMessageA(AlertWindow, taskbarCreated, 0, 0);
    EXPECT_TRUE(ShellCalls.empty());
}

// What each call to the shell changed and whether the shell took it.
std::vector<std::string> ShellChanges()
{
    std::vector<std::string> out;
    for (const ShellCall& call : ShellCalls) {
        std::string change = ShellMessages()[&call - ShellCalls.data()];
        if (call.data.uFlags & NIF_ICON)
            change += " icon";
        if (call.data.uFlags & NIF_TIP)
            change += std::string(" tip \"") + call.data.szTip + "\"";
        if (call.data.uFlags & NIF_INFO)
            change += " balloon";
        out.push_back(change + (call.result ? ": taken" : ": refused"));
    }
    return out;
}

// Any program may send or broadcast "TaskbarCreated" while the desktop's notification area
// still shows the icon, which then refuses to add it a second time. The icon stays the
// plug-in's: a ring frame, the missed-call count in the tip and a balloon all reach it.
TEST_F(Tray, TaskbarCreatedWhileTheIconIsShownKeepsIt)
{
    tray.TrayShell = RecordRealShell;
    tray.TrayBalloonShell = RecordRealBalloon;
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    lstrcpynA(paths.ProductTitle, "Ovira Modem on Hold", sizeof paths.ProductTitle);
    RegisterTrayIcon(AlertWindow);
    ASSERT_TRUE(tray.TrayIconAdded) << "the desktop's notification area took no icon";
    struct Way {
        const char* name;
        std::function<void()> send;
    };
    const Way ways[] = {
        {"sent to the alert window", [&] { SendMessageA(AlertWindow, taskbarCreated, 0, 0); }},
        {"posted to every top-level window",
         [&] {
             MessageWatch watch(AlertWindow);
             PostMessageA(HWND_BROADCAST, taskbarCreated, 0, 0);
             EXPECT_TRUE(watch.WaitFor(taskbarCreated, 1)) << "the alert window did not get the broadcast";
         }},
    };
    uint32_t call = 1;
    for (const Way& way : ways) {
        way.send();
        EXPECT_TRUE(tray.TrayIconAdded) << way.name;
        ShellCalls.clear();
        OnAlertTimer(RingTimer);
        ReportMissedCall(call, "0301234567", "", "Anna");
        const std::string tip = "Ovira Modem on Hold\n" + std::to_string(call) + (call == 1 ? " missed call" : " missed calls");
        EXPECT_EQ((std::vector<std::string>{"NIM_MODIFY icon: taken", "NIM_MODIFY tip \"" + tip + "\": taken",
                                            "NIM_MODIFY balloon: taken"}),
                  ShellChanges())
            << way.name;
        ++call;
    }
    RemoveTrayIcon();
}

} // namespace
