#pragma once
// Pictures addressed by storage row for the toolbox tests: row 0 is the bottom row of the
// picture, as the filters see it.
#include "engine/CPicture.h"
#include <vector>

namespace toolboxtest
{
inline BYTE* At(CPicture& pic, int x, int r)
{
    return pic.m_pBits + r * pic.m_nStride + 3 * x;
}

inline void Set(CPicture& pic, int x, int r, int b, int g, int red)
{
    BYTE* p = At(pic, x, r);
    p[0] = (BYTE)b;
    p[1] = (BYTE)g;
    p[2] = (BYTE)red;
}

// Every channel of every pixel different: blue grows to the right, green upwards, red with both.
inline void FillGradient(CPicture& pic, int seed = 0)
{
    for (int r = 0; r < pic.m_nHeight; ++r)
        for (int x = 0; x < pic.m_nWidth; ++x)
            Set(pic, x, r, (x * 37 + seed) & 255, (r * 23 + 5) & 255, (x * 11 + r * 7 + 100 + seed) & 255);
}

inline std::vector<BYTE> Pixels(const CPicture& pic)
{
    std::vector<BYTE> v;
    for (int r = 0; r < pic.m_nHeight; ++r)
        v.insert(v.end(), pic.m_pBits + r * pic.m_nStride, pic.m_pBits + r * pic.m_nStride + 3 * pic.m_nWidth);
    return v;
}

inline std::vector<BYTE> Pixel(CPicture& pic, int x, int r)
{
    BYTE* p = At(pic, x, r);
    return std::vector<BYTE>(p, p + 3);
}

inline std::vector<BYTE> Bgr(int b, int g, int r)
{
    return std::vector<BYTE>{ (BYTE)b, (BYTE)g, (BYTE)r };
}
} // namespace toolboxtest
