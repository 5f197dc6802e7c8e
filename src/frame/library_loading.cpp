// Loading a library from one folder and no other.
#include "library_loading.h"
#include "paths.h"
#include <string.h>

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
