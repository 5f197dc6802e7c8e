// The tools' PNG writer, read back by a reader of the test's own: chunks and their CRCs, the
// deflated rows and every filter a reader has to undo, so the writer's choices stay its own.
#include <gtest/gtest.h>
#include <windows.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>
#include <zlib.h>
#include "capture.h"

namespace {

struct Png {
    std::string error; // empty when the file read well
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
    size_t fileSize = 0;
};

uint32_t BigEndian(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

uint8_t Paeth(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int a = abs(estimate - left), b = abs(estimate - up), c = abs(estimate - upLeft);
    return static_cast<uint8_t>(a <= b && a <= c ? left : b <= c ? up : upLeft);
}

// Undoes the filters of 8-bit RGB rows as the format defines them.
bool Unfilter(const std::vector<uint8_t>& raw, uint32_t width, uint32_t height, std::vector<uint8_t>* rgb)
{
    const size_t rowSize = static_cast<size_t>(width) * 3;
    if (raw.size() != (rowSize + 1) * height)
        return false;
    rgb->assign(rowSize * height, 0);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t filter = raw[y * (rowSize + 1)];
        const uint8_t* in = &raw[y * (rowSize + 1) + 1];
        uint8_t* out = &(*rgb)[y * rowSize];
        const uint8_t* up = y ? out - rowSize : nullptr;
        for (size_t i = 0; i < rowSize; ++i) {
            const int a = i >= 3 ? out[i - 3] : 0, b = up ? up[i] : 0, c = up && i >= 3 ? up[i - 3] : 0;
            const int predicted[] = {0, a, b, (a + b) / 2, Paeth(a, b, c)};
            if (filter > 4)
                return false;
            out[i] = static_cast<uint8_t>(in[i] + predicted[filter]);
        }
    }
    return true;
}

Png ReadPng(const std::string& path)
{
    Png png;
    std::vector<uint8_t> file;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        uint8_t buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, f)) > 0)
            file.insert(file.end(), buffer, buffer + got);
        fclose(f);
    }
    png.fileSize = file.size();
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || memcmp(file.data(), signature, 8) != 0) {
        png.error = "no PNG signature";
        return png;
    }
    std::vector<uint8_t> deflated;
    std::vector<std::string> order;
    for (size_t at = 8; at < file.size();) {
        if (file.size() - at < 12) {
            png.error = "a cut chunk";
            return png;
        }
        const uint32_t length = BigEndian(&file[at]);
        if (length > file.size() - at - 12) {
            png.error = "a chunk longer than the file";
            return png;
        }
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const uint8_t* data = &file[at + 8];
        if (crc32(0, &file[at + 4], length + 4) != BigEndian(data + length)) {
            png.error = "a wrong CRC in " + type;
            return png;
        }
        order.push_back(type);
        if (type == "IHDR" && length == 13) {
            png.width = BigEndian(data);
            png.height = BigEndian(data + 4);
            if (data[8] != 8 || data[9] != 2 || data[10] || data[11] || data[12]) {
                png.error = "not 8-bit RGB without interlace";
                return png;
            }
        } else if (type == "IDAT") {
            deflated.insert(deflated.end(), data, data + length);
        }
        at += 12 + length;
    }
    if (order.empty() || order.front() != "IHDR" || order.back() != "IEND") {
        png.error = "IHDR not first or IEND not last";
        return png;
    }
    std::vector<uint8_t> raw((static_cast<size_t>(png.width) * 3 + 1) * png.height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, deflated.data(), static_cast<uLong>(deflated.size())) != Z_OK ||
        rawSize != raw.size()) {
        png.error = "the rows do not inflate to the image's size";
        return png;
    }
    if (!Unfilter(raw, png.width, png.height, &png.rgb))
        png.error = "an unknown filter";
    return png;
}

std::string TempPng(const char* name)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + "moh-capture-" + std::to_string(GetCurrentProcessId()) + "-" + name + ".png";
}

