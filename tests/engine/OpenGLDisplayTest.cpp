// The OpenGL renderer on a real window (needs a display): a frame drawn on screen
// against the software renderer's, the overlay quad, and the texture-size fallback.
#include "tests/engine/RendererFixture.h"

#include <GL/gl.h>
#include <cstdio>

#include "engine/CAnimPlayer.h"
#include "engine/CDib32.h"
#include "engine/CHardWorkWnd.h"
#include "engine/COpenGLwnd.h"

namespace
{
// Renders the document through a COpenGLwnd that is a child of a visible popup window, and judges
// the pixels read back. SetUp makes the host window after the base fixture, CreateRenderer puts
// the renderer in it, RenderFrame draws, and ReadShownFrame copies the back buffer into a CDib24
// for CompareFrames. The reference is the software renderer's back buffer or one of the document's
// pictures. The static switches of COpenGLwnd are shared by the tests, so TearDown resets them.
class OpenGLDisplayTest : public RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        m_hHost = CreateWindowA("STATIC", "host", WS_POPUP | WS_VISIBLE, 0, 0, Width, Height, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hHost, nullptr);
    }

    void TearDown() override
    {
        // Statics outlive the fixture object; left set, they would change which renderers the next
        // test can create.
        COpenGLwnd::s_pfnResidencyOverride = nullptr;
        COpenGLwnd::s_bTrustCompatibilityLayer = false;
        // The pointer is null when a test made no renderer. The child window goes before its host,
        // because destroying the host would take the child window with it while the object still
        // exists.
        if (m_pGL != nullptr)
        {
            m_pGL->DestroyWindow();
            delete m_pGL;
        }
        DestroyWindow(m_hHost);
        RendererFixture::TearDown();
    }

    COpenGLwnd* CreateRenderer()
    {
        // The member is set before Create runs, so TearDown also frees a renderer whose creation
        // failed. A second call overwrites the pointer: a test that wants another renderer must
        // delete the first one itself.
        m_pGL = new COpenGLwnd;
        const RECT rect = { 0, 0, Width, Height };
        if (!m_pGL->Create(nullptr, "Morph Control", WS_CHILD | WS_VISIBLE, rect, CWnd::FromHandle(m_hHost), 122))
            return nullptr;
        return m_pGL;
    }

    // The frame as drawn. Wine keeps a child window's OpenGL pixels out of GDI's reach,
    // and Mesa leaves the back buffer intact after the swap, so the frame is read there.
    void ReadShownFrame(CDib24& image)
    {
        // Reads from the context that is current, so it has to follow a RenderFrame, and the image
        // must be Width x Height.
        glFinish();
        glReadBuffer(GL_BACK);
        // With rows padded to 4 bytes, bottom row first and blue-green-red order, the OpenGL
        // layout equals that of the DIB, so the pixels go into its memory without conversion.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, Width, Height, GL_BGR_EXT, GL_UNSIGNED_BYTE, image.m_pBits);
    }

    HWND m_hHost = nullptr;
    COpenGLwnd* m_pGL = nullptr;
};
}

TEST_F(OpenGLDisplayTest, OnScreenFramesMatchTheSoftwareRenderer)
{
    COpenGLwnd* gl = CreateRenderer();
    ASSERT_NE(gl, nullptr);
    ASSERT_EQ(gl->m_bOpenGLOK, 1);
    EXPECT_EQ(gl->m_nClientWidth, Width);
    EXPECT_EQ(gl->m_nTextureSize, 1024);
    CDib24 shown(Width, Height);
    CHardWorkWnd software;
    software.SetRenderSize(Width, Height);
    // The check after the loop expects the end picture in the last image read, so the steps of two
    // must land on Frames - 1, which needs an odd Frames.
    for (int frame = 0; frame < Frames; frame += 2)
    {
        // Both renderers draw the same frame of sequence 0; the software one gets no window and
        // leaves its result in m_pBackBuffer.
        gl->RenderFrame(0, frame);
        ReadShownFrame(shown);
        software.RenderFrame(nullptr, 0, frame);
        ASSERT_NE(software.m_pBackBuffer, nullptr);
        const FrameDifference d = CompareFrames(shown, *software.m_pBackBuffer, Width, Height, 1);
        std::printf("[ frame %d ] on-screen OpenGL vs software: mean %.2f, max %d, pixels off by more than %d: %d\n",
                    frame, d.mean, d.max, kOutlierLevel, d.outliers);
        EXPECT_LT(d.mean, 3.0) << "frame " << frame;
        // One pixel in a thousand may be an outlier, while the mean limits the difference over the
        // whole frame.
        EXPECT_LE(d.outliers, Width * Height / 1000) << "frame " << frame;
    }
    const FrameDifference last = CompareFrames(shown, *Picture(m_end), Width, Height);
    EXPECT_LT(last.mean, 1.0);
}

