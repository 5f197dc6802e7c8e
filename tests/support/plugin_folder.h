// Helpers for the tests of windows and of files beside the plug-in: rectangles of a dialog and
// its controls, a private plug-in folder and small bitmap files.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>
#include <vector>

namespace rig {

// The dialog's outer rectangle, and a control's rectangle in its parent's client coordinates.
RECT ScreenRectOf(HWND window);
RECT ClientRectIn(HWND parent, HWND control);

// A folder that stands for the plug-in's own: ModuleHandle points to a copy of the resource
// module loaded from it, so every file "beside the plug-in" is looked for there. It goes, with
// everything written into it, when the object does, and ModuleHandle returns to its old value.
class PluginFolder {
public:
    PluginFolder();
    ~PluginFolder();
    PluginFolder(const PluginFolder&) = delete;
    PluginFolder& operator=(const PluginFolder&) = delete;

    const std::string& Folder() const { return folder; }
    std::string Path(const std::string& name) const { return folder + "\\" + name; }
    void Write(const std::string& name, const std::string& content);
    // Copies a file in (CopyFile), also under another name.
    bool CopyIn(const std::string& from, const std::string& name);

private:
    std::string folder;
    HMODULE module = nullptr;
    HMODULE savedModuleHandle = nullptr;
    std::vector<std::string> files;
};

// A bitmap file: width x height, 24 bits (a blue to red ramp) or 4 bits with the given colour
// table of up to 16 colours (0x00BBGGRR), pixel i taking colour i modulo the table's size.
std::string BitmapFile(int width, int height, int bitsPerPixel, const std::vector<uint32_t>& colors = {});

} // namespace rig
