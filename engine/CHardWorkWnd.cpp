/*
 * Draws animation frames in software and copies them to the window. RenderFrame is the way in: it
 * records the sequence and frame, refreshes the two resampled picture caches and the overlay,
 * fills the back buffer and blits it. The helpers read the sequence and frame from the members, so
 * these are set before the helpers run. Caches, back buffer and double-size target are kept
 * between frames and remade when the sequence, a picture, a size or a reload flag calls for it.
 * Panning sequences skip the rasteriser and resize one block of the start cache instead.
 */
#include "engine/CHardWorkWnd.h"
#include "engine/CDib24.h"
#include "engine/CDib32.h"
#include "engine/COverlayLayer.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"
#include "framework/CPaintDC.h"
#ifndef VQ_PLAYER
#include "imaging/FrameResampler.h"
#endif
#include <stddef.h>

namespace
{
// Wraps the image's pixels without owning them, so the result must not outlive dib; a missing or
// empty image gives null bits and zero sizes.
RasterImage ImageOf(const CDib24* dib)
{
    RasterImage image = { nullptr, 0, 0, 0 };
    if (dib != nullptr && dib->m_pBits != nullptr)
    {
        image.pBits = dib->m_pBits;
        image.nWidth = dib->m_nWidth;
        image.nHeight = dib->m_nHeight;
        image.nStride = dib->m_nStride;
    }
    return image;
}

// A new image of the given size, or null when it cannot be made.
CDib24* NewImage(int width, int height)
{
    CDib24* dib = new CDib24(width, height);
    if (dib != nullptr && dib->m_pBits == nullptr)
    {
        delete dib;
        dib = nullptr;
    }
    return dib;
}

// The picture resampled to width x height, or null.
CDib24* ResampledCopy(const CPicture& picture, int width, int height)
{
    if (picture.m_pDib == nullptr || picture.m_pDib->m_pBits == nullptr || width < 1 || height < 1)
        return nullptr;
#ifdef VQ_PLAYER
    CDib24* cache = NewImage(width, height);
    if (cache != nullptr)
        cache->ResampleFrom(*picture.m_pDib);
    return cache;
#else
    // The pixels of the library's SIZE_RESAMPLE resize, read straight out of the picture.
    const CDib24& source = *picture.m_pDib;
    CDib24* cache = NewImage(width, height);
    FrameResampler resampler;
    // GetPixelAddress(0, 0) is the top row, which lies last in memory, so a negative pitch steps
    // down the picture. A null cache is caught before its address is taken.
    if (cache == nullptr
        || !resampler.Resample(source.GetPixelAddress(0, 0), -(ptrdiff_t)source.m_nStride, source.m_nWidth,
                               source.m_nHeight, cache->GetPixelAddress(0, 0), -(ptrdiff_t)cache->m_nStride, width,
                               height))
    {
        delete cache;
        return nullptr;
    }
    return cache;
#endif
}
}

BEGIN_MESSAGE_MAP(CHardWorkWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CHardWorkWnd::CHardWorkWnd()
    : m_bReady(0), m_nWidth(0), m_nHeight(0), m_bOverlayActive(0), m_nSequence(-1), m_nFrame(0),
      m_bReloadStart(0), m_bReloadEnd(0), m_bRebuildOverlay(0),
      m_pStartPicture(nullptr), m_nStartPictureWidth(0), m_nStartPictureHeight(0),
      m_pEndPicture(nullptr), m_nEndPictureWidth(0), m_nEndPictureHeight(0),
      m_pStartCache(nullptr), m_pEndCache(nullptr), m_pBackBuffer(nullptr), m_pTarget(nullptr),
      m_pPanResampler(nullptr), m_pPanCopyResampler(nullptr), m_pPanFrame(nullptr)
{
}

CHardWorkWnd::~CHardWorkWnd()
{
    // The target may be the back buffer itself. DeleteTarget compares the two pointers, so it has
    // to run while the back buffer still exists.
    DeleteTarget();
    delete m_pBackBuffer;
    delete m_pStartCache;
    delete m_pEndCache;
#ifndef VQ_PLAYER
    delete m_pPanResampler;
    delete m_pPanCopyResampler;
#endif
    delete m_pPanFrame;
}

void CHardWorkWnd::OnPaint()
{
    CPaintDC dc(this);
    // Before the first frame m_nSequence is -1 and RenderFrame returns at once; the paint context
    // has still validated the window.
    RenderFrame(dc.m_hDC, m_nSequence, m_nFrame);
}

void CHardWorkWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    SetRenderSize(cx, cy);
}

