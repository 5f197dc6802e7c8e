// The tray icon's mouse messages and its context menu: the menu's states read from the open
// menu, the image requests and answers, and the UI library path with its stand-in.
#include "rig.h"
#include "modal.h"
#include "plugin_folder.h"
#include "tray_rig.h"
#include "../../resources/ids.h"
#include "controller/call_state.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/images.h"
#include "ui/tray.h"
#include "moh.h"
#include <algorithm>
#include <limits.h>
#include <functional>
#include <map>
#include <string.h>

using namespace rig;

namespace {

// What the open menu showed, read from the menu itself while it was open.
struct MenuSeen {
    // False when no open menu was found. The other fields then keep these defaults, so a test has
    // to look at this one before it draws anything from the rest.
    bool opened = false;
    UINT defaultId = 0;
    bool startupChecked = false;
    bool outgoingGrayed = false;
    bool ownerDrawn = false;
    HWND foreground = nullptr;
};

// Has to run as a step of RunModal, while the menu's own loop is still running: before the click
// and after EndMenu there is no menu to read, and the defaults come back.
MenuSeen ReadOpenMenu()
{
    MenuSeen seen;
    HMENU menu = OpenMenu();
    if (!menu)
        return seen;
    seen.opened = true;
    // FALSE asks for the default item by identifier, not by position, so the value can be compared
    // with CmdConfigure. A menu without a default item gives -1, which as a UINT equals no
    // command.
    seen.defaultId = GetMenuDefaultItem(menu, FALSE, 0);
    // GetMenuState answers -1 for an item that does not exist, and that has each bit set: a
    // command missing from the menu would read as checked here and as grayed below.
    seen.startupChecked = (GetMenuState(menu, CmdToggleStartup, MF_BYCOMMAND) & MF_CHECKED) != 0;
    seen.outgoingGrayed = (GetMenuState(menu, CmdOutgoingCall, MF_BYCOMMAND) & MF_GRAYED) != 0;
    MENUITEMINFOA info{};
    // GetMenuItemInfoA goes by cbSize and fMask, so both are set before the call. The TRUE after
    // the position makes 0 mean the first item, which stands for the whole menu in the owner-drawn
    // check.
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
    // Opening the system's menu does not return until the menu is closed, so the step reads it and
    // ends it from inside. `handled` therefore has its value only after the EndMenu, and is copied
    // out once RunModal is back.
    RunModal([&] { handled = OnTrayNotify(AlertWindow, 1, WM_RBUTTONDOWN); },
             {[&] {
                 seen = ReadOpenMenu();
                 EndMenu();
             }});
    if (result)
        *result = handled;
    return seen;
}

// A right-click that reaches the alert window as `how`, the menu read while open and then closed.
MenuSeen RightClick(Delivery how)
{
    MenuSeen seen;
    // Goes through the alert window's message handling instead of calling OnTrayNotify, so there
    // is no return value to hand back, unlike the overload above.
    RunModal([&] { DeliverTrayClick(AlertWindow, how, WM_RBUTTONDOWN); },
                {[&] {
                    seen = ReadOpenMenu();
                    EndMenu();
                }});
    return seen;
}

// What one notification is expected to do: `result` is what OnTrayNotify returns, the two flags
// are what opens. The test that delivers the messages to the window checks the flags alone.
struct MouseCase {
    UINT message;
    LRESULT result;
    bool menu;
    bool settings;
};
// The order of the rows matters. TrayEventFor gives nothing for a WM_CONTEXTMENU whose predecessor
// was WM_RBUTTONUP, so other messages stand between the two here. Moved up right behind the
// release, the row would no longer open a menu.
const MouseCase MouseCases[] = {
    {WM_LBUTTONDBLCLK, 1, false, true}, // the settings sheet, through ConfigMOH
    {WM_RBUTTONDOWN, 1, true, false},
    {WM_LBUTTONDOWN, 0, false, false},
    {WM_LBUTTONUP, 0, false, false},
    {WM_RBUTTONUP, 0, false, false},
    {WM_RBUTTONDBLCLK, 0, false, false},
    {WM_MOUSEMOVE, 0, false, false},
    {WM_CONTEXTMENU, 1, true, false}, // by keys: not after a right button's release
    {0, 0, false, false},
};

// Inside a step: the menu read and closed, an open settings sheet cancelled.
void CloseWhatTheClickOpened(MenuSeen* seen, bool* settingsOpened)
{
    *seen = ReadOpenMenu();
    // Comes before the search for the sheet, so that a menu that did open is closed whichever case
    // is running.
    EndMenu();
    // The check box sits on a page inside the sheet, and GA_ROOT climbs from that page to the
    // top-level window. Without an open sheet the lookup gives null and the flag stays as the
    // caller set it.
    if (HWND sheet = GetAncestor(DialogHolding(MohEnabledCheck), GA_ROOT)) {
        *settingsOpened = true;
        // Posted, not sent: the step returns first, and the sheet's own loop then takes the cancel
        // and closes it.
        PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
    }
}

// Calls OnTrayNotify directly, once for each row of the table, because that is the way to see its
// return value. One right-click at the end goes through the window procedure to prove the routing.
TEST_F(Tray, MouseMessages)
{
    using Case = MouseCase;
    const auto& cases = MouseCases;
    for (const Case& c : cases) {
        MenuSeen seen;
        bool settingsOpened = false;
        // Neither of the expected results, 0 and 1, so a value that was not set by the call cannot
        // pass for one.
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
    // notification area does not read it); MouseMessagesHoweverTheyArrive has the ways.
    MenuSeen seen;
    // The 1 is the icon's number, the same that the direct calls pass to OnTrayNotify, and the
    // mouse message travels in lParam.
    const ModalRun run = RunModal([&] { SendMessageA(AlertWindow, WM_TRAYNOTIFY, 1, WM_RBUTTONDOWN); },
                                  {[&] {
                                      seen = ReadOpenMenu();
                                      EndMenu();
                                  }});
    EXPECT_FALSE(run.forced) << "the menu stayed open";
    EXPECT_TRUE(seen.opened);
}

// The shell of a real desktop sends each click as a notification from its own thread; our
// simulator posts it; another program may send it. The window acts alike on each.
TEST_F(Tray, MouseMessagesHoweverTheyArrive)
{
    // The whole table runs in its own order for each way of delivery, so the predecessor of
    // WM_CONTEXTMENU is the same in each pass.
    for (Delivery how : ClickDeliveries)
        for (const MouseCase& c : MouseCases) {
            MenuSeen seen;
            bool settingsOpened = false;
            RunModal([&] { DeliverTrayClick(AlertWindow, how, c.message); },
                        {[&] { CloseWhatTheClickOpened(&seen, &settingsOpened); }});
            EXPECT_EQ(c.menu, seen.opened) << "mouse message " << c.message << " " << DeliveryName(how);
            EXPECT_EQ(c.settings, settingsOpened) << "mouse message " << c.message << " " << DeliveryName(how);
        }
}

// Sets the globals that the menu is built from, opens the menu by a direct call and checks it,
// then repeats the check for each way a click can be delivered. The state is set once per case, so
// the menus of one case must all look alike.
TEST_F(Tray, MenuStatesReadFromTheOpenMenu)
{
    struct Case {
        const char* what;
        int32_t loadAtStartup, linkReady;
        AlertMode mode;
        int32_t holdUnsupported;
        bool checked, grayed;
    };
    // The outgoing call is grayed as soon as one condition fails. "On hold" has a ready link that
    // can hold, but its mode is not Idle, so it is grayed. "A link that cannot hold" is ready and
    // Idle, but holdUnsupported is 1, so it is grayed as well, while LoadAtStartup 1 gives it the
    // check mark.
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
        // Empties the queue, so that a WM_NULL left by the clicks of an earlier case is not
        // counted for this one.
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
        // The comparison adds 0 or 1 per message, so this counts the WM_NULLs. Posting one to the
        // owner after TrackPopupMenu is the customary way to let a notification icon's menu close
        // properly, and exactly one is expected per click.
        for (const MSG& msg : TakeQueued(AlertWindow))
            nulls += msg.message == WM_NULL;
        EXPECT_EQ(1, nulls) << c.what;
        for (Delivery how : ClickDeliveries) {
            MenuSeen delivered = RightClick(how);
            ASSERT_TRUE(delivered.opened) << c.what << ", " << DeliveryName(how);
            EXPECT_EQ(static_cast<UINT>(CmdConfigure), delivered.defaultId) << c.what << ", " << DeliveryName(how);
            EXPECT_EQ(c.checked, delivered.startupChecked) << c.what << ", " << DeliveryName(how);
            EXPECT_EQ(c.grayed, delivered.outgoingGrayed) << c.what << ", " << DeliveryName(how);
        }
        TakeQueued(AlertWindow);
    }
}

// The command is sent, not posted, so it has been handled before the next right-click. Two toggles
// take the setting from 0 to on and back to off, each seen in a newly opened menu.
TEST_F(Tray, ToggledStartupShowsInTheNextMenu)
{
    settings.LoadAtStartup = 0;
    EXPECT_FALSE(RightClick().startupChecked);
    SendMessageA(AlertWindow, WM_COMMAND, CmdToggleStartup, 0);
    EXPECT_TRUE(RightClick().startupChecked);
    SendMessageA(AlertWindow, WM_COMMAND, CmdToggleStartup, 0);
    EXPECT_FALSE(RightClick().startupChecked);
}

// Runs 3 x 2 x 4 x 2 = 48 combinations against the rule written out below. The outgoing call is
// enabled in just three of them: ready 1, mode Idle, unsupported 0, once for each startup value.
// Startup 7 shows that any value but 0 counts as on.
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

// ---- the pictures of the system's menu

// What `draw` paints on a canvas of `cx` by `cy`, top-down, as 0x00RRGGBB.
std::vector<uint32_t> Paint(int cx, int cy, const std::function<void(HDC)>& draw)
{
    // The drawing goes to a bitmap in memory whose bits can be read directly, so what was painted
    // and what is on the screen come out in one format and can be compared number by number.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    void* bits = nullptr;
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down: pixel (x, y) is at y * cx + x, which the
    // readers of these vectors rely on. At 32 bits a pixel the rows need no padding, so cx * cy
    // values are the whole picture.
    info.bmiHeader = BITMAPINFOHEADER{sizeof info.bmiHeader, cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HBITMAP canvas = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, canvas);
    draw(dc);
    // GDI may hold drawing calls back in a batch. Without the flush the bits could be read before
    // the last of them has been carried out.
    GdiFlush();
    // A copy, because `bits` belongs to the canvas and goes away with it a few lines further down.
    std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + cx * cy);
    // The top byte is no part of the colour and may differ between ways of drawing. Left in, it
    // would make equal colours compare as different.
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    // A bitmap that is still selected into a device context cannot be deleted, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The screen's pixels in `area`.
std::vector<uint32_t> ScreenPixels(const RECT& area)
{
    const int cx = area.right - area.left, cy = area.bottom - area.top;
    // The device context of no window covers the screen, so `area` must be in screen coordinates.
    // What is copied is what is visible there at this moment, including anything that lies on top.
    return Paint(cx, cy, [&](HDC dc) {
        HDC screen = GetDC(nullptr);
        BitBlt(dc, 0, 0, cx, cy, screen, area.left, area.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
}

// What a picture should look like on a row of `background` (0x00RRGGBB): image `index` of
// `list`, or `icon`, drawn transparently at 16 by 16.
std::vector<uint32_t> PictureOn(uint32_t background, HIMAGELIST list, int index, HICON icon)
{
    // The transparent parts must show the row's own colour for a comparison pixel for pixel, so
    // the background is filled in before the picture is drawn. When a list is given, `icon` is not
    // looked at.
    return Paint(16, 16, [&](HDC dc) {
        RECT area{0, 0, 16, 16};
        // The colour is taken apart because RGB puts red in the lowest byte, while these pixels
        // hold it in bits 16 to 23. 0xC08040 becomes RGB(0xC0, 0x80, 0x40).
        HBRUSH brush = CreateSolidBrush(RGB(background >> 16, (background >> 8) & 0xFF, background & 0xFF));
        FillRect(dc, &area, brush);
        DeleteObject(brush);
        if (list)
            ImageList_Draw(list, index, dc, 0, 0, ILD_TRANSPARENT);
        else
            DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    });
}

// Whether the row's pixels hold `picture` somewhere, pixel for pixel.
bool RowShows(const std::vector<uint32_t>& row, int cx, int cy, const std::vector<uint32_t>& picture)
{
    // Tries each place where a 16 by 16 picture fits entirely. A row of 200 by 20 has 185 x 5 =
    // 925 of them; a row lower or narrower than 16 has none, and the answer is false.
    for (int top = 0; top + 16 <= cy; ++top)
        for (int left = 0; left + 16 <= cx; ++left) {
            bool same = true;
            // Ends at the first line that differs, which keeps the search through so many places
            // short.
            for (int y = 0; y < 16 && same; ++y)
                same = std::equal(picture.begin() + y * 16, picture.begin() + y * 16 + 16,
                                  row.begin() + (top + y) * cx + left);
            if (same)
                return true;
        }
    return false;
}

// What one item of the open menu shows: its row as on the screen, its background taken from
// the row's right end, where no text reaches.
struct RowSeen {
    // Empty when the item was not found or has no area. The caller must check that before it uses
    // the background or looks for pictures.
    std::vector<uint32_t> pixels;
    int cx = 0, cy = 0;
    uint32_t background = 0;
};
RowSeen ReadRow(UINT commandId)
{
    RowSeen row;
    HWND window = OpenMenuWindow();
    HMENU menu = OpenMenu();
    RECT area{};
    // The item is searched by command, so its position in the menu does not matter. Without a
    // menu, or without such an item, `area` stays empty.
    for (int position = 0; menu && position < GetMenuItemCount(menu); ++position)
        if (GetMenuItemID(menu, position) == commandId)
            GetMenuItemRect(window, menu, position, &area);
    row.cx = area.right - area.left;
    row.cy = area.bottom - area.top;
    // Must come before the pixels are read: an area without width or height would leave Paint
    // without a canvas to copy from.
    if (row.cx <= 0 || row.cy <= 0)
        return row;
    row.pixels = ScreenPixels(area);
    // The third pixel from the right in the topmost line: for a row 200 wide, index 197. It is
    // read anew for each row, so a highlighted row gives the highlight's colour.
    row.background = row.pixels[row.cx - 3];
    return row;
}

// The first and the last column of a row that differ from its background.
struct Span {
    // Both stay at -1 for a row of one plain colour.
    int first = -1, last = -1;
};
// Goes column by column and leaves a column at its first differing pixel. Ink from column 30 to
// column 80 gives {30, 80}, whatever lies between, so the width and the left edge of a text can be
// compared between two menus.
Span InkSpan(const RowSeen& row)
{
    Span span;
    for (int x = 0; x < row.cx; ++x)
        for (int y = 0; y < row.cy; ++y)
            if (row.pixels[y * row.cx + x] != row.background) {
                if (span.first < 0)
                    span.first = x;
                span.last = x;
                break;
            }
    return span;
}

// Without the UI library the system's menu shows the pictures that the library is given, the
// strip's grey transparent on a plain row and on a highlighted one alike; the other items and
// a menu without the strip show none.
TEST_F(Tray, SystemMenuShowsTheLibrarysPictures)
{
    const std::string stripFile = std::string(SampleImagesDir) + "/MenuIcones.bmp";
    // Cuts the file into images 16 wide and makes the grey 192, 192, 192 transparent, so the
    // expected pictures have the row's colour showing through in those places.
    HIMAGELIST strip = ImageList_LoadImageA(nullptr, stripFile.c_str(), 16, 0, RGB(192, 192, 192), IMAGE_BITMAP,
                                            LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    ASSERT_NE(nullptr, strip);
    HICON icon = images.TrayIcon;
    struct Picture {
        UINT commandId;
        int stripIndex; // -1: the tray icon; -2: none
    };
    struct Case {
        const char* what;
        HIMAGELIST menuImages;
        std::vector<Picture> pictures;
    };
    const Case cases[] = {
        // First: where the texts stand without pictures.
        {"without the strip",
         nullptr,
         {{CmdHelp, -2}, {CmdConfigure, -2}, {CmdAbout, -2}, {CmdShowLog, -2}, {CmdOutgoingCall, -2},
          {CmdToggleStartup, -2}, {CmdExit, -2}}},
        {"with the strip",
         strip,
         {{CmdHelp, 0}, {CmdConfigure, 1}, {CmdAbout, -1}, {CmdShowLog, -2}, {CmdOutgoingCall, -2},
          {CmdToggleStartup, -2}, {CmdExit, -2}}},
    };
    settings.LoadAtStartup = 0; // no check mark among the texts
    // `textWithout` keeps where each text stood in the menu without the strip. `textMoved` is the
    // common shift to the right, with INT_MIN for not known yet: the first text measured with the
    // strip sets it and the others must agree.
    std::map<UINT, Span> textWithout;
    int textMoved = INT_MIN;
    for (const Case& c : cases) {
        images.MenuImages = c.menuImages;
        uint32_t plainRow = 0;
        // The plain pass has to come first, as it supplies the row colour that the highlighted
        // pass is compared with.
        for (bool highlighted : {false, true}) {
            std::map<UINT, RowSeen> rows;
            // The key and the reading are separate steps, so the menu's loop gets to take the
            // posted key before the rows are read. They are all read before EndMenu, since the
            // pixels come from the screen.
            RunModal([&] { OnTrayNotify(AlertWindow, 1, WM_RBUTTONDOWN); },
                     {[&] {
                          if (highlighted) // the first item, Settings
                              PostMessageA(OpenMenuWindow(), WM_KEYDOWN, VK_DOWN, 0);
                      },
                      [&] {
                          for (const Picture& picture : c.pictures)
                              rows[picture.commandId] = ReadRow(picture.commandId);
                          EndMenu();
                      }});
            for (const Picture& picture : c.pictures) {
                // The Down arrow highlights the first item and no other. The rest look as they did
                // in the plain pass and have been checked there.
                if (highlighted && picture.commandId != CmdConfigure)
                    continue;
                const RowSeen& row = rows[picture.commandId];
                ASSERT_FALSE(row.pixels.empty()) << c.what << ": item " << picture.commandId << " not found";
                if (picture.commandId == CmdConfigure && !highlighted)
                    plainRow = row.background;
                // Proves that the key arrived. Otherwise the second pass would merely repeat the
                // first and say nothing about transparency on a highlighted row.
                if (highlighted) {
                    EXPECT_NE(plainRow, row.background) << c.what << ": the row was not highlighted";
                }
                const std::string what = std::string(c.what) + (highlighted ? ", highlighted" : "") + ": item " +
                                         std::to_string(picture.commandId);
                // A row without a picture shows its text whole, moved as far as every other.
                if (picture.stripIndex == -2 && !highlighted) {
                    const Span span = InkSpan(row);
                    if (!c.menuImages) {
                        textWithout[picture.commandId] = span;
                    } else {
                        // A text seen at 30 to 80 before and at 50 to 100 now is still 50 wide, so
                        // nothing is cut, and it has moved by 20. The next text without a picture
                        // must then have moved by 20 too.
                        const Span before = textWithout[picture.commandId];
                        EXPECT_EQ(before.last - before.first, span.last - span.first) << what << ": the text is cut";
                        const int moved = span.first - before.first;
                        if (textMoved == INT_MIN)
                            textMoved = moved;
                        EXPECT_EQ(textMoved, moved) << what << ": the text does not line up with the others";
                    }
                }
                // The search uses `strip` itself and not the case's own images, which are null in
                // the case without the strip. Both strip images and the tray icon are looked for,
                // so a wrong picture is noticed as well as a surplus one.
                if (picture.stripIndex == -2) {
                    // Any picture at all would do for the check: each one's on this row's colour.
                    for (int index = 0; index < 2; ++index)
                        EXPECT_FALSE(RowShows(row.pixels, row.cx, row.cy, PictureOn(row.background, strip, index, nullptr)))
                            << what;
                    EXPECT_FALSE(RowShows(row.pixels, row.cx, row.cy, PictureOn(row.background, nullptr, 0, icon)))
                        << what;
                } else {
                    const std::vector<uint32_t> expected = picture.stripIndex >= 0
                                                               ? PictureOn(row.background, strip, picture.stripIndex, nullptr)
                                                               : PictureOn(row.background, nullptr, 0, icon);
                    EXPECT_TRUE(RowShows(row.pixels, row.cx, row.cy, expected)) << what;
                }
            }
        }
    }
    // Taken out of the global before the list is destroyed, so no menu can be drawn from a handle
    // that has gone.
    images.MenuImages = nullptr;
    ImageList_Destroy(strip);
}

// ---- image requests from elsewhere

struct Ask {
    // The thread gets a pointer to this structure on the test's stack, so the thread has to be
    // finished before the test may return.
    HWND window;
    ItemImageRequest* request;
};

// SendMessageA holds this thread until the window's own thread has handled the request. The thread
// can end only if the test keeps taking messages meanwhile.
DWORD WINAPI AskFromAnotherThread(void* context)
{
    Ask* ask = static_cast<Ask*>(context);
    SendMessageA(ask->window, MenuImageMessage, 0, reinterpret_cast<LPARAM>(ask->request));
    return 0;
}

// Another thread's (or process's) address means nothing here: the request is not written.
TEST_F(Tray, ImageRequestFromAnotherThreadIsNotAnswered)
{
    // The 9s are none of the values an answer would write for CmdHelp, so any change shows that
    // the record was touched.
    ItemImageRequest request{CmdHelp, 9, 9, 9};
    Ask ask{AlertWindow, &request};
    HANDLE thread = CreateThread(nullptr, 0, AskFromAnotherThread, &ask, 0, nullptr);
    // Waits while handling messages. A plain wait on the thread would block both sides: a message
    // sent from another thread is handled only when the receiving thread looks for messages.
    const bool returned = PumpUntilThreadEnds(thread, 5000);
    CloseHandle(thread);
    ASSERT_TRUE(returned) << "the request sent from another thread had not returned after 5 s";
    EXPECT_EQ(9u, request.imageKind);
    EXPECT_EQ(9u, request.imageSource);
}

// ---- the UI library path, with an object of our own in the library's place

struct FakeMenuObject {
    // Must stay the first member. The caller sees a COM object, whose first pointer leads to the
    // table of functions that it calls by position.
    const void* const* operations;
    int references;
};
// The two fields at the top, and `whileOpen`, tell the fake how to behave; the others record what
// was done to it. The recording fields start at values that the tests do not expect, such as flags
// 99 and position -1, -1, so a value that was never passed shows.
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
    // Not null on purpose: the test expects null to be passed, and with null as the start value it
    // could not tell that from nothing having been passed. The address is compared, not followed.
    const RECT* exclude = reinterpret_cast<const RECT*>(1);
    bool menuWasFirstSubmenu = false;
    bool otherCalled = false;
    // Runs inside TrackPopup, where the library asks its owner for the items' images.
    std::function<void(HWND owner)> whileOpen;
};
// Global, because the functions in the table receive no context of ours. A test assigns a new
// FakeLibrary before each menu, so the counts belong to one click.
FakeLibrary Fake;
FakeMenuObject FakeObject;

// This, FakeAddRef and FakeOther set `otherCalled`, so the test can show that nothing beyond
// Release and TrackPopup was used.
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
// The object is a global, so reaching 0 frees nothing. The count of releases is what the tests
// look at.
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
    // Looked up during the call, because the plug-in destroys the menu afterwards and the handle
    // tells nothing then. The first item and the default item are enough to recognize the right
    // submenu.
    Fake.menuWasFirstSubmenu = IsMenu(menu) && GetMenuItemID(menu, 0) == CmdConfigure &&
                               GetMenuDefaultItem(menu, FALSE, 0) == CmdConfigure;
    if (Fake.whileOpen)
        Fake.whileOpen(owner);
    return Fake.trackResult;
}
// The position is the contract: the caller picks a function by its index. 0 to 2 are the three
// that each COM interface begins with, 3 to 9 are not expected to be called, and 10 is TrackPopup.
// An entry added or moved would send calls to the wrong function.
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
    // `id` is checked before the comparison, so a null pointer is recorded as the wrong interface
    // and does not crash the test.
    Fake.rightInterface = id && memcmp(id, &wanted, sizeof wanted) == 0;
    if (!Fake.giveObject)
        return nullptr;
    // Starts with one reference that belongs to the caller, which is why exactly one Release is
    // expected whenever an object was given.
    FakeObject = FakeMenuObject{FakeOperations, 1};
    return &FakeObject;
}

// Runs through the ways the library can turn out and checks the whole exchange: how often an
// object was made, tracked and released, and whether the system's menu opened instead. A
// TrackPopup that fails does not bring up the system's menu, while an object that could not be had
// does.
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
        paths.MenuLibraryPresent = c.present;
        tray.MenuLibraryEntry = FakeCreateInstance;
        POINT cursor{};
        // Read before the click, as this is the point the menu has to be opened at. The pointer
        // must not move until the click has been handled.
        GetCursorPos(&cursor);
        // The fake's TrackPopup returns at once and shows nothing, so an open menu found here can
        // only be the system's.
        MenuSeen seen = RightClick();
        EXPECT_EQ(c.created, Fake.created) << c.what;
        EXPECT_EQ(c.tracks, Fake.tracks) << c.what;
        EXPECT_EQ(c.releases, Fake.releases) << c.what;
        EXPECT_EQ(c.systemMenu, seen.opened) << c.what;
        EXPECT_FALSE(Fake.otherCalled) << c.what;
        if (c.created) {
            EXPECT_TRUE(Fake.rightInterface) << c.what;
        }
        // What TrackPopup recorded means something only if it was called; without this guard the
        // start values would fail the cases that end in the system's menu.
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

// ---- the image answers, to the library inside its TrackPopup

// A right-click that reaches the window as `how` opens the fake library's menu; `whileOpen`
// runs inside its TrackPopup, where the library asks.
void WithLibraryMenuOpen(Delivery how, const std::function<void(HWND owner)>& whileOpen)
{
    // A new FakeLibrary first, then the callback, since the assignment would wipe it out. The list
    // of steps is empty because the fake's TrackPopup returns by itself and leaves nothing to
    // close.
    Fake = FakeLibrary{};
    Fake.whileOpen = whileOpen;
    paths.MenuLibraryPresent = true;
    tray.MenuLibraryEntry = FakeCreateInstance;
    RunModal([&] { DeliverTrayClick(AlertWindow, how, WM_RBUTTONDOWN); }, {});
    // Also proves that `whileOpen` ran. The checks inside it would otherwise be skipped without a
    // sign.
    EXPECT_EQ(1, Fake.tracks) << DeliveryName(how);
    // The callback refers to variables of the calling test, so it must not outlive this call in
    // the global.
    Fake.whileOpen = nullptr;
}

TEST_F(Tray, ImageAnswers)
{
    HIMAGELIST strip = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0);
    // A pattern that is neither one of the kinds nor 0, so a field the window wrote can be told
    // from one it left alone.
    const uint32_t untouched = 0xA5A5A5A5;
    const uintptr_t tray = reinterpret_cast<uintptr_t>(images.TrayIcon), list = reinterpret_cast<uintptr_t>(strip);
    struct Case {
        uint32_t commandId;
        bool withImages;
        uint32_t kind;
        uintptr_t source;
        uint32_t index;
    };
    // Help and Configure are answered even without a strip: kind 2 and their index, but a source
    // of 0. About gets the tray icon as kind 1 and its index is not written; without the strip its
    // record is left entirely as it was. Commands without a picture are not answered.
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
    WithLibraryMenuOpen(Delivery::NotifiedFromThread, [&](HWND owner) {
        for (const Case& c : cases) {
            // Switched while the menu is open, so the answer has to follow the value at the time
            // of the request and not one remembered from the opening.
            images.MenuImages = c.withImages ? strip : nullptr;
            ItemImageRequest request{c.commandId, untouched, untouched, untouched};
            // As the library asks: sent to its owner from the thread that owns it.
            EXPECT_EQ(0, SendMessageA(owner, MenuImageMessage, 0, reinterpret_cast<LPARAM>(&request)));
            EXPECT_EQ(c.commandId, request.commandId);
            EXPECT_EQ(c.kind, request.imageKind) << c.commandId << " with images " << c.withImages;
            EXPECT_EQ(c.source, request.imageSource) << c.commandId << " with images " << c.withImages;
            EXPECT_EQ(c.index, request.imageIndex) << c.commandId << " with images " << c.withImages;
        }
    });
    ImageList_Destroy(strip);
}

// Whoever asks otherwise gets nothing: this thread outside the library's menu (also inside the
// system's), another thread or program, and anything posted; and that whichever way the click
// that opened the menu came.
TEST_F(Tray, ImagesGoOnlyToTheLibraryInsideItsMenu)
{
    HIMAGELIST strip = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0);
    images.MenuImages = strip;
    struct Way {
        const char* name;
        bool thisThread; // else delivered as `how`
        Delivery how;
    };
    static const Way ways[] = {
        {"sent by this thread", true, Delivery::Posted},
        {"posted", false, Delivery::Posted},
        {"sent from another thread", false, Delivery::SentFromThread},
        {"sent as a notification from another thread", false, Delivery::NotifiedFromThread},
    };
    static ItemImageRequest request; // memory of this process that may be written, whoever names it
    // Resets the record, makes the request in the given way and tells whether it was answered.
    // CmdHelp is used because it has a picture, so a refusal is due to the way of asking and not
    // to the item.
    auto ask = [](HWND window, const Way& way) {
        request = ItemImageRequest{CmdHelp, 9, 9, 9};
        const LPARAM address = reinterpret_cast<LPARAM>(&request);
        if (way.thisThread)
            SendMessageA(window, MenuImageMessage, 0, address);
        else
            Deliver(window, way.how, MenuImageMessage, 0, address, 5000);
        return request.imageKind == MENU_IMAGE_LIST_ENTRY;
    };
    enum Where { LibraryMenu, SystemMenu, NoMenu };
    static const char* const whereNames[] = {"inside the library's menu", "inside the system's menu", "with no menu"};
    for (Where where : {LibraryMenu, SystemMenu, NoMenu})
        for (Delivery click : ClickDeliveries) {
            // Without a menu the way of the click makes no difference, so this part runs for one
            // delivery and is skipped for the others.
            if (where == NoMenu && click != Delivery::Posted)
                continue; // no click at all
            for (const Way& way : ways) {
                bool answered = false;
                if (where == LibraryMenu) {
                    WithLibraryMenuOpen(click, [&](HWND owner) { answered = ask(owner, way); });
                } else if (where == SystemMenu) {
                    paths.MenuLibraryPresent = false;
                    RunModal([&] { DeliverTrayClick(AlertWindow, click, WM_RBUTTONDOWN); },
                                {[&] {
                                    if (OpenMenu())
                                        answered = ask(AlertWindow, way);
                                    EndMenu();
                                }});
                } else {
                    answered = ask(AlertWindow, way);
                }
                // One combination is to be answered: sent by this thread, inside the library's
                // menu. The way the click came is left out of the rule on purpose.
                const bool expected = where == LibraryMenu && way.thisThread;
                EXPECT_EQ(expected, answered) << way.name << ", " << whereNames[where] << ", the click "
                                              << DeliveryName(click);
            }
        }
    // And after the library's menu has closed.
    WithLibraryMenuOpen(Delivery::NotifiedFromThread, [](HWND) {});
    // Uses the one way that was answered inside the menu, so a refusal here shows that the
    // permission ended when TrackPopup returned.
    EXPECT_FALSE(ask(AlertWindow, ways[0])) << "after the menu";
    ImageList_Destroy(strip);
}

