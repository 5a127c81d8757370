// Hand-made files for the variants the other tests do not produce: other byte orders,
// origins, run-length encodings, bit fields and the TIFF predictor.
#include "imaging/ImageData.h"
#include "imaging/ByteBuffer.h"
#include "imaging/ImagingConst.h"
#include "imaging/BmpCodec.h"
#include "imaging/GifCodec.h"
#include "imaging/TgaCodec.h"
#include "imaging/JpegCodec.h"
#include "imaging/TiffCodec.h"
#include "ImagingTestSupport.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <vector>

using namespace imgtest;

namespace
{
// Blue, green, red of pixel (x, y) of a decoded image.
std::vector<int> Bgr(const ImageData& img, int x, int y)
{
    if (img.BitsPerPixel() == 8)
    {
        const RGBQUAD& q = img.m_Palette[img.Row(y)[x]];
        return { q.rgbBlue, q.rgbGreen, q.rgbRed };
    }
    const unsigned char* p = img.Row(y) + x * 3;
    return { p[0], p[1], p[2] };
}
}

TEST(ImagingCodecTest, UnpackBitsDecodesTheClassicExample)
{
    const unsigned char packed[] = { 0xFE, 0xAA, 0x02, 0x80, 0x00, 0x2A, 0xFD, 0xAA, 0x03, 0x80, 0x00, 0x2A, 0x22,
                                     0xF7, 0xAA };
    const unsigned char plain[] = { 0xAA, 0xAA, 0xAA, 0x80, 0x00, 0x2A, 0xAA, 0xAA, 0xAA, 0xAA, 0x80, 0x00,
                                    0x2A, 0x22, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA };
    unsigned char out[64];
    ASSERT_EQ((long)sizeof(plain), TiffCodec::UnpackBits(packed, sizeof(packed), out, sizeof(out)));
    EXPECT_EQ(0, memcmp(out, plain, sizeof(plain)));
    // A literal run cut short is damage; output never passes the capacity.
    EXPECT_EQ(-1, TiffCodec::UnpackBits(packed, 4, out, sizeof(out)));
    EXPECT_EQ(5, TiffCodec::UnpackBits(packed, sizeof(packed), out, 5));
}

TEST(ImagingCodecTest, TiffBigEndianSixteenBitGreyWithPredictor)
{
    // 3 x 2 grey, 16-bit samples, big-endian, horizontal differencing, uncompressed.
    const unsigned int values[2][3] = { { 0x1000, 0x8000, 0xFF00 }, { 0x0100, 0x0200, 0x0300 } };
    Bytes pixels;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            Be16(pixels, (values[y][x] - (x ? values[y][x - 1] : 0)) & 0xFFFF);
    Bytes f = { 'M', 'M', 0, 42 };
    Be32(f, 8 + (unsigned int)pixels.size());
    f.insert(f.end(), pixels.begin(), pixels.end());
    const unsigned int entries[][4] = { { 256, 3, 1, 3 }, { 257, 3, 1, 2 }, { 258, 3, 1, 16 }, { 259, 3, 1, 1 },
                                        { 262, 3, 1, 1 }, { 273, 4, 1, 8 }, { 277, 3, 1, 1 }, { 278, 3, 1, 2 },
                                        { 279, 4, 1, 12 }, { 317, 3, 1, 2 } };
    Be16(f, sizeof(entries) / sizeof(entries[0]));
    for (auto& e : entries)
    {
        Be16(f, e[0]);
        Be16(f, e[1]);
        Be32(f, e[2]);
        if (e[1] == 3)
        {
            Be16(f, e[3]);
            Be16(f, 0);
        }
        else
            Be32(f, e[3]);
    }
    Be32(f, 0);
    ImageData img;
    ASSERT_EQ(IMG_SUCCESS, TiffCodec::Decode(f.data(), f.size(), &img));
    ASSERT_EQ(8, img.BitsPerPixel());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ((int)(values[y][x] >> 8), Bgr(img, x, y)[0]) << x << "," << y;
}

