#pragma once
#include <windows.h>

class CDC;

// Large pixel allocations (DIB sections, PNG row buffers) ask the gate first. The programs
// leave it open; tests install a refusal to play out memory running short at a chosen
// allocation of a load.
enum PixelAllocationKind
{
    PixelAllocationSection,
    PixelAllocationPngRow
};
extern bool (*g_pfnRefusePixelAllocation)(int kind);
inline bool PixelAllocationRefused(int kind)
{
    return g_pfnRefusePixelAllocation != nullptr && g_pfnRefusePixelAllocation(kind);
}

// What the DIB images of the program stand on: a bottom-up DIB section selected into a
// memory context of its own, so that GDI can draw into the very pixels the loops address.
// When the section cannot be made the image stays without bits (m_pBits null, sizes 0).
class CDibSection
{
public:
    // A bottom-up DIB section of the given depth; null (and *bits null) when it cannot be made.
    static HBITMAP CreateSection(int width, int height, int bitsPerPixel, BYTE** bits);
    // Bytes per row of a DIB of this width and depth: rows are padded to 4 bytes.
    static int StrideOf(int width, int bitsPerPixel);
    // Sections made and not yet freed, over all images: what a failed load must leave as
    // it found it.
    static int LiveSections() { return s_nLiveSections; }

    CDC* m_pDC;
    HDC m_hDC;
    int m_nWidth;
    int m_nHeight;
    int m_nStride;
    BYTE* m_pBits;
    HBITMAP m_hBitmap;
    HBITMAP m_hOldBitmap;

protected:
    CDibSection();
    ~CDibSection();

    // A new memory context with a section of the given size and depth selected into it, rows
    // padded to 4 bytes. False when either cannot be made; what was made is freed by Release.
    bool CreateSelected(int width, int height, int bitsPerPixel);
    // Frees the section and the context; the image is left without bits.
    void Release();

private:
    static int s_nLiveSections;

    CDibSection(const CDibSection&) = delete;
    CDibSection& operator=(const CDibSection&) = delete;
};
