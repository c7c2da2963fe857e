#pragma once
// Debugger output: one line to stderr per call, CP932 text converted to UTF-8.

void OutputDebugString(const char* cp932);
void DebugPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