// A DIB's pixels: blue, green, red and a fourth byte the PNG must leave out.
std::vector<uint8_t> Pixels(int width, int height, uint8_t (*channel)(int x, int y, int c))
{
    std::vector<uint8_t> bgra(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                bgra[(static_cast<size_t>(y) * width + x) * 4 + c] = c == 3 ? 0xAB : channel(x, y, c);
    return bgra;
}

std::vector<uint8_t> AsRgb(const std::vector<uint8_t>& bgra)
{
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i + 3 < bgra.size(); i += 4)
        rgb.insert(rgb.end(), {bgra[i + 2], bgra[i + 1], bgra[i]});
    return rgb;
}

} // namespace

TEST(Capture, PixelsComeBackAsWritten)
{
    struct Case {
        const char* what;
        int width, height;
        uint8_t (*channel)(int x, int y, int c);
    };
    const Case cases[] = {
        {"one pixel", 1, 1, [](int, int, int c) { return static_cast<uint8_t>(0x10 + c); }},
        {"an odd width, each pixel its own", 7, 3,
         [](int x, int y, int c) { return static_cast<uint8_t>(x * 31 + y * 7 + c * 90); }},
        {"noise that deflate cannot shrink", 301, 40,
         [](int x, int y, int c) { return static_cast<uint8_t>((x * 2654435761u + y * 40503u + c * 977u) >> 13); }},
        {"a tall window's flat colours", 120, 700,
         [](int x, int y, int c) { return static_cast<uint8_t>(y % 50 == 0 || x == 5 ? 0 : 0xC0 + c); }},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bgra = Pixels(c.width, c.height, c.channel);
        const std::string path = TempPng("round-trip");
        ASSERT_TRUE(SaveBgraPng(bgra.data(), c.width, c.height, path.c_str())) << c.what;
        const Png png = ReadPng(path);
        DeleteFileA(path.c_str());
        EXPECT_EQ("", png.error) << c.what;
        EXPECT_EQ(static_cast<uint32_t>(c.width), png.width) << c.what;
        EXPECT_EQ(static_cast<uint32_t>(c.height), png.height) << c.what;
        EXPECT_TRUE(AsRgb(bgra) == png.rgb) << c.what;
    }
}

// A window's picture is mostly flat colour: stored without compression, an alert window's
// size of 444 x 173 takes 230 KB; deflated, a few KB.
TEST(Capture, AWindowsFlatColoursAreDeflated)
{
    const int width = 444, height = 173;
    const std::vector<uint8_t> bgra = Pixels(width, height, [](int x, int y, int c) {
        const bool text = y > 40 && y < 52 && x > 60 && x < 300 && (x * 7 + y) % 5 == 0;
        return static_cast<uint8_t>(text ? 0 : c == 0 ? 0xD8 : 0xE9);
    });
    const std::string path = TempPng("flat");
    ASSERT_TRUE(SaveBgraPng(bgra.data(), width, height, path.c_str()));
    const Png png = ReadPng(path);
    DeleteFileA(path.c_str());
    EXPECT_EQ("", png.error);
    EXPECT_TRUE(AsRgb(bgra) == png.rgb);
    EXPECT_LT(png.fileSize, 8000u);
}

TEST(Capture, NothingToWriteOrNowhereToWriteFails)
{
    const std::vector<uint8_t> bgra = Pixels(4, 4, [](int, int, int) { return uint8_t{0}; });
    const std::string missingFolder = TempPng("no-such-folder") + "\\picture.png";
    EXPECT_FALSE(SaveBgraPng(bgra.data(), 4, 4, missingFolder.c_str()));
    const std::string path = TempPng("empty");
    EXPECT_FALSE(SaveBgraPng(bgra.data(), 0, 4, path.c_str()));
    EXPECT_FALSE(SaveBgraPng(bgra.data(), 4, 0, path.c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str())) << "no file for an empty picture";
}
