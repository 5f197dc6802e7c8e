// Clearing the screen for the alert, with real top-level windows in the Wine virtual desktop.
// PresentAlert minimizes every qualifying window of the desktop: each test destroys its own.
#include "rig.h"
#include "frame/paths.h"
#include "ui/alert_window.h"
#include "ui/foreground.h"
#include <algorithm>

using namespace rig;

class ForegroundTest : public Rig {
protected:
    void TearDown() override
    {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            DestroyWindow(*it);
        windows.clear();
        Rig::TearDown();
    }

    // A top-level window of `className` (registered here unless it is a system class);
    // with an owner it is a pop-up, whose GetParent is that owner.
    HWND Make(const char* className, const char* title, bool visible = true, HWND owner = nullptr)
    {
        if (_stricmp(className, "Button") != 0) {
            WNDCLASSA windowClass{};
            windowClass.lpfnWndProc = DefWindowProcA;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.lpszClassName = className;
            RegisterClassA(&windowClass); // already registered by an earlier test: fine
        }
        DWORD style = (owner ? WS_POPUP | WS_CAPTION : WS_OVERLAPPEDWINDOW) | (visible ? WS_VISIBLE : 0);
        HWND window = CreateWindowExA(0, className, title, style, 40, 40, 240, 120, owner, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(nullptr, window) << className << " " << title;
        windows.push_back(window);
        return window;
    }

    HWND App(const char* title) { return Make("MohTestApp", title); }

    static void Front(HWND window)
    {
        // In the test process Wine hands the foreground over; a background process may be refused.
        SetForegroundWindow(window);
        ASSERT_EQ(window, GetForegroundWindow());
    }

    static std::vector<std::string> Sorted(std::vector<std::string> lines)
    {
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    std::vector<HWND> windows;
};

TEST_F(ForegroundTest, ExcludesSidebarAndBrowserClassesAndSidebarChildren)
{
    HWND sidebar = Make("SideBar_AppBarWindow", "");
    HWND bullet = Make("SideBar_AppBarBullet", "");
    struct Case {
        const char* what;
        HWND window;
        bool excluded;
    };
    const Case cases[] = {
        {"no window", nullptr, false},
        {"application", App("Editor"), false},
        {"browser view, class in other case", Make("internet explorer_server", "Web"), true},
        {"sidebar", sidebar, true},
        {"sidebar bullet", bullet, true},
        {"child of the sidebar",
         CreateWindowA("Static", "", WS_CHILD, 0, 0, 5, 5, sidebar, nullptr, nullptr, nullptr), true},
        {"child of a bullet: only the sidebar counts as a parent",
         CreateWindowA("Static", "", WS_CHILD, 0, 0, 5, 5, bullet, nullptr, nullptr, nullptr), false},
        {"pop-up owned by the sidebar", Make("MohTestApp", "Flyout", true, sidebar), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.excluded, IsExcludedWindow(c.window)) << c.what;
}

TEST_F(ForegroundTest, MinimizesOnlyTheWindowsThatPassEveryRule)
{
    HWND sidebar = Make("SideBar_AppBarWindow", "Sidebar");
    HWND plainOwner = Make("MohTestApp", "", false);
    struct Case {
        const char* className;
        const char* title;
        bool visible;
        HWND owner;
        bool minimized;
    };
    const Case cases[] = {
        {"MohTestApp", "Notes", true, nullptr, true},
        {"MohTestApp", "", true, nullptr, false},
        {"MohTestApp", "Hidden tool", false, nullptr, false},
        {"MohTestApp", "Program Manager", true, nullptr, false},
        {"MohTestApp", "PROGRAMMER'S NOTES", true, nullptr, false},
        {"MohTestApp", "program", true, nullptr, false},
        {"MohTestApp", "Progra", true, nullptr, true},
        {"MohTestApp", "My Program", true, nullptr, true},
        {"Button", "Loose button", true, nullptr, false},
        {"Internet Explorer_Server", "Web view", true, nullptr, false},
        {"SideBar_AppBarBullet", "Bullet", true, nullptr, false},
        {"MohTestApp", "Gadget flyout", true, sidebar, false},
        {"MohTestApp", "Owned tool", true, plainOwner, true},
        {"MohTestApp", "Ovira Modem on Hold", true, nullptr, false},
        {"MohTestApp", "OVIRA MODEM ON HOLD", true, nullptr, true},
        {"MohTestApp", "Ovira Modem on Hold 2", true, nullptr, true},
    };
    std::vector<HWND> made;
    std::vector<std::string> expected{"Minimize foreground window Editor"};
    for (const Case& c : cases) {
        made.push_back(Make(c.className, c.title, c.visible, c.owner));
        if (c.minimized)
            expected.push_back(std::string("Minimize window ") + c.title + "," + c.className);
    }
    HWND editor = App("Editor");
    expected.push_back("Minimize window Editor,MohTestApp");
    Front(editor);

    PresentAlert();

    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(cases[i].minimized, IsIconic(made[i]) != FALSE) << "\"" << cases[i].title << "\"";
    EXPECT_FALSE(IsIconic(sidebar));
    EXPECT_TRUE(IsIconic(editor));
    std::vector<std::string> lines = TraceLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("Minimize foreground window Editor", lines.back()) << "the walk ends before it";
    EXPECT_SEQUENCE(Sorted(lines), Sorted(expected));
    EXPECT_TRUE(IsWindowVisible(AlertWindow));
    EXPECT_EQ(AlertWindow, GetForegroundWindow());
}

TEST_F(ForegroundTest, AlertAlreadyInFrontClearsNothingAndRestoresNothing)
{
    HWND editor = App("Editor");
    ShowWindow(AlertWindow, SW_SHOWNORMAL);
    Front(AlertWindow);
    PresentAlert();
    EXPECT_EQ(nullptr, foreground.SavedForeground);
    EXPECT_FALSE(IsIconic(editor));
    EXPECT_EQ(AlertWindow, GetForegroundWindow());
    EXPECT_SEQUENCE(TraceLines(), {});

    DismissAlert();
    EXPECT_FALSE(IsWindowVisible(AlertWindow));
    EXPECT_FALSE(IsIconic(editor));
}

TEST_F(ForegroundTest, ExcludedForegroundClearsNothingAndRestoresNothing)
{
    HWND sidebar = Make("SideBar_AppBarWindow", "Sidebar");
    const struct {
        const char* what;
        HWND window;
    } cases[] = {
        {"browser view", Make("Internet Explorer_Server", "Web view")},
        {"sidebar bullet", Make("SideBar_AppBarBullet", "Bullet")},
        {"sidebar", sidebar},
        {"pop-up of the sidebar", Make("MohTestApp", "Gadget flyout", true, sidebar)},
    };
    HWND editor = App("Editor");
    for (const auto& c : cases) {
        ClearTimeline();
        Front(c.window);
        PresentAlert();
        EXPECT_EQ(nullptr, foreground.SavedForeground) << c.what;
        EXPECT_FALSE(IsIconic(editor)) << c.what;
        EXPECT_SEQUENCE(TraceLines(), {});
        EXPECT_EQ(AlertWindow, GetForegroundWindow()) << c.what;
        DismissAlert();
        EXPECT_FALSE(IsWindowVisible(AlertWindow)) << c.what;
        EXPECT_FALSE(IsIconic(editor)) << c.what;
    }
}

TEST_F(ForegroundTest, NoForegroundWindowClearsAllAndRestoresNothing)
{
    HWND editor = Make("MohTestApp", "Editor", false);
    HWND vanishing = App("Vanishing");
    Front(vanishing);
    // Wine leaves no foreground window when the foreground window hides and no other
    // window can take over; the editor is shown afterwards without being activated.
    ShowWindow(vanishing, SW_HIDE);
    ShowWindow(editor, SW_SHOWNA);
    ASSERT_EQ(nullptr, GetForegroundWindow());

    PresentAlert();
    EXPECT_TRUE(IsIconic(editor));
    EXPECT_EQ(nullptr, foreground.SavedForeground);
    EXPECT_SEQUENCE(TraceLines(), {"Minimize window Editor,MohTestApp"});

    DismissAlert();
    EXPECT_TRUE(IsIconic(editor));
    EXPECT_FALSE(IsWindowVisible(AlertWindow));
}

TEST_F(ForegroundTest, RememberedWindowClosedWhileTheAlertIsUp)
{
    HWND other = App("Other");
    HWND editor = App("Editor");
    Front(editor);
    PresentAlert();
    ASSERT_EQ(editor, foreground.SavedForeground);
    DestroyWindow(editor);

    DismissAlert();
    EXPECT_EQ(nullptr, foreground.SavedForeground);
    EXPECT_TRUE(IsIconic(other)) << "only the remembered window is ever restored";
    EXPECT_FALSE(IsWindowVisible(AlertWindow));
}

TEST_F(ForegroundTest, GivesTheRememberedWindowBackInItsState)
{
    const struct {
        const char* what;
        const char* className;
        const char* title;
        int show;
        bool zoomed, iconic, front;
        bool walkMinimizes;
    } cases[] = {
        {"normal", "MohTestApp", "Editor", SW_SHOWNORMAL, false, false, true, true},
        {"maximized", "MohTestApp", "Editor", SW_SHOWMAXIMIZED, true, false, true, true},
        {"minimized", "MohTestApp", "Editor", SW_SHOWMINIMIZED, false, true, false, true},
        // Left in place by the walk, so still maximized when the alert goes: shown maximized
        // again, not restored to its normal size.
        {"maximized, titled Program...", "MohTestApp", "Program Editor", SW_SHOWMAXIMIZED, true, false, true, false},
        {"maximized, of class Button", "Button", "Editor", SW_SHOWMAXIMIZED, true, false, true, false},
    };
    for (const auto& c : cases) {
        ClearTimeline();
        HWND editor = Make(c.className, c.title);
        HWND other = App("Other");
        Front(editor);
        ShowWindow(editor, c.show);
        ASSERT_EQ(editor, GetForegroundWindow()) << c.what;

        PresentAlert();
        EXPECT_EQ(editor, foreground.SavedForeground) << c.what;
        EXPECT_EQ(c.zoomed, foreground.SavedZoomed) << c.what;
        EXPECT_EQ(c.iconic, foreground.SavedIconic) << c.what;
        EXPECT_EQ(c.walkMinimizes || c.iconic, IsIconic(editor) != FALSE) << c.what;
        EXPECT_EQ(AlertWindow, GetForegroundWindow()) << c.what;

        DismissAlert();
        EXPECT_FALSE(IsWindowVisible(AlertWindow)) << c.what;
        EXPECT_EQ(c.zoomed, IsZoomed(editor) != FALSE) << c.what;
        EXPECT_EQ(c.iconic, IsIconic(editor) != FALSE) << c.what;
        // Hiding the alert lets the system activate the next window in z-order, which under
        // Wine is the minimized editor itself: only the restored states can be checked here.
        if (c.front) {
            EXPECT_EQ(editor, GetForegroundWindow()) << c.what;
        }
        EXPECT_TRUE(IsIconic(other)) << c.what;
        EXPECT_EQ(nullptr, foreground.SavedForeground) << c.what;
        DestroyWindow(other);
        DestroyWindow(editor);
        windows.clear();
    }
}

TEST_F(ForegroundTest, TracesTheWalkThenTheRememberedWindow)
{
    HWND editor = App("Editor");
    Front(editor);
    PresentAlert();
    EXPECT_SEQUENCE(TraceLines(), {"Minimize window Editor,MohTestApp", "Minimize foreground window Editor"});
}

TEST_F(ForegroundTest, ForgetsAForegroundWindowTitledLikeTheProduct)
{
    // A second copy of the plug-in's window: neither minimized nor given the foreground back.
    HWND twin = App("Ovira Modem on Hold");
    Front(twin);
    PresentAlert();
    EXPECT_EQ(nullptr, foreground.SavedForeground);
    EXPECT_FALSE(IsIconic(twin));
    EXPECT_SEQUENCE(TraceLines(), {});
}

// The windows among `these` from front to back.
static std::vector<HWND> FrontToBack(const std::vector<HWND>& these)
{
    std::vector<HWND> order;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
        if (std::find(these.begin(), these.end(), w) != these.end())
            order.push_back(w);
    return order;
}

// With "RestoreWindows" on, what the walk minimized comes back after the call, stacked as it
// was, and the remembered window ends in front; what the user had minimized, and what the user
// brought back or closed meanwhile, is left as it is. Off (the default) only the remembered
// window comes back. A second alert over the first forgets the remembered window; given back,
// it still comes back in front.
TEST_F(ForegroundTest, GivesBackTheWindowsTheWalkMinimizedWhenAskedTo)
{
    const struct {
        const char* setting; // null: no key
        bool presentTwice;
        bool givenBack;
    } cases[] = {{nullptr, false, false}, {"0", false, false}, {"1", false, true}, {"1", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "no key") + (c.presentTwice ? ", presented twice" : ""));
        if (c.setting)
            SetIni("MOH", "RestoreWindows", c.setting);
        HWND mail = App("Mail");
        HWND sheet = App("Spreadsheet");
        HWND wide = App("Wide browser");
        ShowWindow(wide, SW_SHOWMAXIMIZED);
        HWND parked = App("Parked by the user");
        ShowWindow(parked, SW_MINIMIZE);
        HWND back = App("Brought back meanwhile");
        HWND closed = App("Closed meanwhile");
        HWND editor = App("Editor");
        Front(editor);
        const std::vector<HWND> stacked = FrontToBack({mail, sheet, wide});
        // One trace line each as it comes back, back to front; not for the one the user brings
        // back meanwhile.
        std::vector<std::string> restored;
        for (HWND w : FrontToBack({mail, sheet, wide, editor})) {
            char title[64] = "";
            GetWindowTextA(w, title, sizeof title);
            restored.insert(restored.begin(), std::string("Restore window ") + title + ",MohTestApp");
        }

        PresentAlert();
        for (HWND w : {mail, sheet, wide, parked, back, closed, editor})
            ASSERT_TRUE(IsIconic(w)) << w;
        if (c.presentTwice)
            PresentAlert(); // over the alert itself: minimizes nothing, forgets the remembered one
        ShowWindow(back, SW_SHOWMAXIMIZED);
        DestroyWindow(closed);

        ClearTimeline();
        DismissAlert();
        if (c.givenBack)
            EXPECT_SEQUENCE(TraceLines(), restored);
        else
            EXPECT_SEQUENCE(TraceLines(), {});
        EXPECT_EQ(!c.givenBack, IsIconic(mail) != FALSE);
        EXPECT_EQ(!c.givenBack, IsIconic(sheet) != FALSE);
        EXPECT_EQ(!c.givenBack, IsIconic(wide) != FALSE);
        EXPECT_EQ(c.givenBack, IsZoomed(wide) != FALSE) << "it comes back maximized";
        EXPECT_TRUE(IsIconic(parked)) << "the user's own minimized window";
        EXPECT_TRUE(IsZoomed(back)) << "the user's own choice meanwhile";
        if (c.givenBack) {
            EXPECT_EQ(stacked, FrontToBack({mail, sheet, wide})) << "stacked as before";
            EXPECT_EQ(editor, FrontToBack({editor, mail, sheet, wide, back}).front()) << "the remembered one on top";
        }
        EXPECT_FALSE(IsIconic(editor));
        EXPECT_EQ(editor, GetForegroundWindow());
        EXPECT_EQ(0, walked.Count) << "forgotten after the call";
        for (HWND w : windows)
            DestroyWindow(w);
        windows.clear();
        EraseIni("MOH", "RestoreWindows");
    }
}

// A program whose window has stopped answering: its thread made the window, then sleeps.
struct HungProgram {
    HWND window = nullptr;
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = nullptr;

    static DWORD WINAPI Run(void* parameter)
    {
        HungProgram* program = static_cast<HungProgram*>(parameter);
        program->window = CreateWindowExA(0, "MohTestApp", "Hung Program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60,
                                          240, 120, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetEvent(program->ready);
        WaitForSingleObject(program->release, INFINITE); // takes no message meanwhile
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        DestroyWindow(program->window);
        return 0;
    }
    void Start()
    {
        thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
        WaitForSingleObject(ready, 5000);
    }
    ~HungProgram()
    {
        SetEvent(release);
        if (thread) {
            WaitForSingleObject(thread, 5000);
            CloseHandle(thread);
        }
        CloseHandle(ready);
        CloseHandle(release);
    }
};

// A hung window must not stop the alert and its countdowns: it is minimized and restored
// without waiting for it, and its title is read without asking it; so also when it is one of
// the windows given back after the call.
TEST_F(ForegroundTest, AHungProgramDoesNotHoldUpTheAlert)
{
    HWND another = App("Another Program"); // also registers the class
    for (bool remembered : {true, false}) {
        SCOPED_TRACE(remembered ? "the hung window in front" : "the hung window given back");
        SetIni("MOH", "RestoreWindows", remembered ? "0" : "1");
        ShowWindow(another, SW_SHOWNORMAL);
        HungProgram hung;
        hung.Start();
        ASSERT_NE(nullptr, hung.window);
        SetForegroundWindow(remembered ? hung.window : another);
        ClearTimeline();

        DWORD start = GetTickCount();
        PresentAlert();
        DWORD presented = GetTickCount() - start;
        EXPECT_LT(presented, 1000u) << "PresentAlert waited for the hung window";
        std::vector<std::string> lines = TraceLines();
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "Minimize window Hung Program,MohTestApp"));
        EXPECT_TRUE(IsWindowVisible(AlertWindow));

        start = GetTickCount();
        DismissAlert();
        EXPECT_LT(GetTickCount() - start, 1000u) << "DismissAlert waited for the hung window";
    }
}
