/*
 * Reads small PNG files through RawFile and PngIo into a CDib24 and compares every pixel with one
 * table of colours. Each fixture is written to a temporary file with four extra bytes behind the
 * PNG, so the tests can tell where reading stops. The second test feeds a damaged file and
 * pictures of the wrong size, which must fail and leave an error text.
 */
#include "PlayerTestSupport.h"

#include "engine/CDib24.h"
#include "engine/PngIo.h"
#include "engine/RawFile.h"

#include <string>
#include <vector>

// The player reads pictures with its own reduced libpng (no writer) and size-optimised code,
// so the reading path is checked again in this build. The fixtures were written by an
// independent encoder: a 3 x 2 RGB picture and the same picture as a 4-bit palette PNG.
namespace
{
const unsigned char kRgbPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0x12, 0x16, 0xF1,
    0x4D, 0x00, 0x00, 0x00, 0x17, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xC0,
    0x00, 0xC1, 0x5C, 0x22, 0x72, 0x27, 0x52, 0x8C, 0x18, 0x99, 0x98, 0x01, 0x36, 0x29, 0x04, 0x9E,
    0xA6, 0xB6, 0xD7, 0x50, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
};
const unsigned char kPalettePng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x04, 0x03, 0x00, 0x00, 0x00, 0x6F, 0x5A, 0x7B,
    0x29, 0x00, 0x00, 0x00, 0x12, 0x50, 0x4C, 0x54, 0x45, 0x00, 0xFF, 0x00, 0xC8, 0x64, 0x32, 0x0A,
    0x14, 0x1E, 0x01, 0x02, 0x03, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x21, 0x3F, 0x93, 0x6A, 0x00,
    0x00, 0x00, 0x0E, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x70, 0x08, 0x60, 0x50, 0x34, 0x00,
    0x00, 0x02, 0xF8, 0x00, 0xE2, 0x60, 0x43, 0xA2, 0xEF, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E,
    0x44, 0xAE, 0x42, 0x60, 0x82,
};
// Red, green, blue of the six pixels, rows from the top.
const int kExpected[6][3] = { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 10, 20, 30 }, { 200, 100, 50 }, { 1, 2, 3 } };

// Works on a copy, so the shared arrays stay intact when a damaged file is asked for. The caller
// deletes the file at the returned path. A failed write is reported here but does not end the
// test; opening the file does that.
std::string WriteFixture(const char* name, const unsigned char* data, size_t size, bool damage)
{
    std::string path = playertest::TempPath(name);
    std::vector<unsigned char> bytes(data, data + size);
    if (damage)
        bytes[size - 20] ^= 0x40;  // inside the last IDAT: its CRC no longer matches
    // Added after the damage, so that size - 20 counts from the end of the PNG itself. The final
    // IEND chunk takes 12 bytes and the CRC before it 4, which puts the flipped bit in the last
    // four data bytes.
    bytes.insert(bytes.end(), { 'T', 'A', 'I', 'L' });
    EXPECT_TRUE(playertest::WriteFileBytes(path, bytes.data(), bytes.size())) << path;
    return path;
}
}

TEST(PlayerPngReadTest, ReadsRgbAndPalettePicturesUpToIend)
{
    const struct
    {
        const char* name;
        const unsigned char* data;
        size_t size;
    } files[] = { { "rgb.png", kRgbPng, sizeof(kRgbPng) }, { "palette.png", kPalettePng, sizeof(kPalettePng) } };
    for (const auto& file : files)
    {
        // Both files hold the same picture, so one table of expected colours serves the RGB and
        // the palette path.
        const std::string path = WriteFixture(file.name, file.data, file.size, false);
        RawFile f;
        ASSERT_TRUE(f.OpenRead(path.c_str()));
        CDib24 image(3, 2);
        PngIo io;
        ASSERT_TRUE(io.ReadPng(&image, &f)) << file.name << ": " << io.m_szError;
        // Pixels are numbered along the rows: 4 is column 1 of row 1 and must be 200, 100, 50.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(image.GetPixelColor(i % 3, i / 3), RGB(kExpected[i][0], kExpected[i][1], kExpected[i][2]))
                << file.name << " pixel " << i;
        // The position must be right behind IEND, not at the end of the file four bytes later, so
        // that data following a picture in the same file can still be read.
        EXPECT_EQ(f.Tell(), (long)file.size);
        // Closed before deleting, as Windows may refuse to delete a file that is still open.
        f.Close();
        DeleteFileA(path.c_str());
    }
}

TEST(PlayerPngReadTest, DamagedOrMisfittingPngIsRefusedWithText)
{
    const std::string damaged = WriteFixture("damaged.png", kRgbPng, sizeof(kRgbPng), true);
    const std::string good = WriteFixture("good.png", kRgbPng, sizeof(kRgbPng), false);
    struct
    {
        const std::string* path;
        int w, h;
    } cases[] = { { &damaged, 3, 2 }, { &good, 2, 3 }, { &good, 4, 2 } };
    for (const auto& c : cases)
    {
        RawFile f;
        ASSERT_TRUE(f.OpenRead(c.path->c_str()));
        CDib24 image(c.w, c.h);
        PngIo io;
        EXPECT_FALSE(io.ReadPng(&image, &f));
        EXPECT_NE(io.m_szError[0], 0);
    }
    DeleteFileA(damaged.c_str());
    DeleteFileA(good.c_str());
}
