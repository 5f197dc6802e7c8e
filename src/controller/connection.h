// Following the data connection: set-up, reset, and start-up synchronisation.
#pragma once
#include <stdint.h>

void SetUpConnection();
void ResetCallState();
void SynchronizeWithDriver();
void MarkMohNotSupported();
void SetAlertIdle();

// "Manual", "Automatic", "None" for 0 to 2; "Unknown" for anything else.
const char* HandsetModeName(int32_t mode);
