// Window arithmetic that needs no window: the settings sheet's button centring, a window
// centred on its area, and the splash option dialog's layout. Plain rectangles only, so the
// tests and the picture tool call these directly.
#pragma once

struct PlainRect {
    int left, top, right, bottom;
};

struct PlainPoint {
    int x, y;
};

// How far OK and Cancel move left so that the sheet's two outer margins become equal:
// L - (L + R) / 2, the division truncating toward zero (L 200, R 10 gives 95).
int ButtonCentringShift(int leftMargin, int rightMargin);

// The top left corner of a width x height window centred on `area`. A top-level window is
// then kept on a screen of screenWidth x screenHeight: at 0 when it would start before the
// screen's edge or is larger than the screen, else no further than the far edge allows.
PlainPoint CenteredPosition(int width, int height, const PlainRect& area, int screenWidth, int screenHeight,
                            bool child);

// The top left corner of a width x height window centred on `area` and kept inside it: a
// window larger than the area starts at the area's left or top edge. Areas on a monitor left
// of or above the primary one have negative coordinates, which stay as they are.
PlainPoint CenteredWithin(int width, int height, const PlainRect& area);

// A length of `pixelsAt96` at 96 DPI, at `dpi` (rounded); a dpi of 0 or less leaves it.
int ScaleForDpi(int pixelsAt96, int dpi);

// The splash option dialog's OK button and check box in the dialog's client coordinates, for
// a dialog of outer size dialogWidth x dialogHeight. Both keep their heights and sit with their
// bottom edge 7 pixels (at 96 DPI, more at larger sizes) above the dialog's bottom; OK keeps its
// width, the check box takes the room beside it up to 5 pixels from the near edge and 25 from
// the far one, 2 from OK. When the check box wants more (`checkWidth`, its box and text), the
// far margin gives way down to the near one's width.
struct SplashOptionRow {
    int dialogWidth, dialogHeight;
    int okWidth, okHeight;
    int checkWidth, checkHeight;
    bool okLeft;
    int dpi;
};
struct SplashOptionPlaces {
    PlainRect ok;
    PlainRect check;
};
SplashOptionPlaces SplashOptionLayout(const SplashOptionRow& row);
