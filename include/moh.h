// The plug-in's interface to its host: the three exports, the driver control entry
// with its codes, and the driver's event classes.
#pragma once
#include <windows.h>
#include <stdint.h>

// op
enum : int32_t { OP_GET = 0, OP_SET = 1, OP_CONFIGURE = 2, OP_DELETE_CONFIGURATION = 3 };
// kind
enum : int32_t { KIND_BUFFER = 0, KIND_DWORD = 1, KIND_COMMAND = 2 };

// Parameter and command ids.
enum : int32_t {
    PARAM_MOH_ENABLE = 0,
    PARAM_MOH_ACTION = 2,
    PARAM_CID_ENABLE = 22,
    PARAM_MODEM_STATE = 41,
    PARAM_LINK_MODE = 65,
    PARAM_MODEM_FAMILY = 89,
    PARAM_HOLD_TIMEOUT = 102,
    PARAM_REMOTE_RESPONSE = 103,
    PARAM_CALLER_ID = 104,
    PARAM_MOH_STATE = 105,
    PARAM_DECISION_TIMEOUT = 108,
    PARAM_HANDSET_DETECT = 121,
    CMD_OUTGOING_CALL = 7,
    CMD_FORCE_OFF_HOOK = 10013,
    CMD_FORCE_ON_HOOK = 10014,
};

enum : int32_t {
    MOH_ACTION_ACCEPT = 1,
    MOH_ACTION_DISCONNECT = 2,
    MOH_ACTION_IGNORE = 3,
    MOH_ACTION_RESUME = 4,
};

// Link mode value of a V.92 connection.
enum : int32_t { LINK_MODE_V92 = 15 };

// Size of the caller identification block the driver fills.
enum : int32_t { CALLER_ID_BUFFER_SIZE = 1024 };

// Event classes of AlertMOH.
enum : uint32_t {
    EVENT_CLASS_DIAG = 0x29,            // ')': a DIAG_* value
    EVENT_CLASS_REMOTE_RESPONSE = 0x67, // 'g': a MOH_REMOTE_RESPONSE_* value
    EVENT_CLASS_MOH_STATE = 0x69,       // 'i': a MOH_STATE_* value
};

// The record AlertMOH receives: its first member points to the event's value.
struct DriverEvent {
    const int32_t* value;
};

// Six 32-bit arguments, popped by the caller.
typedef int32_t(__cdecl* DriverControlProc)(int32_t op, int32_t kind, int32_t id, void* buffer,
                                            int32_t bufferLength, int32_t* value);

#ifdef __cplusplus
extern "C" {
#endif
int32_t __stdcall CreateMOH(HWND parent, uint32_t ignored1, uint32_t ignored2, DriverControlProc driver);
int32_t __stdcall ConfigMOH(HWND parent);
int32_t __stdcall AlertMOH(uint32_t eventClass, const DriverEvent* eventData);
#ifdef __cplusplus
}
#endif
