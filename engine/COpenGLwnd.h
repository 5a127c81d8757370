#pragma once
// The renderer window that draws frames through OpenGL 1.1: the start and end
// pictures live in two square textures, every triangle is drawn twice (the start
// picture opaque, then the end picture blended with the frame's dissolve factor), a
// panning sequence is one textured quad, and the overlay canvas is a third texture
// blended over the frame. For export and printing (editor only) the window renders
// into an off-screen 24-bit image through a second, bitmap context.
#include "framework/CWnd.h"

class CClientDC;
class CDib24;
class CDib32;
class CPicture;
class Sequence;

struct OpenGLTextures
{
    unsigned int names[3];   // start, end, overlay
    BYTE resident[3];
};

class COpenGLwnd : public CWnd
{
public:
    enum
    {
        TextureStart = 0,
        TextureEnd = 1,
        TextureOverlay = 2
    };

    COpenGLwnd();
    virtual ~COpenGLwnd();

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    // The playback controller's renderer: a hidden child "Morph Control" of parent at
    // (0, 0, 10, 10) with the given id. Null (nothing left behind) when the window or its
    // OpenGL context, pixel format or textures cannot be made.
    static COpenGLwnd* CreateUsable(CWnd* parent, UINT id);
    // False where the system makes OpenGL contexts for child windows that never reach
    // the screen; tests set s_bTrustCompatibilityLayer to exercise the path anyway.
    static bool ChildWindowsShowOpenGL();
    static bool s_bTrustCompatibilityLayer;

    void RenderFrame(int sequence, int frame);
    bool AllocateTextures();
    bool UploadStartTexture(bool force);
    bool UploadEndTexture(bool force);
    void UploadOverlayTexture();
    void DrawPanZoomQuad();
    void DrawMorphTriangles(bool firstPass);

#ifndef VQ_PLAYER
    // Switches to rendering into m_pOffscreen at the client size; false when not usable.
    bool BeginOffscreenRendering();
    // The same at a given size. Also works on a window object that has no window
    // context (as where the display offers OpenGL only to bitmaps): the bitmap
    // context then picks the texture size itself.
    bool BeginOffscreenRenderingAt(int width, int height);
    void EndOffscreenRendering();

    // Tests only: replaces the driver's residence report for a texture size (some
    // drivers report every texture resident). Fills the three residence bytes and
    // returns whether all three are resident.
    static bool (*s_pfnResidencyOverride)(int textureSize, BYTE resident[3]);
#endif

    BYTE m_bOpenGLOK;
    int m_nTextureSize;
    BYTE m_bOffscreen;
    BYTE m_bRebuildOverlay;
    BYTE m_bReloadStart;
    BYTE m_bReloadEnd;
#ifndef VQ_PLAYER
    CDib24* m_pOffscreen;
#endif
    BYTE m_bOverlayActive;
    HGLRC m_hWindowContext;
    HGLRC m_hOffscreenContext;
    CClientDC* m_pClientDC;
    int m_nClientWidth;
    int m_nClientHeight;
    CDib24* m_pStartCopy;
    CDib24* m_pEndCopy;
    OpenGLTextures m_Textures;
    int m_nFrame;
    int m_nSequence;
    CPicture* m_pStartPicture;
    int m_nStartWidth;
    int m_nStartHeight;
    CPicture* m_pEndPicture;
    int m_nEndWidth;
    int m_nEndHeight;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    bool IsUsable() const;
    // This window's context for the current mode, made current when another one is.
    bool MakeContextCurrent();
    // Off screen through the bitmap context: vertices in device coordinates.
    bool DrawsToBitmap() const;
    Sequence* CurrentSequence() const;
    bool ChooseTextureSize();
    void DeleteResidentTextures();
    void SetViewport();
    CDib24* MakeTextureCopy(const CPicture& picture) const;
    void UploadCopy(int texture, const CDib24& copy);
    void DrawOverlayQuad();
    void DeleteContexts();
#ifndef VQ_PLAYER
    void FinishOffscreenFrame();
    bool MakeBitmapContext();
    void DeleteRenderTarget();
    void CopyRenderedPixels();
    // Where the bitmap context draws when it cannot draw into the 24-bit image itself.
    CDib32* m_pRenderTarget;
    // Drawing into the window's back buffer and reading it back, for want of a bitmap context.
    BYTE m_bReadBack;
    unsigned int m_WindowTextureNames[3];
#endif

    COpenGLwnd(const COpenGLwnd&) = delete;
    COpenGLwnd& operator=(const COpenGLwnd&) = delete;
};
