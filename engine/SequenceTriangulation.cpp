// Triangulation of a sequence's dot pairs and the geometry of its frames.
#include "engine/Sequence.h"

#include <math.h>

#include "engine/MorphDocument.h"

namespace
{
// The sides in the order they are walked, clockwise on screen since y runs downwards.
enum Side
{
    SideTop,
    SideRight,
    SideBottom,
    SideLeft
};

// "Nearest" and "cheapest" searches start from this value; a candidate must beat it.
const float kNoCandidate = 1000000.0f;

float Distance(const SequencePoint& a, const SequencePoint& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return sqrtf(dx * dx + dy * dy);
}

float Distance(const SequencePoint& a, float x, float y)
{
    const float dx = a.x - x;
    const float dy = a.y - y;
    return sqrtf(dx * dx + dy * dy);
}

// A portion of no area, or one that files brought with values that are not
// finite, cannot map dots; false then, and no factor is divided out.
bool PortionFactors(const PortionRect& r, float& fx, float& fy)
{
    if (!isfinite(r.left) || !isfinite(r.top) || !isfinite(r.right) || !isfinite(r.bottom))
        return false;
    const float w = r.right - r.left;
    const float h = r.bottom - r.top;
    if (!(w > 0.0f) || !(h > 0.0f))
        return false;
    // A portion from 0.25 to 0.75 has width 0.5 and factor 2.
    fx = 1.0f / w;
    fy = 1.0f / h;
    // A tiny extent can give an infinite factor, and one that overflowed to infinity gives 0.
    // Retriangulate multiplies by the factors and later divides by them, so neither may pass.
    return isfinite(fx) && isfinite(fy) && fx > 0.0f && fy > 0.0f;
}

// Not-a-number goes to 0 as well, so nothing that is not finite reaches the renderers.
float Clamp01(float v)
{
    if (!(v >= 0.0f))
        return 0.0f;
    if (v > 1.0f)
        return 1.0f;
    return v;
}

float ToPortion(float v, float low, float high)
{
    const float extent = high - low;
    if (!(extent > 0.0f))
        return 0.0f;
    return (v - low) / extent;
}
}

// ---------------------------------------------------------------------------
// Angles

float Sequence::PseudoAngle(float x1, float y1, float x2, float y2)
{
    // Directions run clockwise on screen: 0 is up, 90 right, 180 down and 270 left. A point
    // compared with itself gives 0.
    if (x2 == x1)
        return (y2 <= y1) ? 0.0f : 180.0f;
    if (y2 == y1)
        return (x2 > x1) ? 90.0f : 270.0f;
    float base, d1, d2;
    if (x2 > x1)
    {
        if (y2 < y1)
        {
            base = 0.0f;
            d1 = x2 - x1;
            d2 = y1 - y2;
        }
        else
        {
            base = 90.0f;
            d1 = y2 - y1;
            d2 = x2 - x1;
        }
    }
    else
    {
        if (y2 > y1)
        {
            base = 180.0f;
            d1 = x1 - x2;
            d2 = y2 - y1;
        }
        else
        {
            base = 270.0f;
            d1 = y1 - y2;
            d2 = x1 - x2;
        }
    }
    const float sum = d1 + d2;
    if (!(sum > 0.0f))
        return base;
    // Within a quarter turn the angle follows the ratio of the two legs instead of an arc tangent.
    // From (0,0) to (3,-1) it gives 90 * 3 / 4 = 67.5, where the true angle is about 71.6. Order
    // is kept and opposite directions still differ by 180, so tests against 180 hold, but other
    // limits are not true degrees.
    return base + 90.0f * d1 / sum;
}

float Sequence::VertexAngle(const SequencePoint& p, const SequencePoint& a, const SequencePoint& b)
{
    // The clockwise turn at p from a to b, brought into 0..360. Swapping a and b gives the turn on
    // the other side, so argument order matters.
    float angle = PseudoAngle(p.x, p.y, b.x, b.y) - PseudoAngle(p.x, p.y, a.x, a.y);
    if (angle < 0.0f)
        angle += 360.0f;
    return angle;
}

// ---------------------------------------------------------------------------
// Retriangulation

