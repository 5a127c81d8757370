// The OpenGL renderer's off-screen path through a bitmap context, which works without
// a display: frames against the pictures and against the software renderer, the
// texture-size fallback, the overlay composited in software, Begin/End bookkeeping.
#include "tests/engine/RendererFixture.h"

#include <cstdio>

#include "engine/CHardWorkWnd.h"
#include "engine/COpenGLwnd.h"

namespace
{
// Renders into a bitmap context without any window and compares the resulting image with the
// software renderer or the source pictures. BeginOffscreenRenderingAt must succeed before
// RenderFrame can draw; the result is then in m_pOffscreen until EndOffscreenRendering frees it
// with the context and the picture copies. Several tests limit the texture size through the static
// residency override, which TearDown clears for the next test.
class OpenGLOffscreenTest : public RendererFixture
{
protected:
    void TearDown() override
    {
        COpenGLwnd::s_pfnResidencyOverride = nullptr;
        RendererFixture::TearDown();
    }

    // The software renderer's frame of the same sequence (no window needed for the back buffer).
    void SoftwareFrame(CHardWorkWnd& software, int frame)
    {
        software.SetRenderSize(Width, Height);
        software.RenderFrame(nullptr, 0, frame);
        ASSERT_NE(software.m_pBackBuffer, nullptr);
    }
};
}

TEST_F(OpenGLOffscreenTest, FirstAndLastFramesShowTheTwoPicturesLikeTheSoftwareRenderer)
{
    COpenGLwnd gl;
    ASSERT_TRUE(gl.BeginOffscreenRenderingAt(Width, Height));
    ASSERT_NE(gl.m_pOffscreen, nullptr);
    EXPECT_EQ(gl.m_nTextureSize, 1024);
    CHardWorkWnd software;

    // The middle frame comes after the last one, so the renderer also has to step backwards.
    const int frames[] = { 0, Frames - 1, 2 };
    for (int frame : frames)
    {
        gl.RenderFrame(0, frame);
        SoftwareFrame(software, frame);
        const FrameDifference vsSoftware = CompareFrames(*gl.m_pOffscreen, *software.m_pBackBuffer, Width, Height, 1);
        std::printf("[ frame %d ] OpenGL vs software: mean %.2f, max %d, pixels off by more than %d: %d\n",
                    frame, vsSoftware.mean, vsSoftware.max, kOutlierLevel, vsSoftware.outliers);
        EXPECT_LT(vsSoftware.mean, 3.0) << "frame " << frame;
        // A stray pixel where two triangles of the rasteriser meet may differ.
        EXPECT_LE(vsSoftware.outliers, Width * Height / 1000) << "frame " << frame;
        // Frame 2 is a mixture of both pictures, so only the software renderer can serve as its
        // reference.
        if (frame == 2)
            continue;
        const CPicture& picture = *Picture(frame == 0 ? m_start : m_end);
        const FrameDifference vsPicture = CompareFrames(*gl.m_pOffscreen, picture, Width, Height);
        EXPECT_LT(vsPicture.mean, 1.0) << "frame " << frame;
        // The maximum is limited as well as the mean, so a single misplaced pixel is enough to
        // fail.
        EXPECT_LE(vsPicture.max, 8) << "frame " << frame;
    }
    gl.EndOffscreenRendering();
}

TEST_F(OpenGLOffscreenTest, PanningFrameShowsThePortionScaledToTheFrame)
{
    Seq()->m_nType = SequencePanning;
    // The portion is given in fractions of the picture: its top-left quarter fills the frame, so
    // frame pixel (31, 21) shows picture pixel (15, 10).
    Seq()->m_rcStartPortion = { 0.0f, 0.0f, 0.5f, 0.5f };
    COpenGLwnd gl;
    ASSERT_TRUE(gl.BeginOffscreenRenderingAt(Width, Height));
    gl.RenderFrame(0, 0);
    const CPicture& picture = *Picture(m_start);
    // The first row and column blend with the texels beyond the picture.
    int worst = 0;
    for (int y = 1; y < Height; y += 3)
        for (int x = 1; x < Width; x += 3)
            for (int c = 0; c < 3; ++c)
            {
                const int diff = std::abs(gl.m_pOffscreen->GetPixelAddress(x, y)[c]
                                          - picture.GetPixelAddress(x / 2, y / 2)[c]);
                // Keeps the largest difference of any sampled channel; a mean would hide a small
                // shifted area.
                worst = diff > worst ? diff : worst;
            }
    EXPECT_LE(worst, 8);
}

