#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include "editor/export/JpegMemoryEncoder.h"
#include "editor/export/SwfTagBuffer.h"
#include "editor/export/SwfWriter.h"
#include "tests/editor/export/ExportTestSupport.h"

using namespace exporttest;

namespace
{
struct SwfTag
{
    int code;
    unsigned long length;
    size_t body;
};

struct SwfFile
{
    bool ok = false;
    std::vector<unsigned char> bytes;
    int rectBits = 0;
    int rate = 0;
    int count = 0;
    std::vector<SwfTag> tags;

    int Id(const SwfTag& t, size_t offset = 0) const { return U16(bytes, t.body + offset); }
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const SwfTag& t : tags)
            codes.push_back(t.code);
        return codes;
    }
    int CountOf(int code) const
    {
        int n = 0;
        for (const SwfTag& t : tags)
            n += t.code == code;
        return n;
    }
};

SwfFile ReadSwf(const std::string& path)
{
    SwfFile s;
    s.bytes = ReadFileBytes(path);
    const std::vector<unsigned char>& d = s.bytes;
    if (d.size() < 12 || memcmp(d.data(), "FWS\3", 4) != 0 || U32(d, 4) != d.size())
        return s;
    s.rectBits = d[8] >> 3;
    size_t pos = 8 + (5 + 4 * s.rectBits + 7) / 8;
    s.rate = U16(d, pos);
    s.count = U16(d, pos + 2);
    pos += 4;
    while (pos + 2 <= d.size())
    {
        SwfTag t;
        const int header = U16(d, pos);
        pos += 2;
        t.code = header >> 6;
        t.length = header & 63;
        if (t.length == 63)
        {
            t.length = U32(d, pos);
            pos += 4;
        }
        t.body = pos;
        pos += t.length;
        if (pos > d.size())
            return s;
        s.tags.push_back(t);
        if (t.code == 0)
        {
            s.ok = pos == d.size();
            return s;
        }
    }
    return s;
}

std::vector<unsigned char> BytesOf(const SwfTagBuffer& buffer)
{
    return std::vector<unsigned char>(buffer.Data(), buffer.Data() + buffer.Size());
}

class SwfWriterTest : public ExportFileTest
{
protected:
    SwfWriterTest() : ExportFileTest("swf", "movie.swf") {}

    SwfFile Write(const ExportRange& range, int width = 160, int height = 120)
    {
        CDib24 frame(width, height);
        source.pFrame = &frame;
        SwfWriter writer(&source);
        result = writer.ExportSwf(path.c_str(), &frame, range);
        source.pFrame = nullptr;
        return ReadSwf(path);
    }

    bool result = false;
};
}

TEST(SwfTagBufferTest, RectOfA160By120MovieTakes13Bits)
{
    const SwfRect rect = { 0, 3200, 0, 2400 };
    EXPECT_EQ(13, SwfTagBuffer::BitsForRect(rect));
    SwfTagBuffer buffer;
    buffer.WriteRect(rect);
    // 01101 | 0 | 0110010000000 | 0 | 0100101100000, padded.
    const std::vector<unsigned char> expected = { 0x68, 0x00, 0x19, 0x00, 0x00, 0x04, 0xB0, 0x00 };
    EXPECT_EQ(expected, BytesOf(buffer));
}

TEST(SwfTagBufferTest, BitCountsAndSignedFields)
{
    EXPECT_EQ(1, SwfTagBuffer::BitsFor(0));
    EXPECT_EQ(2, SwfTagBuffer::BitsFor(1));
    EXPECT_EQ(2, SwfTagBuffer::BitsFor(-1));
    EXPECT_EQ(13, SwfTagBuffer::BitsFor(-3200));
    EXPECT_EQ(22, SwfTagBuffer::BitsFor(20 << 16));

    SwfTagBuffer buffer;
    buffer.WriteBits(-3, 4);    // 1101
    buffer.WriteBits(1, 1);     // 1
    buffer.WriteByte(0xAB);     // aligns first
    const std::vector<unsigned char> expected = { 0xD8, 0xAB };
    EXPECT_EQ(expected, BytesOf(buffer));
}

