#pragma once
// The engine tests' documents: a document of the test's own in the engine's place, one
// with a sequence over two smooth test pictures for the renderers, and frame comparisons.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"
#include "imaging/CWorkBitmap.h"
#include "tests/support/PixelFill.h"

// The test's own document is the engine's document, and the imaging layer's work bitmap
// is there for the resampling of the caches; both hosts are restored afterwards.
class EngineDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedHost = g_engineHost;
        m_savedImages = g_imageHost;
        g_imageHost.pWorkBitmap = &m_work;
        g_engineHost.pDocument = &m_doc;
        g_engineHost.bQualityOptimized = 0;
        g_engineHost.bExportDialogOpen = 0;
        m_doc.m_nWidth = 16;
        m_doc.m_nHeight = 12;
    }

    void TearDown() override
    {
        m_doc.FreeContents();
        g_engineHost = m_savedHost;
        g_imageHost = m_savedImages;
    }

    // A picture in the document's image table; returns its index.
    int AddPicture(int w, int h)
    {
        const int index = m_doc.m_nImages++;
        m_doc.m_Images[index].m_pPicture = new CPicture(w, h);
        return index;
    }

    int AddSolidPicture(int w, int h, BYTE b, BYTE g, BYTE r)
    {
        const int index = AddPicture(w, h);
        testsupport::FillSolid(*Picture(index), b, g, r);
        return index;
    }

    Sequence& AddSequence(int type, int start, int end, int frames)
    {
        Sequence* seq = new Sequence;
        seq->m_nType = type;
        seq->m_nStartImage = start;
        seq->m_nEndImage = end;
        seq->m_nFrames = frames;
        m_doc.m_pSequences[m_doc.m_nSequences++] = seq;
        return *seq;
    }

    CPicture* Picture(int index) { return m_doc.m_Images[index].m_pPicture; }

    MorphDocument m_doc;
    CWorkBitmap m_work;
    EngineHost m_savedHost;
    ImageHost m_savedImages;
};

// Stands in for the driver's texture residency answer: textures up to
// g_nLargestResident texels a side are resident.
inline int g_nLargestResident = 0;
inline bool ResidentUpTo(int size, BYTE resident[3])
{
    const bool ok = size <= g_nLargestResident;
    resident[0] = resident[1] = resident[2] = ok ? 1 : 0;
    return ok;
}

const int kOutlierLevel = 24;

struct FrameDifference
{
    double mean;   // mean absolute channel difference
    int max;       // largest channel difference
    int outliers;  // pixels with a channel off by more than kOutlierLevel
};

// Compares the w x h top-left area of two 24-bit images, optionally leaving a border of
// `margin` pixels out (triangle edges and texture borders differ by a pixel).
template <class A, class B>
FrameDifference CompareFrames(const A& a, const B& b, int w, int h, int margin = 0)
{
    FrameDifference d = { 0.0, 0, 0 };
    long long sum = 0, count = 0;
    for (int y = margin; y < h - margin; ++y)
        for (int x = margin; x < w - margin; ++x)
        {
            const BYTE* p = a.GetPixelAddress(x, y);
            const BYTE* q = b.GetPixelAddress(x, y);
            int worst = 0;
            for (int c = 0; c < 3; ++c)
            {
                const int diff = std::abs((int)p[c] - (int)q[c]);
                sum += diff;
                ++count;
                if (diff > d.max)
                    d.max = diff;
                if (diff > worst)
                    worst = diff;
            }
            d.outliers += worst > kOutlierLevel;
        }
    d.mean = count ? (double)sum / count : 0.0;
    return d;
}

class RendererFixture : public EngineDocumentTest
{
protected:
    enum { Width = 64, Height = 48, Frames = 5 };

    void SetUp() override
    {
        EngineDocumentTest::SetUp();
        m_doc.m_nWidth = Width;
        m_doc.m_nHeight = Height;
        m_start = AddRampPicture(false);
        m_end = AddRampPicture(true);
        Sequence& seq = AddSequence(SequenceMorphing, m_start, m_end, Frames);
        // One dot that moves: the in-between frames really warp.
        seq.m_StartPoints[0] = { 0.4f, 0.4f };
        seq.m_EndPoints[0] = { 0.6f, 0.55f };
        seq.m_nDots = 1;
        seq.Retriangulate();
    }

    // Smooth colour ramps, so that one pixel of shift costs only a few levels.
    int AddRampPicture(bool second)
    {
        const int index = AddPicture(Width, Height);
        CPicture* picture = Picture(index);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
            {
                BYTE* p = picture->GetPixelAddress(x, y);
                const int fx = x * 255 / (Width - 1), fy = y * 255 / (Height - 1);
                p[0] = (BYTE)(second ? 255 - fx : fy);        // blue
                p[1] = (BYTE)(second ? fy : 128);              // green
                p[2] = (BYTE)(second ? (fx + fy) / 2 : fx);    // red
            }
        return index;
    }

    Sequence* Seq() { return m_doc.m_pSequences[0]; }

    int m_start = -1;
    int m_end = -1;
};