void Sequence::Retriangulate()
{
    // Counts come from files too; keep them inside the arrays.
    if (m_nDots < 0)
        m_nDots = 0;
    if (m_nDots > MaxDots)
        m_nDots = MaxDots;
    // Drops the corners and border points of the previous run, which sit behind the dots.
    m_nPoints = m_nDots;

    float sx, sy, ex, ey;
    if (!PortionFactors(m_rcStartPortion, sx, sy) || !PortionFactors(m_rcEndPortion, ex, ey))
    {
        // The dots cannot be mapped, so they stay as they are and no triangles are made. The
        // preparation still runs for its effect on the edit mode and the end picture.
        if (PrepareTriangulation())
            m_nTriangles = 0;
        return;
    }

    const PortionRect& sp = m_rcStartPortion;
    const PortionRect& ep = m_rcEndPortion;
    for (int i = 0; i < m_nDots; i++)
    {
        // From picture to portion space: with a portion from 0.25 to 0.75, x 0.4 becomes 0.3. A
        // dot at 0.9 gives 1.3, is clamped to 1 and comes back as 0.75, so a dot outside the
        // portion is moved onto its border for good.
        m_StartPoints[i].x = Clamp01((m_StartPoints[i].x - sp.left) * sx);
        m_StartPoints[i].y = Clamp01((m_StartPoints[i].y - sp.top) * sy);
        m_EndPoints[i].x = Clamp01((m_EndPoints[i].x - ep.left) * ex);
        m_EndPoints[i].y = Clamp01((m_EndPoints[i].y - ep.top) * ey);
    }

    Triangulate();

    // Runs over m_nPoints rather than m_nDots, because the appended corners and border points are
    // in portion space too. It is also needed when Triangulate stopped early, since the dots were
    // already mapped.
    for (int i = 0; i < m_nPoints; i++)
    {
        m_StartPoints[i].x = m_StartPoints[i].x / sx + sp.left;
        m_StartPoints[i].y = m_StartPoints[i].y / sy + sp.top;
        m_EndPoints[i].x = m_EndPoints[i].x / ex + ep.left;
        m_EndPoints[i].y = m_EndPoints[i].y / ey + ep.top;
    }
}

bool Sequence::PrepareTriangulation()
{
    if (!DocumentHasPicture(m_nStartImage))
        return false;
    m_bTriangulated = 1;
    if (m_nType == SequencePanning)
    {
        // A pan moves its portions; its dots are kept but draw nothing.
        EnterPortionEditMode();
        m_nTriangles = 0;
        return false;
    }
    // With only one picture the start picture serves as both ends. The index is stored, so the
    // sequence keeps that reference.
    if (!DocumentHasPicture(m_nEndImage))
        m_nEndImage = m_nStartImage;
    return true;
}

void Sequence::Triangulate()
{
    if (PrepareTriangulation())
        TriangulateDots();
}

