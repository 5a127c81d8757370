/*
 * Saves generated pictures in each supported format, loads them back and compares pixels, depth
 * and reported format. Lossless formats must return the exact bytes, while JPEG and the
 * many-coloured GIF only have to stay within a tolerance. The remaining tests feed the loader
 * missing, hand-made, truncated and randomly altered files and expect an error status with the
 * target bitmap left alone. Files go to paths from TempPath, and the damage tests write over one
 * path again and again, so each load must follow its own write.
 */
#include "imaging/CWorkBitmap.h"
#include "imaging/LFile.h"
#include "imaging/ImagingConst.h"
#include "ImagingTestSupport.h"
#include <gtest/gtest.h>
#include <cstring>

using namespace imgtest;

namespace
{
// One row of the round-trip table: how a source picture is prepared and saved.
struct FormatCase
{
    const char* name;
    int format;
    int bits;         // bits the file is saved with
    bool paletted;    // the source is reduced to 8 bits first
};

// JPEG is absent because its pixels do not come back exactly; GIF has only an 8-bit row because
// its palette holds at most 256 colours.
const FormatCase kFormats[] = {
    { "bmp24.bmp", FILE_FORMAT_BMP, 24, false },
    { "bmp8.bmp", FILE_FORMAT_BMP, 8, true },
    { "tga24.tga", FILE_FORMAT_TARGA, 24, false },
    { "tga8.tga", FILE_FORMAT_TARGA, 8, true },
    { "tif24.tif", FILE_FORMAT_TIFF, 24, false },
    { "tif8.tif", FILE_FORMAT_TIFF, 8, true },
    { "png24.png", FILE_FORMAT_PNG, 24, false },
    { "png8.png", FILE_FORMAT_PNG, 8, true },
    { "gif8.gif", FILE_FORMAT_GIF, 8, true },
};

// Writes one valid file per format for the damage tests; returns their paths.
std::vector<std::string> WriteSampleFiles()
{
    std::vector<std::string> paths;
    for (const FormatCase& c : kFormats)
    {
        CWorkBitmap bmp;
        MakePattern(bmp, 29, 17);
        if (c.paletted)
            bmp.ColorRes(8, CRF_FIXED_PALETTE | CRF_FLOYD_STEIN_DITHERING);
        std::string path = TempPath(std::string("sample_") + c.name);
        // A format that fails to save is left out without a message; the caller notices by
        // counting the paths.
        if (Save(bmp, path, c.format, c.bits) == IMG_SUCCESS)
            paths.push_back(path);
    }
    CWorkBitmap smooth;
    MakeSmooth(smooth, 40, 32);
    std::string jpeg = TempPath("sample.jpg");
    if (Save(smooth, jpeg, FILE_FORMAT_JPEG, 24) == IMG_SUCCESS)
        paths.push_back(jpeg);
    return paths;
}
}

TEST(LFileTest, LosslessFormatsRoundTripExactly)
{
    for (const FormatCase& c : kFormats)
    {
        SCOPED_TRACE(c.name);
        CWorkBitmap bmp;
        MakePattern(bmp, 29, 17);
        if (c.paletted)
        {
            ASSERT_EQ(IMG_SUCCESS, bmp.ColorRes(8, CRF_FIXED_PALETTE | CRF_FLOYD_STEIN_DITHERING));
        }
        // Taken after the reduction to 8 bits, so the file is compared with the palette colours
        // and not with the original pattern.
        Bytes expected = Pixels24(bmp);
        std::string path = TempPath(c.name);
        ASSERT_EQ(IMG_SUCCESS, Save(bmp, path, c.format, c.bits));
        CWorkBitmap back;
        int format = 0;
        // Asking for 0 bits keeps the depth of the file, which is why the result is compared with
        // c.bits below.
        ASSERT_EQ(IMG_SUCCESS, Load(back, path, 0, &format));
        EXPECT_EQ(c.format, format);
        EXPECT_EQ(c.bits, back.GetBitsPerPixel());
        EXPECT_EQ(29, back.GetWidth());
        EXPECT_EQ(17, back.GetHeight());
        EXPECT_EQ(expected, Pixels24(back));
        // Asked for 24 bits, every format comes back as 24 bits.
        CWorkBitmap back24;
        ASSERT_EQ(IMG_SUCCESS, Load(back24, path, 24));
        EXPECT_EQ(24, back24.GetBitsPerPixel());
        EXPECT_EQ(expected, Pixels24(back24));
    }
}

