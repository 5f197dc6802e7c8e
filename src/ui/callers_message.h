// The message that tells the user an edit of the callers file was not saved, and why.
#pragma once
#include <windows.h>
#include "../callerid/callers_file.h"

// The string that gives the reason for `fault`; 0 for a system error (the system's own words)
// and for no fault.
int CallersFaultStringId(CallersFault fault);

// The message owned by `owner`: the lead line, the file's `path`, and the reason `status` gives.
void ShowCallersFault(HWND owner, const char* path, const CallersFileStatus& status);