TEST(SwfTagBufferTest, ScaleOnlyMatrix)
{
    SwfTagBuffer buffer;
    const SwfMatrix matrix = { 20.0, 20.0, 0.0, 0.0, 0, 0 };
    buffer.WriteMatrix(matrix);
    // has scale, 22 bits, 0x140000 twice, no rotation, 1 translate bit with two zeros.
    std::string bits = "1" "10110";
    for (int i = 0; i < 2; ++i)
        bits += "0101000000000000000000";
    bits += "0" "00001" "0" "0";
    while (bits.size() % 8)
        bits += "0";
    std::vector<unsigned char> expected;
    for (size_t i = 0; i < bits.size(); i += 8)
        expected.push_back((unsigned char)strtol(bits.substr(i, 8).c_str(), nullptr, 2));
    EXPECT_EQ(expected, BytesOf(buffer));
}

TEST(JpegMemoryEncoderTest, GrowsPastTheFrameSizeAndKeepsTablesApart)
{
    JpegMemoryEncoder encoder;
    const unsigned char pixel[3] = { 10, 20, 30 };
    // A 1 x 1 frame: the datastream is far longer than the 3 bytes of the frame.
    ASSERT_TRUE(encoder.Encode(pixel, 3, 1, 1, 75, true)) << encoder.ErrorText();
    ASSERT_GT(encoder.ImageSize(), 100);
    const unsigned char* image = encoder.ImageData();
    EXPECT_EQ(0xFF, image[0]);
    EXPECT_EQ(0xD8, image[1]);
    EXPECT_EQ(0xFF, image[encoder.ImageSize() - 2]);
    EXPECT_EQ(0xD9, image[encoder.ImageSize() - 1]);
    // The tables-only stream: quantisation and Huffman tables, no frame header.
    const std::vector<unsigned char> tables(encoder.TablesData(), encoder.TablesData() + encoder.TablesSize());
    ASSERT_GT(tables.size(), 4u);
    EXPECT_EQ(0xD8, tables[1]);
    EXPECT_EQ(0xD9, tables.back());
    bool dqt = false, sof = false;
    for (size_t i = 0; i + 1 < tables.size(); ++i)
        if (tables[i] == 0xFF)
        {
            dqt = dqt || tables[i + 1] == 0xDB;
            sof = sof || tables[i + 1] == 0xC0;
        }
    EXPECT_TRUE(dqt);
    EXPECT_FALSE(sof);
}

TEST(JpegMemoryEncoderTest, LibraryErrorReturnsWithItsMessage)
{
    JpegMemoryEncoder encoder;
    std::vector<unsigned char> row(70000 * 3, 128);
    EXPECT_FALSE(encoder.Encode(row.data(), (long)row.size(), 70000, 1, 75, false));
    EXPECT_NE(std::string::npos, std::string(encoder.ErrorText()).find("65500")) << encoder.ErrorText();
    // The encoder stays usable after the jump back.
    EXPECT_TRUE(encoder.Encode(row.data(), (long)row.size(), 8, 1, 75, false));
}

TEST_F(SwfWriterTest, HeaderFrameSizeRateAndCount)
{
    SwfFile s = Write(MakeRange({ { 3, 0, 0, 0 }, { 3, 0, 0, 0 } }, 30, true, false));
    ASSERT_TRUE(result);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(13, s.rectBits);
    const unsigned char rect[8] = { 0x68, 0x00, 0x19, 0x00, 0x00, 0x04, 0xB0, 0x00 };
    EXPECT_EQ(0, memcmp(&s.bytes[8], rect, 8));
    EXPECT_EQ(0x1E00, s.rate);
    EXPECT_EQ(6, s.count);
    ASSERT_GE(s.tags.size(), 2u);
    EXPECT_EQ(43, s.tags[0].code);
    EXPECT_EQ(0, memcmp(&s.bytes[s.tags[0].body], "Created by Velquandrix", 23));
    EXPECT_EQ(23u, s.tags[0].length);
    EXPECT_EQ(9, s.tags[1].code);
    EXPECT_EQ(3u, s.tags[1].length);
}

