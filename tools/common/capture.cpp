// A window rendered into a PNG, deflated with zlib (linked into the tools only). The rows go
// unfiltered: on windows' flat colours that deflates smaller than the filters meant for photos.
#include "capture.h"
#include <stdint.h>
#include <stdio.h>
#include <vector>
#include <zlib.h>

static void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

static void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data, not the length.
    PutBigEndian(out, static_cast<uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
}

// The pixels of a top-down 32-bit DIB as a PNG file's bytes.
static bool EncodePng(const uint8_t* bgra, int width, int height, std::vector<uint8_t>* png)
{
    std::vector<uint8_t> raw;
    raw.reserve((static_cast<size_t>(width) * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // filter: none
        const uint8_t* pixel = bgra + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, pixel += 4)
            raw.insert(raw.end(), {pixel[2], pixel[1], pixel[0]});
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    z.resize(size);

    *png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    PutChunk(*png, "IHDR", header);
    PutChunk(*png, "IDAT", z);
    PutChunk(*png, "IEND", {});
    return true;
}

bool SaveBgraPng(const void* pixels, int width, int height, const char* path)
{
    std::vector<uint8_t> png;
    if (width <= 0 || height <= 0 || !EncodePng(static_cast<const uint8_t*>(pixels), width, height, &png))
        return false;
    FILE* file = fopen(path, "wb");
    bool ok = file && fwrite(png.data(), 1, png.size(), file) == png.size();
    if (file)
        fclose(file);
    return ok;
}

HBITMAP CreateBgraSection(HDC dc, int width, int height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// A DIB section of the size given, drawn by `draw` (memory DC, screen DC), then saved.
template <typename Draw>
static bool SaveDrawn(int width, int height, const char* path, Draw draw)
{
    if (width <= 0 || height <= 0)
        return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateBgraSection(screen, width, height, &bits);
    bool ok = false;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = draw(memory, screen);
        GdiFlush();
        SelectObject(memory, old);
        if (ok)
            ok = SaveBgraPng(bits, width, height, path);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

bool SaveScreenPng(const RECT& part, const char* path)
{
    int width = part.right - part.left, height = part.bottom - part.top;
    return SaveDrawn(width, height, path, [&](HDC memory, HDC screen) {
        return BitBlt(memory, 0, 0, width, height, screen, part.left, part.top, SRCCOPY) != FALSE;
    });
}

bool SaveWindowPng(HWND window, const char* path)
{
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return false;
    // Under Wine, PrintWindow leaves out a dialog's frame and controls, so a window on screen is
    // copied from the screen; the caller keeps it on top and unobscured.
    if (IsWindowVisible(window))
        return SaveScreenPng(rect, path);
    return SaveDrawn(rect.right - rect.left, rect.bottom - rect.top, path,
                     [&](HDC memory, HDC) { return PrintWindow(window, memory, 0) != FALSE; });
}
