#pragma once
// Helpers shared by the imaging tests: fixture images, temp files and the PIL bridge.
#include "imaging/LBitmapBase.h"
#include "imaging/LFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunHost.h"
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace imgtest
{
typedef std::vector<unsigned char> Bytes;

// Appenders for the fields of hand-made files.
inline void Le16(Bytes& b, unsigned int v)
{
    b.push_back(v & 255);
    b.push_back((v >> 8) & 255);
}

inline void Le32(Bytes& b, unsigned int v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back((v >> (8 * i)) & 255);
}

inline void Be16(Bytes& b, unsigned int v)
{
    b.push_back((v >> 8) & 255);
    b.push_back(v & 255);
}

inline void Be32(Bytes& b, unsigned int v)
{
    for (int i = 3; i >= 0; --i)
        b.push_back((v >> (8 * i)) & 255);
}

// The file header and 40-byte info header of a Windows bitmap; palette, masks and
// pixels are the caller's to append.
inline Bytes BmpHeader(unsigned int offBits, int width, int height, int bits, unsigned int compression = 0,
                       unsigned int coloursUsed = 0)
{
    Bytes b = { 'B', 'M' };
    Le32(b, 0);   // file size, which readers ignore
    Le32(b, 0);
    Le32(b, offBits);
    Le32(b, 40);
    Le32(b, (unsigned int)width);
    Le32(b, (unsigned int)height);
    Le16(b, 1);
    Le16(b, (unsigned int)bits);
    Le32(b, compression);
    Le32(b, 0);   // image size
    Le32(b, 0);   // resolution
    Le32(b, 0);
    Le32(b, coloursUsed);
    Le32(b, 0);
    return b;
}

// A folder of this test run under the Windows temp folder, with a trailing backslash.
inline const std::string& TempDir()
{
    static std::string dir;
    if (dir.empty())
    {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        char name[64];
        std::snprintf(name, sizeof(name), "vq_imaging_%lu\\", GetCurrentProcessId());
        dir = std::string(base) + name;
        CreateDirectoryA(dir.c_str(), nullptr);
    }
    return dir;
}

inline std::string TempPath(const std::string& name)
{
    return TempDir() + name;
}

inline bool WriteBytes(const std::string& path, const Bytes& bytes)
{
    return testsupport::WriteFileBytes(path, bytes.data(), bytes.size());
}

inline Bytes ReadBytes(const std::string& path)
{
    Bytes bytes;
    testsupport::AppendFileBytes(path, &bytes);
    return bytes;
}

// Saves bmp as path through LFile; returns its status.
inline int Save(LBitmapBase& bmp, const std::string& path, int format, int bits, int quality = 2,
                unsigned int flags = 0)
{
    LFile file;
    file.SetBitmap(&bmp);
    file.SetFileName(path.c_str());
    return file.SaveFile(format, bits, quality, flags);
}

// Loads path into bmp through LFile (bits 0 keeps the file's depth); returns its status.
inline int Load(LBitmapBase& bmp, const std::string& path, int bits = 0, int* format = nullptr)
{
    LFile file;
    file.SetBitmap(&bmp);
    file.SetFileName(path.c_str());
    int status = file.LoadBitmapA(bits, 4, 0);
    if (format)
        *format = file.GetFormat();
    return status;
}

// A 24-bit picture with smooth gradients, a sharp-edged block and fine detail.
inline void MakePattern(LBitmapBase& bmp, int w, int h, int seed = 0)
{
    bmp.Create(w, h, 24, 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            unsigned char bgr[3];
            bgr[0] = (unsigned char)((x * 255) / (w > 1 ? w - 1 : 1));
            bgr[1] = (unsigned char)((y * 255) / (h > 1 ? h - 1 : 1));
            bgr[2] = (unsigned char)((x + y + seed * 40) * 3);
            if (x >= w / 4 && x < w / 2 && y >= h / 4 && y < h / 2)
                bgr[0] = bgr[1] = bgr[2] = (unsigned char)(seed * 60 + 20);
            if (((x * 7 + y * 3 + seed) % 11) == 0)
                bgr[1] ^= 0x55;
            bmp.PutPixelData(bgr, y, x, 3);
        }
}

// A smooth 24-bit picture for lossy formats.
inline void MakeSmooth(LBitmapBase& bmp, int w, int h)
{
    bmp.Create(w, h, 24, 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            unsigned char bgr[3] = { (unsigned char)(x * 255 / (w - 1)), (unsigned char)(y * 255 / (h - 1)),
                                     (unsigned char)(128 + (x - y) / 4) };
            bmp.PutPixelData(bgr, y, x, 3);
        }
}

// All pixels as blue, green, red rows from the top (8-bit images through their palette).
inline Bytes Pixels24(const LBitmapBase& bmp)
{
    Bytes out;
    RGBQUAD palette[256] = {};
    bool paletted = bmp.GetBitsPerPixel() == 8;
    if (paletted)
        bmp.GetColors(0, 256, palette);
    for (int y = 0; y < bmp.GetHeight(); ++y)
        for (int x = 0; x < bmp.GetWidth(); ++x)
        {
            unsigned char p[3] = {};
            if (paletted)
            {
                unsigned char index = 0;
                bmp.GetPixelData(&index, y, x, 1);
                p[0] = palette[index].rgbBlue;
                p[1] = palette[index].rgbGreen;
                p[2] = palette[index].rgbRed;
            }
            else
            {
                bmp.GetPixelData(p, y, x, 3);
            }
            out.insert(out.end(), p, p + 3);
        }
    return out;
}

// Largest per-byte difference; 256, beyond any byte difference, when the sizes differ.
inline int MaxDifference(const Bytes& a, const Bytes& b)
{
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        int d = std::abs((int)a[i] - (int)b[i]);
        if (d > worst)
            worst = d;
    }
    return worst;
}

// Turns PIL's RGB bytes into our blue-green-red order.
inline Bytes RgbToBgr(const Bytes& rgb)
{
    Bytes out(rgb);
    for (size_t i = 0; i + 2 < out.size(); i += 3)
        std::swap(out[i], out[i + 2]);
    return out;
}

// Runs a Python 3 script (with PIL) on the host; returns its exit status.
inline int RunPython(const std::string& script, std::string* output)
{
    static int counter = 0;
    char name[64];
    std::snprintf(name, sizeof(name), "script_%d.py", ++counter);
    std::string path = TempPath(name);
    if (!testsupport::WriteFileBytes(path, script))
        return -1;
    std::string hostPath = HostPathOf(path);
    if (hostPath.empty())
        return -1;
    return RunHostCommand(("/usr/bin/python3 " + ShellQuote(hostPath)).c_str(), output);
}

inline std::string PyString(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
    {
        if (c == '\\' || c == '\'')
            out += '\\';
        out += c;
    }
    return out + "'";
}
}
