/*
 * Writes GIF movies from drawn 8-bit frames and checks them at three levels: exact bytes, block
 * structure and decoded pixels. Write runs CGifEncoder over an ExportRange and passes the file to
 * WalkGif, which lists delays and raw image data without decoding them; a reader script decodes
 * the pixels in the last test. The GifLzwCoder tests skip the file and feed the coder generated
 * pixels, checking how its output is cut into sub-blocks and comparing its streams with pinned
 * sizes and checksums.
 */
#include <gtest/gtest.h>

#include <limits.h>
#include <stdint.h>
#include <string.h>

#include "editor/export/CGifEncoder.h"
#include "editor/export/GifLzwCoder.h"
#include "tests/editor/export/ExportTestSupport.h"

using namespace exporttest;

namespace
{
// The blocks of a GIF file as an independent walker sees them.
struct GifBlocks
{
    bool ok = false;
    int width = 0, height = 0;
    bool loopBlock = false;
    std::vector<int> delays;
    std::vector<std::vector<unsigned char>> images;   // min code size .. terminator, raw
    size_t firstBlock = 0;
    bool trailerLast = false;
};

// Skips data sub-blocks from pos; returns the position behind the terminator.
size_t SkipSubBlocks(const std::vector<unsigned char>& d, size_t pos)
{
    // Each sub-block is a length byte and that many data bytes; a length of 0 ends the chain.
    while (pos < d.size() && d[pos] != 0)
        pos += 1 + d[pos];
    return pos + 1;
}

// Goes from block to block and collects what it passes. ok is set only at the trailer 0x3B, so an
// unknown block kind or a file that runs out gives back the part seen so far with ok false.
GifBlocks WalkGif(const std::vector<unsigned char>& d)
{
    GifBlocks g;
    // Header and screen descriptor take 13 bytes and a global table of 256 colours 768, so the
    // first block is at 781.
    if (d.size() < 13 + 768 || memcmp(d.data(), "GIF89a", 6) != 0)
        return g;
    g.width = U16(d, 6);
    g.height = U16(d, 8);
    size_t pos = 13 + 768;
    g.firstBlock = pos;
    while (pos < d.size())
    {
        const unsigned char kind = d[pos];
        if (kind == 0x3B)
        {
            g.trailerLast = pos == d.size() - 1;
            g.ok = true;
            return g;
        }
        if (kind == 0x21)
        {
            const unsigned char label = d[pos + 1];
            if (label == 0xFF && memcmp(&d[pos + 3], "NETSCAPE2.0", 11) == 0)
                g.loopBlock = true;
            // 0x21, 0xF9, the length 4 and the flags come first, so the delay is at pos + 4, low
            // byte first.
            if (label == 0xF9)
                g.delays.push_back(U16(d, pos + 4));
            pos = SkipSubBlocks(d, pos + 2);
        }
        else if (kind == 0x2C)
        {
            // The descriptor is 10 bytes: 0x2C, four 16-bit numbers and the flags. The minimum
            // code size follows directly only because the image has no local colour table.
            const size_t start = pos + 10;
            const size_t end = SkipSubBlocks(d, start + 1);
            g.images.push_back(std::vector<unsigned char>(d.begin() + start, d.begin() + end));
            pos = end;
        }
        else
            return g;
    }
    return g;
}

class GifEncoderTest : public ExportFileTest
{
protected:
    GifEncoderTest() : ExportFileTest("gif", "movie.gif") {}

    // Writes a movie of 4 x 3 frames drawn by the test source.
    GifBlocks Write(const ExportRange& range, int width = 4, int height = 3)
    {
        CDib8 image(width, height);
        SetPalette(image);
        source.pFrame8 = &image;
        CGifEncoder encoder(&source);
        result = encoder.WriteGif(path.c_str(), &image, range);
        source.pFrame8 = nullptr;
        bytes = ReadFileBytes(path);
        return WalkGif(bytes);
    }

    bool result = false;
    std::vector<unsigned char> bytes;
};
}

