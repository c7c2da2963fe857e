#pragma once
// Map-screen commands entry points.

void Cmd_Cancel();
void Cmd_Camp();
