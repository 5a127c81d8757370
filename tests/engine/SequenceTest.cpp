// The sequence record: dot editing, triangle search, corresponding positions, picture
// imports, and retriangulation against a document.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"
#include "engine/SequenceImports.h"

namespace
{
// A document whose image table holds two entries; the engine only asks whether a
// picture is there, so the entries point at a stand-in object.
class SequenceDocumentTest : public ::testing::Test
{
protected:
    // Builds a document with pictures 0 and 1 and a 25-frame sequence that runs from one to the
    // other, then makes both reachable through the global host. The previous host document is kept
    // so TearDown can put it back. The document gets only a raw pointer to the sequence; the
    // fixture keeps ownership of both.
    void SetUp() override
    {
        m_pSaved = g_engineHost.pDocument;
        m_pDoc.reset(new MorphDocument);
        m_pDoc->m_nImages = 2;
        m_pDoc->m_Images[0].m_pPicture = reinterpret_cast<CPicture*>(&m_Stand[0]);
        m_pDoc->m_Images[1].m_pPicture = reinterpret_cast<CPicture*>(&m_Stand[1]);
        g_engineHost.pDocument = m_pDoc.get();
        m_pSeq.reset(new Sequence);
        m_pSeq->m_nFrames = 25;
        m_pSeq->m_nStartImage = 0;
        m_pSeq->m_nEndImage = 1;
        m_pDoc->m_pSequences[0] = m_pSeq.get();
        m_pDoc->m_nSequences = 1;
    }

    // Empties the document's sequence slot while both objects are still alive. m_pSeq is declared
    // after m_pDoc and so is destroyed first, which would leave the document holding a dangling
    // pointer. The host pointer goes back for the same reason: the document it names is about to
    // be freed.
    void TearDown() override
    {
        m_pDoc->m_pSequences[0] = nullptr;
        m_pDoc->m_nSequences = 0;
        g_engineHost.pDocument = m_pSaved;
    }

    std::unique_ptr<MorphDocument> m_pDoc;
    std::unique_ptr<Sequence> m_pSeq;
    MorphDocument* m_pSaved = nullptr;
    int m_Stand[2] = {};
};

// Writes dots straight into the arrays, without the nudging, selection, modified mark or
// triangulation that AddDotPair brings. Only the length of start is read, so end must hold at
// least as many points. Points beyond the new count keep their old values.
void SetDots(Sequence& seq, const std::vector<SequencePoint>& start,
             const std::vector<SequencePoint>& end)
{
    for (size_t i = 0; i < start.size(); i++)
    {
        seq.m_StartPoints[i] = start[i];
        seq.m_EndPoints[i] = end[i];
    }
    seq.m_nDots = (int)start.size();
}
}

// ---------------------------------------------------------------------------
// Construction and copies

TEST(SequenceTest, ConstructedWithDefaults)
{
    Sequence seq;
    EXPECT_EQ(0, seq.m_nType);
    EXPECT_EQ(0.0f, seq.m_rcStartPortion.left);
    EXPECT_EQ(1.0f, seq.m_rcStartPortion.right);
    EXPECT_EQ(1.0f, seq.m_rcEndPortion.bottom);
    EXPECT_EQ(0, seq.m_bTriangulated);
    // -1 stands for "none" in these index fields, because 0 is a valid triangle, dot or picture.
    EXPECT_EQ(-1, seq.m_nFoundTriangle);
    EXPECT_EQ(-1, seq.m_nSelectedDot);
    EXPECT_EQ(-1, seq.m_nStartImage);
    EXPECT_EQ(-1, seq.m_nEndImage);
    EXPECT_EQ(0, seq.m_nHoldStart + seq.m_nHoldEnd + seq.m_nHoldMiddle + seq.m_bPlayAndReturn);
}

TEST(SequenceTest, CopyFromTakesEveryField)
{
    std::unique_ptr<Sequence> a(new Sequence), b(new Sequence);
    SetDots(*a, { { 0.1f, 0.2f }, { 0.3f, 0.4f } }, { { 0.5f, 0.6f }, { 0.7f, 0.8f } });
    a->m_nType = 1;
    a->m_nFrames = 40;
    a->m_nHoldMiddle = 3;
    a->m_rcEndPortion = { 0.1f, 0.1f, 0.9f, 0.9f };
    // Fills the triangle and corner entries so the copy has more to carry than dots. Two dots and
    // four corners make 6 points, and a mesh covering the whole square then has 2 * 2 + 2 = 6
    // triangles, so index 5 below is the last one.
    a->TriangulateDots();
    // Set after the triangulation, so nothing that run does to the field can disturb the value
    // compared below.
    a->m_fBestDistance = 12.5f;
    b->CopyFrom(*a);
    EXPECT_EQ(1, b->m_nType);
    EXPECT_EQ(40, b->m_nFrames);
    EXPECT_EQ(3, b->m_nHoldMiddle);
    EXPECT_EQ(0.9f, b->m_rcEndPortion.right);
    EXPECT_EQ(a->m_nTriangles, b->m_nTriangles);
    EXPECT_EQ(a->m_nPoints, b->m_nPoints);
    EXPECT_EQ(0.8f, b->m_EndPoints[1].y);
    EXPECT_EQ(a->m_Triangles[5].v[2], b->m_Triangles[5].v[2]);
    EXPECT_EQ(12.5f, b->m_fBestDistance);
}

// ---------------------------------------------------------------------------
// Nudging duplicates

