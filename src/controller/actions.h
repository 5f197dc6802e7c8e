// The user's decisions on a waiting call and the line actions they cause.
// One of the four parts of the call's state machine (actions, connection, countdown, incoming):
// a step of one leads straight into steps of the others (a clock that runs out ignores the call,
// an answer presents it, a reset stops the clocks), so the four call each other.
#pragma once

void AcceptCall();
void IgnoreCall();
void DisconnectCall();
void ResumeCall();
void StartOutgoingCall();
void RequestOutgoingCall();
void PromptPickUpHandset();
void PromptHangUpHandset();