void Sequence::TriangulateDots()
{
    if (m_nDots < 0)
        m_nDots = 0;
    if (m_nDots > MaxDots)
        m_nDots = MaxDots;

    // Has to come before n is taken and the middles are computed, as it can lower m_nDots and
    // shift the pairs.
    RemoveCoincidingPairs();
    const int n = m_nDots;
    m_nPoints = n;

    for (int i = 0; i < n; i++)
    {
        // The mesh is built on positions halfway between the two sets, so one list of triangles
        // serves both: x 0.2 and 0.6 are triangulated at 0.4.
        m_MidPoints[i].x = (m_StartPoints[i].x + m_EndPoints[i].x) / 2.0f;
        m_MidPoints[i].y = (m_StartPoints[i].y + m_EndPoints[i].y) / 2.0f;
        m_bUsed[i] = 0;
    }
    m_nTriangles = 0;
    m_nFront = 0;

    if (n < 3)
    {
        // Fewer than three dots give no seed triangle, so fixed patterns cover the square. The
        // digits in the corner names are x and y: c10 is the top right corner.
        AppendCorners(n);
        const int c00 = n, c10 = n + 1, c11 = n + 2, c01 = n + 3;
        if (n == 0)
        {
            AddTriangle(c00, c10, c01);
            AddTriangle(c10, c11, c01);
        }
        else if (n == 1)
        {
            // A fan of four, one triangle from each side of the square to the dot.
            AddTriangle(c00, 0, c10);
            AddTriangle(c10, 0, c11);
            AddTriangle(c11, 0, c01);
            AddTriangle(c01, 0, c00);
        }
        else
        {
            // l is the dot further left in the middle set. It joins both left corners and r both
            // right ones, which gives six triangles; on equal x the second dot counts as left.
            const int l = (m_MidPoints[0].x >= m_MidPoints[1].x) ? 1 : 0;
            const int r = 1 - l;
            AddTriangle(c00, l, c10);
            AddTriangle(c10, l, r);
            AddTriangle(c10, r, c11);
            AddTriangle(c11, r, c01);
            AddTriangle(c01, r, l);
            AddTriangle(c01, l, c00);
        }
        return;
    }

    // Seed triangle around the dot nearest the middle.
    const int s1 = NearestFreeDot(0.5f, 0.5f);
    // A search comes back empty here only if no free dot has a distance below kNoCandidate, as
    // with coordinates that are not numbers.
    if (s1 < 0)
        return;
    m_bUsed[s1] = 1;
    const int s2 = NearestFreeDot(m_MidPoints[s1].x, m_MidPoints[s1].y);
    if (s2 < 0)
        return;
    m_bUsed[s2] = 1;
    // The third corner is the free dot nearest the midpoint of the first two, which favours a
    // compact seed.
    const int s3 = NearestFreeDot((m_MidPoints[s1].x + m_MidPoints[s2].x) / 2.0f,
                                  (m_MidPoints[s1].y + m_MidPoints[s2].y) / 2.0f);
    if (s3 < 0)
        return;
    m_bUsed[s3] = 1;
    AddTriangle(s1, s2, s3);
    m_Front[0] = s1;
    // Puts the front in clockwise order on screen, which the candidate costs, the ear test and the
    // side walks all assume. For s1 (0,0), s2 (1,0), s3 (0,1) the turn at s2 is 225 - 270 + 360 =
    // 315, so the order stays s1, s2, s3.
    if (VertexAngle(m_MidPoints[s2], m_MidPoints[s1], m_MidPoints[s3]) < 180.0f)
    {
        m_Front[1] = s3;
        m_Front[2] = s2;
    }
    else
    {
        m_Front[1] = s2;
        m_Front[2] = s3;
    }
    m_nFront = 3;

    // Grow the front one dot at a time; stop as soon as nothing can be joined, so
    // dots that give no finite cost can never keep the loop running.
    int joined = 3;
    while (n > 3 && joined < n)
    {
        int point, edge;
        if (!FindFrontCandidate(point, edge))
            break;
        const int next = (edge + 1 < m_nFront) ? edge + 1 : 0;
        AddTriangle(m_Front[edge], point, m_Front[next]);
        // The dot goes between the two ends of its edge. For the last edge next is 0, and
        // inserting at the start is still right because the front is a ring.
        InsertIntoFront(next, point);
        // Marked before ClipEars, whose emptiness test looks at unused dots; otherwise the new
        // corner could count as lying inside an ear it belongs to.
        m_bUsed[point] = 1;
        joined++;
        ClipEars();
    }

    // Join the front to the corners of the square.
    const int k00 = NearestFrontPosition(0.0f, 0.0f);
    const int k10 = NearestFrontPosition(1.0f, 0.0f);
    const int k11 = NearestFrontPosition(1.0f, 1.0f);
    const int k01 = NearestFrontPosition(0.0f, 1.0f);
    if (k00 < 0 || k10 < 0 || k11 < 0 || k01 < 0)
        return;
    AppendCorners(n);
    const int c00 = n, c10 = n + 1, c11 = n + 2, c01 = n + 3;
    // Each walk starts at the front position and corner where the one before ended, and the fourth
    // returns to the first, so the ring between front and square closes.
    WalkSide(SideTop, k00, k10, c00, c10);
    WalkSide(SideRight, k10, k11, c10, c11);
    WalkSide(SideBottom, k11, k01, c11, c01);
    WalkSide(SideLeft, k01, k00, c01, c00);
}

