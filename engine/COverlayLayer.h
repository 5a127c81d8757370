#pragma once
// The overlay decorating every frame: a picture frame (border, bevel, passe-partout,
// shadow), a background colour or picture seen through a mask, a foreground picture
// with a colour key, and a text. The layer keeps the settings block the document
// stores and builds from it, at the renderer's frame size, one 32-bit canvas (blue,
// green, red, alpha) that the renderers blend over each frame.
#include "engine/OverlaySettings.h"

class CDib24;
class CDib32;

struct OverlayPoint
{
    int x;
    int y;
};

// x, y, width, height in canvas pixels.
struct OverlayPixelRect
{
    int x;
    int y;
    int width;
    int height;
};

class COverlayLayer
{
public:
    enum
    {
#ifdef VQ_PLAYER
        PointCapacity = 2048,
#else
        PointCapacity = 4096,
#endif
        // Ring mask values.
        RingNone = 0,
        RingShadow = 2,
        RingPassePartout = 4,
        RingFrame = 8,
        RingOutside = 255,
        ShadeNeutral = 128
    };

    COverlayLayer();
    ~COverlayLayer();

    // The canvas for a frame of width x height; false when it or its masks cannot be
    // allocated. With the overlay off or no layer on it succeeds and draws nothing.
    bool BuildOverlayCanvas(int width, int height);
    // Blends the canvas over the frame where the two overlap.
    void CompositeOverlay(CDib24* frame) const;
    // Blue and red exchanged in every canvas pixel (texture uploads want red first).
    void SwapCanvasRedBlue();

    // Whether the renderers draw an overlay at all: the document's overlay flag and at
    // least one layer. The player leaves a picture frame alone out.
    static bool IsOverlayWanted();

    enum PrepareResult
    {
        OverlayNone = 0,     // nothing to draw (or the canvas could not be built)
        OverlayKept = 1,     // the canvas of the last build is still right
        OverlayRebuilt = 2   // the canvas was built anew
    };
    // A renderer's per-frame preparation of the document's overlay for a frame of
    // width x height: the canvas is rebuilt when *rebuild is set, when it is not valid or
    // when its size differs, and *rebuild is then cleared. A canvas that cannot be built
    // switches all four layers off in the document's settings.
    static PrepareResult PrepareDocumentOverlay(int width, int height, BYTE* rebuild);

    // Painters and outline routines of the build.
    void PaintBackgroundLayer();
    void PaintForegroundLayer();
    void PaintFrameLayer();
    void BuildFrameMask(int type, int rings, int outer, int inner, int originX, int originY,
                        int cx, int cy, int rx, int ry, bool bevelled);
    void AddRectRing(int type, int inset, const double shades[12]);
    void AddEllipseRing(int type, int quadrant, int inset, double s0, double s1, double s2);
    void AddEllipseQuadrant(int quadrant, int cx, int cy, int a, int b);
    int RasterLine(int x0, int y0, int x1, int y1);
    void AddPoint(int x, int y);
    bool IsEdgePixel(const CDib32& layer, int x, int y) const;

    // Bevel width of a frame of this many rings.
    static int BevelWidthFor(int rings);

    BYTE m_bValid;
    CDib32* m_pCanvas;
    BYTE* m_pRingMask;    // width x height, rows from the top
    BYTE* m_pShadeMask;
    int m_nWidth;
    int m_nHeight;
    OverlaySettings m_Settings;
    struct
    {
        int x;
        int y;
        int rx;
        int ry;
    } m_ptCentre;
    struct
    {
        short x;
        short y;
    } m_ptOrigin;
    OverlayPoint* m_pPoints;
    int m_nPoints;
    int m_nFrameBackRed;
    int m_nFrameBackGreen;
    int m_nFrameBackBlue;
    OverlayPixelRect m_rcForegroundPixels;
    OverlayPixelRect m_rcTextPixels;

private:
    bool EnsureCanvas(int width, int height);
    void FreeCanvas();
    void SanitizeSettings();
    // Gives the collected outline points the ring type and shades running s0 -> s1 -> s2.
    void ShadeCollectedPoints(int type, double s0, double s1, double s2);
    void AddRingShades(int type, int inset, double shade);
    void BuildShadowRings(int rings);
    void BuildBevelledRings(int type, int rings, int outer, int inner);
    void BuildPassePartoutRings(int type, int rings, int outer, int inner);
    void CloseRingGaps();
    void FillOutsideFrame();
    void ColourFrameRings();
    void StandardMask(CDib24& mask, int kind) const;
    void PaintForegroundPicture(CDib32& layer);
    void PaintText(CDib32& layer);

    COverlayLayer(const COverlayLayer&) = delete;
    COverlayLayer& operator=(const COverlayLayer&) = delete;
};
