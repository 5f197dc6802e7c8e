// The splash: its layout arithmetic as a plain function (its colours are tested in
// tests/plain), then the real windows in both forms over pictures and settings of the test's own.
#include "rig.h"
#include "modal.h"
#include "plugin_folder.h"
#include "user_input.h"
#include "../../resources/ids.h"
#include "frame/link_library.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/attention.h"
#include "ui/splash.h"
#include "ui/window_math.h"
#include <string.h>
#include <utility>

using namespace rig;

TEST(CenteredPosition, CentresOnTheAreaAndKeepsATopLevelWindowOnTheScreen)
{
    static const struct {
        const char* what;
        int width, height;
        PlainRect area;
        bool child;
        PlainPoint expected;
    } cases[] = {
        {"400 x 300 picture on 1024 x 768", 402, 302, {0, 0, 1024, 768}, false, {311, 233}},
        {"larger than the screen", 1100, 900, {0, 0, 1024, 768}, false, {0, 0}},
        {"wider only", 1100, 100, {0, 0, 1024, 768}, false, {0, 334}},
        {"on a visible owner", 200, 100, {100, 100, 500, 400}, false, {200, 200}},
        {"owner near the right edge", 100, 100, {900, 0, 1100, 200}, false, {924, 50}},
        {"owner off the left edge", 100, 100, {-300, 0, -100, 200}, false, {0, 50}},
        {"child: no screen rule", 300, 20, {0, 0, 200, 100}, true, {-50, 40}},
        {"odd sizes truncate", 3, 3, {0, 0, 10, 10}, false, {3, 3}},
    };
    for (const auto& c : cases) {
        const PlainPoint place = CenteredPosition(c.width, c.height, c.area, 1024, 768, c.child);
        EXPECT_EQ(c.expected.x, place.x) << c.what;
        EXPECT_EQ(c.expected.y, place.y) << c.what;
    }
}

TEST(SplashOptionLayout, PutsOkAndTheCheckBoxOnTheBottomRowInTheirOrder)
{
    // A 402 x 335 dialog, OK 75 x 23, the check box 17 high and wanting 160 pixels.
    const SplashOptionPlaces okLeft = SplashOptionLayout(SplashOptionRow{402, 335, 75, 23, 160, 17, true, 96});
    EXPECT_EQ(5, okLeft.ok.left);
    EXPECT_EQ(80, okLeft.ok.right);
    EXPECT_EQ(82, okLeft.check.left);
    EXPECT_EQ(377, okLeft.check.right);
    const SplashOptionPlaces okRight = SplashOptionLayout(SplashOptionRow{402, 335, 75, 23, 160, 17, false, 96});
    EXPECT_EQ(302, okRight.ok.left);
    EXPECT_EQ(377, okRight.ok.right);
    EXPECT_EQ(5, okRight.check.left);
    EXPECT_EQ(300, okRight.check.right);
    for (const SplashOptionPlaces& places : {okLeft, okRight}) {
        EXPECT_EQ(328, places.ok.bottom);
        EXPECT_EQ(305, places.ok.top);
        EXPECT_EQ(328, places.check.bottom);
        EXPECT_EQ(311, places.check.top);
    }
}

// The picture keeps its pixels at every DPI while the button and the text grow: the margins
// grow with the DPI, and the far one gives way to a text that would otherwise be cut.
TEST(SplashOptionLayout, MarginsFollowTheDpiAndTheFarOneGivesWayToTheText)
{
    static const struct {
        const char* what;
        int okWidth, checkWidth, dpi;
        PlainRect ok, check; // OK right of the check box
    } cases[] = {
        {"144 DPI, room to spare", 112, 160, 144, {252, 301, 364, 324}, {8, 307, 249, 324}},
        {"144 DPI, a long text", 112, 260, 144, {271, 301, 383, 324}, {8, 307, 268, 324}},
        {"144 DPI, longer than the row", 112, 400, 144, {282, 301, 394, 324}, {8, 307, 279, 324}},
        {"120 DPI, exactly its room", 94, 268, 120, {277, 303, 371, 326}, {6, 309, 274, 326}},
        {"no DPI known: as at 96", 75, 160, 0, {302, 305, 377, 328}, {5, 311, 300, 328}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SplashOptionPlaces places =
            SplashOptionLayout(SplashOptionRow{402, 335, c.okWidth, 23, c.checkWidth, 17, false, c.dpi});
        for (const auto& pair : {std::make_pair(c.ok, places.ok), std::make_pair(c.check, places.check)}) {
            EXPECT_EQ(pair.first.left, pair.second.left);
            EXPECT_EQ(pair.first.top, pair.second.top);
            EXPECT_EQ(pair.first.right, pair.second.right);
            EXPECT_EQ(pair.first.bottom, pair.second.bottom);
        }
    }
}

namespace {

struct LinkCalls {
    HWND parent = nullptr;
    int id = 0;
    HWND link = nullptr;
    std::vector<COLORREF> colors;
} linkCalls;

HWND __stdcall RecordLinkCreate(HWND parent, int id)
{
    linkCalls.parent = parent;
    linkCalls.id = id;
    linkCalls.link = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id + 1000)), nullptr, nullptr);
    return linkCalls.link;
}

