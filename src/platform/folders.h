#pragma once
// The program, documents and current folders; paths use '/'.
#include <string>

// $HOME when it is an absolute path, else the account's home folder from the user database.
std::string PlatformHomeDir();
// The folder of the running executable, without a trailing '/'.
std::string PlatformProgramDir();
// $XDG_DOCUMENTS_DIR (environment, then user-dirs.dirs), else ~/Documents.
std::string PlatformDocumentsDir();
bool PlatformIsDirectory(const char* path);
// Creates one folder level; true when it exists afterwards.
bool PlatformMakeDirectory(const char* path);
bool PlatformSetCurrentDirectory(const char* path);
// Flushes the folder that holds `path` to disk, so that a rename in it survives a power cut.
bool PlatformSyncFolderOf(const char* path);

extern char g_szDataDir[260]; // program folder + "/data": the working directory
extern char g_szSaveDir[260]; // documents folder + "/ZavaDuva/VELMORA"
