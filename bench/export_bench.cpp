// Export writer timings: milliseconds per frame over whole exports of prepared morph
// frames (the frame source copies a stored frame into the frame image, as the export
// dialog's render would fill it). A frame's time runs from one call of the frame source to
// the next (the last one's to the end of the export); each frame keeps its best time over
// several exports (a run the scheduler interrupted loses to an undisturbed one), and the
// figure is the mean of those.
//   gif        : reduction to 8 bits (CDib8::ReduceFrom) plus the LZW-coded frame.
//   gif reduce : CDib8::ReduceFrom alone.
//   gif lzw    : the LZW coder alone on reduced frames, into memory.
//   gif code   : the GIF writer alone, the 8-bit frames reduced beforehand.
//   swf        : the JPEG bitmap and the tags of each frame.
//   frame copy : the yardstick every export figure includes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "editor/app/CDib8.h"
#include "editor/export/CGifEncoder.h"
#include "editor/export/ExportFrameSource.h"
#include "editor/export/ExportRange.h"
#include "editor/export/SwfWriter.h"
#include "engine/CDib24.h"
#include "engine/CHardWorkWnd.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"
#include "imaging/CWorkBitmap.h"

using bench::MakeSequence;
using bench::Now;

namespace
{
const int kFrames = 12;   // frames per export
const int kRuns = 5;      // exports per figure; each frame's best time counts

// A photograph-like picture: smooth gradients and discs with mild grain.
void FillPicture(CDib24& dib, unsigned seed)
{
    std::mt19937 rng(seed);
    const int w = dib.m_nWidth, h = dib.m_nHeight;
    for (int y = 0; y < h; ++y)
    {
        BYTE* p = dib.GetPixelAddress(0, y);
        for (int x = 0; x < w; ++x, p += 3)
        {
            const int dx = x - w / 3 - (int)(seed * 37 % 50), dy = y - h / 2;
            const bool disc = dx * dx + dy * dy < (h / 4) * (h / 4);
            const int grain = (int)(rng() % 9) - 4;
            const int v[3] = { x * 200 / w + 30, y * 180 / h + 40, disc ? 220 : (x + y) * 120 / (w + h) + 60 };
            for (int c = 0; c < 3; ++c)
                p[c] = (BYTE)std::min(255, std::max(0, v[(c + seed) % 3] + grain));
        }
    }
}

// Renders kFrames frames of a 100-dot morph between two pictures into stored images.
std::vector<CDib24*> RenderMorphFrames(int width, int height)
{
    MorphDocument doc;
    g_engineHost.pDocument = &doc;
    bench::SetTwoPictures(doc, width, height, FillPicture);
    MakeSequence(doc, SequenceMorphing, 100, kFrames);

    std::vector<CDib24*> frames;
    {
        CHardWorkWnd wnd;
        wnd.SetRenderSize(width, height);
        for (int f = 0; f < kFrames; ++f)
        {
            CDib24* frame = new CDib24(width, height);
            wnd.RenderFrame(frame->m_hDC, 0, f);
            frames.push_back(frame);
        }
    }
    doc.FreeContents();
    g_engineHost.pDocument = nullptr;
    return frames;
}

void CopyFrame(CDib24& to, const CDib24& from)
{
    memcpy(to.m_pBits, from.m_pBits, (size_t)to.m_nStride * to.m_nHeight);
}

// Stands in for the export dialog: the stored frame into the frame image, and for a GIF
// its reduction into the 8-bit image.
class StoredFrames : public ExportFrameSource
{
public:
    const std::vector<CDib24*>* pFrames = nullptr;
    std::vector<CDib8*>* pReduced = nullptr;   // gif code: prepared 8-bit frames
    CDib24* pFrame = nullptr;
    CDib8* pFrame8 = nullptr;
    std::vector<double> calls;   // when each call came

