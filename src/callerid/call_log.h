// The file of the last ten callers.
#pragma once

void AppendCallLog();
