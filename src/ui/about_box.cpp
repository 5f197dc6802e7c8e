// The about box: its texts from "aboutn.ini", and the guard that keeps it to one.
#include "about_box.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "controls.h"
#include "images.h"

AboutBox aboutBox{};

enum { VERSION_SIZE = 64 };

BOOL OnAboutInit(HWND dialog)
{
    if (images.WindowIcon)
        SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(images.WindowIcon));
    char about[PATH_SIZE];
    PathBesideModule(about, sizeof about, paths.ModuleHandle, "aboutn.ini");
    char text[STRING_SIZE];
    ReadProfileText(about, "Ovira.exe", "Title", "", text, sizeof text);
    SetWindowTextA(dialog, text);
    ReadProfileText(about, "Reserved", "ProductName", "", text, sizeof text);
    SetDlgItemTextA(dialog, ProductNameText, text);
    char version[VERSION_SIZE];
    ReadProfileText(about, "Reserved", "ProductVersion", "", version, sizeof version);
    FormatResString(text, sizeof text, IDS_ABOUT_VERSION, version);
    SetDlgItemTextA(dialog, ProductVersionText, text);
    ReadProfileText(about, "Reserved", "LegalCopyright", "", text, sizeof text);
    SetDlgItemTextA(dialog, LegalNoticeText, text);
    return TRUE;
}

INT_PTR CALLBACK AboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnAboutInit(dialog);
    case WM_COMMAND:
        // Cancel is also Esc and the close box; the box's one button carries its id.
        if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

INT_PTR ShowAbout(HWND owner)
{
    if (aboutBox.AboutBoxOpen)
        return 0;
    aboutBox.AboutBoxOpen = true;
    const INT_PTR result = DialogBoxParamA(paths.ResourceModule, MAKEINTRESOURCEA(IDD_ABOUT), owner, AboutBoxProc, 0);
    aboutBox.AboutBoxOpen = false;
    return result;
}
