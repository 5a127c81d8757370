#pragma once
// Whole files as bytes, and 32-bit fields inside byte strings: the raw material of the tests
// that write, read and patch files by hand.
#include <cstdio>
#include <cstring>
#include <string>

namespace testsupport
{
// Appends the whole file to *bytes (a std::string or a vector of a byte type); false when the
// file cannot be opened.
template <class Bytes>
bool AppendFileBytes(const std::string& path, Bytes* bytes)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        bytes->insert(bytes->end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

// The whole file; empty when it cannot be read.
inline std::string ReadFileBytes(const std::string& path)
{
    std::string bytes;
    AppendFileBytes(path, &bytes);
    return bytes;
}

// False when the file cannot be created or not every byte reached it.
inline bool WriteFileBytes(const std::string& path, const void* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    size_t written = size == 0 ? 0 : std::fwrite(data, 1, size, f);
    return std::fclose(f) == 0 && written == size;
}

inline bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    return WriteFileBytes(path, bytes.data(), bytes.size());
}

// The 32-bit value at pos; 0 when it would reach past the end.
inline int IntAt(const std::string& bytes, size_t pos)
{
    int v = 0;
    if (pos + 4 <= bytes.size())
        std::memcpy(&v, bytes.data() + pos, 4);
    return v;
}

inline void PutInt(std::string& bytes, size_t pos, int value)
{
    std::memcpy(&bytes[pos], &value, 4);
}

#ifdef VQ_SOURCE_DIR
// A file kept in the source tree, named by its path from the top (for instance
// "tests/imaging/fixtures/x.tif"), seen from Wine through the drive that maps the host's root.
inline std::string SourceFileBytes(const std::string& relative)
{
    std::string path = std::string("Z:") + VQ_SOURCE_DIR + "/" + relative;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return ReadFileBytes(path);
}
#endif
} // namespace testsupport
