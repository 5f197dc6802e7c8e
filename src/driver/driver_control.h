// Named operations on the host's driver control entry.
#pragma once
#include <stdint.h>
#include "moh.h"

// The host's entry, stored by CreateMOH; null before that.
extern DriverControlProc DriverControl;

int32_t ReadModemState();
int32_t ReadMohState();          // preset MOH_STATE_LAST
int32_t ReadModemFamily();
int32_t ReadLinkMode();
int32_t ReadHandsetDetection();  // preset Manual
int32_t ReadDecisionTimeout();
int32_t ReadHoldTimeout();
int32_t ReadRemoteResponse();

// `buffer` is CALLER_ID_BUFFER_SIZE bytes, zeroed by the caller.
void ReadCallerId(char* buffer);
int32_t SetMohEnable(int32_t enable);
// The driver gets the address of `mode`, not a copy.
int32_t ConfigureHandsetMode(int32_t& mode);
int32_t SendMohAction(int32_t action);
int32_t SendCommand(int32_t command);