TEST_F(OpenGLDisplayTest, OverlayQuadIsBlendedOverTheFrame)
{
    m_doc.m_bOverlay = 1;
    OverlaySettings& s = m_doc.Overlay();
    s.m_bBackground = 1;
    s.m_crBackground = RGB(200, 40, 10);
    // Transparency 0 makes the background opaque, so none of the frame below may show and each
    // sampled pixel must have the background colour.
    s.m_nBackgroundTransparency = 0;
    COpenGLwnd* gl = CreateRenderer();
    ASSERT_NE(gl, nullptr);
    ASSERT_EQ(gl->m_bOpenGLOK, 1);
    gl->RenderFrame(0, 0);
    EXPECT_EQ(gl->m_bOverlayActive, 1);
    // The shared canvas keeps blue-green-red order after the upload.
    const BYTE* canvas = m_doc.m_OverlayLayer.m_pCanvas->GetPixelAddress(3, 3);
    EXPECT_EQ(canvas[0], 10);
    EXPECT_EQ(canvas[2], 200);
    CDib24 shown(Width, Height);
    ReadShownFrame(shown);
    // A sparse grid that covers the whole window; the margin of 2 leaves room for rounding in the
    // blending.
    for (int y = 1; y < Height; y += 11)
        for (int x = 1; x < Width; x += 13)
        {
            const BYTE* p = shown.GetPixelAddress(x, y);
            EXPECT_NEAR(p[2], 200, 2) << x << "," << y;
            EXPECT_NEAR(p[1], 40, 2) << x << "," << y;
            EXPECT_NEAR(p[0], 10, 2) << x << "," << y;
        }
}

// The overlay texture's rows start at the bottom like the window's: a foreground picture
// in the top-left quarter of the canvas is shown there, not in the bottom-left one.
TEST_F(OpenGLDisplayTest, OverlayQuadIsShownTheRightWayUp)
{
    m_doc.m_bOverlay = 1;
    OverlaySettings& s = m_doc.Overlay();
    s.m_bForegroundImage = 1;
    // The last three arguments are blue, green and red, as the checks on top[0] to top[2] show.
    s.m_nForegroundImage = AddSolidPicture(8, 8, 200, 7, 250);
    s.m_nForegroundTransparency = 0;
    s.m_rcForeground = { 0.0f, 0.0f, 0.5f, 0.5f };
    COpenGLwnd* gl = CreateRenderer();
    ASSERT_NE(gl, nullptr);
    ASSERT_EQ(gl->m_bOpenGLOK, 1);
    gl->RenderFrame(0, 0);
    ASSERT_EQ(gl->m_bOverlayActive, 1);
    // The middle of the top-left quarter. Opaque alpha here proves that the canvas itself is
    // right, so a later mismatch comes from the upload or the quad.
    const BYTE* canvas = m_doc.m_OverlayLayer.m_pCanvas->GetPixelAddress(Width / 4, Height / 4);
    ASSERT_EQ(canvas[3], 255) << "the foreground covers the top-left quarter of the canvas";
    CDib24 shown(Width, Height);
    ReadShownFrame(shown);
    const BYTE* top = shown.GetPixelAddress(Width / 4, Height / 4);
    EXPECT_NEAR(top[0], 200, 2);
    EXPECT_NEAR(top[1], 7, 2);
    EXPECT_NEAR(top[2], 250, 2);
    // Below it the start picture shows through.
    const BYTE* below = shown.GetPixelAddress(Width / 4, 3 * Height / 4);
    const BYTE* picture = Picture(m_start)->GetPixelAddress(Width / 4, 3 * Height / 4);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(below[c], picture[c], 8) << "channel " << c;
}

