// Following the data connection: set-up, reset, and start-up synchronisation.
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