TEST(SequenceTest, NudgeChainAddsOneThousandthPerTakenPosition)
{
    Sequence seq;
    seq.AddDotPair(0.5f, 0.5f, 0.2f, 0.2f);
    seq.AddDotPair(0.5f, 0.5f, 0.3f, 0.3f);
    // The third start point meets dot 0 at 0.5 and moves to 0.501, meets dot 1 there and moves on
    // to 0.502. Its end point 0.2 meets only dot 0 and stops at 0.201.
    seq.AddDotPair(0.5f, 0.5f, 0.2f, 0.2f);
    // The expected values repeat the additions one at a time, because the comparisons are exact
    // and adding 0.002f in one go could round differently.
    const float once = 0.5f + 0.001f;
    const float twice = once + 0.001f;
    ASSERT_EQ(3, seq.m_nDots);
    EXPECT_EQ(0.5f, seq.m_StartPoints[0].x);
    EXPECT_EQ(once, seq.m_StartPoints[1].x);
    EXPECT_EQ(once, seq.m_StartPoints[1].y);
    EXPECT_EQ(twice, seq.m_StartPoints[2].x);
    EXPECT_EQ(twice, seq.m_StartPoints[2].y);
    // The end set is nudged on its own.
    EXPECT_EQ(0.3f, seq.m_EndPoints[1].x);
    EXPECT_EQ(0.2f + 0.001f, seq.m_EndPoints[2].x);
    EXPECT_EQ(0.2f + 0.001f, seq.m_EndPoints[2].y);
    EXPECT_EQ(2, seq.m_nSelectedDot);
}

// After a nudge the scan starts again from dot 0.
TEST(SequenceTest, NudgeRescansFromTheFirstDot)
{
    Sequence seq;
    const float once = 0.5f + 0.001f;
    // Dot 0 sits where the first nudge lands. The candidate 0.5 passes dot 0, hits dot 1 and
    // becomes 0.501; only a new scan from the start notices that dot 0 is already there and moves
    // it to 0.502. A single pass would leave two dots on one spot.
    SetDots(seq, { { once, once }, { 0.5f, 0.5f } }, { { 0.1f, 0.1f }, { 0.2f, 0.2f } });
    float x = 0.5f, y = 0.5f;
    seq.NudgeDuplicate(true, x, y);
    EXPECT_EQ(once + 0.001f, x);
    EXPECT_EQ(once + 0.001f, y);
    // Only both coordinates equal count.
    x = 0.5f;
    // x equals that of dot 1 but y does not, so the position counts as free and comes back
    // unchanged.
    y = 0.7f;
    seq.NudgeDuplicate(true, x, y);
    EXPECT_EQ(0.5f, x);
    EXPECT_EQ(0.7f, y);
}

TEST(SequenceTest, MovingADotOntoItselfShiftsIt)
{
    Sequence seq;
    SetDots(seq, { { 0.4f, 0.4f } }, { { 0.6f, 0.6f } });
    // The dot's own stored position takes part in the duplicate check, so a move to the same place
    // counts as taken and adds a thousandth. The end point of the pair is not touched.
    seq.MoveDot(true, 0, 0.4f, 0.4f);
    EXPECT_EQ(0.4f + 0.001f, seq.m_StartPoints[0].x);
    EXPECT_EQ(0.6f, seq.m_EndPoints[0].x);
    // The false side edits the end point only, and a free position is stored exactly as given.
    seq.MoveDot(false, 0, 0.3f, 0.9f);
    EXPECT_EQ(0.3f, seq.m_EndPoints[0].x);
    EXPECT_EQ(0.9f, seq.m_EndPoints[0].y);
}

TEST(SequenceTest, NudgeStopsWhereAThousandthNoLongerCounts)
{
    Sequence seq;
    // Floats near 1e9 are 64 apart, so adding 0.001 gives the same number again, and infinity plus
    // anything finite stays infinity. The position would collide with the same dot after every
    // nudge, so the rescan needs a way to end; it gives up and returns the value unchanged.
    SetDots(seq, { { 1e9f, 1e9f }, { INFINITY, INFINITY } }, { { 0, 0 }, { 0, 0 } });
    float x = 1e9f, y = 1e9f;
    seq.NudgeDuplicate(true, x, y);
    EXPECT_EQ(1e9f, x);
    x = y = INFINITY;
    seq.NudgeDuplicate(true, x, y);
    EXPECT_EQ(INFINITY, x);
}

// ---------------------------------------------------------------------------
// Dot operations

TEST_F(SequenceDocumentTest, AddDotPairStoresSelectsMarksAndTriangulates)
{
    m_pSeq->AddDotPair(0.25f, 0.5f, 0.75f, 0.5f);
    EXPECT_EQ(1, m_pSeq->m_nDots);
    EXPECT_EQ(0, m_pSeq->m_nSelectedDot);
    // The modified mark lands on the document that the host pointer names, which SetUp pointed at
    // this fixture's document.
    EXPECT_EQ(1, m_pDoc->m_bModified);
    EXPECT_EQ(1, m_pSeq->m_bTriangulated);
    // One dot inside the square makes a fan of four triangles, and the point count includes the
    // four corners: 1 + 4 = 5.
    EXPECT_EQ(4, m_pSeq->m_nTriangles);
    EXPECT_EQ(5, m_pSeq->m_nPoints);
}

