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
#include "tests/support/WorkMemoryWatch.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <vector>
#include <zlib.h>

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

const unsigned int kNone = 1, kPackBits = 32773, kLzw = 5, kDeflate = 8;

// PackBits as a writer makes it: runs of three or more repeat, the rest go as literals.
Bytes PackBits(const Bytes& plain)
{
    Bytes out;
    size_t literal = 0;   // where the pending literal starts
    auto flushLiteral = [&](size_t end) {
        for (size_t i = literal; i < end; i += 128)
        {
            size_t n = std::min<size_t>(128, end - i);
            out.push_back((unsigned char)(n - 1));
            out.insert(out.end(), plain.begin() + i, plain.begin() + i + n);
        }
    };
    size_t i = 0;
    while (i < plain.size())
    {
        size_t run = 1;
        while (i + run < plain.size() && run < 128 && plain[i + run] == plain[i])
            ++run;
        if (run < 3)
        {
            i += run;
            continue;
        }
        flushLiteral(i);
        out.push_back((unsigned char)(257 - run));
        out.push_back(plain[i]);
        i += run;
        literal = i;
    }
    flushLiteral(plain.size());
    return out;
}

// LZW with a growing table, strings of any length, code widths from 9 to 12 bits changing
// one code early, and a clear code before the table fills.
Bytes Lzw(const Bytes& plain)
{
    const int kClear = 256, kEnd = 257;
    Bytes out;
    unsigned int bits = 0, count = 0;
    int width = 9, decoderNext = 258, tableNext = 258;
    bool afterClear = true;
    // The code width follows the table the reader builds, one entry behind the writer's.
    auto put = [&](int code) {
        bits = (bits << width) | (unsigned int)code;
        for (count += width; count >= 8; count -= 8)
            out.push_back((unsigned char)(bits >> (count - 8)));
        if (code == kClear)
        {
            width = 9;
            decoderNext = 258;
            afterClear = true;
            return;
        }
        if (!afterClear && decoderNext < 4096)
            ++decoderNext;
        afterClear = false;
        if (decoderNext >= (1 << width) - 1 && width < 12)
            ++width;
    };
    std::vector<int> child(4096 * 256, -1);   // code of string `code` followed by a byte
    std::vector<int> used;
    put(kClear);
    if (!plain.empty())
    {
        int string = plain[0];
        for (size_t i = 1; i < plain.size(); ++i)
        {
            int& next = child[(size_t)string * 256 + plain[i]];
            if (next >= 0)
            {
                string = next;
                continue;
            }
            put(string);
            if (tableNext < 4093)
            {
                next = tableNext++;
                used.push_back(string * 256 + plain[i]);
            }
            else
            {
                put(kClear);
                for (int u : used)
                    child[(size_t)u] = -1;
                used.clear();
                tableNext = 258;
            }
            string = plain[i];
        }
        put(string);
    }
    put(kEnd);
    if (count)
        out.push_back((unsigned char)(bits << (8 - count)));
    return out;
}

// One strip in the given compression, made as a writer makes it.
Bytes Compress(unsigned int compression, const Bytes& plain)
{
    if (compression == kPackBits)
        return PackBits(plain);
    if (compression == kLzw)
        return Lzw(plain);
    if (compression == kNone)
        return plain;
    uLongf size = compressBound((uLong)plain.size());
    Bytes out(size);
    compress2(out.data(), &size, plain.data(), (uLong)plain.size(), 6);
    out.resize(size);
    return out;
}