TEST_F(OpenGLDisplayTest, TextureSizeFallbackOnTheWindowContext)
{
    // The override must be in place before the window is created, because the texture size is
    // already settled when Create returns. With a limit of 256, the sizes 1024 and 512 are turned
    // down.
    COpenGLwnd::s_pfnResidencyOverride = &ResidentUpTo;
    g_nLargestResident = 256;
    COpenGLwnd* gl = CreateRenderer();
    ASSERT_NE(gl, nullptr);
    EXPECT_EQ(gl->m_bOpenGLOK, 1);
    EXPECT_EQ(gl->m_nTextureSize, 256);
    gl->DestroyWindow();
    delete gl;
    // Cleared so that TearDown can't delete the same renderer twice.
    m_pGL = nullptr;

    // No size works: the window exists but is not usable (the controller replaces it).
    g_nLargestResident = 0;
    gl = CreateRenderer();
    // Create succeeds even when no texture size fits; m_bOpenGLOK is what tells whether the
    // renderer can be used.
    ASSERT_NE(gl, nullptr);
    EXPECT_NE(gl->m_hWnd, nullptr);
    EXPECT_EQ(gl->m_bOpenGLOK, 0);
}

TEST_F(OpenGLDisplayTest, OffScreenAndBackReuploadsAndFreesTheBitmapContext)
{
    COpenGLwnd* gl = CreateRenderer();
    ASSERT_NE(gl, nullptr);
    ASSERT_EQ(gl->m_bOpenGLOK, 1);
    gl->RenderFrame(0, 0);
    ASSERT_TRUE(gl->BeginOffscreenRendering());
    ASSERT_NE(gl->m_pOffscreen, nullptr);
    EXPECT_EQ(gl->m_pOffscreen->m_nWidth, Width);
    // A different frame from the one on the window, so leftovers of the earlier drawing can't pass
    // for the off-screen result.
    gl->RenderFrame(0, Frames - 1);
    const FrameDifference d = CompareFrames(*gl->m_pOffscreen, *Picture(m_end), Width, Height);
    EXPECT_LT(d.mean, 1.0);
    gl->EndOffscreenRendering();
    EXPECT_EQ(gl->m_hOffscreenContext, nullptr);
    // The picture copies go together with the bitmap context. The null pointer makes the next
    // RenderFrame copy and upload again for the window context.
    EXPECT_EQ(gl->m_pStartCopy, nullptr);
    gl->RenderFrame(0, 0);
    EXPECT_NE(gl->m_pStartCopy, nullptr);
    CDib24 shown(Width, Height);
    ReadShownFrame(shown);
    EXPECT_LT(CompareFrames(shown, *Picture(m_start), Width, Height).mean, 1.0);
    // Destroying the window while off screen frees both contexts.
    ASSERT_TRUE(gl->BeginOffscreenRendering());
    // No EndOffscreenRendering comes first: DestroyWindow has to release the bitmap context as
    // well as the window's own. TearDown then deletes the object.
    gl->DestroyWindow();
    EXPECT_EQ(gl->m_hOffscreenContext, nullptr);
    EXPECT_EQ(gl->m_hWindowContext, nullptr);
}

TEST_F(OpenGLDisplayTest, ControllerFactoryGivesOnlyUsableRenderers)
{
    // Under Wine, child-window OpenGL never reaches the screen: the factory refuses it there.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    // Wine's ntdll exports wine_get_version and the one of Windows does not, which tells the two
    // apart.
    const bool wine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    EXPECT_EQ(COpenGLwnd::ChildWindowsShowOpenGL(), !wine);
    if (wine)
    {
        EXPECT_EQ(COpenGLwnd::CreateUsable(CWnd::FromHandle(m_hHost), 122), nullptr);
    }
    // With this switch set, the factory goes on to create the renderer under Wine too, so the rest
    // of the test runs on both platforms.
    COpenGLwnd::s_bTrustCompatibilityLayer = true;
    COpenGLwnd* usable = COpenGLwnd::CreateUsable(CWnd::FromHandle(m_hHost), 122);
    ASSERT_NE(usable, nullptr);
    EXPECT_EQ(usable->m_bOpenGLOK, 1);
    EXPECT_EQ(usable->GetDlgCtrlID(), 122);
    // The factory hands over a hidden window; showing it is left to the caller.
    EXPECT_FALSE(usable->IsWindowVisible());
    usable->DestroyWindow();
    delete usable;

    COpenGLwnd::s_pfnResidencyOverride = &ResidentUpTo;
    g_nLargestResident = 0;
    EXPECT_EQ(COpenGLwnd::CreateUsable(CWnd::FromHandle(m_hHost), 122), nullptr);
    // The usable renderer was destroyed above, so any child found here would be a leftover of the
    // failed attempt.
    EXPECT_EQ(GetWindow(m_hHost, GW_CHILD), nullptr);
    COpenGLwnd::s_bTrustCompatibilityLayer = false;
}

