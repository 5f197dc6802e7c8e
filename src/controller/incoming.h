// From the call-waiting tone to the presented alert and the on-hold layout.
#pragma once
#include <stdint.h>

void OnCallWaitingTone();
void HandleRemoteResponse(int32_t response);
// `countdownGranted` is false for a response that was not accepted: the status line then
// shows no seconds.
void PresentIncomingCall(bool responseWasAck, bool countdownGranted = true);
void EnterWaitForResume();
void PresentWaitForResume();

// Whether a remote response lets the user take the call with the decision and hold countdowns.
bool IsResponseAccepted(int32_t response, bool acceptV90);
