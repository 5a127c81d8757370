#pragma once
// What the benchmark programs share: the clock and the documents they time.
#include <windows.h>

#include <algorithm>
#include <random>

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