// Some pages of each kind for the address table, given back at the end.
class TestPages {
public:
    TestPages() : size(PageSize()) {}
    ~TestPages()
    {
        // MEM_RELEASE takes the base of a reservation and a size of 0, and gives back the whole of
        // it. That is why Reserve keeps the bases and Commit, which works inside a reservation,
        // keeps nothing.
        for (BYTE* base : taken)
            VirtualFree(base, 0, MEM_RELEASE);
    }
    // `count` pages reserved, nothing committed.
    BYTE* Reserve(int count) { return Keep(static_cast<BYTE*>(VirtualAlloc(nullptr, count * size, MEM_RESERVE, PAGE_NOACCESS))); }
    // One page of a reservation committed.
    BYTE* Commit(BYTE* page, DWORD protection = PAGE_READWRITE)
    {
        return static_cast<BYTE*>(VirtualAlloc(page, size, MEM_COMMIT, protection));
    }
    static void Protect(BYTE* page, DWORD protection)
    {
        // Not used afterwards, but VirtualProtect fails when it has nowhere to store the former
        // protection.
        DWORD old;
        VirtualProtect(page, PageSize(), protection, &old);
    }
    static size_t PageSize()
    {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        return system.dwPageSize;
    }
    const size_t size;

private:
    BYTE* Keep(BYTE* base)
    {
        if (base)
            taken.push_back(base);
        return base;
    }
    std::vector<BYTE*> taken;
};

