// The driver's vocabulary: value names as they appear in the trace.
#pragma once
#include <stdint.h>

enum : int32_t {
    DIAG_IDLE = 1,
    DIAG_PHYS_LAYER_CONNECT = 10,
    DIAG_PROT_LAYER_CONNECT = 11,
    DIAG_REMOTE_INIT_RATE_RENEG = 12,
    DIAG_LOCAL_INIT_RATE_RENEG = 13,
    DIAG_REMOTE_INIT_RTRN = 14,
    DIAG_LOCAL_INIT_RTRN = 15,
    DIAG_CALL_WAITING_TONE_DETECTED = 19,
    DIAG_CALLER_ID_IN_PROGRESS = 20,
    DIAG_MOH = 21,
};

enum : int32_t {
    MOH_STATE_AS_DETECTED = 1,
    MOH_STATE_CALLER_ID_PROCESSING = 2,
    MOH_STATE_WAIT_FOR_USER_DECISION = 3,
    MOH_STATE_WAIT_FOR_CALL_RESUME = 4,
    MOH_STATE_NOT_SUPPORTED = 8,
    MOH_STATE_LAST = 13,
};

enum : int32_t {
    MOH_REMOTE_RESPONSE_ACK = 500,
    MOH_REMOTE_RESPONSE_NACK = 501,
    MOH_REMOTE_RESPONSE_TIMEDOUT = 502,
    MOH_REMOTE_RESPONSE_SILENCE = 503,
    MOH_REMOTE_RESPONSE_DISCONNECT = 504,
    MOH_REMOTE_RESPONSE_NONE = 505,
    MOH_REMOTE_RESPONSE_ACCEPT_V90 = 506, // ours: a call offered on a link that cannot hold
};

enum : int32_t { FAMILY_TYPE_HSF = 0, FAMILY_TYPE_HCF = 1, FAMILY_TYPE_ACF = 2 };

// Each returns the name, or null for a value outside its table.
const char* DiagName(int32_t value);
const char* MohStateName(int32_t value);
const char* RemoteResponseName(int32_t value);
const char* FamilyName(int32_t value);

// Writes the trace line of an event of `eventClass` with `value`; false for an unknown class.
bool TraceEventName(uint32_t eventClass, int32_t value);
