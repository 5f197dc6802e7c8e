// Rectangles, a private plug-in folder and bitmap files for the tests (see plugin_folder.h).
#include "plugin_folder.h"
#include "frame/paths.h"
#include <stdio.h>

namespace bench {

RECT ScreenRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRectIn(HWND parent, HWND control)
{
    RECT rect = ScreenRectOf(control);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

PluginFolder::PluginFolder()
{
    static int count;
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char name[MAX_PATH];
    snprintf(name, sizeof name, "%smoh-plugin-%lu-%d", temp, GetCurrentProcessId(), ++count);
    folder = name;
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string copy = Path("mohrc.dll");
    CopyFileA(MOH_DIST_DIR "/mohrc.dll", copy.c_str(), FALSE);
    module = LoadLibraryExA(copy.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    savedModuleHandle = paths.ModuleHandle;
    paths.ModuleHandle = module;
}

PluginFolder::~PluginFolder()
{
    paths.ModuleHandle = savedModuleHandle;
    if (module)
        FreeLibrary(module);
    DeleteFileA(Path("mohrc.dll").c_str());
    for (const std::string& file : files)
        DeleteFileA(Path(file).c_str());
    RemoveDirectoryA(folder.c_str());
}

void PluginFolder::Write(const std::string& name, const std::string& content)
{
    files.push_back(name);
    HANDLE file = CreateFileA(Path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
}

bool PluginFolder::CopyIn(const std::string& from, const std::string& name)
{
    files.push_back(name);
    return CopyFileA(from.c_str(), Path(name).c_str(), FALSE) != FALSE;
}

static void Put16(std::string& out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

static void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::string BitmapFile(int width, int height, int bitsPerPixel, const std::vector<uint32_t>& colors)
{
    const int rowBytes = ((width * bitsPerPixel + 31) / 32) * 4;
    const int tableEntries = bitsPerPixel <= 8 ? static_cast<int>(colors.size()) : 0;
    const uint32_t pixelOffset = 14 + 40 + 4 * tableEntries;
    std::string out = "BM";
    Put32(out, pixelOffset + rowBytes * height);
    Put32(out, 0);
    Put32(out, pixelOffset);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, bitsPerPixel);
    Put32(out, 0); // no compression
    Put32(out, rowBytes * height);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, tableEntries);
    Put32(out, 0);
    for (uint32_t color : colors) {
        if (bitsPerPixel > 8)
            break;
        out += static_cast<char>((color >> 16) & 0xFF); // blue
        out += static_cast<char>((color >> 8) & 0xFF);  // green
        out += static_cast<char>(color & 0xFF);         // red
        out += '\0';
    }
    for (int y = 0; y < height; ++y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            if (bitsPerPixel == 24) {
                row[x * 3] = static_cast<char>(255 * x / (width > 1 ? width - 1 : 1));
                row[x * 3 + 2] = static_cast<char>(255 * y / (height > 1 ? height - 1 : 1));
            } else if (bitsPerPixel == 4 && !colors.empty()) {
                const int index = x % static_cast<int>(colors.size());
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
            }
        }
        out += row;
    }
    return out;
}

} // namespace bench
