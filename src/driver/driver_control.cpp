// Every driver request goes through here. Results are not examined; a read the driver
// leaves unwritten returns its preset (0 where the read has none).
#include "driver_control.h"
#include "names.h"
#include "../frame/trace.h"

DriverControlProc DriverControl;

// Before CreateMOH has supplied the entry there is no driver to ask: requests do nothing.
static int32_t Call(int32_t op, int32_t kind, int32_t id, void* buffer, int32_t length, int32_t* value)
{
    return DriverControl ? DriverControl(op, kind, id, buffer, length, value) : 0;
}

static int32_t ReadDword(int32_t id, int32_t preset)
{
    int32_t value = preset;
    Call(OP_GET, KIND_DWORD, id, nullptr, 0, &value);
    return value;
}

int32_t ReadModemState() { return ReadDword(PARAM_MODEM_STATE, 0); }
int32_t ReadMohState() { return ReadDword(PARAM_MOH_STATE, MOH_STATE_LAST); }
int32_t ReadModemFamily() { return ReadDword(PARAM_MODEM_FAMILY, 0); }
int32_t ReadLinkMode() { return ReadDword(PARAM_LINK_MODE, 0); }
int32_t ReadHandsetDetection() { return ReadDword(PARAM_HANDSET_DETECT, 0); }
int32_t ReadDecisionTimeout() { return ReadDword(PARAM_DECISION_TIMEOUT, 0); }
int32_t ReadHoldTimeout() { return ReadDword(PARAM_HOLD_TIMEOUT, 0); }
int32_t ReadRemoteResponse() { return ReadDword(PARAM_REMOTE_RESPONSE, 0); }

void ReadCallerId(char* buffer)
{
    Call(OP_GET, KIND_BUFFER, PARAM_CALLER_ID, buffer, CALLER_ID_BUFFER_SIZE, nullptr);
}

int32_t SetMohEnable(int32_t enable)
{
    int32_t value = enable;
    Trace.Write("Enable Modem on Hold: %d", enable);
    Call(OP_SET, KIND_DWORD, PARAM_MOH_ENABLE, nullptr, 0, &value);
    value = enable;
    Trace.Write("Enable CID: %d", enable);
    return Call(OP_SET, KIND_DWORD, PARAM_CID_ENABLE, nullptr, 0, &value);
}

int32_t ConfigureHandsetMode(int32_t& mode)
{
    int32_t result = Call(OP_DELETE_CONFIGURATION, KIND_DWORD, PARAM_CID_ENABLE, nullptr, 0, &mode);
    Trace.Write("ModemDeleteConfiguration returning %d", result);
    Call(OP_SET, KIND_DWORD, PARAM_CID_ENABLE, nullptr, 0, &mode);
    result = Call(OP_CONFIGURE, KIND_DWORD, PARAM_CID_ENABLE, nullptr, 0, &mode);
    Trace.Write("ModemConfigure returning %d", result);
    return result;
}

int32_t SendMohAction(int32_t action)
{
    int32_t value = action;
    return Call(OP_SET, KIND_DWORD, PARAM_MOH_ACTION, nullptr, 0, &value);
}

int32_t SendCommand(int32_t command)
{
    return Call(OP_SET, KIND_COMMAND, command, nullptr, 0, nullptr);
}