// Two pairs that sit on the same place in both portions (dots dragged out of the
// portion end up on the same border point) would make degenerate triangles; the
// later pair goes. Positions within one set are kept apart by the nudge, so this
// only meets pairs that coincide in both sets.
void Sequence::RemoveCoincidingPairs()
{
    const float kCoincide = 0.0001f;
    for (int i = 0; i < m_nDots; i++)
    {
        int j = i + 1;
        // After a removal the next pair has slid into j, so j advances only when the pair is kept.
        while (j < m_nDots)
        {
            if (Distance(m_StartPoints[i], m_StartPoints[j]) < kCoincide &&
                Distance(m_EndPoints[i], m_EndPoints[j]) < kCoincide)
                RemovePair(j);
            else
                j++;
        }
    }
}

void Sequence::RemovePair(int index)
{
    for (int i = index; i + 1 < m_nDots; i++)
    {
        m_StartPoints[i] = m_StartPoints[i + 1];
        m_EndPoints[i] = m_EndPoints[i + 1];
    }
    m_nDots--;
    // The selection follows its dot: with pair 5 selected, removing pair 2 leaves 4 selected.
    if (m_nSelectedDot == index)
        m_nSelectedDot = -1;
    else if (m_nSelectedDot > index)
        m_nSelectedDot--;
}

void Sequence::AddTriangle(int a, int b, int c)
{
    // A triangle that names a point twice has no area and would only use up room.
    if (a == b || b == c || a == c)
        return;
    if (m_nTriangles >= MaxTriangles)
        return;
    SequenceTriangle& t = m_Triangles[m_nTriangles++];
    t.v[0] = a;
    t.v[1] = b;
    t.v[2] = c;
}

int Sequence::NearestFreeDot(float x, float y) const
{
    float best = kNoCandidate;
    int found = -1;
    for (int i = 0; i < m_nDots; i++)
    {
        if (m_bUsed[i])
            continue;
        const float d = Distance(m_MidPoints[i], x, y);
        // The strict comparison lets the lower index win a tie and keeps out distances that are
        // not numbers.
        if (d < best)
        {
            best = d;
            found = i;
        }
    }
    return found;
}

int Sequence::NearestFrontPosition(float x, float y) const
{
    float best = kNoCandidate;
    int found = -1;
    for (int k = 0; k < m_nFront; k++)
    {
        const float d = Distance(m_MidPoints[m_Front[k]], x, y);
        if (d < best)
        {
            best = d;
            // Returns the place in the front, since the side walks step along it; the dot itself
            // is m_Front[k].
            found = k;
        }
    }
    return found;
}

void Sequence::InsertIntoFront(int position, int point)
{
    if (m_nFront >= FrontCapacity)
        return;
    // Moves entries from the end backwards so that none is overwritten before it is copied.
    for (int k = m_nFront; k > position; k--)
        m_Front[k] = m_Front[k - 1];
    m_Front[position] = point;
    m_nFront++;
}

void Sequence::RemoveFromFront(int position)
{
    for (int k = position; k + 1 < m_nFront; k++)
        m_Front[k] = m_Front[k + 1];
    m_nFront--;
}

bool Sequence::FindFrontCandidate(int& point, int& edge) const
{
    // Angle and distance from a dot to each front dot, worked out once per dot and
    // shared by the two edges that meet there.
    float angles[FrontCapacity];
    float distances[FrontCapacity];
    float best = kNoCandidate;
    point = -1;
    edge = -1;
    for (int p = 0; p < m_nDots; p++)
    {
        if (m_bUsed[p])
            continue;
        const SequencePoint& mp = m_MidPoints[p];
        for (int k = 0; k < m_nFront; k++)
        {
            // Only the middle positions count here; how far a dot travels between the two sets has
            // no influence on the mesh.
            const SequencePoint& mk = m_MidPoints[m_Front[k]];
            angles[k] = PseudoAngle(mp.x, mp.y, mk.x, mk.y);
            distances[k] = Distance(mp, mk);
        }
        for (int k = 0; k < m_nFront; k++)
        {
            const int next = (k + 1 < m_nFront) ? k + 1 : 0;
            // VertexAngle(P; front[k+1], front[k])
            float angle = angles[k] - angles[next];
            if (angle < 0.0f)
                angle += 360.0f;
            // The factor does not change which candidate wins, only the size compared with
            // kNoCandidate. Inside the unit square the cost stays below 360 * 2.83 * 500, about
            // 509000, so a free dot with finite coordinates can always be joined.
            const float d = (distances[k] + distances[next]) * 500.0f;
            // Below 180 the dot lies on the outer side of the edge, and the cost falls as the dot
            // gets closer and the angle flatter. With both distances 0.1, an angle of 170 costs 10
            // * 100 = 1000, while 190 costs 19000, so edges facing away are taken only when
            // nothing cheaper is left.
            const float cost = (angle < 180.0f) ? (180.0f - angle) * d : angle * d;
            if (cost < best)
            {
                best = cost;
                point = p;
                edge = k;
            }
        }
    }
    return point >= 0;
}

