// The loader's notifications. Kept apart so that the tests can link everything else.
#include "lifecycle.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        OnProcessAttach(instance);
    else if (reason == DLL_PROCESS_DETACH)
        OnProcessDetach(reserved != nullptr); // non-null: the process is exiting
    return TRUE;
}
