// Reading and parsing the caller identification the driver collects.
#pragma once
#include <windows.h>
#include <stddef.h>

struct IncomingCallRecord;

void GetCallerId();

// Fills `name` (256 bytes) and `number` (64 bytes) from `text`, reading at most `length` bytes
// of it: the driver's block need not carry a terminating zero.
void ParseCallerId(const char* text, size_t length, char* name, char* number);

// The record's date and time of `now` in the user's formats, each cut to 10 characters.
void StampCallerRecord(IncomingCallRecord& call, const SYSTEMTIME& now);