// The 1000th pair is refused, the run still happens: a dot outside the portion shows it.
TEST(SequenceTest, ThousandthPairIsRefusedButRetriangulates)
{
    std::unique_ptr<Sequence> seq(new Sequence);
    // Spreads the dots over a grid 37 wide with a step of 1/40. With 999 dots the largest x is
    // 36/40 = 0.9 and the largest y is 26/40 = 0.65, so no two coincide and all lie inside the
    // default portion.
    for (int i = 0; i < Sequence::MaxDots; i++)
    {
        seq->m_StartPoints[i] = { (float)(i % 37) / 40.0f, (float)(i / 37) / 40.0f };
        seq->m_EndPoints[i] = seq->m_StartPoints[i];
    }
    // This is the one dot outside the portion. Its x comes back as 1.0 only if the triangulation
    // ran and clamped it, which is how the test sees the run without a stored pair.
    seq->m_StartPoints[0] = { 1.5f, 0.5f };
    seq->m_nDots = Sequence::MaxDots;
    // An accepted pair would select its own index, MaxDots, so an unchanged 7 shows that the
    // refusal leaves the selection alone.
    seq->m_nSelectedDot = 7;
    seq->AddDotPair(0.9f, 0.9f, 0.9f, 0.9f);
    EXPECT_EQ(Sequence::MaxDots, seq->m_nDots);
    EXPECT_EQ(7, seq->m_nSelectedDot);
    EXPECT_EQ(1.0f, seq->m_StartPoints[0].x);
    EXPECT_EQ(0.5f, seq->m_StartPoints[0].y);
}

TEST_F(SequenceDocumentTest, ThousandthPairDoesNotMarkModified)
{
    SetDots(*m_pSeq, {}, {});
    // The count alone makes the sequence full; the contents of the dots do not matter, since a pan
    // builds no triangles from them.
    m_pSeq->m_nDots = Sequence::MaxDots;
    m_pSeq->m_nType = SequencePanning; // keeps the run short
    m_pSeq->AddDotPair(0.9f, 0.9f, 0.9f, 0.9f);
    EXPECT_EQ(0, m_pDoc->m_bModified);
    EXPECT_EQ(1, m_pSeq->m_bTriangulated);
}

TEST_F(SequenceDocumentTest, DeleteDotIgnoresIndexesOutsideTheDots)
{
    SetDots(*m_pSeq, { { 0.2f, 0.2f }, { 0.7f, 0.7f } }, { { 0.3f, 0.3f }, { 0.6f, 0.6f } });
    m_pSeq->m_nSelectedDot = 1;
    // Covers just below the range, the first index past the two dots, one far above and the lowest
    // int. A refused delete must leave the count, the selection and the modified mark alone and
    // must not start a triangulation.
    for (int index : { -1, 2, 1000, INT_MIN })
    {
        m_pSeq->DeleteDot(index);
        EXPECT_EQ(2, m_pSeq->m_nDots) << index;
        EXPECT_EQ(1, m_pSeq->m_nSelectedDot) << index;
        EXPECT_EQ(0, m_pDoc->m_bModified) << index;
        EXPECT_EQ(0, m_pSeq->m_bTriangulated) << index;
    }
    // Deleting dot 0 moves the later pair down in both sets, so start and end stay matched by
    // index. The selection is cleared to -1 and does not follow the formerly selected dot 1 to its
    // new index 0.
    m_pSeq->DeleteDot(0);
    ASSERT_EQ(1, m_pSeq->m_nDots);
    EXPECT_EQ(0.7f, m_pSeq->m_StartPoints[0].x);
    EXPECT_EQ(0.6f, m_pSeq->m_EndPoints[0].x);
    EXPECT_EQ(-1, m_pSeq->m_nSelectedDot);
    EXPECT_EQ(1, m_pDoc->m_bModified);
}

TEST_F(SequenceDocumentTest, DeletingTheOnlyPairLeavesTheTwoCornerTriangles)
{
    m_pSeq->AddDotPair(0.5f, 0.5f, 0.5f, 0.5f);
    m_pSeq->DeleteDot(0);
    EXPECT_EQ(0, m_pSeq->m_nDots);
    EXPECT_EQ(-1, m_pSeq->m_nSelectedDot);
    // Corners are stored after the dots, so with no dots left they take indexes 0 to 3. The two
    // triangles (0, 1, 3) and (1, 2, 3) share the diagonal between points 1 and 3.
    EXPECT_EQ(4, m_pSeq->m_nPoints);
    ASSERT_EQ(2, m_pSeq->m_nTriangles);
    EXPECT_EQ(0, m_pSeq->m_Triangles[0].v[0]);
    EXPECT_EQ(1, m_pSeq->m_Triangles[0].v[1]);
    EXPECT_EQ(3, m_pSeq->m_Triangles[0].v[2]);
    EXPECT_EQ(1, m_pSeq->m_Triangles[1].v[0]);
    EXPECT_EQ(2, m_pSeq->m_Triangles[1].v[1]);
    EXPECT_EQ(3, m_pSeq->m_Triangles[1].v[2]);
}

TEST_F(SequenceDocumentTest, DeleteAllDotsEmptiesAndMarks)
{
    SetDots(*m_pSeq, { { 0.2f, 0.2f }, { 0.7f, 0.7f } }, { { 0.3f, 0.3f }, { 0.6f, 0.6f } });
    m_pSeq->m_nSelectedDot = 0;
    m_pSeq->DeleteAllDots();
    EXPECT_EQ(0, m_pSeq->m_nDots);
    EXPECT_EQ(-1, m_pSeq->m_nSelectedDot);
    EXPECT_EQ(1, m_pDoc->m_bModified);
    // The two corner triangles show that emptying the dots also runs the triangulation, since
    // SetDots itself builds none.
    EXPECT_EQ(2, m_pSeq->m_nTriangles);
}

