/*
 * Edits the dot pairs of a sequence and carries a position in one picture over to the other. A
 * pair shares one index in m_StartPoints and m_EndPoints, and the dot edits end in Retriangulate
 * because the triangles name their points by index. FindCorrespondingDot builds on that
 * triangulation: FindTriangle picks the triangle in one set, then FindCorrespondingPosition runs
 * over it line by line and gathers the closest match in m_fBestDistance and m_ptBest. Those two
 * members have to be reset before each search.
 */
#include "engine/Sequence.h"

#include <limits.h>
#include <math.h>
#include <string.h>

#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"

namespace
{
// Corresponding-position walks over a triangle wider than this many thousandths
// (four picture sizes) can only come from damaged portion rectangles; they would
// take hours, so the position is left where it is.
const float kLongestWalk = 4000.0f;

float Larger(float a, float b)
{
    return a > b ? a : b;
}

GridPoint ToGrid(const SequencePoint& p)
{
    GridPoint g = { Sequence::ToThousandths(p.x), Sequence::ToThousandths(p.y) };
    return g;
}

SequencePoint Scaled(const SequencePoint& p)
{
    // Same scale as ToGrid, but the fraction is kept because the walks advance by parts of a
    // thousandth.
    SequencePoint s = { p.x * 1000.0f, p.y * 1000.0f };
    return s;
}

// The products of the crossing test are 32-bit; wrap like the processor does
// instead of overflowing a signed int.
int Mul32(int a, int b)
{
    return (int)((unsigned int)a * (unsigned int)b);
}

int Sub32(int a, int b)
{
    return (int)((unsigned int)a - (unsigned int)b);
}
}

Sequence::Sequence()
{
    // Every array starts zeroed so that copies and saved state are deterministic.
    memset(m_StartPoints, 0, sizeof(m_StartPoints));
    memset(m_EndPoints, 0, sizeof(m_EndPoints));
    memset(m_MidPoints, 0, sizeof(m_MidPoints));
    memset(m_bUsed, 0, sizeof(m_bUsed));
    memset(m_Triangles, 0, sizeof(m_Triangles));
    memset(m_Front, 0, sizeof(m_Front));
    m_nType = 0;
    // With the whole picture as portion, portion space and picture space are the same, so
    // Retriangulate leaves dots within 0..1 where they are.
    PortionRect whole = { 0.0f, 0.0f, 1.0f, 1.0f };
    m_rcStartPortion = whole;
    m_rcEndPortion = whole;
    m_bTriangulated = 0;
    m_nFoundTriangle = -1;
    m_nSelectedDot = -1;
    m_nDots = 0;
    m_nPoints = 0;
    m_nFrames = 0;
    m_nHoldStart = 0;
    m_nHoldEnd = 0;
    m_nHoldMiddle = 0;
    m_bPlayAndReturn = 0;
    m_nStartImage = -1;
    m_nEndImage = -1;
    m_nTriangles = 0;
    m_nFront = 0;
    m_fBestDistance = 0.0f;
    m_ptBest.x = 0.0f;
    m_ptBest.y = 0.0f;
}

Sequence::~Sequence()
{
}

void Sequence::CopyFrom(const Sequence& other)
{
    if (&other != this)
        *this = other;
}

// ---------------------------------------------------------------------------
// Document access

void Sequence::MarkDocumentModified()
{
    MorphDocument* doc = HostDocument();
    if (doc)
        doc->m_bModified = 1;
}

bool Sequence::DocumentHasPicture(int index)
{
    MorphDocument* doc = HostDocument();
    return doc && doc->GetImage(index) != nullptr;
}

void Sequence::EnterPortionEditMode()
{
    MorphDocument* doc = HostDocument();
    if (doc)
        doc->m_nEditMode = 0;
}

// ---------------------------------------------------------------------------
// Dot editing

void Sequence::AddDotPair(float sx, float sy, float ex, float ey)
{
    if (m_nDots >= 0 && m_nDots < MaxDots)
    {
        // Both nudges run before m_nDots grows, so the new pair is compared with the existing dots
        // and not with its own slot.
        NudgeDuplicate(true, sx, sy);
        NudgeDuplicate(false, ex, ey);
        m_StartPoints[m_nDots].x = sx;
        m_StartPoints[m_nDots].y = sy;
        m_EndPoints[m_nDots].x = ex;
        m_EndPoints[m_nDots].y = ey;
        m_nSelectedDot = m_nDots;
        m_nDots++;
        MarkDocumentModified();
    }
    Retriangulate();
}

