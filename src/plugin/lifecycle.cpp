// The plug-in's life: set-up at load and the unload.
#include "lifecycle.h"
#include "../frame/link_library.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "../frame/trace.h"
#include "../frame/trace_line_plain.h"
#include "../ui/images.h"
#include "../ui/splash.h"

// This runs under the loader lock: it may read files and load the resource module by path,
// but must not start threads, wait on other threads or create windows. Keep it from growing.
void OnProcessAttach(HMODULE module)
{
    paths.ModuleHandle = module;
    SetUpPaths();
    // The images need ResourceModule and CustomImageDir, which the paths have just set.
    LoadStartupImages();
    char version[64];
    FormatVersionMessage(version, sizeof version, __DATE__, __TIME__);
    Trace.Write("%s", version);
}

void OnProcessDetach(bool processExit)
{
    if (processExit)
        return;
    // Windows keeps a library's window classes after it is unloaded; a later load would find
    // "Logon" still pointing into the old copy of the plug-in.
    UnregisterSplashClass();
    if (paths.ResourceModule && paths.ResourceModule != paths.ModuleHandle)
        FreeLibrary(paths.ResourceModule);
}
