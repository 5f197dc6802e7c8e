// Following the data connection.
#include "connection.h"
#include "call_state.h"

void SetUpConnection() {}
void ResetCallState() {}
void SynchronizeWithDriver() {}
void MarkMohNotSupported() {}
void SetAlertIdle() { callState.alertMode = Idle; }