void Sequence::MoveDot(bool startSet, int index, float x, float y)
{
    if (index < 0 || index >= m_nDots || index >= MaxDots)
        return;
    NudgeDuplicate(startSet, x, y);
    // Only the chosen set changes; the partner dot under the same index keeps its place.
    SequencePoint& p = startSet ? m_StartPoints[index] : m_EndPoints[index];
    p.x = x;
    p.y = y;
    MarkDocumentModified();
    Retriangulate();
}

void Sequence::DeleteDot(int index)
{
    // A right click on an empty spot arrives here as -1.
    if (index < 0 || index >= m_nDots || index >= MaxDots)
        return;
    // The pairs above the index move down by one, so a dot index kept from before this call may
    // now name another pair.
    RemovePair(index);
    m_nSelectedDot = -1;
    MarkDocumentModified();
    Retriangulate();
}

void Sequence::DeleteAllDots()
{
    m_nDots = 0;
    m_nSelectedDot = -1;
    MarkDocumentModified();
    Retriangulate();
}

void Sequence::SwapStartEnd()
{
    int image = m_nStartImage;
    m_nStartImage = m_nEndImage;
    m_nEndImage = image;
    for (int i = 0; i < m_nDots && i < MaxDots; i++)
    {
        SequencePoint p = m_StartPoints[i];
        m_StartPoints[i] = m_EndPoints[i];
        m_EndPoints[i] = p;
    }
    Retriangulate();
}

void Sequence::NudgeDuplicate(bool startSet, float& x, float& y)
{
    // Positions within one set are kept distinct by shifting a duplicate diagonally. With
    // whole-picture portions, three pairs added at 0.5, 0.5 end up at that place, one thousandth
    // further and two thousandths further.
    const SequencePoint* set = startSet ? m_StartPoints : m_EndPoints;
    int count = m_nDots < MaxDots ? m_nDots : MaxDots;
    int i = 0;
    while (i < count)
    {
        if (set[i].x == x && set[i].y == y)
        {
            float nx = x + 0.001f;
            float ny = y + 0.001f;
            // Far from the picture a thousandth no longer changes a float; stop
            // there rather than scan forever.
            if (nx == x && ny == y)
                return;
            x = nx;
            y = ny;
            // The shifted position may hit a dot that was already passed, so the scan starts again
            // from the first one.
            i = 0;
            continue;
        }
        i++;
    }
}

void Sequence::ScaleDots(int width, int height)
{
    // A size of zero from a damaged file leaves that axis as it is.
    for (int i = 0; i < m_nDots && i < MaxDots; i++)
    {
        // Turns pixel positions into fractions of the picture: x 160 at width 320 becomes 0.5.
        // Nothing records that this was done, so a second call would divide again.
        if (width > 0)
        {
            m_StartPoints[i].x = m_StartPoints[i].x / (float)width;
            m_EndPoints[i].x = m_EndPoints[i].x / (float)width;
        }
        if (height > 0)
        {
            m_StartPoints[i].y = m_StartPoints[i].y / (float)height;
            m_EndPoints[i].y = m_EndPoints[i].y / (float)height;
        }
    }
}

// ---------------------------------------------------------------------------
// Triangle search

int Sequence::ToThousandths(float v)
{
    float s = v * 1000.0f;
    // Written as a negated range test so that not-a-number fails it too; converting such a value
    // to int would be undefined.
    if (!(s > -2147483648.0f && s < 2147483648.0f))
        return INT_MIN;
    return (int)s;
}

bool Sequence::PointInPolygon(int count, const GridPoint* vertices, GridPoint point)
{
    if (count < 1)
        return false;
    // Even-odd rule: each edge that crosses the point's height to its right flips the answer. For
    // the triangle (0,0), (1000,0), (0,1000) and the point (200,300), only the slanted edge does
    // so, with lhs -200000 above rhs -700000, so the point is inside.
    bool inside = false;
    const int x = point.x;
    const int y = point.y;
    for (int i = 0; i < count; i++)
    {
        const int j = (i == 0) ? count - 1 : i - 1;
        const int xi = vertices[i].x;
        const int yi = vertices[i].y;
        const int xj = vertices[j].x;
        const int yj = vertices[j].y;
        const int lhs = Mul32(Sub32(x, xi), Sub32(yj, yi));
        const int rhs = Mul32(Sub32(y, yi), Sub32(xj, xi));
        // The height range includes its lower end but not its upper one, so a corner shared by two
        // edges is not counted twice and a level edge does not count. Multiplying across avoids a
        // division.
        if (yi <= y && y < yj && lhs < rhs)
            inside = !inside;
        else if (yj <= y && y < yi && lhs > rhs)
            inside = !inside;
    }
    return inside;
}

