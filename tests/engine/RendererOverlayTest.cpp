// The overlay over rendered frames: the software renderer composites the document's
// canvas (also when it supersamples), and the OpenGL renderer's off-screen frame with
// the same overlay matches it.
#include "tests/engine/RendererFixture.h"

#include <cstdio>

#include "engine/CHardWorkWnd.h"
#include "engine/COpenGLwnd.h"

namespace
{
class RendererOverlayTest : public RendererFixture
{
protected:
    // The base SetUp goes first, since it builds the document whose overlay is then switched on.
    // It also turns supersampling off, and TearDown restores the host settings a test changes.
    void SetUp() override
    {
        RendererFixture::SetUp();
        m_doc.m_bOverlay = 1;
        OverlaySettings& s = m_doc.Overlay();
        s.m_bFrameEnabled = 1;
        s.m_nFrameShape = 0;
        s.m_b3DLook = 1;
        s.m_nFrameSize = 2;
        s.m_nShadowSize = 3;
        s.m_nPassePartoutSize = 2;
        s.m_crFrame = RGB(150, 60, 20);
        s.m_crFrameBackground = RGB(250, 250, 250);
    }
};
}

TEST_F(RendererOverlayTest, SoftwareFramesCarryTheOverlayPlainAndSupersampled)
{
    // Pass 0 draws straight into the back buffer. Pass 1 draws at double size and averages down,
    // and the frame must keep the same exact colours.
    for (int supersample = 0; supersample <= 1; ++supersample)
    {
        g_engineHost.bQualityOptimized = supersample;
        CHardWorkWnd software;
        software.SetRenderSize(Width, Height);
        software.RenderFrame(nullptr, 0, 0);
        ASSERT_NE(software.m_pBackBuffer, nullptr);
        EXPECT_EQ(software.m_bOverlayActive, 1);
        const BYTE* corner = software.m_pBackBuffer->GetPixelAddress(0, 0);
        // Pixels are stored blue, green, red, so index 2 is the frame's red of 150, darkened by
        // the bevel to 150 * 80 / 128 = 93.
        EXPECT_EQ(corner[2], 150 * 80 / 128) << "outer bevel ring, supersample " << supersample;
        const BYTE* outside = software.m_pBackBuffer->GetPixelAddress(Width - 1, 0);
        EXPECT_EQ(outside[0], 250) << "frame background, supersample " << supersample;
        // The middle shows the animation: the start picture.
        const BYTE* middle = software.m_pBackBuffer->GetPixelAddress(Width / 2, Height / 2);
        const BYTE* picture = Picture(m_start)->GetPixelAddress(Width / 2, Height / 2);
        // In the start picture blue rises with y, about 5.4 levels a row, and red with x, about 4
        // a column. A tolerance of 8 therefore allows roughly one pixel of shift along either
        // axis.
        EXPECT_NEAR(middle[0], picture[0], 8);
        EXPECT_NEAR(middle[2], picture[2], 8);
    }
}

TEST_F(RendererOverlayTest, OpenGLOffscreenFrameWithOverlayMatchesTheSoftwareFrame)
{
    m_doc.Overlay().m_bText = 1;
    strcpy(m_doc.Overlay().m_szText, "Hi");
    m_doc.Overlay().m_ptText = { 0.4f, 0.4f };
    m_doc.Overlay().m_fTextHeight = 0.3f;
    COpenGLwnd gl;
    // Both renderers get the same size, because CompareFrames reads the two images at the same
    // coordinates.
    ASSERT_TRUE(gl.BeginOffscreenRenderingAt(Width, Height));
    CHardWorkWnd software;
    software.SetRenderSize(Width, Height);
    // The step of Frames - 1 = 4 visits only frames 0 and 4, the two ends of the morph.
    for (int frame = 0; frame < Frames; frame += Frames - 1)
    {
        gl.RenderFrame(0, frame);
        software.m_bRebuildOverlay = 1;
        software.RenderFrame(nullptr, 0, frame);
        // No margin is passed, so the border pixels, where the overlay's frame lies, are compared
        // too.
        const FrameDifference d = CompareFrames(*gl.m_pOffscreen, *software.m_pBackBuffer, Width, Height);
        std::printf("[ frame %d with overlay ] OpenGL vs software: mean %.2f, max %d, pixels off by more than %d: %d\n",
                    frame, d.mean, d.max, kOutlierLevel, d.outliers);
        EXPECT_LT(d.mean, 2.0);
        // 64 * 48 / 1000 truncates to 3, so at most three pixels may have a channel off by more
        // than kOutlierLevel.
        EXPECT_LE(d.outliers, Width * Height / 1000);
    }
}
