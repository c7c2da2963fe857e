#pragma once
// Map-screen commands entry points.

void Cmd_Cancel();
void Cmd_Camp();
// The member card of the controlled unit; with sound, the decide sound.
void OpenMemberCard(bool sound);
// Free scrolling by keys from NavCode.
void SetFreeScrollDir();
