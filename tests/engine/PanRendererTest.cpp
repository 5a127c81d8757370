// Panning frames of the software renderer against the general path they replace: the
// block cut out of the start cache, resized to the animation size through the work bitmap
// (quality 1) and copied into a back buffer of the render size (resized again when that
// differs). Textured pictures, so any wrong weight, row or column shows.
#include "tests/engine/RendererFixture.h"

#include <stdint.h>

#include "engine/CHardWorkWnd.h"
#include "engine/MorphRasterizer.h"

namespace
{
class PanRendererTest : public EngineDocumentTest
{
protected:
    void FillTexture(CPicture& picture)
    {
        for (int y = 0; y < picture.m_nHeight; ++y)
            for (int x = 0; x < picture.m_nWidth; ++x)
            {
                uint32_t h = (uint32_t)(x * 73856093) ^ (uint32_t)(y * 19349663);
                h = (h ^ (h >> 13)) * 0x5BD1E995u;
                BYTE* p = picture.GetPixelAddress(x, y);
                p[0] = (BYTE)(x * 4 + (h >> 27));
                p[1] = (BYTE)(y * 5 + ((h >> 20) & 63));
                p[2] = (BYTE)(h >> 24);
            }
    }

    // The general path's frame for the renderer's current cache and frame.
    void ExpectGeneralPathPixels(CHardWorkWnd& wnd, const Sequence& seq, int frame)
    {
        PortionRect portion;
        seq.PortionAtFrame(frame, portion);
        const CDib24& cache = *wnd.m_pStartCache;
        const PanBlockRect b = MorphRasterizer::PanBlock(portion, cache.m_nWidth, cache.m_nHeight);
        CDib24 block(b.cx, b.cy);
        block.CopyBlockFrom(cache, b.x, b.y);
        ASSERT_TRUE(block.Resize(m_doc.m_nWidth, m_doc.m_nHeight, 1));
        CDib24 expected(wnd.m_nWidth, wnd.m_nHeight);
        expected.CopyFrom(block);
        const FrameDifference d = CompareFrames(*wnd.m_pBackBuffer, expected, wnd.m_nWidth, wnd.m_nHeight);
        EXPECT_EQ(d.max, 0) << "frame " << frame << " at " << wnd.m_nWidth << "x" << wnd.m_nHeight << ", block "
                            << b.cx << "x" << b.cy;
    }
};
}

TEST_F(PanRendererTest, EveryFrameHasThePixelsOfTheGeneralPath)
{
    m_doc.m_nWidth = 40;
    m_doc.m_nHeight = 30;
    const int pic = AddPicture(50, 37);
    FillTexture(*Picture(pic));
    // A zoom from the whole picture (the block shrinks to half) into a quarter (it grows),
    // and a tall thin portion (narrower, taller) drifting sideways.
    Sequence& zoom = AddSequence(SequencePanning, pic, -1, 7);
    zoom.m_rcStartPortion = PortionRect{ 0.0f, 0.0f, 1.0f, 1.0f };
    zoom.m_rcEndPortion = PortionRect{ 0.3f, 0.2f, 0.7f, 0.6f };
    Sequence& drift = AddSequence(SequencePanning, pic, -1, 4);
    drift.m_rcStartPortion = PortionRect{ 0.05f, 0.0f, 0.2f, 0.9f };
    drift.m_rcEndPortion = PortionRect{ 0.6f, 0.1f, 0.85f, 1.0f };

    // The render size of the animation, a larger one and a smaller one.
    const int sizes[3][2] = { { 40, 30 }, { 55, 33 }, { 23, 17 } };
    for (const auto& size : sizes)
    {
        CHardWorkWnd wnd;
        wnd.SetRenderSize(size[0], size[1]);
        for (int s = 0; s < 2; ++s)
        {
            const Sequence& seq = *m_doc.m_pSequences[s];
            for (int f = 0; f < seq.m_nFrames; ++f)
            {
                wnd.RenderFrame(nullptr, s, f);
                ASSERT_NE(wnd.m_pStartCache, nullptr);
                ExpectGeneralPathPixels(wnd, seq, f);
            }
        }
    }
}
