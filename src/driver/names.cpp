// Name tables of the driver's vocabulary. Lookups by driver values never leave the tables.
#include "names.h"
#include "moh.h"
#include "../frame/trace.h"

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

static const char* const FamilyNames[] = {"FAMILY_TYPE_HSF", "FAMILY_TYPE_HCF", "FAMILY_TYPE_ACF"};

template <size_t N>
static const char* Lookup(const char* const (&table)[N], int64_t index)
{
    return index >= 0 && index < static_cast<int64_t>(N) ? table[index] : nullptr;
}

const char* DiagName(int32_t value) { return Lookup(DiagNames, value); }
const char* MohStateName(int32_t value) { return Lookup(MohStateNames, value); }
const char* RemoteResponseName(int32_t value)
{
    return Lookup(RemoteResponseNames, int64_t{value} - MOH_REMOTE_RESPONSE_ACK);
}
const char* FamilyName(int32_t value) { return Lookup(FamilyNames, value); }

bool TraceEventName(uint32_t eventClass, int32_t value)
{
    const char* name;
    const char* unknown; // what the value is when it has no name
    switch (eventClass) {
    case EVENT_CLASS_DIAG:
        name = DiagName(value);
        unknown = "modem state";
        break;
    case EVENT_CLASS_REMOTE_RESPONSE:
        name = RemoteResponseName(value);
        unknown = "remote response";
        break;
    case EVENT_CLASS_MOH_STATE:
        name = MohStateName(value);
        unknown = "MOH state";
        break;
    default:
        return false;
    }
    if (name)
        Trace.Write("%s", name);
    else
        Trace.Write("Unknown %s %d", unknown, value);
    return true;
}
