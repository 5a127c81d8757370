#pragma once
#include <stdio.h>

// One standard-I/O stream for the binary files of the program (projects, GIF and SWF
// movies, the standalone export, the player's own executable).
//
// Writes carry no result of their own, so every write failure (short write, stream error,
// failing flush or close) raises a sticky error flag that stays up until the next open.
// Writers check it before they call a file saved: a full disk must never pass as success.
// The system call behind FlushToDisk, taking the file's handle; tests replace it.
extern bool (*g_pfnFlushHandleToDisk)(void* handle);

class RawFile
{
public:
    RawFile();
    ~RawFile();

    bool OpenRead(const char* path);
    bool OpenWrite(const char* path);
    void Close();

    void Write(const void* data, int size, int count);
    int Read(void* data, int size, int count);
    // Exactly size bytes (none asked is a success); false on a short read.
    bool ReadExact(void* data, int size);
    // One 32-bit little-endian value, as every integer of the program's binary files.
    bool ReadInt32(int* value);
    bool PutByte(int byte);
    bool Seek(long offset, int origin);
    long Tell();
    bool Flush();
    // Flush, then have the system write the file's data through to the disk, so that a
    // file renamed into place afterwards is never found empty or short after a power cut.
    bool FlushToDisk();

    bool IsOpen() const { return m_pFile != nullptr; }
    // True once any write, flush or close of the current (or just closed) file failed.
    bool HasError() const { return m_bError != 0; }

    FILE* m_pFile;
    int m_bError;

private:
    bool Open(const char* path, const char* mode);
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
};
