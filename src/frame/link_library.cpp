// The link-control library is optional: without it the splash simply has no link.
#include "link_library.h"
#include "paths.h"

LinkControlLibrary linkLibrary{};

typedef void(__stdcall* LinkInitProc)();

void InitLinkLibrary()
{
    if (!linkLibrary.Module) {
        HMODULE library = LoadLibraryBeside(paths.ModuleHandle, "varnholtctln.dll");
        if (!library)
            return;
        linkLibrary.Module = library;
        linkLibrary.Link_Create = reinterpret_cast<LinkCreateProc>(GetProcAddress(library, "Link_Create"));
        linkLibrary.Link_SetColors = reinterpret_cast<LinkSetColorsProc>(GetProcAddress(library, "Link_SetColors"));
    }
    auto init = reinterpret_cast<LinkInitProc>(GetProcAddress(linkLibrary.Module, MAKEINTRESOURCEA(101)));
    if (init)
        init();
}