BOOL CHardWorkWnd::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased, which avoids a flash before the frame is copied over it.
    return TRUE;
}

void CHardWorkWnd::SetRenderSize(int width, int height)
{
    // A minimised window reports 0 x 0; the last usable size and the buffers made for it are kept.
    if (width < 1 || height < 1)
        return;
    m_nWidth = width;
    m_nHeight = height;
    m_bReady = 1;
}

Sequence* CHardWorkWnd::CurrentSequence() const
{
    MorphDocument* doc = HostDocument();
    return doc != nullptr ? doc->GetSequence(m_nSequence) : nullptr;
}

void CHardWorkWnd::RenderFrame(HDC dc, int sequence, int frame)
{
    MorphDocument* doc = HostDocument();
    if (!m_bReady || doc == nullptr || sequence < 0 || sequence >= doc->m_nSequences || frame < 0)
        return;
    // Without a window (its creation failed) the frame is still rendered for the frame
    // image, but copied nowhere: a null window would mean the whole screen.
    HDC ownDC = nullptr;
    if (dc == nullptr && m_hWnd != nullptr)
    {
        ownDC = ::GetDC(m_hWnd);
        dc = ownDC;
    }
    // Compared before m_nSequence is overwritten: a new sequence must rebuild both caches even if
    // the picture pointers happen to match.
    const bool force = sequence != m_nSequence;
    m_nSequence = sequence;
    m_nFrame = frame;
    const bool haveStart = CacheStartImage(force);
    const bool haveEnd = CacheEndImage(force);
    PrepareOverlay();
    if (haveStart && haveEnd && m_pStartCache != nullptr && m_pEndCache != nullptr)
    {
        RenderToBackBuffer();
        if (dc != nullptr && m_pBackBuffer != nullptr && m_pBackBuffer->m_hDC != nullptr)
            ::BitBlt(dc, 0, 0, m_nWidth, m_nHeight, m_pBackBuffer->m_hDC, 0, 0, SRCCOPY);
    }
    // Only a context taken here is released; one passed in belongs to the caller.
    if (ownDC != nullptr)
        ::ReleaseDC(m_hWnd, ownDC);
}

// Shared by the start and end pictures; the reference parameters are one side's members. Returns
// true when cache holds the picture at twice the animation size. The cache is reused only if
// nothing forces a reload and both the picture pointer and its recorded size still match, so a
// picture resized in place is noticed.
bool CHardWorkWnd::CacheImage(CPicture* picture, bool force, BYTE& reload, CPicture*& cachedFrom,
                              int& cachedWidth, int& cachedHeight, CDib24*& cache)
{
    MorphDocument* doc = HostDocument();
    if (picture == nullptr || doc == nullptr)
    {
        // A cache of another sequence's picture must not be drawn with this sequence.
        delete cache;
        cache = nullptr;
        cachedFrom = nullptr;
        return false;
    }
    if (!force && !reload && cache != nullptr && picture == cachedFrom && picture->m_nWidth == cachedWidth
        && picture->m_nHeight == cachedHeight)
        return true;
    delete cache;
    // Cleared before the attempt, and reload is reset only after success, so a failed resample is
    // tried again on the next frame.
    cachedFrom = nullptr;
    // For a 320 x 240 animation the cache is 640 x 480, whatever the window size.
    cache = ResampledCopy(*picture, 2 * doc->m_nWidth, 2 * doc->m_nHeight);
    if (cache == nullptr)
        return false;
    cachedFrom = picture;
    cachedWidth = picture->m_nWidth;
    cachedHeight = picture->m_nHeight;
    reload = 0;
    return true;
}

bool CHardWorkWnd::CacheStartImage(bool force)
{
    MorphDocument* doc = HostDocument();
    CPicture* picture = doc != nullptr ? doc->GetStartImage(m_nSequence) : nullptr;
    if (!CacheImage(picture, force, m_bReloadStart, m_pStartPicture, m_nStartPictureWidth,
                    m_nStartPictureHeight, m_pStartCache))
        return false;
    // Runs on a cache hit too, so a sequence whose triangulation has been dropped is triangulated
    // again before it is drawn.
    Sequence* seq = CurrentSequence();
    if (seq != nullptr && !seq->m_bTriangulated)
        seq->Retriangulate();
    return true;
}

