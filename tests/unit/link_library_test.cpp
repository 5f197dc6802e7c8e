// The stand-in link-control library in dist/: its exports as the plug-in imports them, and a
// link that shows its text in the colour it was given.
#include <gtest/gtest.h>
#include <windows.h>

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
        parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
        label = CreateWindowExA(0, "STATIC", "", WS_CHILD, 20, 30, 200, 20, parent,
                                reinterpret_cast<HMENU>(500), nullptr, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(parent);
        FreeLibrary(library);
    }

    // Whether any pixel of the link's client area, drawn on white, has `color`.
    bool DrawsIn(HWND link, COLORREF color)
    {
        RECT client;
        GetClientRect(link, &client);
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        HGDIOBJ old = SelectObject(memory, bitmap);
        FillRect(memory, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SendMessageA(link, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        bool found = false;
        for (int y = 0; y < client.bottom && !found; ++y)
            for (int x = 0; x < client.right && !found; ++x)
                found = GetPixel(memory, x, y) == color;
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return found;
    }

    HMODULE library = nullptr;
    LinkInitProc init = nullptr;
    LinkCreateProc create = nullptr;
    LinkSetColorsProc setColors = nullptr;
    HWND parent = nullptr;
    HWND label = nullptr;
};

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
