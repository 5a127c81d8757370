// Triangulation of dot pairs and the geometry of frames, run without document or window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "engine/Sequence.h"

namespace
{
std::unique_ptr<Sequence> MakeSequence(const std::vector<SequencePoint>& start,
                                       const std::vector<SequencePoint>& end)
{
    std::unique_ptr<Sequence> seq(new Sequence);
    seq->m_nFrames = 25;
    for (size_t i = 0; i < start.size(); i++)
    {
        seq->m_StartPoints[i] = start[i];
        seq->m_EndPoints[i] = end[i];
    }
    seq->m_nDots = (int)start.size();
    return seq;
}

std::unique_ptr<Sequence> MakeSequence(const std::vector<SequencePoint>& dots)
{
    return MakeSequence(dots, dots);
}

std::vector<std::vector<int>> Triangles(const Sequence& seq)
{
    std::vector<std::vector<int>> out;
    for (int k = 0; k < seq.m_nTriangles; k++)
        out.push_back({ seq.m_Triangles[k].v[0], seq.m_Triangles[k].v[1], seq.m_Triangles[k].v[2] });
    return out;
}

double SignedArea(const SequencePoint* p, const SequenceTriangle& t)
{
    const SequencePoint& a = p[t.v[0]];
    const SequencePoint& b = p[t.v[1]];
    const SequencePoint& c = p[t.v[2]];
    return 0.5 * ((double)(b.x - a.x) * (c.y - a.y) - (double)(c.x - a.x) * (b.y - a.y));
}
}

// ---------------------------------------------------------------------------
// Pseudo-angles

TEST(PseudoAngleTest, EightDirectionsAndZeroVector)
{
    struct Case
    {
        float dx, dy, angle;
    } cases[] = {
        { 0, 0, 0 },     // zero vector
        { 0, -1, 0 },    // up
        { 1, -1, 45 },   // up-right
        { 1, 0, 90 },    // right
        { 1, 1, 135 },   // down-right
        { 0, 1, 180 },   // down
        { -1, 1, 225 },  // down-left
        { -1, 0, 270 },  // left
        { -1, -1, 315 }, // up-left
        { 3, -1, 67.5f },  // up-right: 90 * 3 / 4
        { 1, 3, 157.5f },  // down-right: 90 + 90 * 3 / 4
        { -1, 3, 202.5f }, // down-left: 180 + 90 * 1 / 4
        { -3, -1, 292.5f } // up-left: 270 + 90 * 1 / 4
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.angle, Sequence::PseudoAngle(0.5f, 0.5f, 0.5f + c.dx * 0.25f, 0.5f + c.dy * 0.25f))
            << "direction " << c.dx << "," << c.dy;
    }
}

TEST(PseudoAngleTest, VertexAngleIsClockwiseTurnFromAToB)
{
    SequencePoint p = { 0.5f, 0.5f };
    SequencePoint up = { 0.5f, 0.4f };
    SequencePoint right = { 0.6f, 0.5f };
    EXPECT_EQ(90.0f, Sequence::VertexAngle(p, up, right));
    EXPECT_EQ(270.0f, Sequence::VertexAngle(p, right, up));
    EXPECT_EQ(0.0f, Sequence::VertexAngle(p, up, up));
}

// ---------------------------------------------------------------------------
// Fewer than three dots