TEST_F(OpenGLDisplayTest, WithoutABitmapContextTheBackBufferIsReadInstead)
{
    COpenGLwnd* gl = CreateRenderer();
    ASSERT_NE(gl, nullptr);
    ASSERT_EQ(gl->m_bOpenGLOK, 1);
    // Textures the bitmap context cannot get leave it unmade.
    COpenGLwnd::s_pfnResidencyOverride = &ResidentUpTo;
    // Set only after the window context has its textures, so just the bitmap context fails.
    // BeginOffscreenRendering still succeeds and provides the image that RenderFrame fills.
    g_nLargestResident = 0;
    ASSERT_TRUE(gl->BeginOffscreenRendering());
    EXPECT_EQ(gl->m_hOffscreenContext, nullptr);
    ASSERT_NE(gl->m_pOffscreen, nullptr);
    gl->RenderFrame(0, Frames - 1);
    EXPECT_LT(CompareFrames(*gl->m_pOffscreen, *Picture(m_end), Width, Height).mean, 1.0);
    gl->EndOffscreenRendering();
    EXPECT_EQ(gl->m_pOffscreen, nullptr);
    gl->RenderFrame(0, 0);
    CDib24 shown(Width, Height);
    ReadShownFrame(shown);
    EXPECT_LT(CompareFrames(shown, *Picture(m_start), Width, Height).mean, 1.0);
}

// The controller with OpenGL allowed makes the OpenGL renderer and exports its frames
// off screen: frame 0 is the start picture and the last frame the end picture.
TEST_F(OpenGLDisplayTest, ControllerRendersThroughOpenGL)
{
    COpenGLwnd::s_bTrustCompatibilityLayer = true;
    int useOpenGL = 1, showNotice = 0;
    g_engineHost.pUseOpenGL = &useOpenGL;
    g_engineHost.pShowNoOpenGLMessage = &showNotice;
    {
        // The inner block ends the player's life while the two host pointers are still set.
        CAnimPlayer player;
        player.SetParentWnd(CWnd::FromHandle(m_hHost));
        player.CreateRenderer();
        ASSERT_NE(player.m_pOpenGL, nullptr);
        // Only one of the two renderers exists at a time here: the software one is not made when
        // OpenGL works.
        EXPECT_EQ(player.m_pSoftware, nullptr);
        EXPECT_EQ(useOpenGL, 1);
        // Gives the renderer its size, from which the off-screen image takes its width and height.
        player.MoveRenderer(0, 0, Width, Height);
        player.BeginOffscreenRendering();
        player.m_nSequence = 0;
        player.m_nFrame = 0;
        player.RenderCurrentFrame();
        ASSERT_NE(player.GetFrameImage(), nullptr);
        ASSERT_EQ(player.GetFrameImage()->m_nWidth, Width);
        ASSERT_EQ(player.GetFrameImage()->m_nHeight, Height);
        EXPECT_LT(CompareFrames(*player.GetFrameImage(), *Picture(m_start), Width, Height).mean, 1.0);
        player.m_nFrame = Frames - 1;
        player.RenderCurrentFrame();
        EXPECT_LT(CompareFrames(*player.GetFrameImage(), *Picture(m_end), Width, Height).mean, 1.0);
        player.EndOffscreenRendering();
        player.DestroyRenderers();
    }
    g_engineHost.pUseOpenGL = nullptr;
    g_engineHost.pShowNoOpenGLMessage = nullptr;
}
