#pragma once
// The overlay dialog's miniature: the current frame with its overlay, fitted into the
// window, and on the foreground page the text's and the foreground picture's rectangles,
// which the mouse moves and sizes. An owner-drawn button of the toolbox preview's private
// window class, so its cursor is shown by replacing that class's cursor.
#include "editor/toolbox/OverlayEditMath.h"
#include "framework/CButton.h"

class CDlgOverlay;
class CDib24;

class COverlayPreview : public CButton
{
    DECLARE_DYNAMIC(COverlayPreview)
public:
    enum
    {
        ControlId = 100,
        // Indexes of the application's cursor and bitmap tables.
        CursorNormal = 5,        // resource 161
        CursorBody = 14,         // resource 179
        CursorTextCorner = 10,   // vertical sizing
        CursorPictureCorner = 7, // north-west/south-east sizing
        CursorNonClient = 12,    // resource 165
        BitmapGrip = 2           // resource 182
    };

    COverlayPreview();
    virtual ~COverlayPreview();

    BOOL CreatePreview(const RECT& rect, CWnd* pParent, UINT nID);
    // Where the frame is drawn for the animation size in a window of this size.
    void Fit(int windowWidth, int windowHeight, int aw, int ah);

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // The frame and the foreground page's rectangles into dc (the window's client).
    void Paint(HDC dc);

    // A mouse message in window coordinates, as the window receives it.
    void OnMouseEvent(UINT message, int x, int y);
    // All drags off, the capture and the cursor confinement let go, the normal cursor.
    void EndDrags();
    bool Dragging() const;
    // The text's and the picture's rectangles in the window, and whether each is shown;
    // false when there is no frame image to measure them by.
    bool OverlayRects(RECT* text, bool* textShown, RECT* picture, bool* pictureShown);
    // The drawn frame's rectangle in screen coordinates.
    RECT DrawnFrameOnScreen() const;

    CDlgOverlay* m_pDlg;
    int m_nX;
    int m_nY;
    int m_nWidth;
    int m_nHeight;
    float m_fScaleX;
    float m_fScaleY;
    BYTE m_bOverPicture;
    BYTE m_bOverPictureCorner;
    BYTE m_bOverText;
    BYTE m_bOverTextCorner;
    POINT m_ptLast;
    BYTE m_bMovingPicture;
    BYTE m_bSizingPicture;
    BYTE m_bMovingText;
    BYTE m_bSizingText;
    HCURSOR m_hCursor;

protected:
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The frame image with both sides positive, else null.
    CDib24* FrameImage() const;
    // Scales from the drawn size and the frame image's; false without a usable image.
    bool UpdateScales();
    bool OnForegroundPage() const;
    void Hover(int x, int y);
    void StartDrag();
    void DragTo(int x, int y);
    void ShowCursor(int index);
    OverlayDrag CurrentDrag() const;

    COverlayPreview(const COverlayPreview&) = delete;
    COverlayPreview& operator=(const COverlayPreview&) = delete;
};
