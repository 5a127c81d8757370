#pragma once
#include <windows.h>

class CPicture;

// One straight piece of a colour ramp: table indexes lo..hi, the colour at lo and the colour
// at hi. Eight 32-bit fields in this order.
struct ColorRampSegment
{
    INT32 lo;
    INT32 hi;
    INT32 loRed;
    INT32 loGreen;
    INT32 loBlue;
    INT32 hiRed;
    INT32 hiGreen;
    INT32 hiBlue;
};

// The pixel routines of the toolbox's effects page that are computed here rather than by the
// imaging library. They work on the raw rows of m_pTarget: 3 bytes per pixel (blue, green,
// red), storage row 0 is the bottom row of the picture, so r + 1 is the row above r.
//
// The resampling routines (and ArtMedia, for its blend) take the backup picture as their
// first argument, keep its pixels in m_pSource and only read them. They do nothing when the
// target or the source has no pixels or when the two differ in width, height or stride.
class CImageFilter
{
public:
    CImageFilter();
    virtual ~CImageFilter();

    // Gradient magnitude per byte: shift 0..5, distance 1..5 (clamped).
    void EdgeMagnitude(short shift, short distance);
    // 255 minus the same magnitude; shift 0..9, distance 1..5 (clamped).
    void InvertedEdge(short shift, short distance);
    void EmbossGrey(int k);
    void Relief(int k);
    void Sepia(int a);
    void Mosaic(int a);
    void ToneBands(int bands, int shift);
    void Banding(int bands, int shift, int variant);
    void GoldToning();
    void IceToning();
    void ArtMedia(const CPicture& source, int level, int medium, int blend);

    void Waves(const CPicture& source, short amplitude, short frequency, int mode);
    void HorizontalBulge(const CPicture& source, int s);
    void Twirl(const CPicture& source, int s);
    void SphereBulge(const CPicture& source, int s);
    void Ripple(const CPicture& source, short amplitude, short frequency);

    void ApplyChannelTables(const BYTE* red, const BYTE* green, const BYTE* blue);
    static void BuildColorRamp(const ColorRampSegment& segment, BYTE* red, BYTE* green, BYTE* blue);
    static void RotateTable(BYTE* table, int shift);

    CPicture* m_pTarget;
    const BYTE* m_pSource;

private:
    bool HasTarget() const;
    bool TakeSource(const CPicture& source);
    void EdgeLoop(int shift, int distance, bool inverted);
    void ApplyToning(const ColorRampSegment segments[3]);
    void CopySource();
    void CopyColumnsFromSource(const int* columnSource);

    CImageFilter(const CImageFilter&) = delete;
    CImageFilter& operator=(const CImageFilter&) = delete;
};
