// The settings property sheet behind ConfigMOH.
#include "moh.h"

extern "C" int32_t __stdcall ConfigMOH(HWND)
{
    return 0;
}
