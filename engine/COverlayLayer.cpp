/*
 * Builds the overlay picture, a 32-bit canvas whose fourth byte is the opacity, and blends it over
 * 24-bit frames. PrepareDocumentOverlay decides whether the canvas can be kept or must be rebuilt;
 * a rebuild paints background, then picture and text, then the picture frame, each overwriting the
 * canvas pixels it covers. The frame is made in two byte masks of canvas size, one holding a ring
 * type per pixel and one its shade, and is coloured only when the masks are finished. Ring
 * outlines pass through one shared point buffer, so a path has to be collected and consumed before
 * the next one starts.
 */
#include "engine/COverlayLayer.h"

#include "engine/CDib24.h"
#include "engine/CDib32.h"
#include "engine/CPicture.h"
#include "engine/DrawHelpers.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// Pixel products of settings from a file must stay far inside the int range.
const double kCoordinateLimit = 1000000000.0;

// Converting a double outside the int range is undefined in C++, so the value is limited before
// the cast.
int TruncClamped(double v)
{
    // Only NaN differs from itself; it would pass both limit tests below and reach the cast.
    if (v != v)
        return 0;
    if (v > kCoordinateLimit)
        return (int)kCoordinateLimit;
    if (v < -kCoordinateLimit)
        return -(int)kCoordinateLimit;
    return (int)v;
}

int ClampPercent(int percent)
{
    return percent < 0 ? 0 : (percent > 100 ? 100 : percent);
}

