// The simulated modem driver behind DriverControl: a table of parameter values that answers
// reads, a caller ID block, a result per op, and a line in the timeline for every request.
#pragma once
#include <stdint.h>
#include <string>

void DriverSetParam(int32_t id, int32_t value);
// An unset parameter is read without the driver writing the caller's integer.
void DriverUnsetParam(int32_t id);
// The caller ID block as given, terminated when the caller's buffer has room.
void DriverSetCallerId(const std::string& text);
// The current caller ID text padded with `fill` to `size` bytes, written without a
// terminating zero.
void DriverFillCallerId(size_t size, char fill);
void DriverSetResult(int32_t op, int32_t result);

int32_t __cdecl SimulatedDriverControl(int32_t op, int32_t kind, int32_t id, void* buffer,
                                       int32_t bufferLength, int32_t* value);

// "SET DWORD PARAM_MOH_ACTION", the start of every request's line.
std::string RequestHead(int32_t op, int32_t kind, int32_t id);
// The whole line of a request that is not a read, as the simulator prints it, e.g.
// "SET DWORD PARAM_MOH_ACTION = 1 (MOH_ACTION_ACCEPT)", "SET COMMAND CMD_FORCE_ON_HOOK",
// "CONFIGURE DWORD PARAM_CID_ENABLE = 1 => 7". The unit tests record the same lines.
std::string DescribeWrite(int32_t op, int32_t kind, int32_t id, const void* buffer, int32_t bufferLength,
                          const int32_t* value, int32_t result);

// Text of a byte block for a person: C escapes, cut after `limit` characters.
std::string EscapeBytes(const char* bytes, size_t size, size_t limit);