TEST(LFileTest, JpegRoundTripStaysWithinTolerance)
{
    CWorkBitmap bmp;
    MakeSmooth(bmp, 64, 48);
    Bytes expected = Pixels24(bmp);
    std::string path = TempPath("smooth.jpg");
    ASSERT_EQ(IMG_SUCCESS, Save(bmp, path, FILE_FORMAT_JPEG, 24, 2));
    CWorkBitmap back;
    int format = 0;
    ASSERT_EQ(IMG_SUCCESS, Load(back, path, 0, &format));
    EXPECT_EQ(FILE_FORMAT_JPEG, format);
    EXPECT_EQ(24, back.GetBitsPerPixel());
    Bytes got = Pixels24(back);
    // The loop below indexes both arrays by one counter, so it may run only when their sizes
    // agree.
    ASSERT_EQ(expected.size(), got.size());
    long total = 0;
    for (size_t i = 0; i < got.size(); ++i)
        total += std::abs(got[i] - expected[i]);
    // The mean limits the overall loss, while the maximum below catches a few badly wrong pixels
    // that the mean would hide.
    EXPECT_LT((double)total / got.size(), 2.0);
    EXPECT_LE(MaxDifference(expected, got), 16);
    // A larger quality factor makes a smaller file.
    std::string small = TempPath("smooth_small.jpg");
    ASSERT_EQ(IMG_SUCCESS, Save(bmp, small, FILE_FORMAT_JPEG, 24, 200));
    EXPECT_LT(ReadBytes(small).size(), ReadBytes(path).size());
}

TEST(LFileTest, GifOfATrueColourPictureUsesAnOptimizedPalette)
{
    // Few colours: exact. Many colours: close, and the picture itself stays 24 bits.
    CWorkBitmap few;
    // Every (x, y) gives its own pair x * 16, y * 12, at most 240 and 180, so no value wraps and
    // no two pixels share a colour. That just fills a GIF palette, and any entry lost would break
    // the exact comparison.
    few.Create(16, 16, 24, 1);   // exactly 256 colours
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            unsigned char p[3] = { (unsigned char)(x * 16), (unsigned char)(y * 12), 33 };
            few.PutPixelData(p, y, x, 3);
        }
    std::string path = TempPath("few.gif");
    ASSERT_EQ(IMG_SUCCESS, Save(few, path, FILE_FORMAT_GIF, 24, 2, SAVE_FLAG_OPTIMIZED_PALETTE));
    // The reduction to a palette must happen on a copy, not in the caller's bitmap.
    EXPECT_EQ(24, few.GetBitsPerPixel());
    CWorkBitmap back;
    ASSERT_EQ(IMG_SUCCESS, Load(back, path));
    EXPECT_EQ(8, back.GetBitsPerPixel());
    EXPECT_EQ(Pixels24(few), Pixels24(back));

    CWorkBitmap many;
    MakeSmooth(many, 80, 60);
    // Dithering spreads the error of missing colours over neighbouring pixels, so single pixels
    // may be further off; hence the wide tolerance of 40.
    many.SetDitheringMethod(FLOYD_STEIN_DITHERING);
    std::string manyPath = TempPath("many.gif");
    ASSERT_EQ(IMG_SUCCESS, Save(many, manyPath, FILE_FORMAT_GIF, 8, 2, SAVE_FLAG_OPTIMIZED_PALETTE));
    // Loads into a bitmap that still holds the 16 x 16 picture, so the load also has to replace an
    // image of another size.
    ASSERT_EQ(IMG_SUCCESS, Load(back, manyPath));
    EXPECT_LE(MaxDifference(Pixels24(many), Pixels24(back)), 40);
}

TEST(LFileTest, SavingFromBottomLeftWritesTheSamePicture)
{
    CWorkBitmap bmp;
    MakePattern(bmp, 10, 7);
    std::string a = TempPath("persp_a.bmp"), b = TempPath("persp_b.bmp");
    ASSERT_EQ(IMG_SUCCESS, Save(bmp, a, FILE_FORMAT_BMP, 24));
    bmp.ChangeViewPerspective(BOTTOM_LEFT);
    ASSERT_EQ(IMG_SUCCESS, Save(bmp, b, FILE_FORMAT_BMP, 24));
    // Saving may not leave the bitmap turned to another perspective.
    EXPECT_EQ(BOTTOM_LEFT, bmp.GetViewPerspective());
    // Whole files are compared, so headers as well as row order must be the same for both
    // perspectives.
    EXPECT_EQ(ReadBytes(a), ReadBytes(b));
}