TEST_F(SwfWriterTest, TwoSequencesOfThreeFramesGiveTheIdsAndTables)
{
    SwfFile s = Write(MakeRange({ { 3, 0, 0, 0 }, { 3, 0, 0, 0 } }, 30, true, false));
    ASSERT_TRUE(s.ok);
    std::vector<int> bitmaps, shapes, fills, placed, tablesBefore;
    int pendingTables = 0;
    for (const SwfTag& t : s.tags)
    {
        if (t.code == SwfWriter::TagJpegTables)
            pendingTables = 1;
        if (t.code == SwfWriter::TagDefineBits)
        {
            bitmaps.push_back(s.Id(t));
            if (pendingTables)
                tablesBefore.push_back(s.Id(t));
            pendingTables = 0;
        }
        if (t.code == SwfWriter::TagDefineShape)
        {
            shapes.push_back(s.Id(t));
            fills.push_back(s.Id(t, 2 + 8 + 2));    // behind the id, the RECT, count and type
        }
        if (t.code == SwfWriter::TagPlaceObject2)
            placed.push_back(s.Id(t, 3));
    }
    EXPECT_EQ(std::vector<int>({ 1, 3, 5, 7, 9, 11 }), bitmaps);
    EXPECT_EQ(std::vector<int>({ 2, 4, 6, 8, 10, 12 }), shapes);
    EXPECT_EQ(bitmaps, fills);
    EXPECT_EQ(shapes, placed);
    EXPECT_EQ(std::vector<int>({ 1, 7 }), tablesBefore);
    EXPECT_EQ(2, s.CountOf(SwfWriter::TagJpegTables));
    EXPECT_EQ(6, s.CountOf(SwfWriter::TagShowFrame));
    EXPECT_EQ(0, s.CountOf(SwfWriter::TagDoAction));
    // Each frame: [tables] bits, shape, remove, place, show.
    const std::vector<int> firstFrame = { 43, 9, 8, 6, 2, 28, 26, 1, 6, 2, 28, 26, 1 };
    std::vector<int> codes = s.Codes();
    EXPECT_EQ(firstFrame, std::vector<int>(codes.begin(), codes.begin() + firstFrame.size()));
    EXPECT_EQ(0, codes.back());
}

TEST_F(SwfWriterTest, StopActionOnlyWithoutAutoReplay)
{
    SwfFile s = Write(MakeRange({ { 3, 0, 0, 0 } }, 30, false, false));
    ASSERT_TRUE(result);
    ASSERT_TRUE(s.ok);
    ASSERT_GE(s.tags.size(), 2u);
    const SwfTag& action = s.tags[s.tags.size() - 2];
    ASSERT_EQ(SwfWriter::TagDoAction, action.code);
    ASSERT_EQ(2u, action.length);
    EXPECT_EQ(0x07, s.bytes[action.body]);
    EXPECT_EQ(0x00, s.bytes[action.body + 1]);
    EXPECT_EQ(1, s.CountOf(SwfWriter::TagDoAction));
}

