// Reading and parsing the caller identification the driver collects.
#pragma once
#include <windows.h>
#include "caller_id_parse.h"

// Fills `call` from the driver's caller identification, when "EnableCallerID" is on.
void GetCallerId(IncomingCallRecord& call);

// The record's date and time of `now` in the user's formats, each cut to 10 characters.
void StampCallerRecord(IncomingCallRecord& call, const SYSTEMTIME& now);
