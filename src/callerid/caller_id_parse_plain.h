// Caller identification as plain text: the driver's block parsed into the two fields and the
// record's date and time cut into theirs. No window and no Windows header, so that the
// functions can be fed any bytes at all by a fuzzer.
#pragma once
#include <stddef.h>

struct IncomingCallRecord;

// Fills `name` (256 bytes) and `number` (64 bytes) from `text`, reading at most `length` bytes
// of it: the driver's block need not carry a terminating zero.
void ParseCallerId(const char* text, size_t length, char* name, char* number);

// The record's `date` and `time` from texts already in the user's formats, each cut to 10
// characters and terminated; nothing else of the record is written. A null text is empty.
void PutCallerStamp(IncomingCallRecord& call, const char* date, const char* time);
