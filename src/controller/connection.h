// Following the data connection: set-up, reset, and start-up synchronisation.
// One of the four parts of the call's state machine (actions, connection, countdown, incoming):
// a step of one leads straight into steps of the others (a clock that runs out ignores the call,
// an answer presents it, a reset stops the clocks), so the four call each other.
#pragma once
#include <stdint.h>

void SetUpConnection();
// A protocol-layer connection: the set-up, after which the link counts as ready.
void OnProtocolConnect();
// A rate renegotiation or retrain: the next connection keeps the V.92 decision.
void OnRateRenegotiated();
void ResetCallState();
void SynchronizeWithDriver();
void MarkMohNotSupported();
void SetAlertIdle();
// Puts the current caller at the front of the call log, and into a viewer open meanwhile.
void LogCurrentCall();

// "Manual", "Automatic", "None" for 0 to 2; "Unknown" for anything else.
const char* HandsetModeName(int32_t mode);