BOOL __stdcall RecordLinkColors(HWND, COLORREF normal, COLORREF visited)
{
    linkCalls.colors.push_back(normal);
    linkCalls.colors.push_back(visited);
    return TRUE;
}

} // namespace

class SplashTest : public Rig {
protected:
    void SetUp() override
    {
        Rig::SetUp();
        RegisterSplashClass();
        savedLink = linkLibrary;
        linkLibrary.Link_Create = nullptr;
        linkLibrary.Link_SetColors = nullptr;
        linkCalls = LinkCalls{};
    }
    void TearDown() override
    {
        for (HWND dialog = DialogHolding(HideSplashCheck); dialog; dialog = DialogHolding(HideSplashCheck))
            DestroyWindow(dialog);
        while (HWND splash = Splash())
            DestroyWindow(splash);
        linkLibrary = savedLink;
        settings.ShowButton = 0;
        Rig::TearDown();
    }
    static HWND Splash() { return ThreadWindowOfClass("Logon"); }
    static HWND OptionDialog() { return DialogHolding(HideSplashCheck); }
    // Splash settings: seconds, wanted, and a picture of the given size as "logon.bmp".
    void Want(const char* seconds, const char* display, int width = 400, int height = 300)
    {
        SetIni("Reserved", "LogonTime", seconds);
        SetIni("Reserved", "LogonDisplay", display);
        if (width)
            plugin.Write("logon.bmp", BitmapFile(width, height, 24));
    }
    // A link to the address in the colour of the settings' Red, Green and Blue, made through
    // the recorders.
    void WantLink(const char* red, const char* green, const char* blue)
    {
        SetIni("Reserved", "URL", "https://www.example.com/");
        SetIni("Reserved", "Red", red);
        SetIni("Reserved", "Green", green);
        SetIni("Reserved", "Blue", blue);
        linkLibrary.Link_Create = RecordLinkCreate;
        linkLibrary.Link_SetColors = RecordLinkColors;
    }
    void Start(int showButton, HWND owner = nullptr)
    {
        settings.ShowButton = showButton;
        ShowStartupSplash(owner);
    }
    PluginFolder plugin;
    LinkControlLibrary savedLink{};
};

