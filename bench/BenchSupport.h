#pragma once
// What the benchmark programs share: the clock and the documents they time.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"

namespace bench
{
// Milliseconds since an arbitrary start.
inline double Now()
{
    static LARGE_INTEGER f = [] { LARGE_INTEGER v; QueryPerformanceFrequency(&v); return v; }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return (double)c.QuadPart * 1000.0 / (double)f.QuadPart;
}

// Runs work once to warm up, then runs times, and prints the median and the best in
// milliseconds behind name (padded to nameWidth).
inline void Report(const char* name, int runs, const std::function<void()>& work, int nameWidth = 46)
{
    std::vector<double> times;
    work();
    for (int i = 0; i < runs; ++i)
    {
        const double t0 = Now();
        work();
        times.push_back(Now() - t0);
    }
    std::sort(times.begin(), times.end());
    printf("%-*s median %8.2f ms   best %8.2f ms\n", nameWidth, name, times[times.size() / 2], times[0]);
}

// A picture of bands and a checker of xor steps, the same for the same size.
inline void FillPattern(CPicture& pic)
{
    for (int y = 0; y < pic.m_nHeight; ++y)
    {
        BYTE* row = pic.GetPixelAddress(0, y);
        for (int x = 0; x < pic.m_nWidth; ++x)
        {
            row[3 * x] = (BYTE)(x * 7 + y);
            row[3 * x + 1] = (BYTE)(y * 5);
            row[3 * x + 2] = (BYTE)((x ^ y) * 3);
        }
    }
}

// Gradients across and down, the red channel shifted by seed.
inline void FillGradient(CDib24& dib, unsigned seed)
{
    for (int y = 0; y < dib.m_nHeight; ++y)
    {
        BYTE* p = dib.GetPixelAddress(0, y);
        for (int x = 0; x < dib.m_nWidth; ++x, p += 3)
        {
            p[0] = (BYTE)(x * 255 / dib.m_nWidth);
            p[1] = (BYTE)(y * 255 / dib.m_nHeight);
            p[2] = (BYTE)((x + y + seed * 40) & 0xFF);
        }
    }
}

// doc at width x height with two pictures of that size, picture i filled by
// fill(dib, 10 + i).
template <class Fill>
void SetTwoPictures(MorphDocument& doc, int width, int height, Fill fill)
{
    doc.m_nWidth = width;
    doc.m_nHeight = height;
    for (int i = 0; i < 2; ++i)
    {
        CPicture* pic = new CPicture(width, height);
        fill(*pic->m_pDib, 10 + i);
        doc.m_Images[i].m_pPicture = pic;
    }
    doc.m_nImages = 2;
}

// A sequence from picture 0 to picture 1 appended to doc and triangulated: random dots,
// each moved by a few per cent between start and end (the same dots for the same count).
inline Sequence* MakeSequence(MorphDocument& doc, int type, int dots, int frames)
{
    Sequence* seq = new Sequence;
    seq->m_nType = type;
    seq->m_nStartImage = 0;
    seq->m_nEndImage = 1;
    seq->m_nFrames = frames;
    std::mt19937 rng(1234 + dots);
    std::uniform_real_distribution<float> u(0.02f, 0.98f);
    std::normal_distribution<float> move(0.0f, 0.03f);
    for (int i = 0; i < dots; ++i)
    {
        const float x = u(rng), y = u(rng);
        seq->m_StartPoints[i] = SequencePoint{ x, y };
        seq->m_EndPoints[i] = SequencePoint{ std::min(0.99f, std::max(0.01f, x + move(rng))),
                                             std::min(0.99f, std::max(0.01f, y + move(rng))) };
    }
    seq->m_nDots = dots;
    doc.m_pSequences[doc.m_nSequences++] = seq;
    seq->Retriangulate();
    return seq;
}
}
