// Owners of Windows handles for the length of one scope: each releases what it holds on every
// way out of a function, so that an early return can neither leak a handle nor leave a DC
// with our object selected.
#pragma once
#include <windows.h>

// Not copied: a copy would release the handle a second time.
#define MOH_SCOPED_NO_COPY(Type)                                                                                     \
    Type(const Type&) = delete;                                                                                      \
    Type& operator=(const Type&) = delete

// A window's DC from GetDC (null: the screen's), released to that window.
class ScopedGetDC {
public:
    explicit ScopedGetDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ScopedGetDC()
    {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    MOH_SCOPED_NO_COPY(ScopedGetDC);
    operator HDC() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A memory DC compatible with `like`, deleted.
class ScopedMemoryDC {
public:
    explicit ScopedMemoryDC(HDC like) : dc_(CreateCompatibleDC(like)) {}
    ~ScopedMemoryDC()
    {
        if (dc_)
            DeleteDC(dc_);
    }
    MOH_SCOPED_NO_COPY(ScopedMemoryDC);
    operator HDC() const { return dc_; }

private:
    HDC dc_;
};

// An object selected into a DC, and the one it replaced put back: a DC is released or deleted
// only with its own objects in it.
class ScopedSelectObject {
public:
    ScopedSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~ScopedSelectObject()
    {
        if (previous_ && previous_ != HGDI_ERROR)
            SelectObject(dc_, previous_);
    }
    MOH_SCOPED_NO_COPY(ScopedSelectObject);

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A palette selected into a DC, and realized; the one it replaced put back. A null palette
// selects nothing.
class ScopedSelectPalette {
public:
    ScopedSelectPalette(HDC dc, HPALETTE palette)
        : dc_(dc), previous_(dc && palette ? SelectPalette(dc, palette, FALSE) : nullptr)
    {
        if (dc && palette)
            RealizePalette(dc);
    }
    ~ScopedSelectPalette()
    {
        if (previous_)
            SelectPalette(dc_, previous_, FALSE);
    }
    MOH_SCOPED_NO_COPY(ScopedSelectPalette);

private:
    HDC dc_;
    HPALETTE previous_;
};

// A menu from LoadMenu, destroyed with its submenus (GetSubMenu gives views into it).
class ScopedMenu {
public:
    explicit ScopedMenu(HMENU menu) : menu_(menu) {}
    ~ScopedMenu()
    {
        if (menu_)
            DestroyMenu(menu_);
    }
    MOH_SCOPED_NO_COPY(ScopedMenu);
    operator HMENU() const { return menu_; }

private:
    HMENU menu_;
};

#undef MOH_SCOPED_NO_COPY
