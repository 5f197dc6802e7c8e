// The driver's vocabulary as the simulator spells it: parameter and command ids, actions, and
// the event names of each class. Kept apart from the plug-in's own tables on purpose, so that
// a wrong entry there shows up as a wrong line here.
#pragma once
#include <stdint.h>

struct NamedValue {
    const char* name;
    int32_t value;
};

// Null when the id has no name.
const char* ParamName(int32_t id);
const char* CommandName(int32_t id);
const char* ActionName(int32_t value);
const char* OpName(int32_t op);     // "GET", "SET", "CONFIGURE", "DELETE_CONFIGURATION"
const char* KindName(int32_t kind); // "BUFFER", "DWORD", "COMMAND"

// Event class and value of a name such as "DIAG_IDLE" or "MOH_REMOTE_RESPONSE_NACK".
bool LookUpEvent(const char* name, uint32_t* eventClass, int32_t* value);

// A number (decimal, or hex with 0x) or any name of the vocabulary: ids, actions, events,
// family types, ops.
bool ParseValue(const char* text, int32_t* value);

// A parameter by name or number; a command by name or number.
bool ParseParam(const char* text, int32_t* id);
bool ParseOp(const char* text, int32_t* op);
