// The user's decisions on a waiting call and the line actions they cause.
#pragma once

void AcceptCall();
void IgnoreCall();
void DisconnectCall();
void ResumeCall();
void StartOutgoingCall();
void RequestOutgoingCall();
void PromptPickUpHandset();
void PromptHangUpHandset();
