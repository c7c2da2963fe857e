#pragma once
// Writes the back buffer as a PNG file; false on failure.
bool SaveScreenshotPng(const char* path);