// A front of three points is never clipped. Around a triangle with area no corner turns
// by less than 180 degrees, so only a front that has folded onto a line (dots placed on one
// straight line, as clicks along a pixel column give) shows ears there; clipping them would
// empty the front, leave the remaining dots unjoined and the frame uncovered.
void Sequence::ClipEars()
{
    bool clipped = true;
    while (clipped && m_nFront > 3)
    {
        clipped = false;
        for (int j = 0; j < m_nFront; j++)
        {
            const int prev = m_Front[j == 0 ? m_nFront - 1 : j - 1];
            const int cur = m_Front[j];
            const int next = m_Front[j + 1 < m_nFront ? j + 1 : 0];
            // On a clockwise front this is the angle on the outer side, so a small value marks a
            // notch. One of 90 is filled if no free dot lies in it; at 150 or more the corner is
            // left, as the triangle would be very flat.
            if (VertexAngle(m_MidPoints[cur], m_MidPoints[prev], m_MidPoints[next]) < 150.0f &&
                TriangleIsEmpty(prev, cur, next))
            {
                AddTriangle(prev, cur, next);
                // Dropping the corner shifts positions and changes both neighbours' angles, so the
                // scan starts over. Each pass shortens the front by one, which ends the loop.
                RemoveFromFront(j);
                clipped = true;
                break;
            }
        }
    }
}

bool Sequence::TriangleIsEmpty(int a, int b, int c)
{
    GridPoint polygon[4];
    const int corners[4] = { a, b, c, a };
    for (int i = 0; i < 4; i++)
    {
        polygon[i].x = ToThousandths(m_MidPoints[corners[i]].x);
        polygon[i].y = ToThousandths(m_MidPoints[corners[i]].y);
    }
    // Only free dots matter: covering one would leave it inside the front, where it could no
    // longer be joined from outside.
    for (int i = 0; i < m_nDots; i++)
    {
        if (m_bUsed[i])
            continue;
        GridPoint p = { ToThousandths(m_MidPoints[i].x), ToThousandths(m_MidPoints[i].y) };
        if (PointInPolygon(4, polygon, p))
            return false;
    }
    return true;
}

void Sequence::AppendCorners(int n)
{
    static const SequencePoint corners[4] = { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f },
                                              { 0.0f, 1.0f } };
    for (int i = 0; i < 4; i++)
    {
        // Corners are the same in all three sets, so the frame's outline stays still while the
        // dots move. The order has to match c00, c10, c11, c01 in TriangulateDots.
        m_StartPoints[n + i] = corners[i];
        m_EndPoints[n + i] = corners[i];
        m_MidPoints[n + i] = corners[i];
    }
    m_nPoints = n + 4;
}

void Sequence::WalkSide(int side, int ka, int kb, int cs, int ce)
{
    // One front dot is nearest to both corners, so a single triangle covers the side.
    if (ka == kb)
    {
        AddTriangle(cs, m_Front[ka], ce);
        return;
    }
    int prev = cs;
    // Follows the front clockwise from ka to kb, wrapping at its end. Each edge passed gets one
    // border point and two triangles, and the last triangle closes at corner ce: two edges make
    // five triangles.
    for (int k = ka; k != kb;)
    {
        const int next = (k + 1 < m_nFront) ? k + 1 : 0;
        const int p = m_Front[k];
        const int q = m_Front[next];
        const int x = AppendBorderPoint(side, p, q);
        if (x < 0)
            break;
        AddTriangle(prev, p, x);
        AddTriangle(p, x, q);
        prev = x;
        k = next;
    }
    AddTriangle(prev, m_Front[kb], ce);
}