// Pictures of another size than the frame: the texture coordinates take the copy's own
// width and height over the texture size, so the frame still matches the software
// renderer, which resamples the picture to the frame first.
TEST_F(OpenGLOffscreenTest, PicturesOfAnotherSizeThanTheFrameMapLikeTheSoftwareRenderer)
{
    const struct
    {
        int width, height;
        int type;
    } cases[] = { { 100, 30, SequenceMorphing }, { 37, 90, SequenceMorphing }, { 100, 30, SequencePanning } };
    for (const auto& c : cases)
    {
        const int index = AddPicture(c.width, c.height);
        CPicture& picture = *Picture(index);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                BYTE* p = picture.GetPixelAddress(x, y);
                // Blue rises and red falls from left to right, and green rises downwards, so a
                // shift, flip or wrong scale in either direction changes the colours. The division
                // by size - 1 makes the last column or row exactly 255: 99 * 255 / 99.
                p[0] = (BYTE)(x * 255 / (c.width - 1));
                p[1] = (BYTE)(y * 255 / (c.height - 1));
                p[2] = (BYTE)(255 - x * 255 / (c.width - 1));
            }
        Seq()->m_nType = c.type;
        Seq()->m_nStartImage = index;
        // The same picture at both ends, so no second picture can influence the frame.
        Seq()->m_nEndImage = index;
        Seq()->m_rcStartPortion = c.type == SequencePanning ? PortionRect{ 0.25f, 0.0f, 0.75f, 0.5f }
                                                            : PortionRect{ 0.0f, 0.0f, 1.0f, 1.0f };
        Seq()->m_bTriangulated = 0;
        // A new renderer for each case, so no picture copy is left from the case before.
        COpenGLwnd gl;
        ASSERT_TRUE(gl.BeginOffscreenRenderingAt(Width, Height));
        gl.RenderFrame(0, 0);
        CHardWorkWnd software;
        SoftwareFrame(software, 0);
        const FrameDifference d = CompareFrames(*gl.m_pOffscreen, *software.m_pBackBuffer, Width, Height, 1);
        std::printf("[ %d x %d, type %d ] OpenGL vs software: mean %.2f, max %d, outliers %d\n", c.width, c.height,
                    c.type, d.mean, d.max, d.outliers);
        // The limits are wider than for pictures of the frame's size, since the two renderers
        // scale by different routes: one resamples to the frame, the other goes through the
        // texture.
        EXPECT_LT(d.mean, 4.0) << c.width << " x " << c.height << " type " << c.type;
        EXPECT_LE(d.outliers, Width * Height / 100) << c.width << " x " << c.height << " type " << c.type;
        gl.EndOffscreenRendering();
    }
}

TEST_F(OpenGLOffscreenTest, OverlayIsCompositedInSoftwareOffScreen)
{
    m_doc.m_bOverlay = 1;
    OverlaySettings& s = m_doc.Overlay();
    s.m_bBackground = 1;
    s.m_crBackground = RGB(10, 200, 30);
    s.m_nBackgroundTransparency = 0;
    COpenGLwnd gl;
    ASSERT_TRUE(gl.BeginOffscreenRenderingAt(Width, Height));
    gl.RenderFrame(0, 0);
    EXPECT_EQ(gl.m_bOverlayActive, 1);
    const BYTE* p = gl.m_pOffscreen->GetPixelAddress(Width / 2, Height / 2);
    // The values must match exactly, without the margin used for the blended quad on a window,
    // because an opaque software overlay replaces the pixel. The order is blue, green, red.
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[1], 200);
    EXPECT_EQ(p[2], 10);
}

