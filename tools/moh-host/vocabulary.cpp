// Names of the driver's ids and values, both ways.
//
// The names are spelled here again on purpose, apart from the plug-in's own tables
// (src/driver/names.cpp): this host checks the trace the plug-in writes, so a name misspelt or
// shifted there shows as a mismatch instead of being agreed with. The values come from the
// shared headers, so that both sides mean the same numbers.
#include "vocabulary.h"
#include "moh.h"
#include "../../src/driver/names.h"
#include <stdlib.h>
#include <string.h>

static const NamedValue Params[] = {
    {"PARAM_MOH_ENABLE", PARAM_MOH_ENABLE},
    {"PARAM_MOH_ACTION", PARAM_MOH_ACTION},
    {"PARAM_CID_ENABLE", PARAM_CID_ENABLE},
    {"PARAM_MODEM_STATE", PARAM_MODEM_STATE},
    {"PARAM_LINK_MODE", PARAM_LINK_MODE},
    {"PARAM_MODEM_FAMILY", PARAM_MODEM_FAMILY},
    {"PARAM_HOLD_TIMEOUT", PARAM_HOLD_TIMEOUT},
    {"PARAM_REMOTE_RESPONSE", PARAM_REMOTE_RESPONSE},
    {"PARAM_CALLER_ID", PARAM_CALLER_ID},
    {"PARAM_MOH_STATE", PARAM_MOH_STATE},
    {"PARAM_DECISION_TIMEOUT", PARAM_DECISION_TIMEOUT},
    {"PARAM_HANDSET_DETECT", PARAM_HANDSET_DETECT},
};

static const NamedValue Commands[] = {
    {"CMD_OUTGOING_CALL", CMD_OUTGOING_CALL},
    {"CMD_FORCE_OFF_HOOK", CMD_FORCE_OFF_HOOK},
    {"CMD_FORCE_ON_HOOK", CMD_FORCE_ON_HOOK},
};

static const NamedValue Actions[] = {
    {"MOH_ACTION_ACCEPT", MOH_ACTION_ACCEPT},
    {"MOH_ACTION_DISCONNECT", MOH_ACTION_DISCONNECT},
    {"MOH_ACTION_IGNORE", MOH_ACTION_IGNORE},
    {"MOH_ACTION_RESUME", MOH_ACTION_RESUME},
};

static const NamedValue Ops[] = {
    {"GET", OP_GET},
    {"SET", OP_SET},
    {"CONFIGURE", OP_CONFIGURE},
    {"DELETE_CONFIGURATION", OP_DELETE_CONFIGURATION},
};

static const NamedValue Kinds[] = {
    {"BUFFER", KIND_BUFFER},
    {"DWORD", KIND_DWORD},
    {"COMMAND", KIND_COMMAND},
};

static const NamedValue Families[] = {
    {"FAMILY_TYPE_HSF", FAMILY_TYPE_HSF},
    {"FAMILY_TYPE_HCF", FAMILY_TYPE_HCF},
    {"FAMILY_TYPE_ACF", FAMILY_TYPE_ACF},
};

// Event names, in value order from each table's first value (DIAG_INITIALIZING and
// MOH_STATE_NONE are 0).
static const char* const DiagNames[] = {
    "DIAG_INITIALIZING", "DIAG_IDLE", "DIAG_OFF_HOOK_IDLE", "DIAG_DIALTONE_VALIDATE",
    "DIAG_DIALING", "DIAG_RING_ON", "DIAG_CALL_PROGRESS", "DIAG_V8", "DIAG_V8BIS",
    "DIAG_TRAINING", "DIAG_PHYS_LAYER_CONNECT", "DIAG_PROT_LAYER_CONNECT",
    "DIAG_REMOTE_INIT_RATE_RENEG", "DIAG_LOCAL_INIT_RATE_RENEG", "DIAG_REMOTE_INIT_RTRN",
    "DIAG_LOCAL_INIT_RTRN", "DIAG_ESCAPE", "DIAG_CLEARDOWN", "DIAG_D3",
    "DIAG_CALL_WAITING_TONE_DETECTED", "DIAG_CALLER_ID_IN_PROGRESS", "DIAG_MOH",
    "DIAG_MOH_RESUMING", "DIAG_MOH_CLEARING_DOWN", "DIAG_PORT_TO_CLOSE", "DIAG_MODEM_STATE_LAST",
};
static const char* const MohStateNames[] = {
    "MOH_STATE_NONE", "MOH_STATE_AS_DETECTED", "MOH_STATE_CALLER_ID_PROCESSING",
    "MOH_STATE_WAIT_FOR_USER_DECISION", "MOH_STATE_WAIT_FOR_CALL_RESUME",
    "MOH_STATE_REMOTE_REQ_ONHOLD", "MOH_STATE_WAIT_FOR_CARRIER_SIGNAL",
    "MOH_STATE_WAIT_FOR_MODULATION_DISCONNECT", "MOH_STATE_NOT_SUPPORTED",
    "MOH_STATE_WAIT_FOR_REMOTE_RECONNECT", "MOH_STATE_WAIT_FOR_LOCAL_RECONNECT",
    "MOH_STATE_WAIT_FOR_REMOTE_RESUME", "MOH_STATE_OUTGOING_CALL_REQ", "MOH_STATE_LAST",
};
static const char* const RemoteResponseNames[] = {
    "MOH_REMOTE_RESPONSE_ACK", "MOH_REMOTE_RESPONSE_NACK", "MOH_REMOTE_RESPONSE_TIMEDOUT",
    "MOH_REMOTE_RESPONSE_SILENCE", "MOH_REMOTE_RESPONSE_DISCONNECT", "MOH_REMOTE_RESPONSE_NONE",
};

