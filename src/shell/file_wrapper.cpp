/*
 * Wraps one stdio stream and the name it is opened by, and gives a plain failure result when no
 * stream is open. Open closes an earlier stream first, so one object can be opened repeatedly.
 * With fatal set, a stream error goes to Fatal, which prints the reason and ends the process, so
 * the caller gets no result back in that case.
 */
#include "shell/file_wrapper.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

// A null name is stored as an empty string. Failed memory ends the process with code 3, so the
// other methods can use m_Name without a null test.
MyFile::MyFile(const char* name) {
    size_t n = std::strlen(name ? name : "") + 1;
    m_Name = new (std::nothrow) char[n];
    if (!m_Name) {
        std::fputs("operator new failed.\n", stderr);
        std::exit(3);
    }
    std::memcpy(m_Name, name ? name : "", n);
}

MyFile::~MyFile() {
    if (m_File) std::fclose(m_File);
    delete[] m_Name;
}

bool MyFile::Open(const char* mode, int, bool fatal) {
    Close();
    m_File = std::fopen(m_Name, mode);
    if (!m_File) {
        if (fatal) Fatal();
        return false;
    }
    return true;
}

void MyFile::Close() {
    if (m_File) std::fclose(m_File);
    m_File = nullptr;
}

bool MyFile::Read(void* buffer, size_t size, size_t count, bool fatal) {
    if (!m_File) {
        m_LastCount = 0;
        return false;
    }
    size_t n = std::fread(buffer, size, count, m_File);
    // Counts whole elements, not bytes: 10 elements of 4 bytes asked from a 30-byte file give 7
    // here and a false result.
    m_LastCount = static_cast<int>(n);
    if (n == count) return true;
    // Reaching the end of the file does not set the error flag, so a short read there returns
    // false even with fatal set.
    if (fatal && std::ferror(m_File)) Fatal();
    return false;
}

bool MyFile::Write(const void* buffer, size_t size, size_t count, bool fatal) {
    if (!m_File) {
        m_LastCount = 0;
        return false;
    }
    size_t n = std::fwrite(buffer, size, count, m_File);
    m_LastCount = static_cast<int>(n);
    if (n == count) return true;
    if (fatal && std::ferror(m_File)) Fatal();
    return false;
}

bool MyFile::Gets(char* buffer, int size, bool fatal) {
    if (!m_File) return false;
    if (std::fgets(buffer, size, m_File)) return true;
    if (fatal && std::ferror(m_File)) Fatal();
    return false;
}

bool MyFile::Puts(const char* text, bool fatal) {
    if (!m_File) return false;
    if (std::fputs(text, m_File) >= 0) return true;
    if (fatal) Fatal();
    return false;
}

bool MyFile::Putc(int c, bool fatal) {
    if (!m_File) return false;
    if (std::fputc(c, m_File) != EOF) return true;
    if (fatal) Fatal();
    return false;
}

int MyFile::Seek(long offset, int origin) {
    return m_File ? std::fseek(m_File, offset, origin) : -1;
}

int MyFile::GetPos(fpos_t* pos) {
    return m_File ? std::fgetpos(m_File, pos) : -1;
}

int MyFile::SetPos(const fpos_t* pos) {
    return m_File ? std::fsetpos(m_File, pos) : -1;
}

// Without a stream this reports the end, so a loop that reads until Eof stops.
int MyFile::Eof() {
    return m_File ? std::feof(m_File) : 1;
}

int MyFile::Error() {
    return m_File ? std::ferror(m_File) : 0;
}

void MyFile::Fatal() {
    int err = errno;
    std::fprintf(stderr, "%s: %s\n", m_Name, std::strerror(err));
    std::fputs("\n", stdout);
    std::exit(2);
}
