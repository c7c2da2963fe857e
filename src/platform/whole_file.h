#pragma once
// Whole-file reads and the replacing write that saves, maps and settings use.

// Reads up to `size` bytes from `offset`; the number read, 0 on failure.
int loadfile2(const char* path, void* buffer, int offset, int size);
// The same read; 1 on success (also for a shorter file), 0 on failure.
int loadfile(const char* path, void* buffer, int offset, int size);
// Replaces the file with `size` bytes (temporary file, flush, rename); 1 only when every byte was
// written, 0 otherwise (the old file is then kept).
int save(const char* path, const void* buffer, int size);