TEST(TriangulationTest, FewerThanThreeDotsGiveFixedTrianglesWithCorners)
{
    struct Case
    {
        std::vector<SequencePoint> dots;
        std::vector<std::vector<int>> triangles;
    } cases[] = {
        { {}, { { 0, 1, 3 }, { 1, 2, 3 } } },
        { { { 0.3f, 0.6f } }, { { 1, 0, 2 }, { 2, 0, 3 }, { 3, 0, 4 }, { 4, 0, 1 } } },
        // Dot 1 lies left of dot 0: L = 1, R = 0; corners are 2, 3, 4, 5.
        { { { 0.7f, 0.4f }, { 0.2f, 0.5f } },
          { { 2, 1, 3 }, { 3, 1, 0 }, { 3, 0, 4 }, { 4, 0, 5 }, { 5, 0, 1 }, { 5, 1, 2 } } },
        // Equal x: L is dot 1 as well.
        { { { 0.5f, 0.2f }, { 0.5f, 0.8f } },
          { { 2, 1, 3 }, { 3, 1, 0 }, { 3, 0, 4 }, { 4, 0, 5 }, { 5, 0, 1 }, { 5, 1, 2 } } },
        { { { 0.2f, 0.4f }, { 0.7f, 0.5f } },
          { { 2, 0, 3 }, { 3, 0, 1 }, { 3, 1, 4 }, { 4, 1, 5 }, { 5, 1, 0 }, { 5, 0, 2 } } },
    };
    for (const Case& c : cases)
    {
        auto seq = MakeSequence(c.dots);
        seq->TriangulateDots();
        const int n = (int)c.dots.size();
        EXPECT_EQ(n + 4, seq->m_nPoints);
        EXPECT_EQ(c.triangles, Triangles(*seq)) << n << " dots";
        const SequencePoint corners[4] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
        for (int i = 0; i < 4; i++)
        {
            EXPECT_EQ(corners[i].x, seq->m_StartPoints[n + i].x);
            EXPECT_EQ(corners[i].y, seq->m_StartPoints[n + i].y);
            EXPECT_EQ(corners[i].x, seq->m_EndPoints[n + i].x);
            EXPECT_EQ(corners[i].y, seq->m_EndPoints[n + i].y);
        }
    }
}

// Two dots split at the midpoints, not at the start positions.
TEST(TriangulationTest, TwoDotsOrderedByMidpoint)
{
    auto seq = MakeSequence({ { 0.2f, 0.5f }, { 0.6f, 0.5f } }, { { 0.9f, 0.5f }, { 0.4f, 0.5f } });
    seq->TriangulateDots();
    // mid[0].x = 0.55 >= mid[1].x = 0.5, so L = dot 1.
    ASSERT_EQ(6, seq->m_nTriangles);
    EXPECT_EQ((std::vector<int>{ 2, 1, 3 }), Triangles(*seq)[0]);
}

