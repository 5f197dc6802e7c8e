// A window rendered into a PNG. The PNG is written with stored (uncompressed) deflate blocks,
// which every viewer reads and which needs no compression library.
#include "capture.h"
#include <stdint.h>
#include <stdio.h>
#include <vector>

static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

static void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

static void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian(out, Crc32(typed.data(), typed.size()));
}

static std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgb, int width, int height)
{
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // filter: none
        raw.insert(raw.end(), rgb.begin() + y * width * 3, rgb.begin() + (y + 1) * width * 3);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t offset = 0; offset < raw.size() || offset == 0; offset += 65535) {
        size_t length = raw.size() - offset < 65535 ? raw.size() - offset : 65535;
        bool last = offset + length >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(length));
        z.push_back(static_cast<uint8_t>(length >> 8));
        z.push_back(static_cast<uint8_t>(~length));
        z.push_back(static_cast<uint8_t>(~length >> 8));
        z.insert(z.end(), raw.begin() + offset, raw.begin() + offset + length);
        if (last)
            break;
    }
    PutBigEndian(z, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

bool SaveBgraPng(const void* pixels, int width, int height, const char* path)
{
    const uint8_t* bgra = static_cast<const uint8_t*>(pixels);
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        rgb[i * 3 + 0] = bgra[i * 4 + 2];
        rgb[i * 3 + 1] = bgra[i * 4 + 1];
        rgb[i * 3 + 2] = bgra[i * 4 + 0];
    }
    std::vector<uint8_t> png = EncodePng(rgb, width, height);
    FILE* file = fopen(path, "wb");
    bool ok = file && fwrite(png.data(), 1, png.size(), file) == png.size();
    if (file)
        fclose(file);
    return ok;
}

// A top-down 32-bit DIB section of the size given, drawn by `draw` (memory DC, screen DC),
// then saved.
template <typename Draw>
static bool SaveDrawn(int width, int height, const char* path, Draw draw)
{
    if (width <= 0 || height <= 0)
        return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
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
