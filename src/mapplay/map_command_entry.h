#pragma once
// Map-screen commands entry points.

// True for the states the cancel key and the pause button act on.
bool UiState_IsCancelable();
void Cmd_Cancel();
void Cmd_Camp();
void Cmd_Allmap();
// The window commands: true when the command acted.
bool Cmd_DisplaySettings();
bool Cmd_SystemSettings();
bool Cmd_Manual();
bool Cmd_ReinforceCall();
bool Cmd_MemberCommand();
// The leader becomes the controlled unit; the next (+1) or previous (-1) member with its card.
void Cmd_SelectLeader();
void Cmd_NextMember(int dir);
// The member card of the controlled unit; with sound, the decide sound.
void OpenMemberCard(bool sound);
// Free scrolling by NavCode or the held pointer.
void SetFreeScrollDir();