TEST_F(GifEncoderTest, HeaderGlobalTableAndLoopingBlockAreByteExact)
{
    GifBlocks g = Write(MakeRange({ { 3, 0, 0, 0 } }, 30, true, false));
    ASSERT_TRUE(result);
    ASSERT_TRUE(g.ok);
    // 0xD7 is 1101 0111: the top bit says that a global table is present, and the low three bits,
    // 7, give it 2^(7+1) = 256 entries. Width 4 and height 3 are stored low byte first.
    const unsigned char header[13] = { 'G', 'I', 'F', '8', '9', 'a', 4, 0, 3, 0, 0xD7, 0, 0 };
    ASSERT_GE(bytes.size(), 13u + 768u + 19u + 8u);
    EXPECT_EQ(0, memcmp(bytes.data(), header, 13));
    for (int i = 0; i < 256; ++i)
    {
        unsigned char rgb[3];
        PaletteColour(i, rgb);
        ASSERT_EQ(0, memcmp(&bytes[13 + 3 * i], rgb, 3)) << "palette entry " << i;
    }
    // 0xD2 0x04 is 0x04D2, a loop count of 1234, the number the reader script must report in the
    // last test.
    const unsigned char loop[19] = { 0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                                      0x03, 0x01, 0xD2, 0x04, 0x00 };
    EXPECT_EQ(0, memcmp(&bytes[13 + 768], loop, 19));
    // 100 / 30 rounds down to a delay of 3 hundredths of a second.
    const unsigned char control[8] = { 0x21, 0xF9, 0x04, 0x00, 3, 0, 0, 0 };
    EXPECT_EQ(0, memcmp(&bytes[13 + 768 + 19], control, 8));
    const unsigned char descriptor[11] = { 0x2C, 0, 0, 0, 0, 4, 0, 3, 0, 0x07, 8 };
    EXPECT_EQ(0, memcmp(&bytes[13 + 768 + 19 + 8], descriptor, 11));
    EXPECT_EQ(3u, g.images.size());
    EXPECT_TRUE(g.trailerLast);
}

TEST_F(GifEncoderTest, NoLoopingBlockWithoutAutoReplay)
{
    GifBlocks g = Write(MakeRange({ { 3, 0, 0, 0 } }, 30, false, false));
    ASSERT_TRUE(g.ok);
    EXPECT_FALSE(g.loopBlock);
    EXPECT_EQ(0x21, bytes[g.firstBlock]);
    EXPECT_EQ(0xF9, bytes[g.firstBlock + 1]);
}

TEST_F(GifEncoderTest, DelaysCarryTheHolds)
{
    struct Case
    {
        int fps;
        SeqCase seq;
        std::vector<int> delays;
    };
    // A delay is 100 / fps, rounded down, times 1 + hold, kept within 0 to 65535. At 24 fps the
    // unit is 4: start hold 10 gives 4 * 11 = 44, middle hold 2 gives 12, end hold 1 gives 8. When
    // one frame has several roles, the start hold wins, then the end hold. 1 + INT_MAX doesn't fit
    // an int, so plain int arithmetic would break the last case.
    const Case cases[] = {
        { 30, { 5, 0, 0, 0 }, { 3, 3, 3, 3, 3 } },          // 100 / 30
        { 24, { 5, 0, 0, 0 }, { 4, 4, 4, 4, 4 } },          // 100 / 24
        { 24, { 5, 10, 2, 1 }, { 44, 4, 12, 4, 8 } },       // start, middle and end holds
        { 24, { 1, 3, 7, 9 }, { 16 } },                     // one frame: the start hold
        { 24, { 2, 0, 5, 2 }, { 4, 12 } },                  // frame 1 is last and middle: end hold
        { 10, { 3, -1, 0, -5 }, { 0, 10, 0 } },             // negative holds never wrap
        { 0, { 2, 0, 0, 0 }, { 100, 100 } },                // a rate below 1 counts as 1
        { 1, { 3, 1000, 0, 0 }, { 65535, 100, 100 } },      // the 16-bit field saturates
        { 30, { 2, INT_MAX, 0, INT_MAX }, { 65535, 65535 } },  // even for the largest hold
    };
    for (const Case& c : cases)
    {
        GifBlocks g = Write(MakeRange({ c.seq }, c.fps, false, false));
        ASSERT_TRUE(result);
        ASSERT_TRUE(g.ok);
        EXPECT_EQ(c.delays, g.delays) << "fps " << c.fps << ", " << c.seq.frames << " frames";
    }
}