TEST(ImagingCodecTest, TgaRunLengthWithTopRightOrigin)
{
    // 3 x 2, 24 bits, RLE, origin top-right: pixels run right to left from the top.
    Bytes f = { 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0x30 };
    f.insert(f.end(), { 0x82, 1, 2, 3 });                  // three of (1, 2, 3): the top row
    f.insert(f.end(), { 0x01, 10, 20, 30, 40, 50, 60 });   // two raw pixels
    f.insert(f.end(), { 0x80, 7, 8, 9 });                  // one more
    ImageData img;
    ASSERT_EQ(IMG_SUCCESS, TgaCodec::Decode(f.data(), f.size(), &img));
    EXPECT_EQ((std::vector<int>{ 1, 2, 3 }), Bgr(img, 0, 0));
    EXPECT_EQ((std::vector<int>{ 10, 20, 30 }), Bgr(img, 2, 1));
    EXPECT_EQ((std::vector<int>{ 40, 50, 60 }), Bgr(img, 1, 1));
    EXPECT_EQ((std::vector<int>{ 7, 8, 9 }), Bgr(img, 0, 1));
    // One pixel short.
    EXPECT_EQ(IMG_ERR_FILE_CORRUPT, TgaCodec::Decode(f.data(), f.size() - 3, &img));
    EXPECT_TRUE(img.IsEmpty());
}

TEST(ImagingCodecTest, BmpRle8AndSixteenBitFields)
{
    // 4 x 2 RLE8 with a 3-entry palette: bottom row "0 0 1 2", top row "2 2 2 2".
    Bytes f = BmpHeader(14 + 40 + 12, 4, 2, 8, 1, 3);
    f.insert(f.end(), { 10, 0, 0, 0, 0, 20, 0, 0, 0, 0, 30, 0 });   // blue 10; green 20; red 30
    f.insert(f.end(), { 2, 0, 1, 1, 1, 2, 0, 0 });   // runs, end of line
    f.insert(f.end(), { 0, 3, 2, 2, 2, 0, 1, 2, 0, 1 });   // literal of three (padded), run, end
    ImageData img;
    ASSERT_EQ(IMG_SUCCESS, BmpCodec::Decode(f.data(), f.size(), &img));
    EXPECT_EQ((std::vector<int>{ 10, 0, 0 }), Bgr(img, 0, 1));
    EXPECT_EQ((std::vector<int>{ 0, 20, 0 }), Bgr(img, 2, 1));
    EXPECT_EQ((std::vector<int>{ 0, 0, 30 }), Bgr(img, 3, 1));
    EXPECT_EQ((std::vector<int>{ 0, 0, 30 }), Bgr(img, 1, 0));

    // 2 x 1 at 16 bits with 5-6-5 bit fields: pure red, pure green.
    Bytes g = BmpHeader(14 + 40 + 12, 2, 1, 16, 3);
    Le32(g, 0xF800);
    Le32(g, 0x07E0);
    Le32(g, 0x001F);
    Le16(g, 0xF800);
    Le16(g, 0x07E0);
    ASSERT_EQ(IMG_SUCCESS, BmpCodec::Decode(g.data(), g.size(), &img));
    EXPECT_EQ((std::vector<int>{ 0, 0, 255 }), Bgr(img, 0, 0));
    EXPECT_EQ((std::vector<int>{ 0, 255, 0 }), Bgr(img, 1, 0));
}

TEST(ImagingCodecTest, GifImageSmallerThanItsScreenSitsAtItsOffset)
{
    // Encode a 2 x 2 image, then move it to (1, 1) on a 4 x 3 screen with background 3.
    ImageData small;
    ASSERT_TRUE(small.Allocate(2, 2, 8));
    for (int i = 0; i < 4; ++i)
    {
        small.m_Palette[i].rgbRed = (BYTE)(i * 60);
        small.Row(i / 2)[i % 2] = (unsigned char)i;
    }
    ByteBuffer buffer;
    ASSERT_EQ(IMG_SUCCESS, GifCodec::Encode(small, &buffer));
    Bytes f(buffer.Data(), buffer.Data() + buffer.Size());
    f[6] = 4;    // screen width
    f[8] = 3;    // screen height
    f[11] = 3;   // background index
    size_t descriptor = 13 + 3 * 4;
    ASSERT_EQ(0x2C, f[descriptor]);
    f[descriptor + 1] = 1;
    f[descriptor + 3] = 1;
    ImageData img;
    ASSERT_EQ(IMG_SUCCESS, GifCodec::Decode(f.data(), f.size(), &img));
    ASSERT_EQ(4, img.Width());
    ASSERT_EQ(3, img.Height());
    EXPECT_EQ(3, img.Row(0)[0]);
    EXPECT_EQ(0, img.Row(1)[1]);
    EXPECT_EQ(1, img.Row(1)[2]);
    EXPECT_EQ(3, img.Row(1)[3]);
    EXPECT_EQ(3, img.Row(2)[2]);
}

