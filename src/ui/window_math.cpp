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

SplashOptionPlaces SplashOptionLayout(int dialogWidth, int dialogHeight, int okWidth, int okHeight,
                                      int checkHeight, bool okLeft)
{
    enum { NEAR_EDGE = 5, FAR_EDGE = 25, BOTTOM_EDGE = 7, GAP = 2 };
    const int bottom = dialogHeight - BOTTOM_EDGE;
    SplashOptionPlaces places{};
    places.ok.top = bottom - okHeight;
    places.ok.bottom = bottom;
    places.check.top = bottom - checkHeight;
    places.check.bottom = bottom;
    if (okLeft) {
        places.ok.left = NEAR_EDGE;
        places.ok.right = NEAR_EDGE + okWidth;
        places.check.left = places.ok.right + GAP;
        places.check.right = dialogWidth - FAR_EDGE;
    } else {
        places.ok.right = dialogWidth - FAR_EDGE;
        places.ok.left = places.ok.right - okWidth;
        places.check.left = NEAR_EDGE;
        places.check.right = places.ok.left - GAP;
    }
    return places;
}