TEST_F(SequenceDocumentTest, SwapTwiceRestoresAndLeavesModifiedAlone)
{
    SetDots(*m_pSeq, { { 0.2f, 0.3f }, { 0.7f, 0.6f }, { 0.4f, 0.8f } },
            { { 0.25f, 0.35f }, { 0.65f, 0.5f }, { 0.45f, 0.9f } });
    // Triangulates before the snapshot is taken, so that the snapshot holds corners and triangles
    // to compare with after the two swaps.
    m_pSeq->Retriangulate();
    std::unique_ptr<Sequence> before(new Sequence);
    before->CopyFrom(*m_pSeq);
    m_pSeq->SwapStartEnd();
    EXPECT_EQ(1, m_pSeq->m_nStartImage);
    EXPECT_EQ(0, m_pSeq->m_nEndImage);
    EXPECT_EQ(0.25f, m_pSeq->m_StartPoints[0].x);
    EXPECT_EQ(0.2f, m_pSeq->m_EndPoints[0].x);
    m_pSeq->SwapStartEnd();
    // Swapping, even twice, leaves the modified mark at 0, unlike adding or deleting dots.
    EXPECT_EQ(0, m_pDoc->m_bModified);
    EXPECT_EQ(0, m_pSeq->m_nStartImage);
    EXPECT_EQ(before->m_nTriangles, m_pSeq->m_nTriangles);
    // The range runs over m_nPoints, not m_nDots, so the corners must come back too. The triangles
    // are then compared vertex by vertex, which also fixes their order.
    for (int i = 0; i < m_pSeq->m_nPoints; i++)
    {
        EXPECT_EQ(before->m_StartPoints[i].x, m_pSeq->m_StartPoints[i].x) << i;
        EXPECT_EQ(before->m_EndPoints[i].y, m_pSeq->m_EndPoints[i].y) << i;
    }
    for (int k = 0; k < m_pSeq->m_nTriangles; k++)
        for (int v = 0; v < 3; v++)
            EXPECT_EQ(before->m_Triangles[k].v[v], m_pSeq->m_Triangles[k].v[v]);
}

TEST(SequenceTest, ScaleDotsDividesByPictureSize)
{
    Sequence seq;
    SetDots(seq, { { 160.0f, 120.0f } }, { { 320.0f, 0.0f } });
    // Pixel positions become fractions of the picture: 160 / 320 = 0.5, 120 / 240 = 0.5 and 320 /
    // 320 = 1.
    seq.ScaleDots(320, 240);
    EXPECT_EQ(0.5f, seq.m_StartPoints[0].x);
    EXPECT_EQ(0.5f, seq.m_StartPoints[0].y);
    EXPECT_EQ(1.0f, seq.m_EndPoints[0].x);
    // A zero size from a damaged file divides nothing.
    seq.ScaleDots(0, 2);
    // The two axes are handled apart: the zero width leaves x at 0.5, while the height of 2 still
    // takes y from 0.5 to 0.25.
    EXPECT_EQ(0.5f, seq.m_StartPoints[0].x);
    EXPECT_EQ(0.25f, seq.m_StartPoints[0].y);
}

// ---------------------------------------------------------------------------
// Retriangulation against the document

TEST_F(SequenceDocumentTest, DotsOutsideThePortionMoveOntoItsBorder)
{
    m_pSeq->m_rcStartPortion = { 0.2f, 0.2f, 0.8f, 0.8f };
    m_pSeq->m_rcEndPortion = { 0.0f, 0.0f, 0.5f, 0.5f };
    SetDots(*m_pSeq, { { 0.9f, 0.1f }, { 0.5f, 0.5f } }, { { 0.25f, 0.25f }, { -0.3f, 0.7f } });
    m_pSeq->Retriangulate();
    // Expected values are built as portion-relative positions mapped back, to match exactly. Start
    // dot 0 has x (0.9 - 0.2) / 0.6 = 1.17, held to 1 and mapped back to about 0.8; its y comes
    // out at -0.17, held to 0 and mapped back to 0.2. End dot 1 has y 0.7 / 0.5 = 1.4, held to 1,
    // which gives 0.5.
    const float sx = 1.0f / (0.8f - 0.2f);
    const float ex = 1.0f / 0.5f;
    EXPECT_EQ(1.0f / sx + 0.2f, m_pSeq->m_StartPoints[0].x);
    EXPECT_EQ(0.0f / sx + 0.2f, m_pSeq->m_StartPoints[0].y);
    EXPECT_EQ(0.0f, m_pSeq->m_EndPoints[1].x);
    EXPECT_EQ(1.0f / ex, m_pSeq->m_EndPoints[1].y);
    // Corners of the triangulation are the corners of the two portions.
    const int c00 = 2, c11 = 4;
    EXPECT_EQ(0.2f, m_pSeq->m_StartPoints[c00].x);
    // The far corner goes through the scale and back and may be off by a rounding step, so it is
    // compared loosely. The near corner only adds 0 to the portion's edge and stays exact.
    EXPECT_FLOAT_EQ(0.8f, m_pSeq->m_StartPoints[c11].x);
    EXPECT_FLOAT_EQ(0.8f, m_pSeq->m_StartPoints[c11].y);
    EXPECT_FLOAT_EQ(0.5f, m_pSeq->m_EndPoints[c11].x);
    EXPECT_EQ(0.0f, m_pSeq->m_EndPoints[c00].y);
    // Without a document the dots are still clamped.
    g_engineHost.pDocument = nullptr;
    m_pSeq->m_StartPoints[1] = { 0.95f, 0.5f };
    m_pSeq->Retriangulate();
    EXPECT_EQ(1.0f / sx + 0.2f, m_pSeq->m_StartPoints[1].x);
}

