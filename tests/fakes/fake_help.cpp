// A stand-in for the HTML Help control, registered under its class id by the help tests: its
// entry (ordinal 14) records each call and answers with a window handle of its own choosing.
#include "fake_help.h"

static FakeHelpCalls calls;

extern "C" HWND WINAPI HtmlHelpA(HWND owner, const char* file, UINT command, DWORD_PTR data)
{
    ++calls.count;
    calls.owner = owner;
    lstrcpynA(calls.file, file ? file : "(null)", sizeof calls.file);
    calls.command = command;
    calls.data = data;
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(0x4848));
}

extern "C" FakeHelpCalls* WINAPI FakeHelpRecord()
{
    return &calls;
}