bool CHardWorkWnd::CacheEndImage(bool force)
{
    MorphDocument* doc = HostDocument();
    CPicture* picture = doc != nullptr ? doc->GetEndImage(m_nSequence) : nullptr;
    return CacheImage(picture, force, m_bReloadEnd, m_pEndPicture, m_nEndPictureWidth, m_nEndPictureHeight,
                      m_pEndCache);
}

// The document's overlay canvas at the render size, rebuilt when asked, when it is not
// valid or when the size changed; a canvas that cannot be built switches the layers off.
bool CHardWorkWnd::PrepareOverlay()
{
    const bool wanted = COverlayLayer::IsOverlayWanted();
    const COverlayLayer::PrepareResult result =
        COverlayLayer::PrepareDocumentOverlay(m_nWidth, m_nHeight, &m_bRebuildOverlay);
    m_bOverlayActive = result != COverlayLayer::OverlayNone;
    // No overlay counts as success when none was wanted.
    return m_bOverlayActive || !wanted;
}

// Blends the overlay canvas onto the finished back buffer; a supersampled frame gets the
// same pixels from blending inside the 2 x 2 averaging.
void CHardWorkWnd::CompositeOverlay()
{
    MorphDocument* doc = HostDocument();
    if (doc != nullptr)
        doc->m_OverlayLayer.CompositeOverlay(m_pBackBuffer);
}

// The overlay canvas when it is to be drawn and matches the back buffer pixel for pixel.
const CDib32* CHardWorkWnd::OverlayCanvasForBackBuffer() const
{
    MorphDocument* doc = HostDocument();
    if (!m_bOverlayActive || doc == nullptr || m_pBackBuffer == nullptr)
        return nullptr;
    const COverlayLayer& layer = doc->m_OverlayLayer;
    const CDib32* canvas = layer.m_pCanvas;
    if (!layer.m_bValid || canvas == nullptr || canvas->m_pBits == nullptr
        || canvas->m_nWidth != m_pBackBuffer->m_nWidth || canvas->m_nHeight != m_pBackBuffer->m_nHeight)
        return nullptr;
    return canvas;
}

// Chooses whether frames are drawn at double size and averaged down, at four times the pixels; in
// the editor only for export or when quality is asked for.
bool CHardWorkWnd::SupersamplingOn()
{
#ifdef VQ_PLAYER
    return true;
#else
    return g_engineHost.bExportDialogOpen || g_engineHost.bQualityOptimized;
#endif
}

// Frees the target only if it is a separate image, then points it back at the back buffer, so it
// never refers to a freed image.
void CHardWorkWnd::DeleteTarget()
{
    if (m_pTarget != m_pBackBuffer)
        delete m_pTarget;
    m_pTarget = m_pBackBuffer;
}

bool CHardWorkWnd::PrepareBackBuffer()
{
    if (m_pBackBuffer == nullptr || m_pBackBuffer->m_nWidth != m_nWidth || m_pBackBuffer->m_nHeight != m_nHeight)
    {
        DeleteTarget();
        delete m_pBackBuffer;
        m_pBackBuffer = NewImage(m_nWidth, m_nHeight);
        // NewImage can fail; both pointers are then null together.
        m_pTarget = m_pBackBuffer;
    }
    return m_pBackBuffer != nullptr;
}

void CHardWorkWnd::PrepareTarget(bool supersample)
{
    if (!supersample)
    {
        DeleteTarget();
        return;
    }
    // Needs PrepareBackBuffer to have succeeded: m_pTarget is then never null. A double-size
    // target is kept while the render size stays, for example 1280 x 960 for 640 x 480.
    if (m_pTarget != m_pBackBuffer && m_pTarget->m_nWidth == 2 * m_nWidth && m_pTarget->m_nHeight == 2 * m_nHeight)
        return;
    DeleteTarget();
    // Without memory for the double-size image the frame is drawn at the plain size.
    CDib24* target = NewImage(2 * m_nWidth, 2 * m_nHeight);
    if (target != nullptr)
        m_pTarget = target;
}