TEST(ImagingCodecTest, GifEncoderHandlesTableResetsOnNoisyImages)
{
    // Enough distinct strings to fill the 4096-code table several times.
    ImageData noisy;
    ASSERT_TRUE(noisy.Allocate(300, 200, 8));
    unsigned int seed = 7;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
        {
            seed = seed * 1664525u + 1013904223u;
            noisy.Row(y)[x] = (unsigned char)(seed >> 24);
        }
    for (int i = 0; i < 256; ++i)
        noisy.m_Palette[i].rgbGreen = (BYTE)i;
    ByteBuffer buffer;
    ASSERT_EQ(IMG_SUCCESS, GifCodec::Encode(noisy, &buffer));
    ImageData back;
    ASSERT_EQ(IMG_SUCCESS, GifCodec::Decode(buffer.Data(), buffer.Size(), &back));
    ASSERT_EQ(300, back.Width());
    for (int y = 0; y < 200; ++y)
        ASSERT_EQ(0, memcmp(noisy.Row(y), back.Row(y), 300)) << y;
}

namespace
{
Bytes DamagedInput(const char* name)
{
    std::string bytes = testsupport::SourceFileBytes(std::string("tests/imaging/fixtures/") + name);
    return Bytes(bytes.begin(), bytes.end());
}

// A damaged input that the decoder refuses as corrupt, leaving no image.
void ExpectCorrupt(int (*decode)(const unsigned char*, size_t, ImageData*), const char* name, size_t size)
{
    Bytes f = DamagedInput(name);
    ASSERT_EQ(size, f.size());
    ImageData img;
    EXPECT_EQ(IMG_ERR_FILE_CORRUPT, decode(f.data(), f.size(), &img));
    EXPECT_TRUE(img.IsEmpty());
}

struct TiffEntrySpec
{
    unsigned int tag, type, count, value;
};

// A little-endian TIFF: header, then `data` at offset 8, then the directory. Entries whose
// values live in `data` give their offsets from the file's start.
Bytes LeTiff(const Bytes& data, const std::vector<TiffEntrySpec>& entries)
{
    Bytes f = { 'I', 'I', 42, 0 };
    Le32(f, 8 + (unsigned int)data.size());
    f.insert(f.end(), data.begin(), data.end());
    Le16(f, (unsigned int)entries.size());
    for (const TiffEntrySpec& e : entries)
    {
        Le16(f, e.tag);
        Le16(f, e.type);
        Le32(f, e.count);
        if (e.type == 3 && e.count == 1)
        {
            Le16(f, e.value);
            Le16(f, 0);
        }
        else
            Le32(f, e.value);
    }
    Le32(f, 0);
    return f;
}
} // namespace

// A progressive file of 2,000 scans took seconds per import, a pass over the whole picture for
// every scan: past the scan limit it is damaged.
TEST(ImagingCodecTest, JpegWithThousandsOfScansIsRefusedAsDamaged)
{
    ExpectCorrupt(JpegCodec::Decode, "04_jpeg_progressive_2000_scans.jpg", 333212);
}

