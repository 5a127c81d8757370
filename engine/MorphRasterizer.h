#pragma once
// The software renderer's pixel work, free of any window: the triangles of one frame
// are drawn from the two picture caches into a target image, with a cross-dissolve
// between them, and a double-size target is averaged down in 2 x 2 blocks. The
// arithmetic (corner order, truncations, single-precision increments) fixes every
// pixel; change nothing here without a pixel-exact test.
#include <windows.h>
#include "engine/LineStepper.h"

class Sequence;
struct PortionRect;

// A 24-bit image as the loops address it: rows bottom-up, padded to 4 bytes, pixels
// blue, green, red. Any image with a null pointer or a side below 1 is "nothing".
struct RasterImage
{
    BYTE* pBits;
    int nWidth;
    int nHeight;
    int nStride;
};

// One edge of a triangle: the destination edge and the matching edges in the start
// and the end source, stepped together.
struct EdgeGroup
{
    LineStepper dest;
    LineStepper start;
    LineStepper end;
};

// An edge group as the row loop walks it: the destination position and its per-step
// increment, and the start and end source positions (start x, y, end x, y) with theirs,
// so one packed add steps both sources exactly as the four scalar adds would.
struct EdgeWalk
{
    float x;
    float y;
    float dx;
    float dy;
    float src[4];
    float step[4];
};

// A triangle part-way through its rows: its edge groups and where its halves end.
struct TriangleWalk
{
    EdgeWalk edges[3];
    int middle;  // trunc of the middle corner's y: the upper half ends here
};

// The rows of a triangle still to walk, apart from its edges so that the band loop,
// which looks at every triangle once per band, reads a few bytes per triangle.
struct WalkRange
{
    int y;       // the next row to fill
    int bottom;  // trunc of the bottom corner's y: the triangle ends here
};

// The cache rows a band of target rows reads: first and last row of each cache, the
// first above the last while the band reads none; and how many triangles cross it.
struct BandReach
{
    int startFirst;
    int startLast;
    int endFirst;
    int endLast;
    int triangles;
};

// Where a panning frame's portion lies in the start cache.
struct PanBlockRect
{
    int x;
    int y;
    int cx;
    int cy;
};

class MorphRasterizer
{
public:
    MorphRasterizer();
    ~MorphRasterizer();

    void SetTarget(const RasterImage& target);
    void SetSources(const RasterImage& start, const RasterImage& end);
    // The dissolve factor of the frame (0 shows the start picture, 1 the end picture).
    void SetDissolve(double t);

    // Every triangle of the frame in order; later ones overwrite earlier ones. A warping
    // sequence takes the end source positions from the start set.
    void RenderTriangles(Sequence& seq, int frame);
    // False when the triangle cannot be drawn (corner index or position damaged).
    bool SetupTriangleEdges(Sequence& seq, int triangle, int frame);
    // The triangle set up last, all its rows.
    void RasterizeTriangle();
    void FillSpan(int row, float xLeft, float xRight, const LineStepper& startLeft,
                  const LineStepper& startRight, const LineStepper& endLeft, const LineStepper& endRight);

    // dst pixel (x, y) = per-channel sum of src's 2 x 2 block at (2x, 2y) shifted right by 2;
    // src must be twice dst's size. With an overlay (32-bit, alpha in byte 3, at dst's size)
    // each result is blended as (a x overlay + (255 - a) x value) / 255.
    static void Downsample2x2(const RasterImage& src, const RasterImage& dst,
                              const BYTE* overlayBits, int overlayStride);
    // The block of a cacheWidth x cacheHeight start cache that a panning portion shows,
    // kept inside the cache and at least 1 x 1.
    static PanBlockRect PanBlock(const PortionRect& portion, int cacheWidth, int cacheHeight);
    // frame / (frames - 1) in double precision, within 0..1; 0 for one frame or fewer.
    static double DissolveFactor(int frame, int frames);

    enum { BandRows = 32 };

    RasterImage m_Target;
    RasterImage m_Start;
    RasterImage m_End;
    double m_fT;
    // trunc(d x t) for d = -255..255, so a pixel needs no floating-point multiply; then the
    // same x 256 and x 65536 (a channel's step at its byte position in a 32-bit word).
    int m_Dissolve[3 * 511];
    // Spans up to this many pixels cannot drift off the caches through rounding.
    int m_nFastSpan;
    // Group 0: top to bottom (the long edge), 1: top to middle, 2: middle to bottom.
    EdgeGroup m_Groups[3];
    // Every triangle of the frame is walked band by band down the target, so a band's
    // target and source rows stay in the processor's caches while all its triangles
    // fill it. Each pixel still gets its last value from the last triangle covering it.
    TriangleWalk* m_pWalks;
    WalkRange* m_pRanges;
    int m_nWalkCapacity;
    // Per band, the cache rows its triangles read. Caches at twice a large frame no longer
    // stay in the processor's last cache from one frame to the next, so before a band is
    // drawn the rows of the next one are read through once, front to back: the processor
    // fetches such a run from memory many lines at a time, where the spans (a few lines
    // per triangle and row) would each wait for their lines in turn.
    BandReach* m_pReach;
    int m_nReachCapacity;
    UINT m_nSweepSum;  // the sum of the bytes the sweeps read, so that the reads are kept
    // Source positions from -0.25 to these (start x, y, end x, y) cannot be carried off the
    // caches by rounding; the offset factors (3 and minus the stride per source) turn four
    // truncated positions into two byte offsets with one multiply-add, when every side and
    // stride fits 16 bits (m_bPackedOffsets).
    float m_NearLimit[4];
    short m_OffsetFactors[8];
    bool m_bPackedOffsets;

private:
    MorphRasterizer(const MorphRasterizer&) = delete;
    MorphRasterizer& operator=(const MorphRasterizer&) = delete;
    bool ReserveWalks(int count);
    // Empty reaches for the target's bands; false without memory for them.
    bool ResetReach(int bands);
    // Widens the reach of every band the triangle set up last crosses by the cache rows
    // its part in that band reads.
    void AddReach(int bands);
    void SweepBand(const BandReach& reach);
    void StartWalk(TriangleWalk& walk, WalkRange& range) const;
    // Fills the walk's rows up to (not including) row limit and remembers where it stopped.
    void WalkRows(TriangleWalk& walk, WalkRange& range, int limit);
    // A span between two source points (start x, y, end x, y at the left and right end).
    void FillPackedSpan(int row, float xLeft, float xRight, const float* left, const float* right);
};
