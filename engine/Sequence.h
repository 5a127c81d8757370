#pragma once
// One sequence of the project: its dot pairs, portions, frame and hold counts and
// the triangulation both renderers draw. Positions are floats normalised to the
// picture (0..1, y downwards); the triangle search works on integer thousandths.
#include "engine/SequenceImports.h"

class CWnd;

struct SequencePoint
{
    float x;
    float y;
};

// left, top, right, bottom, normalised
struct PortionRect
{
    float left;
    float top;
    float right;
    float bottom;
};

// Three indexes into the point arrays, valid in the start and the end set alike.
struct SequenceTriangle
{
    int v[3];
};

// A position on the thousandths grid.
struct GridPoint
{
    int x;
    int y;
};

class Sequence
{
public:
    enum
    {
        MaxDots = 999,
        // Room for every triangle a run of MaxDots dots can make, so the whole frame is
        // always covered: the seed and one per joined dot (n - 2), at most one ear per
        // joined dot beyond the first three (n - 3), and per side walk two per front
        // edge passed (at most n - 1) plus the closing one. Triangles are recomputed,
        // never stored in files, so the capacity is free to grow.
        MaxTriangles = (MaxDots - 2) + (MaxDots - 3) + 4 * (2 * (MaxDots - 1) + 1),
        TriangleSlots = MaxTriangles,
        // A run appends four corners and, per side walk, at most one border point
        // per front edge; the front never holds more than the dots.
        PointCapacity = MaxDots + 4 + 4 * MaxDots,
        FrontCapacity = 1000,
        UsedCapacity = 1000
    };

    Sequence();
    virtual ~Sequence();

    // Dot editing; each marks the document modified (except the swap) and retriangulates.
    void AddDotPair(float sx, float sy, float ex, float ey);
    void MoveDot(bool startSet, int index, float x, float y);
    void DeleteDot(int index);
    void DeleteAllDots();
    void SwapStartEnd();

    int FindTriangle(bool startSet, float x, float y);
    static bool PointInPolygon(int count, const GridPoint* vertices, GridPoint point);
    void FindCorrespondingDot(bool fromStart, float& x, float& y);
    void FindCorrespondingPosition(const SequencePoint& target, const SequencePoint& a,
                                   const SequencePoint& b, const SequencePoint& ca,
                                   const SequencePoint& cb);
    void NudgeDuplicate(bool startSet, float& x, float& y);
    void ScaleDots(int width, int height);
    void CopyFrom(const Sequence& other);

    // Picture imports (editor only; the player never imports). See SequenceImports.h. A
    // start picture may bring the animation size that its caller sets once it is in.
    bool ImportStartImageDialog(CWnd* parent, const ImportSizing& sizing = KeepAnimationSize);
    bool ImportEndImageDialog(CWnd* parent);
    bool ImportStartImageFile(const char* path, const ImportSizing& sizing = KeepAnimationSize);
    bool ImportEndImageFile(const char* path);

    // Triangulation and frame geometry.
    void Retriangulate();
    void Triangulate();
    // The part of the triangulation that needs neither document nor pictures:
    // dots already in portion space, corners at 0 and 1.
    void TriangulateDots();
    bool TriangleIsEmpty(int a, int b, int c);
    void InterpolateTriangle(int frame, int triangle, float& x0, float& y0, float& x1,
                             float& y1, float& x2, float& y2);
    // The portion rectangle a panning sequence shows at a frame.
    void PortionAtFrame(int frame, PortionRect& portion) const;
    // frame / (frames - 1), 0 for a sequence of one frame or fewer, always within 0..1.
    float FrameFraction(int frame) const;

    static float PseudoAngle(float x1, float y1, float x2, float y2);
    static float VertexAngle(const SequencePoint& p, const SequencePoint& a, const SequencePoint& b);
    // Multiply by 1000 and truncate toward zero; a value off the int range gives the
    // processor's "integer indefinite" (INT_MIN), never undefined behaviour.
    static int ToThousandths(float v);

    int m_nType;                   // SequenceKind: 0 morphing, 1 warping, 2 panning
    PortionRect m_rcStartPortion;
    PortionRect m_rcEndPortion;
    unsigned char m_bTriangulated;
    int m_nFoundTriangle;
    int m_nSelectedDot;
    SequencePoint m_StartPoints[PointCapacity];
    SequencePoint m_EndPoints[PointCapacity];
    SequencePoint m_MidPoints[PointCapacity];
    unsigned char m_bUsed[UsedCapacity];
    int m_nDots;
    int m_nPoints;
    int m_nFrames;
    int m_nHoldStart;
    int m_nHoldEnd;
    int m_nHoldMiddle;
    int m_bPlayAndReturn;
    int m_nStartImage;
    int m_nEndImage;
    SequenceTriangle m_Triangles[TriangleSlots];
    int m_nTriangles;
    int m_Front[FrontCapacity];
    int m_nFront;
    float m_fBestDistance;
    SequencePoint m_ptBest;

private:
    // Steps of a run that reach the document; false when the run ends there.
    bool PrepareTriangulation();
    void RemoveCoincidingPairs();
    void RemovePair(int index);
    void AddTriangle(int a, int b, int c);
    int NearestFreeDot(float x, float y) const;
    int NearestFrontPosition(float x, float y) const;
    void InsertIntoFront(int position, int point);
    void RemoveFromFront(int position);
    bool FindFrontCandidate(int& point, int& edge) const;
    void ClipEars();
    void AppendCorners(int n);
    void WalkSide(int side, int ka, int kb, int cs, int ce);
    int AppendBorderPoint(int side, int p, int q);
    bool ImportImage(bool start, CWnd* parent, const char* path, const ImportSizing& sizing);

    static void MarkDocumentModified();
    static bool DocumentHasPicture(int index);
    static void EnterPortionEditMode();
};
