// What the stand-in help control records of the calls to its entry, read back by the tests
// through its export FakeHelpRecord.
#pragma once
#include <windows.h>

struct FakeHelpCalls {
    int count;
    HWND owner;
    char file[MAX_PATH];
    UINT command;
    DWORD_PTR data;
};
typedef FakeHelpCalls*(WINAPI* FakeHelpRecordProc)();

// The record of a loaded stand-in, or null for any other library.
inline FakeHelpCalls* FakeHelpRecordOf(HMODULE module)
{
    auto record = reinterpret_cast<FakeHelpRecordProc>(GetProcAddress(module, "FakeHelpRecord"));
    return record ? record() : nullptr;
}