// ---------------------------------------------------------------------------
// Three dots, worked by hand
//
// Dots (all at rest, so midpoints = positions): 0 = (0.3, 0.3), 1 = (0.6, 0.4), 2 = (0.4, 0.7).
// Seed: distances to (0.5,0.5): 0.283, 0.141, 0.224 -> s1 = 1. Nearest free to dot 1:
// dot 0 (0.316) before dot 2 (0.361) -> s2 = 0. Middle of 1 and 0 is (0.45, 0.35); dot 2 is
// the only free one -> s3 = 2. Triangle (1, 0, 2).
// VertexAngle(dot 0; dot 1, dot 2): PseudoAngle(0 -> 2) = 90 + 90*0.4/0.5 = 162,
// PseudoAngle(0 -> 1) = 90 + 90*0.1/0.4 = 112.5, turn 49.5 < 180 -> front [1, 2, 0].
// Corners of the front: (0,0) nearest dot 0 (position 2); (1,0) nearest dot 1 (position 0);
// (1,1) nearest dot 2 (0.671 before dot 1 at 0.721, position 1);
// (0,1) nearest dot 2 (position 1). Corners are points 3..6.
// Top walk 2 -> 0 between c00 = 3, c10 = 4: edge (0, 1) gives border point 7 at
//   x = (0.3 + 0.6)/2 = 0.45, y = 0; triangles (3, 0, 7), (0, 7, 1), then (7, 1, 4).
// Right walk 0 -> 1 between 4 and 5: edge (1, 2) gives point 8 at (1, 0.55);
//   triangles (4, 1, 8), (1, 8, 2), then (8, 2, 5).
// Bottom walk 1 -> 1: (5, 2, 6).
// Left walk 1 -> 2 between 6 and 3: edge (2, 0) gives point 9 at (0, 0.5);
//   triangles (6, 2, 9), (2, 9, 0), then (9, 0, 3).
TEST(TriangulationTest, ThreeDotsWorkedByHand)
{
    auto seq = MakeSequence({ { 0.3f, 0.3f }, { 0.6f, 0.4f }, { 0.4f, 0.7f } });
    seq->TriangulateDots();
    std::vector<std::vector<int>> expected = {
        { 1, 0, 2 },
        { 3, 0, 7 }, { 0, 7, 1 }, { 7, 1, 4 },
        { 4, 1, 8 }, { 1, 8, 2 }, { 8, 2, 5 },
        { 5, 2, 6 },
        { 6, 2, 9 }, { 2, 9, 0 }, { 9, 0, 3 },
    };
    EXPECT_EQ(expected, Triangles(*seq));
    EXPECT_EQ(10, seq->m_nPoints);
    ASSERT_EQ(3, seq->m_nFront);
    EXPECT_EQ(1, seq->m_Front[0]);
    EXPECT_EQ(2, seq->m_Front[1]);
    EXPECT_EQ(0, seq->m_Front[2]);
    struct Border
    {
        int index;
        float x, y;
    } borders[] = { { 7, (0.3f + 0.6f) / 2.0f, 0 }, { 8, 1, (0.4f + 0.7f) / 2.0f },
                    { 9, 0, (0.7f + 0.3f) / 2.0f } };
    for (const Border& b : borders)
    {
        EXPECT_EQ(b.x, seq->m_StartPoints[b.index].x) << b.index;
        EXPECT_EQ(b.y, seq->m_StartPoints[b.index].y) << b.index;
        EXPECT_EQ(b.x, seq->m_EndPoints[b.index].x) << b.index;
        EXPECT_EQ(b.y, seq->m_EndPoints[b.index].y) << b.index;
    }
    double area = 0;
    for (int k = 0; k < seq->m_nTriangles; k++)
        area += std::fabs(SignedArea(seq->m_StartPoints, seq->m_Triangles[k]));
    EXPECT_NEAR(1.0, area, 1e-5);
}

// Equal distances go to the lower dot index: all three dots lie 0.25 from the middle, so
// s1 = 0; from dot 0, dot 2 (0.354) is nearer than dot 1 (0.5), so s2 = 2 and s3 = 1.
TEST(TriangulationTest, TiesGoToTheLowerIndex)
{
    auto seq = MakeSequence({ { 0.25f, 0.5f }, { 0.75f, 0.5f }, { 0.5f, 0.25f } });
    seq->TriangulateDots();
    ASSERT_GT(seq->m_nTriangles, 0);
    EXPECT_EQ((std::vector<int>{ 0, 2, 1 }), Triangles(*seq)[0]);
}

// Border points take the start mean for the start set and the end mean for the end set.
TEST(TriangulationTest, BorderPointsMeanEachSetSeparately)
{
    auto seq = MakeSequence({ { 0.3f, 0.3f }, { 0.6f, 0.4f }, { 0.4f, 0.7f } },
                            { { 0.3f, 0.3f }, { 0.8f, 0.4f }, { 0.4f, 0.7f } });
    seq->TriangulateDots();
    ASSERT_GE(seq->m_nPoints, 8);
    // Whatever the walks did, every appended point lies on a side in both sets.
    for (int i = seq->m_nDots + 4; i < seq->m_nPoints; i++)
    {
        const SequencePoint& s = seq->m_StartPoints[i];
        const SequencePoint& e = seq->m_EndPoints[i];
        bool onSide = s.x == 0 || s.x == 1 || s.y == 0 || s.y == 1;
        EXPECT_TRUE(onSide) << i;
        EXPECT_TRUE((s.y == 0 && e.y == 0) || (s.y == 1 && e.y == 1) || (s.x == 0 && e.x == 0) ||
                    (s.x == 1 && e.x == 1))
            << i;
    }
    EXPECT_EQ((0.3f + 0.6f) / 2.0f, seq->m_StartPoints[7].x);
    EXPECT_EQ((0.3f + 0.8f) / 2.0f, seq->m_EndPoints[7].x);
}

