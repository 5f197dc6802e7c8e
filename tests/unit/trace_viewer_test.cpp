// The trace's hand-over to a viewer on a thread of its own, as the real viewer is a program of
// its own: a responsive viewer gets every line in order; one that hangs costs a line a short
// wait, after which the viewer is looked up once more; a closed one is not looked for again.
#include <gtest/gtest.h>
#include <windows.h>
#include <string.h>
#include <string>
#include <vector>
#include "frame/trace.h"
#include "frame/trace_line_plain.h"

namespace {

enum : UINT { WM_VIEWER_HANG = WM_APP + 1 };
enum { LIST_ID = 120 };

LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A "Dbs" window with its list box 120, on a thread that can be made to stop taking messages.
class Viewer {
public:
    Viewer()
    {
        ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
        WaitForSingleObject(ready, 5000);
    }
    ~Viewer()
    {
        Close();
        CloseHandle(ready);
        CloseHandle(release);
    }
    // The thread stops taking messages until Wake or Close.
    void Hang()
    {
        ResetEvent(release);
        PostMessageA(frame, WM_VIEWER_HANG, 0, reinterpret_cast<LPARAM>(this));
        Sleep(50);
    }
    void Wake() { SetEvent(release); }
    // Closes the window from its own thread, whether it hangs or not, and waits for the thread.
    void Close()
    {
        if (!thread)
            return;
        closing = true;
        PostMessageA(frame, WM_CLOSE, 0, 0);
        SetEvent(release);
        WaitForSingleObject(thread, 5000);
        CloseHandle(thread);
        thread = nullptr;
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char text[TRACE_LINE_SIZE] = "";
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            lines.push_back(text + (strlen(text) >= TRACE_STAMP_LENGTH ? TRACE_STAMP_LENGTH : 0));
        }
        return lines;
    }

    HWND frame = nullptr, list = nullptr;
    HANDLE release;
    bool closing = false;

private:
    static DWORD WINAPI Run(void* context)
    {
        auto* viewer = static_cast<Viewer*>(context);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ViewerProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "Dbs";
        RegisterClassA(&windowClass);
        viewer->frame = CreateWindowA("Dbs", "Trace", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        viewer->list = CreateWindowA("LISTBOX", nullptr, WS_CHILD, 0, 0, 300, 200, viewer->frame,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(LIST_ID)), GetModuleHandleA(nullptr),
                                     nullptr);
        SetEvent(viewer->ready);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0)
            DispatchMessageA(&msg);
        return 0;
    }

    HANDLE ready, thread;
};

LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VIEWER_HANG) {
        auto* viewer = reinterpret_cast<Viewer*>(lParam);
        WaitForSingleObject(viewer->release, INFINITE);
        if (viewer->closing)
            DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

DWORD TimedWrite(TraceSink& sink, const char* message)
{
    DWORD start = GetTickCount();
    sink.Write("%s", message);
    return GetTickCount() - start;
}

TEST(TraceViewer, AResponsiveViewerGetsEveryLineInOrder)
{
    Viewer viewer;
    TraceSink sink;
    ASSERT_EQ(viewer.list, sink.viewerList) << "found at creation";
    std::vector<std::string> sent;
    for (int i = 0; i < 200; ++i) {
        sent.push_back("line " + std::to_string(i) + std::string(i % 7, '%'));
        sink.Write("%s", sent.back().c_str());
    }
    EXPECT_EQ(sent, viewer.Lines());
    EXPECT_FALSE(sink.lookUpAgain);
}

TEST(TraceViewer, AHungViewerCostsALineAShortWaitAndIsLookedUpAgain)
{
    Viewer viewer;
    TraceSink sink;
    sink.Write("before");
    viewer.Hang();

    DWORD spent = TimedWrite(sink, "while it hangs");
    EXPECT_GE(spent + 20, static_cast<DWORD>(TRACE_HANDOVER_MS)) << "it was given its time";
    EXPECT_LT(spent, 1000u);
    EXPECT_TRUE(sink.lookUpAgain);
    spent = TimedWrite(sink, "still hangs");
    EXPECT_LT(spent, 1000u);

    viewer.Wake();
    sink.Write("after");
    EXPECT_FALSE(sink.lookUpAgain);
    EXPECT_EQ(viewer.list, sink.viewerList);
    // Lines that timed out are lost; none comes late, with a text that no longer exists.
    EXPECT_EQ((std::vector<std::string>{"before", "after"}), viewer.Lines());
}

// Past the system's hung threshold the hand-over gives up at once: a viewer that has hung for
// long costs the call's handling nothing more per line.
TEST(TraceViewer, AViewerHungForLongCostsALineNoWaitAtAll)
{
    Viewer viewer;
    TraceSink sink;
    viewer.Hang();
    const DWORD start = GetTickCount();
    while (!IsHungAppWindow(viewer.frame) && GetTickCount() - start < 15000)
        Sleep(100);
    ASSERT_TRUE(IsHungAppWindow(viewer.frame)) << "the system never counted the viewer as hung";

    enum { LINES = 5 };
    DWORD spent = 0;
    for (int i = 0; i < LINES; ++i)
        spent += TimedWrite(sink, "while it has hung for long");
    EXPECT_LT(spent, static_cast<DWORD>(TRACE_HANDOVER_MS)) << LINES << " lines took " << spent << " ms";
    viewer.Wake();
}

TEST(TraceViewer, AViewerStartedAfterATimeOutGetsTheNextLine)
{
    Viewer hung;
    TraceSink sink;
    hung.Hang();
    sink.Write("lost");
    ASSERT_TRUE(sink.lookUpAgain);
    hung.Close();

    Viewer fresh;
    sink.Write("found again");
    EXPECT_EQ(fresh.list, sink.viewerList);
    EXPECT_EQ((std::vector<std::string>{"found again"}), fresh.Lines());
}

TEST(TraceViewer, AClosedViewerIsNotLookedForAgain)
{
    auto* first = new Viewer;
    TraceSink sink;
    first->Close();
    delete first;
    DWORD spent = TimedWrite(sink, "to nobody");
    EXPECT_LT(spent, 100u) << "a closed viewer fails at once";
    EXPECT_FALSE(sink.lookUpAgain);

    Viewer later;
    sink.Write("unseen");
    EXPECT_TRUE(later.Lines().empty()) << "a viewer started later receives nothing";
}

} // namespace
