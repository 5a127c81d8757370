#include <gtest/gtest.h>

#include <limits.h>

#include "editor/export/CGifEncoder.h"
#include "editor/export/ExportRange.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"
#include "tests/editor/export/ExportTestSupport.h"

using namespace exporttest;

namespace
{
// A document of three sequences (frames 4, 5, 6 with distinct holds), sequence 1 current.
class ExportRangeDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
        {
            Sequence* seq = new Sequence;
            seq->m_nFrames = 4 + i;
            seq->m_nHoldStart = i;
            seq->m_nHoldMiddle = 10 + i;
            seq->m_nHoldEnd = 20 + i;
            doc.m_pSequences[i] = seq;
        }
        doc.m_nSequences = 3;
        doc.m_nCurrentSequence = 1;
        doc.m_nFramesPerSec = 20;
        doc.m_bLoop = 0;
        doc.m_bReturn = 1;
        saved = g_engineHost.pDocument;
        g_engineHost.pDocument = &doc;
    }
    void TearDown() override
    {
        g_engineHost.pDocument = saved;
        doc.FreeContents();
    }

    MorphDocument doc;
    MorphDocument* saved = nullptr;
};
}

TEST_F(ExportRangeDocumentTest, AllOrOnlyTheCurrentSequence)
{
    ExportRange range;
    ASSERT_TRUE(range.FromDocument(&doc, true));
    ASSERT_EQ(3, range.m_nSequences);
    EXPECT_EQ(15, range.TotalFrames());
    EXPECT_EQ(2, range.m_Sequences[2].nIndex);
    EXPECT_EQ(22, range.m_Sequences[2].nHoldEnd);
    EXPECT_EQ(20, range.m_nFramesPerSec);
    EXPECT_FALSE(range.m_bLoop);
    EXPECT_TRUE(range.m_bReturn);

    ASSERT_TRUE(range.FromDocument(&doc, false));
    ASSERT_EQ(1, range.m_nSequences);
    EXPECT_EQ(1, range.m_Sequences[0].nIndex);
    EXPECT_EQ(5, range.m_Sequences[0].nFrames);

    // Values that could come from a file: a rate of 0, a current index out of range.
    doc.m_nFramesPerSec = 0;
    doc.m_nCurrentSequence = 7;
    EXPECT_FALSE(range.FromDocument(&doc, false));
    EXPECT_EQ(0, range.m_nSequences);
    EXPECT_TRUE(range.FromDocument(&doc, true));
    EXPECT_EQ(1, range.m_nFramesPerSec);
    EXPECT_FALSE(range.FromDocument(nullptr, true));
}

TEST(ExportRangeTest, TicksFollowTheHoldRule)
{
    ExportRange range;
    range.Add(0, 7, 2, 5, 9);
    range.Add(1, 1, 3, 5, 9);
    range.Add(2, 2, 0, 5, 9);
    const int ticks7[7] = { 3, 1, 1, 6, 1, 1, 10 };
    for (int f = 0; f < 7; ++f)
        EXPECT_EQ(ticks7[f], range.TicksOf(0, f)) << f;
    EXPECT_EQ(4, range.TicksOf(1, 0));      // one frame: the start hold
    EXPECT_EQ(10, range.TicksOf(2, 1));     // last and middle: the end hold
    EXPECT_EQ(0, range.TicksOf(3, 0));      // outside the range
    range.Add(3, 3, INT_MAX, INT_MAX, INT_MIN);
    EXPECT_EQ(INT_MAX, range.TicksOf(3, 0));    // the largest hold from a file never wraps
    EXPECT_EQ(INT_MAX, range.TicksOf(3, 1));
    EXPECT_GT(1, range.TicksOf(3, 2));
}

// The writers' document entry point exports the document's current sequence.
TEST_F(ExportRangeDocumentTest, GifOfTheCurrentSequenceThroughTheHostDocument)
{
    const std::string dir = MakeTempDir("range");
    const std::string path = dir + "\\current.gif";
    CDib8 image(3, 2);
    SetPalette(image);
    TestFrameSource source;
    source.pFrame8 = &image;
    CGifEncoder encoder(&source);
    ASSERT_TRUE(encoder.WriteGif(path.c_str(), &image, false));
    // Sequence 1 there and back: 5 + 5 frames.
    ASSERT_EQ(10u, source.calls.size());
    for (const auto& call : source.calls)
        EXPECT_EQ(1, call.first);
    EXPECT_EQ(4, source.calls[4].second);
    EXPECT_EQ(4, source.calls[5].second);
    const std::vector<unsigned char> bytes = ReadFileBytes(path);
    ASSERT_GT(bytes.size(), 13u + 768u + 2u);
    EXPECT_EQ(0x21, bytes[13 + 768]);
    EXPECT_EQ(0xF9, bytes[13 + 768 + 1]);    // no looping block: auto replay is off
    RemoveTree(dir);
}