TEST_F(SequenceDocumentTest, FirstAndLastFrameReproduceStartAndEndShapes)
{
    m_pSeq->m_rcStartPortion = { 0.1f, 0.2f, 0.9f, 0.6f };
    m_pSeq->m_rcEndPortion = { 0.3f, 0.3f, 0.8f, 0.8f };
    SetDots(*m_pSeq, { { 0.3f, 0.3f }, { 0.6f, 0.4f }, { 0.4f, 0.5f }, { 0.8f, 0.55f } },
            { { 0.4f, 0.4f }, { 0.7f, 0.35f }, { 0.5f, 0.7f }, { 0.75f, 0.75f } });
    // All dots lie inside their portions, so clamping has nothing to pull in and the expected
    // shapes follow directly from the positions set above.
    m_pSeq->Retriangulate();
    const PortionRect& sp = m_pSeq->m_rcStartPortion;
    const PortionRect& ep = m_pSeq->m_rcEndPortion;
    const int last = m_pSeq->m_nFrames - 1;
    // Without this check an empty triangulation would skip the loop and the test would pass
    // without comparing anything.
    ASSERT_GT(m_pSeq->m_nTriangles, 0);
    for (int k = 0; k < m_pSeq->m_nTriangles; k++)
    {
        // Each array takes three x, y pairs, with vertex v at 2 * v and 2 * v + 1. Positions are
        // relative to the portion: start dot 0 becomes (0.3 - 0.1) / 0.8 = 0.25 in x, and its end
        // becomes (0.4 - 0.3) / 0.5 = 0.2.
        float f0[6], f1[6];
        m_pSeq->InterpolateTriangle(0, k, f0[0], f0[1], f0[2], f0[3], f0[4], f0[5]);
        m_pSeq->InterpolateTriangle(last, k, f1[0], f1[1], f1[2], f1[3], f1[4], f1[5]);
        for (int v = 0; v < 3; v++)
        {
            const SequencePoint& s = m_pSeq->m_StartPoints[m_pSeq->m_Triangles[k].v[v]];
            const SequencePoint& e = m_pSeq->m_EndPoints[m_pSeq->m_Triangles[k].v[v]];
            EXPECT_EQ((s.x - sp.left) / (sp.right - sp.left), f0[2 * v]);
            EXPECT_EQ((s.y - sp.top) / (sp.bottom - sp.top), f0[2 * v + 1]);
            // The last frame may carry rounding from the interpolation, so it gets a small
            // tolerance, while frame 0 must match exactly.
            EXPECT_NEAR((e.x - ep.left) / (ep.right - ep.left), f1[2 * v], 1e-6);
            EXPECT_NEAR((e.y - ep.top) / (ep.bottom - ep.top), f1[2 * v + 1], 1e-6);
        }
    }
}

TEST_F(SequenceDocumentTest, PictureChecksBeforeTriangulating)
{
    SetDots(*m_pSeq, { { 0.5f, 0.5f } }, { { 0.5f, 0.5f } });

    // No start picture: nothing triangulated, old triangles stay.
    m_pSeq->m_nStartImage = -1;
    // An arbitrary count that a run would replace; finding it unchanged shows that the missing
    // picture stopped the run before it reached the triangles.
    m_pSeq->m_nTriangles = 3;
    m_pSeq->Retriangulate();
    EXPECT_EQ(0, m_pSeq->m_bTriangulated);
    EXPECT_EQ(3, m_pSeq->m_nTriangles);

    // A morph without an end picture takes its start picture.
    m_pSeq->m_nStartImage = 1;
    m_pSeq->m_nEndImage = -1;
    m_pSeq->Retriangulate();
    EXPECT_EQ(1, m_pSeq->m_bTriangulated);
    // The substitute is written into the sequence itself, so the end reference stays at 1 after
    // the call.
    EXPECT_EQ(1, m_pSeq->m_nEndImage);
    EXPECT_EQ(4, m_pSeq->m_nTriangles);

    // A pan keeps its dots, draws no triangles and switches the editor to portions.
    m_pSeq->m_nType = SequencePanning;
    m_pDoc->m_nEditMode = 1;
    m_pSeq->Retriangulate();
    EXPECT_EQ(0, m_pDoc->m_nEditMode);
    EXPECT_EQ(0, m_pSeq->m_nTriangles);
    EXPECT_EQ(1, m_pSeq->m_nDots);
}

TEST_F(SequenceDocumentTest, PortionWithoutAreaIsNotTriangulated)
{
    SetDots(*m_pSeq, { { 0.3f, 0.4f }, { 0.6f, 0.5f } }, { { 0.3f, 0.4f }, { 0.6f, 0.5f } });
    // In order: no width, top below bottom, a NaN edge, an infinite edge, and finite edges whose
    // width of 6e38 exceeds the largest float, about 3.4e38, and so becomes infinite.
    const PortionRect bad[] = {
        { 0.5f, 0.0f, 0.5f, 1.0f },           { 0.0f, 0.7f, 1.0f, 0.2f },
        { 0.0f, 0.0f, NAN, 1.0f },            { -INFINITY, 0.0f, 1.0f, 1.0f },
        { -3e38f, 0.0f, 3e38f, 1.0f },
    };
    for (const PortionRect& r : bad)
    {
        for (bool startSide : { true, false })
        {
            // Both portions are reset on each pass, so exactly one side is bad and either one
            // alone must stop the triangulation.
            m_pSeq->m_rcStartPortion = { 0, 0, 1, 1 };
            m_pSeq->m_rcEndPortion = { 0, 0, 1, 1 };
            (startSide ? m_pSeq->m_rcStartPortion : m_pSeq->m_rcEndPortion) = r;
            // A stale count that must drop to 0. A missing start picture keeps the old triangles,
            // but a portion without area clears them, and the points shrink to the two dots
            // without corners.
            m_pSeq->m_nTriangles = 6;
            m_pSeq->Retriangulate();
            EXPECT_EQ(0, m_pSeq->m_nTriangles);
            EXPECT_EQ(2, m_pSeq->m_nPoints);
            EXPECT_EQ(0.3f, m_pSeq->m_StartPoints[0].x);
            EXPECT_EQ(0.5f, m_pSeq->m_EndPoints[1].y);
        }
    }
}

