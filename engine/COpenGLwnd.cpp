/*
 * Draws animation frames with OpenGL, into a child window or, in the editor, into an off-screen
 * image. OnCreate sets up the context and picks a texture size; RenderFrame then makes the right
 * context current, refreshes the start, end and overlay textures, and draws textured triangles or,
 * for panning, one quad. Textures belong to a context, so starting or ending off-screen rendering
 * forces the pictures to be uploaded again. Off-screen frames come from a bitmap context or are
 * read back from the window, and get their overlay from the processor. CreateUsable returns null
 * when OpenGL cannot serve.
 */
#include "engine/COpenGLwnd.h"

#include "engine/CDib24.h"
#include "engine/CDib32.h"
#include "engine/COverlayLayer.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"
#include "framework/CClientDC.h"
#include "framework/CPaintDC.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <string.h>

namespace
{
const DWORD kWindowPixelFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;

// Asks for the closest format the device offers and sets it. This has to happen before
// wglCreateContext, and Windows lets a window's pixel format be set only once.
bool SetPixelFormatFor(HDC dc, DWORD flags, int colourBits = 24)
{
    PIXELFORMATDESCRIPTOR pfd;
    memset(&pfd, 0, sizeof(pfd));
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = flags;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = (BYTE)colourBits;
    pfd.cDepthBits = 32;
    const int format = ChoosePixelFormat(dc, &pfd);
    return format != 0 && SetPixelFormat(dc, format, &pfd);
}

#ifndef VQ_PLAYER
const DWORD kBitmapPixelFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;

// How bitmap contexts lay out their pixels, found once per process and depth. Windows
// writes a 24-bit bitmap blue-green-red like every DIB; Wine writes red-green-blue, and
// some of its versions write four bytes per pixel into a 24-bit bitmap, where only a
// 32-bit bitmap gives whole pixels.
enum BitmapLayout
{
    LayoutUnknown = 0,
    LayoutBgr24,
    LayoutRgb24,
    LayoutBgra32,
    LayoutRgba32,
    LayoutNone
};
int s_nLayout24 = LayoutUnknown;
int s_nLayout32 = LayoutUnknown;
int s_nBitmapLayout = LayoutUnknown;  // the one the current off-screen context draws with

// Three pixels of known colours drawn at the centres of (0, 0), (1, 0) and (0, 1) of a
// 4 x 2 bitmap context of the given depth; the layout is read back from the bytes.
int ProbeBitmapLayout(int bitsPerPixel)
{
    BYTE* bits = nullptr;
    HBITMAP bitmap = CDib24::CreateSection(4, 2, bitsPerPixel, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    int layout = LayoutNone;
    if (bitmap != nullptr && dc != nullptr)
    {
        const int pixel = bitsPerPixel / 8, row = CDibSection::StrideOf(4, bitsPerPixel);
        HGDIOBJ old = SelectObject(dc, bitmap);
        memset(bits, 0, (size_t)row * 2);
        HGLRC context = nullptr;
        if (SetPixelFormatFor(dc, kBitmapPixelFlags, bitsPerPixel))
            context = wglCreateContext(dc);
        // Released first: Wine leaves the previous context unusable when a bitmap
        // context is made current over it.
        wglMakeCurrent(nullptr, nullptr);
        if (context != nullptr && wglMakeCurrent(dc, context))
        {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glBegin(GL_POINTS);
            // Each channel has its own value, so the byte order shows: a first byte of 30 means
            // blue first, 10 means red first.
            glColor3ub(10, 20, 30);
            // Pixel centres in device coordinates: column 0 of 4 is 2 x 0.5 / 4 - 1 = -0.75, and
            // row 0 of 2 is 2 x 0.5 / 2 - 1 = -0.5.
            glVertex2f(-0.75f, -0.5f);
            glColor3ub(40, 50, 60);
            glVertex2f(-0.25f, -0.5f);
            glColor3ub(70, 80, 90);
            glVertex2f(-0.75f, 0.5f);
            glEnd();
            // Both flushes are needed before the processor reads the bitmap, or pixels might not
            // have arrived yet.
            glFinish();
            GdiFlush();
            // The second pixel is looked for at bytes 3 to 5 of a 24-bit row. If four bytes per
            // pixel were written it lies one byte further on, the tests fail and the layout stays
            // LayoutNone.
            const BYTE* p1 = bits + pixel;
            const BYTE* p2 = bits + row;
            const bool bgr = bits[0] == 30 && bits[2] == 10 && p1[0] == 60 && p1[2] == 40 && p2[0] == 90 && p2[2] == 70;
            const bool rgb = bits[0] == 10 && bits[2] == 30 && p1[0] == 40 && p1[2] == 60 && p2[0] == 70 && p2[2] == 90;
            const bool green = bits[1] == 20 && p1[1] == 50 && p2[1] == 80;
            if (green && (bgr || rgb))
                layout = bitsPerPixel == 24 ? (bgr ? LayoutBgr24 : LayoutRgb24) : (bgr ? LayoutBgra32 : LayoutRgba32);
        }
        if (context != nullptr)
        {
            wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(context);
        }
        SelectObject(dc, old);
    }
    if (dc != nullptr)
        DeleteDC(dc);
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    return layout;
}

int BitmapLayout(int bitsPerPixel)
{
    // A reference to the cached result for this depth, so assigning it below also remembers a
    // LayoutNone; a failed probe is not repeated.
    int& layout = bitsPerPixel == 24 ? s_nLayout24 : s_nLayout32;
    if (layout == LayoutUnknown)
    {
        // The probe makes its own context current; the caller's comes back afterwards.
        HGLRC context = wglGetCurrentContext();
        HDC dc = wglGetCurrentDC();
        layout = ProbeBitmapLayout(bitsPerPixel);
        if (context != nullptr)
            wglMakeCurrent(dc, context);
    }
    return layout;
}
#endif

// Tried from largest to smallest; the sides are powers of two, as older OpenGL requires.
const int kTextureSizes[3] = { 1024, 512, 256 };

void SetUpGLState()
{
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // All geometry is drawn at depth 0. With LEQUAL the second blended pass and the overlay still
    // pass the depth test against what is already there; with the default LESS they would be
    // thrown away.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

int Smaller(int a, int b)
{
    return a < b ? a : b;
}
}

#ifndef VQ_PLAYER
// When set, answers in place of glAreTexturesResident: it gets the texture size, fills three flags
// in the order of the texture names and returns whether all are resident.
bool (*COpenGLwnd::s_pfnResidencyOverride)(int textureSize, BYTE resident[3]) = nullptr;
#endif

BEGIN_MESSAGE_MAP(COpenGLwnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

COpenGLwnd::COpenGLwnd()
    : m_bOpenGLOK(0), m_nTextureSize(0), m_bOffscreen(0), m_bRebuildOverlay(1), m_bReloadStart(1),
      m_bReloadEnd(1),
#ifndef VQ_PLAYER
      m_pOffscreen(nullptr),
#endif
      m_bOverlayActive(0), m_hWindowContext(nullptr), m_hOffscreenContext(nullptr), m_pClientDC(nullptr),
      m_nClientWidth(0), m_nClientHeight(0), m_pStartCopy(nullptr), m_pEndCopy(nullptr), m_nFrame(-1),
      m_nSequence(-1), m_pStartPicture(nullptr), m_nStartWidth(0), m_nStartHeight(0), m_pEndPicture(nullptr),
      m_nEndWidth(0), m_nEndHeight(0)
{
    memset(&m_Textures, 0, sizeof(m_Textures));
#ifndef VQ_PLAYER
    m_bReadBack = 0;
    memset(m_WindowTextureNames, 0, sizeof(m_WindowTextureNames));
    m_pRenderTarget = nullptr;
#endif
}

COpenGLwnd::~COpenGLwnd()
{
    // A window object that never had a window (or outlived it) still releases its contexts.
    DeleteContexts();
#ifndef VQ_PLAYER
    delete m_pRenderTarget;
    delete m_pOffscreen;
#endif
    delete m_pStartCopy;
    delete m_pEndCopy;
    delete m_pClientDC;
}

BOOL COpenGLwnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

// Set to make ChildWindowsShowOpenGL answer true without looking for Wine.
bool COpenGLwnd::s_bTrustCompatibilityLayer = false;

// Wine's X11 driver makes the contexts of child windows but never puts what they draw
// on the screen (a black hole where the picture belongs), while reading back and
// off-screen contexts work. A renderer that shows nothing is no working renderer there,
// so the caller takes the software one.
bool COpenGLwnd::ChildWindowsShowOpenGL()
{
    if (s_bTrustCompatibilityLayer)
        return true;
    // Wine's ntdll exports wine_get_version and the one in Windows does not, so a missing export
    // means real Windows.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr;
}

// Creates the hidden child window and tests it in one step. The caller owns the result. Creation
// alone is not enough: OnCreate returns 0 even when no texture size worked, so m_bOpenGLOK is
// checked as well.
COpenGLwnd* COpenGLwnd::CreateUsable(CWnd* parent, UINT id)
{
    if (!ChildWindowsShowOpenGL())
        return nullptr;
    COpenGLwnd* wnd = new COpenGLwnd;
    if (wnd == nullptr)
        return nullptr;
    const RECT rect = { 0, 0, 10, 10 };
    if (!wnd->Create(nullptr, "Morph Control", WS_CHILD, rect, parent, id) || !wnd->m_bOpenGLOK)
    {
        // The window has to go before the object that handles its messages is deleted.
        if (wnd->m_hWnd != nullptr)
            wnd->DestroyWindow();
        delete wnd;
        return nullptr;
    }
    return wnd;
}

// May be called twice: OnDestroy and the destructor both do, and the cleared handles make the
// second call return early. Nothing is current while the contexts are deleted. Textures vanish
// with their context, so they are not deleted one by one.
void COpenGLwnd::DeleteContexts()
{
    if (m_hWindowContext == nullptr && m_hOffscreenContext == nullptr)
        return;
    wglMakeCurrent(nullptr, nullptr);
    if (m_hOffscreenContext != nullptr)
        wglDeleteContext(m_hOffscreenContext);
    if (m_hWindowContext != nullptr)
        wglDeleteContext(m_hWindowContext);
    m_hOffscreenContext = nullptr;
    m_hWindowContext = nullptr;
}

// ---------------------------------------------------------------------------
// Window messages

int COpenGLwnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pClientDC = new CClientDC(this);
    if (m_pClientDC == nullptr || m_pClientDC->m_hDC == nullptr)
        return -1;
    const HDC dc = m_pClientDC->m_hDC;
    if (!SetPixelFormatFor(dc, kWindowPixelFlags))
        return -1;
    m_hWindowContext = wglCreateContext(dc);
    if (m_hWindowContext == nullptr || !wglMakeCurrent(dc, m_hWindowContext))
        return -1;
    // GL calls act on the current context, so state, names and textures can be set up only from
    // here on.
    SetUpGLState();
    glGenTextures(3, m_Textures.names);
    if (ChooseTextureSize())
        m_bOpenGLOK = 1;
    return 0;
}

void COpenGLwnd::OnDestroy()
{
    DeleteContexts();
    m_bOpenGLOK = 0;
    m_bOffscreen = 0;
    delete m_pClientDC;
    m_pClientDC = nullptr;
    CWnd::OnDestroy();
}

void COpenGLwnd::OnPaint()
{
    {
        // Opened and closed at once to validate the window. Drawing goes through m_pClientDC, and
        // an unvalidated region would bring WM_PAINT back endlessly.
        CPaintDC dc(this);
    }
    RenderFrame(m_nSequence, m_nFrame);
}

void COpenGLwnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (cx <= 0 || cy <= 0)
        return;
    m_nClientWidth = cx;
    m_nClientHeight = cy;
    // Off-screen, another context or image size is in force; EndOffscreenRendering sets the
    // window's viewport later from the sizes stored here.
    if (!m_bOffscreen)
        SetViewport();
    m_bRebuildOverlay = 1;
}

BOOL COpenGLwnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void COpenGLwnd::SetViewport()
{
    if (m_hWindowContext == nullptr || m_nClientWidth <= 0 || m_nClientHeight <= 0)
        return;
    glViewport(0, 0, m_nClientWidth, m_nClientHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Window coordinates run from 0 to 1 with y upwards, so a picture point at y from the top is
    // drawn at 1 - y.
    gluOrtho2D(0.0, 1.0, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
}

// ---------------------------------------------------------------------------
// Textures

bool COpenGLwnd::AllocateTextures()
{
    const int size = m_nTextureSize;
    for (int i = 0; i < 3; ++i)
    {
        const bool rgba = i == TextureOverlay;
        glBindTexture(GL_TEXTURE_2D, m_Textures.names[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Passing null reserves the storage; the pictures are copied in later with
        // glTexSubImage2D. The overlay alone needs an alpha channel.
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? 4 : 3, size, size, 0, rgba ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    GLboolean resident[3] = { GL_FALSE, GL_FALSE, GL_FALSE };
    bool all;
#ifndef VQ_PLAYER
    if (s_pfnResidencyOverride != nullptr)
    {
        BYTE report[3] = { 0, 0, 0 };
        all = s_pfnResidencyOverride(size, report);
        for (int i = 0; i < 3; ++i)
            resident[i] = report[i] ? GL_TRUE : GL_FALSE;
    }
    else
#endif
    {
        // When all are resident the driver leaves the array as it was.
        all = glAreTexturesResident(3, m_Textures.names, resident) == GL_TRUE;
    }
    for (int i = 0; i < 3; ++i)
        m_Textures.resident[i] = all || resident[i] ? 1 : 0;
    // The overlay texture being resident is enough to accept this size, even when the others are
    // not.
    return all || m_Textures.resident[TextureOverlay];
}

void COpenGLwnd::DeleteResidentTextures()
{
    // The deleted names stay in the array; binding one in the next AllocateTextures creates it
    // again at the smaller size.
    for (int i = 0; i < 3; ++i)
        if (m_Textures.resident[i])
            glDeleteTextures(1, &m_Textures.names[i]);
}

// Settles m_nTextureSize, on which the texture coordinates depend, at the first size
// AllocateTextures accepts.
bool COpenGLwnd::ChooseTextureSize()
{
    for (int i = 0; i < 3; ++i)
    {
        m_nTextureSize = kTextureSizes[i];
        if (AllocateTextures())
            return true;
        DeleteResidentTextures();
    }
    return false;
}

// Returns a new image the caller owns, no larger than the texture and with red and blue swapped
// for GL_RGB uploads; null when memory or pixels are lacking. Each side is limited by itself, so
// 3000 x 800 becomes 1024 x 800 for a 1024 texture.
CDib24* COpenGLwnd::MakeTextureCopy(const CPicture& picture) const
{
    const int size = m_nTextureSize;
    if (picture.m_pDib == nullptr || picture.m_pDib->m_pBits == nullptr)
        return nullptr;
    const CDib24& source = *picture.m_pDib;
#ifdef VQ_PLAYER
    CDib24* copy = new CDib24(Smaller(source.m_nWidth, size), Smaller(source.m_nHeight, size));
    if (copy == nullptr || copy->m_pBits == nullptr)
    {
        delete copy;
        return nullptr;
    }
    copy->ResampleFrom(source);
#else
    CDib24* copy = new CDib24(source.m_nWidth, source.m_nHeight);
    if (copy == nullptr || copy->m_pBits == nullptr)
    {
        delete copy;
        return nullptr;
    }
    copy->CopyFrom(source);
    // The aspect is not kept: the texture coordinates stretch the copy back.
    if ((copy->m_nWidth > size || copy->m_nHeight > size)
        && !copy->Resize(Smaller(copy->m_nWidth, size), Smaller(copy->m_nHeight, size), 1))
    {
        delete copy;
        return nullptr;
    }
#endif
    copy->SwapRedBlue();
    return copy;
}

void COpenGLwnd::UploadCopy(int texture, const CDib24& copy)
{
    glBindTexture(GL_TEXTURE_2D, m_Textures.names[texture]);
    // Fills only the corner of the texture that starts at (0, 0); the drawing code scales its
    // coordinates to match. OpenGL's default unpack alignment of 4 fits the DIB's row padding.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, copy.m_nWidth, copy.m_nHeight, GL_RGB, GL_UNSIGNED_BYTE, copy.m_pBits);
}

Sequence* COpenGLwnd::CurrentSequence() const
{
    MorphDocument* doc = HostDocument();
    return doc != nullptr ? doc->GetSequence(m_nSequence) : nullptr;
}

// Has to run before UploadEndTexture: for warping and panning it also makes the end copy, from the
// start picture. True means the start copy is current, whether just uploaded or kept.
bool COpenGLwnd::UploadStartTexture(bool force)
{
    MorphDocument* doc = HostDocument();
    Sequence* seq = CurrentSequence();
    CPicture* picture = doc != nullptr ? doc->GetStartImage(m_nSequence) : nullptr;
    if (seq == nullptr || picture == nullptr)
        return false;
    // The recorded size is compared too, so a picture that changed its size but kept its address
    // is uploaded again.
    if (!force && !m_bReloadStart && m_pStartCopy != nullptr && picture == m_pStartPicture
        && picture->m_nWidth == m_nStartWidth && picture->m_nHeight == m_nStartHeight)
        return true;
    delete m_pStartCopy;
    m_pStartPicture = nullptr;
    m_pStartCopy = MakeTextureCopy(*picture);
    if (m_pStartCopy == nullptr)
        return false;
    UploadCopy(TextureStart, *m_pStartCopy);
    if (seq->m_nType == SequenceWarping || seq->m_nType == SequencePanning)
    {
        delete m_pEndCopy;
        m_pEndCopy = new CDib24(m_pStartCopy->m_nWidth, m_pStartCopy->m_nHeight);
        if (m_pEndCopy == nullptr || m_pEndCopy->m_pBits == nullptr)
        {
            delete m_pEndCopy;
            m_pEndCopy = nullptr;
            m_nStartWidth = 0;
            return false;
        }
        m_pEndCopy->CopyFrom(*m_pStartCopy);
        UploadCopy(TextureEnd, *m_pEndCopy);
        // The end copy no longer comes from an end picture; null keeps UploadEndTexture from
        // taking it for one.
        m_pEndPicture = nullptr;
    }
    m_pStartPicture = picture;
    m_nStartWidth = picture->m_nWidth;
    m_nStartHeight = picture->m_nHeight;
    if (!seq->m_bTriangulated)
        seq->Retriangulate();
    m_bReloadStart = 0;
    return true;
}

bool COpenGLwnd::UploadEndTexture(bool force)
{
    MorphDocument* doc = HostDocument();
    Sequence* seq = CurrentSequence();
    if (seq == nullptr)
        return false;
    if (seq->m_nType == SequenceWarping || seq->m_nType == SequencePanning)
        return true;
    // doc needs no test: CurrentSequence returned a sequence, which it does only with a document.
    CPicture* picture = doc->GetEndImage(m_nSequence);
    if (picture == nullptr)
        return false;
    if (!force && !m_bReloadEnd && m_pEndCopy != nullptr && picture == m_pEndPicture
        && picture->m_nWidth == m_nEndWidth && picture->m_nHeight == m_nEndHeight)
        return true;
    delete m_pEndCopy;
    m_pEndPicture = nullptr;
    m_pEndCopy = MakeTextureCopy(*picture);
    if (m_pEndCopy == nullptr)
        return false;
    UploadCopy(TextureEnd, *m_pEndCopy);
    m_pEndPicture = picture;
    m_nEndWidth = picture->m_nWidth;
    m_nEndHeight = picture->m_nHeight;
    m_bReloadEnd = 0;
    return true;
}

// Prepares the shared overlay canvas at the size it will be drawn. In the window it becomes a
// texture, uploaded only when rebuilt because the texture keeps its pixels between frames;
// off-screen it stays a canvas that FinishOffscreenFrame blends in.
void COpenGLwnd::UploadOverlayTexture()
{
    m_bOverlayActive = 0;
    int width = m_nClientWidth, height = m_nClientHeight;
    const bool toTexture = !m_bOffscreen;
#ifndef VQ_PLAYER
    if (m_bOffscreen && m_pOffscreen != nullptr)
    {
        width = m_pOffscreen->m_nWidth;
        height = m_pOffscreen->m_nHeight;
    }
#endif
    if (toTexture)
    {
        // A 1600 x 900 window with a 1024 texture gets a 1024 x 900 canvas, which DrawOverlayQuad
        // stretches in width.
        width = Smaller(width, m_nTextureSize);
        height = Smaller(height, m_nTextureSize);
    }
    const COverlayLayer::PrepareResult result =
        COverlayLayer::PrepareDocumentOverlay(width, height, &m_bRebuildOverlay);
    if (result == COverlayLayer::OverlayNone)
        return;
    m_bOverlayActive = 1;
    if (result == COverlayLayer::OverlayRebuilt && toTexture)
    {
        COverlayLayer& layer = HostDocument()->m_OverlayLayer;
        layer.SwapCanvasRedBlue();
        glBindTexture(GL_TEXTURE_2D, m_Textures.names[TextureOverlay]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, layer.m_nWidth, layer.m_nHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                        layer.m_pCanvas->m_pBits);
        // The canvas is shared: a software renderer made later, or the overlay dialog's
        // preview, must find it blue-green-red again.
        layer.SwapCanvasRedBlue();
    }
}

// ---------------------------------------------------------------------------
// Drawing

bool COpenGLwnd::IsUsable() const
{
    if (m_bOpenGLOK)
        return true;
#ifndef VQ_PLAYER
    return m_bOffscreen && m_hOffscreenContext != nullptr;
#else
    return false;
#endif
}

bool COpenGLwnd::MakeContextCurrent()
{
    HGLRC context = m_hWindowContext;
    HDC dc = m_pClientDC != nullptr ? m_pClientDC->m_hDC : nullptr;
#ifndef VQ_PLAYER
    // When frames are read back there is no off-screen context, and the window's stays chosen.
    if (m_bOffscreen && m_hOffscreenContext != nullptr)
    {
        context = m_hOffscreenContext;
        dc = m_pRenderTarget != nullptr ? m_pRenderTarget->m_hDC : m_pOffscreen->m_hDC;
    }
#endif
    if (context == nullptr || dc == nullptr)
        return false;
    if (wglGetCurrentContext() == context)
        return true;
    // Released first: Wine loses a context that another is made current over.
    wglMakeCurrent(nullptr, nullptr);
    return wglMakeCurrent(dc, context) != FALSE;
}

// Tells the drawing code which coordinates to use: a bitmap context never gets SetViewport's
// projection and takes device coordinates from -1 to 1.
bool COpenGLwnd::DrawsToBitmap() const
{
#ifndef VQ_PLAYER
    return m_bOffscreen && !m_bReadBack;
#else
    return false;
#endif
}

void COpenGLwnd::RenderFrame(int sequence, int frame)
{
    MorphDocument* doc = HostDocument();
    if (!IsUsable() || doc == nullptr || sequence < 0 || sequence >= doc->m_nSequences || frame < 0)
        return;
    Sequence* seq = doc->GetSequence(sequence);
    if (seq == nullptr)
        return;
    if (!MakeContextCurrent())
        return;
    const bool force = sequence != m_nSequence;
    m_nFrame = frame;
    m_nSequence = sequence;
    const bool haveStart = UploadStartTexture(force);
    const bool haveEnd = UploadEndTexture(force);
    if (!haveStart || !haveEnd || m_pStartCopy == nullptr)
        return;
    UploadOverlayTexture();

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (seq->m_nType == SequencePanning)
        DrawPanZoomQuad();
    else if (m_pEndCopy != nullptr)
    {
        DrawMorphTriangles(true);
        DrawMorphTriangles(false);
    }
#ifndef VQ_PLAYER
    // Overlay and window copy are done by FinishOffscreenFrame, so the textured overlay and the
    // buffer swap are skipped.
    if (m_bOffscreen)
    {
        FinishOffscreenFrame();
        return;
    }
#endif
    if (m_bOverlayActive)
        DrawOverlayQuad();
    glFlush();
    if (m_pClientDC != nullptr)
        SwapBuffers(m_pClientDC->m_hDC);
}

// Draws the sequence's triangles at their positions for this frame, textured from one picture.
// Both passes use the same positions, so the pictures line up; in a warping sequence the start
// picture serves both.
void COpenGLwnd::DrawMorphTriangles(bool firstPass)
{
    Sequence* seq = CurrentSequence();
    if (seq == nullptr || m_pStartCopy == nullptr)
        return;
    const float t = seq->FrameFraction(m_nFrame);
    const bool useStart = firstPass || seq->m_nType == SequenceWarping;
    const CDib24* copy = useStart ? m_pStartCopy : m_pEndCopy;
    if (copy == nullptr)
        return;
    const SequencePoint* sources = useStart ? seq->m_StartPoints : seq->m_EndPoints;
    glBindTexture(GL_TEXTURE_2D, m_Textures.names[useStart ? TextureStart : TextureEnd]);
    if (firstPass)
    {
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    else
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Alpha t leaves (1 - t) of the first pass: at t = 0.25 a start red of 200 and an end red
        // of 100 give 0.75 x 200 + 0.25 x 100 = 175.
        glColor4f(1.0f, 1.0f, 1.0f, t);
    }
    // The part of the texture the copy fills: a 512-wide copy in a 1024 texture gives 0.5, so x =
    // 0.5 samples at 0.25.
    const float sw = (float)copy->m_nWidth / (float)m_nTextureSize;
    const float sh = (float)copy->m_nHeight / (float)m_nTextureSize;
    const bool device = DrawsToBitmap();
    int triangles = seq->m_nTriangles;
    if (triangles > Sequence::MaxTriangles)
        triangles = Sequence::MaxTriangles;
    glBegin(GL_TRIANGLES);
    for (int k = 0; k < triangles; ++k)
    {
        // A triangle with a corner outside the point table is left out whole, so the
        // vertices of the ones after it stay in threes.
        const int* corners = seq->m_Triangles[k].v;
        if (corners[0] < 0 || corners[0] >= Sequence::PointCapacity || corners[1] < 0
            || corners[1] >= Sequence::PointCapacity || corners[2] < 0 || corners[2] >= Sequence::PointCapacity)
            continue;
        float x[3], y[3];
        seq->InterpolateTriangle(m_nFrame, k, x[0], y[0], x[1], y[1], x[2], y[2]);
        for (int v = 0; v < 3; ++v)
        {
            const SequencePoint& source = sources[corners[v]];
            glTexCoord2f(source.x * sw, (1.0f - source.y) * sh);
            // x = 0.25, y = 0.25 becomes (-0.5, 0.5) on a bitmap and (0.25, 0.75) in the window.
            if (device)
                glVertex3f(2.0f * x[v] - 1.0f, 1.0f - 2.0f * y[v], 0.0f);
            else
                glVertex3f(x[v], 1.0f - y[v], 0.0f);
        }
    }
    glEnd();
    glDisable(GL_BLEND);
}

// Fills the whole frame with the portion of the start picture for this frame, moving texture
// coordinates rather than corners. A portion from 0.25 to 0.75 across a copy with sw = 0.5 samples
// from 0.125 to 0.375.
void COpenGLwnd::DrawPanZoomQuad()
{
    Sequence* seq = CurrentSequence();
    if (seq == nullptr || m_pStartCopy == nullptr)
        return;
    PortionRect portion;
    seq->PortionAtFrame(m_nFrame, portion);
    const float sw = (float)m_pStartCopy->m_nWidth / (float)m_nTextureSize;
    const float sh = (float)m_pStartCopy->m_nHeight / (float)m_nTextureSize;
    const float s0 = portion.left * sw, s1 = portion.right * sw;
    const float tTop = (1.0f - portion.top) * sh, tBottom = (1.0f - portion.bottom) * sh;
    const bool device = DrawsToBitmap();
    const float left = device ? -1.0f : 0.0f, right = 1.0f;
    const float top = 1.0f, bottom = device ? -1.0f : 0.0f;
    glBindTexture(GL_TEXTURE_2D, m_Textures.names[TextureStart]);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, tTop);
    glVertex3f(left, top, 0.0f);
    glTexCoord2f(s1, tTop);
    glVertex3f(right, top, 0.0f);
    glTexCoord2f(s1, tBottom);
    glVertex3f(right, bottom, 0.0f);
    glTexCoord2f(s0, tBottom);
    glVertex3f(left, bottom, 0.0f);
    glEnd();
}

void COpenGLwnd::DrawOverlayQuad()
{
    if (m_nClientWidth <= 0 || m_nClientHeight <= 0)
        return;
    // One texel per pixel while the window fits the texture, stretched beyond it.
    const float w = (float)m_nClientWidth, h = (float)m_nClientHeight;
    // The quad carries the whole texture and may reach past the window. At 800 x 600 with a 1024
    // texture, right is 1.28 and bottom about -0.71, and clipping leaves just the overlay's 800 x
    // 600 texels.
    const float tw = (float)(m_nTextureSize > m_nClientWidth ? m_nTextureSize : m_nClientWidth);
    const float th = (float)(m_nTextureSize > m_nClientHeight ? m_nTextureSize : m_nClientHeight);
    const float right = tw / w, bottom = 1.0f - th / h;
    // With the same numbers t falls from about 0.586 at the top edge to 0 at the window's bottom
    // edge, where the canvas's first row lies. Only the part outside the window goes below 0.
    const float tTop = h / th, tBottom = h / th - 1.0f;
    glBindTexture(GL_TEXTURE_2D, m_Textures.names[TextureOverlay]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Also resets alpha to 1, which the blended triangle pass left at t; the texture's own alpha
    // then decides.
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, tTop);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glTexCoord2f(1.0f, tTop);
    glVertex3f(right, 1.0f, 0.0f);
    glTexCoord2f(1.0f, tBottom);
    glVertex3f(right, bottom, 0.0f);
    glTexCoord2f(0.0f, tBottom);
    glVertex3f(0.0f, bottom, 0.0f);
    glEnd();
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------------------
// Off-screen rendering (editor)

#ifndef VQ_PLAYER

bool COpenGLwnd::BeginOffscreenRendering()
{
    if (!m_bOpenGLOK)
        return false;
    return BeginOffscreenRenderingAt(m_nClientWidth, m_nClientHeight);
}

bool COpenGLwnd::BeginOffscreenRenderingAt(int width, int height)
{
    // A second Begin starts over instead of leaking the first bitmap context.
    if (m_bOffscreen)
        EndOffscreenRendering();
    if (width < 1 || height < 1)
        return false;
    // These copies mark what the old context's textures hold; a new context starts with none of
    // it.
    delete m_pStartCopy;
    delete m_pEndCopy;
    m_pStartCopy = m_pEndCopy = nullptr;
    m_pOffscreen = new CDib24(width, height);
    if (m_pOffscreen == nullptr || m_pOffscreen->m_pBits == nullptr)
    {
        delete m_pOffscreen;
        m_pOffscreen = nullptr;
        return false;
    }
    // MakeBitmapContext overwrites the names with those of its own context, so the window's are
    // put aside for EndOffscreenRendering.
    memcpy(m_WindowTextureNames, m_Textures.names, sizeof(m_WindowTextureNames));
    m_bReadBack = 0;
    if (!MakeBitmapContext())
    {
        // No bitmap context here: draw into the window's back buffer and read it back.
        memcpy(m_Textures.names, m_WindowTextureNames, sizeof(m_WindowTextureNames));
        if (m_hWindowContext == nullptr || m_pClientDC == nullptr
            || !wglMakeCurrent(m_pClientDC->m_hDC, m_hWindowContext))
        {
            delete m_pOffscreen;
            m_pOffscreen = nullptr;
            return false;
        }
        m_bReadBack = 1;
    }
    m_bOffscreen = 1;
    m_bRebuildOverlay = 1;
    m_bReloadStart = m_bReloadEnd = 1;
    return true;
}

bool COpenGLwnd::MakeBitmapContext()
{
    // 24 bits is preferred because the context then draws straight into m_pOffscreen. The 32-bit
    // way needs a second image and a copy per frame.
    int layout = BitmapLayout(24);
    if (layout == LayoutNone)
    {
        layout = BitmapLayout(32);
        if (layout == LayoutNone)
            return false;
    }
    s_nBitmapLayout = layout;
    HDC dc = m_pOffscreen->m_hDC;
    if (layout == LayoutBgra32 || layout == LayoutRgba32)
    {
        m_pRenderTarget = new CDib32(m_pOffscreen->m_nWidth, m_pOffscreen->m_nHeight);
        if (m_pRenderTarget == nullptr || m_pRenderTarget->m_pBits == nullptr)
        {
            DeleteRenderTarget();
            return false;
        }
        dc = m_pRenderTarget->m_hDC;
    }
    if (dc == nullptr || !SetPixelFormatFor(dc, kBitmapPixelFlags, m_pRenderTarget != nullptr ? 32 : 24))
    {
        DeleteRenderTarget();
        return false;
    }
    HGLRC context = wglCreateContext(dc);
    wglMakeCurrent(nullptr, nullptr);
    if (context == nullptr || !wglMakeCurrent(dc, context))
    {
        if (context != nullptr)
            wglDeleteContext(context);
        DeleteRenderTarget();
        return false;
    }
    SetUpGLState();
    glGenTextures(3, m_Textures.names);
    // A size already chosen for the window is kept. Another one would make texture coordinates
    // wrong for the window's textures once they are restored.
    const bool textures = m_nTextureSize > 0 ? AllocateTextures() : ChooseTextureSize();
    if (!textures)
    {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context);
        DeleteRenderTarget();
        return false;
    }
    m_hOffscreenContext = context;
    return true;
}

void COpenGLwnd::DeleteRenderTarget()
{
    delete m_pRenderTarget;
    m_pRenderTarget = nullptr;
}

void COpenGLwnd::EndOffscreenRendering()
{
    if (!m_bOffscreen)
        return;
    m_bOffscreen = 0;
    m_bRebuildOverlay = 1;
    m_bReloadStart = m_bReloadEnd = 1;
    delete m_pStartCopy;
    delete m_pEndCopy;
    m_pStartCopy = m_pEndCopy = nullptr;
    // Read-back worked with the window's own textures, so only a bitmap context calls for the
    // names to be put back.
    if (!m_bReadBack)
        memcpy(m_Textures.names, m_WindowTextureNames, sizeof(m_WindowTextureNames));
    m_bReadBack = 0;
    // The bitmap context goes while nothing is current: Wine loses the thread's current
    // context when another one is deleted after it was made current.
    if (m_hOffscreenContext != nullptr)
    {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_hOffscreenContext);
        m_hOffscreenContext = nullptr;
    }
    if (m_hWindowContext != nullptr && m_pClientDC != nullptr && m_pClientDC->m_hDC != nullptr)
    {
        wglMakeCurrent(m_pClientDC->m_hDC, m_hWindowContext);
        // Catches up with size changes that OnSize left unapplied while off-screen.
        SetViewport();
    }
    else
    {
        wglMakeCurrent(nullptr, nullptr);
    }
    // The images go last: the deleted context was drawing into their bitmaps.
    DeleteRenderTarget();
    delete m_pOffscreen;
    m_pOffscreen = nullptr;
}

void COpenGLwnd::FinishOffscreenFrame()
{
    glFinish();
    CDib24* image = m_pOffscreen;
    if (image == nullptr)
        return;
    if (m_bReadBack)
    {
        // Rows keep the image's stride even where the window is narrower than the image.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, image->m_nWidth);
        // Pixel rows from OpenGL and from the DIB both start at the bottom, so no flip is needed.
        // For a 200-wide image and a 150-wide window, 150 pixels are written per row at a stride
        // of 600 bytes.
        glReadPixels(0, 0, Smaller(image->m_nWidth, m_nClientWidth), Smaller(image->m_nHeight, m_nClientHeight),
                     GL_BGR_EXT, GL_UNSIGNED_BYTE, image->m_pBits);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    }
    else
    {
        GdiFlush();
        CopyRenderedPixels();
    }
    MorphDocument* doc = HostDocument();
    if (m_bOverlayActive && doc != nullptr)
        doc->m_OverlayLayer.CompositeOverlay(image);
    if (m_pClientDC != nullptr && m_pClientDC->m_hDC != nullptr && image->m_hDC != nullptr)
        BitBlt(m_pClientDC->m_hDC, 0, 0, m_nClientWidth, m_nClientHeight, image->m_hDC, 0, 0, SRCCOPY);
}

// The frame in true colours in the 24-bit image, whatever the bitmap context wrote.
void COpenGLwnd::CopyRenderedPixels()
{
    CDib24* image = m_pOffscreen;
    const int layout = s_nBitmapLayout;
    // Drawn straight into this image, so swapping in place is enough.
    if (layout == LayoutRgb24)
    {
        image->SwapRedBlue();
        return;
    }
    // No render target means LayoutBgr24: the pixels are already right.
    if (m_pRenderTarget == nullptr)
        return;
    const bool swap = layout == LayoutRgba32;
    for (int y = 0; y < image->m_nHeight; ++y)
    {
        const BYTE* src = m_pRenderTarget->GetPixelAddress(0, y);
        BYTE* dst = image->GetPixelAddress(0, y);
        for (int x = 0; x < image->m_nWidth; ++x, src += 4, dst += 3)
        {
            dst[0] = swap ? src[2] : src[0];
            dst[1] = src[1];
            dst[2] = swap ? src[0] : src[2];
        }
    }
}

#endif
