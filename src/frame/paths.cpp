// Builds the plug-in's names and paths at load and creates the per-user settings file.
#include "paths.h"
#include "library_loading.h"
#include "settings.h"
#include "trace.h"
#include <shlobj.h>
#include <string.h>

HMODULE ModuleHandle;

char ProductTitle[PATH_SIZE];
char ApplicationName[PATH_SIZE];
char CompanyName[PATH_SIZE];
char SettingsPath[PATH_SIZE];
char CallLogPath[PATH_SIZE];
char CustomImageDir[PATH_SIZE];
HMODULE ResourceModule;
bool MenuLibraryPresent;

static bool Fail(char* out, size_t capacity)
{
    if (capacity)
        out[0] = '\0';
    return false;
}

bool ReplaceFileName(char* out, size_t capacity, const char* path, const char* name)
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
    return ReplaceFileName(out, capacity, modulePath, name);
}

// The resource module is taken from the plug-in's folder, then the host's, never from the
// current folder.
static HMODULE LoadResourceModule()
{
    HMODULE owners[] = {ModuleHandle, nullptr};
    for (HMODULE owner : owners)
        if (HMODULE module = LoadLibraryBeside(owner, "mohrc.dll"))
            return module;
    return ModuleHandle;
}

static void BuildSettingsPath()
{
    char base[MAX_PATH];
    SettingsPath[0] = '\0';
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, base)))
        return;
    char folder[PATH_SIZE];
    if (!JoinPath(folder, sizeof folder, base, CompanyName))
        return;
    CreateDirectoryA(folder, nullptr);
    if (!JoinPath(folder, sizeof folder, folder, ApplicationName))
        return;
    CreateDirectoryA(folder, nullptr);
    JoinPath(SettingsPath, sizeof SettingsPath, folder, "ovira.ini");
}

void SetUpPaths()
{
    char path[PATH_SIZE];
    MenuLibraryPresent = PathBesideModule(path, sizeof path, ModuleHandle, "Fenwyx.dll") && PathExists(path);

    char namesPath[PATH_SIZE];
    PathBesideModule(namesPath, sizeof namesPath, ModuleHandle, "params.ini");
    ReadProfileText(namesPath, "Names", "Title", "", ProductTitle, sizeof ProductTitle);
    ReadProfileText(namesPath, "Names", "Application", "Ovira", ApplicationName, sizeof ApplicationName);
    ReadProfileText(namesPath, "Names", "Company", "Varnholt Software", CompanyName, sizeof CompanyName);

    char templatePath[PATH_SIZE];
    PathBesideModule(templatePath, sizeof templatePath, ModuleHandle, "ovira.ini");

    BuildSettingsPath();
    if (SettingsPath[0]) {
        CopyFileA(templatePath, SettingsPath, TRUE);
        SetFileAttributesA(SettingsPath, FILE_ATTRIBUTE_NORMAL);
    }
    Trace.Write("copy %s file in %s file", templatePath, SettingsPath);

    PathBesideModule(CustomImageDir, sizeof CustomImageDir, ModuleHandle, "custom");
    if (SettingsPath[0])
        ReplaceFileName(CallLogPath, sizeof CallLogPath, SettingsPath, "incoming.log");

    ResourceModule = LoadResourceModule();
}

void LoadResString(int id, char* out, int capacity)
{
    if (capacity <= 0)
        return;
    out[0] = '\0';
    if (LoadStringA(ResourceModule, id, out, capacity) <= 0)
        out[0] = '\0';
}