// ---------------------------------------------------------------------------
// Front growth and ears

// Four dots: the fourth joins the front on its cheapest edge and the corners follow.
TEST(TriangulationTest, FourthDotJoinsFrontAndSquareIsCovered)
{
    auto seq = MakeSequence({ { 0.3f, 0.3f }, { 0.6f, 0.4f }, { 0.4f, 0.7f }, { 0.8f, 0.8f } });
    seq->TriangulateDots();
    // Seed and front [1, 2, 0] as in the three-dot case. Dot 3 = (0.8, 0.8) sees edge (1, 2)
    // under 330 - 288 = 42 degrees: cost 138 x D, far below the edges it lies behind
    // (turns of 333 and 345 degrees), so triangle (1, 3, 2) and front [1, 3, 2, 0]; no ears.
    ASSERT_GE(seq->m_nTriangles, 2);
    EXPECT_EQ((std::vector<int>{ 1, 0, 2 }), Triangles(*seq)[0]);
    EXPECT_EQ((std::vector<int>{ 1, 3, 2 }), Triangles(*seq)[1]);
    ASSERT_EQ(4, seq->m_nFront);
    EXPECT_EQ((std::vector<int>{ 1, 3, 2, 0 }),
              std::vector<int>(seq->m_Front, seq->m_Front + 4));
    double area = 0;
    for (int k = 0; k < seq->m_nTriangles; k++)
        area += std::fabs(SignedArea(seq->m_StartPoints, seq->m_Triangles[k]));
    EXPECT_NEAR(1.0, area, 1e-5);
}

// Five dots worked through by hand (start and end alike, so the midpoints are the dots):
//   0 (0.85, 0.70)   1 (0.45, 0.20)   2 (0.75, 0.85)   3 (0.70, 0.90)   4 (0.70, 0.95)
// Seed: 1 is nearest the middle (0.304), 0 nearest to 1 (0.640), 2 nearest to their middle
// (0.65, 0.45) (0.412): triangle (1, 0, 2). At 0 the turn from 1 to 2 is 216 - 320 + 360 = 256,
// not below 180, so the front is [1, 0, 2].
// Growth: the cheapest join is dot 4 on edge 0-2: turn 33.75 - 30 = 3.75, cost
// (180 - 3.75) x (0.2916 + 0.1118) x 500 = 35,550 (dot 3's best is 45,306 on edge 2-1):
// triangle (0, 4, 2), front [1, 0, 4, 2].
// Ears: at 2 the turn from 4 to 1 is 331.58 - 210 = 121.58, below 150, but free dot 3 lies
// inside (4, 2, 1), so that ear is refused; no other corner turns by less than 150.
// Growth: dot 3 joins edge 4-2 (turn 180 - 45 = 135, cost 45 x 0.1207 x 500 = 2,716):
// triangle (4, 3, 2), front [1, 0, 4, 3, 2].
// Ears: at 2 the turn from 3 to 1 is 331.58 - 225 = 106.58 and no free dot is left: the ear
// (3, 2, 1) is clipped, front [1, 0, 4, 3]; at 3 the turn from 4 to 1 is 156.3, no ear.
TEST(TriangulationTest, EarIsClippedOnlyWhenNoFreeDotLiesInside)
{
    auto seq = MakeSequence({ { 0.85f, 0.70f }, { 0.45f, 0.20f }, { 0.75f, 0.85f }, { 0.70f, 0.90f },
                              { 0.70f, 0.95f } });
    seq->TriangulateDots();
    ASSERT_GE(seq->m_nTriangles, 4);
    const std::vector<std::vector<int>> all = Triangles(*seq);
    const std::vector<std::vector<int>> dotTriangles(all.begin(), all.begin() + 4);
    const std::vector<std::vector<int>> expected = { { 1, 0, 2 }, { 0, 4, 2 }, { 4, 3, 2 }, { 3, 2, 1 } };
    EXPECT_EQ(dotTriangles, expected);
    EXPECT_EQ(std::vector<int>(seq->m_Front, seq->m_Front + seq->m_nFront), (std::vector<int>{ 1, 0, 4, 3 }));
    // The refused ear never appears, and the rest are the border walks to the corners (5..8).
    for (int k = 4; k < seq->m_nTriangles; k++)
    {
        const std::vector<int>& t = all[k];
        EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](int v) { return v >= 5; })) << k;
    }
}