// Fractions are cut off, not rounded: 106.7 becomes 106.
BYTE ClampByte(double v)
{
    // Written as a negation so that NaN also ends up as 0.
    if (!(v > 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    return (BYTE)(int)v;
}

// The start of a run of `size` pixels moved so that the run ends inside 0..limit; a run
// longer than the limit starts at 0.
int KeepInside(int start, int size, int limit)
{
    // A run of 20 at 90 with limit 100 moves to 80; a run of 120 gives -20 here and is raised to 0
    // below.
    if (start > limit - size)
        start = limit - size;
    return start < 0 ? 0 : start;
}

float FiniteOrZero(float v)
{
    // Infinities are replaced as well as NaN.
    return isfinite(v) ? v : 0.0f;
}

// Returns a picture only when its pixels are present, so callers may use m_pDib without further
// tests. They treat null as "not set" and fall back to a colour, a standard mask or nothing.
CPicture* DocumentPicture(int index)
{
    MorphDocument* doc = HostDocument();
    CPicture* picture = doc ? doc->GetImage(index) : nullptr;
    if (picture == nullptr || picture->m_pDib == nullptr || picture->m_pDib->m_pBits == nullptr)
        return nullptr;
    return picture;
}

// This test depends on PaintText, which forces the blue byte of the text colour above 0; text
// without blue would be taken for empty layer.
bool IsPaintedLayerPixel(const BYTE* p)
{
    // Picture pixels carry alpha 1; text pixels are recognised by a blue byte other than 0.
    return p[3] == 1 || p[0] != 0;
}

// Two straight legs that share the corner (x1, y1); a rectangle ring is made of four of these.
struct CornerPath
{
    int x0, y0, x1, y1, x2, y2;
};
}

COverlayLayer::COverlayLayer()
    : m_bValid(0), m_pCanvas(nullptr), m_pRingMask(nullptr), m_pShadeMask(nullptr), m_nWidth(0),
      m_nHeight(0), m_pPoints(nullptr), m_nPoints(0), m_nFrameBackRed(0), m_nFrameBackGreen(0),
      m_nFrameBackBlue(0)
{
    m_Settings.SetDefaults();
    memset(&m_ptCentre, 0, sizeof(m_ptCentre));
    memset(&m_ptOrigin, 0, sizeof(m_ptOrigin));
    memset(&m_rcForegroundPixels, 0, sizeof(m_rcForegroundPixels));
    memset(&m_rcTextPixels, 0, sizeof(m_rcTextPixels));
    // The buffer is kept for the life of the object. If the allocation fails, AddPoint stores
    // nothing and the frame simply gets no rings.
    m_pPoints = (OverlayPoint*)malloc(sizeof(OverlayPoint) * PointCapacity);
}

COverlayLayer::~COverlayLayer()
{
    free(m_pPoints);
    FreeCanvas();
}

// Also resets size and validity, so a half-built state left by a failed allocation cannot be
// mistaken for a usable canvas.
void COverlayLayer::FreeCanvas()
{
    delete m_pCanvas;
    m_pCanvas = nullptr;
    free(m_pRingMask);
    free(m_pShadeMask);
    m_pRingMask = m_pShadeMask = nullptr;
    m_nWidth = m_nHeight = 0;
    m_bValid = 0;
}

// Reuses the canvas and both masks when the size is unchanged, with their old contents; the
// painters clear what they need. The size fields are set last, once all three buffers exist.
bool COverlayLayer::EnsureCanvas(int width, int height)
{
    if (m_pCanvas != nullptr && m_nWidth == width && m_nHeight == height && m_pRingMask && m_pShadeMask)
        return true;
    FreeCanvas();
    if (width < 1 || height < 1)
        return false;
    m_pCanvas = new CDib32(width, height);
    if (m_pCanvas == nullptr || m_pCanvas->m_pBits == nullptr)
    {
        FreeCanvas();
        return false;
    }
    const size_t bytes = (size_t)width * (size_t)height;
    m_pRingMask = (BYTE*)malloc(bytes);
    m_pShadeMask = (BYTE*)malloc(bytes);
    if (m_pRingMask == nullptr || m_pShadeMask == nullptr)
    {
        FreeCanvas();
        return false;
    }
    m_nWidth = width;
    m_nHeight = height;
    return true;
}

// Has to run before the painters, since PaintText hands the text on as a C string and the
// positions are multiplied by the canvas size.
void COverlayLayer::SanitizeSettings()
{
    // The block may come straight from a file: strings end inside their fields and
    // floats that are not numbers count as 0.
    OverlaySettings& s = m_Settings;
    s.m_szText[sizeof(s.m_szText) - 1] = 0;
    s.m_lfText.lfFaceName[LF_FACESIZE - 1] = 0;
    s.m_rcForeground.left = FiniteOrZero(s.m_rcForeground.left);
    s.m_rcForeground.top = FiniteOrZero(s.m_rcForeground.top);
    s.m_rcForeground.width = FiniteOrZero(s.m_rcForeground.width);
    s.m_rcForeground.height = FiniteOrZero(s.m_rcForeground.height);
    s.m_ptText.x = FiniteOrZero(s.m_ptText.x);
    s.m_ptText.y = FiniteOrZero(s.m_ptText.y);
    s.m_fTextHeight = FiniteOrZero(s.m_fTextHeight);
}

// In the player build a picture frame alone does not call for an overlay, but it is still painted
// when another layer is on.
bool COverlayLayer::IsOverlayWanted()
{
    const MorphDocument* doc = HostDocument();
    if (doc == nullptr || !doc->m_bOverlay)
        return false;
    const OverlaySettings& s = doc->Overlay();
#ifdef VQ_PLAYER
    return s.m_bBackground || s.m_bForegroundImage || s.m_bText;
#else
    return s.m_bFrameEnabled || s.m_bBackground || s.m_bForegroundImage || s.m_bText;
#endif
}

// The caller's rebuild flag forces a new canvas and is cleared only after a successful build.
// OverlayKept means the canvas from the previous call still applies.
COverlayLayer::PrepareResult COverlayLayer::PrepareDocumentOverlay(int width, int height, BYTE* rebuild)
{
    MorphDocument* doc = HostDocument();
    if (doc == nullptr || !IsOverlayWanted())
        return OverlayNone;
    COverlayLayer& layer = doc->m_OverlayLayer;
    if (!*rebuild && layer.m_bValid && layer.m_nWidth == width && layer.m_nHeight == height)
        return OverlayKept;
    if (!layer.BuildOverlayCanvas(width, height))
    {
        OverlaySettings& s = doc->Overlay();
        // With the four layers switched off, IsOverlayWanted answers no from now on, so a failed
        // allocation is not repeated for every frame.
        s.m_bFrameEnabled = s.m_bBackground = s.m_bForegroundImage = s.m_bText = 0;
        return OverlayNone;
    }
    *rebuild = 0;
    return layer.m_bValid ? OverlayRebuilt : OverlayNone;
}

// False means only that the canvas could not be allocated. With no layer to paint the result is
// true while m_bValid stays 0, so callers need to look at both.
bool COverlayLayer::BuildOverlayCanvas(int width, int height)
{
    m_bValid = 0;
    const MorphDocument* doc = HostDocument();
    const OverlaySettings& s = m_Settings;
    if (doc == nullptr || !doc->m_bOverlay
        || !(s.m_bFrameEnabled || s.m_bBackground || s.m_bForegroundImage || s.m_bText))
        return true;
    if (!EnsureCanvas(width, height))
        return false;
    SanitizeSettings();
    m_bValid = 1;
    // Zero opacity everywhere: pixels that no layer touches let the frame show through.
    m_pCanvas->Fill(0);
    // The order is the stacking order. Later layers replace colour and opacity instead of
    // blending, so a half transparent foreground pixel reveals the morph frame and not the
    // background layer.
    PaintBackgroundLayer();
    PaintForegroundLayer();
    PaintFrameLayer();
    return true;
}

void COverlayLayer::CompositeOverlay(CDib24* frame) const
{
    if (frame == nullptr || frame->m_pBits == nullptr || !m_bValid || m_pCanvas == nullptr
        || m_pCanvas->m_pBits == nullptr)
        return;
    // Only the area common to frame and canvas is blended, counted from (0, 0), so differing sizes
    // never run past a row.
    const int width = frame->m_nWidth < m_nWidth ? frame->m_nWidth : m_nWidth;
    const int height = frame->m_nHeight < m_nHeight ? frame->m_nHeight : m_nHeight;
    for (int y = 0; y < height; ++y)
    {
        const BYTE* src = m_pCanvas->GetPixelAddress(0, y);
        BYTE* dst = frame->GetPixelAddress(0, y);
        for (int x = 0; x < width; ++x, src += 4, dst += 3)
        {
            const int a = src[3];
            if (a == 0)
                continue;
            // Ordinary alpha blending on colours that are not premultiplied: opacity 128, overlay
            // 200 and frame 100 give (25600 + 12700) / 255 = 150.
            for (int c = 0; c < 3; ++c)
                dst[c] = (BYTE)((a * src[c] + (255 - a) * dst[c]) / 255);
        }
    }
}

// Works in place, so a second call restores the first order. CompositeOverlay matches bytes by
// position and would mix red with blue on a canvas swapped once.
void COverlayLayer::SwapCanvasRedBlue()
{
    if (m_pCanvas == nullptr || m_pCanvas->m_pBits == nullptr)
        return;
    BYTE* p = m_pCanvas->m_pBits;
    const size_t count = (size_t)m_pCanvas->m_nWidth * m_pCanvas->m_nHeight;
    for (size_t i = 0; i < count; ++i, p += 4)
    {
        const BYTE t = p[0];
        p[0] = p[2];
        p[2] = t;
    }
}

// ---------------------------------------------------------------------------
// Background

void COverlayLayer::PaintBackgroundLayer()
{
    // Works in two steps: colour goes in with opacity 0, then a mask supplies the opacity. If the
    // mask cannot be allocated the background therefore stays invisible.
    const OverlaySettings& s = m_Settings;
    if (!s.m_bBackground)
        return;
    const int width = m_nWidth, height = m_nHeight;
    CPicture* picture = s.m_bBackgroundImage ? DocumentPicture(s.m_nBackgroundImage) : nullptr;
    if (picture == nullptr)
    {
        const BYTE b = GetBValue(s.m_crBackground), g = GetGValue(s.m_crBackground), r = GetRValue(s.m_crBackground);
        for (int y = 0; y < height; ++y)
        {
            BYTE* p = m_pCanvas->GetPixelAddress(0, y);
            for (int x = 0; x < width; ++x, p += 4)
            {
                p[0] = b;
                p[1] = g;
                p[2] = r;
                p[3] = 0;
            }
        }
    }
    else
    {
        CDib24 image(width, height);
        if (image.m_pBits == nullptr)
            return;
        image.CopyFrom(*picture->m_pDib);
        for (int y = 0; y < height; ++y)
        {
            const BYTE* src = image.GetPixelAddress(0, y);
            BYTE* p = m_pCanvas->GetPixelAddress(0, y);
            for (int x = 0; x < width; ++x, p += 4, src += 3)
            {
                p[0] = src[0];
                p[1] = src[1];
                p[2] = src[2];
                p[3] = 0;
            }
        }
    }

    CDib24 mask(width, height);
    if (mask.m_pBits == nullptr)
        return;
    // Black means full strength, so whatever the standard mask leaves unpainted, such as the area
    // outside an ellipse, shows the background fully.
    memset(mask.m_pBits, 0, (size_t)mask.m_nStride * height);
    CPicture* maskPicture = s.m_bMaskImage ? DocumentPicture(s.m_nMaskImage) : nullptr;
    if (maskPicture != nullptr)
        mask.CopyFrom(*maskPicture->m_pDib);
    else
        StandardMask(mask, s.m_nStandardMask);
    // GDI may queue its drawing; the queue has to be emptied before the mask's bytes are read
    // directly.
    GdiFlush();

    // A transparency of 50 gives 255 - 127 = 128. At 100 the result would be 0 and is raised to 1,
    // which leaves opacity 1 where the mask is black.
    int strength = 255 - ClampPercent(s.m_nBackgroundTransparency) * 255 / 100;
    if (strength < 1)
        strength = 1;
    for (int y = 0; y < height; ++y)
    {
        const BYTE* m = mask.GetPixelAddress(0, y);
        BYTE* p = m_pCanvas->GetPixelAddress(0, y);
        for (int x = 0; x < width; ++x, p += 4, m += 3)
        {
            // Brightness weighted by colour, with bytes in blue, green, red order. White in the
            // mask gives opacity 0, black gives the full strength.
            const int light = (59 * m[1] + 30 * m[2] + 11 * m[0]) / 100;
            p[3] = (BYTE)(((255 - light) * strength) / 255);
        }
    }
}

// Kinds 1 to 3 are rectangles and 4 to 6 ellipses, each with a feather of 10, 25 or 50 percent of
// half the longer side. Kind 5 is thus an ellipse with 25 percent.
void COverlayLayer::StandardMask(CDib24& mask, int kind) const
{
    static const int kFeather[3] = { 10, 25, 50 };
    if (kind < 1 || kind > 6)
        return;  // black: the background at full strength everywhere
    const bool ellipse = kind >= 4;
    const int feather = kFeather[(kind - 1) % 3];
    const int width = mask.m_nWidth, height = mask.m_nHeight;
    const int longer = width > height ? width : height;
    // A longer side of 400 with feather 25 gives about 50 steps, and the grey falls by about 5.1
    // in each.
    const float steps = (float)longer * 0.5f * 0.01f * (float)feather;
    const float fall = 255.0f / steps;
    float grey = 255.0f;
    // Shapes are painted from the outside in, each one pixel smaller and lighter than the last.
    // Every fill covers the middle again, so only a one-pixel rim of each level remains and the
    // centre ends near white, where the background vanishes.
    for (int i = 0; (float)i < steps; ++i)
    {
        int level = 255 - (int)grey;
        level = level < 0 ? 0 : (level > 255 ? 255 : level);
        const COLORREF colour = RGB(level, level, level);
        if (ellipse)
            FillEllipse(mask.m_hDC, colour, i, i, width - 2 * i, height - 2 * i);
        else
            FillColorRect(mask.m_hDC, colour, i, i, width - 2 * i, height - 2 * i);
        grey -= fall;
    }
}

// ---------------------------------------------------------------------------
// Foreground picture and text

void COverlayLayer::PaintForegroundLayer()
{
    // Picture and text go to a scratch layer first, because edge detection needs the finished
    // shapes and the fourth byte there marks the source of a pixel instead of its opacity.
    const OverlaySettings& s = m_Settings;
    if (!s.m_bForegroundImage && !s.m_bText)
        return;
    const MorphDocument* doc = HostDocument();
    if (doc == nullptr || !doc->m_bOverlay)
        return;
    const int width = m_nWidth, height = m_nHeight;
    CDib32 layer(width, height);
    if (layer.m_pBits == nullptr)
        return;
    layer.Fill(0);
    // The picture goes in before the text, so text lies on top where they overlap.
    if (s.m_bForegroundImage)
        PaintForegroundPicture(layer);
    if (s.m_bText && s.m_szText[0] != 0)
        PaintText(layer);
    GdiFlush();

    // A transparency of 50 gives 127.5, cut to 127; on an edge pixel that is halved to 63.
    const int pictureAlpha = TruncClamped(255.0 - ClampPercent(s.m_nForegroundTransparency) * 255 * 0.01);
    const int textAlpha = TruncClamped(255.0 - ClampPercent(s.m_nTextTransparency) * 255 * 0.01);
    for (int y = 0; y < height; ++y)
    {
        const BYTE* src = layer.GetPixelAddress(0, y);
        BYTE* dst = m_pCanvas->GetPixelAddress(0, y);
        for (int x = 0; x < width; ++x, src += 4, dst += 4)
        {
            if (!IsPaintedLayerPixel(src))
                continue;
            int alpha = src[3] == 1 ? pictureAlpha : textAlpha;
            // Halving the opacity at protruding pixels softens the stair steps of cut-out shapes
            // and letters. The test reads the scratch layer, which this loop leaves unchanged, so
            // the scan order does not matter.
            if (IsEdgePixel(layer, x, y))
                alpha /= 2;
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = (BYTE)alpha;
        }
    }
}

// Places the picture by fractions of the canvas and writes the corrected fractions back to the
// settings, so they describe what is really shown. The pixel rectangle is recorded too.
void COverlayLayer::PaintForegroundPicture(CDib32& layer)
{
    OverlaySettings& s = m_Settings;
    CPicture* picture = DocumentPicture(s.m_nForegroundImage);
    if (picture == nullptr || picture->m_nWidth < 1)
        return;
    const int cw = m_nWidth, ch = m_nHeight;
    int w = TruncClamped((float)cw * s.m_rcForeground.width);
    // The height follows from the picture's proportions, not from the stored height: an 800 x 600
    // picture at width 320 becomes 240 high. The product is 64-bit because it can exceed an int.
    int h = (int)((long long)picture->m_nHeight * w / picture->m_nWidth);
    int x = TruncClamped((float)cw * s.m_rcForeground.left);
    int y = TruncClamped((float)ch * s.m_rcForeground.top);
    if (w < 10)
        w = 10;
    if (h < 10)
        h = 10;
    // When either side is too large, both are set to the canvas size, so the proportions are given
    // up. This also handles a canvas smaller than the minimum of 10.
    if (w > cw || h > ch)
    {
        w = cw;
        h = ch;
    }
    x = KeepInside(x, w, cw);
    y = KeepInside(y, h, ch);
    s.m_rcForeground.width = (float)w / (float)cw;
    s.m_rcForeground.height = (float)h / (float)ch;
    s.m_rcForeground.left = (float)x / (float)cw;
    s.m_rcForeground.top = (float)y / (float)ch;
    m_rcForegroundPixels.x = x;
    m_rcForegroundPixels.y = y;
    m_rcForegroundPixels.width = w;
    m_rcForegroundPixels.height = h;

    CDib24 image(w, h);
    if (image.m_pBits == nullptr)
        return;
    image.CopyFrom(*picture->m_pDib);
    const BYTE kb = GetBValue(s.m_crTransparent), kg = GetGValue(s.m_crTransparent), kr = GetRValue(s.m_crTransparent);
    for (int j = 0; j < h && y + j < ch; ++j)
    {
        const BYTE* src = image.GetPixelAddress(0, j);
        BYTE* dst = layer.GetPixelAddress(x, y + j);
        for (int i = 0; i < w && x + i < cw; ++i, src += 3, dst += 4)
        {
            // Only exact matches with the key colour are left out. They keep the layer's zeros and
            // so count as unpainted, also for the edge test.
            if (src[0] == kb && src[1] == kg && src[2] == kr)
                continue;
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 1;
        }
    }
}

void COverlayLayer::PaintText(CDib32& layer)
{
    OverlaySettings& s = m_Settings;
    // Raises the blue part from 0 to 1, a change hardly visible, so that IsPaintedLayerPixel can
    // find the text. The setting itself is changed, not a copy.
    if (GetBValue(s.m_crText) == 0)
        s.m_crText |= RGB(0, 0, 1);
    const int cw = m_nWidth, ch = m_nHeight;
    int x = TruncClamped((float)cw * s.m_ptText.x);
    int y = TruncClamped((float)ch * s.m_ptText.y);
    LOGFONTA font = s.m_lfText;
    // Width 0 lets GDI choose the character width that suits the height.
    font.lfWidth = 0;
    const int charHeight = TruncClamped((float)ch * s.m_fTextHeight);
    // In a LOGFONT a negative height asks for the character height, a positive one for the cell
    // height including internal leading.
    font.lfHeight = charHeight > 0 ? -charHeight : charHeight;

    RECT rect;
    // The first call serves to get the text's rectangle, from which the position is corrected; the
    // second draws there. Unlike the foreground picture, the corrected position is not written
    // back to the settings.
    DrawTextWithFont(false, layer.m_hDC, s.m_crText, x, y, s.m_szText, &font, &rect);
    const int tw = rect.right - rect.left, th = rect.bottom - rect.top;
    x = KeepInside(x, tw, cw);
    y = KeepInside(y, th, ch);
    DrawTextWithFont(true, layer.m_hDC, s.m_crText, x, y, s.m_szText, &font, &rect);
    m_rcTextPixels.x = x;
    m_rcTextPixels.y = y;
    m_rcTextPixels.width = tw;
    m_rcTextPixels.height = th;
}

// A pixel is an edge when at least two of its four direct neighbours are unpainted. A pixel on a
// straight side has one and stays at full opacity, a corner has two. Neighbours beyond the layer
// do not count, so shapes touching the border are not softened there.
bool COverlayLayer::IsEdgePixel(const CDib32& layer, int x, int y) const
{
    static const int kDx[4] = { -1, 1, 0, 0 };
    static const int kDy[4] = { 0, 0, -1, 1 };
    int open = 0;
    for (int k = 0; k < 4; ++k)
    {
        const int nx = x + kDx[k], ny = y + kDy[k];
        if (nx < 0 || ny < 0 || nx >= layer.m_nWidth || ny >= layer.m_nHeight)
            continue;
        if (!IsPaintedLayerPixel(layer.GetPixelAddress(nx, ny)))
            ++open;
    }
    return open > 1;
}

// ---------------------------------------------------------------------------
// Picture frame

int COverlayLayer::BevelWidthFor(int rings)
{
    // The index of the first limit above the ring count is the bevel width: 15 rings give 5, and
    // 40 or more give 9.
    static const int kLimits[9] = { 4, 6, 8, 10, 15, 20, 25, 30, 40 };
    for (int i = 0; i < 9; ++i)
        if (rings < kLimits[i])
            return i;
    return 9;
}

void COverlayLayer::PaintFrameLayer()
{
    const OverlaySettings& s = m_Settings;
    if (!s.m_bFrameEnabled)
        return;
    const int width = m_nWidth, height = m_nHeight;
    // Rings beyond the canvas are never seen; the cap also keeps the origin in 16 bits.
    int ringLimit = width > height ? width : height;
    if (ringLimit > 32000)
        ringLimit = 32000;
    // Limits sizes to 0..ringLimit, so negative settings count as absent.
    const auto clampRings = [ringLimit](int n) { return n < 0 ? 0 : (n > ringLimit ? ringLimit : n); };
    const int frameSize = clampRings(s.m_nFrameSize);
    const int passePartout = clampRings(s.m_nPassePartoutSize);
    if (frameSize <= 0 && passePartout <= 0)
        return;
    const size_t bytes = (size_t)width * height;
    // The masks may still hold the rings of an earlier build, since EnsureCanvas reuses them.
    memset(m_pRingMask, 0, bytes);
    memset(m_pShadeMask, 0, bytes);
    m_nFrameBackRed = GetRValue(s.m_crFrameBackground);
    m_nFrameBackGreen = GetGValue(s.m_crFrameBackground);
    m_nFrameBackBlue = GetBValue(s.m_crFrameBackground);

    const int shadow = clampRings(s.m_nShadowSize);
    // The shadow's width is kept free at the right and bottom; the frame is centred in the rest
    // and starts at the upper left.
    const int innerWidth = width - shadow - 1, innerHeight = height - shadow - 1;
    const int cx = innerWidth / 2, cy = innerHeight / 2;
    const int rings = frameSize > 0 ? frameSize + 5 : 0;
    // Shadow, frame and passe-partout go in this order because later rings overwrite earlier ones
    // in the masks.
    if (shadow > 0)
        BuildFrameMask(RingShadow, shadow, 0, 0, 0, 0, cx, cy, cx, cy, true);
    if (rings > 0)
    {
        const int bevel = BevelWidthFor(rings);
        BuildFrameMask(RingFrame, rings, bevel, bevel, 0, 0, cx, cy, cx, cy, true);
    }
    if (passePartout > 0)
    {
        // A bevelled frame fills rings - 1 insets, so the passe-partout begins at the next one.
        // For 15 rings the origin is 14; with an inner width of 700 its centre is 336 + 14 = 350,
        // the same as the frame's.
        const int origin = rings > 0 ? rings - 1 : 0;
        const int pcx = (innerWidth - 2 * origin) / 2, pcy = (innerHeight - 2 * origin) / 2;
        BuildFrameMask(RingPassePartout, passePartout, rings > 0 ? 3 : 0, 3, origin, origin, pcx, pcy, pcx,
                       pcy, false);
    }
    // Neighbouring rings can leave single holes between them. The second pass catches holes that
    // gained a third painted neighbour only through the first pass.
    CloseRingGaps();
    CloseRingGaps();
    // Has to follow the gap closing: it runs inwards until it meets a ring, and a hole in the
    // outline would let the background colour run into the picture.
    FillOutsideFrame();
    ColourFrameRings();
}

// Sets the shared origin and centre that the ring builders read, then picks a builder. Radii rx
// and ry belong to inset 0; each further inset shrinks both by one.
void COverlayLayer::BuildFrameMask(int type, int rings, int outer, int inner, int originX, int originY,
                                   int cx, int cy, int rx, int ry, bool bevelled)
{
    m_ptOrigin.x = (short)originX;
    m_ptOrigin.y = (short)originY;
    m_ptCentre.x = cx;
    m_ptCentre.y = cy;
    m_ptCentre.rx = rx;
    m_ptCentre.ry = ry;
    if (type == RingShadow)
    {
        BuildShadowRings(rings);
        return;
    }
    // Without the 3D look, or without any bevel, the rings are flat and keep the plain colour.
    if (!m_Settings.m_b3DLook || outer + inner == 0)
    {
        for (int i = 0; i < rings; ++i)
            AddRingShades(type, i, ShadeNeutral);
        return;
    }
    if (bevelled)
        BuildBevelledRings(type, rings, outer, inner);
    else
        BuildPassePartoutRings(type, rings, outer, inner);
}

void COverlayLayer::AddRingShades(int type, int inset, double shade)
{
    double shades[12];
    for (int k = 0; k < 12; ++k)
        shades[k] = shade;
    AddRectRing(type, inset, shades);
}

// Draws the same outline repeatedly at shrinking offsets to the lower right. For a size of 5 the
// shades are 255, 204, 153, 102 and 51, so the shadow is darkest next to the frame and fades into
// the background colour outside.
void COverlayLayer::BuildShadowRings(int rings)
{
    const int width = m_nWidth, height = m_nHeight;
    // Keep the shadow off the upper-left half: mark it as outside while the rings go in.
    m_nPoints = 0;
    // The diagonal from lower left to upper right; the origin is still (0, 0) here, so these are
    // canvas coordinates.
    RasterLine(0, height - rings - 1, width - rings - 1, 0);
    for (int i = 0; i < m_nPoints; ++i)
    {
        const OverlayPoint& p = m_pPoints[i];
        BYTE* row = m_pRingMask + (size_t)p.y * width;
        row[p.x] = RingOutside;
        // Everything left of the diagonal is blocked too, since ShadeCollectedPoints skips pixels
        // marked RingOutside.
        if (p.y <= height - rings - 2)
            memset(row, RingOutside, (size_t)p.x + 1);
    }

    m_ptOrigin.x = (short)rings;
    m_ptOrigin.y = (short)rings;
    double shade = 255.0;
    const double fall = 255.0 / rings;
    for (int k = rings; k >= 1; --k)
    {
        AddRingShades(RingShadow, 0, shade);
        m_ptOrigin.x = (short)(m_ptOrigin.x - 1);
        m_ptOrigin.y = (short)(m_ptOrigin.y - 1);
        shade -= fall;
    }
    const size_t bytes = (size_t)width * height;
    // The blocking was temporary. If the marks stayed, the frame rings could not be drawn in the
    // upper-left half.
    for (size_t i = 0; i < bytes; ++i)
        if (m_pRingMask[i] == RingOutside)
            m_pRingMask[i] = RingNone;
}

// The twelve shades are start, middle and end for each of four quadrants: upper left, upper right,
// lower left, lower right. Index 1 is therefore the upper-left corner and index 10 the lower-right
// one, which carry the highlights of the outer and inner bevel.
void COverlayLayer::BuildBevelledRings(int type, int rings, int outer, int inner)
{
    double shades[12];
    int inset = 0;
    for (int i = 0; i < outer; ++i)
    {
        // For a bevel of 5 this gives 80, 90, 100, 110, 120, while the upper-left corner runs 80,
        // 110, 140, 170, 200.
        for (int k = 0; k < 12; ++k)
            shades[k] = 80.0 + i * 50.0 / outer;
        if (outer >= 3)
            shades[1] = 80.0 + i * 120.0 / (outer - 1);
        AddRectRing(type, inset++, shades);
    }
    if (outer > 0)
        AddRectRing(type, inset++, shades);  // the last outer ring once more
    const int middle = rings - outer - inner;
    // Two fewer than the middle width; with the repeated outer ring the total is rings - 1, on
    // which the passe-partout's origin in PaintFrameLayer relies.
    for (int k = 0; k < middle - 2; ++k)
        AddRingShades(type, inset++, ShadeNeutral);
    for (int j = 0; j < inner; ++j)
    {
        // For a bevel of 5 this gives 128, 120, 112, 104, 96, and the lower-right corner runs from
        // 200 down to 120.
        for (int k = 0; k < 12; ++k)
            shades[k] = 128.0 - j * 40.0 / inner;
        if (inner >= 3)
            shades[10] = 200.0 - j * 100.0 / inner;
        AddRectRing(type, inset++, shades);
    }
}

// Only the inner edge is shaded, with 120, 106 and 93 for an inner width of 3. The bevel rings
// come on top of the size: 20 with 3 outer and 3 inner makes 3 + 18 + 3 = 24 rings.
void COverlayLayer::BuildPassePartoutRings(int type, int rings, int outer, int inner)
{
    int inset = 0;
    for (int i = 0; i < outer; ++i)
        AddRingShades(type, inset++, ShadeNeutral);
    for (int k = 0; k < rings - 2; ++k)
        AddRingShades(type, inset++, ShadeNeutral);
    for (int j = 0; j < inner; ++j)
        AddRingShades(type, inset++, 120.0 - j * 40.0 / inner);
}

// Shape 1 is an ellipse and 0 a rectangle; other values draw no rings.
void COverlayLayer::AddRectRing(int type, int inset, const double s[12])
{
    const int shape = m_Settings.m_nFrameShape;
    if (shape == 1)
    {
        for (int q = 0; q < 4; ++q)
            AddEllipseRing(type, q, inset, s[3 * q], s[3 * q + 1], s[3 * q + 2]);
        return;
    }
    if (shape != 0)
        return;
    const int cx = m_ptCentre.x, cy = m_ptCentre.y;
    const int l = cx - (m_ptCentre.rx - inset), r = cx + (m_ptCentre.rx - inset);
    const int t = cy - (m_ptCentre.ry - inset), b = cy + (m_ptCentre.ry - inset);
    const CornerPath paths[4] = {
        { l, cy, l, t, cx, t },
        { cx, t, r, t, r, cy },
        { l, cy, l, b, cx, b },
        { cx, b, r, b, r, cy },
    };
    for (int q = 0; q < 4; ++q)
    {
        const CornerPath& p = paths[q];
        // RasterLine appends, so the buffer is emptied once per quadrant and both legs form one
        // run for the shading.
        m_nPoints = 0;
        RasterLine(p.x0, p.y0, p.x1, p.y1);
        RasterLine(p.x1, p.y1, p.x2, p.y2);
        ShadeCollectedPoints(type, s[3 * q], s[3 * q + 1], s[3 * q + 2]);
    }
}

void COverlayLayer::AddEllipseRing(int type, int quadrant, int inset, double s0, double s1, double s2)
{
    m_nPoints = 0;
    // The points run from the left or right extreme to the top or bottom. In the right-hand
    // quadrants this is opposite to the rectangle paths, which makes no difference as long as a
    // quadrant's start and end shades are equal, as the ring builders set them.
    AddEllipseQuadrant(quadrant, m_ptCentre.x, m_ptCentre.y, m_ptCentre.rx - inset, m_ptCentre.ry - inset);
    ShadeCollectedPoints(type, s0, s1, s2);
}

// Spreads the shades along the path, s0 to s1 over the first half and s1 to s2 over the second.
// Ten points with 80, 200, 80 rise by 24 to 200 at the sixth point and fall again.
void COverlayLayer::ShadeCollectedPoints(int type, double s0, double s1, double s2)
{
    const int n = m_nPoints;
    const int half = n / 2;
    // A path of one point has no run to spread the shades over.
    const double step1 = half > 0 ? (s1 - s0) / half : 0.0;
    const double step2 = half > 0 ? (s2 - s1) / half : 0.0;
    double shade = s0;
    for (int i = 0; i < n; ++i)
    {
        // No range test is needed, as AddPoint stores only points inside the canvas.
        const size_t index = (size_t)m_pPoints[i].y * m_nWidth + m_pPoints[i].x;
        if (m_pRingMask[index] != RingOutside)
        {
            m_pRingMask[index] = (BYTE)type;
            m_pShadeMask[index] = ClampByte(shade);
        }
        // Advances for blocked pixels too, so the gradient keeps its place along the path.
        shade += i < half ? step1 : step2;
    }
}

// Midpoint ellipse in integers, one quadrant from (a, 0) to (0, b). Radii 2 and 2 give (2,0),
// (2,1), (1,2), (0,2).
void COverlayLayer::AddEllipseQuadrant(int quadrant, int cx, int cy, int a, int b)
{
    if (a < 0 || b < 0)
        return;
    // 64-bit: the products reach a^3 and overflow 32 bits from about 1,600 pixels.
    const long long a2 = (long long)a * a, b2 = (long long)b * b;
    // Bit 0 of the quadrant selects the right side and bit 1 the lower one, the same numbering as
    // the rectangle paths.
    const int sx = (quadrant & 1) ? 1 : -1;
    const int sy = (quadrant & 2) ? 1 : -1;
    long long x = a, y = 0;
    long long d1 = b2 / 2 - 2 * b2 * a + 2 * a2;
    long long t = a2 / 2 - 4 * b2 * a + 2 * b2;
    long long u = 4 * b2 * a;
    long long v = 0;
    // The steep part: y advances at every step and x only when the decision value d1 demands it.
    // The sign change of t marks the switch to the flat part.
    while (t < 0)
    {
        AddPoint(cx + sx * (int)x, cy + sy * (int)y);
        ++y;
        v += 4 * a2;
        if (d1 >= 0)
        {
            u -= 4 * b2;
            --x;
            d1 += 2 * a2 + v - u;
            t += v - u + 2 * b2;
        }
        else
        {
            d1 += 2 * a2 + v;
            t += v;
        }
    }
    // The flat part: now x advances at every step and y only while t is negative. It ends after
    // the point at x = 0, so adjoining quadrants meet.
    while (x >= 0)
    {
        AddPoint(cx + sx * (int)x, cy + sy * (int)y);
        u -= 4 * b2;
        --x;
        if (t < 0)
        {
            v += 4 * a2;
            ++y;
            t += v - u + 2 * b2;
        }
        else
        {
            t += -u + 2 * b2;
        }
    }
}

// Steps along the longer axis, with e collecting the shorter one. From (0,0) to (4,2) the points
// are (0,0), (1,1), (2,1), (3,2), (4,2). The result is the buffer's total count, including points
// from earlier calls.
int COverlayLayer::RasterLine(int x0, int y0, int x1, int y1)
{
    AddPoint(x0, y0);
    const int ax = abs(x1 - x0), ay = abs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    int x = x0, y = y0, e = 0;
    if (ax < ay)
    {
        for (int i = 0; i < ay; ++i)
        {
            e += ax;
            if (e >= ay)
            {
                x += sx;
                e -= ay;
            }
            AddPoint(x, y);
            y += sy;
        }
    }
    else
    {
        for (int i = 0; i < ax; ++i)
        {
            e += ay;
            if (e >= ax)
            {
                e -= ax;
                y += sy;
            }
            AddPoint(x, y);
            x += sx;
        }
    }
    // The loop stops one step short of the end, so the end point is added here; for a line of zero
    // length it repeats the start and is dropped.
    AddPoint(x1, y1);
    return m_nPoints;
}

// Shifts the point by the current origin and drops it when the buffer is full or it lies off the
// canvas, which the users of m_pPoints rely on for indexing.
void COverlayLayer::AddPoint(int x, int y)
{
    x = (short)(x + m_ptOrigin.x);
    y = (short)(y + m_ptOrigin.y);
    if (m_pPoints == nullptr || m_nPoints >= PointCapacity)
        return;
    // Repeats arise where lines start and where two legs join; storing them would distort the even
    // spread of shades.
    if (m_nPoints > 0 && m_pPoints[m_nPoints - 1].x == x && m_pPoints[m_nPoints - 1].y == y)
        return;
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return;
    m_pPoints[m_nPoints].x = x;
    m_pPoints[m_nPoints].y = y;
    ++m_nPoints;
}

void COverlayLayer::CloseRingGaps()
{
    const int width = m_nWidth, height = m_nHeight;
    // The border pixels are left out so that all four neighbours exist.
    for (int y = 1; y < height - 1; ++y)
    {
        for (int x = 1; x < width - 1; ++x)
        {
            const size_t index = (size_t)y * width + x;
            if (m_pRingMask[index] != RingNone)
                continue;
            const size_t neighbours[4] = { index - 1, index + 1, index - width, index + width };
            int count = 0;
            size_t last = 0;
            for (int k = 0; k < 4; ++k)
            {
                if (m_pRingMask[neighbours[k]] != RingNone)
                {
                    ++count;
                    last = neighbours[k];
                }
            }
            // Three painted neighbours are needed, so the open inside of the frame is not eaten
            // away. Type and shade come from the last painted one in the order left, right, above,
            // below.
            if (count > 2)
            {
                m_pRingMask[index] = m_pRingMask[last];
                m_pShadeMask[index] = m_pShadeMask[last];
            }
        }
    }
}

void COverlayLayer::FillOutsideFrame()
{
    const int width = m_nWidth, height = m_nHeight;
    const BYTE b = (BYTE)m_nFrameBackBlue, g = (BYTE)m_nFrameBackGreen, r = (BYTE)m_nFrameBackRed;
    for (int y = 0; y < height; ++y)
    {
        BYTE* ring = m_pRingMask + (size_t)y * width;
        BYTE* shade = m_pShadeMask + (size_t)y * width;
        BYTE* pixels = m_pCanvas->GetPixelAddress(0, y);
        // Each row is filled from the left and then from the right up to the first ring pixel. A
        // row without rings is filled whole in the first pass, and the marks then stop the second
        // at once. The inside stays RingNone and keeps the layers painted earlier.
        for (int pass = 0; pass < 2; ++pass)
        {
            const int step = pass == 0 ? 1 : -1;
            for (int x = pass == 0 ? 0 : width - 1; x >= 0 && x < width && ring[x] == RingNone; x += step)
            {
                BYTE* p = pixels + 4 * x;
                p[0] = b;
                p[1] = g;
                p[2] = r;
                p[3] = 255;
                ring[x] = RingOutside;
                shade[x] = 255;
            }
        }
    }
}

void COverlayLayer::ColourFrameRings()
{
    const OverlaySettings& s = m_Settings;
    const int width = m_nWidth, height = m_nHeight;
    CPicture* texture = s.m_bFrameTexture ? DocumentPicture(s.m_nFrameTexture) : nullptr;
    for (int y = 0; y < height; ++y)
    {
        const BYTE* ring = m_pRingMask + (size_t)y * width;
        const BYTE* shade = m_pShadeMask + (size_t)y * width;
        BYTE* p = m_pCanvas->GetPixelAddress(0, y);
        for (int x = 0; x < width; ++x, p += 4)
        {
            const int type = ring[x];
            // Pixels inside the frame keep the earlier layers, and those outside were coloured by
            // FillOutsideFrame.
            if (type == RingNone || type == RingOutside)
                continue;
            const int level = shade[x];
            double c[3];  // blue, green, red
            if (type == RingShadow)
            {
                // For the shadow 255 is the unchanged background colour and lower levels darken
                // it, unlike the other rings, where ShadeNeutral is the unchanged level.
                c[0] = m_nFrameBackBlue * level / 255.0;
                c[1] = m_nFrameBackGreen * level / 255.0;
                c[2] = m_nFrameBackRed * level / 255.0;
            }
            else
            {
                if (type == RingFrame && texture != nullptr)
                {
                    // The texture is stretched over the whole canvas by nearest pixel: column 400
                    // of 800 reads column 128 of a texture 256 wide.
                    const int tx = (int)((long long)x * texture->m_nWidth / width);
                    const int ty = (int)((long long)y * texture->m_nHeight / height);
                    const BYTE* t = texture->GetPixelAddress(tx, ty);
                    c[0] = t[0];
                    c[1] = t[1];
                    c[2] = t[2];
                }
                else
                {
                    const COLORREF colour = type == RingFrame ? s.m_crFrame
                                            : type == RingPassePartout ? s.m_crPassePartout
                                                                       : s.m_crFrameBackground;
                    c[0] = GetBValue(colour);
                    c[1] = GetGValue(colour);
                    c[2] = GetRValue(colour);
                }
                for (int k = 0; k < 3; ++k)
                {
                    // Levels below neutral scale the colour towards black, so 80 turns 200 into
                    // 125; levels above it move the colour towards white.
                    if (level < ShadeNeutral)
                        c[k] = c[k] / 128.0 * level;
                    else if (level > ShadeNeutral)
                        c[k] = c[k] + (255.0 - c[k]) / 128.0 * (level - ShadeNeutral);
                }
            }
            p[0] = ClampByte(c[0]);
            p[1] = ClampByte(c[1]);
            p[2] = ClampByte(c[2]);
            // Frame pixels are fully opaque and hide background, picture and text beneath them.
            p[3] = 255;
        }
    }
}
