// The tray icon by keys, with the notifications sent as the shell sends them: Enter or Space
// on the icon opens the settings once, the menu key opens the menu at the icon with its first
// item selected, Esc pressed for real closes it; the mouse's own notifications change nothing.
#include "rig.h"
#include "modal.h"
#include "real_input.h"
#include "tray_rig.h"
#include "../../resources/ids.h"
#include "frame/paths.h"
#include "ui/alert_window.h"
#include "ui/images.h"
#include "ui/tray.h"
#include "ui/tray_keys.h"
#include <string>
#include <vector>

using namespace rig;

namespace {

TEST(TrayEventFor, TellsTheKeysFromTheMouse)
{
    const DWORD Long = 10000, Short = 100, DoubleClick = 500;
    struct Case {
        UINT message, previous;
        DWORD sinceKeys;
        TrayEvent event;
    };
    const Case cases[] = {
        {WM_LBUTTONDBLCLK, WM_LBUTTONUP, Long, TrayEvent::Settings},
        {WM_LBUTTONDBLCLK, 0, Short, TrayEvent::Settings},
        {WM_RBUTTONDOWN, 0, Long, TrayEvent::MenuAtCursor},
        {NIN_KEYSELECT, 0, Long, TrayEvent::Settings},
        {NIN_KEYSELECT, NIN_KEYSELECT, Short, TrayEvent::None}, // Enter's second one
        {NIN_KEYSELECT, NIN_KEYSELECT, Long, TrayEvent::Settings},
        {NIN_SELECT, 0, Long, TrayEvent::Settings},
        {NIN_SELECT, WM_LBUTTONUP, Long, TrayEvent::None},      // a single click
        {NIN_SELECT, NIN_KEYSELECT, Short, TrayEvent::None},
        {WM_CONTEXTMENU, 0, Long, TrayEvent::MenuByKeys},
        {WM_CONTEXTMENU, WM_MOUSEMOVE, Short, TrayEvent::MenuByKeys},
        {WM_CONTEXTMENU, WM_RBUTTONUP, Long, TrayEvent::None},  // after a right-click's menu
        {WM_LBUTTONDOWN, 0, Long, TrayEvent::None},
        {WM_LBUTTONUP, 0, Long, TrayEvent::None},
        {WM_RBUTTONUP, 0, Long, TrayEvent::None},
        {WM_MOUSEMOVE, 0, Long, TrayEvent::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(c.event),
                  static_cast<int>(TrayEventFor(c.message, c.previous, c.sinceKeys, DoubleClick)))
            << "message " << c.message << " after " << c.previous << ", " << c.sinceKeys << " ms after keys";
}

const RECT IconPlace{600, 500, 616, 516};
HRESULT WINAPI ShellKnowsThePlace(const NOTIFYICONIDENTIFIER* icon, RECT* place)
{
    if (!icon || icon->hWnd != AlertWindow || icon->uID != 1)
        return E_FAIL;
    *place = IconPlace;
    return S_OK;
}

HRESULT WINAPI ShellDoesNotKnow(const NOTIFYICONIDENTIFIER*, RECT*)
{
    return E_NOTIMPL;
}

struct MenuByKeys {
    bool opened = false;
    POINT at{};
    bool firstHighlighted = false;
    bool othersHighlighted = false;
};

MenuByKeys ReadMenu()
{
    MenuByKeys seen;
    HMENU menu = OpenMenu();
    HWND window = OpenMenuWindow();
    if (!menu || !window)
        return seen;
    seen.opened = true;
    RECT place{};
    GetWindowRect(window, &place);
    seen.at = POINT{place.left, place.top};
    seen.firstHighlighted = (GetMenuState(menu, 0, MF_BYPOSITION) & MF_HILITE) != 0;
    for (int i = 1; i < GetMenuItemCount(menu); ++i)
        seen.othersHighlighted = seen.othersHighlighted || (GetMenuState(menu, i, MF_BYPOSITION) & MF_HILITE);
    return seen;
}

// The notifications one after another as the shell sends them; the menu read, then Esc
// pressed on the real keyboard.
MenuByKeys OpenAndEscape(std::vector<UINT> notifications, bool* closedByEsc)
{
    MenuByKeys seen;
    const UINT last = notifications.back();
    notifications.pop_back();
    for (UINT message : notifications)
        DeliverTrayClick(AlertWindow, Delivery::NotifiedFromThread, message);
    const ModalRun run = RunModal([&] { DeliverTrayClick(AlertWindow, Delivery::NotifiedFromThread, last); },
                                  {[&] {
                                      seen = ReadMenu();
                                      if (seen.opened)
                                          PressKeys({VK_ESCAPE});
                                  }});
    *closedByEsc = !run.forced;
    return seen;
}

class TrayKeys : public Tray {
protected:
    void SetUp() override
    {
        Tray::SetUp();
        trayKeys.IconRect = ShellKnowsThePlace;
    }
};

} // namespace

TEST_F(TrayKeys, TheMenuKeyOpensTheMenuAtTheIconWithItsFirstItemSelected)
{
    bool closed = false;
    const MenuByKeys seen = OpenAndEscape({WM_CONTEXTMENU}, &closed);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ((IconPlace.left + IconPlace.right) / 2, seen.at.x);
    EXPECT_EQ((IconPlace.top + IconPlace.bottom) / 2, seen.at.y);
    EXPECT_TRUE(seen.firstHighlighted);
    EXPECT_FALSE(seen.othersHighlighted);
    EXPECT_TRUE(closed) << "Esc did not close the menu";

    // A right-click opens the menu on the press, at the pointer, with nothing selected; the
    // shell's WM_CONTEXTMENU after the release opens no second one.
    MenuByKeys clicked;
    RunModal([&] { DeliverTrayClick(AlertWindow, Delivery::NotifiedFromThread, WM_RBUTTONDOWN); },
             {[&] {
                 clicked = ReadMenu();
                 EndMenu();
             }});
    EXPECT_TRUE(clicked.opened);
    EXPECT_FALSE(clicked.firstHighlighted);
    MenuByKeys after;
    DeliverTrayClick(AlertWindow, Delivery::NotifiedFromThread, WM_RBUTTONUP);
    RunModal([&] { DeliverTrayClick(AlertWindow, Delivery::NotifiedFromThread, WM_CONTEXTMENU); },
                                  {[&] {
                                      after = ReadMenu();
                                      EndMenu();
                                  }});
    EXPECT_FALSE(after.opened);
}

// Without the shell telling the icon's place (before Windows 7), the menu goes to the pointer.
TEST_F(TrayKeys, WithoutTheIconsPlaceTheMenuGoesToThePointer)
{
    trayKeys.IconRect = ShellDoesNotKnow;
    SetCursorPos(300, 200);
    bool closed = false;
    const MenuByKeys seen = OpenAndEscape({WM_CONTEXTMENU}, &closed);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(300, seen.at.x);
    EXPECT_EQ(200, seen.at.y);
    EXPECT_TRUE(closed);
}

TEST_F(TrayKeys, EnterOrSpaceOpensTheSettingsOnce)
{
    struct Case {
        const char* what;
        std::vector<UINT> notifications;
        int sheets;
    };
    const Case cases[] = {
        {"Space", {NIN_KEYSELECT}, 1},
        {"Enter, which comes twice", {NIN_KEYSELECT, NIN_KEYSELECT}, 1},
        {"Enter on an icon chosen by the mouse", {NIN_SELECT}, 1},
        {"a single click", {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT}, 0},
    };
    for (const Case& c : cases) {
        trayKeys = TrayKeyState{};
        trayKeys.IconRect = ShellKnowsThePlace;
        int sheets = 0;
        // Each sheet that opens is counted and cancelled; the notifications come in quick
        // succession, as the shell sends them.
        std::vector<std::function<void()>> steps;
        for (int i = 0; i < 3; ++i)
            steps.push_back([&] {
                if (HWND sheet = GetAncestor(DialogHolding(MohEnabledCheck), GA_ROOT)) {
                    ++sheets;
                    PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
                }
            });
        RunModal(
            [&] {
                for (UINT message : c.notifications)
                    SendNotifyMessageA(AlertWindow, WM_TRAYNOTIFY, 1, message);
                Pump(300);
            },
            steps);
        Pump(100);
        EXPECT_EQ(c.sheets, sheets) << c.what;
    }
}

// The UI library's menu (its stand-in here) takes the same Down arrow and closes on Esc.
TEST_F(TrayKeys, TheLibrarysMenuOpensByKeysWithItsFirstItemSelectedToo)
{
    const std::string folder = FreshFolder("plugin");
    ASSERT_TRUE(CopyInto(folder, ResourceModuleBuilt, "plugin.dll"));
    ASSERT_TRUE(CopyInto(folder, MenuLibraryBuilt, "Fenwyx.dll"));
    HMODULE plugin = LoadLibraryA((folder + "\\plugin.dll").c_str());
    ASSERT_NE(nullptr, plugin);
    paths.ModuleHandle = plugin;
    paths.MenuLibraryPresent = true;
    bool closed = false;
    const MenuByKeys seen = OpenAndEscape({WM_CONTEXTMENU}, &closed);
    ForgetMenuLibrary();
    paths = savedPaths;
    FreeLibrary(plugin);
    RemoveFolder(folder);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ((IconPlace.left + IconPlace.right) / 2, seen.at.x);
    EXPECT_TRUE(seen.firstHighlighted);
    EXPECT_TRUE(closed) << "Esc did not close the library's menu";
}