// Eight planes of 16-bit samples over 64 M pixels, every strip empty: refused before any plane
// is kept. A planar colour file keeps only red, green and blue, so a fourth plane's strip is
// never read.
TEST(ImagingCodecTest, TiffPlanesAreKeptOnlyWhenReadAndEmptyStripsAreRefused)
{
    ExpectCorrupt(TiffCodec::Decode, "05_tiff_8_planes_16bit_32768x2048.tif", 214);

    // 2 x 1, four planes of 8 bits: red, green, blue, and a fourth whose strip lies nowhere.
    Bytes data = { 10, 11, 20, 21, 30, 31 };
    const unsigned int offsets = 8 + 6, counts = offsets + 16;
    for (unsigned int p = 0; p < 3; ++p)
        Le32(data, 8 + 2 * p);
    Le32(data, 0x7FFFFF00);
    for (int p = 0; p < 4; ++p)
        Le32(data, 2);
    const unsigned int bits = counts + 16;
    for (int p = 0; p < 4; ++p)
        Le16(data, 8);
    ImageData img;
    Bytes planar = LeTiff(data, { { 256, 3, 1, 2 }, { 257, 3, 1, 1 }, { 258, 3, 4, bits }, { 259, 3, 1, 1 },
                                  { 262, 3, 1, 2 }, { 273, 4, 4, offsets }, { 277, 3, 1, 4 }, { 278, 3, 1, 1 },
                                  { 279, 4, 4, counts }, { 284, 3, 1, 2 } });
    ASSERT_EQ(IMG_SUCCESS, TiffCodec::Decode(planar.data(), planar.size(), &img));
    EXPECT_EQ((std::vector<int>{ 30, 20, 10 }), Bgr(img, 0, 0));
    EXPECT_EQ((std::vector<int>{ 31, 21, 11 }), Bgr(img, 1, 0));
}

// Palette indexes of every depth from 1 to 8 bits, packed from the high bit; at 3, 5, 6 and 7
// bits fields cross byte boundaries. The 3 x 1 file of indexes 1, 2, 5 read as 1, 2, 0.
TEST(ImagingCodecTest, TiffPaletteIndexesOfEveryDepthReadAsWritten)
{
    Bytes f = DamagedInput("07_tiff_palette_3bit.tif");
    ASSERT_EQ(184u, f.size());
    ImageData img;
    ASSERT_EQ(IMG_SUCCESS, TiffCodec::Decode(f.data(), f.size(), &img));
    ASSERT_EQ(3, img.Width());
    EXPECT_EQ(1, img.Row(0)[0]);
    EXPECT_EQ(2, img.Row(0)[1]);
    EXPECT_EQ(5, img.Row(0)[2]);

    const unsigned int width = 13, height = 2;
    for (unsigned int depth = 1; depth <= 8; ++depth)
    {
        SCOPED_TRACE(depth);
        const unsigned int entries = 1u << depth;
        auto index = [&](unsigned int x, unsigned int y) { return (x * 5 + y * 3 + 1) % entries; };
        const unsigned int rowBytes = (width * depth + 7) / 8;
        Bytes data(rowBytes * height, 0);
        for (unsigned int y = 0; y < height; ++y)
            for (unsigned int x = 0; x < width; ++x)
                for (unsigned int b = 0; b < depth; ++b)
                    if (index(x, y) & (1u << (depth - 1 - b)))
                    {
                        unsigned int bit = x * depth + b;
                        data[y * rowBytes + bit / 8] |= (unsigned char)(0x80 >> (bit % 8));
                    }
        const unsigned int colorMap = 8 + (unsigned int)data.size();
        for (unsigned int c = 0; c < 3; ++c)
            for (unsigned int i = 0; i < entries; ++i)
                Le16(data, ((i * 37 + c * 80) & 255) * 257);
        Bytes tiff = LeTiff(data, { { 256, 3, 1, width }, { 257, 3, 1, height }, { 258, 3, 1, depth },
                                    { 259, 3, 1, 1 }, { 262, 3, 1, 3 }, { 273, 4, 1, 8 }, { 277, 3, 1, 1 },
                                    { 278, 3, 1, height }, { 279, 4, 1, rowBytes * height },
                                    { 320, 3, 3 * entries, colorMap } });
        ASSERT_EQ(IMG_SUCCESS, TiffCodec::Decode(tiff.data(), tiff.size(), &img));
        int wrong = 0;
        for (unsigned int y = 0; y < height; ++y)
            for (unsigned int x = 0; x < width; ++x)
                wrong += img.Row((int)y)[x] != index(x, y);
        EXPECT_EQ(0, wrong);
        EXPECT_EQ((int)((index(4, 1) * 37 + 80) & 255), Bgr(img, 4, 1)[1]);
    }
}