TEST(TriangulationTest, TriangleIsEmptyLooksOnlyAtFreeDots)
{
    auto seq = MakeSequence({ { 0.1f, 0.1f }, { 0.9f, 0.1f }, { 0.5f, 0.9f }, { 0.5f, 0.4f } });
    for (int i = 0; i < 4; i++)
    {
        seq->m_MidPoints[i] = seq->m_StartPoints[i];
        seq->m_bUsed[i] = i < 3; // the corners are joined front dots
    }
    EXPECT_FALSE(seq->TriangleIsEmpty(0, 1, 2));
    seq->m_bUsed[3] = 1;
    EXPECT_TRUE(seq->TriangleIsEmpty(0, 1, 2));
}

// Dots on one straight line fold the front flat; it must still reach the corners, join
// every dot and cover the square exactly once.
TEST(TriangulationTest, DotsOnOneLineStillCoverTheSquare)
{
    const std::vector<SequencePoint> cases[] = {
        { { 0.5f, 0.4f }, { 0.5f, 0.5f }, { 0.5f, 0.6f }, { 0.5f, 0.8f } },
        { { 0.5f, 0.5f }, { 0.5f, 0.6f }, { 0.5f, 0.7f }, { 0.5f, 0.8f }, { 0.5f, 0.9f } },
        { { 0.2f, 0.37f }, { 0.45f, 0.37f }, { 0.5f, 0.37f }, { 0.55f, 0.37f }, { 0.9f, 0.37f },
          { 0.5f, 0.1f } },
        { { 0.4f, 0.4f }, { 0.3f, 0.4f }, { 0.5f, 0.8f }, { 0.5f, 0.7f }, { 0.5f, 0.6f },
          { 0.2f, 0.2f }, { 0.5f, 0.9f }, { 0.4f, 0.1f } },
    };
    for (const auto& dots : cases)
    {
        auto seq = MakeSequence(dots);
        seq->TriangulateDots();
        const int n = (int)dots.size();
        ASSERT_GT(seq->m_nPoints, n + 3) << n << " dots: no corners";
        EXPECT_EQ(0.0f, seq->m_StartPoints[n].x);
        std::set<int> seen;
        double area = 0;
        for (int k = 0; k < seq->m_nTriangles; k++)
        {
            seen.insert(seq->m_Triangles[k].v, seq->m_Triangles[k].v + 3);
            area += std::fabs(SignedArea(seq->m_StartPoints, seq->m_Triangles[k]));
        }
        for (int i = 0; i < n; i++)
            EXPECT_TRUE(seen.count(i)) << n << " dots, dot " << i;
        EXPECT_NEAR(1.0, area, 1e-5) << n << " dots";
    }
}

// ---------------------------------------------------------------------------
// Properties over random dot sets

