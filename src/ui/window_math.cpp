// Window arithmetic without windows (see window_math.h).
#include "window_math.h"

int ButtonCentringShift(int leftMargin, int rightMargin)
{
    return leftMargin - (leftMargin + rightMargin) / 2;
}

static int KeepOnScreen(int position, int size, int screenSize)
{
    if (position < 0 || size > screenSize)
        return 0;
    return position < screenSize - size ? position : screenSize - size;
}

PlainPoint CenteredPosition(int width, int height, const PlainRect& area, int screenWidth, int screenHeight,
                            bool child)
{
    PlainPoint place{area.left + (area.right - area.left - width) / 2,
                     area.top + (area.bottom - area.top - height) / 2};
    if (!child) {
        place.x = KeepOnScreen(place.x, width, screenWidth);
        place.y = KeepOnScreen(place.y, height, screenHeight);
    }
    return place;
}

PlainPoint CenteredWithin(int width, int height, const PlainRect& area)
{
    PlainPoint place = CenteredPosition(width, height, area, 0, 0, true);
    if (place.x < area.left)
        place.x = area.left;
    if (place.y < area.top)
        place.y = area.top;
    return place;
}

int ScaleForDpi(int pixelsAt96, int dpi)
{
    return dpi > 0 ? (pixelsAt96 * dpi + 48) / 96 : pixelsAt96;
}

SplashOptionPlaces SplashOptionLayout(const SplashOptionRow& row)
{
    enum { NEAR_EDGE = 5, FAR_EDGE = 25, BOTTOM_EDGE = 7, GAP = 2 };
    const int nearEdge = ScaleForDpi(NEAR_EDGE, row.dpi);
    const int gap = ScaleForDpi(GAP, row.dpi);
    // The far margin gives way, down to the near one, before the check box's text is cut.
    int farEdge = ScaleForDpi(FAR_EDGE, row.dpi);
    const int room = row.dialogWidth - nearEdge - farEdge - row.okWidth - gap;
    if (row.checkWidth > room)
        farEdge -= row.checkWidth - room;
    if (farEdge < nearEdge)
        farEdge = nearEdge;
    const int bottom = row.dialogHeight - ScaleForDpi(BOTTOM_EDGE, row.dpi);
    SplashOptionPlaces places{};
    places.ok.top = bottom - row.okHeight;
    places.ok.bottom = bottom;
    places.check.top = bottom - row.checkHeight;
    places.check.bottom = bottom;
    if (row.okLeft) {
        places.ok.left = nearEdge;
        places.ok.right = nearEdge + row.okWidth;
        places.check.left = places.ok.right + gap;
        places.check.right = row.dialogWidth - farEdge;
    } else {
        places.ok.right = row.dialogWidth - farEdge;
        places.ok.left = places.ok.right - row.okWidth;
        places.check.left = nearEdge;
        places.check.right = places.ok.left - gap;
    }
    return places;
}
