// The link-control library in dist/: its exports as the plug-in imports them, and a link that
// shows its text underlined in the colour it was given, takes the focus by keyboard and opens
// web and mail addresses only.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "../../tools/varnholtctln/link.h"

typedef BOOL(__stdcall* LinkInitProc)();
typedef HWND(__stdcall* LinkCreateProc)(HWND, int);
typedef BOOL(__stdcall* LinkSetColorsProc)(HWND, COLORREF, COLORREF);

class LinkLibrary : public testing::Test {
protected:
    void SetUp() override
    {
        library = LoadLibraryExA(MOH_DIST_DIR "/varnholtctln.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        ASSERT_NE(nullptr, library);
        init = reinterpret_cast<LinkInitProc>(GetProcAddress(library, MAKEINTRESOURCEA(101)));
        create = reinterpret_cast<LinkCreateProc>(GetProcAddress(library, "Link_Create"));
        setColors = reinterpret_cast<LinkSetColorsProc>(GetProcAddress(library, "Link_SetColors"));
        WNDCLASSA parentClass{};
        parentClass.lpfnWndProc = ParentProc;
        parentClass.hInstance = GetModuleHandleA(nullptr);
        parentClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        parentClass.lpszClassName = "LinkTestParent";
        RegisterClassA(&parentClass);
        parent = CreateWindowExA(0, "LinkTestParent", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
        opened.clear();
        label = CreateWindowExA(0, "STATIC", "", WS_CHILD, 20, 30, 200, 20, parent,
                                reinterpret_cast<HMENU>(500), nullptr, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(parent);
        UnregisterClassA("LinkTestParent", GetModuleHandleA(nullptr));
        FreeLibrary(library);
    }

    // The parent answers for the link: it records the address and opens nothing itself.
    static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(NM_CLICK)) {
            opened.push_back(reinterpret_cast<LinkOpenNotify*>(lParam)->address);
            return 1;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    static std::vector<std::string> opened;

    // Messages as a dialog's loop handles them: Tab, Enter and the rest through the dialog manager.
    void PumpAsDialog(int milliseconds)
    {
        DWORD end = GetTickCount() + milliseconds;
        do {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (IsDialogMessageA(parent, &msg))
                    continue;
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            Sleep(1);
        } while (static_cast<int>(end - GetTickCount()) > 0);
    }

    HWND NewLink(const char* address)
    {
        init();
        HWND link = create(parent, 500);
        SetWindowTextA(link, address);
        return link;
    }

    // The link's client area drawn on white, as rows of pixels.
    std::vector<std::vector<COLORREF>> Drawn(HWND link)
    {
        RECT client;
        GetClientRect(link, &client);
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        HGDIOBJ old = SelectObject(memory, bitmap);
        FillRect(memory, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SendMessageA(link, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        std::vector<std::vector<COLORREF>> rows(client.bottom, std::vector<COLORREF>(client.right));
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                rows[y][x] = GetPixel(memory, x, y);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return rows;
    }

    // The longest run of `color` along one pixel row of the drawn link.
    int LongestRowOf(HWND link, COLORREF color)
    {
        int longest = 0;
        for (const auto& row : Drawn(link)) {
            int run = 0;
            for (COLORREF pixel : row) {
                run = pixel == color ? run + 1 : 0;
                longest = run > longest ? run : longest;
            }
        }
        return longest;
    }

    bool DrawsIn(HWND link, COLORREF color) { return LongestRowOf(link, color) > 0; }

    HMODULE library = nullptr;
    LinkInitProc init = nullptr;
    LinkCreateProc create = nullptr;
    LinkSetColorsProc setColors = nullptr;
    HWND parent = nullptr;
    HWND label = nullptr;
};

std::vector<std::string> LinkLibrary::opened;

TEST_F(LinkLibrary, InitialisationIsExportedByOrdinalOnly)
{
    ASSERT_NE(nullptr, init);
    EXPECT_EQ(nullptr, GetProcAddress(library, "LinkInitialize"));
    EXPECT_TRUE(init());
    EXPECT_NE(nullptr, create);
    EXPECT_NE(nullptr, setColors);
}

TEST_F(LinkLibrary, LinkTakesThePlaceOfTheLabelAndShowsItsTextInTheGivenColour)
{
    ASSERT_TRUE(init && create && setColors);
    init();
    HWND link = create(parent, 500);
    ASSERT_NE(nullptr, link);
    RECT place;
    GetWindowRect(link, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(20, place.left);
    EXPECT_EQ(30, place.top);
    EXPECT_EQ(200, place.right - place.left);

    SetWindowTextA(link, "www.example.com");
    const COLORREF green = RGB(0, 160, 0);
    EXPECT_TRUE(setColors(link, green, green));
    EXPECT_TRUE(DrawsIn(link, green));
    EXPECT_FALSE(DrawsIn(link, RGB(0, 0, 255)));
}

TEST_F(LinkLibrary, ColoursAreRefusedForAWindowThatIsNoLink)
{
    ASSERT_TRUE(setColors);
    EXPECT_FALSE(setColors(label, RGB(1, 2, 3), RGB(1, 2, 3)));
    EXPECT_FALSE(setColors(nullptr, RGB(1, 2, 3), RGB(1, 2, 3)));
}

// The label's text is the caption; the address stays the window text. Underlined: one row
// of the colour runs along most of the caption.
TEST_F(LinkLibrary, ShowsTheLabelsTextUnderlined)
{
    ASSERT_TRUE(init && create && setColors);
    SetWindowTextA(label, "Visit us");
    HWND link = NewLink("https://www.example.com/");
    const COLORREF red = RGB(200, 0, 0);
    setColors(link, red, red);
    char text[256] = "";
    GetWindowTextA(link, text, sizeof text);
    EXPECT_STREQ("https://www.example.com/", text);
    HDC context = GetDC(link);
    HGDIOBJ previous = SelectObject(context, GetStockObject(DEFAULT_GUI_FONT));
    SIZE caption, address;
    GetTextExtentPoint32A(context, "Visit us", 8, &caption);
    GetTextExtentPoint32A(context, text, lstrlenA(text), &address);
    SelectObject(context, previous);
    ReleaseDC(link, context);
    const int underline = LongestRowOf(link, red);
    EXPECT_GE(underline, caption.cx * 8 / 10) << "an underline as long as the caption";
    EXPECT_LT(underline, address.cx * 8 / 10) << "the caption, not the address";
}

TEST_F(LinkLibrary, HasTheHandCursor)
{
    ASSERT_TRUE(init && create);
    HWND link = NewLink("https://www.example.com/");
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(LoadCursor(nullptr, IDC_HAND)), GetClassLongPtrA(link, GCLP_HCURSOR));
    EXPECT_EQ(TRUE, SendMessageA(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
}

TEST_F(LinkLibrary, TakesTheFocusByTabAndOpensOnEnterSpaceAndClick)
{
    ASSERT_TRUE(init && create);
    HWND button = CreateWindowExA(0, "BUTTON", "Before", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 60, 80, 24, parent,
                                  reinterpret_cast<HMENU>(10), nullptr, nullptr);
    HWND link = NewLink("https://www.example.com/");
    ShowWindow(parent, SW_SHOWNORMAL);
    SetFocus(button);
    PostMessageA(button, WM_KEYDOWN, VK_TAB, 0);
    PumpAsDialog(50);
    EXPECT_EQ(link, GetFocus()) << "Tab reaches the link";
    EXPECT_TRUE(opened.empty());

    PostMessageA(link, WM_KEYDOWN, VK_RETURN, 0);
    PumpAsDialog(50);
    PostMessageA(link, WM_KEYDOWN, VK_SPACE, 0);
    PumpAsDialog(50);
    PostMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    PumpAsDialog(50);
    EXPECT_EQ(3u, opened.size());

    // A press that is let go outside the link opens nothing.
    PostMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(-40, 3));
    PumpAsDialog(50);
    EXPECT_EQ(3u, opened.size());
}

// The address comes from a file anyone may edit: only web and mail addresses are opened,
// and only whole ones, with nothing a command line could split on.
TEST_F(LinkLibrary, OpensWebAndMailAddressesOnly)
{
    ASSERT_TRUE(init && create);
    static const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://www.example.com/", true},
        {"http://www.example.com/path?a=1&b=2", true},
        {"HTTPS://WWW.EXAMPLE.COM/", true},
        {"mailto:info@example.com", true},
        {"www.example.com", false},
        {"file:///C:/Windows/notepad.exe", false},
        {"C:\\Windows\\notepad.exe", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
        {"https://", false},
        {"https://example.com/\" --new-window", false},
        {"https://example.com/ x", false},
        {" https://example.com/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        HWND link = NewLink(c.address);
        opened.clear();
        SendMessageA(link, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_EQ(c.opens, opened.size() == 1) << c.address;
        if (c.opens && opened.size() == 1) {
            EXPECT_EQ(c.address, opened[0]);
        }
        DestroyWindow(link);
    }
}