TEST(LFileTest, SaveRefusals)
{
    CWorkBitmap empty;
    EXPECT_EQ(IMG_ERR_NOT_ALLOCATED, Save(empty, TempPath("never.png"), FILE_FORMAT_PNG, 24));
    CWorkBitmap bmp;
    MakePattern(bmp, 4, 4);
    // 99 is no known format number, so the name's extension plays no part in the refusal.
    EXPECT_EQ(IMG_ERR_UNSUPPORTED, Save(bmp, TempPath("never.xyz"), 99, 24));
    EXPECT_EQ(IMG_ERR_FILE_WRITE, Save(bmp, TempPath("no_such_folder\\x.png"), FILE_FORMAT_PNG, 24));
    LFile file;
    // This LFile has been given neither a file name nor a bitmap.
    EXPECT_EQ(IMG_ERR_INVALID_PARAMETER, file.SaveFile(FILE_FORMAT_PNG, 24, 0, 0));
    std::string tooLong(300, 'a');
    EXPECT_EQ(IMG_ERR_INVALID_PARAMETER, file.SetFileName(tooLong.c_str()));
}

TEST(LFileTest, MissingEmptyAndUnknownFilesGiveTheirStatus)
{
    CWorkBitmap bmp;
    EXPECT_EQ(IMG_ERR_FILE_NOT_FOUND, Load(bmp, TempPath("does_not_exist.png")));
    // A missing folder gives the same status as a missing file.
    EXPECT_EQ(IMG_ERR_FILE_NOT_FOUND, Load(bmp, TempPath("no_folder\\x.png")));
    std::string emptyPath = TempPath("empty.png");
    WriteBytes(emptyPath, Bytes());
    // An empty file exists, so it counts as a bad format and not as missing.
    EXPECT_EQ(IMG_ERR_FILE_FORMAT, Load(bmp, emptyPath));
    std::string textPath = TempPath("text.bmp");
    std::string text = "This is not a picture at all, just some words.";
    WriteBytes(textPath, Bytes(text.begin(), text.end()));
    EXPECT_EQ(IMG_ERR_FILE_FORMAT, Load(bmp, textPath));
    // None of the failed loads above may have allocated the bitmap.
    EXPECT_FALSE(bmp.IsAllocated());
    LFile noBitmap;
    noBitmap.SetFileName(textPath.c_str());
    // The file name is set, but there is no bitmap to load into; that is reported before the bad
    // content matters.
    EXPECT_EQ(IMG_ERR_INVALID_PARAMETER, noBitmap.LoadBitmapA(0, 4, 0));
}

