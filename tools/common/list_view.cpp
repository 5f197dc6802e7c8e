// Reading a list view's cells.
#include "list_view.h"
#include <commctrl.h>

std::string ListViewCellText(HWND list, int row, int column)
{
    wchar_t wide[512] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = wide;
    item.cchTextMax = 512;
    if (list)
        SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    char text[1024] = "";
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}