TEST_F(SwfWriterTest, ReversePassPlacesTheShapesBackwardsOnceEach)
{
    SwfFile s = Write(MakeRange({ { 3, 2, 0, 1 }, { 3, 0, 0, 0 } }, 12, true, true));
    ASSERT_TRUE(result);
    ASSERT_TRUE(s.ok);
    // Forward: the first frame shows 3 times and frame 2 twice; the reverse pass once each.
    EXPECT_EQ(9 + 6, s.count);
    EXPECT_EQ(15, s.CountOf(SwfWriter::TagShowFrame));
    EXPECT_EQ(0x0C00, s.rate);
    std::vector<int> placed;
    size_t lastDefinition = 0;
    for (size_t i = 0; i < s.tags.size(); ++i)
    {
        if (s.tags[i].code == SwfWriter::TagDefineShape)
            lastDefinition = i;
    }
    for (size_t i = lastDefinition + 1; i < s.tags.size(); ++i)
    {
        const SwfTag& t = s.tags[i];
        if (t.code == SwfWriter::TagPlaceObject2)
        {
            placed.push_back(s.Id(t, 3));
            EXPECT_EQ(SwfWriter::TagRemoveObject2, s.tags[i - 1].code);
            EXPECT_EQ(SwfWriter::TagShowFrame, s.tags[i + 1].code);
        }
    }
    EXPECT_EQ(std::vector<int>({ 12, 12, 10, 8, 6, 4, 2 }), placed);
    // Rendering happens in the forward pass only.
    EXPECT_EQ(6u, source.calls.size());
}

TEST_F(SwfWriterTest, HoldsBecomeShowFrameTagsAndANegativeHoldShowsNone)
{
    SwfFile s = Write(MakeRange({ { 5, 3, 1, -1 } }, 30, true, false), 16, 16);
    ASSERT_TRUE(s.ok);
    std::vector<int> shows;
    int run = -1;
    for (const SwfTag& t : s.tags)
    {
        if (t.code == SwfWriter::TagPlaceObject2)
        {
            if (run >= 0)
                shows.push_back(run);
            run = 0;
        }
        if (t.code == SwfWriter::TagShowFrame)
            ++run;
    }
    shows.push_back(run);
    EXPECT_EQ(std::vector<int>({ 4, 1, 2, 1, 0 }), shows);
    EXPECT_EQ(8, s.count);
}

TEST_F(SwfWriterTest, RefusalsAndFailuresComeWithAText)
{
    CDib24 frame(8, 8);
    SwfWriter writer(&source);

    EXPECT_FALSE(writer.ExportSwf(path.c_str(), nullptr, MakeRange({ { 3, 0, 0, 0 } }, 30, true, false)));
    EXPECT_EQ("Can't open SWF for writing", source.errorText);

    source.errorText = "(not set)";
    EXPECT_FALSE(writer.ExportSwf((dir + "\\missing\\movie.swf").c_str(), &frame,
                                  MakeRange({ { 3, 0, 0, 0 } }, 30, true, false)));
    EXPECT_EQ("Can't open SWF for writing", source.errorText);

    // Bitmap and shape ids of frame 32768 would pass 65535.
    source.errorText = "(not set)";
    EXPECT_FALSE(writer.ExportSwf(path.c_str(), &frame, MakeRange({ { 32000, 0, 0, 0 }, { 768, 0, 0, 0 } }, 30, true, false)));
    EXPECT_NE(std::string::npos, source.errorText.find("Too many frames")) << source.errorText;
    EXPECT_TRUE(source.calls.empty());
    EXPECT_FALSE(FileExists(path));

    // A device that takes no byte.
    source.errorText = "(not set)";
    EXPECT_FALSE(writer.ExportSwf("Z:\\dev\\full", &frame, MakeRange({ { 3, 0, 0, 0 } }, 30, true, false)));
    EXPECT_EQ("Error writing the SWF file", source.errorText);
}

TEST_F(SwfWriterTest, AtMostTheLargestIdsAreAccepted)
{
    // 32767 frames of 1 x 1: ids up to 65534; only the bookkeeping is checked.
    SwfFile s = Write(MakeRange({ { 32767, -1, -1, -1 } }, 30, true, false), 1, 1);
    ASSERT_TRUE(result) << source.errorText;
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(65534, s.Id(s.tags[s.tags.size() - 2], 3));
    EXPECT_EQ(32764, s.count);     // the first, middle and last frame hold -1
}

