// Helpers for the tray, image and viewer tests (see tray_bench.h).
#include "tray_bench.h"
#include "frame/paths.h"
#include <stdio.h>
#include <string.h>

namespace bench {

std::vector<ShellCall> ShellCalls;
bool ShellRefusesAdd;

const char* const MenuLibraryBuilt = MOH_MENU_LIBRARY;
const char* const ResourceModuleBuilt = MOH_DIST_DIR "/mohrc.dll";
const char* const SampleImagesDir = MOH_SOURCE_DIR "/resources/samples";
const char* const ProductIconsDir = MOH_SOURCE_DIR "/resources/icons";

BOOL WINAPI RecordShell(DWORD message, PNOTIFYICONDATAA data)
{
    ShellCalls.push_back(ShellCall{message, *data});
    return !(message == NIM_ADD && ShellRefusesAdd);
}

std::vector<std::string> ShellMessages()
{
    static const char* const names[] = {"NIM_ADD", "NIM_MODIFY", "NIM_DELETE", "NIM_SETFOCUS", "NIM_SETVERSION"};
    std::vector<std::string> out;
    for (const ShellCall& call : ShellCalls)
        out.push_back(call.message < 5 ? names[call.message] : "NIM_?");
    return out;
}

std::vector<uint32_t> IconPixels(HICON icon)
{
    std::vector<uint32_t> pixels;
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return pixels;
    HBITMAP source = info.hbmColor ? info.hbmColor : info.hbmMask;
    BITMAP bitmap{};
    GetObjectA(source, sizeof bitmap, &bitmap);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    pixels.resize(2 + static_cast<size_t>(bitmap.bmWidth) * bitmap.bmHeight);
    pixels[0] = bitmap.bmWidth;
    pixels[1] = bitmap.bmHeight;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, source, 0, bitmap.bmHeight, pixels.data() + 2, &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return pixels;
}

HICON LoadIconFile(const std::string& path, int cx, int cy)
{
    return static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, cx, cy, LR_LOADFROMFILE));
}

void RemoveFolder(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveFolder(path);
            else {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

std::string FreshFolder(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char folder[MAX_PATH];
    snprintf(folder, sizeof folder, "%smoh-bench-%lu-%s", temp, GetCurrentProcessId(), name);
    RemoveFolder(folder);
    CreateDirectoryA(folder, nullptr);
    return folder;
}

void RemoveTemporaryFiles()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char mark[32];
    snprintf(mark, sizeof mark, "-%lu", GetCurrentProcessId());
    const size_t markLength = strlen(mark);
    std::vector<std::pair<std::string, bool>> ours; // path, folder
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((std::string(temp) + "moh-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // "moh-" and one word, then this process's id, then the end or "-".
        const char* name = found.cFileName;
        const char* dash = strchr(name + 4, '-');
        if (dash && strncmp(dash, mark, markLength) == 0 &&
            (dash[markLength] == '\0' || dash[markLength] == '-' || dash[markLength] == '.'))
            ours.push_back({std::string(temp) + name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileA(search, &found));
    FindClose(search);
    for (const auto& item : ours)
        if (item.second)
            RemoveFolder(item.first);
        else
            DeleteFileA(item.first.c_str());
}

bool CopyInto(const std::string& folder, const char* from, const char* name)
{
    return CopyFileA(from, (folder + "\\" + name).c_str(), FALSE) != FALSE;
}

} // namespace bench