int Sequence::FindTriangle(bool startSet, float x, float y)
{
    const SequencePoint* set = startSet ? m_StartPoints : m_EndPoints;
    GridPoint point = { ToThousandths(x), ToThousandths(y) };
    int count = m_nTriangles < MaxTriangles ? m_nTriangles : MaxTriangles;
    for (int k = 0; k < count; k++)
    {
        const SequenceTriangle& t = m_Triangles[k];
        // The first corner is repeated at the end; the edge between the two copies has no height
        // and cannot flip the test.
        GridPoint polygon[4] = { ToGrid(set[t.v[0]]), ToGrid(set[t.v[1]]), ToGrid(set[t.v[2]]),
                                 ToGrid(set[t.v[0]]) };
        if (PointInPolygon(4, polygon, point))
        {
            // The first match in array order wins. A miss leaves m_nFoundTriangle at the previous
            // hit, so callers should go by the return value.
            m_nFoundTriangle = k;
            return k;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Corresponding positions

void Sequence::FindCorrespondingPosition(const SequencePoint& target, const SequencePoint& a,
                                         const SequencePoint& b, const SequencePoint& ca,
                                         const SequencePoint& cb)
{
    // The longer axis gives the number of steps, so no step exceeds a thousandth on either axis.
    // From (0,0) to (100,50) it is 100 steps of (1, 0.5); if the matching line runs to (200,100),
    // step 40 pairs (40,20) with (80,40).
    float m = Larger(fabsf(b.x - a.x), fabsf(b.y - a.y));
    // The limit is doubled because a and b may each lie up to kLongestWalk from the third corner,
    // on opposite sides of it. The negated test also turns away not-a-number.
    if (!(m > 0.0f) || m > 2.0f * kLongestWalk)
        return;
    const float dx = (b.x - a.x) / m;
    const float dy = (b.y - a.y) / m;
    const float cdx = (cb.x - ca.x) / m;
    const float cdy = (cb.y - ca.y) / m;
    SequencePoint p = a;
    SequencePoint cp = ca;
    for (int i = 0; (float)i < m; i++)
    {
        const float ex = p.x - target.x;
        const float ey = p.y - target.y;
        const float distance = sqrtf(ex * ex + ey * ey);
        // The best distance lives in the object, so it carries over from one line of the triangle
        // to the next; on a tie the earlier position stays.
        if (distance < m_fBestDistance)
        {
            m_fBestDistance = distance;
            m_ptBest = cp;
        }
        p.x += dx;
        p.y += dy;
        cp.x += cdx;
        cp.y += cdy;
    }
}

void Sequence::FindCorrespondingDot(bool fromStart, float& x, float& y)
{
    const int k = FindTriangle(fromStart, x, y);
    if (k < 0)
        return;

    SequencePoint target = { x * 1000.0f, y * 1000.0f };
    m_fBestDistance = 100000.0f;
    // If the triangle is too wide or has no extent, no walk runs and the caller gets its own
    // position back, apart from rounding.
    m_ptBest = target;

    const SequencePoint* own = fromStart ? m_StartPoints : m_EndPoints;
    const SequencePoint* other = fromStart ? m_EndPoints : m_StartPoints;
    const SequenceTriangle& t = m_Triangles[k];
    const SequencePoint a = Scaled(own[t.v[0]]);
    const SequencePoint b = Scaled(own[t.v[1]]);
    const SequencePoint c = Scaled(own[t.v[2]]);
    const SequencePoint oa = Scaled(other[t.v[0]]);
    const SequencePoint ob = Scaled(other[t.v[1]]);
    const SequencePoint oc = Scaled(other[t.v[2]]);

    // The longer of the two sides that meet at c sets the number of lines, so neighbouring lines
    // start and end at most a thousandth apart on each axis.
    const float n = Larger(Larger(fabsf(c.x - a.x), fabsf(c.y - a.y)),
                           Larger(fabsf(c.x - b.x), fabsf(c.y - b.y)));
    if (n > 0.0f && n <= kLongestWalk)
    {
        for (int s = 0; (float)s < n; s++)
        {
            const float fs = (float)s;
            SequencePoint sa = { a.x + fs * (c.x - a.x) / n, a.y + fs * (c.y - a.y) / n };
            SequencePoint sb = { b.x + fs * (c.x - b.x) / n, b.y + fs * (c.y - b.y) / n };
            SequencePoint ca = { oa.x + fs * (oc.x - oa.x) / n, oa.y + fs * (oc.y - oa.y) / n };
            SequencePoint cb = { ob.x + fs * (oc.x - ob.x) / n, ob.y + fs * (oc.y - ob.y) / n };
            FindCorrespondingPosition(target, sa, sb, ca, cb);
        }
    }

    x = m_ptBest.x / 1000.0f;
    y = m_ptBest.y / 1000.0f;
}
