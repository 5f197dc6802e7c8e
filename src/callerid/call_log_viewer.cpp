// The viewer of the last ten callers. Not built yet: the command is routed here and does nothing.
#include "call_log_viewer.h"

void ShowCallLog(HWND) {}