TEST_F(GifEncoderTest, TwoByTwoImageOfIndexZeroIsCodedExactly)
{
    CDib8 image(2, 2);
    SetPalette(image);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            SetIndex(image, x, y, 0);
    CGifEncoder encoder(&source);   // draws nothing: the frame stays index 0
    ASSERT_TRUE(encoder.WriteGif(path.c_str(), &image, MakeRange({ { 1, 0, 0, 0 } }, 30, false, false)));
    GifBlocks g = WalkGif(ReadFileBytes(path));
    ASSERT_TRUE(g.ok);
    ASSERT_EQ(1u, g.images.size());
    // After the minimum code size 8 and the length 6 come five 9-bit codes, lowest bits first: 256
    // (clear), 0, 258 (the string 0 0 just added), 0, 257 (end). Their 45 bits fill 6 bytes: 256
    // gives 0x00 0x01, 258 from bit 18 gives 0x08 0x04, 257 from bit 36 gives 0x10 0x10.
    const std::vector<unsigned char> expected = { 0x08, 0x06, 0x00, 0x01, 0x08, 0x04, 0x10, 0x10, 0x00 };
    EXPECT_EQ(expected, g.images[0]);
}

TEST_F(GifEncoderTest, ReversePassRepeatsTheTurnaroundFrameAndWalksBack)
{
    // Unlike in the AVI, a hold adds no image but lengthens the delay. At 20 fps the unit is 5, so
    // frame 0 of sequence 11 with hold 4 lasts 25 and frame 1 with hold 1 lasts 10.
    GifBlocks g = Write(MakeRange({ { 3, 0, 0, 0 }, { 2, 4, 0, 1 } }, 20, true, true));
    ASSERT_TRUE(result);
    const std::vector<std::pair<int, int>> order = {
        { 10, 0 }, { 10, 1 }, { 10, 2 }, { 11, 0 }, { 11, 1 },
        { 11, 1 }, { 11, 0 }, { 10, 2 }, { 10, 1 }, { 10, 0 } };
    EXPECT_EQ(order, source.calls);
    EXPECT_EQ(10u, g.images.size());
    // The reverse pass keeps each frame's own hold.
    const std::vector<int> delays = { 5, 5, 5, 25, 10, 10, 25, 5, 5, 5 };
    EXPECT_EQ(delays, g.delays);
}

TEST_F(GifEncoderTest, StopAnswerEndsBothPassesAndStillClosesTheFile)
{
    // Calls count from 0, so the third drawing answers nonzero: that frame is drawn but not
    // written, and neither the fourth frame nor the way back follows. The stop counts as success.
    source.answerNonzeroAtCall = 2;
    GifBlocks g = Write(MakeRange({ { 4, 0, 0, 0 } }, 30, false, true));
    EXPECT_TRUE(result);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(2u, g.images.size());
    EXPECT_EQ(3u, source.calls.size());
    EXPECT_TRUE(g.trailerLast);
}

TEST_F(GifEncoderTest, FailuresReturnFalseWithAText)
{
    CGifEncoder encoder(&source);
    const ExportRange range = MakeRange({ { 2, 0, 0, 0 } }, 30, false, false);

    EXPECT_FALSE(encoder.WriteGif(path.c_str(), nullptr, range));
    EXPECT_NE("(not set)", source.errorText);
    EXPECT_FALSE(FileExists(path));

    CDib8 image(4, 3);
    SetPalette(image);
    source.errorText = "(not set)";
    EXPECT_FALSE(encoder.WriteGif((dir + "\\missing\\movie.gif").c_str(), &image, range));
    EXPECT_EQ("Can't open GIF for writing", source.errorText);

    // A device that takes no byte: the writes fail and the file must not pass as saved.
    source.errorText = "(not set)";
    // Where Z: maps the Unix root, as under Wine, this is /dev/full, which opens but fails writes
    // for lack of space.
    EXPECT_FALSE(encoder.WriteGif("Z:\\dev\\full", &image, range));
    EXPECT_EQ("Error writing the GIF file", source.errorText);
}

