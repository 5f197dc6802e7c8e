// From the call-waiting tone to the presented alert and the on-hold layout.
#pragma once
#include <stdint.h>

void OnCallWaitingTone();
void HandleRemoteResponse(int32_t response);
void PresentIncomingCall(bool responseWasAck);
void EnterWaitForResume();
void PresentWaitForResume();
