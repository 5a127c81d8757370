// Files we write, read by an independent decoder (PIL on the host), and files PIL
// writes, read by us.
#include "imaging/CWorkBitmap.h"
#include "imaging/ImagingConst.h"
#include "ImagingTestSupport.h"
#include <gtest/gtest.h>

using namespace imgtest;

namespace
{
// Tells whether the host can run Python with PIL, probing once per process: state is -1 until the
// first call, then 0 or 1. A failed probe is remembered too, so later callers get the same answer
// without starting Python again.
bool PythonWithPil()
{
    static int state = -1;
    if (state < 0)
    {
        std::string out;
        // The && chain stops at the first failure, so Python is not started where host commands
        // are unavailable. Its bool result is stored as 0 or 1, which ends the negative state
        // either way.
        state = HostCommandsAvailable() && RunPython("import PIL\nprint('pil')\n", &out) == 0 &&
                out.find("pil") != std::string::npos;
    }
    return state == 1;
}

// The fixture picture PIL draws: 37 x 23, so rows need padding in most formats.
const char* kPilPicture =
    "from PIL import Image\n"
    "import struct, sys\n"
    "W, H = 37, 23\n"
    "def picture():\n"
    "    im = Image.new('RGB', (W, H))\n"
    "    im.putdata([((x * 7) % 256, (y * 11) % 256, (x * y) % 256) for y in range(H) for x in range(W)])\n"
    "    return im\n";
}

// Pins down what callers of the host helpers rely on: the exit status comes back unchanged, and
// both output streams land in one string.
TEST(PilInteropTest, HostCommandsRunAndReportTheirStatus)
{
    if (!HostCommandsAvailable())
        GTEST_SKIP() << "not under Wine";
    std::string out;
    EXPECT_EQ(0, RunHostCommand("echo hello; echo there 1>&2", &out));
    EXPECT_EQ("hello\nthere\n", out);
    // A null output pointer has to work for callers that want the status alone.
    EXPECT_EQ(3, RunHostCommand("exit 3", nullptr));
    EXPECT_EQ("it's", [] {
        std::string o;
        // An apostrophe would close a single-quoted shell word, so it is the character that shows
        // whether the quoting holds. printf %s adds no newline, which keeps the comparison exact.
        RunHostCommand(("printf %s " + ShellQuote("it's")).c_str(), &o);
        return o;
    }());
}

