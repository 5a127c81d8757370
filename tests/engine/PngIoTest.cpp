/*
 * Checks that PngIo writes a CDib24 as a PNG into an open RawFile and reads one back. Pictures go
 * out to temporary files and are examined as raw bytes, through libpng directly and through
 * Python's PIL; files made by those two, or damaged on purpose, go the other way through the
 * reader. The caller supplies the target image, which must already have the size of the PNG. The
 * bitmap holds blue, green, red while the file holds red, green, blue, so comparisons cross the
 * first and third byte. A failed transfer returns false and leaves a text in m_szError.
 */
#include "engine/PngIo.h"
#include "engine/CDib24.h"
#include "engine/RawFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PixelFill.h"
#include "tests/support/RunHost.h"
#include "tests/support/TempFiles.h"
#include <gtest/gtest.h>
#include <png.h>
#include <windows.h>
#include <string.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using testsupport::FillSolid;

std::string TempPath(const char* name)
{
    return testsupport::TempFilePath("pngio", name);
}

std::vector<unsigned char> ReadAll(const std::string& path)
{
    std::vector<unsigned char> data;
    testsupport::AppendFileBytes(path, &data);
    return data;
}

// The assertion returns from this helper only. The calling test goes on, with the failure
// recorded.
void WriteAll(const std::string& path, const std::vector<unsigned char>& data)
{
    ASSERT_TRUE(testsupport::WriteFileBytes(path, data.data(), data.size())) << path;
}

// The three channels start at 1, 2 and 200 and change at different rates, so swapped colours, rows
// or columns show. Wider pictures wrap in the cast to BYTE: blue is 241 at column 6 and 25 at
// column 7.
void FillPattern(CDib24& dib)
{
    for (int y = 0; y < dib.m_nHeight; ++y)
        for (int x = 0; x < dib.m_nWidth; ++x)
        {
            BYTE* p = dib.GetPixelAddress(x, y);
            p[0] = (BYTE)(x * 40 + 1);   // blue
            p[1] = (BYTE)(y * 60 + 2);   // green
            p[2] = (BYTE)(200 - x * 9 - y * 17);  // red
        }
}

// Compares sizes first, because the row loop uses the bounds of the first image for both. Padding
// bytes at the row ends are left out.
bool SamePixels(const CDib24& a, const CDib24& b)
{
    if (a.m_nWidth != b.m_nWidth || a.m_nHeight != b.m_nHeight)
        return false;
    for (int y = 0; y < a.m_nHeight; ++y)
        if (memcmp(a.GetPixelAddress(0, y), b.GetPixelAddress(0, y), a.m_nWidth * 3) != 0)
            return false;
    return true;
}

// Writes a PNG straight through libpng with the given layout, so the reader meets formats
// our writer never produces. rows hold the samples as the format stores them.
void WriteTestPng(const std::string& path, int w, int h, int depth, int colourType, int interlace,
                  const std::vector<std::vector<unsigned char>>& rows, const std::vector<png_color>& palette = {})
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // No error callbacks are given, so libpng reports a failure by jumping back here, where the
    // structures and the file are released.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        FAIL() << "libpng failed writing the fixture";
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, depth, colourType, interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette has to be set before png_write_info, which writes the chunks that precede the
    // image data.
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), (int)palette.size());
    png_write_info(png, info);
    // png_write_image wants one pointer per full row and runs the interlace passes itself, so
    // Adam7 callers pass ordinary rows too. The cast is needed because its row type isn't const.
    std::vector<png_bytep> pointers;
    for (auto& r : rows)
        pointers.push_back(const_cast<png_bytep>(r.data()));
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    fclose(f);
}

// The caller passes the PngIo in, so its error text can still be read after a failure.
bool ReadFile(const std::string& path, CDib24& image, PngIo& io)
{
    RawFile f;
    if (!f.OpenRead(path.c_str()))
        return false;
    return io.ReadPng(&image, &f);
}

// The image as a PNG file of its own.
bool WritePngFile(const std::string& path, CDib24& image)
{
    RawFile f;
    PngIo io;
    return f.OpenWrite(path.c_str()) && io.WritePng(&image, &f);
}
}

