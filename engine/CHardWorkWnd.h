#pragma once
// The renderer window that draws frames with the processor alone. It keeps the
// current sequence's pictures resampled to twice the animation size, rasterises the
// frame into its back buffer (or into a double-size target averaged down in 2 x 2
// blocks) and copies the back buffer to the window; the back buffer is also the frame
// image that export and printing read.
#include "framework/CWnd.h"
#include "engine/MorphRasterizer.h"

class CDib24;
class CDib32;
class CPicture;
class FrameResampler;
class Sequence;

class CHardWorkWnd : public CWnd
{
public:
    CHardWorkWnd();
    virtual ~CHardWorkWnd();

    // Renders one frame and copies it to dc (the window's own context when null).
    void RenderFrame(HDC dc, int sequence, int frame);
    bool CacheStartImage(bool force);
    bool CacheEndImage(bool force);
    bool PrepareOverlay();
    void RenderToBackBuffer();
    void RenderPanZoom();
    // The client size becomes the render size; the window is ready once both are at least 1.
    void SetRenderSize(int width, int height);

    BYTE m_bReady;
    int m_nWidth;
    int m_nHeight;
    BYTE m_bOverlayActive;
    int m_nSequence;
    int m_nFrame;
    BYTE m_bReloadStart;
    BYTE m_bReloadEnd;
    BYTE m_bRebuildOverlay;
    CPicture* m_pStartPicture;   // what the start cache was made from, and its size then
    int m_nStartPictureWidth;
    int m_nStartPictureHeight;
    CPicture* m_pEndPicture;
    int m_nEndPictureWidth;
    int m_nEndPictureHeight;
    CDib24* m_pStartCache;
    CDib24* m_pEndCache;
    CDib24* m_pBackBuffer;
    CDib24* m_pTarget;           // the back buffer itself, or an owned image of twice its size
    MorphRasterizer m_Raster;    // per-frame target, caches, dissolve factor and edge steppers
    // Panning in the editor: the weights and rows kept between frames, and the frame at the
    // animation size when the render size differs from it.
    FrameResampler* m_pPanResampler;
    FrameResampler* m_pPanCopyResampler;
    CDib24* m_pPanFrame;

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    bool CacheImage(CPicture* picture, bool force, BYTE& reload, CPicture*& cachedFrom, int& cachedWidth,
                    int& cachedHeight, CDib24*& cache);
    void DeleteTarget();
    bool PrepareBackBuffer();
    void PrepareTarget(bool supersample);
    void CompositeOverlay();
    const CDib32* OverlayCanvasForBackBuffer() const;
    Sequence* CurrentSequence() const;
    static bool SupersamplingOn();

    CHardWorkWnd(const CHardWorkWnd&) = delete;
    CHardWorkWnd& operator=(const CHardWorkWnd&) = delete;
};