struct EventTable {
    uint32_t eventClass;
    int32_t first;
    const char* const* names;
    size_t count;
};

static const EventTable EventTables[] = {
    {EVENT_CLASS_DIAG, 0, DiagNames, sizeof DiagNames / sizeof *DiagNames},
    {EVENT_CLASS_MOH_STATE, 0, MohStateNames, sizeof MohStateNames / sizeof *MohStateNames},
    {EVENT_CLASS_REMOTE_RESPONSE, MOH_REMOTE_RESPONSE_ACK, RemoteResponseNames,
     sizeof RemoteResponseNames / sizeof *RemoteResponseNames},
};

template <size_t N>
static const char* NameOf(const NamedValue (&table)[N], int32_t value)
{
    for (const NamedValue& entry : table)
        if (entry.value == value)
            return entry.name;
    return nullptr;
}

template <size_t N>
static bool ValueOf(const NamedValue (&table)[N], const char* name, int32_t* value)
{
    for (const NamedValue& entry : table)
        if (strcmp(entry.name, name) == 0) {
            *value = entry.value;
            return true;
        }
    return false;
}

const char* ParamName(int32_t id) { return NameOf(Params, id); }
const char* CommandName(int32_t id) { return NameOf(Commands, id); }
const char* ActionName(int32_t value) { return NameOf(Actions, value); }
const char* OpName(int32_t op) { return NameOf(Ops, op); }
const char* KindName(int32_t kind) { return NameOf(Kinds, kind); }

bool LookUpEvent(const char* name, uint32_t* eventClass, int32_t* value)
{
    for (const EventTable& table : EventTables)
        for (size_t i = 0; i < table.count; ++i)
            if (strcmp(table.names[i], name) == 0) {
                *eventClass = table.eventClass;
                *value = table.first + static_cast<int32_t>(i);
                return true;
            }
    if (strcmp(name, "MOH_REMOTE_RESPONSE_ACCEPT_V90") == 0) {
        *eventClass = EVENT_CLASS_REMOTE_RESPONSE;
        *value = MOH_REMOTE_RESPONSE_ACCEPT_V90;
        return true;
    }
    return false;
}

static bool ParseNumber(const char* text, int32_t* value)
{
    if (!*text)
        return false;
    char* end;
    long long number = strtoll(text, &end, 0);
    if (*end || number < INT32_MIN || number > UINT32_MAX)
        return false;
    *value = static_cast<int32_t>(static_cast<uint32_t>(number));
    return true;
}

bool ParseValue(const char* text, int32_t* value)
{
    uint32_t eventClass;
    return ParseNumber(text, value) || ValueOf(Params, text, value) || ValueOf(Commands, text, value) ||
           ValueOf(Actions, text, value) || ValueOf(Families, text, value) ||
           LookUpEvent(text, &eventClass, value);
}

bool ParseParam(const char* text, int32_t* id)
{
    return ParseNumber(text, id) || ValueOf(Params, text, id) || ValueOf(Commands, text, id);
}

bool ParseOp(const char* text, int32_t* op)
{
    if (strncmp(text, "OP_", 3) == 0)
        text += 3;
    return ValueOf(Ops, text, op) || ParseNumber(text, op);
}