TEST(LFileTest, DamagedHeadersAreRefused)
{
    // Hand-made headers whose sizes or offsets point outside the file or are absurd.
    auto tiff = [](unsigned int ifd, unsigned int width, unsigned int stripOffset) {
        Bytes b = { 'I', 'I', 42, 0 };
        Le32(b, ifd);
        if (ifd != 8)
            return b;
        Le16(b, 4);
        // Each entry is tag, type, count and value, written below as 2, 2, 4 and 4 bytes. With
        // strip offset 8 the 12 strip bytes lie inside the file, so in the huge width case the
        // width alone is wrong.
        const unsigned int entries[4][4] = { { 256, 4, 1, width }, { 257, 4, 1, 4 }, { 273, 4, 1, stripOffset },
                                             { 279, 4, 1, 12 } };
        for (auto& e : entries)
        {
            Le16(b, e[0]);
            Le16(b, e[1]);
            Le32(b, e[2]);
            Le32(b, e[3]);
        }
        // A next-directory offset of 0 ends the chain.
        Le32(b, 0);
        return b;
    };
    Bytes bmpData = BmpHeader(54, 4, 4, 24);
    bmpData.resize(54 + 16 * 4, 0x80);
    Bytes gifBadCodeSize = { 'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 12, 1, 0, 0 };
    Bytes gifNoImage = { 'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0, 0, 0, 0x3B };
    Bytes tgaShort = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 24, 0, 1, 2, 3 };
    Bytes pngBadCrc;
    {
        CWorkBitmap bmp;
        MakePattern(bmp, 8, 8);
        Save(bmp, TempPath("crc.png"), FILE_FORMAT_PNG, 24);
        pngBadCrc = ReadBytes(TempPath("crc.png"));
        // Index 30: 8 signature bytes, 8 for the chunk's length and type, 13 of header data, then
        // the second CRC byte. The header data stays intact, so only a check of the CRC can refuse
        // the file.
        pngBadCrc[8 + 8 + 13 + 1] ^= 0xFF;   // a byte of the header chunk's CRC
    }
    Bytes jpegGarbage = { 0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0x12, 0x34, 0x56 };

    struct Case
    {
        const char* name;
        Bytes data;
    };
    const Case cases[] = {
        { "bmp pixels beyond the end", BmpHeader(5000, 4, 4, 24) },
        { "bmp huge width", BmpHeader(54, 0x7FFFFFFF, 4, 24) },
        { "bmp most negative height", BmpHeader(54, 4, (int)0x80000000, 24) },
        { "bmp zero width", BmpHeader(54, 0, 4, 24) },
        { "bmp 7 bits", BmpHeader(54, 4, 4, 7) },
        { "bmp header size beyond the end", Bytes(bmpData.begin(), bmpData.begin() + 30) },
        { "gif code size 12", gifBadCodeSize },
        { "gif without an image", gifNoImage },
        { "tga pixels missing", tgaShort },
        { "tiff directory beyond the end", tiff(4000, 4, 0) },
        { "tiff strip beyond the end", tiff(8, 4, 4000) },
        { "tiff huge width", tiff(8, 0x40000000, 8) },
        { "png header crc", pngBadCrc },
        { "jpeg garbage after the header", jpegGarbage },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The extension gives no hint of the format, so the content has to decide.
        std::string path = TempPath("damaged.bin");
        ASSERT_TRUE(WriteBytes(path, c.data));
        CWorkBitmap bmp;
        // The bitmap starts with a picture of its own, so a loader that allocates or writes before
        // it has checked the file is caught.
        MakePattern(bmp, 3, 3);
        Bytes before = Pixels24(bmp);
        int status = Load(bmp, path);
        // Errors are negative; which one comes back is left open here.
        EXPECT_LT(status, 0);
        // A failed load leaves the bitmap as it was.
        EXPECT_EQ(before, Pixels24(bmp));
    }
}

TEST(LFileTest, TruncatedAndFlippedFilesNeverCrash)
{
    std::vector<std::string> samples = WriteSampleFiles();
    // Nine rows of the table plus the JPEG; fewer means a save failed and a format would go
    // untested.
    ASSERT_EQ(10u, samples.size());
    // A fixed start value gives the same damage on every run, so a failure can be repeated.
    unsigned int seed = 12345;
    for (const std::string& sample : samples)
    {
        SCOPED_TRACE(sample);
        Bytes whole = ReadBytes(sample);
        ASSERT_FALSE(whole.empty());
        std::string path = TempPath("cut.bin");
        // Cut anywhere in the first half: always refused.
        for (size_t cut = 0; cut < whole.size() / 2; cut += 5)
        {
            WriteBytes(path, Bytes(whole.begin(), whole.begin() + cut));
            CWorkBitmap bmp;
            ASSERT_LT(Load(bmp, path), 0) << "cut at " << cut;
            ASSERT_FALSE(bmp.IsAllocated());
        }
        // Random damage: any status, but no crash, and success means a usable image.
        for (int round = 0; round < 60; ++round)
        {
            Bytes damaged = whole;
            for (int k = 0; k < 3; ++k)
            {
                // Unsigned arithmetic wraps, so the overflow in this generator is well defined.
                seed = seed * 1103515245u + 12345u;
                // The mask is 1 + (0..254), never 0, so each step really changes its byte. Two
                // steps may still hit the same byte.
                damaged[(seed >> 8) % damaged.size()] ^= (unsigned char)(1 + (seed >> 24) % 255);
            }
            WriteBytes(path, damaged);
            CWorkBitmap bmp;
            if (Load(bmp, path) == IMG_SUCCESS)
            {
                ASSERT_TRUE(bmp.IsAllocated());
                ASSERT_GT(bmp.GetWidth(), 0);
                // The result is dropped; the point is to read every pixel, so that a bitmap whose
                // size and memory disagree fails here.
                Pixels24(bmp);
            }
        }
    }
}

TEST(LFileTest, LoadingAtEightBitsUsesTheFixedPalette)
{
    CWorkBitmap bmp;
    MakePattern(bmp, 12, 9);
    std::string path = TempPath("to8.png");
    ASSERT_EQ(IMG_SUCCESS, Save(bmp, path, FILE_FORMAT_PNG, 24));
    CWorkBitmap reduced, reference;
    ASSERT_EQ(IMG_SUCCESS, Load(reduced, path, 8));
    EXPECT_EQ(8, reduced.GetBitsPerPixel());
    MakePattern(reference, 12, 9);
    // Reduced without dithering, to match what a load at 8 bits is expected to do.
    reference.ColorRes(8, CRF_FIXED_PALETTE);
    RGBQUAD a[256], b[256];
    reduced.GetColors(0, 256, a);
    reference.GetColors(0, 256, b);
    // Compares all 256 entries, including the reserved byte of each. The pixel comparison alone
    // would miss a difference in colours the picture does not use.
    EXPECT_EQ(0, memcmp(a, b, sizeof(a)));
    EXPECT_EQ(Pixels24(reference), Pixels24(reduced));
}
