// The imaging library's resize, filters and rotation, and the import's downscale, on one
// thread at 640x480 and 4000x4000. Each figure is the best of several runs (a run the
// scheduler interrupted loses to an undisturbed one) and prints as
//   <operation> <width>x<height> best <ms>
// so that bench/opencv_bench.py can print the same operations beside it.
// Usage: imaging_bench.exe [runs]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "imaging/BlockCache.h"
#include "imaging/FrameResampler.h"
#include "imaging/ImageData.h"
#include "imaging/ImageFilters.h"
#include "imaging/ImageRotator.h"
#include "imaging/Resampler.h"

namespace
{
// Milliseconds since an arbitrary start.
double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return (double)c.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

// Bands, a checker of xor steps and a little noise: every pixel differs from its neighbours.
void FillPicture(ImageData& image)
{
    unsigned seed = 12345;
    for (int y = 0; y < image.Height(); ++y)
    {
        unsigned char* p = image.Row(y);
        for (int x = 0; x < image.Width(); ++x, p += 3)
        {
            seed = seed * 1664525u + 1013904223u;
            const int noise = (int)(seed >> 28);
            p[0] = (unsigned char)(x * 7 + y + noise);
            p[1] = (unsigned char)(y * 5 + noise);
            p[2] = (unsigned char)((x ^ y) * 3 + noise);
        }
    }
}

// The best of runs timings of work; prepare runs untimed before each.
double Best(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i)
    {
        prepare();
        const double t0 = Now();
        work();
        const double t = Now() - t0;
        best = t < best ? t : best;
    }
    return best;
}

void Print(const char* name, int width, int height, double ms)
{
    printf("%-40s %dx%-10d best %9.2f ms\n", name, width, height, ms);
    fflush(stdout);
}

void BenchSize(int width, int height, int runs)
{
    ImageData source, work, result;
    if (!source.Allocate(width, height, 24))
    {
        printf("no memory for %dx%d\n", width, height);
        return;
    }
    FillPicture(source);
    const auto none = [] {};
    const auto copy = [&] { work.CopyFrom(source); };
    struct Resize
    {
        const char* name;
        double scale;
    } resizes[] = { { "resize to 1/4", 0.25 }, { "resize to 0.65", 0.65 }, { "resize to 1.5x", 1.5 } };
    for (const Resize& r : resizes)
    {
        const int w = (int)(width * r.scale + 0.5), h = (int)(height * r.scale + 0.5);
        Print(r.name, width, height, Best(runs, none, [&] {
                  Resampler::ResizeFiltered(source, w, h, Resampler::kAreaBilinear, &result);
              }));
    }
    // The same with the result in memory the system has to hand out anew (the first call's
    // case): the library keeps freed pictures for the next, so the rows above reuse them.
    const auto fresh = [&] {
        result.Free();
        BlockCache::Pixels().ReleaseKept();
    };
    for (const Resize& r : resizes)
    {
        const int w = (int)(width * r.scale + 0.5), h = (int)(height * r.scale + 0.5);
        char name[64];
        snprintf(name, sizeof(name), "%s, fresh memory", r.name);
        Print(name, width, height, Best(runs, fresh, [&] {
                  Resampler::ResizeFiltered(source, w, h, Resampler::kAreaBilinear, &result);
              }));
    }
    // The same into a kept picture: the resize alone, without the fresh memory's page faults.
    for (const Resize& r : resizes)
    {
        const int w = (int)(width * r.scale + 0.5), h = (int)(height * r.scale + 0.5);
        ImageData kept;
        kept.Allocate(w, h, 24);
        FrameResampler resampler;
        char name[64];
        snprintf(name, sizeof(name), "%s, kept output", r.name);
        Print(name, width, height, Best(runs, none, [&] {
                  resampler.Resample(source.Pixels(), source.Stride(), width, height, kept.Pixels(), kept.Stride(), w, h);
              }));
    }
    Print("sharpen 3x3", width, height, Best(runs, copy, [&] { ImageFilters::Sharpen(work, 500); }));
    Print("box blur 101", width, height, Best(runs, copy, [&] { ImageFilters::BoxBlur(work, 50, 1); }));
    Print("gaussian 101 (3 box passes)", width, height, Best(runs, copy, [&] { ImageFilters::BoxBlur(work, 25, 3); }));
    Print("rotate 45.5 bilinear", width, height, Best(runs, none, [&] {
              ImageRotator::Rotate(source, 4550, true, true, RGB(255, 255, 255), &result);
          }));
    Print("rotate 45.5 bilinear, fresh memory", width, height, Best(runs, fresh, [&] {
              ImageRotator::Rotate(source, 4550, true, true, RGB(255, 255, 255), &result);
          }));
}

// A picture above the 4000-pixel limit brought down to 4000, and to the 1024 pixels the
// import's downscale gives it (import_bench times the whole import).
void BenchDownscale(int runs)
{
    ImageData source, result;
    if (!source.Allocate(5000, 5000, 24))
        return;
    FillPicture(source);
    Print("downscale to 4000", 5000, 5000, Best(runs, [] {}, [&] {
              Resampler::ResizeFiltered(source, 4000, 4000, Resampler::kAreaBilinear, &result);
          }));
    Print("import downscale to 1024", 5000, 5000, Best(runs, [] {}, [&] {
              Resampler::ResizeFiltered(source, 1024, 1024, Resampler::kAreaBilinear, &result);
          }));
}
}

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    BenchSize(640, 480, runs * 4);
    BenchSize(4000, 4000, runs);
    BenchDownscale(runs);
    return 0;
}