// A chunky RGB TIFF, `samples` samples of `bits` bits a pixel, `rowsPerStrip` rows a strip:
// each of `strips` (their plain bytes) compressed as given.
Bytes StripTiff(unsigned int compression, unsigned int width, unsigned int height, unsigned int samples,
                unsigned int bits, unsigned int rowsPerStrip, const std::vector<Bytes>& strips)
{
    Bytes data;
    std::vector<unsigned int> offsets, counts;
    for (const Bytes& plain : strips)
    {
        Bytes strip = Compress(compression, plain);
        offsets.push_back(8 + (unsigned int)data.size());
        counts.push_back((unsigned int)strip.size());
        data.insert(data.end(), strip.begin(), strip.end());
    }
    const unsigned int n = (unsigned int)strips.size();
    // One value sits in its entry; more lie in the data.
    unsigned int offsetsValue = offsets[0], countsValue = counts[0];
    if (n > 1)
    {
        offsetsValue = 8 + (unsigned int)data.size();
        for (unsigned int o : offsets)
            Le32(data, o);
        countsValue = 8 + (unsigned int)data.size();
        for (unsigned int c : counts)
            Le32(data, c);
    }
    const unsigned int bitsValue = 8 + (unsigned int)data.size();
    for (unsigned int s = 0; s < samples; ++s)
        Le16(data, bits);
    return LeTiff(data, { { 256, 4, 1, width }, { 257, 4, 1, height }, { 258, 3, samples, bitsValue },
                          { 259, 3, 1, compression }, { 262, 3, 1, 2 }, { 273, 4, n, offsetsValue },
                          { 277, 3, 1, samples }, { 278, 4, 1, rowsPerStrip }, { 279, 4, n, countsValue } });
}