// Works in two passes: the first saves every case and appends its decoding steps to one script,
// the second compares the raw pixels the script left beside each file. The script runs once for
// all ten files.
TEST(PilInteropTest, PilReadsWhatWeWrite)
{
    if (!PythonWithPil())
        GTEST_SKIP() << "no Python with PIL on the host";
    struct Case
    {
        const char* name;
        int format;
        int bits;
        // Such a case is reduced to 8 bits with a fixed palette before its reference is taken, so
        // the colour loss of that step is not charged to the file format.
        bool paletted;
        // Largest difference allowed in any colour byte: 0 for the lossless cases, 16 for JPEG.
        int tolerance;
    };
    const Case cases[] = {
        { "ours24.png", FILE_FORMAT_PNG, 24, false, 0 },   { "ours8.png", FILE_FORMAT_PNG, 8, true, 0 },
        { "ours.jpg", FILE_FORMAT_JPEG, 24, false, 16 },    { "ours.gif", FILE_FORMAT_GIF, 8, true, 0 },
        { "ours24.tif", FILE_FORMAT_TIFF, 24, false, 0 },   { "ours8.tif", FILE_FORMAT_TIFF, 8, true, 0 },
        { "ours24.tga", FILE_FORMAT_TARGA, 24, false, 0 },  { "ours8.tga", FILE_FORMAT_TARGA, 8, true, 0 },
        { "ours24.bmp", FILE_FORMAT_BMP, 24, false, 0 },    { "ours8.bmp", FILE_FORMAT_BMP, 8, true, 0 },
    };
    std::string script = "from PIL import Image\n";
    std::vector<Bytes> expected;
    for (const Case& c : cases)
    {
        CWorkBitmap bmp;
        // The lossy format gets its own picture and size. The others use 45 x 31, where a 24-bit
        // row takes 135 bytes and needs one more to reach a multiple of four, so a mistake in row
        // padding would shift pixels.
        if (c.format == FILE_FORMAT_JPEG)
            MakeSmooth(bmp, 48, 40);
        else
            MakePattern(bmp, 45, 31);
        if (c.paletted)
            bmp.ColorRes(8, CRF_FIXED_PALETTE | CRF_FLOYD_STEIN_DITHERING);
        // Has to follow ColorRes: taken earlier, the reference would hold colours that the 8-bit
        // file does not contain.
        expected.push_back(Pixels24(bmp));
        std::string path = TempPath(c.name);
        ASSERT_EQ(IMG_SUCCESS, Save(bmp, path, c.format, c.bits)) << c.name;
        std::string host = HostPathOf(path);
        // PIL opens files lazily, so load() forces the decoding. The printed line feeds the format
        // checks at the end of the test, and convert('RGB') expands palettes, so each .rgb file
        // holds three bytes per pixel without row padding.
        script += "im = Image.open(" + PyString(host) + ")\n"
                  "im.load()\n"
                  "print(" + PyString(c.name) + ", im.format, im.mode, im.size[0], im.size[1])\n"
                  "open(" + PyString(host + ".rgb") + ", 'wb').write(im.convert('RGB').tobytes())\n";
    }
    std::string out;
    ASSERT_EQ(0, RunPython(script, &out)) << out;
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Bytes decoded = RgbToBgr(ReadBytes(TempPath(c.name) + ".rgb"));
        // The lengths must agree before bytes are compared pairwise; for 45 x 31 PIL's side has 45
        // * 31 * 3 = 4185 bytes.
        ASSERT_EQ(expected[i].size(), decoded.size()) << out;
        EXPECT_LE(MaxDifference(expected[i], decoded), c.tolerance);
    }
    // The formats PIL saw, and palette files stayed palette files.
    EXPECT_NE(std::string::npos, out.find("ours8.png PNG P 45 31"));
    EXPECT_NE(std::string::npos, out.find("ours24.png PNG RGB 45 31"));
    EXPECT_NE(std::string::npos, out.find("ours.gif GIF P 45 31"));
    EXPECT_NE(std::string::npos, out.find("ours.jpg JPEG RGB 48 40"));
}