ItemImageRequest RecordInDataSection;

int FunctionWhoseCodeIsAsked() { return 1; }

// The library's record may lie on a stack, a heap or a module's data section: written there.
// Anything else, whole or in part, is left alone, and a wrong address never crashes.
TEST_F(Tray, ImageRecordIsWrittenOnlyToWritableMemoryOfThisProcess)
{
    HIMAGELIST strip = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0);
    images.MenuImages = strip;
    const uint32_t untouched = 0xA5A5A5A5;
    // CmdHelp again, a request that is answered when the memory allows it. Each place gets a copy,
    // so one that was left alone still reads as this.
    const ItemImageRequest fresh{CmdHelp, untouched, untouched, untouched};
    TestPages pages;
    const size_t page = pages.size;

    ItemImageRequest onStack = fresh;
    ItemImageRequest* onHeap = new ItemImageRequest(fresh);
    RecordInDataSection = fresh;
    BYTE* readWrite = pages.Commit(pages.Reserve(1));
    BYTE* executable = pages.Commit(pages.Reserve(1), PAGE_EXECUTE_READWRITE);
    // Read-write, then a page only reserved: the record at the very end, or half over the edge.
    BYTE* endOfPage = pages.Commit(pages.Reserve(2));
    BYTE* beforeReserved = pages.Commit(pages.Reserve(2));
    // Read-write, then read-only.
    BYTE* beforeReadOnly = pages.Reserve(2);
    // Both pages start out writable although the second is to be read-only: a record is first laid
    // across the edge between them.
    pages.Commit(beforeReadOnly);
    pages.Commit(beforeReadOnly + page);
    BYTE* readOnly = pages.Commit(pages.Reserve(1));
    BYTE* guarded = pages.Commit(pages.Reserve(1));
    BYTE* noAccess = pages.Commit(pages.Reserve(1), PAGE_NOACCESS);
    BYTE* reserved = pages.Reserve(1);
    // Allocated without `pages`, which would release it a second time at the end. It is given back
    // before the requests are made, so the address no longer belongs to an allocation.
    BYTE* released = static_cast<BYTE*>(VirtualAlloc(nullptr, page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_TRUE(readWrite && executable && endOfPage && beforeReserved && beforeReadOnly && readOnly && guarded && noAccess &&
                reserved && released);
    VirtualFree(released, 0, MEM_RELEASE);

    auto at = [](BYTE* address) { return reinterpret_cast<ItemImageRequest*>(address); };
    // The record ends exactly with the page. With pages of 4096 bytes and a record of 16 it covers
    // 4080 to 4095, so a check that asked for one byte too many would refuse it wrongly.
    BYTE* atEndOfPage = endOfPage + page - sizeof(ItemImageRequest);
    // Eight bytes before the edge: the first two fields lie in the writable page and the last two
    // beyond it. A check of the first byte alone would take such a record for writable.
    BYTE* overTheEdge = beforeReserved + page - 8;
    BYTE* overIntoReadOnly = beforeReadOnly + page - 8;
    for (BYTE* place : {readWrite, executable, atEndOfPage, overIntoReadOnly, readOnly, guarded})
        memcpy(place, &fresh, sizeof fresh);
    // The second half lies in a page that is not committed, and writing the full record would
    // crash the test itself.
    memcpy(overTheEdge, &fresh, 8); // the half that exists
    // Protections change only after the records have been written, since the copies above need to
    // write to these pages.
    TestPages::Protect(beforeReadOnly + page, PAGE_READONLY);
    TestPages::Protect(readOnly, PAGE_READONLY);
    // The first access to a guard page raises an exception and removes the guard. From here on the
    // test must not read the page, which is why its case has 0 readable bytes.
    TestPages::Protect(guarded, PAGE_READWRITE | PAGE_GUARD);

    struct Case {
        const char* what;
        ItemImageRequest* address;
        bool answered;
        // 16 lets the test compare the four fields, 8 the first two, and 0 means that the place
        // must not be read at all.
        int readable; // bytes of the record that can be read, to see them untouched
    };
    // The last address is about overflow: 0xFFFFFFF8 plus 16 does not fit in 32 bits and wraps to
    // 8, so a check that compares start and end carelessly would see a small range.
    const Case cases[] = {
        {"on the stack", &onStack, true, 16},
        {"on the heap", onHeap, true, 16},
        {"in the data section", &RecordInDataSection, true, 16},
        {"a read-write page", at(readWrite), true, 16},
        {"a page that may also be run", at(executable), true, 16},
        {"the last bytes of a read-write page", at(atEndOfPage), true, 16},
        {"half over the edge into a reserved page", at(overTheEdge), false, 8},
        {"half over the edge into a read-only page", at(overIntoReadOnly), false, 16},
        {"a read-only page", at(readOnly), false, 16},
        {"a guard page", at(guarded), false, 0},
        {"a page of no access", at(noAccess), false, 0},
        {"reserved only", at(reserved), false, 0},
        {"given back", at(released), false, 0},
        {"code", reinterpret_cast<ItemImageRequest*>(reinterpret_cast<uintptr_t>(&FunctionWhoseCodeIsAsked)), false, 0},
        {"null", nullptr, false, 0},
        {"a small number", reinterpret_cast<ItemImageRequest*>(0x10), false, 0},
        {"past the top of the address space", reinterpret_cast<ItemImageRequest*>(0xFFFFFFF8u), false, 0},
    };
    // Asked in the one way that is answered, sent by the owning thread inside the library's menu.
    // What decides between the cases is then the address alone.
    WithLibraryMenuOpen(Delivery::NotifiedFromThread, [&](HWND owner) {
        for (const Case& c : cases)
            SendMessageA(owner, MenuImageMessage, 0, reinterpret_cast<LPARAM>(c.address));
    });
    for (const Case& c : cases) {
        if (c.answered) {
            EXPECT_EQ(static_cast<uint32_t>(MENU_IMAGE_LIST_ENTRY), c.address->imageKind) << c.what;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(strip), c.address->imageSource) << c.what;
            EXPECT_EQ(0u, c.address->imageIndex) << c.what;
        } else if (c.readable >= 8) {
            EXPECT_EQ(static_cast<uint32_t>(CmdHelp), c.address->commandId) << c.what;
            EXPECT_EQ(untouched, c.address->imageKind) << c.what;
            // A record of 8 readable bytes ends after imageKind, and reading on would fault.
            if (c.readable == 16) {
                EXPECT_EQ(untouched, c.address->imageSource) << c.what;
                EXPECT_EQ(untouched, c.address->imageIndex) << c.what;
            }
        }
    }
    MEMORY_BASIC_INFORMATION region{};
    // Asks the system about the page without touching it. Had the window read or written there,
    // the guard would be gone.
    VirtualQuery(guarded, &region, sizeof region);
    EXPECT_TRUE(region.Protect & PAGE_GUARD) << "the guard page was not touched";
    delete onHeap;
    ImageList_Destroy(strip);
}