// A chunky RGB TIFF of 8-bit samples, `samples` a pixel, one compressed strip a row.
Bytes ChunkyTiff(unsigned int compression, unsigned int width, const std::vector<Bytes>& rows, unsigned int samples)
{
    return StripTiff(compression, width, (unsigned int)rows.size(), samples, 8, 1, rows);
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

namespace
{
// The most working memory a decode may hold beside its picture, whatever its strips: a few
// rows, or one row of the widest picture allowed (32768 pixels of eight 16-bit samples, 512
// KB), and the decompressor's tables.
const long long kWorkBound = 1 << 20;

// A picture of eight 16-bit samples a pixel, little-endian, whose high bytes of red, green
// and blue change every 8 pixels and the rest are zero: runs, repeated strings and matches
// for the compressors, and each pixel's colour known.
struct Picture16
{
    unsigned int width, height;
    static const unsigned int kSamples = 8;

    size_t RowBytes() const { return (size_t)width * kSamples * 2; }
    unsigned char High(unsigned int x, unsigned int y, unsigned int c) const
    {
        return (unsigned char)((x >> 3) * 5 + y * 7 + c * 40);
    }
    std::vector<Bytes> Strips(unsigned int rowsPerStrip) const
    {
        std::vector<Bytes> strips;
        for (unsigned int first = 0; first < height; first += rowsPerStrip)
        {
            Bytes plain;
            for (unsigned int y = first; y < std::min(height, first + rowsPerStrip); ++y)
                for (unsigned int x = 0; x < width; ++x)
                    for (unsigned int s = 0; s < kSamples; ++s)
                        plain.insert(plain.end(), { 0, s < 3 ? High(x, y, s) : (unsigned char)0 });
            strips.push_back(plain);
        }
        return strips;
    }
    // Pixels whose colour is not the one written.
    int Wrong(const ImageData& img) const
    {
        if (img.Width() != (int)width || img.Height() != (int)height || img.BitsPerPixel() != 24)
            return -1;
        int wrong = 0;
        for (unsigned int y = 0; y < height; ++y)
            for (unsigned int x = 0; x < width; ++x)
            {
                const unsigned char* p = img.Row((int)y) + x * 3;
                wrong += p[0] != High(x, y, 2) || p[1] != High(x, y, 1) || p[2] != High(x, y, 0);
            }
        return wrong;
    }
};
} // namespace

// Each strip is decoded a few rows at a time whatever its size and compression: one strip
// of 4 MB, a few of 1.5 MB, one row a strip. The strip buffer held a whole strip, so the cost
// of a file grew with its strips, not its picture.
TEST(ImagingCodecTest, TiffStripsOfEveryLayoutAndCompressionDecodeThroughAFewRows)
{
    const Picture16 picture = { 1024, 256 };
    ASSERT_GT((long long)picture.RowBytes() * 96, kWorkBound);
    for (unsigned int compression : { kNone, kPackBits, kLzw, kDeflate })
        for (unsigned int rowsPerStrip : { 256u, 96u, 1u })
        {
            SCOPED_TRACE(testing::Message() << "compression " << compression << ", rows a strip " << rowsPerStrip);
            Bytes f = StripTiff(compression, picture.width, picture.height, Picture16::kSamples, 16, rowsPerStrip,
                                picture.Strips(rowsPerStrip));
            ImageData img;
            testsupport::WorkMemoryWatch work;
            ASSERT_EQ(IMG_SUCCESS, TiffCodec::Decode(f.data(), f.size(), &img));
            EXPECT_EQ(0, picture.Wrong(img));
            EXPECT_GT(work.Peak(), 0);
            EXPECT_LE(work.Peak(), kWorkBound);
            EXPECT_EQ(0, work.Held());
        }
}

// Memory running short at any request of a decode is said as such, never as a damaged file,
// and leaves no picture and nothing held. Deflate asks three times: its state, its window
// (once a strip takes more than one call), the rows.
TEST(ImagingCodecTest, TiffOutOfMemoryAtAnyRequestIsSaidAsSuch)
{
    const Picture16 picture = { 64, 40 };
    for (unsigned int compression : { kNone, kPackBits, kLzw, kDeflate })
    {
        SCOPED_TRACE(compression);
        Bytes f = StripTiff(compression, picture.width, picture.height, Picture16::kSamples, 16, 20,
                            picture.Strips(20));
        int refused = 0;
        for (int nth = 1;; ++nth)
        {
            ImageData img;
            testsupport::WorkMemoryWatch work(nth);
            int status = TiffCodec::Decode(f.data(), f.size(), &img);
            EXPECT_EQ(0, work.Held()) << nth;
            if (work.Requests() < nth)
            {
                EXPECT_EQ(IMG_SUCCESS, status);
                EXPECT_EQ(0, picture.Wrong(img));
                break;
            }
            ++refused;
            EXPECT_EQ(IMG_ERR_NO_MEMORY, status) << nth;
            EXPECT_TRUE(img.IsEmpty()) << nth;
        }
        EXPECT_GE(refused, compression == kDeflate ? 3 : 1);
    }
}

// 1 MB of Deflate that makes one strip of 1 GiB, eight 16-bit samples of 8192 x 8192 pixels, for
// a picture of 192 MB: the strip buffer took the whole GiB, so the file cost 1.25 GB at 64 bits
// and failed its allocation at 32.
TEST(ImagingCodecTest, TiffOneGigabyteStripCostsItsPictureAndAFewRows)
{
    Bytes f = DamagedInput("20_tiff_8192x8192_8x16bit_one_deflate_strip.tif");
    ASSERT_EQ(1043794u, f.size());
    ImageData img;
    testsupport::WorkMemoryWatch work;
    PeakGrowth growth;
    ASSERT_EQ(IMG_SUCCESS, TiffCodec::Decode(f.data(), f.size(), &img));
    const size_t picture = (size_t)8192 * 8192 * 3;
    EXPECT_LT(growth.Grown(), picture + (16u << 20));
    EXPECT_LE(work.Peak(), kWorkBound);
    ASSERT_EQ(8192, img.Width());
    ASSERT_EQ(8192, img.Height());
    EXPECT_EQ((std::vector<int>{ 0, 0, 0 }), Bgr(img, 0, 0));
    EXPECT_EQ((std::vector<int>{ 0, 0, 0 }), Bgr(img, 8191, 8191));
}
