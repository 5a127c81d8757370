// Times the toolbox's pixel work on one core: every CImageFilter routine at the effect
// table's arguments for q = 5 and q = 10, every library effect and filter at the strongest
// argument the pages pass, and one whole live change through each table function. Prints
// the median and the best of several runs in milliseconds, at 1024 x 768 and 4000 x 4000
// (the best is the closer figure on a machine shared with other work). An argument limits
// the run to the figures whose name contains it.
#include "editor/toolbox/CImageFilter.h"
#include "editor/toolbox/ToolboxComputations.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "imaging/CWorkBitmap.h"
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
// Returns milliseconds as a double. The counter's zero point is arbitrary, so only the difference
// between two calls means anything.
double Now()
{
    // Starts at zero and is filled on the first call. The counter's frequency stays fixed while
    // the system runs, so one query is enough.
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    // The cast comes first, so the multiplication by 1000 is done in floating point and cannot
    // overflow the 64-bit count. At 10,000,000 ticks a second, 25,000 ticks come out as 2.5 ms.
    return (double)t.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

// Null lets every figure through. Otherwise it points at the program's own argument text, which
// lasts as long as the process.
const char* g_filter = nullptr;

struct Timing
{
    double median, best;
};

// Median and best of runs of work; prepare runs untimed before each.
Timing Measure(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    // At least one run is required, since the return statement reads the first element.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
    {
        // Kept outside the clock, so that restoring the input does not count towards the work's
        // time.
        prepare();
        const double t0 = Now();
        work();
        times.push_back(Now() - t0);
    }
    std::sort(times.begin(), times.end());
    // After the ascending sort, 7 runs give element 3 as the median. An even count would give the
    // upper of the two middle values.
    return { times[times.size() / 2], times[0] };
}

// A photograph-like picture: smooth gradients with some texture.
void FillPhoto(CPicture& pic)
{
    // A fixed seed gives the same picture on every start, so figures from separate runs can be
    // compared.
    unsigned int seed = 12345;
    for (int r = 0; r < pic.m_nHeight; ++r)
    {
        // Rows are stepped by the stride, which may be wider than three bytes times the width.
        BYTE* p = pic.m_pBits + (size_t)r * pic.m_nStride;
        for (int x = 0; x < pic.m_nWidth; ++x, p += 3)
        {
            seed = seed * 1103515245u + 12345u;
            // Bits 16 to 20 give 0 to 31, shifted here to -16 to 15. The lowest bits of such a
            // generator repeat after short periods, so they are not used.
            const int noise = (int)((seed >> 16) & 31) - 16;
            // Blue rises with x and green with the row. At x = 512 of 1024 the ramp gives 127, so
            // blue lies between 111 and 142.
            const int b = x * 255 / pic.m_nWidth + noise, g = r * 255 / pic.m_nHeight + noise;
            // Red alternates between two levels in squares of 64 pixels, which puts hard edges
            // among the smooth ramps.
            const int red = ((x / 64 + r / 64) & 1) ? 200 + noise : 60 + noise;
            // At the left edge the sum can be as low as -16, which without the clamp would wrap to
            // 240 as a byte.
            p[0] = (BYTE)std::min(255, std::max(0, b));
            p[1] = (BYTE)std::min(255, std::max(0, g));
            p[2] = (BYTE)std::min(255, std::max(0, red));
        }
    }
}

// The match is case-sensitive and sees the figure's name, not its group: "filter" selects the live
// "filter: ..." figures, not the group of that name.
bool Wanted(const char* name)
{
    return g_filter == nullptr || std::strstr(name, g_filter) != nullptr;
}

void Print(int w, int h, const char* group, const char* name, const Timing& t)
{
    std::printf("%4dx%-4d  %-10s %-42s %9.1f ms median %9.1f ms best\n", w, h, group, name, t.median, t.best);
    std::fflush(stdout);
}

// Times and prints one figure unless the argument leaves it out.
void Figure(int w, int h, const char* group, const char* name, int runs, const std::function<void()>& prepare,
            const std::function<void()>& work)
{
    // Tested before Measure is called, so a figure left out costs no runs.
    if (Wanted(name))
        Print(w, h, group, name, Measure(runs, prepare, work));
}

// B holds the source picture throughout and W takes the results. Both are allocated once and
// shared by all figures of this size.
void RunSize(int w, int h, int runs)
{
    CPicture B(w, h), W(w, h);
    if (B.m_pBits == nullptr || W.m_pBits == nullptr)
    {
        std::printf("%dx%d: no memory\n", w, h);
        return;
    }
    FillPhoto(B);
    CImageFilter f;
    f.m_pTarget = &W;
    // Copies B back into W before each timed run, so that a routine working in place does not
    // start from its own previous output.
    auto restore = [&] { W.CopyPixels(B); };
    char name[96];

    // The arguments are worked out from q, and some fall as q rises: Twirl gets 30 at q = 5 and 5
    // at q = 10.
    for (int q : { 5, 10 })
    {
        struct Routine
        {
            const char* name;
            std::function<void()> run;
        } routines[] = {
            { "EdgeMagnitude", [&] { q <= 5 ? f.EdgeMagnitude((short)q, 1) : f.EdgeMagnitude(5, (short)(q - 5)); } },
            { "ArtMedia colour (medium 3)", [&] { f.ArtMedia(B, q, 3, 0); } },
            { "ArtMedia grey 0", [&] { f.ArtMedia(B, q, 0, 0); } },
            { "EmbossGrey", [&] { f.EmbossGrey(2 * q + 2); } },
            { "Relief", [&] { f.Relief(2 * q + 2); } },
            { "Sepia", [&] { f.Sepia((10 - q) * 3); } },
            { "Banding 1", [&] { f.Banding(3, 10 * q, 1); } },
            { "Banding 2 (gold)", [&] { f.Banding(3, 10 * q, 2); } },
            { "Banding 3 (ice)", [&] { f.Banding(3, 10 * q, 3); } },
            { "Mosaic", [&] { f.Mosaic(q + 1); } },
            { "SphereBulge", [&] { f.SphereBulge(B, 10 * q + 10); } },
            { "HorizontalBulge", [&] { f.HorizontalBulge(B, 10 * q + 10); } },
            { "Twirl", [&] { f.Twirl(B, (11 - q) * 5); } },
            { "Waves", [&] { f.Waves(B, (short)(q + 4), (short)(q + 4), 0); } },
            { "Ripple", [&] { f.Ripple(B, (short)(3 * q + 15), (short)(3 * q + 15)); } },
        };
        for (const Routine& r : routines)
        {
            // The buffer can be reused because Figure has printed the name before it returns. With
            // q in the name, the argument "q=10" picks out the stronger setting alone.
            std::snprintf(name, sizeof(name), "%s q=%d", r.name, q);
            Figure(w, h, "filter", name, runs, restore, r.run);
        }
    }

    // Set by main before the first call. The operations below go through this pointer.
    CWorkBitmap* work = g_imageHost.pWorkBitmap;
    const int cx = w / 2, cy = h / 2;
    struct Operation
    {
        const char* name;
        std::function<void()> run;
    } operations[] = {
        { "ChangeContrast(1000)", [&] { work->ChangeContrast(1000); } },
        { "ContBrightInt(0, 1000, 1000)", [&] { work->ContBrightInt(0, 1000, 1000); } },
        { "Sharpen(1000)", [&] { work->Sharpen(1000); } },
        { "Sharpen(-1000)", [&] { work->Sharpen(-1000); } },
        { "AverageFilter(100)", [&] { work->AverageFilter(100); } },
        { "GaussianFilter(100)", [&] { work->GaussianFilter(100); } },
        { "ZoomBlur(100, 100, c)", [&] { work->ZoomBlur(100, 100, cx, cy); } },
        { "RadialBlur(25, 3, c)", [&] { work->RadialBlur(25, 3, cx, cy); } },
        { "GammaCorrect(500)", [&] { work->GammaCorrect(500); } },
        { "AntiAlias(0, 10, 1)", [&] { work->AntiAlias(0, 10, 1); } },
        { "Oilify(25)", [&] { work->Oilify(25); } },
        { "Impressionist(100, 100)", [&] { work->Impressionist(100, 100); } },
        { "RomanMosaic(12, 12, 1, 1, 100, 0, 1)", [&] { work->RomanMosaic(12, 12, 1, 1, 100, 0, 1); } },
        { "Pointillist(11, white, 18)", [&] { work->Pointillist(11, RGB(255, 255, 255), 18); } },
    };
    // B is handed to the library anew before each run, outside the clock, so these figures leave
    // out that transfer.
    for (const Operation& o : operations)
        Figure(w, h, "library", o.name, runs, [&] { B.ToLibraryBitmap(); }, o.run);

    // The table functions get both W and B and are timed whole, so nothing is prepared for them
    // beforehand.
    auto none = [] {};
    Figure(w, h, "live", "effect: twirl q=5, transparency 30", runs, none,
           [&] { ApplyEffectTable(f, W, B, EFFECT_GEOMETRIC, 5, 50, 30); });
    Figure(w, h, "live", "effect: oil paint s=100", runs, none,
           [&] { ApplyEffectTable(f, W, B, EFFECT_ARTISTIC, 0, 100, 0); });
    Figure(w, h, "live", "filter: gaussian s=100", runs, none,
           [&] { ApplyFilterTable(W, B, FILTER_BLUR, BLUR_GAUSSIAN, 100); });
    Figure(w, h, "live", "filter: zoom blur s=100", runs, none,
           [&] { ApplyFilterTable(W, B, FILTER_BLUR, BLUR_ZOOM, 100); });
    // All eleven values are nonzero, so no slider is left at zero.
    TuningValues all = { 30, -20, 40, 50, 20, 30, 40, 30, 10, -10, 20 };
    Figure(w, h, "live", "tuning: all eleven sliders moved", runs, none, [&] { ApplyTuning(W, B, all); });
}
}

int main(int argc, char** argv)
{
    if (argc > 1)
        g_filter = argv[1];
    CWorkBitmap work;
    work.Initialize();
    g_imageHost.pWorkBitmap = &work;
    // Mask 1 keeps this thread on the first logical processor, so it does not move between cores
    // in the middle of a run.
    SetThreadAffinityMask(GetCurrentThread(), 1);
    // Odd run counts make the median a true middle value. The larger size has about 20 times the
    // pixels, hence fewer runs.
    RunSize(1024, 768, 7);
    RunSize(4000, 4000, 5);
    // Cleared while the bitmap still exists, as it is a local that ends with main.
    g_imageHost.pWorkBitmap = nullptr;
    return 0;
}
