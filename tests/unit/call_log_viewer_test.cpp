// The call-log viewer: the selection rule, and the real viewer opened from the alert window
// over log files written here.
#include "rig.h"
#include "controller_rig.h"
#include "list_view.h"
#include "modal.h"
#include "tray_rig.h"
#include "tables.h"
#include "user_input.h"
#include "../../resources/ids.h"
#include "callerid/call_log.h"
#include "callerid/call_log_reader_plain.h"
#include "controller/connection.h"
#include "ui/call_log_layout_plain.h"
#include "ui/call_log_viewer.h"
#include "controller/call_state.h"
#include "frame/paths.h"
#include "ui/alert_window.h"
#include "ui/images.h"
#include <commctrl.h>
#include <string.h>
#include <functional>

using namespace rig;

namespace {

// Records with texts cut at their fields' ends, as the caller ID code cuts them.
IncomingCallRecord Caller(const char* name, const char* number, const char* date, const char* time)
{
    return plain::Record(name, number, date, time);
}

IncomingCallRecord Unterminated() { return plain::UnterminatedRecord(); }

std::vector<unsigned char> Bytes(const std::vector<IncomingCallRecord>& records)
{
    std::vector<unsigned char> bytes(records.size() * sizeof(IncomingCallRecord));
    if (!records.empty())
        memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

TEST(SelectionAnswerFor, ARowIsSelectedOnlyWithTheFocus)
{
    struct Case {
        unsigned changed, newState, oldState;
        bool loading;
        SelectionAnswer answer;
    };
    static const Case cases[] = {
        {LVIF_STATE, LVIS_SELECTED, 0, false, SelectionAnswer::Refuse},
        {LVIF_STATE, LVIS_SELECTED | LVIS_FOCUSED, 0, false, SelectionAnswer::Allow},
        {LVIF_STATE, LVIS_SELECTED | LVIS_FOCUSED, LVIS_FOCUSED, false, SelectionAnswer::Allow},
        {LVIF_STATE, LVIS_SELECTED, 0, true, SelectionAnswer::Allow},
        {LVIF_STATE, LVIS_SELECTED, LVIS_SELECTED, false, SelectionAnswer::None},
        {LVIF_STATE, 0, LVIS_SELECTED, false, SelectionAnswer::None},
        {LVIF_STATE, LVIS_FOCUSED, 0, false, SelectionAnswer::None},
        {LVIF_STATE, 0, LVIS_FOCUSED, false, SelectionAnswer::None},
        {LVIF_TEXT, LVIS_SELECTED, 0, false, SelectionAnswer::None},
        {LVIF_STATE | LVIF_TEXT, LVIS_SELECTED, 0, false, SelectionAnswer::Refuse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.answer, SelectionAnswerFor(c.changed, c.newState, c.oldState, c.loading))
            << c.changed << " " << c.newState << " " << c.oldState << " " << c.loading;
}

// ---- the real viewer

class Viewer : public Rig {
protected:
    void SetUp() override
    {
        Rig::SetUp();
        savedIcon = images.WindowIcon;
        callLogViewer.CallLogOpen = false;
    }
    void TearDown() override
    {
        images.WindowIcon = savedIcon;
        DeleteFileA(paths.CallLogPath);
        Rig::TearDown();
    }
    static void WriteLog(const std::vector<unsigned char>& bytes)
    {
        WriteWholeFile(paths.CallLogPath, std::string(bytes.begin(), bytes.end()));
    }
    // CmdShowLog to the alert window, `steps` done while the viewer is open; false when the
    // viewer had to be closed by force.
    static bool ShowLog(const std::vector<std::function<void()>>& steps)
    {
        return !RunModal([] { SendMessageA(AlertWindow, WM_COMMAND, CmdShowLog, 0); }, steps).forced;
    }
    static HWND List()
    {
        return GetDlgItem(DialogHolding(CallLogList), CallLogList);
    }
    static std::vector<std::vector<std::string>> Rows()
    {
        std::vector<std::vector<std::string>> rows;
        HWND list = List();
        int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int r = 0; r < count; ++r) {
            std::vector<std::string> row;
            for (int column = 0; column < 4; ++column)
                row.push_back(ListViewCellText(list, r, column));
            rows.push_back(row);
        }
        return rows;
    }
    static std::vector<std::string> Headings()
    {
        std::vector<std::string> headings;
        for (int i = 0; i < CALL_LOG_COLUMNS; ++i) {
            char text[256] = "";
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT;
            column.pszText = text;
            column.cchTextMax = sizeof text;
            SendMessageA(List(), LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
            headings.push_back(text);
        }
        return headings;
    }
    HICON savedIcon = nullptr;
};

typedef std::vector<std::string> Row;

INT_PTR CALLBACK TemplateOnly(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

TEST_F(Viewer, RowsInFileOrder)
{
    std::vector<IncomingCallRecord> nine, twelve;
    std::vector<Row> nineRows, twelveRows;
    for (int i = 0; i < 12; ++i) {
        std::string n = std::to_string(i);
        IncomingCallRecord record = Caller(("Caller " + n).c_str(), ("555000" + n).c_str(), "5/12/2026",
                                           (n + ":00 PM").c_str());
        Row row = {"5/12/2026", n + ":00 PM", "555000" + n, "Caller " + n};
        if (i < 9) {
            nine.push_back(record);
            nineRows.push_back(row);
        }
        twelve.push_back(record);
        twelveRows.push_back(row);
    }
    std::vector<unsigned char> short3419 = Bytes(twelve);
    short3419.resize(3419); // nine whole records and 341 bytes of the tenth

    struct Case {
        const char* what;
        bool file;
        std::vector<unsigned char> bytes;
        std::vector<Row> rows;
    };
    // A caller without a name is listed with the word for it; the file keeps the empty name.
    const std::string noName = Res(IDS_LOG_NO_NAME);
    ASSERT_FALSE(noName.empty());
    const Case cases[] = {
        {"no log file", false, {}, {}},
        {"an empty log file", true, {}, {}},
        {"three calls, newest first",
         true,
         Bytes({Caller("Jane Doe", "5551234567", "5/12/2026", "2:31 PM"), Caller("", "5559876543", "5/11/2026", "9:05 AM"),
                Caller("Unknown caller", "", "5/9/2026", "12:02 PM")}),
         {{"5/12/2026", "2:31 PM", "5551234567", "Jane Doe"},
          {"5/11/2026", "9:05 AM", "5559876543", noName},
          {"5/9/2026", "12:02 PM", "", "Unknown caller"}}},
        {"fields without their zero",
         true,
         Bytes({Unterminated(), Caller("After", "1", "1/1/2026", "1:00 AM")}),
         {{"12/31/20259", "11:59:59 PM", std::string(64, '5'), std::string(256, 'N')},
          {"1/1/2026", "1:00 AM", "1", "After"}}},
        {"3419 bytes: the incomplete last record is left out", true, short3419, nineRows},
        {"twelve records: all listed", true, Bytes(twelve), twelveRows},
    };
    for (const Case& c : cases) {
        DeleteFileA(paths.CallLogPath);
        if (c.file)
            WriteLog(c.bytes);
        std::vector<Row> rows;
        EXPECT_TRUE(ShowLog({[&] {
            rows = Rows();
            PostMessageA(DialogHolding(CallLogList), WM_COMMAND, IDCANCEL, 0);
        }})) << c.what;
        EXPECT_EQ(c.rows, rows) << c.what;
    }
}

// A call logged while the viewer is open (its modal loop lets the call end) shows at once, and
// the focus stays on the call it was on.
TEST_F(Viewer, ACallLoggedWhileOpenShowsAtOnce)
{
    WriteLog(Bytes({Caller("Jane Doe", "5551234567", "5/12/2026", "2:31 PM"),
                    Caller("John Roe", "5559876543", "5/11/2026", "9:05 AM")}));
    std::vector<Row> rows;
    int focused = -1;
    EXPECT_TRUE(ShowLog({[] {
                             LVITEMA focus{};
                             focus.stateMask = LVIS_FOCUSED;
                             focus.state = LVIS_FOCUSED;
                             SendMessageA(List(), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&focus));
                         },
                         [] {
                             callState.currentCall = Caller("Ada Byron", "5550000", "5/13/2026", "8:00 AM");
                             LogCurrentCall();
                             callState.currentCall = IncomingCallRecord{};
                         },
                         [&] {
                             rows = Rows();
                             focused = static_cast<int>(
                                 SendMessageA(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
                             PostMessageA(DialogHolding(CallLogList), WM_COMMAND, IDCANCEL, 0);
                         }}));
    EXPECT_EQ((std::vector<Row>{{"5/13/2026", "8:00 AM", "5550000", "Ada Byron"},
                                {"5/12/2026", "2:31 PM", "5551234567", "Jane Doe"},
                                {"5/11/2026", "9:05 AM", "5559876543", "John Roe"}}),
              rows);
    EXPECT_EQ(2, focused) << "still on John Roe's call";
}

TEST_F(Viewer, ColumnsHeadingsStylesFontIconAndGrowth)
{
    images.WindowIcon = LoadIconA(nullptr, IDI_APPLICATION);
    // The template's own geometry, before the viewer changes it.
    HWND plain = CreateDialogParamA(paths.ResourceModule, MAKEINTRESOURCEA(IDD_CALL_LOG), nullptr, TemplateOnly, 0);
    ASSERT_NE(nullptr, plain);
    auto geometry = [](HWND dialog, RECT* list, RECT* close, RECT* whole) {
        GetWindowRect(GetDlgItem(dialog, CallLogList), list);
        GetWindowRect(GetDlgItem(dialog, IDCANCEL), close);
        GetWindowRect(dialog, whole);
        for (RECT* r : {list, close})
            OffsetRect(r, -whole->left, -whole->top);
        OffsetRect(whole, -whole->left, -whole->top);
    };
    RECT listBefore, closeBefore, dialogBefore;
    geometry(plain, &listBefore, &closeBefore, &dialogBefore);
    DestroyWindow(plain);

    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    const int growth = CallLogGrows(version.dwPlatformId, version.dwMajorVersion) ? 30 : 0;

    RECT listAfter{}, closeAfter{}, dialogAfter{};
    int widths[4] = {}, expectedWidths[4] = {};
    std::vector<std::string> headings;
    bool headerShown = false;
    DWORD styles = 0;
    HGDIOBJ font = nullptr;
    LRESULT icon = 0;
    ShowLog({[&] {
        HWND viewer = DialogHolding(CallLogList);
        geometry(viewer, &listAfter, &closeAfter, &dialogAfter);
        for (int i = 0; i < 4; ++i)
            widths[i] = static_cast<int>(SendMessageA(List(), LVM_GETCOLUMNWIDTH, i, 0));
        headings = Headings();
        HWND header = reinterpret_cast<HWND>(SendMessageA(List(), LVM_GETHEADER, 0, 0));
        headerShown = header && IsWindowVisible(header);
        styles = static_cast<DWORD>(SendMessageA(List(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
        font = reinterpret_cast<HGDIOBJ>(SendMessageA(List(), WM_GETFONT, 0, 0));
        icon = SendMessageA(viewer, WM_GETICON, ICON_SMALL, 0);
        PostMessageA(viewer, WM_COMMAND, IDCANCEL, 0);
    }});
    HDC screen = GetDC(nullptr);
    CallLogColumnWidths(listBefore.right - listBefore.left, GetDeviceCaps(screen, LOGPIXELSX), expectedWidths);
    ReleaseDC(nullptr, screen);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expectedWidths[i], widths[i]) << "column " << i;
    const std::vector<std::string> expectedHeadings = {Res(IDS_LOG_DATE) + "  ", Res(IDS_LOG_TIME) + "  ",
                                                       Res(IDS_LOG_NUMBER) + "  ", Res(IDS_LOG_NAME) + "  "};
    EXPECT_EQ(expectedHeadings, headings);
    for (const std::string& heading : headings)
        EXPECT_NE(' ', heading[0]);
    EXPECT_TRUE(headerShown) << "the headings are shown";
    EXPECT_EQ(0x4420u, styles);
    EXPECT_EQ(GetStockObject(DEFAULT_GUI_FONT), font);
    EXPECT_EQ(reinterpret_cast<LRESULT>(images.WindowIcon), icon);
    EXPECT_EQ(30, growth) << "Wine reports a system of version 6 or later";
    EXPECT_EQ(listBefore.bottom - listBefore.top + growth, listAfter.bottom - listAfter.top);
    EXPECT_EQ(listBefore.right - listBefore.left, listAfter.right - listAfter.left);
    EXPECT_EQ(listBefore.top, listAfter.top);
    EXPECT_EQ(closeBefore.top + growth, closeAfter.top);
    EXPECT_EQ(closeBefore.left, closeAfter.left);
    EXPECT_EQ(closeBefore.bottom - closeBefore.top, closeAfter.bottom - closeAfter.top);
    EXPECT_EQ(dialogBefore.bottom + growth, dialogAfter.bottom);
    EXPECT_EQ(dialogBefore.right, dialogAfter.right);
}

// The rightmost column of pixels `text` inks when drawn from x = 0 in `font`, plus one: how wide
// it shows, which may be more than the width the font reports for it.
int InkWidth(HFONT font, const std::string& text)
{
    enum { W = 400, H = 60 };
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, W, -H, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, W, H};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), -1, &all, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    GdiFlush();
    int width = 0;
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if ((pixels[y * W + x] & 0xFFFFFF) != 0xFFFFFF && x + 1 > width)
                width = x + 1;
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return width;
}

// The header clips a heading to the width it measures for the text it was given (Wine's does);
// each heading must leave its letters that room in the list's font as it is at 96, 120 and
// 144 DPI. And the first row starts below the header, not under it.
TEST_F(Viewer, HeadingsShowWholeAndTheFirstRowBelowThem)
{
    WriteLog(Bytes({Caller("Jane Doe", "5551234567", "5/12/2026", "2:31 PM")}));
    std::vector<std::string> headings;
    LOGFONTA listFont{};
    RECT header{}, firstRow{LVIR_BOUNDS, 0, 0, 0};
    ASSERT_TRUE(ShowLog({[&] {
        HWND list = List();
        headings = Headings();
        HWND headerWindow = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
        GetWindowRect(headerWindow, &header);
        MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&header), 2);
        SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&firstRow));
        GetObjectA(reinterpret_cast<HGDIOBJ>(SendMessageA(headerWindow, WM_GETFONT, 0, 0)), sizeof listFont, &listFont);
        PostMessageA(DialogHolding(CallLogList), WM_COMMAND, IDCANCEL, 0);
    }}));
    EXPECT_GT(header.bottom, header.top) << "the header shows";
    EXPECT_GE(firstRow.top, header.bottom) << "the first row starts below the header";
    ASSERT_NE(0, listFont.lfHeight);
    // The German headings too, though the English resource module is the one loaded.
    std::vector<std::string> words = {"Datum", "Uhrzeit", "Nummer", "Name"};
    for (const std::string& heading : headings)
        words.push_back(heading.substr(0, heading.find_last_not_of(' ') + 1));
    for (int dpi : {96, 120, 144}) {
        LOGFONTA scaled = listFont;
        scaled.lfHeight = MulDiv(listFont.lfHeight, dpi, 96);
        HFONT font = CreateFontIndirectA(&scaled);
        HDC screen = GetDC(nullptr);
        HGDIOBJ old = SelectObject(screen, font);
        for (const std::string& word : words) {
            char set[256];
            CallLogHeading(word.c_str(), set, sizeof set);
            RECT measured{0, 0, 0, 0};
            DrawTextA(screen, set, -1, &measured, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_CALCRECT);
            EXPECT_GE(measured.right, InkWidth(font, word)) << "\"" << word << "\" at " << dpi << " DPI";
        }
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        DeleteObject(font);
    }
}

// The viewer opens with the keyboard on the first row, focused and selected; the selection then
// goes where the focus goes, by the keys or a click, and a program cannot select every row.
TEST_F(Viewer, TheSelectionGoesWithTheFocusFromTheFirstRow)
{
    WriteLog(Bytes({Caller("Jane Doe", "5551234567", "5/12/2026", "2:31 PM"),
                    Caller("John Roe", "5559876543", "5/11/2026", "9:05 AM"),
                    Caller("Ann Poe", "5550001111", "5/10/2026", "8:00 AM")}));
    struct Case {
        const char* what;
        std::function<void(HWND list)> act;
        int row; // focused and the one selected afterwards
    };
    const Case cases[] = {
        {"nothing", [](HWND) {}, 0},
        {"a click on the second row",
         [](HWND list) {
             RECT row{LVIR_BOUNDS, 0, 0, 0};
             SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
             LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
             PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
             PostMessageA(list, WM_LBUTTONUP, 0, at);
         },
         1},
        {"the arrow keys",
         [](HWND list) {
             for (WPARAM key : {VK_DOWN, VK_DOWN, VK_UP}) {
                 PostMessageA(list, WM_KEYDOWN, key, 0);
                 PostMessageA(list, WM_KEYUP, key, 0xC0000000);
             }
         },
         1},
        {"End",
         [](HWND list) {
             PostMessageA(list, WM_KEYDOWN, VK_END, 0);
             PostMessageA(list, WM_KEYUP, VK_END, 0xC0000000);
         },
         2},
        {"every row selected by a program",
         [](HWND list) {
             LVITEMA state{};
             state.stateMask = LVIS_SELECTED;
             state.state = LVIS_SELECTED;
             SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
         },
         0},
    };
    for (const Case& c : cases) {
        int selectedCount = -1, selected = -1, focused = -1;
        bool listHasFocus = false;
        EXPECT_TRUE(ShowLog({[&] {
                                 listHasFocus = GetFocus() == List();
                                 c.act(List());
                             },
                             [&] {
                                 selectedCount = static_cast<int>(SendMessageA(List(), LVM_GETSELECTEDCOUNT, 0, 0));
                                 selected = static_cast<int>(
                                     SendMessageA(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
                                 focused = static_cast<int>(
                                     SendMessageA(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
                                 PostMessageA(DialogHolding(CallLogList), WM_COMMAND, IDCANCEL, 0);
                             }}))
            << c.what;
        EXPECT_TRUE(listHasFocus) << c.what;
        EXPECT_EQ(1, selectedCount) << c.what;
        EXPECT_EQ(c.row, selected) << c.what;
        EXPECT_EQ(c.row, focused) << c.what;
    }
}

TEST_F(Viewer, ClosesOnCancelOnlyAndOpensOnce)
{
    struct Case {
        const char* what;
        std::function<void(HWND viewer)> close;
    };
    const Case cases[] = {
        {"Esc",
         [](HWND viewer) {
             HWND list = GetDlgItem(viewer, CallLogList);
             SetFocus(list);
             PostMessageA(list, WM_KEYDOWN, VK_ESCAPE, 0);
         }},
        {"the close button", [](HWND viewer) { PostMessageA(GetDlgItem(viewer, IDCANCEL), BM_CLICK, 0, 0); }},
        {"the close box", [](HWND viewer) { PostMessageA(viewer, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Case& c : cases) {
        int viewers = 0, afterCommandOne = 0;
        bool openWhileShown = false;
        bool closedByItself = ShowLog({
            [&] {
                openWhileShown = callLogViewer.CallLogOpen;
                // A second request while it is open returns at once.
                SendMessageA(AlertWindow, WM_COMMAND, CmdShowLog, 0);
                viewers = CountDialogsHolding(CallLogList);
                PostMessageA(DialogHolding(CallLogList), WM_COMMAND, IDOK, 0);
            },
            [&] {
                afterCommandOne = CountDialogsHolding(CallLogList);
                c.close(DialogHolding(CallLogList));
            },
        });
        EXPECT_TRUE(closedByItself) << c.what;
        EXPECT_TRUE(openWhileShown) << c.what;
        EXPECT_EQ(1, viewers) << c.what;
        EXPECT_EQ(1, afterCommandOne) << c.what << ": command 1 leaves the viewer open";
        EXPECT_FALSE(callLogViewer.CallLogOpen) << c.what;
        EXPECT_EQ(0, CountDialogsHolding(CallLogList)) << c.what;
    }
}

} // namespace

// By real keys: the label's access key takes the focus back to the list from the close button,
// and Esc closes the viewer.
TEST_F(Viewer, TheLabelsKeyFocusesTheListAndEscCloses)
{
    WriteLog(Bytes({Caller("Jane Doe", "5551234567", "5/12/2026", "2:31 PM")}));
    HWND afterTab = nullptr, afterAltC = nullptr, list = nullptr, close = nullptr;
    std::string error;
    const ModalRun run = RunModal([] { SendMessageA(AlertWindow, WM_COMMAND, CmdShowLog, 0); },
                                  {[&] {
                                       list = List();
                                       close = GetDlgItem(GetParent(list), IDCANCEL);
                                       SetForegroundWindow(DialogHolding(CallLogList));
                                       PressKey(VK_TAB, 0, &error);
                                   },
                                   [&] {
                                       afterTab = GetFocus();
                                       PressKey('C', MOD_ALT, &error);
                                   },
                                   [&] {
                                       afterAltC = GetFocus();
                                       PressKey(VK_ESCAPE, 0, &error);
                                   }});
    EXPECT_EQ("", error);
    EXPECT_FALSE(run.forced) << "Esc closed the viewer";
    EXPECT_EQ(close, afterTab);
    EXPECT_EQ(list, afterAltC);
}