namespace
{
// The most memory the process has had in use at once so far.
size_t PeakWorkingSet()
{
    typedef BOOL(WINAPI * Query)(HANDLE, PROCESS_MEMORY_COUNTERS*, DWORD);
    static Query query = (Query)(void*)GetProcAddress(GetModuleHandleA("kernel32.dll"), "K32GetProcessMemoryInfo");
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    return query && query(GetCurrentProcess(), &counters, sizeof(counters)) ? counters.PeakWorkingSetSize : 0;
}

// What the decoder took beyond the most the process had taken before.
struct PeakGrowth
{
    size_t before = PeakWorkingSet();
    size_t Grown() const { return PeakWorkingSet() - before; }
};

const unsigned int kPackBits = 32773, kLzw = 5, kDeflate = 8;

// One strip in each compression: PackBits as literal runs, LZW as one code a byte, Deflate
// as a stored block.
Bytes Compress(unsigned int compression, const Bytes& plain)
{
    Bytes out;
    if (compression == kPackBits)
    {
        for (size_t i = 0; i < plain.size(); i += 128)
        {
            size_t n = std::min<size_t>(128, plain.size() - i);
            out.push_back((unsigned char)(n - 1));
            out.insert(out.end(), plain.begin() + i, plain.begin() + i + n);
        }
        return out;
    }
    if (compression == kLzw)
    {
        unsigned int bits = 0, count = 0;
        auto code = [&](unsigned int c) {
            bits = (bits << 9) | c;
            for (count += 9; count >= 8; count -= 8)
                out.push_back((unsigned char)(bits >> (count - 8)));
        };
        code(256);
        for (unsigned char b : plain)
            code(b);
        code(257);
        if (count)
            out.push_back((unsigned char)(bits << (8 - count)));
        return out;
    }
    out = { 0x78, 0x01, 0x01 };
    Le16(out, (unsigned int)plain.size());
    Le16(out, ~(unsigned int)plain.size() & 0xFFFF);
    out.insert(out.end(), plain.begin(), plain.end());
    unsigned int a = 1, b = 0;
    for (unsigned char c : plain)
    {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Be32(out, (b << 16) | a);
    return out;
}

// A chunky RGB TIFF of 8-bit samples, `samples` a pixel, one compressed strip a row.
Bytes ChunkyTiff(unsigned int compression, unsigned int width, const std::vector<Bytes>& rows, unsigned int samples)
{
    Bytes data;
    std::vector<unsigned int> offsets, counts;
    for (const Bytes& row : rows)
    {
        Bytes strip = Compress(compression, row);
        offsets.push_back(8 + (unsigned int)data.size());
        counts.push_back((unsigned int)strip.size());
        data.insert(data.end(), strip.begin(), strip.end());
    }
    const unsigned int tables = 8 + (unsigned int)data.size();
    for (unsigned int o : offsets)
        Le32(data, o);
    for (unsigned int c : counts)
        Le32(data, c);
    const unsigned int bits = 8 + (unsigned int)data.size();
    for (unsigned int s = 0; s < samples; ++s)
        Le16(data, 8);
    const unsigned int strips = (unsigned int)rows.size();
    return LeTiff(data, { { 256, 4, 1, width }, { 257, 4, 1, strips }, { 258, 3, samples, bits },
                          { 259, 3, 1, compression }, { 262, 3, 1, 2 }, { 273, 4, strips, tables },
                          { 277, 3, 1, samples }, { 278, 4, 1, 1 }, { 279, 4, strips, tables + 4 * strips } });
}
} // namespace

// An accepted file costs its picture and one strip: eight 16-bit samples a pixel were kept
// for every row (512 MB here) where the conversion reads three bytes of them.
TEST(ImagingCodecTest, TiffKeepsOnlyThePictureAndOneStrip)
{
    const unsigned int width = 4096, height = 4096, samples = 8;
    Bytes data;
    Bytes strip;
    for (unsigned int i = 0; i < width * samples * 2; i += 128)
        strip.insert(strip.end(), { 0x81, (unsigned char)(i >> 7) });   // 128 bytes of one value
    for (unsigned int y = 0; y < height; ++y)
        data.insert(data.end(), strip.begin(), strip.end());
    const unsigned int offsets = 8 + (unsigned int)data.size();
    for (unsigned int y = 0; y < height; ++y)
        Le32(data, 8 + y * (unsigned int)strip.size());
    const unsigned int counts = 8 + (unsigned int)data.size();
    for (unsigned int y = 0; y < height; ++y)
        Le32(data, (unsigned int)strip.size());
    const unsigned int bits = 8 + (unsigned int)data.size();
    for (unsigned int s = 0; s < samples; ++s)
        Le16(data, 16);
    Bytes f = LeTiff(data, { { 256, 4, 1, width }, { 257, 4, 1, height }, { 258, 3, samples, bits },
                             { 259, 3, 1, kPackBits }, { 262, 3, 1, 2 }, { 273, 4, height, offsets },
                             { 277, 3, 1, samples }, { 278, 4, 1, 1 }, { 279, 4, height, counts } });
    ImageData img;
    PeakGrowth growth;
    ASSERT_EQ(IMG_SUCCESS, TiffCodec::Decode(f.data(), f.size(), &img));
    const size_t picture = (size_t)width * height * 3;
    EXPECT_LT(growth.Grown(), picture + (16u << 20));
    // Little-endian 16-bit samples: the high byte of sample c of pixel x is run (16x + 2c + 1) / 128, modulo 256.
    EXPECT_EQ((std::vector<int>{ 0, 0, 0 }), Bgr(img, 0, 0));
    EXPECT_EQ((std::vector<int>{ 255, 255, 255 }), Bgr(img, width - 1, height - 1));
}

// A compressed strip must decode to every byte its rows need, as an uncompressed one must hold
// them. The 214-byte file of 32768 x 2048 pixels of eight 16-bit samples with one strip of two
// PackBits bytes took 1.2 GB and seconds; it is refused before anything of its size is taken.
TEST(ImagingCodecTest, TiffCompressedStripsShortOfTheirRowsAreRefusedBeforeThePictureIsMade)
{
    {
        PeakGrowth growth;
        ExpectCorrupt(TiffCodec::Decode, "12_tiff_chunky_8x16bit_one_2byte_strip.tif", 214);
        EXPECT_LT(growth.Grown(), 16u << 20);
    }
    // 3 x 2 pixels of five samples (red, green, blue and two extra), one strip a row.
    const unsigned int width = 3, samples = 5;
    std::vector<Bytes> rows(2);
    for (unsigned int y = 0; y < 2; ++y)
        for (unsigned int i = 0; i < width * samples; ++i)
            rows[y].push_back((unsigned char)(100 * y + 7 * i + 1));
    for (unsigned int compression : { kPackBits, kLzw, kDeflate })
    {
        SCOPED_TRACE(compression);
        ImageData img;
        Bytes whole = ChunkyTiff(compression, width, rows, samples);
        ASSERT_EQ(IMG_SUCCESS, TiffCodec::Decode(whole.data(), whole.size(), &img));
        for (unsigned int y = 0; y < 2; ++y)
            for (unsigned int x = 0; x < width; ++x)
            {
                const unsigned char* p = &rows[y][x * samples];
                EXPECT_EQ((std::vector<int>{ p[2], p[1], p[0] }), Bgr(img, (int)x, (int)y)) << x << "," << y;
            }
        // The last strip one byte short of its row, then the first.
        for (unsigned int shortRow = 2; shortRow-- > 0;)
        {
            std::vector<Bytes> cut = rows;
            cut[shortRow].pop_back();
            Bytes f = ChunkyTiff(compression, width, cut, samples);
            EXPECT_EQ(IMG_ERR_FILE_CORRUPT, TiffCodec::Decode(f.data(), f.size(), &img)) << shortRow;
            EXPECT_TRUE(img.IsEmpty());
        }
    }
}