TEST(GifLzwCoderTest, LongDataComesIn254ByteSubBlocks)
{
    struct Noise
    {
        unsigned long state = 12345;
        int left = 100 * 100;
    } noise;
    std::vector<unsigned char> out;
    static GifLzwCoder coder;
    coder.Compress(
        9,
        [](void* c) -> int {
            Noise* n = (Noise*)c;
            // -1 lies outside the indexes 0 to 255 and tells the coder that the pixels have ended.
            if (n->left-- <= 0)
                return -1;
            n->state = n->state * 1103515245 + 12345;
            return (int)((n->state >> 16) & 0xFF);
        },
        &noise,
        [](void* c, const unsigned char* d, int size) {
            ((std::vector<unsigned char>*)c)->insert(((std::vector<unsigned char>*)c)->end(), d, d + size);
        },
        nullptr, &out);
    size_t pos = 0;
    int blocks = 0;
    while (pos < out.size())
    {
        const int length = out[pos];
        // A zero length would be the terminator, which is not part of the coder's output, so one
        // found here is an error.
        ASSERT_GT(length, 0);
        ASSERT_LE(pos + 1 + length, out.size());
        pos += 1 + length;
        ++blocks;
        if (pos < out.size())
        {
            EXPECT_EQ(254, length) << "block " << blocks;
        }
    }
    // 10000 noisy pixels take well over 12 bits a code on average: many blocks.
    EXPECT_GT(blocks, 40);
}

// Every frame decoded by an independent reader equals the frame drawn, through the
// palette; the noisy frames drive the coder through 12-bit codes and table resets.
namespace
{
// Deterministic index images that drive the string table differently: noise over all 256
// indexes (short strings, a clear every few thousand pixels), noise over 4 (long strings
// that fill the table too), runs of a few colours, and slanted bands.
std::vector<unsigned char> CoderImage(int kind, int width, int height)
{
    std::vector<unsigned char> pixels((size_t)width * height);
    // A xorshift generator stays at 0 once it gets there, so the seed must not be 0. Seed and
    // arithmetic are fixed, and the pinned checksums depend on both.
    uint32_t s = 2463534242u + (uint32_t)kind;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            int p;
            switch (kind)
            {
            case 0: p = (int)(s >> 24); break;
            case 1: p = (int)((s >> 24) & 3); break;
            // About one pixel in 16 moves on to the next colour, which breaks up the runs.
            case 2: p = ((x / 17) + (y / 5) * 3 + ((s >> 28) == 0)) % 7; break;
            // At 640 x 96 this reaches 829 / 3 + 1 = 277, so the cast below wraps values above 255
            // round to 0 and up.
            default: p = (x + 2 * y) / 3 + (int)((s >> 30) & 1); break;
            }
            pixels[(size_t)y * width + x] = (unsigned char)p;
        }
    return pixels;
}

void AppendCoded(void* context, const unsigned char* data, int size)
{
    std::vector<unsigned char>* out = (std::vector<unsigned char>*)context;
    out->insert(out->end(), data, data + size);
}

// Feeds pixels to Compress one at a time, so that its callback path can be held against
// CompressRows. next has to start at 0 for each stream.
struct CallbackPixels
{
    const std::vector<unsigned char>* pixels;
    size_t next;
    static int Next(void* context)
    {
        CallbackPixels* c = (CallbackPixels*)context;
        return c->next < c->pixels->size() ? (*c->pixels)[c->next++] : -1;
    }
};
}