TEST(TriangulationTest, RandomDotSetsGiveValidDistinctIndexes)
{
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> coord(0.0f, 1.0f);
    const int sizes[] = { 3, 4, 5, 7, 10, 20, 40, 80 };
    for (int round = 0; round < 40; round++)
    {
        const int n = sizes[round % 8];
        std::vector<SequencePoint> start, end;
        for (int i = 0; i < n; i++)
        {
            start.push_back({ coord(rng), coord(rng) });
            end.push_back({ coord(rng), coord(rng) });
        }
        auto seq = MakeSequence(start, end);
        seq->TriangulateDots();
        ASSERT_GT(seq->m_nTriangles, 0) << "round " << round;
        ASSERT_LE(seq->m_nPoints, (int)Sequence::PointCapacity);
        for (int k = 0; k < seq->m_nTriangles; k++)
        {
            const SequenceTriangle& t = seq->m_Triangles[k];
            std::set<int> distinct(t.v, t.v + 3);
            EXPECT_EQ(3u, distinct.size()) << "round " << round << " triangle " << k;
            for (int v = 0; v < 3; v++)
            {
                EXPECT_GE(t.v[v], 0);
                EXPECT_LT(t.v[v], seq->m_nPoints) << "round " << round << " triangle " << k;
            }
        }
        // Every dot ends up in some triangle.
        std::set<int> seen;
        for (int k = 0; k < seq->m_nTriangles; k++)
            seen.insert(seq->m_Triangles[k].v, seq->m_Triangles[k].v + 3);
        for (int i = 0; i < n; i++)
            EXPECT_TRUE(seen.count(i)) << "round " << round << " dot " << i;
    }
}

// Dots that no cost can be computed for must end the growth instead of repeating it.
TEST(TriangulationTest, NonFiniteMidpointsEndTheRun)
{
    const float nan = std::nanf("");
    auto seq = MakeSequence({ { 0.3f, 0.3f }, { 0.6f, 0.4f }, { 0.4f, 0.7f }, { nan, nan },
                              { nan, 0.5f } });
    seq->TriangulateDots();
    EXPECT_GT(seq->m_nTriangles, 0);
    for (int k = 0; k < seq->m_nTriangles; k++)
        for (int v = 0; v < 3; v++)
            EXPECT_LT(seq->m_Triangles[k].v[v], seq->m_nPoints);
}

// ---------------------------------------------------------------------------
// Capacity

namespace
{
// The same dots on every build: a plain linear congruential generator.
std::vector<SequencePoint> LcgDots(int count, unsigned seed)
{
    unsigned s = seed;
    auto next = [&s]() {
        s = s * 1664525u + 1013904223u;
        return 0.02f + 0.96f * (float)(s >> 8) / 16777216.0f;
    };
    std::vector<SequencePoint> dots;
    for (int i = 0; i < count; i++)
    {
        const float x = next();
        const float y = next();
        dots.push_back({ x, y });
    }
    return dots;
}

unsigned long long TriangleHash(const Sequence& seq, int count)
{
    unsigned long long h = 1469598103934665603ull;
    for (int k = 0; k < count; k++)
        for (int v = 0; v < 3; v++)
            for (int b = 0; b < 4; b++)
            {
                h ^= (unsigned)(seq.m_Triangles[k].v[v] >> (8 * b)) & 0xFF;
                h *= 1099511628211ull;
            }
    return h;
}
} // namespace

// Triangles are never stored in files, so the store holds every triangle a run can make:
// 999 dots get all of theirs, and a set below the former 999-triangle cap (and the first 999
// triangles of a larger one) come out exactly as before. The hashes were taken from the
// version that stopped at 999.
TEST(TriangulationTest, EveryTriangleOfTheLargestRunIsKeptAndSmallerRunsAreUnchanged)
{
    const struct
    {
        int dots;
        int triangles;
        int points;
        unsigned long long hashOfFirst999;
    } cases[] = { { 200, 422, 224, 588303733000023203ull }, { 999, 2037, 1040, 5501507305463226239ull } };
    for (const auto& c : cases)
    {
        std::vector<SequencePoint> start = LcgDots(2 * c.dots, 12345u + c.dots);
        std::vector<SequencePoint> s, e;
        for (int i = 0; i < c.dots; i++)
        {
            s.push_back(start[2 * i]);
            e.push_back(start[2 * i + 1]);
        }
        auto seq = MakeSequence(s, e);
        seq->TriangulateDots();
        EXPECT_EQ(seq->m_nTriangles, c.triangles) << c.dots;
        EXPECT_EQ(seq->m_nPoints, c.points) << c.dots;
        EXPECT_EQ(TriangleHash(*seq, std::min(seq->m_nTriangles, 999)), c.hashOfFirst999) << c.dots;
        for (int k = 0; k < seq->m_nTriangles; k++)
            for (int v = 0; v < 3; v++)
                ASSERT_LT(seq->m_Triangles[k].v[v], seq->m_nPoints);
    }
}

