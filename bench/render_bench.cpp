// Software renderer timings: milliseconds per frame. Every frame of the sequence is timed
// in several passes and keeps its best time (a pass the scheduler interrupted loses to an
// undisturbed one, so the figures hold on a busy machine); the figure is the median of
// those over the frames.
//   rasteriser : the triangles of a frame into the target (plus the 2 x 2 averaging when
//                supersampled), caches ready, no window.
//   full frame : CHardWorkWnd::RenderFrame into a memory context, caches kept between
//                frames, including the copy to the context.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <cstdlib>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/CDib24.h"
#include "engine/CHardWorkWnd.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/MorphRasterizer.h"
#include "engine/Sequence.h"
#include "imaging/CWorkBitmap.h"

using bench::MakeSequence;
using bench::Now;

namespace
{
const int kFrames = 25;   // the sequence's frame count; timings cycle through all
const int kSamples = 75;  // frames timed per figure: three passes over the sequence

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Sample i was frame i % kFrames: the best time of each frame, then their median.
double BestPerFrameMedian(const std::vector<double>& times)
{
    std::vector<double> best(kFrames, 1e30);
    for (size_t i = 0; i < times.size(); ++i)
        best[i % kFrames] = std::min(best[i % kFrames], times[i]);
    return Median(best);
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
        Sequence* seq = MakeSequence(doc, SequenceMorphing, dots, kFrames);
        for (int supersample : { 0, 1 })
        {
            MorphRasterizer raster;
            raster.SetSources(ImageOf(startCache), ImageOf(endCache));
            raster.SetTarget(supersample ? ImageOf(big) : ImageOf(back));
            std::vector<double> times;
            for (int i = 0; i < kSamples + kFrames; ++i)
            {
                const int frame = i % kFrames;
                const double t0 = Now();
                raster.SetDissolve(MorphRasterizer::DissolveFactor(frame, kFrames));
                raster.RenderTriangles(*seq, frame);
                if (supersample)
                    MorphRasterizer::Downsample2x2(ImageOf(big), ImageOf(back), nullptr, 0);
                if (i >= kFrames)
                    times.push_back(Now() - t0);
            }
            printf("rasteriser  %4dx%-4d %3d dots (%3d triangles, coverage %.2f) %-13s %7.2f ms\n", width,
                   height, dots, seq->m_nTriangles, Coverage(*seq, kFrames / 2),
                   supersample ? "supersampled" : "plain", BestPerFrameMedian(times));
        }
    }
}

void BenchWindow(MorphDocument& doc, int width, int height, int type, int dots)
{
    doc.FreeContents();
    bench::SetTwoPictures(doc, width, height, FillNoise);
    Sequence* seq = MakeSequence(doc, type, dots, kFrames);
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
               BestPerFrameMedian(times));
    }
}
}

// With an argument (a frame width, 640 or 1280) only the figures of that size are taken.
int main(int argc, char** argv)
{
    const int only = argc > 1 ? atoi(argv[1]) : 0;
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
        printf("memset       640x480  921600 bytes                    %7.2f ms\n", BestPerFrameMedian(times));
    }
    for (int size : { 640, 1280 })
    {
        if (only == 0 || only == size)
            BenchRasteriser(doc, size, size * 3 / 4);
    }
    for (int size : { 640, 1280 })
    {
        if (only != 0 && only != size)
            continue;
        BenchWindow(doc, size, size * 3 / 4, SequenceMorphing, 100);
        BenchWindow(doc, size, size * 3 / 4, SequenceMorphing, 999);
        BenchWindow(doc, size, size * 3 / 4, SequencePanning, 0);
    }
    doc.FreeContents();
    g_engineHost.pDocument = nullptr;
    g_imageHost.pWorkBitmap = nullptr;
    return 0;
}