// What any program may post to the alert window (a top-level window hears from the whole
// desktop): nothing is written, whatever the address, with or without the library's menu open.
TEST_F(Tray, PostedImageRequestsWriteNothing)
{
    HIMAGELIST strip = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0);
    images.MenuImages = strip;
    static ItemImageRequest record;
    TestPages pages;
    BYTE* noAccess = pages.Commit(pages.Reserve(1), PAGE_NOACCESS);
    // The first address is a record that could be written, so there only the way of arriving can
    // be the reason for a refusal. Writing to one of the others would crash or damage the process,
    // so for them getting to the next check is part of the result.
    const uintptr_t addresses[] = {
        reinterpret_cast<uintptr_t>(&record), 0, 1, 0x10, 0xFFFF, reinterpret_cast<uintptr_t>(noAccess),
        0x80000000u, 0xFFFFFFF0u,
    };
    auto postAll = [&](HWND window) {
        for (uintptr_t address : addresses) {
            record = ItemImageRequest{CmdHelp, 9, 9, 9};
            Deliver(window, Delivery::Posted, MenuImageMessage, 0, static_cast<LPARAM>(address), 5000);
            EXPECT_EQ(9u, record.imageKind) << "posted with address " << address;
        }
    };
    // First with no menu open, then inside the library's menu for each way the menu can have been
    // opened.
    postAll(AlertWindow);
    for (Delivery click : ClickDeliveries)
        WithLibraryMenuOpen(click, postAll);
    ImageList_Destroy(strip);
}

