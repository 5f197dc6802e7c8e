// An empty DLL built and stripped like moh.dll: the floor of the plug-in's load time and size.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
