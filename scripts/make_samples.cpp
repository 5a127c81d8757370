// Writes the sample projects, the standalone sample player and the player's test
// fixtures through the editor's own project writer, from pictures drawn here.
//
//   make_samples samples <folder>                  RovizUroriri.VQF, Friends.VQF, Deform.VQF
//   make_samples standalone <player.exe> <sample> <out.exe>
//   make_samples fixtures <folder>                 roundtrip.bin, wide.bin (behind 495,616 bytes)
#include "editor/app/CEditorApp.h"
#include "editor/app/ProjectFile.h"
#include "engine/CPicture.h"
#include "engine/MorphDocument.h"
#include "engine/RawFile.h"
#include "engine/Sequence.h"
#include "scripts/ProjectFixture.h"
#include "tests/support/FileBytes.h"

#include <math.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace
{
// At 4:3 a fraction of the width covers more pixels than the same fraction of the height. Shapes
// meant to look round therefore scale their vertical radius by kWidth / kHeight.
const int kWidth = 320;
const int kHeight = 240;

struct Colour
{
    float r, g, b;
};

// Linear per channel: t = 0 gives a and t = 1 gives b. t is not clamped here, so Gradient limits
// it before the call.
Colour Mix(Colour a, Colour b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Takes 0xRRGGBB with red in the high byte, the reverse of the order that the RGB macro packs for
// the overlay colours.
Colour Hex(unsigned v)
{
    return {(float)((v >> 16) & 255), (float)((v >> 8) & 255), (float)(v & 255)};
}

// Usually fractions of the picture's width and height, so 0.5, 0.5 is the centre. Inside Polygon,
// Line and SegmentDistance the same type carries pixels, because distances are only meaningful
// there.
struct Point
{
    float x, y;
};

// Pictures are drawn shape by shape with anti-aliased edges from signed distances.
class Canvas
{
public:
    // Borrows the picture and caches its size, so the picture must outlive the canvas and must not
    // be resized meanwhile.
    explicit Canvas(CPicture* picture) : m_p(picture), m_w(picture->m_nWidth), m_h(picture->m_nHeight) {}

    void Gradient(Colour inner, Colour outer, float cx, float cy)
    {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
            {
                float dx = (x + 0.5f) / m_w - cx, dy = (y + 0.5f) / m_h - cy;
                // The factor brings t to 1 at a distance of about 0.71, close to a corner seen
                // from the middle. With DrawFace's centre at 0.45 the lower corners lie 0.743
                // away, giving 1.04, hence the clamp.
                float t = sqrtf(dx * dx + dy * dy) * 1.4f;
                Put(x, y, Mix(inner, outer, t > 1 ? 1 : t), 1.0f);
            }
    }

    // The box is given in fractions, but d receives pixel coordinates and returns a signed pixel
    // distance, negative inside. The box merely limits which pixels are tested, so it must enclose
    // the shape; two spare pixels on each side leave room for the soft edge, and the loops clip it
    // to the picture.
    template <class Distance>
    void Fill(float x0, float y0, float x1, float y1, Colour c, float alpha, Distance d)
    {
        int ax = (int)floorf(x0 * m_w) - 2, bx = (int)ceilf(x1 * m_w) + 2;
        int ay = (int)floorf(y0 * m_h) - 2, by = (int)ceilf(y1 * m_h) + 2;
        for (int y = ay < 0 ? 0 : ay; y < m_h && y <= by; ++y)
            for (int x = ax < 0 ? 0 : ax; x < m_w && x <= bx; ++x)
            {
                float dist = d(x + 0.5f, y + 0.5f);
                // Coverage ramps over one pixel across the outline: a distance of -0.5 or less is
                // full, 0 is half and 0.5 or more is nothing.
                float cover = 0.5f - dist;
                if (cover <= 0)
                    continue;
                Put(x, y, c, alpha * (cover > 1 ? 1 : cover));
            }
    }

    void Ellipse(float cx, float cy, float rx, float ry, Colour c, float alpha = 1.0f)
    {
        // The distance is an estimate: the normalised radius minus 1, scaled by the shorter
        // semi-axis. It is exact for a circle. With semi-axes of 80 and 40 pixels, a point one
        // pixel beyond the long end yields (81/80 - 1) * 40 = 0.5, so that edge is a little
        // softer. Both radii must be above zero because they are divisors.
        float px = cx * m_w, py = cy * m_h, sx = rx * m_w, sy = ry * m_h;
        float m = sx < sy ? sx : sy;
        Fill(cx - rx, cy - ry, cx + rx, cy + ry, c, alpha, [=](float x, float y) {
            float u = (x - px) / sx, v = (y - py) / sy;
            return (sqrtf(u * u + v * v) - 1.0f) * m;
        });
    }

    void Polygon(const std::vector<Point>& pts, Colour c, float alpha = 1.0f)
    {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        std::vector<Point> px;
        for (const Point& p : pts)
        {
            x0 = fminf(x0, p.x), y0 = fminf(y0, p.y), x1 = fmaxf(x1, p.x), y1 = fmaxf(y1, p.y);
            px.push_back({p.x * m_w, p.y * m_h});
        }
        Fill(x0, y0, x1, y1, c, alpha, [&](float x, float y) {
            float best = 1e9f;
            bool inside = false;
            // j trails i by one and starts at the last point, which closes the outline without
            // repeating the first point in the list.
            for (size_t i = 0, j = px.size() - 1; i < px.size(); j = i++)
            {
                Point a = px[j], b = px[i];
                // Even-odd test: each edge crossing this row to the right of x flips inside. An
                // edge counts only when its ends lie on different sides of y, so horizontal edges
                // drop out and b.y - a.y is not zero in the division.
                if (((a.y > y) != (b.y > y)) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
                best = fminf(best, SegmentDistance(x, y, a, b));
            }
            return inside ? -best : best;
        });
    }

    void Line(Point a, Point b, float thickness, Colour c, float alpha = 1.0f)
    {
        Point pa = {a.x * m_w, a.y * m_h}, pb = {b.x * m_w, b.y * m_h};
        // One pad serves both axes although it is a fraction of the width. On 320 x 240 a
        // thickness of 4 pads 4 pixels sideways and 3 vertically, still above the half thickness
        // of 2 that is needed.
        float pad = thickness / m_w;
        Fill(fminf(a.x, b.x) - pad, fminf(a.y, b.y) - pad, fmaxf(a.x, b.x) + pad, fmaxf(a.y, b.y) + pad, c,
             alpha, [=](float x, float y) { return SegmentDistance(x, y, pa, pb) - thickness * 0.5f; });
    }

    // A quadratic curve through a, with control point k, to b.
    void Curve(Point a, Point k, Point b, float thickness, Colour c)
    {
        Point prev = a;
        // Twenty-four straight pieces stand in for the curve. Line's distance gives each piece
        // round ends, so neighbours join without notches. The pieces overlap at the joints, where
        // a translucent stroke would show darker spots, so they are drawn opaque.
        for (int i = 1; i <= 24; ++i)
        {
            float t = i / 24.0f, u = 1 - t;
            Point p = {u * u * a.x + 2 * u * t * k.x + t * t * b.x, u * u * a.y + 2 * u * t * k.y + t * t * b.y};
            Line(prev, p, thickness, c);
            prev = p;
        }
    }

    // Runs the shader for every pixel with its centre in fractions, strictly between 0 and 1, and
    // replaces what was there. Call it before the shapes that should lie on top.
    template <class Shader>
    void Shade(Shader s)
    {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                Put(x, y, s((x + 0.5f) / m_w, (y + 0.5f) / m_h), 1.0f);
    }

private:
    static float SegmentDistance(float x, float y, Point a, Point b)
    {
        float vx = b.x - a.x, vy = b.y - a.y, wx = x - a.x, wy = y - a.y;
        float len = vx * vx + vy * vy;
        // t is the foot of the perpendicular along the segment, and clamping it to 0..1 makes the
        // ends round. A segment of zero length would divide by zero, so it is treated as a point.
        float t = len > 0 ? (wx * vx + wy * vy) / len : 0;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        float dx = wx - t * vx, dy = wy - t * vy;
        return sqrtf(dx * dx + dy * dy);
    }

    // Blends with the pixel already there, so drawing order decides what covers what. There is no
    // bounds check: callers keep x and y inside the picture.
    void Put(int x, int y, Colour c, float a)
    {
        BYTE* p = m_p->GetPixelAddress(x, y);
        // Pixels are stored blue, green, red, so the channels are turned round here.
        float ch[3] = {c.b, c.g, c.r};
        for (int i = 0; i < 3; ++i)
        {
            float v = p[i] + (ch[i] - p[i]) * a;
            // Adding 0.5 before the cast rounds to nearest; a v of exactly 255 becomes 255.5 and
            // still truncates to 255.
            p[i] = (BYTE)(v < 0 ? 0 : (v > 255 ? 255 : v + 0.5f));
        }
    }

    CPicture* m_p;
    int m_w;
    int m_h;
};

// One creature's face. Every face has the same landmarks, which become the dot pairs
// of the morphs between them.
struct Face
{
    // No member has a default, so each function that makes a Face must set them all. Positions and
    // radii are fractions, with rx measured against the width and ry against the height.
    Colour bgInner, bgOuter, head, headShade, ear, earInner, eyeWhite, iris, pupil, noseColour, mouth, cheek, muzzle;
    Point head_c;
    float head_rx, head_ry;
    int earStyle;  // 0 pointed, 1 round, 2 antennae
    // What the tip marks depends on earStyle: the apex of a pointed ear, the centre of a round one
    // or the knob of an antenna.
    Point earTipL, earTipR;
    Point eyeL, eyeR;
    float eye_rx, eye_ry, iris_r;
    Point nose;
    float nose_r;
    // mouthK is the control point of the curve and not a point on it; the mouth's middle reaches
    // only halfway towards it.
    Point mouthL, mouthR, mouthK;
    float muzzle_rx, muzzle_ry;
    bool whiskers;
    bool spots;
};

// The order is the contract: entry n of one face is paired with entry n of another, so an added or
// moved entry shifts for all faces alike. Points come from the same fields the drawing uses, which
// keeps the dots on the painted features.
std::vector<Point> Landmarks(const Face& f)
{
    // The cosine of 45 degrees, which puts the four diagonal points on the head's outline, since
    // 0.7071 squared twice is 1.
    const float d = 0.7071f;
    Point c = f.head_c;
    auto onHead = [&](float ax, float ay) { return Point{c.x + ax * f.head_rx, c.y + ay * f.head_ry}; };
    // The curve at t = 0.5, where its weights are 0.25, 0.5 and 0.25, so this dot lies on the
    // drawn mouth and not on its control point.
    Point mouthMid = {0.25f * f.mouthL.x + 0.5f * f.mouthK.x + 0.25f * f.mouthR.x,
                      0.25f * f.mouthL.y + 0.5f * f.mouthK.y + 0.25f * f.mouthR.y};
    return {
        onHead(0, -1), onHead(0, 1), onHead(-1, 0), onHead(1, 0),
        f.earTipL, f.earTipR, f.eyeL, f.eyeR,
        {f.eyeL.x - f.eye_rx, f.eyeL.y}, {f.eyeL.x + f.eye_rx, f.eyeL.y},
        {f.eyeR.x - f.eye_rx, f.eyeR.y}, {f.eyeR.x + f.eye_rx, f.eyeR.y},
        {f.eyeL.x, f.eyeL.y - f.eye_ry}, {f.eyeR.x, f.eyeR.y - f.eye_ry},
        f.nose, f.mouthL, f.mouthR, mouthMid,
        onHead(-d, -d), onHead(d, -d), onHead(-d, d), onHead(d, d),
        onHead(-0.55f, 0.35f), onHead(0.55f, 0.35f),
    };
}

// side is -1 for the left ear and 1 for the right and mirrors every offset from the head's centre.
// Call it before drawing the head, which hides where the ear is attached.
void DrawEar(Canvas& cv, const Face& f, Point tip, float side)
{
    Point c = f.head_c;
    if (f.earStyle == 0)
    {
        // Both base corners fall inside the head's ellipse, so no gap opens between them. For
        // Roviz's right ear a is (0.5 + 0.25 * 0.15, 0.58 - 0.31 * 0.8) = (0.5375, 0.332).
        Point a = {c.x + side * f.head_rx * 0.15f, c.y - f.head_ry * 0.8f};
        Point b = {c.x + side * f.head_rx * 0.95f, c.y - f.head_ry * 0.25f};
        cv.Polygon({a, tip, b}, f.ear);
        Point ia = {a.x + (tip.x - a.x) * 0.2f + side * 0.02f, a.y + (tip.y - a.y) * 0.2f + 0.03f};
        Point ib = {b.x + (tip.x - b.x) * 0.2f - side * 0.01f, b.y + (tip.y - b.y) * 0.2f};
        Point it = {tip.x - side * 0.005f, tip.y + 0.07f};
        cv.Polygon({ia, it, ib}, f.earInner);
    }
    else if (f.earStyle == 1)
    {
        cv.Ellipse(tip.x, tip.y, 0.09f, 0.12f, f.ear);
        cv.Ellipse(tip.x, tip.y + 0.01f, 0.05f, 0.07f, f.earInner);
    }
    else
    {
        Point base = {c.x + side * f.head_rx * 0.35f, c.y - f.head_ry * 0.85f};
        // The control point sits near the base sideways but near the tip in height, so the stalk
        // rises first and then bends outwards.
        cv.Curve(base, {base.x + side * 0.02f, tip.y + 0.02f}, tip, 4.0f, f.headShade);
        cv.Ellipse(tip.x, tip.y, 0.035f, 0.047f, f.earInner);
        cv.Ellipse(tip.x - 0.01f, tip.y - 0.015f, 0.01f, 0.013f, Hex(0xFFFFFF), 0.8f);
    }
}

// Painted from back to front: a shaded rim, the white, the iris, the pupil and a highlight. The
// highlight shifts to the upper left in both eyes, without mirroring, so the light seems to come
// from one side.
void DrawEye(Canvas& cv, const Face& f, Point e)
{
    cv.Ellipse(e.x, e.y + 0.01f, f.eye_rx * 1.08f, f.eye_ry * 1.08f, f.headShade, 0.6f);
    cv.Ellipse(e.x, e.y, f.eye_rx, f.eye_ry, f.eyeWhite);
    // Multiplying from left to right keeps this in float; kWidth / kHeight on its own would be the
    // integer 1. A radius of 0.028 is 8.96 pixels wide, and 0.028 * 320 / 240 of the height is
    // 8.96 pixels too.
    cv.Ellipse(e.x + 0.006f, e.y + 0.01f, f.iris_r, f.iris_r * kWidth / kHeight, f.iris);
    cv.Ellipse(e.x + 0.008f, e.y + 0.012f, f.iris_r * 0.5f, f.iris_r * 0.5f * kWidth / kHeight, f.pupil);
    cv.Ellipse(e.x - f.iris_r * 0.3f, e.y - f.iris_r * 0.4f, f.iris_r * 0.28f, f.iris_r * 0.28f * kWidth / kHeight,
               Hex(0xFFFFFF), 0.9f);
}

// Layers go from back to front, background and shadow first, then ears, head, markings and
// features. Moving a step changes what it covers.
void DrawFace(CPicture* picture, const Face& f)
{
    Canvas cv(picture);
    cv.Gradient(f.bgInner, f.bgOuter, 0.5f, 0.45f);
    // Soft light dots in the background.
    for (int i = 0; i < 9; ++i)
        cv.Ellipse(0.08f + 0.11f * i, 0.12f + 0.35f * ((i * 7) % 3) / 2.0f, 0.03f, 0.04f, Mix(f.bgInner, Hex(0xFFFFFF), 0.3f),
                   0.25f);
    cv.Ellipse(f.head_c.x, f.head_c.y + f.head_ry * 1.02f, f.head_rx * 0.9f, 0.05f, Hex(0x000000), 0.25f);
    DrawEar(cv, f, f.earTipL, -1);
    DrawEar(cv, f, f.earTipR, 1);
    cv.Ellipse(f.head_c.x, f.head_c.y, f.head_rx, f.head_ry, f.headShade);
    // Slightly smaller and shifted up and to the left, so the darker ellipse beneath shows as a
    // shaded rim at the lower right.
    cv.Ellipse(f.head_c.x - f.head_rx * 0.04f, f.head_c.y - f.head_ry * 0.05f, f.head_rx * 0.95f, f.head_ry * 0.94f,
               f.head);
    if (f.spots)
        for (int i = 0; i < 6; ++i)
            cv.Ellipse(f.head_c.x + f.head_rx * (-0.6f + 0.24f * i), f.head_c.y - f.head_ry * (0.55f - 0.1f * (i % 2)),
                       0.018f, 0.024f, f.headShade, 0.7f);
    // A zero radius means the face has no muzzle; drawing it anyway would make Ellipse divide by
    // zero.
    if (f.muzzle_rx > 0)
        cv.Ellipse(f.nose.x, f.nose.y + 0.05f, f.muzzle_rx, f.muzzle_ry, f.muzzle);
    cv.Ellipse(f.mouthL.x - 0.03f, f.mouthL.y - 0.04f, 0.045f, 0.035f, f.cheek, 0.55f);
    cv.Ellipse(f.mouthR.x + 0.03f, f.mouthR.y - 0.04f, 0.045f, 0.035f, f.cheek, 0.55f);
    DrawEye(cv, f, f.eyeL);
    DrawEye(cv, f, f.eyeR);
    cv.Ellipse(f.nose.x, f.nose.y, f.nose_r, f.nose_r * 0.75f * kWidth / kHeight, f.noseColour);
    cv.Ellipse(f.nose.x - f.nose_r * 0.3f, f.nose.y - f.nose_r * 0.4f, f.nose_r * 0.3f, f.nose_r * 0.2f * kWidth / kHeight,
               Hex(0xFFFFFF), 0.6f);
    // Ends on the middle of the mouth curve, which is halfway between corners and control point as
    // long as both corners share one height. For Roviz that is (0.73 + 0.80) / 2 = 0.765.
    cv.Line(f.nose, {f.nose.x, (f.mouthL.y + f.mouthK.y) * 0.5f}, 2.5f, f.mouth);
    cv.Curve(f.mouthL, f.mouthK, f.mouthR, 3.0f, f.mouth);
    if (f.whiskers)
        for (int s = -1; s <= 1; s += 2)
            for (int i = 0; i < 3; ++i)
            {
                Point a = {f.nose.x + s * 0.06f, f.nose.y + 0.02f + 0.02f * i};
                Point b = {f.nose.x + s * 0.22f, f.nose.y - 0.02f + 0.045f * i};
                cv.Line(a, b, 1.2f, Hex(0x3A2A20), 0.8f);
            }
}

Face Roviz()
{
    Face f;
    f.bgInner = Hex(0x7FD8D0), f.bgOuter = Hex(0x1F5F78);
    f.head = Hex(0xF08A2C), f.headShade = Hex(0xB4561A), f.ear = Hex(0xE0771F), f.earInner = Hex(0xF7B7B0);
    f.eyeWhite = Hex(0xFFFFF4), f.iris = Hex(0x3BA34A), f.pupil = Hex(0x14201A), f.noseColour = Hex(0xC8506A);
    f.mouth = Hex(0x4A2414), f.cheek = Hex(0xF6A07A), f.muzzle = Hex(0xFFF1DE);
    f.head_c = {0.5f, 0.58f}, f.head_rx = 0.25f, f.head_ry = 0.31f;
    f.earStyle = 0, f.earTipL = {0.26f, 0.08f}, f.earTipR = {0.74f, 0.08f};
    f.eyeL = {0.41f, 0.50f}, f.eyeR = {0.59f, 0.50f}, f.eye_rx = 0.048f, f.eye_ry = 0.06f, f.iris_r = 0.028f;
    f.nose = {0.5f, 0.64f}, f.nose_r = 0.022f;
    f.mouthL = {0.43f, 0.73f}, f.mouthR = {0.57f, 0.73f}, f.mouthK = {0.5f, 0.80f};
    f.muzzle_rx = 0.11f, f.muzzle_ry = 0.10f, f.whiskers = true, f.spots = false;
    return f;
}

Face Uroriri()
{
    Face f;
    f.bgInner = Hex(0xC9A7F0), f.bgOuter = Hex(0x3B1E6E);
    f.head = Hex(0x7ED957), f.headShade = Hex(0x3F8F3A), f.ear = Hex(0x6CC94A), f.earInner = Hex(0xFFD23F);
    f.eyeWhite = Hex(0xFFF6B0), f.iris = Hex(0xE0602A), f.pupil = Hex(0x101010), f.noseColour = Hex(0x2E6B2A);
    f.mouth = Hex(0x1E3A1C), f.cheek = Hex(0xB7F08A), f.muzzle = Hex(0x000000);
    f.head_c = {0.5f, 0.60f}, f.head_rx = 0.33f, f.head_ry = 0.27f;
    f.earStyle = 2, f.earTipL = {0.30f, 0.10f}, f.earTipR = {0.70f, 0.10f};
    f.eyeL = {0.38f, 0.52f}, f.eyeR = {0.62f, 0.52f}, f.eye_rx = 0.085f, f.eye_ry = 0.11f, f.iris_r = 0.04f;
    f.nose = {0.5f, 0.66f}, f.nose_r = 0.012f;
    f.mouthL = {0.36f, 0.72f}, f.mouthR = {0.64f, 0.72f}, f.mouthK = {0.5f, 0.86f};
    f.muzzle_rx = 0, f.muzzle_ry = 0, f.whiskers = false, f.spots = true;
    return f;
}

Face Bruno()
{
    Face f;
    f.bgInner = Hex(0xFFE49A), f.bgOuter = Hex(0xD9772B);
    f.head = Hex(0x9A6236), f.headShade = Hex(0x5E3A1E), f.ear = Hex(0x8A5530), f.earInner = Hex(0xD9A27A);
    f.eyeWhite = Hex(0xFFFFFF), f.iris = Hex(0x4A2E18), f.pupil = Hex(0x0C0A08), f.noseColour = Hex(0x221814);
    f.mouth = Hex(0x2A1A10), f.cheek = Hex(0xC08060), f.muzzle = Hex(0xE8C9A2);
    f.head_c = {0.5f, 0.58f}, f.head_rx = 0.28f, f.head_ry = 0.30f;
    f.earStyle = 1, f.earTipL = {0.27f, 0.22f}, f.earTipR = {0.73f, 0.22f};
    f.eyeL = {0.415f, 0.49f}, f.eyeR = {0.585f, 0.49f}, f.eye_rx = 0.035f, f.eye_ry = 0.045f, f.iris_r = 0.024f;
    f.nose = {0.5f, 0.63f}, f.nose_r = 0.035f;
    f.mouthL = {0.44f, 0.74f}, f.mouthR = {0.56f, 0.74f}, f.mouthK = {0.5f, 0.79f};
    f.muzzle_rx = 0.13f, f.muzzle_ry = 0.12f, f.whiskers = false, f.spots = false;
    return f;
}

// Created and deleted by main. The helpers below use it unchecked, so they may run only in
// between.
CEditorApp* g_app = nullptr;

MorphDocument& Doc()
{
    return g_app->m_Doc;
}

// main builds several projects in one app, so the previous contents are freed and the settings
// assigned anew. Builders call this first and then change what differs, such as the overlay switch
// or the project size.
void StartDocument(int fps, int ret, int loop, int playAll)
{
    MorphDocument& d = Doc();
    d.FreeContents();
    d.Overlay().SetDefaults();
    d.m_nFramesPerSec = fps;
    d.m_bReturn = ret;
    d.m_bLoop = loop;
    d.m_bPlayAll = playAll;
    d.m_bOverlay = 0;
    d.m_nCurrentSequence = 0;
    d.m_nWidth = kWidth;
    d.m_nHeight = kHeight;
}

// Returns the new picture's index, or the negative value from AddImage on failure, in which case
// no name is stored.
int AddPicture(int w, int h, const char* name)
{
    int index = g_app->AddImage(w, h);
    if (index >= 0)
        strncpy(Doc().m_Images[index].m_pPicture->m_szName, name, 259);
    return index;
}

// Appends the sequence to the document, which keeps the pointer. The returned pointer lets the
// caller fill in holds, dots and portions; it is not the caller's to delete.
Sequence* AddSequence(int type, int frames, int start, int end)
{
    MorphDocument& d = Doc();
    Sequence* s = new Sequence;
    s->m_nType = type;
    s->m_nFrames = frames;
    s->m_nStartImage = start;
    s->m_nEndImage = end;
    d.m_pSequences[d.m_nSequences++] = s;
    return s;
}

// The count comes from the first list alone, so the second must be at least as long. Equal
// positions in the two lists form one pair.
void SetDots(Sequence* s, const std::vector<Point>& from, const std::vector<Point>& to)
{
    s->m_nDots = (int)from.size();
    for (size_t i = 0; i < from.size(); ++i)
    {
        s->m_StartPoints[i] = {from[i].x, from[i].y};
        s->m_EndPoints[i] = {to[i].x, to[i].y};
    }
}

int AddFacePicture(const Face& f, const char* name)
{
    int index = AddPicture(kWidth, kHeight, name);
    if (index >= 0)
        DrawFace(Doc().m_Images[index].m_pPicture, f);
    return index;
}

void BuildRovizUroriri()
{
    StartDocument(24, 1, 1, 1);
    // One Face supplies both the picture and the dots, so editing a feature moves the two
    // together.
    Face a = Roviz(), b = Uroriri();
    int ia = AddFacePicture(a, "Roviz.png");
    int ib = AddFacePicture(b, "Uroriri.png");
    Sequence* s = AddSequence(SequenceMorphing, 40, ia, ib);
    s->m_nHoldStart = 10;
    s->m_nHoldEnd = 10;
    SetDots(s, Landmarks(a), Landmarks(b));
}

void BuildFriends()
{
    StartDocument(20, 0, 1, 1);
    Face faces[3] = {Roviz(), Uroriri(), Bruno()};
    const char* names[3] = {"Roviz.png", "Uroriri.png", "Bruno.png"};
    int index[3];
    for (int i = 0; i < 3; ++i)
        index[i] = AddFacePicture(faces[i], names[i]);
    for (int i = 0; i < 3; ++i)
    {
        // Closes the ring 0 to 1, 1 to 2, 2 to 0, so the last morph ends on the picture the first
        // begins with and the loop has no jump.
        int j = (i + 1) % 3;
        Sequence* s = AddSequence(SequenceMorphing, 30, index[i], index[j]);
        // Later sequences open on the picture where the previous one has just held its end, so
        // only the first gets a hold at the start.
        s->m_nHoldStart = i == 0 ? 12 : 0;
        s->m_nHoldEnd = 12;
        s->m_nHoldMiddle = i == 1 ? 4 : 0;
        SetDots(s, Landmarks(faces[i]), Landmarks(faces[j]));
    }
    MorphDocument& d = Doc();
    d.m_bOverlay = 1;
    OverlaySettings& o = d.Overlay();
    o.m_bFrameEnabled = 1;
    o.m_nFrameShape = 0;
    o.m_b3DLook = 1;
    o.m_crFrameBackground = RGB(250, 246, 236);
    o.m_crFrame = RGB(40, 70, 140);
    o.m_crPassePartout = RGB(250, 246, 236);
    o.m_nShadowSize = 6;
    o.m_nFrameSize = 8;
    o.m_nPassePartoutSize = 4;
    o.m_bText = 1;
    strcpy(o.m_szText, "Friends");
    o.m_crText = RGB(255, 255, 255);
    o.m_nTextTransparency = 0;
    o.m_lfText.lfWeight = 700;
    o.m_lfText.lfHeight = -30;
    o.m_fTextHeight = -0.13f;
    o.m_ptText.x = 0.06f;
    o.m_ptText.y = 0.78f;
}

void BuildDeform()
{
    StartDocument(25, 1, 1, 1);
    int index = AddPicture(kWidth, kHeight, "Rings.png");
    CPicture* p = Doc().m_Images[index].m_pPicture;
    Canvas cv(p);
    cv.Shade([](float x, float y) {
        // Stretching x by the 4:3 aspect makes the rings circular in pixels.
        float dx = (x - 0.5f) * 1.333f, dy = y - 0.5f;
        float r = sqrtf(dx * dx + dy * dy);
        float hue = r * 9.0f;
        // Sines around 127 stay within 0..254. Offsets of 2.09 and 4.19 are one and two thirds of
        // a turn, which spreads the three channels evenly.
        Colour c = {127 + 127 * sinf(hue), 127 + 127 * sinf(hue + 2.09f), 127 + 127 * sinf(hue + 4.19f)};
        // 16 columns and 12 rows on 320 x 240 give square checks of 20 pixels.
        bool check = (((int)(x * 16) + (int)(y * 12)) & 1) != 0;
        return Mix(c, check ? Hex(0xFFFFFF) : Hex(0x101830), 0.22f);
    });
    // Takes over Roviz's colours and ear style and replaces the geometry with a smaller face,
    // leaving the rings visible around it.
    Face f = Roviz();
    f.head_c = {0.5f, 0.55f}, f.head_rx = 0.16f, f.head_ry = 0.21f;
    f.earTipL = {0.36f, 0.24f}, f.earTipR = {0.64f, 0.24f};
    f.eyeL = {0.445f, 0.5f}, f.eyeR = {0.555f, 0.5f}, f.eye_rx = 0.032f, f.eye_ry = 0.04f, f.iris_r = 0.018f;
    f.nose = {0.5f, 0.6f}, f.nose_r = 0.015f, f.muzzle_rx = 0.07f, f.muzzle_ry = 0.065f;
    f.mouthL = {0.455f, 0.67f}, f.mouthR = {0.545f, 0.67f}, f.mouthK = {0.5f, 0.72f};
    // Only the face and its shadow, over the rings.
    Canvas face(p);
    // The parts are called one by one because DrawFace begins with a gradient that would paint
    // over the rings.
    DrawEar(face, f, f.earTipL, -1);
    DrawEar(face, f, f.earTipR, 1);
    face.Ellipse(f.head_c.x, f.head_c.y, f.head_rx, f.head_ry, f.headShade);
    face.Ellipse(f.head_c.x, f.head_c.y, f.head_rx * 0.95f, f.head_ry * 0.95f, f.head);
    face.Ellipse(f.nose.x, f.nose.y + 0.04f, f.muzzle_rx, f.muzzle_ry, f.muzzle);
    DrawEye(face, f, f.eyeL);
    DrawEye(face, f, f.eyeR);
    face.Ellipse(f.nose.x, f.nose.y, f.nose_r, f.nose_r, f.noseColour);
    face.Curve(f.mouthL, f.mouthK, f.mouthR, 2.0f, f.mouth);

    // The frame stays pinned at its border while the inside twists and swells.
    std::vector<Point> from, to;
    // Five positions on each of four sides, at 0.1, 0.3, 0.5, 0.7 and 0.9, give 20 pairs whose
    // start and end are equal.
    for (int i = 0; i < 5; ++i)
    {
        float t = 0.1f + 0.2f * i;
        Point edge[4] = {{t, 0.04f}, {t, 0.96f}, {0.04f, t}, {0.96f, t}};
        for (Point e : edge)
        {
            from.push_back(e);
            to.push_back(e);
        }
    }
    for (int ring = 1; ring <= 2; ++ring)
        for (int k = 0; k < 8; ++k)
        {
            float angle = k * 0.785f;
            float r = 0.13f * ring;
            // The 0.75 undoes the aspect so the ring is round: 0.13 of the height is 31.2 pixels,
            // and 0.13 * 0.75 of the width is 31.2 as well.
            Point a = {0.5f + r * cosf(angle) * 0.75f, 0.5f + r * sinf(angle)};
            // The inner ring turns and grows more than the outer, yet stays inside it: 0.13 * 1.45
            // is about 0.19 and 0.26 * 1.15 about 0.30.
            float twist = angle + (ring == 1 ? 0.9f : 0.45f);
            float grow = ring == 1 ? 1.45f : 1.15f;
            Point b = {0.5f + r * grow * cosf(twist) * 0.75f, 0.5f + r * grow * sinf(twist)};
            from.push_back(a);
            to.push_back(b);
        }
    from.push_back({0.5f, 0.5f});
    to.push_back({0.5f, 0.45f});
    // The same picture stands at both ends, so all movement comes from the dots.
    Sequence* s = AddSequence(SequenceWarping, 36, index, index);
    s->m_nHoldStart = 8;
    s->m_nHoldEnd = 8;
    SetDots(s, from, to);
}

void BuildRoundTrip()
{
    using namespace fixture;
    StartDocument(RoundTripFramesPerSec, RoundTripReturn, RoundTripLoop, RoundTripPlayAll);
    MorphDocument& d = Doc();
    d.m_bOverlay = RoundTripOverlayShown;
    // Replaces the size StartDocument has just set, so this must follow that call.
    d.m_nWidth = RoundTripWidth;
    d.m_nHeight = RoundTripHeight;
    FillRoundTripOverlay(d.Overlay());
    for (int i = 0; i < RoundTripImageCount; ++i)
    {
        const FixtureImage& want = RoundTripImages[i];
        int index = AddPicture(want.width, want.height, want.name);
        CPicture* p = d.m_Images[index].m_pPicture;
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x)
                for (int c = 0; c < 3; ++c)
                    p->GetPixelAddress(x, y)[c] = Pixel(i, x, y, c);
    }
    for (int s = 0; s < RoundTripSequenceCount; ++s)
    {
        const FixtureSequence& want = RoundTripSequences[s];
        // startImage and endImage are rows of the picture table used directly as document indexes,
        // which is why the pictures are added first and in table order.
        Sequence* seq = AddSequence(want.type, want.frames, want.startImage, want.endImage);
        seq->m_rcStartPortion = {want.startPortion[0], want.startPortion[1], want.startPortion[2], want.startPortion[3]};
        seq->m_rcEndPortion = {want.endPortion[0], want.endPortion[1], want.endPortion[2], want.endPortion[3]};
        seq->m_nHoldStart = want.holdStart;
        seq->m_nHoldEnd = want.holdEnd;
        seq->m_nHoldMiddle = want.holdMiddle;
        seq->m_bPlayAndReturn = want.playAndReturn;
        seq->m_nDots = want.dots;
        for (int k = 0; k < want.dots; ++k)
        {
            Dot(s, k, false, &seq->m_StartPoints[k].x, &seq->m_StartPoints[k].y);
            Dot(s, k, true, &seq->m_EndPoints[k].x, &seq->m_EndPoints[k].y);
        }
    }
    d.m_nCurrentSequence = RoundTripCurrent;
}

void BuildWide()
{
    StartDocument(24, 1, 1, 1);
    int index = AddPicture(fixture::WidePictureWidth, 1, "wide.png");
    CPicture* p = Doc().m_Images[index].m_pPicture;
    // The 9 is not a row of any table; whoever compares these pixels must call Pixel with the same
    // number.
    for (int x = 0; x < fixture::WidePictureWidth; ++x)
        for (int c = 0; c < 3; ++c)
            p->GetPixelAddress(x, 0)[c] = fixture::Pixel(9, x, 0, c);
    AddSequence(SequenceMorphing, 10, index, index);
}

// Replaces the document with the named project. An unknown name returns false and leaves the
// document as it was; names are case-sensitive and have no extension.
bool BuildSample(const std::string& name)
{
    if (name == "RovizUroriri")
        BuildRovizUroriri();
    else if (name == "Friends")
        BuildFriends();
    else if (name == "Deform")
        BuildDeform();
    else if (name == "roundtrip")
        BuildRoundTrip();
    else if (name == "wide")
        BuildWide();
    else
        return false;
    return true;
}

// Paths from the build arrive as Unix paths; Wine finds them on drive Z.
std::string WindowsPath(const char* path)
{
    // "/tmp/a" becomes "Z:\tmp\a", while a relative path only has its slashes turned.
    std::string p = path;
    if (!p.empty() && p[0] == '/')
        p = "Z:" + p;
    for (char& c : p)
        if (c == '/')
            c = '\\';
    return p;
}

// The stream written behind `prefix` bytes (a copy of the player, or zeros).
bool WriteStream(const std::string& path, const std::vector<char>& prefix)
{
    RawFile file;
    if (!file.OpenWrite(path.c_str()))
    {
        fprintf(stderr, "cannot create %s\n", path.c_str());
        return false;
    }
    // The prefix goes first so that the project begins exactly at its length; an empty one puts
    // the project at the start of the file.
    if (!prefix.empty())
        file.Write(prefix.data(), (int)prefix.size(), 1);
    if (!g_app->m_ProjectFile.WriteProject(file))
    {
        fprintf(stderr, "writing %s failed\n", path.c_str());
        return false;
    }
    return true;
}
} // namespace

// Returns 0 on success, 1 when a file cannot be read or written or the player has the wrong size,
// and 2 for wrong arguments or an unknown sample.
int main(int argc, char** argv)
{
    if (argc < 3)
    {
        fprintf(stderr, "usage: make_samples samples|fixtures <folder> | standalone <player> <sample> <out>\n");
        return 2;
    }
    g_app = new CEditorApp;
    std::string mode = argv[1];
    int rc = 0;
    if (mode == "samples" || mode == "fixtures")
    {
        std::string folder = WindowsPath(argv[2]);
        // The result is ignored because the folder may already exist; if it could not be made,
        // opening the file inside it reports the failure.
        CreateDirectoryA(folder.c_str(), nullptr);
        bool samples = mode == "samples";
        const char* names[] = {"RovizUroriri", "Friends", "Deform", "roundtrip", "wide"};
        std::vector<char> prefix;
        if (!samples)
            prefix.assign(fixture::PlayerLength, 0);
        // Relies on the order of names: 0 to 2 are the samples and 3 to 4 the fixtures. A failed
        // file sets rc but does not stop the rest.
        for (int i = samples ? 0 : 3; i < (samples ? 3 : 5); ++i)
        {
            BuildSample(names[i]);
            std::string path = folder + "\\" + names[i] + (samples ? ".VQF" : ".bin");
            if (!WriteStream(path, prefix))
                rc = 1;
        }
    }
    else if (mode == "standalone" && argc >= 5)
    {
        std::vector<char> player;
        // The size must match exactly because PlayerLength is also the offset at which the project
        // stream is expected. It is compared only after the read has succeeded.
        if (!testsupport::AppendFileBytes(WindowsPath(argv[2]), &player) || (long)player.size() != fixture::PlayerLength)
        {
            fprintf(stderr, "the player must be exactly %ld bytes\n", fixture::PlayerLength);
            rc = 1;
        }
        else if (!BuildSample(argv[3]))
        {
            fprintf(stderr, "no sample named %s\n", argv[3]);
            rc = 2;
        }
        else if (!WriteStream(WindowsPath(argv[4]), player))
        {
            rc = 1;
        }
    }
    else
    {
        rc = 2;
    }
    delete g_app;
    return rc;
}
