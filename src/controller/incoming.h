// From the call-waiting tone to the presented alert and the on-hold layout.
// One of the four parts of the call's state machine (actions, connection, countdown, incoming):
// a step of one leads straight into steps of the others (a clock that runs out ignores the call,
// an answer presents it, a reset stops the clocks), so the four call each other.
#pragma once
#include <stdint.h>

void OnCallWaitingTone();
// DIAG_CALLER_ID_IN_PROGRESS, MOH_STATE_CALLER_ID_PROCESSING, MOH_STATE_AS_DETECTED, and
// DIAG_MOH (which asks the driver for its MOH state and traces it).
void OnCallerIdInProgress();
void OnCallerIdProcessing();
void OnMohAsDetected();
void OnMohReported();
void HandleRemoteResponse(int32_t response);
// `countdownGranted` is false for a response that was not accepted: the status line then
// shows no seconds.
void PresentIncomingCall(bool responseWasAck, bool countdownGranted = true);
void EnterWaitForResume();
void PresentWaitForResume();