TEST(PngIoTest, RoundTripOfA5x3PictureEndsExactlyAtIend)
{
    const std::string path = TempPath("roundtrip.bin");
    CDib24 image(5, 3);
    FillPattern(image);
    long pngStart, pngEnd;
    {
        RawFile f;
        ASSERT_TRUE(f.OpenWrite(path.c_str()));
        f.Write("PREFIX!", 1, 7);  // the transfer starts at the stream's position
        pngStart = f.Tell();
        PngIo io;
        ASSERT_TRUE(io.WritePng(&image, &f));
        // Taken straight after the save, this must be the byte behind the PNG: the writer may
        // neither leave data to be flushed later nor move the stream further.
        pngEnd = f.Tell();
        f.Write("TAIL", 1, 4);
        f.Close();
        ASSERT_FALSE(f.HasError());
    }

    const std::vector<unsigned char> data = ReadAll(path);
    // The four bytes of TAIL are all that follows the picture.
    ASSERT_EQ((long)data.size(), pngEnd + 4);
    static const unsigned char kSignature[8] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    EXPECT_EQ(memcmp(&data[pngStart], kSignature, 8), 0);
    // IHDR: 5 x 3, depth 8, colour type 2 (RGB), compression, filter and interlace 0.
    const unsigned char* ihdr = &data[pngStart + 8];
    // A chunk starts with 4 bytes of length and 4 of type. Width and height follow as big-endian
    // 32-bit numbers, so their low bytes are at 11 and 15; depth is at 16, colour type at 17 and
    // interlace at 20.
    EXPECT_EQ(memcmp(ihdr + 4, "IHDR", 4), 0);
    EXPECT_EQ(ihdr[11], 5);
    EXPECT_EQ(ihdr[15], 3);
    EXPECT_EQ(ihdr[16], 8);
    EXPECT_EQ(ihdr[17], 2);
    EXPECT_EQ(ihdr[20], 0);
    // IEND carries no data, so its length, type and checksum are the same in every PNG and the
    // last 12 bytes can be compared whole.
    static const unsigned char kIend[12] = { 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82 };
    EXPECT_EQ(memcmp(&data[pngEnd - 12], kIend, 12), 0);

    RawFile f;
    ASSERT_TRUE(f.OpenRead(path.c_str()));
    // The reader also starts at the stream's position, so the prefix has to be skipped first.
    ASSERT_TRUE(f.Seek(pngStart, SEEK_SET));
    CDib24 back(5, 3);
    // Cleared, so that a read that stores nothing can't pass the comparison.
    FillSolid(back, 0, 0, 0);
    PngIo io;
    ASSERT_TRUE(io.ReadPng(&back, &f)) << io.m_szError;
    EXPECT_TRUE(SamePixels(back, image));
    // The reader must take in IEND but not a byte more, since whatever follows in the same stream
    // is read from here.
    EXPECT_EQ(f.Tell(), pngEnd);
    char tail[4];
    ASSERT_EQ(f.Read(tail, 1, 4), 4);
    EXPECT_EQ(memcmp(tail, "TAIL", 4), 0);
    f.Close();
    DeleteFileA(path.c_str());
}