// The opposite direction: one script lets Python write each file together with a .rgb reference,
// then each file is loaded here and compared with its reference.
TEST(PilInteropTest, WeReadWhatPilWrites)
{
    if (!PythonWithPil())
        GTEST_SKIP() << "no Python with PIL on the host";
    struct Case
    {
        const char* name;
        const char* make;   // Python that saves picture p (already made) to path f
        int tolerance;
    };
    // Most entries let PIL's own writer do the work, but rgb16.png and the top-down bitmaps are
    // assembled byte by byte. The negative height -H marks a bitmap whose first stored row is the
    // top one. For W = 37 the 24-bit stride is (111 + 3) & ~3 = 112, one padding byte per row.
    const Case cases[] = {
        { "progressive.jpg", "p.save(f, quality=92, progressive=True)", 3 },
        { "grey.jpg", "p.convert('L').save(f, quality=92)", 3 },
        { "palette.png", "p.convert('P', palette=Image.ADAPTIVE, colors=50).save(f)", 0 },
        { "grey.png", "p.convert('L').save(f)", 0 },
        { "bilevel.png", "p.convert('1').save(f)", 0 },
        { "alpha.png", "q = p.copy(); q.putalpha(Image.linear_gradient('L').resize(p.size)); q.save(f)", 0 },
        { "grey16.png",
          "q = Image.new('I;16', p.size); q.putdata([(x * 1500 + y * 997) % 65536 for y in range(H) for x in range(W)]);"
          " q.save(f); expected = Image.new('L', p.size);"
          " expected.putdata([((x * 1500 + y * 997) % 65536) >> 8 for y in range(H) for x in range(W)])",
          0 },
        // 16-bit samples r*257+100, g*257, b*257, which we read by their high bytes.
        { "rgb16.png",
          "import zlib\n"
          "    rows = b''.join(b'\\0' + b''.join(struct.pack('>HHH', r * 257 + 100, g * 257, b * 257) for (r, g, b) in "
          "[p.getpixel((x, y)) for x in range(W)]) for y in range(H))\n"
          "    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)\n"
          "    open(f, 'wb').write(b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 16, 2, 0, 0, 0)) + "
          "chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))",
          1 },
        { "bottomup.bmp", "p.save(f)", 0 },
        { "palette.bmp", "p.convert('P').save(f)", 0 },
        { "rgba32.bmp", "q = p.copy(); q.putalpha(200); q.save(f)", 0 },
        { "topdown.bmp",
          "stride = (W * 3 + 3) & ~3\n"
          "    body = b''.join(b''.join(bytes((b, g, r)) for (r, g, b) in [p.getpixel((x, y)) for x in range(W)]) + "
          "b'\\0' * (stride - W * 3) for y in range(H))\n"
          "    open(f, 'wb').write(b'BM' + struct.pack('<IHHI', 54 + len(body), 0, 0, 54) + "
          "struct.pack('<IiiHHIIiiII', 40, W, -H, 1, 24, 0, len(body), 2835, 2835, 0, 0) + body)",
          0 },
        { "topdown32.bmp",
          "body = b''.join(bytes((b, g, r, 255)) for y in range(H) for (r, g, b) in [p.getpixel((x, y)) for x in range(W)])\n"
          "    open(f, 'wb').write(b'BM' + struct.pack('<IHHI', 54 + len(body), 0, 0, 54) + "
          "struct.pack('<IiiHHIIiiII', 40, W, -H, 1, 32, 0, len(body), 2835, 2835, 0, 0) + body)",
          0 },
        { "plain.tif", "p.save(f)", 0 },
        { "lzw.tif", "p.save(f, compression='tiff_lzw')", 0 },
        { "deflate.tif", "p.save(f, compression='tiff_adobe_deflate')", 0 },
        { "packbits.tif", "p.save(f, compression='packbits')", 0 },
        { "grey_lzw.tif", "p.convert('L').save(f, compression='tiff_lzw')", 0 },
        { "palette.tif", "p.convert('P', palette=Image.ADAPTIVE, colors=40).save(f)", 0 },
        { "interlaced.gif", "p.convert('P', palette=Image.ADAPTIVE, colors=64).save(f, interlace=True)", 0 },
        { "plain.gif", "p.convert('P', palette=Image.ADAPTIVE, colors=7).save(f, interlace=False)", 0 },
        { "plain.tga", "p.save(f)", 0 },
        { "rle.tga", "p.save(f, compression='tga_rle')", 0 },
        { "palette_rle.tga", "p.convert('P').save(f, compression='tga_rle')", 0 },
        { "grey.tga", "p.convert('L').save(f)", 0 },
    };
    std::string script = kPilPicture;
    for (const Case& c : cases)
    {
        std::string host = HostPathOf(TempPath(c.name));
        // Each case redefines make() and calls it at once, so p, f and expected start fresh. Only
        // the first line of c.make gets its indentation here; further lines in the table carry
        // their own four spaces. Unless the case sets expected, PIL reads its own file back, so
        // JPEG loss is in the reference too. grey16.png sets it to the high byte: at x = 1, y = 1
        // the sample 2497 gives 9.
        script += "def make():\n"
                  "    p = picture()\n"
                  "    f = " + PyString(host) + "\n"
                  "    expected = None\n"
                  "    " + std::string(c.make) + "\n"
                  "    if expected is None:\n"
                  "        expected = Image.open(f)\n"
                  "    open(f + '.rgb', 'wb').write(expected.convert('RGB').tobytes())\n"
                  "make()\n";
    }
    script += "print('done')\n";
    std::string out;
    ASSERT_EQ(0, RunPython(script, &out)) << out;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string path = TempPath(c.name);
        Bytes expected = RgbToBgr(ReadBytes(path + ".rgb"));
        ASSERT_FALSE(expected.empty()) << out;
        CWorkBitmap bmp;
        // Asking for 24 bits brings grey, bilevel, palette and alpha files to the same layout, so
        // a single comparison serves every case.
        ASSERT_EQ(IMG_SUCCESS, Load(bmp, path, 24));
        EXPECT_EQ(24, bmp.GetBitsPerPixel());
        EXPECT_EQ(37, bmp.GetWidth());
        EXPECT_EQ(23, bmp.GetHeight());
        Bytes got = Pixels24(bmp);
        ASSERT_EQ(expected.size(), got.size());
        EXPECT_LE(MaxDifference(expected, got), c.tolerance);
    }
}