int Sequence::AppendBorderPoint(int side, int p, int q)
{
    if (m_nPoints >= PointCapacity)
        return -1;
    // The new point gets start and end positions but no entry in m_MidPoints, so code working on
    // the middles must not be given its index.
    const int x = m_nPoints++;
    SequencePoint& s = m_StartPoints[x];
    SequencePoint& e = m_EndPoints[x];
    const SequencePoint& sp = m_StartPoints[p];
    const SequencePoint& sq = m_StartPoints[q];
    const SequencePoint& ep = m_EndPoints[p];
    const SequencePoint& eq = m_EndPoints[q];
    if (side == SideTop || side == SideBottom)
    {
        const float y = (side == SideTop) ? 0.0f : 1.0f;
        // Halfway between p and q, taken in each set on its own. On the top side, x 0.2 and 0.4 at
        // the start give 0.3, and 0.4 and 0.6 at the end give 0.5; the point slides along the
        // border but never leaves it, as y is the same in both.
        s.x = (sp.x + sq.x) / 2.0f;
        s.y = y;
        e.x = (ep.x + eq.x) / 2.0f;
        e.y = y;
    }
    else
    {
        const float xs = (side == SideLeft) ? 0.0f : 1.0f;
        s.x = xs;
        s.y = (sp.y + sq.y) / 2.0f;
        e.x = xs;
        e.y = (ep.y + eq.y) / 2.0f;
    }
    return x;
}

// ---------------------------------------------------------------------------
// Frame geometry

float Sequence::FrameFraction(int frame) const
{
    if (m_nFrames <= 1)
        return 0.0f;
    // The first frame gives 0 and the last 1: with five frames, frame 1 is 1 / 4 = 0.25.
    const float t = (float)frame / (float)(m_nFrames - 1);
    if (!(t > 0.0f))
        return 0.0f;
    if (t > 1.0f)
        return 1.0f;
    return t;
}

void Sequence::InterpolateTriangle(int frame, int triangle, float& x0, float& y0, float& x1,
                                   float& y1, float& x2, float& y2)
{
    float* xs[3] = { &x0, &x1, &x2 };
    float* ys[3] = { &y0, &y1, &y2 };
    // An index out of range yields three points at 0,0, a triangle without area, so the outputs
    // are set in either case.
    if (triangle < 0 || triangle >= m_nTriangles || triangle >= MaxTriangles)
    {
        for (int v = 0; v < 3; v++)
            *xs[v] = *ys[v] = 0.0f;
        return;
    }
    const float t = FrameFraction(frame);
    const PortionRect& sp = m_rcStartPortion;
    const PortionRect& ep = m_rcEndPortion;
    for (int v = 0; v < 3; v++)
    {
        const int index = m_Triangles[triangle].v[v];
        // Stored points are in picture space, so each set is first taken relative to its own
        // portion, and the result is a position within the frame. Start x 0.5 in a portion from
        // 0.25 to 0.75 gives 0.5; with end x 0.3 in the whole picture, halfway is 0.4.
        const float sx = ToPortion(m_StartPoints[index].x, sp.left, sp.right);
        const float sy = ToPortion(m_StartPoints[index].y, sp.top, sp.bottom);
        const float ex = ToPortion(m_EndPoints[index].x, ep.left, ep.right);
        const float ey = ToPortion(m_EndPoints[index].y, ep.top, ep.bottom);
        *xs[v] = sx + (ex - sx) * t;
        *ys[v] = sy + (ey - sy) * t;
    }
}

void Sequence::PortionAtFrame(int frame, PortionRect& portion) const
{
    const PortionRect& s = m_rcStartPortion;
    const PortionRect& e = m_rcEndPortion;
    if (m_nFrames <= 1)
    {
        portion = s;
        return;
    }
    // Frames outside the range hold the first or last portion instead of running past it.
    const int last = m_nFrames - 1;
    if (frame < 0)
        frame = 0;
    if (frame > last)
        frame = last;
    const float steps = (float)last;
    const float f = (float)frame;
    // Each edge moves on its own in equal steps, so the portion can pan and zoom at once: left
    // going from 0 to 0.4 over five frames advances 0.1 a frame and is 0.2 at frame 2.
    portion.left = s.left + (e.left - s.left) / steps * f;
    portion.top = s.top + (e.top - s.top) / steps * f;
    portion.right = s.right + (e.right - s.right) / steps * f;
    portion.bottom = s.bottom + (e.bottom - s.bottom) / steps * f;
}