    int OnExportFrame(int, int frame) override
    {
        calls.push_back(Now());
        if (pReduced != nullptr)
        {
            const CDib8& from = *(*pReduced)[frame];
            memcpy(pFrame8->m_pBits, from.m_pBits, (size_t)from.m_nStride * from.m_nHeight);
            memcpy(pFrame8->m_Palette, from.m_Palette, sizeof(from.m_Palette));
            return 0;
        }
        CopyFrame(*pFrame, *(*pFrames)[frame]);
        if (pFrame8 != nullptr && !pFrame8->ReduceFrom(*pFrame))
            return 1;
        return 0;
    }
    void SetErrorText(const char* text) override { fprintf(stderr, "export error: %s\n", text); }
};

ExportRange OneSequence()
{
    ExportRange range;
    range.Add(0, kFrames, 0, 0, 0);
    range.SetFramesPerSec(25);
    range.m_bLoop = true;
    range.m_bReturn = false;
    return range;
}

// The mean over the frames of each frame's best time; run(times) fills one time per frame.
template <typename Fn>
double BestPerFrame(Fn run)
{
    std::vector<double> best(kFrames, 1e30);
    for (int r = 0; r < kRuns; ++r)
    {
        std::vector<double> times;
        run(times);
        for (int f = 0; f < kFrames && f < (int)times.size(); ++f)
            best[f] = std::min(best[f], times[f]);
    }
    double sum = 0.0;
    for (double t : best)
        sum += t;
    return sum / kFrames;
}

// Times a loop over the frames, frame by frame.
template <typename Fn>
void TimeEachFrame(std::vector<double>& times, Fn work)
{
    for (int f = 0; f < kFrames; ++f)
    {
        const double t0 = Now();
        work(f);
        times.push_back(Now() - t0);
    }
}

// Times one export through the frame source's calls.
template <typename Fn>
void TimeExport(StoredFrames& source, std::vector<double>& times, Fn exportAll)
{
    source.calls.clear();
    exportAll();
    source.calls.push_back(Now());
    for (size_t i = 0; i + 1 < source.calls.size(); ++i)
        times.push_back(source.calls[i + 1] - source.calls[i]);
}

void AppendBytes(void* context, const unsigned char* data, int size)
{
    std::vector<unsigned char>* to = (std::vector<unsigned char>*)context;
    to->insert(to->end(), data, data + size);
}

// FNV-1a of the file, so runs of different builds can show the same bytes.
unsigned long long FileChecksum(const std::string& path)
{
    unsigned long long h = 1469598103934665603ull;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr)
        return 0;
    int c;
    while ((c = fgetc(f)) != EOF)
        h = (h ^ (unsigned char)c) * 1099511628211ull;
    fclose(f);
    return h;
}

long FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (long)data.nFileSizeLow;
}

void BenchSize(int width, int height, const std::string& folder)
{
    std::vector<CDib24*> frames = RenderMorphFrames(width, height);
    CDib24 frame(width, height);
    CDib8 frame8(width, height);
    const ExportRange range = OneSequence();
    const std::string gifPath = folder + "bench.gif", swfPath = folder + "bench.swf";
    char size[32];
    snprintf(size, sizeof(size), "%dx%d", width, height);

    const double copy = BestPerFrame([&](std::vector<double>& times) {
        TimeEachFrame(times, [&](int f) { CopyFrame(frame, *frames[f]); });
    });
    printf("frame copy  %-9s %7.2f ms\n", size, copy);

    const double reduce = BestPerFrame([&](std::vector<double>& times) {
        TimeEachFrame(times, [&](int f) { frame8.ReduceFrom(*frames[f]); });
    });
    printf("gif reduce  %-9s %7.2f ms\n", size, reduce);

    std::vector<CDib8*> reduced;
    for (int f = 0; f < kFrames; ++f)
    {
        reduced.push_back(new CDib8(width, height));
        reduced.back()->ReduceFrom(*frames[f]);
    }
    std::vector<unsigned char> coded;
    coded.reserve((size_t)width * height * 2);
    static GifLzwCoder coder;
    const double lzw = BestPerFrame([&](std::vector<double>& times) {
        TimeEachFrame(times, [&](int f) {
            const CDib8& image = *reduced[f];
            coded.clear();
            coder.CompressRows(9, image.m_pBits + (size_t)(height - 1) * image.m_nStride, -(ptrdiff_t)image.m_nStride,
                               width, height, AppendBytes, nullptr, &coded);
        });
    });
    printf("gif lzw     %-9s %7.2f ms\n", size, lzw);

    StoredFrames source;
    source.pFrames = &frames;
    source.pFrame = &frame;
    source.pFrame8 = &frame8;
    source.pReduced = &reduced;
    const double code = BestPerFrame([&](std::vector<double>& times) {
        TimeExport(source, times, [&] {
            CGifEncoder encoder(&source);
            encoder.WriteGif(gifPath.c_str(), &frame8, range);
        });
    });
    printf("gif code    %-9s %7.2f ms\n", size, code);

    source.pReduced = nullptr;
    const double gif = BestPerFrame([&](std::vector<double>& times) {
        TimeExport(source, times, [&] {
            CGifEncoder encoder(&source);
            encoder.WriteGif(gifPath.c_str(), &frame8, range);
        });
    });
    printf("gif         %-9s %7.2f ms  (%ld bytes for %d frames, checksum %016llx)\n", size, gif, FileSize(gifPath),
           kFrames, FileChecksum(gifPath));

    source.pFrame8 = nullptr;
    const double swf = BestPerFrame([&](std::vector<double>& times) {
        TimeExport(source, times, [&] {
            SwfWriter writer(&source);
            writer.ExportSwf(swfPath.c_str(), &frame, range);
        });
    });
    printf("swf         %-9s %7.2f ms  (%ld bytes for %d frames)\n", size, swf, FileSize(swfPath), kFrames);

    DeleteFileA(gifPath.c_str());
    DeleteFileA(swfPath.c_str());
    for (CDib8* d : reduced)
        delete d;
    for (CDib24* f : frames)
        delete f;
}
}

int main()
{
    CWorkBitmap work;
    g_imageHost.pWorkBitmap = &work;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = temp;
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    BenchSize(640, 480, folder);
    BenchSize(1280, 960, folder);
    g_imageHost.pWorkBitmap = nullptr;
    return 0;
}
