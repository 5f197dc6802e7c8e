// Reading and parsing the caller identification the driver collects.
#pragma once
#include <windows.h>
#include "caller_id_parse_plain.h"

// Returns nothing: fills callState.currentCall (name, number, date and time) from the block the
// driver collected, with the exchange's markers for a withheld or unavailable caller made
// readable and a text of its own for a caller who sent neither. With caller ID switched off
// (EnableCallerID) it leaves the record as it is and writes no trace.
void GetCallerId();

// The record's date and time of `now` in the user's formats, each cut to 10 characters.
void StampCallerRecord(IncomingCallRecord& call, const SYSTEMTIME& now);