// ---- the stand-in library itself, loaded the way the plug-in loads it

class TrayWithLibrary : public Tray {
protected:
    void SetUp() override
    {
        Tray::SetUp();
        pluginFolder = FreshFolder("plugin");
        // The plug-in's module gets a folder of its own, so a test decides whether the library
        // lies beside it by copying it there or not.
        ASSERT_TRUE(CopyInto(pluginFolder, ResourceModuleBuilt, "plugin.dll"));
        pluginModule = LoadLibraryA((pluginFolder + "\\plugin.dll").c_str());
        ASSERT_NE(nullptr, pluginModule);
        // Kept because a test changes the current folder, which belongs to the whole process and
        // would carry over into later tests.
        GetCurrentDirectoryA(sizeof savedCwd, savedCwd);
    }
    void TearDown() override
    {
        // The order matters: Windows removes neither a folder that is current nor the file of a
        // module that is loaded. So the current folder is restored and the module freed before the
        // folder is deleted.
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

// Each request the window has handled, as the window left the record.
std::map<uint32_t, ItemImageRequest> ImageAnswersSeen;
// Global like the map of answers, since a hook procedure is given no context of its own.
HHOOK ImageAnswerHook;
// This kind of hook runs after the window procedure has returned, so the record already holds the
// answer. It reports sent messages and not posted ones, so the request posted during the menu does
// not get into the map.
LRESULT CALLBACK SeeImageAnswers(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* handled = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // The address is checked before anything is read through it. Other messages pass here too,
    // with an lParam that is no pointer, so the test for the message has to come first.
    if (code == HC_ACTION && handled->message == MenuImageMessage && handled->hwnd == AlertWindow &&
        IsWritableMemory(reinterpret_cast<const void*>(handled->lParam), sizeof(ItemImageRequest))) {
        const ItemImageRequest* request = reinterpret_cast<const ItemImageRequest*>(handled->lParam);
        // Keyed by command: when an item is asked for more than once, as by a redraw, the last
        // answer stays and the number of entries remains the number of items.
        ImageAnswersSeen[request->commandId] = *request;
    }
    return CallNextHookEx(ImageAnswerHook, code, wParam, lParam);
}

// The stand-in's menu drawn with the images the window gave it, however the click came; a
// request posted meanwhile gets nothing.
TEST_F(TrayWithLibrary, StandInShowsTheMenuWithItsImagesAndSendsTheCommand)
{
    ASSERT_TRUE(CopyInto(pluginFolder, MenuLibraryBuilt, "Fenwyx.dll"));
    paths.ModuleHandle = pluginModule;
    paths.MenuLibraryPresent = true;
    HIMAGELIST strip = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0);
    images.MenuImages = strip;
    const uintptr_t list = reinterpret_cast<uintptr_t>(strip), tray = reinterpret_cast<uintptr_t>(images.TrayIcon);
    // As the window leaves each request: the stand-in asks with the fields at zero.
    const std::map<uint32_t, ItemImageRequest> expected = {
        {CmdConfigure, {CmdConfigure, MENU_IMAGE_LIST_ENTRY, list, 1}},
        {CmdShowLog, {CmdShowLog, 0, 0, 0}},
        {CmdOutgoingCall, {CmdOutgoingCall, 0, 0, 0}},
        {CmdToggleStartup, {CmdToggleStartup, 0, 0, 0}},
        {CmdHelp, {CmdHelp, MENU_IMAGE_LIST_ENTRY, list, 0}},
        {CmdAbout, {CmdAbout, MENU_IMAGE_ICON, tray, 0}},
        {CmdExit, {CmdExit, 0, 0, 0}},
    };
    for (Delivery how : ClickDeliveries) {
        ImageAnswersSeen.clear();
        // Static, because the posted message carries its address and may be handled after the step
        // has returned.
        static ItemImageRequest posted;
        posted = ItemImageRequest{CmdHelp, 9, 9, 9};
        // Installed for this thread alone and removed after each click, so the answers in the map
        // belong to one menu.
        ImageAnswerHook = SetWindowsHookExA(WH_CALLWNDPROCRET, SeeImageAnswers, nullptr, GetCurrentThreadId());
        MenuSeen seen;
        TakeQueued(AlertWindow);
        // The first step reads the menu and posts a request, and the second picks an item. The
        // menu's loop can take the posted request in between. No EndMenu is needed, as choosing an
        // item closes the menu.
        RunModal([&] { DeliverTrayClick(AlertWindow, how, WM_RBUTTONDOWN); },
                    {[&] {
                         seen = ReadOpenMenu();
                         PostMessageA(AlertWindow, MenuImageMessage, 0, reinterpret_cast<LPARAM>(&posted));
                     },
                     [&] {
                         // The mnemonic of "Call &log...".
                         HWND menu = OpenMenuWindow();
                         if (menu)
                             PostMessageA(menu, WM_CHAR, 'l', 0);
                     }});
        UnhookWindowsHookEx(ImageAnswerHook);
        EXPECT_TRUE(seen.opened) << DeliveryName(how);
        EXPECT_TRUE(seen.ownerDrawn) << "drawn by the library, not by the system; " << DeliveryName(how);
        // Checked before the lookups below, which would add an empty entry for a missing command
        // and so hide that it was not asked for.
        ASSERT_EQ(expected.size(), ImageAnswersSeen.size()) << DeliveryName(how);
        for (const auto& item : expected) {
            const ItemImageRequest& answer = ImageAnswersSeen[item.first];
            EXPECT_EQ(item.second.imageKind, answer.imageKind) << item.first << ", " << DeliveryName(how);
            EXPECT_EQ(item.second.imageSource, answer.imageSource) << item.first << ", " << DeliveryName(how);
            EXPECT_EQ(item.second.imageIndex, answer.imageIndex) << item.first << ", " << DeliveryName(how);
        }
        EXPECT_EQ(9u, posted.imageKind) << "posted during the menu; " << DeliveryName(how);
        int commands = 0;
        for (const MSG& msg : TakeQueued(AlertWindow)) {
            // A request still in the queue would mean that the window never saw it. Its 9 above
            // would then prove nothing about posted requests being refused.
            EXPECT_NE(MenuImageMessage, msg.message) << "the posted request was dispatched by the menu's loop";
            if (msg.message == WM_COMMAND) {
                ++commands;
                // The letter posted to the menu chose the log. The command must reach the window
                // once, with no control behind it, hence the lParam of 0.
                EXPECT_EQ(static_cast<WPARAM>(CmdShowLog), msg.wParam);
                EXPECT_EQ(0, msg.lParam);
            }
        }
        EXPECT_EQ(1, commands) << DeliveryName(how);
    }
    ImageList_Destroy(strip);
    HMODULE library = GetModuleHandleA("Fenwyx.dll");
    ASSERT_NE(nullptr, library);
    char path[MAX_PATH] = "";
    GetModuleFileNameA(library, path, sizeof path);
    // Compared without regard to case, as Windows paths are. This shows that the library came from
    // the folder of the plug-in's module and not from elsewhere on the search path.
    EXPECT_EQ(0, lstrcmpiA((pluginFolder + "\\Fenwyx.dll").c_str(), path)) << path;
}

TEST_F(TrayWithLibrary, CopyInTheCurrentFolderIsNeverLoaded)
{
    // The library was there at load, and is gone from the plug-in's folder since; a copy
    // sits in the current folder.
    std::string planted = FreshFolder("planted");
    ASSERT_TRUE(CopyInto(planted, MenuLibraryBuilt, "Fenwyx.dll"));
    // The current folder is one of the places Windows searches for a library given by its bare
    // name. A load without the full path would find the copy here.
    SetCurrentDirectoryA(planted.c_str());
    paths.ModuleHandle = pluginModule;
    // Says the library is present although the plug-in's folder has none, so the plug-in does try
    // to load it and has to cope with the failure.
    paths.MenuLibraryPresent = true;
    MenuSeen seen = RightClick();
    EXPECT_TRUE(seen.opened) << "the system menu instead";
    EXPECT_FALSE(seen.ownerDrawn);
    // A bare name matches a module loaded from any folder, so this also requires that no earlier
    // test has left the library loaded.
    EXPECT_EQ(nullptr, GetModuleHandleA("Fenwyx.dll"));
    // Left before the folder is removed, since the current folder cannot be deleted.
    SetCurrentDirectoryA(savedCwd);
    RemoveFolder(planted);
}

} // namespace
