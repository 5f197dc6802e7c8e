// From the call-waiting tone to the presented alert.
#include "incoming.h"

void OnCallWaitingTone() {}
void HandleRemoteResponse(int32_t) {}
void PresentIncomingCall(bool) {}
void EnterWaitForResume() {}
void PresentWaitForResume() {}
