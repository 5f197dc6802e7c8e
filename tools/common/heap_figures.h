// What a leak would show first, for the tools that watch the plug-in over many calls.
#pragma once
#include <windows.h>

// The bytes handed out by every heap of this process, walked under each heap's lock.
SIZE_T HeapBytesInUse();
