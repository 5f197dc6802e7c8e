// Builds the plug-in's names and paths at load and creates the per-user settings file; loads
// libraries by full path.
#include "paths.h"
#include "settings.h"
#include "trace.h"
#include <shlobj.h>
#include <string.h>

Paths paths{};

static bool Fail(char* out, size_t capacity)
{
    if (capacity)
        out[0] = '\0';
    return false;
}

bool SiblingPath(char* out, size_t capacity, const char* path, const char* name)
{
    const char* slash = strrchr(path, '\\');
    size_t keep = slash ? static_cast<size_t>(slash - path) + 1 : 0;
    size_t nameLength = strlen(name);
    if (keep + nameLength + 1 > capacity)
        return Fail(out, capacity);
    memmove(out, path, keep);
    memcpy(out + keep, name, nameLength + 1);
    return true;
}

bool JoinPath(char* out, size_t capacity, const char* folder, const char* name)
{
    size_t folderLength = strlen(folder);
    bool needSlash = folderLength > 0 && folder[folderLength - 1] != '\\';
    size_t nameLength = strlen(name);
    if (folderLength + needSlash + nameLength + 1 > capacity)
        return Fail(out, capacity);
    memmove(out, folder, folderLength);
    if (needSlash)
        out[folderLength++] = '\\';
    memcpy(out + folderLength, name, nameLength + 1);
    return true;
}

bool PathExists(const char* path)
{
    return *path && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool PathBesideModule(char* out, size_t capacity, HMODULE module, const char* name)
{
    char modulePath[MAX_PATH];
    DWORD length = GetModuleFileNameA(module, modulePath, sizeof modulePath);
    if (length == 0 || length >= sizeof modulePath)
        return Fail(out, capacity);
    return SiblingPath(out, capacity, modulePath, name);
}

HMODULE LoadLibraryByPath(const char* path)
{
    // A bare name would send the loader through its search order after all.
    if (!path || !strchr(path, '\\'))
        return nullptr;
    // The library's own dependencies are then looked for in its folder first, too.
    return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

HMODULE LoadLibraryBeside(HMODULE module, const char* name)
{
    char path[PATH_SIZE];
    if (!PathBesideModule(path, sizeof path, module, name))
        return nullptr;
    return LoadLibraryByPath(path);
}

// The resource module is taken from the plug-in's folder, then the host's, never from the
// current folder.
static HMODULE LoadResourceModule()
{
    HMODULE owners[] = {paths.ModuleHandle, nullptr};
    for (HMODULE owner : owners)
        if (HMODULE module = LoadLibraryBeside(owner, "mohrc.dll"))
            return module;
    return paths.ModuleHandle;
}

static void BuildSettingsPath()
{
    char base[MAX_PATH];
    paths.SettingsPath[0] = '\0';
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, base)))
        return;
    char folder[PATH_SIZE];
    if (!JoinPath(folder, sizeof folder, base, paths.CompanyName))
        return;
    CreateDirectoryA(folder, nullptr);
    if (!JoinPath(folder, sizeof folder, folder, paths.ApplicationName))
        return;
    CreateDirectoryA(folder, nullptr);
    JoinPath(paths.SettingsPath, sizeof paths.SettingsPath, folder, "ovira.ini");
}

void SetUpPaths()
{
    char path[PATH_SIZE];
    paths.MenuLibraryPresent =
        PathBesideModule(path, sizeof path, paths.ModuleHandle, "Fenwyx.dll") && PathExists(path);

    char namesPath[PATH_SIZE];
    PathBesideModule(namesPath, sizeof namesPath, paths.ModuleHandle, "params.ini");
    ReadProfileText(namesPath, "Names", "Title", "", paths.ProductTitle, sizeof paths.ProductTitle);
    ReadProfileText(namesPath, "Names", "Application", "Ovira", paths.ApplicationName, sizeof paths.ApplicationName);
    ReadProfileText(namesPath, "Names", "Company", "Varnholt Software", paths.CompanyName, sizeof paths.CompanyName);

    char templatePath[PATH_SIZE];
    PathBesideModule(templatePath, sizeof templatePath, paths.ModuleHandle, "ovira.ini");

    BuildSettingsPath();
    if (paths.SettingsPath[0]) {
        CopyFileA(templatePath, paths.SettingsPath, TRUE);
        SetFileAttributesA(paths.SettingsPath, FILE_ATTRIBUTE_NORMAL);
    }
    Trace.Write("copy %s file in %s file", templatePath, paths.SettingsPath);

    PathBesideModule(paths.CustomImageDir, sizeof paths.CustomImageDir, paths.ModuleHandle, "custom");
    if (paths.SettingsPath[0])
        SiblingPath(paths.CallLogPath, sizeof paths.CallLogPath, paths.SettingsPath, "incoming.log");

    paths.ResourceModule = LoadResourceModule();
}

void LoadResString(int id, char* out, int capacity)
{
    if (capacity <= 0)
        return;
    out[0] = '\0';
    if (LoadStringA(paths.ResourceModule, id, out, capacity) <= 0)
        out[0] = '\0';
}
