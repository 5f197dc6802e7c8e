// High contrast for the pictures: the desktop's colours set to a black high-contrast scheme and
// the plug-in told that high contrast is on, then both put back. Wine cannot switch high
// contrast itself on, so the seam stands in for the setting and SetSysColors for the scheme.
// Windows also leaves the visual styles while high contrast is on; Wine's own theme would
// draw tabs, headers and pages in its colours, so it is switched off. Wine does not bring it
// back within the process and keeps it off in the prefix's registry: these pictures come last,
// and scripts/render-dialogs.sh switches the theme on again after each run.
#include "render.h"
#include "ui/attention.h"
#include <uxtheme.h>

namespace {

struct SchemeColour {
    int index;
    COLORREF colour;
};

// White text on black, cyan selection, green grey text, yellow links, as the system's
// "High Contrast Black" has them.
const SchemeColour HighContrastBlack[] = {
    {COLOR_WINDOW, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
    {COLOR_WINDOWFRAME, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(0, 0, 0)},
    {COLOR_BTNTEXT, RGB(255, 255, 255)},
    {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
    {COLOR_3DLIGHT, RGB(255, 255, 255)},
    {COLOR_BTNSHADOW, RGB(128, 128, 128)},
    {COLOR_3DDKSHADOW, RGB(255, 255, 255)},
    {COLOR_HIGHLIGHT, RGB(26, 235, 255)},
    {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},
    {COLOR_GRAYTEXT, RGB(63, 242, 63)},
    {COLOR_HOTLIGHT, RGB(255, 255, 0)},
    {COLOR_MENU, RGB(0, 0, 0)},
    {COLOR_MENUTEXT, RGB(255, 255, 255)},
    {COLOR_MENUBAR, RGB(0, 0, 0)},
    {COLOR_MENUHILIGHT, RGB(26, 235, 255)},
    {COLOR_INFOBK, RGB(0, 0, 0)},
    {COLOR_INFOTEXT, RGB(255, 255, 255)},
    {COLOR_SCROLLBAR, RGB(0, 0, 0)},
    {COLOR_ACTIVECAPTION, RGB(128, 0, 128)},
    {COLOR_GRADIENTACTIVECAPTION, RGB(128, 0, 128)},
    {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
    {COLOR_INACTIVECAPTION, RGB(0, 128, 0)},
    {COLOR_GRADIENTINACTIVECAPTION, RGB(0, 128, 0)},
    {COLOR_INACTIVECAPTIONTEXT, RGB(255, 255, 255)},
    {COLOR_ACTIVEBORDER, RGB(255, 255, 0)},
    {COLOR_INACTIVEBORDER, RGB(255, 255, 255)},
    {COLOR_APPWORKSPACE, RGB(0, 0, 0)},
    {COLOR_BACKGROUND, RGB(0, 0, 0)},
};
enum { SCHEME_SIZE = sizeof HighContrastBlack / sizeof HighContrastBlack[0] };

COLORREF DesktopColours[SCHEME_SIZE];
bool SchemeOn;

bool AlwaysHighContrast() { return true; }

void SetColours(const COLORREF* colours)
{
    INT indexes[SCHEME_SIZE];
    for (int i = 0; i < SCHEME_SIZE; ++i)
        indexes[i] = HighContrastBlack[i].index;
    if (!SetSysColors(SCHEME_SIZE, indexes, colours))
        Fail("the desktop's colours");
}

} // namespace

bool HighContrastPictures() { return SchemeOn; }

void UseHighContrast(bool on)
{
    if (on == SchemeOn)
        return;
    SchemeOn = on;
    COLORREF colours[SCHEME_SIZE];
    for (int i = 0; i < SCHEME_SIZE; ++i) {
        if (on)
            DesktopColours[i] = GetSysColor(HighContrastBlack[i].index);
        colours[i] = on ? HighContrastBlack[i].colour : DesktopColours[i];
    }
    // The seam first: the colours' change reaches open windows as WM_SYSCOLORCHANGE, and they
    // must then find high contrast on (or off again).
    attention.HighContrast = on ? AlwaysHighContrast : AttentionSeams{}.HighContrast;
    // Wine puts the colours from before its theme back when the theme goes: the scheme's are
    // set after it.
    if (on)
        EnableTheming(FALSE);
    SetColours(colours);
}