TEST_F(OpenGLOffscreenTest, TextureSizeFallsBackFrom1024To512To256)
{
    COpenGLwnd::s_pfnResidencyOverride = &ResidentUpTo;
    // Each pair is the largest size that counts as resident and the size expected. 255 lies just
    // below the smallest size tried, so Begin fails and no context may remain.
    const int cases[][2] = { { 1024, 1024 }, { 512, 512 }, { 256, 256 }, { 255, 0 } };
    for (const auto& c : cases)
    {
        g_nLargestResident = c[0];
        COpenGLwnd gl;
        const bool ok = gl.BeginOffscreenRenderingAt(Width, Height);
        EXPECT_EQ(ok, c[1] != 0) << "largest resident " << c[0];
        if (ok)
            EXPECT_EQ(gl.m_nTextureSize, c[1]);
        else
            EXPECT_EQ(gl.m_hOffscreenContext, nullptr);
    }
}

TEST_F(OpenGLOffscreenTest, PictureLargerThanTheTextureIsSqueezedIntoIt)
{
    COpenGLwnd::s_pfnResidencyOverride = &ResidentUpTo;
    g_nLargestResident = 512;
    // The document holds a plain pointer, so the old picture is deleted before the larger one
    // takes its place.
    delete m_doc.m_Images[m_start].m_pPicture;
    m_doc.m_Images[m_start].m_pPicture = new CPicture(800, 600);
    COpenGLwnd gl;
    ASSERT_TRUE(gl.BeginOffscreenRenderingAt(Width, Height));
    gl.RenderFrame(0, 0);
    ASSERT_NE(gl.m_pStartCopy, nullptr);
    // Width and height are each cut to the texture size, 800 to 512 and 600 to 512; the
    // proportions are not kept in the copy.
    EXPECT_EQ(gl.m_pStartCopy->m_nWidth, 512);
    EXPECT_EQ(gl.m_pStartCopy->m_nHeight, 512);
}

TEST_F(OpenGLOffscreenTest, BeginTwiceAndEndLeaveNoContextBehind)
{
    COpenGLwnd gl;
    ASSERT_TRUE(gl.BeginOffscreenRenderingAt(Width, Height));
    HGLRC first = gl.m_hOffscreenContext;
    ASSERT_NE(first, nullptr);
    // Begin without an End in between has to free the first context itself and take over the new
    // size.
    ASSERT_TRUE(gl.BeginOffscreenRenderingAt(Width / 2, Height / 2));
    ASSERT_NE(gl.m_hOffscreenContext, nullptr);
    EXPECT_EQ(gl.m_pOffscreen->m_nWidth, Width / 2);
    // The first context is gone: making it current fails.
    EXPECT_FALSE(wglMakeCurrent(gl.m_pOffscreen->m_hDC, first));
    gl.RenderFrame(0, 0);
    EXPECT_NE(gl.m_pStartCopy, nullptr);
    gl.EndOffscreenRendering();
    EXPECT_EQ(gl.m_hOffscreenContext, nullptr);
    EXPECT_EQ(gl.m_pOffscreen, nullptr);
    EXPECT_EQ(gl.m_pStartCopy, nullptr);
    EXPECT_EQ(gl.m_bOffscreen, 0);
    // Not usable without any context: nothing is drawn, nothing breaks.
    gl.RenderFrame(0, 0);
    // No copy was made, which shows that RenderFrame returned before it touched the pictures.
    EXPECT_EQ(gl.m_pStartCopy, nullptr);
}

TEST_F(OpenGLOffscreenTest, OutOfRangeFramesAndSequencesAreIgnored)
{
    COpenGLwnd gl;
    ASSERT_TRUE(gl.BeginOffscreenRenderingAt(Width, Height));
    // The document has only sequence 0 here, so 1 and -1 miss it on either side, and frame -1 lies
    // before the first frame.
    gl.RenderFrame(1, 0);
    gl.RenderFrame(0, -1);
    gl.RenderFrame(-1, 0);
    EXPECT_EQ(gl.m_pStartCopy, nullptr);
    // -1 means that no sequence is loaded; a rejected call must not record its number.
    EXPECT_EQ(gl.m_nSequence, -1);
}