// A spiral of 999 dots passes many front edges on its border walks; everything it makes
// fits the store and the point arrays.
TEST(TriangulationTest, LongFrontsStayInsideTheStore)
{
    std::vector<SequencePoint> dots;
    for (int i = 0; i < Sequence::MaxDots; i++)
    {
        float r = 0.02f + 0.46f * (float)i / Sequence::MaxDots;
        float a = (float)i * 0.37f;
        dots.push_back({ 0.5f + r * std::cos(a), 0.5f + r * std::sin(a) });
    }
    auto seq = MakeSequence(dots);
    seq->TriangulateDots();
    EXPECT_GT(seq->m_nTriangles, 999);
    EXPECT_LT(seq->m_nTriangles, (int)Sequence::MaxTriangles);
    EXPECT_LE(seq->m_nPoints, (int)Sequence::PointCapacity);
    for (int k = 0; k < seq->m_nTriangles; k++)
        for (int v = 0; v < 3; v++)
            EXPECT_LT(seq->m_Triangles[k].v[v], seq->m_nPoints);
}

// Pairs that coincide in both sets leave only the first of them.
TEST(TriangulationTest, CoincidingPairsAreRemoved)
{
    auto seq = MakeSequence({ { 0.0f, 0.0f }, { 0.5f, 0.5f }, { 0.0f, 0.0f }, { 0.0f, 0.2f } },
                            { { 0.0f, 0.0f }, { 0.5f, 0.6f }, { 0.0f, 0.00005f }, { 0.0f, 0.0f } });
    seq->m_nSelectedDot = 3;
    seq->TriangulateDots();
    ASSERT_EQ(3, seq->m_nDots);
    EXPECT_EQ(0.2f, seq->m_StartPoints[2].y); // pair 3 moved down
    EXPECT_EQ(2, seq->m_nSelectedDot);
}

// ---------------------------------------------------------------------------
// Frame geometry

TEST(FrameGeometryTest, FirstAndLastFrameGiveStartAndEndShapes)
{
    auto seq = MakeSequence({ { 0.3f, 0.3f } }, { { 0.7f, 0.2f } });
    seq->TriangulateDots();
    // Output coordinates of a portion-space triangulation: map to portions afterwards.
    seq->m_rcStartPortion = { 0.0f, 0.0f, 1.0f, 1.0f };
    seq->m_rcEndPortion = { 0.0f, 0.0f, 1.0f, 1.0f };
    seq->m_nFrames = 11;
    for (int k = 0; k < seq->m_nTriangles; k++)
    {
        float p[6];
        seq->InterpolateTriangle(0, k, p[0], p[1], p[2], p[3], p[4], p[5]);
        for (int v = 0; v < 3; v++)
        {
            EXPECT_EQ(seq->m_StartPoints[seq->m_Triangles[k].v[v]].x, p[2 * v]);
            EXPECT_EQ(seq->m_StartPoints[seq->m_Triangles[k].v[v]].y, p[2 * v + 1]);
        }
        seq->InterpolateTriangle(10, k, p[0], p[1], p[2], p[3], p[4], p[5]);
        for (int v = 0; v < 3; v++)
        {
            EXPECT_FLOAT_EQ(seq->m_EndPoints[seq->m_Triangles[k].v[v]].x, p[2 * v]);
            EXPECT_FLOAT_EQ(seq->m_EndPoints[seq->m_Triangles[k].v[v]].y, p[2 * v + 1]);
        }
        seq->InterpolateTriangle(5, k, p[0], p[1], p[2], p[3], p[4], p[5]);
        for (int v = 0; v < 3; v++)
        {
            const int i = seq->m_Triangles[k].v[v];
            EXPECT_FLOAT_EQ((seq->m_StartPoints[i].x + seq->m_EndPoints[i].x) / 2, p[2 * v]);
        }
    }
}

