// Software renderer timings: milliseconds per frame, the median over many frames.
//   rasteriser : the triangles of a frame into the target (plus the 2 x 2 averaging when
//                supersampled), caches ready, no window.
//   full frame : CHardWorkWnd::RenderFrame into a memory context, caches kept between
//                frames, including the copy to the context.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/CDib24.h"
#include "engine/CHardWorkWnd.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/MorphRasterizer.h"
#include "engine/Sequence.h"
#include "imaging/CWorkBitmap.h"

namespace
{
const int kFrames = 25;   // the sequence's frame count; timings cycle through all
const int kSamples = 75;  // frames timed per figure

double Now()
{
    static LARGE_INTEGER f = [] { LARGE_INTEGER v; QueryPerformanceFrequency(&v); return v; }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return (double)c.QuadPart * 1000.0 / (double)f.QuadPart;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void FillNoise(CDib24& dib, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int y = 0; y < dib.m_nHeight; ++y)
    {
        BYTE* p = dib.GetPixelAddress(0, y);
        for (int i = 0; i < 3 * dib.m_nWidth; ++i)
            p[i] = (BYTE)rng();
    }
}

RasterImage ImageOf(CDib24& dib)
{
    return RasterImage{ dib.m_pBits, dib.m_nWidth, dib.m_nHeight, dib.m_nStride };
}

Sequence* MakeSequence(MorphDocument& doc, int type, int dots)
{
    Sequence* seq = new Sequence;
    seq->m_nType = type;
    seq->m_nStartImage = 0;
    seq->m_nEndImage = 1;
    seq->m_nFrames = kFrames;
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

// Summed triangle area over the frame's area at a frame: above 1 where moved dots fold
// triangles over each other (those pixels are drawn more than once).
double Coverage(Sequence& seq, int frame)
{
    double area = 0.0;
    for (int k = 0; k < seq.m_nTriangles; ++k)
    {
        float x0, y0, x1, y1, x2, y2;
        seq.InterpolateTriangle(frame, k, x0, y0, x1, y1, x2, y2);
        area += std::fabs((double)(x1 - x0) * (y2 - y0) - (double)(x2 - x0) * (y1 - y0)) / 2.0;
    }
    return area;
}

void BenchRasteriser(MorphDocument& doc, int width, int height)
{
    CDib24 startCache(2 * width, 2 * height), endCache(2 * width, 2 * height);
    FillNoise(startCache, 1);
    FillNoise(endCache, 2);
    CDib24 back(width, height), big(2 * width, 2 * height);
    for (int dots : { 0, 100, 999 })
    {
        doc.FreeContents();
        doc.m_nImages = 2;
        doc.m_Images[0].m_pPicture = new CPicture(4, 4);
        doc.m_Images[1].m_pPicture = new CPicture(4, 4);
        Sequence* seq = MakeSequence(doc, SequenceMorphing, dots);
        for (int supersample : { 0, 1 })
        {
            MorphRasterizer raster;
            raster.SetSources(ImageOf(startCache), ImageOf(endCache));
            raster.SetTarget(supersample ? ImageOf(big) : ImageOf(back));
            std::vector<double> times;
            for (int i = 0; i < kSamples + 5; ++i)
            {
                const int frame = i % kFrames;
                const double t0 = Now();
                raster.SetDissolve(MorphRasterizer::DissolveFactor(frame, kFrames));
                raster.RenderTriangles(*seq, frame);
                if (supersample)
                    MorphRasterizer::Downsample2x2(ImageOf(big), ImageOf(back), nullptr, 0);
                if (i >= 5)
                    times.push_back(Now() - t0);
            }
            printf("rasteriser  %4dx%-4d %3d dots (%3d triangles, coverage %.2f) %-13s %7.2f ms\n", width,
                   height, dots, seq->m_nTriangles, Coverage(*seq, kFrames / 2),
                   supersample ? "supersampled" : "plain", Median(times));
        }
    }
}

void BenchWindow(MorphDocument& doc, int width, int height, int type, int dots)
{
    doc.FreeContents();
    doc.m_nWidth = width;
    doc.m_nHeight = height;
    for (int i = 0; i < 2; ++i)
    {
        CPicture* pic = new CPicture(width, height);
        FillNoise(*pic->m_pDib, 10 + i);
        doc.m_Images[i].m_pPicture = pic;
    }
    doc.m_nImages = 2;
    Sequence* seq = MakeSequence(doc, type, dots);
    if (type == SequencePanning)
    {
        seq->m_rcStartPortion = PortionRect{ 0.0f, 0.0f, 1.0f, 1.0f };
        seq->m_rcEndPortion = PortionRect{ 0.3f, 0.2f, 0.7f, 0.6f };
    }
    CDib24 sink(width, height);
    for (int supersample : { 0, 1 })
    {
        if (type == SequencePanning && supersample)
            continue;  // panning frames are never supersampled
        g_engineHost.bQualityOptimized = supersample;
        CHardWorkWnd wnd;
        wnd.SetRenderSize(width, height);
        wnd.RenderFrame(sink.m_hDC, 0, 0);  // builds the caches
        std::vector<double> times;
        for (int i = 0; i < kSamples; ++i)
        {
            const double t0 = Now();
            wnd.RenderFrame(sink.m_hDC, 0, i % kFrames);
            times.push_back(Now() - t0);
        }
        printf("full frame  %4dx%-4d %-8s %3d dots %-13s %7.2f ms\n", width, height,
               type == SequencePanning ? "panning" : "morphing", dots, supersample ? "supersampled" : "plain",
               Median(times));
    }
}
}

int main()
{
    CWorkBitmap work;
    g_imageHost.pWorkBitmap = &work;
    MorphDocument doc;
    g_engineHost.pDocument = &doc;

    // Yardstick: writing every byte of a 640x480 frame once.
    {
        CDib24 frame(640, 480);
        std::vector<double> times;
        for (int i = 0; i < kSamples; ++i)
        {
            const double t0 = Now();
            memset(frame.m_pBits, i, (size_t)frame.m_nStride * frame.m_nHeight);
            times.push_back(Now() - t0);
        }
        printf("memset       640x480  921600 bytes                    %7.2f ms\n", Median(times));
    }
    BenchRasteriser(doc, 640, 480);
    BenchRasteriser(doc, 1280, 960);
    for (int size : { 640, 1280 })
    {
        BenchWindow(doc, size, size * 3 / 4, SequenceMorphing, 100);
        BenchWindow(doc, size, size * 3 / 4, SequencePanning, 0);
    }
    doc.FreeContents();
    g_engineHost.pDocument = nullptr;
    g_imageHost.pWorkBitmap = nullptr;
    return 0;
}
