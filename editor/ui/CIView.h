#pragma once
// The view of the start and end image panes: one picture of the current sequence
// with its control dots, triangulation and animation portion, at a zoom and scroll
// position of its own, and the mouse editing of the dots and the portion.
#include "engine/Sequence.h"
#include "framework/CView.h"

class CPicture;
class CImageFrame;

class CIView : public CView
{
    DECLARE_DYNCREATE(CIView)
public:
    enum
    {
        ColorTriangle = 0x00FF00,
        ColorHighlight = 0x0000FF,
        ColorPortion = 0x0000FF,
        ColorHandle = 0xFF0000,
        ColorCross = 0x00FF00,
        ColorFrontDot = 0x00FF00,
        ColorRing = 0x000000,
        ColorDragRing = 0xFFFFFF
    };

    CIView();
    virtual ~CIView();

    virtual void OnDraw(CDC* pDC);

    // Normalised picture coordinates to view coordinates and back (floating point).
    SequencePoint ImageToView(float x, float y) const;
    SequencePoint ViewToImage(float x, float y) const;

    void PaintView(HDC dc);
    void PaintImageView(HDC dc);
    void DrawDot(HDC dc, int index, int ox, int oy, COLORREF outer);
    void DrawTriangle(HDC dc, int index, int ox, int oy, COLORREF colour);
    void DrawPortionRect();

    void UpdateScrollBars();
    void AfterScroll(bool horizontal);
    void ScrollToFraction(int x, int y, int w, int h);
    void SetZoom(float zoom);

    void ResetView();
    void Unzoom();
    void ZoomStep(bool in);
    void FitZoom();
    void ZoomToPortion();

    int DotHitTest(int x, int y);
    void PortionHitTest(int x, int y);
    void BlinkSelectedDot(bool on);
    void DrawCross(float x, float y);
    void EraseCross();
    void JumpToCorrespondingDot();

    // The picture this view shows (null without one), and the other image view.
    CPicture* ShownPicture() const;
    CIView* OtherView() const;

    BYTE m_bStartView;
    BYTE m_bHasPicture;
    BYTE m_bPortionDrag;
    int m_nPortionZone;
    float m_fLastX;
    float m_fLastY;
    int m_nDotRed;
    int m_nDotGreen;
    int m_nDotBlue;
    RECT m_rcClient;
    BYTE m_bDotDrag;
    float m_fZoom;
    int m_nScrollX;
    int m_nScrollY;
    BYTE m_bHScroll;
    BYTE m_bVScroll;
    int m_nPicWidth;
    int m_nPicHeight;
    int m_nShownWidth;
    int m_nShownHeight;
    int m_nPageWidth;
    int m_nPageHeight;
    int m_nClientWidth;
    int m_nClientHeight;
    RECT m_rcPicture;
    int m_nHighlightTriangle;
    int m_nBlinkDot;
    BYTE m_bCrossShown;
    SequencePoint m_ptCross;
    SequencePoint m_ptCorresponding;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    Sequence* CurrentSequence() const;
    PortionRect& OwnPortion(Sequence& seq) const;
    SequencePoint* OwnPoints(Sequence& seq) const;
    CImageFrame* Frame() const;
    bool BothShowPicture() const;
    bool DotMode() const;
    bool PictureSize(int& width, int& height) const;
    POINT ViewPosition(const SequencePoint& p) const;
    void SetViewCursor(int cursor);
    void HatchMargins(HDC dc);
    void ClampScroll();
    void ReadClientSize();
    void ScrollBy(bool horizontal, UINT code, UINT pos);
    void ScrollBarRoom(int& width, int& height) const;
    static int BarThickness(bool vertical);
    void PortionDragStep(float nx, float ny, bool square);
    void HoverDot(int x, int y, float nx, float ny);
    void HighlightTriangle(Sequence& seq);
    void AddDotPair(Sequence& seq, float nx, float ny);
    void EndDrag();
    // Ends the drags of both views and the main frame's flag once the button is up.
    void EndLostDrags();
    void DrawHandles(HDC dc, int x0, int y0, int x1, int y1, int arm);
    static void InvalidateAnimationView();
};