TEST_F(SplashTest, PlainSplashTakesItsPictureSizeAndTheMiddleOfTheScreen)
{
    static const struct {
        int width, height;
        RECT expected;
    } cases[] = {
        {400, 300, {311, 233, 713, 535}},
        {1100, 900, {0, 0, 1102, 902}},
    };
    for (const auto& c : cases) {
        Want("5", "1", c.width, c.height);
        Start(0);
        HWND splash = Splash();
        ASSERT_NE(nullptr, splash) << c.width;
        const RECT place = ScreenRectOf(splash);
        EXPECT_EQ(c.expected.left, place.left) << c.width;
        EXPECT_EQ(c.expected.top, place.top) << c.width;
        EXPECT_EQ(c.expected.right, place.right) << c.width;
        EXPECT_EQ(c.expected.bottom, place.bottom) << c.width;
        EXPECT_EQ(static_cast<LONG>(WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
                  GetWindowLongA(splash, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
        EXPECT_EQ(static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_BORDER), GetWindowLongA(splash, GWL_STYLE) &
                                                                              (WS_POPUP | WS_VISIBLE | WS_BORDER | WS_CHILD));
        EXPECT_EQ(nullptr, GetWindow(splash, GW_OWNER));
        DestroyWindow(splash);
        EXPECT_EQ(nullptr, splashPicture.SplashBitmap) << "the picture goes with the window";
        EXPECT_EQ(nullptr, splashPicture.SplashPalette);
    }
}

// A name with a backslash is opened as it stands, a relative one against the current folder.
TEST_F(SplashTest, PictureNamedWithABackslashIsOpenedAsItStands)
{
    Want("5", "1", 0);
    plugin.Write("elsewhere.bmp", BitmapFile(100, 50, 24));
    char savedFolder[MAX_PATH];
    GetCurrentDirectoryA(sizeof savedFolder, savedFolder);
    SetCurrentDirectoryA(plugin.Folder().c_str());
    for (const std::string& name : {plugin.Path("elsewhere.bmp"), std::string(".\\elsewhere.bmp")}) {
        SetIni("Reserved", "LogonFile", name.c_str());
        Start(0);
        HWND splash = Splash();
        ASSERT_NE(nullptr, splash) << name;
        const RECT place = ScreenRectOf(splash);
        EXPECT_EQ(102, place.right - place.left) << name;
        DestroyWindow(splash);
    }
    SetIni("Reserved", "LogonFile", "elsewhere.bmp");
    Start(0);
    EXPECT_NE(nullptr, Splash()) << "a bare name from the plug-in's folder";
    SetCurrentDirectoryA(savedFolder);
}

TEST_F(SplashTest, ShowsNothingWhenNotWantedOrWithoutItsPicture)
{
    static const struct {
        const char* what;
        const char* seconds;
        const char* display;
        bool picture;
        bool dialogWithoutPicture; // the option form
    } cases[] = {
        {"LogonTime 0", "0", "1", true, false},
        {"LogonDisplay 0", "5", "0", true, false},
        {"no LogonTime", nullptr, "1", true, false},
        {"picture missing", "5", "1", false, true},
    };
    for (int showButton : {0, 1}) {
        for (const auto& c : cases) {
            EraseIni("Reserved", "LogonTime");
            Want(c.seconds ? c.seconds : "", c.display, 0);
            if (!c.seconds)
                EraseIni("Reserved", "LogonTime");
            if (c.picture)
                plugin.Write("logon.bmp", BitmapFile(40, 30, 24));
            else
                DeleteFileA(plugin.Path("logon.bmp").c_str());
            Start(showButton);
            EXPECT_EQ(nullptr, Splash()) << c.what << ", ShowButton " << showButton;
            HWND dialog = OptionDialog();
            EXPECT_EQ(showButton && c.dialogWithoutPicture, dialog != nullptr) << c.what << ", ShowButton " << showButton;
            if (dialog)
                DestroyWindow(dialog);
        }
    }
}

TEST_F(SplashTest, PaletteIsTheBitmapsColoursOrTheHalftonePalette)
{
    const std::vector<uint32_t> colors = {0x000080, 0x008000, 0x800000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00,
                                          0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x102030, 0x405060,
                                          0x708090, 0xA0B0C0};
    plugin.Write("sixteen.bmp", BitmapFile(16, 4, 4, colors));
    ASSERT_TRUE(LoadSplashBitmap(plugin.Path("sixteen.bmp").c_str()));
    ASSERT_NE(nullptr, splashPicture.SplashPalette);
    PALETTEENTRY entries[300];
    ASSERT_EQ(256u, GetPaletteEntries(splashPicture.SplashPalette, 0, 300, entries));
    for (size_t i = 0; i < colors.size(); ++i)
        EXPECT_EQ(colors[i], RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue)) << "entry " << i;
    for (int i = 16; i < 256; ++i)
        ASSERT_EQ(0u, RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue)) << "entry " << i;
    DeleteObject(splashPicture.SplashBitmap);
    DeleteObject(splashPicture.SplashPalette);

    plugin.Write("true.bmp", BitmapFile(16, 4, 24));
    ASSERT_TRUE(LoadSplashBitmap(plugin.Path("true.bmp").c_str()));
    HDC screen = GetDC(nullptr);
    HPALETTE halftone = CreateHalftonePalette(screen);
    ReleaseDC(nullptr, screen);
    PALETTEENTRY expected[300];
    const UINT count = GetPaletteEntries(halftone, 0, 300, expected);
    ASSERT_EQ(count, GetPaletteEntries(splashPicture.SplashPalette, 0, 300, entries));
    EXPECT_EQ(0, memcmp(expected, entries, count * sizeof(PALETTEENTRY)));
    DeleteObject(halftone);
    DeleteObject(splashPicture.SplashBitmap);
    DeleteObject(splashPicture.SplashPalette);

    EXPECT_FALSE(LoadSplashBitmap(plugin.Path("missing.bmp").c_str()));
    EXPECT_EQ(nullptr, splashPicture.SplashBitmap);
    EXPECT_EQ(nullptr, splashPicture.SplashPalette);
}

