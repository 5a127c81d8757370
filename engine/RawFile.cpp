/*
 * Wraps one binary stdio stream, which the object owns from a successful open until Close or
 * destruction. Failures of the writing calls gather in m_bError, which the next accepted open
 * clears, so a writer can issue a run of writes, call Close and ask once afterwards. Reads and
 * seeks report through their return values instead.
 */
#include "engine/RawFile.h"

#include <io.h>
#include <windows.h>

namespace
{
bool SystemFlushHandleToDisk(void* handle)
{
    return FlushFileBuffers((HANDLE)handle) != FALSE;
}
} // namespace

bool (*g_pfnFlushHandleToDisk)(void* handle) = SystemFlushHandleToDisk;

RawFile::RawFile() : m_pFile(nullptr), m_bError(0)
{
}

RawFile::~RawFile()
{
    Close();
}

bool RawFile::Open(const char* path, const char* mode)
{
    // A stream still held makes the call fail with that stream and its error flag untouched, so
    // Close has to come first.
    if (m_pFile != nullptr || path == nullptr)
        return false;
    m_bError = 0;
    m_pFile = fopen(path, mode);
    return m_pFile != nullptr;
}

bool RawFile::OpenRead(const char* path)
{
    return Open(path, "rb");
}

bool RawFile::OpenWrite(const char* path)
{
    return Open(path, "w+b");
}

void RawFile::Close()
{
    if (m_pFile == nullptr)
        return;
    // fclose flushes what is still buffered; on a full disk that is where the loss shows.
    if (ferror(m_pFile))
        m_bError = 1;
    if (fclose(m_pFile) != 0)
        m_bError = 1;
    m_pFile = nullptr;
}

void RawFile::Write(const void* data, int size, int count)
{
    if (m_pFile == nullptr)
    {
        m_bError = 1;
        return;
    }
    if (size <= 0 || count <= 0)
        return;
    // fwrite counts whole elements, so 3 written of 4 asked is a short write.
    if (data == nullptr || fwrite(data, (size_t)size, (size_t)count, m_pFile) != (size_t)count)
        m_bError = 1;
}

int RawFile::Read(void* data, int size, int count)
{
    if (m_pFile == nullptr || data == nullptr || size <= 0 || count <= 0)
        return 0;
    return (int)fread(data, (size_t)size, (size_t)count, m_pFile);
}

bool RawFile::ReadExact(void* data, int size)
{
    // One element of size bytes makes fread return 1 only when all of them arrived; a negative
    // size fails inside Read.
    return size == 0 || Read(data, size, 1) == 1;
}

bool RawFile::ReadInt32(int* value)
{
    return ReadExact(value, 4);
}

bool RawFile::PutByte(int byte)
{
    if (m_pFile == nullptr || fputc(byte, m_pFile) == EOF)
    {
        m_bError = 1;
        return false;
    }
    return true;
}

bool RawFile::Seek(long offset, int origin)
{
    if (m_pFile == nullptr)
        return false;
    return fseek(m_pFile, offset, origin) == 0;
}

long RawFile::Tell()
{
    if (m_pFile == nullptr)
        return 0;
    return ftell(m_pFile);
}

bool RawFile::Flush()
{
    if (m_pFile == nullptr)
        return false;
    if (fflush(m_pFile) != 0 || ferror(m_pFile))
    {
        m_bError = 1;
        return false;
    }
    return true;
}

bool RawFile::FlushToDisk()
{
    // The stdio buffer has to go first, because the system can write through only what it has been
    // handed.
    if (!Flush())
        return false;
    const intptr_t handle = _get_osfhandle(_fileno(m_pFile));
    if (handle == -1 || g_pfnFlushHandleToDisk == nullptr || !g_pfnFlushHandleToDisk((void*)handle))
    {
        m_bError = 1;
        return false;
    }
    return true;
}
