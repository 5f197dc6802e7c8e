// The tools' helper for acting inside a modal loop, which the tests of modal windows and the
// picture tool lean on: its steps run inside the loop, and a loop left open is ended, but
// only what the loop itself opened.
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "modal_loop.h"
#include "thread_windows.h"

namespace {

INT_PTR CALLBACK PlainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        DestroyWindow(dialog);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

// A visible modeless dialog of this thread, as the alert window is while a call waits.
HWND OpenModelessDialog()
{
    struct {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } dialog{};
    dialog.header.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    dialog.header.cx = 120;
    dialog.header.cy = 40;
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &dialog.header, nullptr, PlainDialogProc, 0);
}

int ShowBox(const char* text)
{
    return MessageBoxA(nullptr, text, "modal loop test", MB_OK);
}

} // namespace

TEST(ModalLoop, StepsRunInsideTheLoopInTurn)
{
    std::vector<std::string> seen;
    bool inside = false;
    const ModalRun run = RunModal([&] { ShowBox("steps"); },
                                  {[&] { seen.push_back("first"); },
                                   [&] {
                                       inside = !OpenDialogs().empty();
                                       seen.push_back("second");
                                   },
                                   [&] {
                                       seen.push_back("closes");
                                       for (HWND box : OpenDialogs())
                                           PostMessageA(box, WM_COMMAND, IDOK, 0);
                                   }});
    EXPECT_FALSE(run.forced);
    EXPECT_EQ(3u, run.stepsRun);
    EXPECT_EQ((std::vector<std::string>{"first", "second", "closes"}), seen);
    EXPECT_TRUE(inside) << "the box was open while the steps ran";
}

// A step that runs a loop of its own (here a RunModal of its own) ends before the next starts.
TEST(ModalLoop, AStepsOwnLoopEndsBeforeTheNextStep)
{
    std::vector<std::string> seen;
    const ModalRun outer = RunModal([&] { ShowBox("outer"); },
                                    {[&] {
                                         HWND outerBox = OpenDialogs().front();
                                         const ModalRun inner = RunModal([&] { ShowBox("inner"); },
                                                                         {[&] {
                                                                             seen.push_back("inner step");
                                                                             for (HWND box : OpenDialogs())
                                                                                 if (box != outerBox)
                                                                                     PostMessageA(box, WM_COMMAND, IDOK, 0);
                                                                         }});
                                         seen.push_back(inner.forced ? "inner forced" : "inner done");
                                     },
                                     [&] {
                                         seen.push_back("outer step");
                                         for (HWND box : OpenDialogs())
                                             PostMessageA(box, WM_COMMAND, IDOK, 0);
                                     }});
    EXPECT_FALSE(outer.forced);
    EXPECT_EQ((std::vector<std::string>{"inner step", "inner done", "outer step"}), seen);
}

// A dialog that takes longer than a tick to set up, and shows itself only once its loop runs:
// the first step still finds it on the screen.
INT_PTR CALLBACK SlowDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        Sleep(150);
    return PlainDialogProc(dialog, message, wParam, lParam);
}

TEST(ModalLoop, ADialogSlowToComeUpIsWaitedFor)
{
    struct {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } hidden{};
    hidden.header.style = WS_POPUP | WS_CAPTION; // shown by the dialog's loop, not at creation
    hidden.header.cx = 120;
    hidden.header.cy = 40;
    bool seen = false;
    const ModalRun run = RunModal(
        [&] { DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &hidden.header, nullptr, SlowDialogProc, 0); },
        {[&] {
            for (HWND dialog : OpenDialogs()) {
                seen = true;
                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            }
        }});
    EXPECT_TRUE(seen) << "the step ran before the dialog was shown";
    EXPECT_FALSE(run.forced);
}

// What stays open after the steps is ended: the box the loop opened, the popup menu; a dialog
// that was open before the loop (the alert window, say) is left as it was.
TEST(ModalLoop, ALoopLeftOpenIsEndedButNotWhatWasOpenBefore)
{
    HWND before = OpenModelessDialog();
    ASSERT_NE(nullptr, before);
    HWND owner = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "menu owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                                 nullptr, nullptr, nullptr);
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "item");
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"a message box", [] { ShowBox("left open"); }},
        {"a popup menu",
         [&] {
             SetForegroundWindow(owner);
             TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, owner, nullptr);
         }},
    };
    for (const Case& c : cases) {
        bool opened = false;
        const ModalRun run =
            RunModal(c.open, {[&] { opened = OpenMenuWindow() || OpenDialogs().size() > 1; }});
        EXPECT_TRUE(opened) << c.what;
        EXPECT_TRUE(run.forced) << c.what;
        EXPECT_TRUE(IsWindow(before) && IsWindowVisible(before)) << c.what << ": the dialog open before stays";
    }
    DestroyMenu(menu);
    DestroyWindow(owner);
    DestroyWindow(before);
}