TEST(FrameGeometryTest, CornersAreInPortionCoordinates)
{
    auto seq = MakeSequence({});
    seq->m_nTriangles = 1;
    seq->m_Triangles[0] = { { 0, 1, 2 } };
    seq->m_StartPoints[0] = { 0.2f, 0.1f };
    seq->m_StartPoints[1] = { 0.6f, 0.1f };
    seq->m_StartPoints[2] = { 0.6f, 0.5f };
    seq->m_EndPoints[0] = { 0.5f, 0.5f };
    seq->m_EndPoints[1] = { 1.0f, 0.5f };
    seq->m_EndPoints[2] = { 1.0f, 1.0f };
    seq->m_rcStartPortion = { 0.2f, 0.1f, 0.6f, 0.5f };
    seq->m_rcEndPortion = { 0.5f, 0.5f, 1.0f, 1.0f };
    seq->m_nFrames = 3;
    for (int frame : { 0, 1, 2 })
    {
        float p[6];
        seq->InterpolateTriangle(frame, 0, p[0], p[1], p[2], p[3], p[4], p[5]);
        EXPECT_FLOAT_EQ(0.0f, p[0]) << frame;
        EXPECT_FLOAT_EQ(0.0f, p[1]) << frame;
        EXPECT_FLOAT_EQ(1.0f, p[2]) << frame;
        EXPECT_FLOAT_EQ(0.0f, p[3]) << frame;
        EXPECT_FLOAT_EQ(1.0f, p[4]) << frame;
        EXPECT_FLOAT_EQ(1.0f, p[5]) << frame;
    }
}

TEST(FrameGeometryTest, FrameFractionStaysWithinZeroAndOne)
{
    Sequence seq;
    struct Case
    {
        int frames, frame;
        float t;
    } cases[] = {
        { 25, 0, 0.0f }, { 25, 24, 1.0f }, { 25, 12, 0.5f }, { 5, 1, 0.25f },
        { 1, 0, 0.0f },  { 1, 5, 0.0f },   { 0, 3, 0.0f },   { -4, 3, 0.0f },
        { 25, -1, 0.0f }, { 25, 30, 1.0f },
    };
    for (const Case& c : cases)
    {
        seq.m_nFrames = c.frames;
        EXPECT_EQ(c.t, seq.FrameFraction(c.frame)) << c.frames << " frames, frame " << c.frame;
    }
}

TEST(FrameGeometryTest, PanningPortionMovesEdgeByEdge)
{
    Sequence seq;
    seq.m_rcStartPortion = { 0.0f, 0.0f, 1.0f, 1.0f };
    seq.m_rcEndPortion = { 0.5f, 0.25f, 0.75f, 0.5f };
    seq.m_nFrames = 3;
    PortionRect r;
    seq.PortionAtFrame(0, r);
    EXPECT_EQ(0.0f, r.left);
    EXPECT_EQ(1.0f, r.bottom);
    seq.PortionAtFrame(1, r);
    EXPECT_EQ(0.25f, r.left);
    EXPECT_EQ(0.125f, r.top);
    EXPECT_EQ(0.875f, r.right);
    EXPECT_EQ(0.75f, r.bottom);
    seq.PortionAtFrame(2, r);
    EXPECT_EQ(0.5f, r.left);
    EXPECT_EQ(0.5f, r.bottom);
    // One frame: the start portion, nothing divided by zero.
    seq.m_nFrames = 1;
    seq.PortionAtFrame(0, r);
    EXPECT_EQ(0.0f, r.left);
    EXPECT_EQ(1.0f, r.right);
}