TEST(PngIoTest, WrittenRowsHoldRedGreenBlueWithoutPadding)
{
    // Decoded by libpng without our reader's transforms: RGB order, 3 bytes per pixel.
    const std::string path = TempPath("order.png");
    CDib24 image(5, 2);
    FillPattern(image);
    ASSERT_TRUE(WritePngFile(path, image));
    png_image decoded;
    // libpng's simplified reader wants the structure zeroed and the version set before the first
    // call.
    memset(&decoded, 0, sizeof(decoded));
    decoded.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&decoded, path.c_str()));
    // Set between the two calls: beginning the read fills in the file's own format, and
    // PNG_IMAGE_SIZE is worked out from the one chosen here, 5 x 2 x 3 = 30 bytes.
    decoded.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(decoded));
    ASSERT_TRUE(png_image_finish_read(&decoded, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(rgb.size(), 5u * 2 * 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
        {
            const BYTE* p = image.GetPixelAddress(x, y);
            // Decoded rows are packed, so row 1 starts at byte 15, while the bitmap's rows are
            // reached through GetPixelAddress.
            const unsigned char* q = &rgb[(y * 5 + x) * 3];
            EXPECT_EQ(q[0], p[2]);
            EXPECT_EQ(q[1], p[1]);
            EXPECT_EQ(q[2], p[0]);
        }
    DeleteFileA(path.c_str());
}

TEST(PngIoTest, InterlacedPngIsReadThroughAllPasses)
{
    const std::string path = TempPath("adam7.png");
    // Larger than the 8 x 8 Adam7 block in both directions and no multiple of it, so all seven
    // passes hold pixels and the blocks at the right and bottom are cut.
    const int w = 13, h = 11;
    std::vector<std::vector<unsigned char>> rows(h, std::vector<unsigned char>(w * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            rows[y][x * 3 + 0] = (unsigned char)(x * 19);      // red
            rows[y][x * 3 + 1] = (unsigned char)(y * 23);      // green
            rows[y][x * 3 + 2] = (unsigned char)(x * y + 5);   // blue
        }
    WriteTestPng(path, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7, rows);

    CDib24 image(w, h);
    // A pixel that a pass skips keeps 0xEE, or 238. No expected sample has that value: red and
    // green are multiples of 19 and 23, and blue ends at 125.
    FillSolid(image, 0xEE, 0xEE, 0xEE);
    PngIo io;
    ASSERT_TRUE(ReadFile(path, image, io)) << io.m_szError;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const BYTE* p = image.GetPixelAddress(x, y);
            ASSERT_EQ(p[2], rows[y][x * 3 + 0]) << x << "," << y;
            ASSERT_EQ(p[1], rows[y][x * 3 + 1]) << x << "," << y;
            ASSERT_EQ(p[0], rows[y][x * 3 + 2]) << x << "," << y;
        }
    DeleteFileA(path.c_str());
}

TEST(PngIoTest, OtherPixelFormatsAreConvertedToBlueGreenRed)
{
    const std::string path = TempPath("formats.png");
    const int w = 3, h = 2;
    struct Case
    {
        const char* name;
        int depth, colourType;
        std::vector<std::vector<unsigned char>> rows;
        std::vector<png_color> palette;
        unsigned char expect[3];  // blue, green, red of pixel (1, 1)
    };
    // Pixel (1, 1) traced: the palette row { 2, 1, 0 } gives index 1, colour 10, 20, 30, expected
    // reversed as 30, 20, 10. Grey is repeated in the three bytes. The 16-bit samples have equal
    // halves, so 0x4040 becomes 0x40 whether the low byte is dropped or the value is scaled. In
    // the alpha case 11, 22, 33 has alpha 44 and must come out unchanged, so alpha is dropped and
    // not blended.
    const Case cases[] = {
        { "palette", 8, PNG_COLOR_TYPE_PALETTE, { { 0, 1, 2 }, { 2, 1, 0 } }, { { 255, 0, 0 }, { 10, 20, 30 }, { 0, 0, 255 } },
          { 30, 20, 10 } },
        { "grey", 8, PNG_COLOR_TYPE_GRAY, { { 0, 128, 255 }, { 1, 77, 3 } }, {}, { 77, 77, 77 } },
        { "grey 16", 16, PNG_COLOR_TYPE_GRAY, { { 0, 0, 1, 0, 2, 0 }, { 0, 0, 0x40, 0x40, 0, 0 } }, {}, { 0x40, 0x40, 0x40 } },
        { "rgba", 8, PNG_COLOR_TYPE_RGB_ALPHA,
          { { 1, 2, 3, 255, 4, 5, 6, 0, 7, 8, 9, 128 }, { 1, 2, 3, 4, 11, 22, 33, 44, 0, 0, 0, 0 } }, {}, { 33, 22, 11 } },
        { "rgb 16", 16, PNG_COLOR_TYPE_RGB,
          { std::vector<unsigned char>(18, 0), { 0, 0, 0, 0, 0, 0, 0x12, 0x12, 0x34, 0x34, 0x56, 0x56, 0, 0, 0, 0, 0, 0 } }, {},
          { 0x56, 0x34, 0x12 } },
    };
    for (const Case& c : cases)
    {
        WriteTestPng(path, w, h, c.depth, c.colourType, PNG_INTERLACE_NONE, c.rows, c.palette);
        CDib24 image(w, h);
        // Differs from each expected byte, so a pixel left unread fails the case.
        FillSolid(image, 0xEE, 0xEE, 0xEE);
        PngIo io;
        ASSERT_TRUE(ReadFile(path, image, io)) << c.name << ": " << io.m_szError;
        const BYTE* p = image.GetPixelAddress(1, 1);
        EXPECT_EQ(p[0], c.expect[0]) << c.name;
        EXPECT_EQ(p[1], c.expect[1]) << c.name;
        EXPECT_EQ(p[2], c.expect[2]) << c.name;
    }
    DeleteFileA(path.c_str());
}

TEST(PngIoTest, APngOfAnotherSizeIsRefusedWithText)
{
    const std::string path = TempPath("size.png");
    CDib24 image(5, 3);
    FillPattern(image);
    ASSERT_TRUE(WritePngFile(path, image));
    for (int s = 0; s < 2; ++s)
    {
        // Against the 5 x 3 file, first one column too narrow, then one row too tall: each
        // dimension has to be checked by itself.
        CDib24 other(s == 0 ? 4 : 5, s == 0 ? 3 : 4);
        FillSolid(other, 0x33, 0x33, 0x33);
        PngIo io;
        EXPECT_FALSE(ReadFile(path, other, io));
        EXPECT_NE(io.m_szError[0], 0);
        // The refusal has to come before pixels are stored, so the target keeps its fill.
        EXPECT_EQ(other.GetPixelAddress(0, 0)[0], 0x33);
    }
    DeleteFileA(path.c_str());
}

TEST(PngIoTest, CorruptOrTruncatedPngGivesFalseWithText)
{
    const std::string good = TempPath("good.png"), bad = TempPath("bad.png");
    CDib24 image(16, 9);
    FillPattern(image);
    ASSERT_TRUE(WritePngFile(good, image));
    const std::vector<unsigned char> data = ReadAll(good);
    size_t idat = 0;
    // Starts behind the 8-byte signature. The offset found is that of the type name, so the
    // chunk's data begins 4 bytes later.
    for (size_t i = 8; i + 4 < data.size(); ++i)
        if (memcmp(&data[i], "IDAT", 4) == 0)
        {
            idat = i;
            break;
        }
    // Zero means that the name wasn't found, and the cuts below would then fall in the wrong
    // place.
    ASSERT_GT(idat, 0u);

    std::vector<std::vector<unsigned char>> damaged;
    // 20 bytes are the signature, the length and type of IHDR and 4 of its 13 data bytes.
    damaged.push_back(std::vector<unsigned char>(data.begin(), data.begin() + 20));    // inside IHDR
    // Keeps the type name and the first 6 bytes of compressed data.
    damaged.push_back(std::vector<unsigned char>(data.begin(), data.begin() + idat + 10));  // inside IDAT
    damaged.push_back(data);
    // The fifth data byte. The XOR is sure to change it, and the stored checksum stays as it was.
    damaged.back()[idat + 8] ^= 0x55;                                                    // IDAT CRC breaks
    damaged.push_back(data);
    damaged.back()[1] = 'X';                                                             // signature
    damaged.push_back(std::vector<unsigned char>());                                     // empty file
    for (size_t i = 0; i < damaged.size(); ++i)
    {
        WriteAll(bad, damaged[i]);
        CDib24 back(16, 9);
        PngIo io;
        EXPECT_FALSE(ReadFile(bad, back, io)) << "case " << i;
        EXPECT_GT(strlen(io.m_szError), 0u) << "case " << i;
        EXPECT_LT(strlen(io.m_szError), 256u);
    }
    DeleteFileA(good.c_str());
    DeleteFileA(bad.c_str());
}

TEST(PngIoTest, MissingImageFileOrStreamFails)
{
    const std::string path = TempPath("missing.png");
    CDib24 image(2, 2);
    CDib24 none(0, 0);
    // Not opened at all, which must fail like a null stream.
    RawFile closed;
    PngIo io;
    EXPECT_FALSE(io.ReadPng(nullptr, &closed));
    EXPECT_FALSE(io.ReadPng(&image, nullptr));
    EXPECT_FALSE(io.ReadPng(&image, &closed));
    EXPECT_FALSE(io.WritePng(&image, nullptr));
    EXPECT_FALSE(io.WritePng(nullptr, &closed));
    // The same object has just failed several reads, so this also shows that a failed save puts in
    // its own text.
    EXPECT_STREQ(io.m_szError, "Error saving PNG file");

    RawFile f;
    ASSERT_TRUE(f.OpenWrite(path.c_str()));
    // The stream is open and writable here, so the image without pixels is the one reason to fail.
    // Opening it also created the file that is opened for reading below.
    EXPECT_FALSE(io.WritePng(&none, &f));
    f.Close();

    // A stream that refuses writes (read-only here, a full disk in life) fails the save.
    ASSERT_TRUE(f.OpenRead(path.c_str()));
    EXPECT_FALSE(io.WritePng(&image, &f));
    EXPECT_STREQ(io.m_szError, "Error saving PNG file");
    f.Close();
    DeleteFileA(path.c_str());
}

TEST(PngIoTest, AnIndependentDecoderReadsOurPngAndWeReadItsPngs)
{
    if (!HostCommandsAvailable())
        GTEST_SKIP() << "no host Python here";
    const std::string ours = TempPath("ours.png");
    CDib24 image(7, 3);
    FillPattern(image);
    ASSERT_TRUE(WritePngFile(ours, image));
    std::string out;
    // The script prints mode and size on one line, then red, green and blue of each pixel row by
    // row, the order in which the loop below takes them.
    const std::string decode = "/usr/bin/python3 -c " + ShellQuote(
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1])\n"
        "print(im.mode, im.size[0], im.size[1])\n"
        "print(' '.join('%d %d %d' % im.getpixel((x, y)) for y in range(im.size[1]) for x in range(im.size[0])))\n")
        + " " + ShellQuote(HostPathOf(ours));
    ASSERT_EQ(RunHostCommand(decode.c_str(), &out), 0) << out;
    std::istringstream in(out);
    std::string mode;
    int w = 0, h = 0;
    in >> mode >> w >> h;
    // Neither a palette nor an alpha channel may have been written.
    EXPECT_EQ(mode, "RGB");
    ASSERT_EQ(w, 7);
    ASSERT_EQ(h, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
        {
            int r, g, b;
            in >> r >> g >> b;
            const BYTE* p = image.GetPixelAddress(x, y);
            ASSERT_EQ(r, p[2]) << x << "," << y;
            ASSERT_EQ(g, p[1]) << x << "," << y;
            ASSERT_EQ(b, p[0]) << x << "," << y;
        }

    // PIL writes palette, grey, alpha and interlaced-free RGB files; each converted to RGB by
    // PIL itself gives the pixels we must read.
    const std::string dir = HostPathOf(TempPath(""));
    // quantize(5) reduces the picture to at most five colours, so the expected pixels can't come
    // from the source picture. The script therefore prints them for each image by itself, a line
    // with the name followed by 24 triples.
    const std::string encode = "/usr/bin/python3 -c " + ShellQuote(
        "import sys\n"
        "from PIL import Image\n"
        "base = sys.argv[1]\n"
        "rgb = Image.new('RGB', (6, 4))\n"
        "rgb.putdata([((x * 41) % 256, (y * 67) % 256, (x * y * 13 + 7) % 256) for y in range(4) for x in range(6)])\n"
        "images = {'p': rgb.quantize(5), 'l': rgb.convert('L'), 'rgba': rgb.convert('RGBA'), 'rgb': rgb}\n"
        "images['rgba'].putalpha(90)\n"
        "for name, im in images.items():\n"
        "    im.save(base + 'pil_' + name + '.png')\n"
        "    print(name, ' '.join('%d %d %d' % im.convert('RGB').getpixel((x, y)) for y in range(4) for x in range(6)))\n")
        + " " + ShellQuote(dir);
    ASSERT_EQ(RunHostCommand(encode.c_str(), &out), 0) << out;
    std::istringstream lines(out);
    std::string line;
    int files = 0;
    while (std::getline(lines, line))
    {
        // A stream for each line, so that a short line can't take numbers from the next one.
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        CDib24 read(6, 4);
        PngIo io;
        // Python appended the same file name to the base it was given, so TempPath has to put the
        // name at the very end of the path.
        ASSERT_TRUE(ReadFile(TempPath(("pil_" + name + ".png").c_str()), read, io)) << name << ": " << io.m_szError;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
            {
                int r, g, b;
                fields >> r >> g >> b;
                const BYTE* p = read.GetPixelAddress(x, y);
                ASSERT_EQ(r, p[2]) << name << " " << x << "," << y;
                ASSERT_EQ(g, p[1]) << name << " " << x << "," << y;
                ASSERT_EQ(b, p[0]) << name << " " << x << "," << y;
            }
        DeleteFileA(TempPath(("pil_" + name + ".png").c_str()).c_str());
        ++files;
    }
    // Palette, grey, alpha and plain RGB. Without the count, a script that printed nothing would
    // pass, because the loop would not run.
    EXPECT_EQ(files, 4);
    DeleteFileA(ours.c_str());
}