TEST_F(SequenceDocumentTest, NotANumberDotsAreMovedIntoThePortion)
{
    // Comparisons with NaN are false, so a plain "below 0 or above 1" clamp would let it through
    // into the triangulation.
    SetDots(*m_pSeq, { { NAN, 0.5f }, { 0.6f, 0.5f }, { 0.2f, 0.8f } },
            { { 0.3f, 0.5f }, { 0.6f, NAN }, { 0.2f, 0.8f } });
    m_pSeq->Retriangulate();
    for (int i = 0; i < m_pSeq->m_nPoints; i++)
    {
        EXPECT_TRUE(std::isfinite(m_pSeq->m_StartPoints[i].x)) << i;
        EXPECT_TRUE(std::isfinite(m_pSeq->m_EndPoints[i].y)) << i;
    }
    // A NaN coordinate ends on the low border of the portion, here 0, while its valid partner
    // coordinate needs no change.
    EXPECT_EQ(0.0f, m_pSeq->m_StartPoints[0].x);
    EXPECT_GT(m_pSeq->m_nTriangles, 0);
}

// ---------------------------------------------------------------------------
// Crossing-number test and triangle search

TEST(PointInPolygonTest, VerticesAndEdgeEnds)
{
    // Square in thousandths, y downwards; lower ends (smaller y) of edges count inside,
    // upper ends outside; points on the left edge are inside, on the right edge outside.
    const GridPoint square[4] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    // These edge rules let two squares side by side share an edge without both claiming it: a
    // point there is outside the left square, being on its right edge, and inside the right one.
    // The square is passed without repeating its first vertex, so the function closes the outline
    // itself.
    struct Case
    {
        int x, y;
        bool inside;
    } cases[] = {
        { 5, 5, true },   { 0, 0, true },   { 10, 0, false }, { 10, 10, false },
        { 0, 10, false }, { 0, 5, true },   { 10, 5, false }, { 5, 0, true },
        { 5, 10, false }, { -1, 5, false }, { 11, 5, false }, { 5, -1, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, Sequence::PointInPolygon(4, square, { c.x, c.y })) << c.x << "," << c.y;

    // The closed triangle the search uses: (a, b, c, a).
    const GridPoint tri[4] = { { 0, 0 }, { 100, 0 }, { 50, 100 }, { 0, 0 } };
    // At y = 50 the slanted sides lie at x = 25 and x = 75, so 25 counts inside and 75 outside. At
    // y = 99 they are at 49.5 and 50.5, and 50 still falls between them. The repeated first vertex
    // only adds an edge of no length.
    struct Case triCases[] = {
        { 0, 0, true }, { 100, 0, false }, { 50, 100, false }, { 50, 50, true }, { 50, 99, true },
        { 25, 50, true }, { 75, 50, false }, { 80, 50, false },
    };
    for (const Case& c : triCases)
        EXPECT_EQ(c.inside, Sequence::PointInPolygon(4, tri, { c.x, c.y })) << c.x << "," << c.y;

    // A count of zero or less describes no polygon, so even a point in the middle of the square is
    // outside.
    EXPECT_FALSE(Sequence::PointInPolygon(0, square, { 5, 5 }));
    EXPECT_FALSE(Sequence::PointInPolygon(-3, square, { 5, 5 }));
}

TEST(PointInPolygonTest, HugeCoordinatesWrapInsteadOfOverflowing)
{
    const GridPoint square[4] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    Sequence::PointInPolygon(4, square, { INT_MIN, 5 }); // wraps; any answer, no trap
    // INT_MIN marks a value that has no place on the grid: NaN, or 3e7 * 1000 = 3e10, which is
    // beyond int. Other values are cut toward zero, so 123.9 gives 123 and -123.9 gives -123, not
    // -124.
    EXPECT_EQ(INT_MIN, Sequence::ToThousandths(NAN));
    EXPECT_EQ(INT_MIN, Sequence::ToThousandths(3e7f));
    EXPECT_EQ(123, Sequence::ToThousandths(0.1239f));
    EXPECT_EQ(-123, Sequence::ToThousandths(-0.1239f));
}

TEST(SequenceTest, FindTriangleReturnsFirstHitInEitherSet)
{
    std::unique_ptr<Sequence> seq(new Sequence);
    SetDots(*seq, { { 0.5f, 0.5f } }, { { 0.2f, 0.2f } });
    seq->TriangulateDots();
    // Fan (c00, d, c10), (c10, d, c11), (c11, d, c01), (c01, d, c00).
    EXPECT_EQ(0, seq->FindTriangle(true, 0.5f, 0.1f));
    EXPECT_EQ(0, seq->m_nFoundTriangle);
    EXPECT_EQ(1, seq->FindTriangle(true, 0.9f, 0.5f));
    EXPECT_EQ(2, seq->FindTriangle(true, 0.5f, 0.9f));
    EXPECT_EQ(3, seq->FindTriangle(true, 0.1f, 0.5f));
    // The same triangles are searched with the end positions, where the dot is at (0.2, 0.2).
    // There (0.5, 0.3) lies in triangle 1, although with the start positions it would lie in
    // triangle 0.
    EXPECT_EQ(1, seq->FindTriangle(false, 0.5f, 0.3f));
    EXPECT_EQ(-1, seq->FindTriangle(true, 1.5f, 0.5f));
    // A miss returns -1 but leaves the remembered triangle at the last hit, so the return value
    // has to be used to tell whether the search succeeded.
    EXPECT_EQ(1, seq->m_nFoundTriangle);
}

// ---------------------------------------------------------------------------
// Corresponding positions

TEST(SequenceTest, CorrespondingDotOutsideEveryTriangleIsUnchanged)
{
    // A new sequence has no triangles, so no search can hit and the position passed by reference
    // must come back as it was.
    Sequence seq;
    float x = 0.3f, y = 0.7f;
    seq.FindCorrespondingDot(true, x, y);
    EXPECT_EQ(0.3f, x);
    EXPECT_EQ(0.7f, y);
}

TEST(SequenceTest, CorrespondingDotFollowsTheTriangles)
{
    std::unique_ptr<Sequence> seq(new Sequence);
    SetDots(*seq, { { 0.5f, 0.5f } }, { { 0.5f, 0.5f } });
    seq->TriangulateDots();
    // Same start and end positions: the point itself, on the thousandth grid.
    float x = 0.3f, y = 0.62f;
    seq->FindCorrespondingDot(true, x, y);
    // The tolerance is one grid step of 0.001 plus a little for float rounding.
    EXPECT_NEAR(0.3f, x, 0.0011f);
    EXPECT_NEAR(0.62f, y, 0.0011f);

    // End set a half-size copy: positions halve.
    for (int i = 0; i < seq->m_nPoints; i++)
    {
        // Only positions change here, corners included; the triangles refer to points by index, so
        // they remain usable without a new run.
        seq->m_EndPoints[i].x = seq->m_StartPoints[i].x * 0.5f;
        seq->m_EndPoints[i].y = seq->m_StartPoints[i].y * 0.5f;
    }
    x = 0.4f;
    y = 0.2f;
    seq->FindCorrespondingDot(true, x, y);
    EXPECT_NEAR(0.2f, x, 0.0011f);
    EXPECT_NEAR(0.1f, y, 0.0011f);
    x = 0.2f;
    y = 0.1f;
    seq->FindCorrespondingDot(false, x, y);
    // Going back from the half-size set doubles the grid error: one thousandth there is two
    // thousandths here, hence the wider tolerance.
    EXPECT_NEAR(0.4f, x, 0.0021f);
    EXPECT_NEAR(0.2f, y, 0.0021f);
}

// A triangle stretched over absurd distances (damaged portions) must not take forever.
TEST(SequenceTest, CorrespondingDotInAHugeTriangleStaysPut)
{
    std::unique_ptr<Sequence> seq(new Sequence);
    // Set up by hand as a single triangle with legs of 1e6, which is 1e9 in thousandths. That
    // still fits an int, so the range check does not reject it, but walking it at grid spacing
    // could take a billion steps along one side.
    seq->m_nTriangles = 1;
    seq->m_Triangles[0] = { { 0, 1, 2 } };
    seq->m_StartPoints[0] = { 0.0f, 0.0f };
    seq->m_StartPoints[1] = { 1e6f, 0.0f };
    seq->m_StartPoints[2] = { 0.0f, 1e6f };
    float x = 0.5f, y = 0.5f;
    seq->FindCorrespondingDot(true, x, y);
    EXPECT_FLOAT_EQ(0.5f, x);
    EXPECT_FLOAT_EQ(0.5f, y);
}

// ---------------------------------------------------------------------------
// Picture imports

namespace
{
// Steers the fake hooks and records what they were called with. The hooks receive no context
// argument, so they reach this object through g_fake, which is set only between SetUp and
// TearDown. loadedIndex is 2 because the fixture fills entries 0 and 1.
struct FakeApp
{
    bool load = true;
    int loadedIndex = 2;
    bool refuseDelete = false;
    std::vector<int> deleted;
    std::vector<int> offered;
    std::vector<ImportEffect> effects;
    Sequence* seq = nullptr;
    MorphDocument* doc = nullptr;
};
FakeApp* g_fake = nullptr;

// Acts as a successful load by appending an entry to the picture table and reporting its index. On
// failure it returns before writing *index or touching the document.
bool FakeLoad(int* index)
{
    if (!g_fake->load)
        return false;
    *index = g_fake->loadedIndex;
    g_fake->doc->m_Images[g_fake->loadedIndex].m_pPicture = g_fake->doc->m_Images[0].m_pPicture;
    g_fake->doc->m_nImages = g_fake->loadedIndex + 1;
    return true;
}

bool FakeDialog(CWnd*, int* index, const ImportEffect& effect)
{
    g_fake->effects.push_back(effect);
    return FakeLoad(index);
}

bool FakeFile(const char* path, int* index, const ImportEffect& effect)
{
    // The effect is recorded before the outcome is known, so failed imports are logged too. The
    // path is read without a null check, so a null path has to be dealt with before this hook is
    // reached.
    g_fake->effects.push_back(effect);
    return path[0] != 0 && FakeLoad(index);
}

// Deleting closes the gap and renumbers every reference above it, as the document does.
void FakeDelete(int index)
{
    // Recorded before the refusal check, so a test can see that the deletion was requested even
    // when the picture stays.
    g_fake->deleted.push_back(index);
    if (g_fake->refuseDelete)
        return;
    MorphDocument* doc = g_fake->doc;
    for (int i = index; i + 1 < doc->m_nImages; i++)
        doc->m_Images[i] = doc->m_Images[i + 1];
    doc->m_nImages--;
    doc->m_Images[doc->m_nImages].m_pPicture = nullptr;
    Sequence* s = g_fake->seq;
    // Only references above the removed index move down; one equal to it is left as it is. The
    // sequence must therefore already refer to the new picture when the old one is deleted.
    if (s->m_nStartImage > index)
        s->m_nStartImage--;
    if (s->m_nEndImage > index)
        s->m_nEndImage--;
}

void FakeOffer(int index)
{
    g_fake->offered.push_back(index);
}

class SequenceImportTest : public SequenceDocumentTest
{
protected:
    void SetUp() override
    {
        // The base fixture runs first because the fake copies pointers to the sequence and
        // document created there.
        SequenceDocumentTest::SetUp();
        m_Fake.seq = m_pSeq.get();
        m_Fake.doc = m_pDoc.get();
        g_fake = &m_Fake;
        m_SavedHooks = g_sequenceImportHooks;
        g_sequenceImportHooks = { FakeDialog, FakeFile, FakeDelete, FakeOffer };
    }

    void TearDown() override
    {
        // The real hooks return before g_fake is cleared, since the fake ones dereference it
        // without a check.
        g_sequenceImportHooks = m_SavedHooks;
        g_fake = nullptr;
        SequenceDocumentTest::TearDown();
    }

    FakeApp m_Fake;
    SequenceImportHooks m_SavedHooks;
};
}

TEST_F(SequenceImportTest, NewPictureIndexIsReadAfterTheOldOneIsDeleted)
{
    // Start picture 0 is used by nothing else: it goes, and the new picture 2 becomes 1.
    m_pSeq->m_nEndImage = -1;
    // The new picture arrives at index 2 and is stored as the start reference; deleting picture 0
    // then lowers that reference to 1. The offer must carry 1, because the index first reported by
    // the load no longer names an entry.
    ASSERT_TRUE(m_pSeq->ImportStartImageDialog(nullptr));
    EXPECT_EQ(std::vector<int>{ 0 }, m_Fake.deleted);
    EXPECT_EQ(1, m_pSeq->m_nStartImage);
    EXPECT_EQ(std::vector<int>{ 1 }, m_Fake.offered);
    EXPECT_EQ(1, m_pSeq->m_bTriangulated);
}

// The editor is told, before the picture is made, which of the sequence's references the
// picture takes over and what animation size comes with it, to weigh the project after.
TEST_F(SequenceImportTest, TheImportNamesTheReferenceItReplacesAndTheSizeItBrings)
{
    // Each import adds one picture and the fake deletes one, so the table is back to two entries
    // every time and index 2 is again the next free slot for the following call.
    ASSERT_TRUE(m_pSeq->ImportStartImageFile("a.png", PictureAnimationSize));
    ASSERT_TRUE(m_pSeq->ImportEndImageDialog(nullptr));
    ASSERT_TRUE(m_pSeq->ImportStartImageDialog(nullptr, ImportSizing{320, 200}));
    ASSERT_EQ(m_Fake.effects.size(), 3u);
    // The address is compared, not the index, so the effect identifies the field being replaced
    // even if both references held the same picture.
    EXPECT_EQ(m_Fake.effects[0].pReplacedReference, &m_pSeq->m_nStartImage);
    EXPECT_EQ(m_Fake.effects[0].sizing.width, PictureAnimationSize.width);
    EXPECT_EQ(m_Fake.effects[0].sizing.height, PictureAnimationSize.height);
    EXPECT_EQ(m_Fake.effects[1].pReplacedReference, &m_pSeq->m_nEndImage);
    // The dialog was called without a size, so it must pass on the one that keeps the animation as
    // it is.
    EXPECT_EQ(m_Fake.effects[1].sizing.width, KeepAnimationSize.width);
    EXPECT_EQ(m_Fake.effects[2].sizing.width, 320);
    EXPECT_EQ(m_Fake.effects[2].sizing.height, 200);
}

TEST_F(SequenceImportTest, OldPictureStillInUseStays)
{
    m_Fake.refuseDelete = true;
    ASSERT_TRUE(m_pSeq->ImportEndImageFile("b.png"));
    EXPECT_EQ(std::vector<int>{ 1 }, m_Fake.deleted);
    // With the old picture still in the table nothing is renumbered, so the new one keeps index 2
    // and is offered under it.
    EXPECT_EQ(2, m_pSeq->m_nEndImage);
    EXPECT_EQ(0, m_pSeq->m_nStartImage);
    EXPECT_EQ(std::vector<int>{ 2 }, m_Fake.offered);
}

TEST_F(SequenceImportTest, WithoutAPreviousPictureNothingIsDeleted)
{
    // With no old picture there is no deletion, so index 2 stays valid from the load to the offer.
    m_pSeq->m_nStartImage = -1;
    ASSERT_TRUE(m_pSeq->ImportStartImageFile("a.png"));
    EXPECT_TRUE(m_Fake.deleted.empty());
    EXPECT_EQ(2, m_pSeq->m_nStartImage);
    EXPECT_EQ(std::vector<int>{ 2 }, m_Fake.offered);
}

TEST_F(SequenceImportTest, FailedOrCancelledImportChangesNothing)
{
    m_Fake.load = false;
    EXPECT_FALSE(m_pSeq->ImportStartImageDialog(nullptr));
    EXPECT_FALSE(m_pSeq->ImportEndImageDialog(nullptr));
    EXPECT_FALSE(m_pSeq->ImportStartImageFile("a.png"));
    EXPECT_FALSE(m_pSeq->ImportEndImageFile(nullptr));
    EXPECT_EQ(0, m_pSeq->m_nStartImage);
    EXPECT_EQ(1, m_pSeq->m_nEndImage);
    EXPECT_TRUE(m_Fake.deleted.empty());
    EXPECT_TRUE(m_Fake.offered.empty());
    // A failed import must also skip the triangulation that follows a successful one.
    EXPECT_EQ(0, m_pSeq->m_bTriangulated);

    // Hooks the application never filled in count as a failed import.
    g_sequenceImportHooks = { nullptr, nullptr, nullptr, nullptr };
    // Loading would succeed again, so the failures below can come only from the empty hooks.
    m_Fake.load = true;
    EXPECT_FALSE(m_pSeq->ImportStartImageDialog(nullptr));
    EXPECT_FALSE(m_pSeq->ImportEndImageFile("b.png"));
    EXPECT_EQ(0, m_pSeq->m_nStartImage);
}
