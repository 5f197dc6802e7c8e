// The link-control library is optional: without it the splash simply has no link.
#include "link_library.h"
#include "paths.h"

LinkCreateProc Link_Create;
LinkSetColorsProc Link_SetColors;

typedef void(__stdcall* LinkInitProc)();

void InitLinkLibrary()
{
    static HMODULE library;
    if (!library) {
        // By full path only: a copy in the current folder must never be picked up.
        char path[PATH_SIZE];
        if (!PathBesideModule(path, sizeof path, ModuleHandle, "varnholtctln.dll"))
            return;
        library = LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (!library)
            return;
        Link_Create = reinterpret_cast<LinkCreateProc>(GetProcAddress(library, "Link_Create"));
        Link_SetColors = reinterpret_cast<LinkSetColorsProc>(GetProcAddress(library, "Link_SetColors"));
    }
    auto init = reinterpret_cast<LinkInitProc>(GetProcAddress(library, MAKEINTRESOURCEA(101)));
    if (init)
        init();
}