TEST_F(SplashTest, PlainSplashClosesOnItsTimerAndOnAClick)
{
    Want("1", "1");
    Start(0);
    ASSERT_NE(nullptr, Splash());
    Pump(700);
    EXPECT_NE(nullptr, Splash()) << "still there before its second is up";
    Pump(1000);
    EXPECT_EQ(nullptr, Splash()) << "gone after LogonTime";

    Want("60", "1");
    Start(0);
    HWND splash = Splash();
    ASSERT_NE(nullptr, splash);
    PostMessageA(splash, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Pump(50);
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_EQ(nullptr, splashPicture.SplashBitmap);
    EXPECT_EQ("1", GetIni("Reserved", "LogonDisplay")) << "the plain form writes nothing";
}

TEST_F(SplashTest, PutsTheLabelAndTheLinkOnThePicture)
{
    Want("5", "1");
    WantLink("300", "-1", "514");
    SetIni("Reserved", "URLName", "Visit us on the web");
    SetIni("Reserved", "URLx", "12");
    SetIni("Reserved", "URLy", "260");
    Start(0);
    HWND splash = Splash();
    ASSERT_NE(nullptr, splash);

    HWND label = GetDlgItem(splash, UrlLabel);
    ASSERT_NE(nullptr, label);
    char text[256] = "";
    GetWindowTextA(label, text, sizeof text);
    EXPECT_STREQ("Visit us on the web", text);
    EXPECT_FALSE(GetWindowLongA(label, GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(GetWindowLongA(label, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    const RECT place = ClientRectIn(splash, label);
    EXPECT_EQ(12, place.left);
    EXPECT_EQ(260, place.top);
    // Room for the whole caption in the font the link draws with.
    HDC context = GetDC(splash);
    HGDIOBJ previous = SelectObject(context, GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent;
    GetTextExtentPoint32A(context, "Visit us on the web", 19, &extent);
    SelectObject(context, previous);
    ReleaseDC(splash, context);
    EXPECT_GE(place.right - place.left, extent.cx);
    EXPECT_GE(place.bottom - place.top, extent.cy);

    EXPECT_EQ(splash, linkCalls.parent);
    EXPECT_EQ(UrlLabel, linkCalls.id);
    GetWindowTextA(linkCalls.link, text, sizeof text);
    EXPECT_STREQ("https://www.example.com/", text);
    EXPECT_EQ((std::vector<COLORREF>{0x02FF2C, 0x02FF2C}), linkCalls.colors)
        << "one call, with the colour for both states";
}

static bool highContrast;
static bool ReportHighContrast() { return highContrast; }

// Under high contrast the link takes the system's link colour, at once when the setting or the
// colours change while the splash is up, and its own again when high contrast goes off.
TEST_F(SplashTest, LinkTakesTheSystemsLinkColourUnderHighContrast)
{
    Want("5", "1");
    WantLink("44", "255", "2");
    const COLORREF own = 0x02FF2C, system = GetSysColor(COLOR_HOTLIGHT);
    ASSERT_NE(own, system);
    attention.HighContrast = ReportHighContrast;
    highContrast = true;
    Start(0);
    HWND splash = Splash();
    ASSERT_NE(nullptr, splash);
    EXPECT_EQ((std::vector<COLORREF>{system, system}), linkCalls.colors) << "made under high contrast";
    struct {
        const char* what;
        bool on;
        UINT message;
        WPARAM wParam;
        COLORREF expected;
    } rows[] = {
        {"high contrast off", false, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, own},
        {"colours changed, high contrast on", true, WM_SYSCOLORCHANGE, 0, system},
        {"colours changed, high contrast off", false, WM_SYSCOLORCHANGE, 0, own},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        highContrast = row.on;
        linkCalls.colors.clear();
        UpdateWindow(splash);
        SendMessageA(splash, row.message, row.wParam, 0);
        EXPECT_EQ((std::vector<COLORREF>{row.expected, row.expected}), linkCalls.colors);
        EXPECT_TRUE(GetUpdateRect(splash, nullptr, FALSE)) << "not repainted";
    }
    linkCalls.colors.clear();
    SendMessageA(splash, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_TRUE(linkCalls.colors.empty()) << "another setting changes nothing";
    DestroyWindow(splash);
    EXPECT_EQ(nullptr, splashPicture.SplashLink);
}

TEST_F(SplashTest, OptionDialogCarriesThePictureWithItsRowBelow)
{
    Want("60", "1");
    HWND owner = CreateWindowExA(0, "static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    Start(1, owner);
    HWND dialog = OptionDialog();
    ASSERT_NE(nullptr, dialog);
    HWND splash = Splash();
    ASSERT_NE(nullptr, splash);
    EXPECT_EQ(dialog, GetWindow(splash, GW_OWNER));
    EXPECT_EQ(owner, GetWindow(dialog, GW_OWNER));
    EXPECT_TRUE(GetWindowLongA(splash, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

    const RECT picture = ScreenRectOf(splash);
    const RECT outer = ScreenRectOf(dialog);
    HWND ok = GetDlgItem(dialog, IDOK), check = GetDlgItem(dialog, HideSplashCheck);
    const RECT okPlace = ClientRectIn(dialog, ok), checkPlace = ClientRectIn(dialog, check);
    const int okHeight = okPlace.bottom - okPlace.top;
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    EXPECT_EQ(311, picture.left) << "centred on the screen, the dialog being hidden then";
    EXPECT_EQ(picture.left, outer.left);
    EXPECT_EQ(picture.top, outer.top);
    EXPECT_EQ(picture.right - picture.left, width);
    EXPECT_EQ(picture.bottom - picture.top + okHeight + 10, height);
    // The template has the check box left of OK.
    EXPECT_EQ(height - 7, okPlace.bottom);
    EXPECT_EQ(height - 7, checkPlace.bottom);
    EXPECT_EQ(width - 25, okPlace.right);
    EXPECT_EQ(5, checkPlace.left);
    EXPECT_EQ(okPlace.left - 2, checkPlace.right);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, SplashHiddenControl)));
    EXPECT_TRUE(IsWindowVisible(dialog));
    DestroyWindow(dialog);
    EXPECT_FALSE(IsWindow(splash)) << "the splash goes with its dialog";
    DestroyWindow(owner);
}

// Esc closes the dialog as OK does: both write the check again.
TEST_F(SplashTest, OptionDialogWritesTheCheckAtOnceAndOnOkOrEsc)
{
    for (int close : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(close == IDOK ? "OK" : "Esc");
        Want("60", "1");
        Start(1);
        HWND dialog = OptionDialog();
        ASSERT_NE(nullptr, dialog);
        SendDlgItemMessageA(dialog, HideSplashCheck, BM_CLICK, 0, 0);
        EXPECT_EQ("0", GetIni("Reserved", "LogonDisplay")) << "ticked: written at once";
        SendDlgItemMessageA(dialog, HideSplashCheck, BM_CLICK, 0, 0);
        EXPECT_EQ("1", GetIni("Reserved", "LogonDisplay")) << "unticked again";
        SendDlgItemMessageA(dialog, HideSplashCheck, BM_CLICK, 0, 0);
        SetIni("Reserved", "LogonDisplay", "7");
        SendMessageA(dialog, WM_COMMAND, close, 0);
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(nullptr, Splash());
        EXPECT_EQ("0", GetIni("Reserved", "LogonDisplay")) << "closing writes it again";

        Start(1);
        EXPECT_EQ(nullptr, OptionDialog()) << "the next start shows no splash";
    }
}

TEST_F(SplashTest, AClickOnThePictureIsTheDialogsOk)
{
    Want("60", "1");
    Start(1);
    HWND dialog = OptionDialog();
    ASSERT_NE(nullptr, dialog);
    SetIni("Reserved", "LogonDisplay", "7");
    PostMessageA(Splash(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Pump(50);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ("1", GetIni("Reserved", "LogonDisplay"));
}

TEST_F(SplashTest, OptionDialogClosesOnItsTimerWithoutWriting)
{
    Want("1", "7");
    Start(1);
    HWND dialog = OptionDialog();
    ASSERT_NE(nullptr, dialog);
    Pump(700);
    EXPECT_TRUE(IsWindow(dialog)) << "still open before its second is up";
    Pump(1000);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(nullptr, Splash());
    EXPECT_EQ("7", GetIni("Reserved", "LogonDisplay"));
}

// The splash's procedure is the plug-in's, which the host may unload after the shut-down: the
// shut-down takes down either form (the option dialog belongs to the host's window, not to the
// alert window) and the class with it.
TEST_F(SplashTest, ShutDownTakesDownEitherFormAndTheClass)
{
    HWND host = CreateWindowExA(0, "static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    for (int showButton : {0, 1}) {
        Want("60", "1");
        RegisterSplashClass();
        Start(showButton, host);
        HWND splash = Splash();
        HWND dialog = OptionDialog();
        ASSERT_NE(nullptr, splash) << "ShowButton " << showButton;
        EXPECT_EQ(showButton != 0, dialog != nullptr) << "ShowButton " << showButton;
        ShutDown();
        EXPECT_FALSE(IsWindow(splash)) << "ShowButton " << showButton;
        EXPECT_FALSE(dialog && IsWindow(dialog)) << "ShowButton " << showButton;
        EXPECT_EQ(nullptr, splashPicture.SplashBitmap) << "ShowButton " << showButton;
        WNDCLASSA info;
        EXPECT_FALSE(GetClassInfoA(paths.ResourceModule, "Logon", &info)) << "ShowButton " << showButton;
        EXPECT_EQ(nullptr, AlertWindow);
        CreateAlert();
    }
    // A splash the user closed before the shut-down: nothing left to take down.
    RegisterSplashClass();
    Start(0);
    ASSERT_NE(nullptr, Splash());
    PostMessageA(Splash(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Pump(50);
    ASSERT_EQ(nullptr, Splash());
    ShutDown();
    WNDCLASSA info;
    EXPECT_FALSE(GetClassInfoA(paths.ResourceModule, "Logon", &info));
    DestroyWindow(host);
}

// The option dialog is modeless in the plug-in's loop, which hands it its keys. Shown in
// CreateMOH's order (the hidden alert dialog, created after it, takes the activation), it is
// then made the active window with the focus frame on its first control: the access key ticks
// the box, Enter or Esc closes it. Real keys, pumped as CreateMOH's loop pumps them.
TEST_F(SplashTest, OptionDialogTakesItsKeysInThePluginsLoop)
{
    const auto pump = [](DWORD ms) {
        const DWORD end = GetTickCount() + ms;
        while (static_cast<LONG>(end - GetTickCount()) > 0) {
            MSG msg;
            if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                Sleep(5);
                continue;
            }
            if (!TakeSplashOptionKeys(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    };
    for (WORD close : {VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(close == VK_RETURN ? "Enter" : "Esc");
        DestroyWindow(AlertWindow);
        Want("60", "1");
        Start(1);
        HWND dialog = OptionDialog();
        ASSERT_NE(nullptr, dialog);
        CreateAlert();
        FocusSplashOption();
        pump(100);
        EXPECT_EQ(dialog, GetForegroundWindow());
        EXPECT_EQ(GetDlgItem(dialog, HideSplashCheck), GetFocus());
        EXPECT_FALSE(SendMessageA(dialog, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) << "the focus frame shows";
        char name[256] = "";
        GetWindowTextA(dialog, name, sizeof name);
        EXPECT_STREQ(paths.ProductTitle, name) << "the name a screen reader reads";
        std::string error;
        EXPECT_TRUE(PressKey('D', MOD_ALT, &error)) << error;
        pump(200);
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, HideSplashCheck));
        EXPECT_EQ("0", GetIni("Reserved", "LogonDisplay"));
        EXPECT_TRUE(PressKey(close, 0, &error)) << error;
        pump(200);
        EXPECT_FALSE(IsWindow(dialog));
    }
}

// The plain splash has no keys to take: the option dialog's activation is not given to it.
TEST_F(SplashTest, PlainSplashIsNotActivatedAgain)
{
    HWND user = CreateWindowExA(0, "static", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    Want("60", "1");
    Start(0);
    ASSERT_NE(nullptr, Splash());
    SetForegroundWindow(user);
    FocusSplashOption();
    EXPECT_EQ(user, GetForegroundWindow());
    DestroyWindow(user);
}
