// Following the data connection: set-up, reset, and start-up synchronisation.
#pragma once

void SetUpConnection();
void ResetCallState();
void SynchronizeWithDriver();
void MarkMohNotSupported();
void SetAlertIdle();
