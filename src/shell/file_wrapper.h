#pragma once
// A buffered stream file with optional fatal-error handling (exit code 2 on a fatal error).
#include <cstdio>

class MyFile {
  public:
    explicit MyFile(const char* name);
    virtual ~MyFile();
    MyFile(const MyFile&) = delete;
    MyFile& operator=(const MyFile&) = delete;

    // `mode` as for fopen; `share` is accepted for compatibility and has no effect here.
    virtual bool Open(const char* mode, int share, bool fatal);
    virtual void Close();
    virtual bool Read(void* buffer, size_t size, size_t count, bool fatal);
    virtual bool Write(const void* buffer, size_t size, size_t count, bool fatal);
    virtual bool Gets(char* buffer, int size, bool fatal);
    virtual bool Puts(const char* text, bool fatal);
    virtual bool Putc(int c, bool fatal);
    virtual int Seek(long offset, int origin);
    virtual int GetPos(fpos_t* pos);
    virtual int SetPos(const fpos_t* pos);
    virtual int Eof();
    virtual int Error();
    virtual int LastCount() const { return m_LastCount; }
    [[noreturn]] virtual void Fatal();

  protected:
    char* m_Name = nullptr;
    FILE* m_File = nullptr;
    int m_LastCount = 0;
};
