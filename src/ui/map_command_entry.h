#pragma once
// Map-screen commands entry points.

void Cmd_Cancel();
void Cmd_Camp();
// The member card of the controlled unit; with sound, the decide sound.
void OpenMemberCard(bool sound);
// Window toggles; true when the command acted.
bool Cmd_DisplaySettings();
bool Cmd_SystemSettings();
bool Cmd_Manual();
bool Cmd_ReinforceCall();
bool Cmd_MemberCommand();
// The whole-map view on or off.
void Cmd_Allmap();
void Cmd_SelectLeader();
// +1 next member, -1 previous.
void Cmd_NextMember(int dir);
// Free scrolling by NavCode or the held pointer.
void SetFreeScrollDir();
