#pragma once
// A document with one sequence over two smooth test pictures, and frame comparisons,
// shared by the renderer tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"
#include "imaging/CWorkBitmap.h"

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

class RendererFixture : public ::testing::Test
{
protected:
    enum { Width = 64, Height = 48, Frames = 5 };

    void SetUp() override
    {
        m_savedDoc = g_engineHost.pDocument;
        m_savedImageHost = g_imageHost;
        g_imageHost.pWorkBitmap = &m_work;
        m_doc.reset(new MorphDocument);
        m_doc->m_nWidth = Width;
        m_doc->m_nHeight = Height;
        g_engineHost.pDocument = m_doc.get();
        m_start = AddPicture(Width, Height, false);
        m_end = AddPicture(Width, Height, true);
        Sequence* seq = new Sequence;
        seq->m_nFrames = Frames;
        seq->m_nStartImage = m_start;
        seq->m_nEndImage = m_end;
        // One dot that moves: the in-between frames really warp.
        seq->m_StartPoints[0] = { 0.4f, 0.4f };
        seq->m_EndPoints[0] = { 0.6f, 0.55f };
        seq->m_nDots = 1;
        m_doc->m_pSequences[0] = seq;
        m_doc->m_nSequences = 1;
        seq->Retriangulate();
    }

    void TearDown() override
    {
        m_doc->FreeContents();
        g_engineHost.pDocument = m_savedDoc;
        g_imageHost = m_savedImageHost;
    }

    // Smooth colour ramps, so that one pixel of shift costs only a few levels.
    int AddPicture(int w, int h, bool second)
    {
        CPicture* picture = new CPicture(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                BYTE* p = picture->GetPixelAddress(x, y);
                const int fx = x * 255 / (w - 1), fy = y * 255 / (h - 1);
                p[0] = (BYTE)(second ? 255 - fx : fy);        // blue
                p[1] = (BYTE)(second ? fy : 128);              // green
                p[2] = (BYTE)(second ? (fx + fy) / 2 : fx);    // red
            }
        const int index = m_doc->m_nImages++;
        m_doc->m_Images[index].m_pPicture = picture;
        return index;
    }

    Sequence* Seq() { return m_doc->m_pSequences[0]; }
    CPicture* Picture(int index) { return m_doc->m_Images[index].m_pPicture; }

    std::unique_ptr<MorphDocument> m_doc;
    CWorkBitmap m_work;
    int m_start = -1;
    int m_end = -1;
    MorphDocument* m_savedDoc = nullptr;
    ImageHost m_savedImageHost;
};