// The coded data pinned as the classic hash-table coder wrote it: however the string table
// is searched, every code, every width change and every clear must stay where it was.
TEST(GifLzwCoderTest, CodesMatchThePinnedStreams)
{
    struct Case
    {
        int kind, width, height;
        size_t size;
        unsigned long long checksum;
    };
    // The last case can be checked by hand: 10 bytes are one length byte and 9 of data, or eight
    // 9-bit codes: clear, six codes for the seven pixels, and end.
    const Case cases[] = {
        { 0, 200, 200, 54907, 0x0C689DABAF21EB81ull },
        { 1, 300, 300, 26906, 0x5BEBF0D85FB21FA1ull },
        { 2, 301, 257, 10200, 0x3776B96045D7337Full },
        { 3, 640, 96, 39338, 0x79BC2C332F99CCA1ull },
        { 0, 1, 5000, 6736, 0xD8068E129A2194ECull },
        { 1, 7, 1, 10, 0x1929A32688848D3Dull },
    };
    // One coder codes all 18 streams, so anything left over from the stream before would show up
    // as different bytes.
    static GifLzwCoder coder;
    for (const Case& c : cases)
    {
        const std::vector<unsigned char> pixels = CoderImage(c.kind, c.width, c.height);
        // Top row last in memory, as the export reads its bottom-up rows.
        std::vector<unsigned char> flipped(pixels.size());
        for (int y = 0; y < c.height; ++y)
            memcpy(&flipped[(size_t)(c.height - 1 - y) * c.width], &pixels[(size_t)y * c.width], c.width);
        std::vector<unsigned char> rows, upward, called;
        coder.CompressRows(9, pixels.data(), c.width, c.width, c.height, AppendCoded, nullptr, &rows);
        // Starts at the last row in memory, which is the picture's top row, and steps back by a
        // negative stride, so the pixels come in the same order as for rows.
        coder.CompressRows(9, &flipped[(size_t)(c.height - 1) * c.width], -(ptrdiff_t)c.width, c.width, c.height,
                           AppendCoded, nullptr, &upward);
        CallbackPixels source = { &pixels, 0 };
        coder.Compress(9, CallbackPixels::Next, &source, AppendCoded, nullptr, &called);
        EXPECT_EQ(rows.size(), c.size) << c.kind << ": " << c.width << " x " << c.height;
        EXPECT_EQ(Fnv1a64(rows), c.checksum) << c.kind << ": " << c.width << " x " << c.height;
        EXPECT_TRUE(upward == rows) << c.kind << ": " << c.width << " x " << c.height;
        EXPECT_TRUE(called == rows) << c.kind << ": " << c.width << " x " << c.height;
    }
}

TEST_F(GifEncoderTest, IndependentReaderDecodesEveryFrame)
{
    const int width = 160, height = 120;
    GifBlocks g = Write(MakeRange({ { 3, 1, 0, 0 }, { 3, 0, 0, 2 } }, 25, true, true), width, height);
    ASSERT_TRUE(result);
    ASSERT_EQ(12u, g.images.size());

    std::string output;
    ASSERT_EQ(0, RunReader("gif_frames.py", path, dir, &output)) << output;
    EXPECT_NE(std::string::npos, output.find("\"frames\": 12")) << output;
    EXPECT_NE(std::string::npos, output.find("\"size\": [160, 120]")) << output;
    EXPECT_NE(std::string::npos, output.find("\"loop\": 1234")) << output;

    // No stop is asked for, so drawing n is image n, and calls[n] names the frame that frame_n.rgb
    // must show.
    for (size_t n = 0; n < source.calls.size(); ++n)
    {
        const std::vector<unsigned char> decoded = ReadFileBytes(dir + "\\frame_" + std::to_string(n) + ".rgb");
        const std::vector<unsigned char> expected =
            ExpectedRgb8(width, height, source.calls[n].first, source.calls[n].second);
        ASSERT_EQ(expected.size(), decoded.size()) << "frame " << n;
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(expected[i], decoded[i]) << "frame " << n << " byte " << i;
    }
}
