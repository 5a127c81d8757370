// The bytes of a whole GIF export, the frames reduced from textured 24-bit frames as
// the export dialog does it, pinned by checksum: a faster reduction or coder must
// write exactly the same file.
#include <gtest/gtest.h>

#include <stdint.h>

#include "editor/export/CGifEncoder.h"
#include "imaging/CWorkBitmap.h"
#include "tests/editor/export/ExportTestSupport.h"

using namespace exporttest;

namespace
{
// Gradients, a flat band (where dithering settles into a pattern), fine noise and grey
// ramps, different in every frame.
void DrawTextured(CDib24& image, int s, int f)
{
    for (int y = 0; y < image.m_nHeight; ++y)
        for (int x = 0; x < image.m_nWidth; ++x)
        {
            uint32_t h = (uint32_t)(x * 73856093) ^ (uint32_t)(y * 19349663) ^ (uint32_t)((f + 7 * s) * 83492791);
            h = (h ^ (h >> 13)) * 0x5BD1E995u;
            h ^= h >> 15;
            BYTE* p = image.GetPixelAddress(x, y);
            if (y % 23 < 4)
            {
                p[0] = p[1] = p[2] = (BYTE)(x * 255 / (image.m_nWidth > 1 ? image.m_nWidth - 1 : 1));
            }
            else if (x % 31 < 6)
            {
                p[0] = 90;
                p[1] = 140;
                p[2] = (BYTE)(200 + f);
            }
            else
            {
                p[0] = (BYTE)(x * 2 + f * 9 + (h & 15));
                p[1] = (BYTE)(y * 3 + ((h >> 8) & 31));
                p[2] = (BYTE)((x + y) * 5 / 3 + s * 40 + ((h >> 16) & 7));
            }
        }
}

// The export dialog's callback for a GIF: render (here: draw), then reduce.
class ReducingSource : public TestFrameSource
{
public:
    CDib24* pDrawn = nullptr;
    CDib8* pReduced = nullptr;
    int OnExportFrame(int sequence, int frame) override
    {
        calls.push_back(std::make_pair(sequence, frame));
        DrawTextured(*pDrawn, sequence, frame);
        return pReduced->ReduceFrom(*pDrawn) ? 0 : 1;
    }
};

class GifExportBytesTest : public ExportFileTest
{
protected:
    GifExportBytesTest() : ExportFileTest("gifbytes", "movie.gif") {}
    void SetUp() override
    {
        ExportFileTest::SetUp();
        m_saved = g_imageHost;
        g_imageHost.pWorkBitmap = &m_work;
    }
    void TearDown() override
    {
        g_imageHost = m_saved;
        ExportFileTest::TearDown();
    }
    ImageHost m_saved;
    CWorkBitmap m_work;
};
}

TEST_F(GifExportBytesTest, TexturedFramesGiveThePinnedFile)
{
    struct Case
    {
        int width, height;
        size_t size;
        uint64_t checksum;
    };
    // Odd widths leave padding in every row; one-pixel sides turn the serpentine walk
    // on a single pixel; the large frame runs the coder through table resets.
    const Case cases[] = {
        { 131, 77, 79899, 0x9E599836BF48C46Full },
        { 1, 9, 1161, 0x39F828FB1A0280A5ull },
        { 9, 1, 1209, 0x743DE1D43CE3C54Dull },
        { 320, 240, 624143, 0x4D4B6710FD9DC452ull },
    };
    for (const Case& c : cases)
    {
        CDib24 drawn(c.width, c.height);
        CDib8 reduced(c.width, c.height);
        ReducingSource reducing;
        reducing.pDrawn = &drawn;
        reducing.pReduced = &reduced;
        CGifEncoder encoder(&reducing);
        ASSERT_TRUE(encoder.WriteGif(path.c_str(), &reduced,
                                     MakeRange({ { 4, 1, 2, 3 }, { 2, 0, 0, 0 } }, 25, true, true)));
        EXPECT_EQ(reducing.calls.size(), 12u);
        const std::vector<unsigned char> bytes = ReadFileBytes(path);
        EXPECT_EQ(bytes.size(), c.size) << c.width << " x " << c.height;
        EXPECT_EQ(Fnv1a64(bytes), c.checksum) << c.width << " x " << c.height;
    }
}
