// The link-control library is optional: without it the splash simply has no link.
#include "link_library.h"
#include "library_loading.h"
#include "paths.h"

LinkCreateProc Link_Create;
LinkSetColorsProc Link_SetColors;

typedef void(__stdcall* LinkInitProc)();

void InitLinkLibrary()
{
    static HMODULE library;
    if (!library) {
        library = LoadLibraryBeside(ModuleHandle, "varnholtctln.dll");
        if (!library)
            return;
        Link_Create = reinterpret_cast<LinkCreateProc>(GetProcAddress(library, "Link_Create"));
        Link_SetColors = reinterpret_cast<LinkSetColorsProc>(GetProcAddress(library, "Link_SetColors"));
    }
    auto init = reinterpret_cast<LinkInitProc>(GetProcAddress(library, MAKEINTRESOURCEA(101)));
    if (init)
        init();
}