void CHardWorkWnd::RenderToBackBuffer()
{
    Sequence* seq = CurrentSequence();
    if (seq == nullptr || !PrepareBackBuffer())
        return;
    if (seq->m_nType == SequencePanning)
    {
        RenderPanZoom();
        if (m_bOverlayActive)
            CompositeOverlay();
        return;
    }
    PrepareTarget(SupersamplingOn());
    m_Raster.SetTarget(ImageOf(m_pTarget));
    m_Raster.SetSources(ImageOf(m_pStartCache), ImageOf(m_pEndCache));
    m_Raster.SetDissolve(MorphRasterizer::DissolveFactor(m_nFrame, seq->m_nFrames));
    m_Raster.RenderTriangles(*seq, m_nFrame);
    if (m_pTarget != m_pBackBuffer)
    {
        // The overlay goes on as each averaged pixel is written, saving a pass over the frame.
        const CDib32* canvas = OverlayCanvasForBackBuffer();
        MorphRasterizer::Downsample2x2(ImageOf(m_pTarget), ImageOf(m_pBackBuffer),
                                       canvas != nullptr ? canvas->m_pBits : nullptr,
                                       canvas != nullptr ? canvas->m_nStride : 0);
        // The averaging pass has already blended the overlay; going on would blend it a second
        // time.
        if (canvas != nullptr)
            return;
    }
    if (m_bOverlayActive)
        CompositeOverlay();
}

// Shows the portion of the start picture that belongs to this frame. PortionAtFrame gives the
// portion, PanBlock turns it into a pixel block of the cache, and the block is resized to the back
// buffer.
void CHardWorkWnd::RenderPanZoom()
{
    Sequence* seq = CurrentSequence();
    MorphDocument* doc = HostDocument();
    if (seq == nullptr || doc == nullptr || m_pStartCache == nullptr || m_pBackBuffer == nullptr)
        return;
    PortionRect portion;
    seq->PortionAtFrame(m_nFrame, portion);
    const PanBlockRect b = MorphRasterizer::PanBlock(portion, m_pStartCache->m_nWidth, m_pStartCache->m_nHeight);
#ifdef VQ_PLAYER
    CDib24* block = NewImage(b.cx, b.cy);
    if (block == nullptr)
        return;
    block->CopyBlockFrom(*m_pStartCache, b.x, b.y);
    m_pBackBuffer->ResampleFrom(*block);
    delete block;
#else
    // The pixels of resizing the block to the animation size through the work bitmap and
    // copying that into the back buffer (a second resize when the render size differs), read
    // straight out of the cache with weights and buffers kept from frame to frame.
    if (m_pPanResampler == nullptr)
        m_pPanResampler = new FrameResampler;
    if (m_pPanResampler == nullptr)
        return;
    const BYTE* block = m_pStartCache->GetPixelAddress(b.x, b.y);
    const ptrdiff_t cachePitch = -(ptrdiff_t)m_pStartCache->m_nStride;
    // Equal sizes need one resize. With a 320 x 240 animation in a 640 x 480 window the block goes
    // to 320 x 240 first and is then enlarged.
    if (doc->m_nWidth == m_nWidth && doc->m_nHeight == m_nHeight)
    {
        m_pPanResampler->Resample(block, cachePitch, b.cx, b.cy, m_pBackBuffer->GetPixelAddress(0, 0),
                                  -(ptrdiff_t)m_pBackBuffer->m_nStride, m_nWidth, m_nHeight);
        return;
    }
    if (m_pPanFrame == nullptr || m_pPanFrame->m_nWidth != doc->m_nWidth || m_pPanFrame->m_nHeight != doc->m_nHeight)
    {
        delete m_pPanFrame;
        m_pPanFrame = NewImage(doc->m_nWidth, doc->m_nHeight);
    }
    if (m_pPanCopyResampler == nullptr)
        m_pPanCopyResampler = new FrameResampler;
    // The null checks come before the call that reads m_pPanFrame; on failure the back buffer
    // keeps its earlier contents.
    if (m_pPanFrame == nullptr || m_pPanCopyResampler == nullptr
        || !m_pPanResampler->Resample(block, cachePitch, b.cx, b.cy, m_pPanFrame->GetPixelAddress(0, 0),
                                      -(ptrdiff_t)m_pPanFrame->m_nStride, m_pPanFrame->m_nWidth,
                                      m_pPanFrame->m_nHeight))
        return;
    m_pPanCopyResampler->Resample(m_pPanFrame->GetPixelAddress(0, 0), -(ptrdiff_t)m_pPanFrame->m_nStride,
                                  m_pPanFrame->m_nWidth, m_pPanFrame->m_nHeight, m_pBackBuffer->GetPixelAddress(0, 0),
                                  -(ptrdiff_t)m_pBackBuffer->m_nStride, m_nWidth, m_nHeight);
#endif
}