// The tag stream through an independent parser: every bitmap decodes to the frame we
// drew within JPEG tolerance, and every shape is the frame rectangle filled with it.
TEST_F(SwfWriterTest, IndependentParserReadsTheMovie)
{
    const int width = 48, height = 40;
    SwfFile s = Write(MakeRange({ { 3, 1, 0, 0 }, { 3, 0, 0, 0 } }, 25, false, true), width, height);
    ASSERT_TRUE(result);
    ASSERT_TRUE(s.ok);

    std::string output;
    ASSERT_EQ(0, RunReader("swf_parse.py", path, dir, &output)) << output;
    for (const char* fact : { "\"signature\": \"FWS\"", "\"version\": 3", "\"rect\": [0, 960, 0, 800]",
                              "\"rate\": 6400", "\"count\": 13", "\"trailing\": 0", "\"label\": \"Created by Velquandrix\"",
                              "\"bytes\": \"000000\"", "\"bytes\": \"0700\"", "\"matrix\": {\"scale\": [20.0, 20.0], \"translate\": [0, 0]}",
                              "\"edges\": [[960, 0, 11], [0, 800, 11], [-960, 0, 11], [0, -800, 11]]",
                              "\"records\": [{\"fill1\": 1}, \"end\"]", "\"padded_length\": true" })
        EXPECT_NE(std::string::npos, output.find(fact)) << fact << "\n" << output;
    // Every bitmap is a baseline JPEG at quality 75 (DC steps 8 and 9 of the standard tables).
    auto occurrences = [&output](const std::string& fact) {
        int n = 0;
        for (size_t at = output.find(fact); at != std::string::npos; at = output.find(fact, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(6, occurrences("\"dc_quant\": [8, 9], \"baseline\": true")) << output;
    const size_t fileSize = s.bytes.size();
    EXPECT_NE(std::string::npos, output.find("\"file_size\": " + std::to_string(fileSize)));
    EXPECT_NE(std::string::npos, output.find("\"length\": " + std::to_string(fileSize)));

    for (int i = 0; i < 6; ++i)
    {
        const int seq = 10 + i / 3, frame = i % 3;
        const std::vector<unsigned char> decoded = ReadFileBytes(dir + "\\bitmap_" + std::to_string(2 * i + 1) + ".rgb");
        const std::vector<unsigned char> expected = ExpectedRgb24(width, height, seq, frame);
        ASSERT_EQ(expected.size(), decoded.size()) << "bitmap " << 2 * i + 1;
        long total = 0;
        int worst = 0;
        for (size_t k = 0; k < expected.size(); ++k)
        {
            const int diff = abs((int)expected[k] - (int)decoded[k]);
            total += diff;
            worst = diff > worst ? diff : worst;
        }
        EXPECT_LT((double)total / expected.size(), 4.0) << "bitmap " << 2 * i + 1;
        EXPECT_LT(worst, 64) << "bitmap " << 2 * i + 1;
    }
}

TEST_F(SwfWriterTest, OnePixelFramesCompressAndDecode)
{
    SwfFile s = Write(MakeRange({ { 3, 0, 0, 0 } }, 30, true, false), 1, 1);
    ASSERT_TRUE(result) << source.errorText;
    ASSERT_TRUE(s.ok);
    std::string output;
    ASSERT_EQ(0, RunReader("swf_parse.py", path, dir, &output)) << output;
    EXPECT_NE(std::string::npos, output.find("\"size\": [1, 1]")) << output;
    const std::vector<unsigned char> decoded = ReadFileBytes(dir + "\\bitmap_5.rgb");
    const std::vector<unsigned char> expected = ExpectedRgb24(1, 1, 10, 2);
    ASSERT_EQ(3u, decoded.size());
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(expected[k], decoded[k], 6);
}
