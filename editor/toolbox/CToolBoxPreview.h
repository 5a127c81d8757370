#pragma once
// The image toolbox's zoomable, scrollable view of the working picture, with the three
// mouse tools that act on it: the resize page's crop rectangle, the edit page's text box and
// its deform tool. An owner-drawn button of a private window class: its cursor is shown by
// replacing that class's cursor, which leaves every other button alone.
#include "editor/toolbox/ToolBoxPreviewGeometry.h"
#include "framework/CButton.h"

class CDlgToolBox;
class CPicture;

class CToolBoxPreview : public CButton
{
    DECLARE_DYNAMIC(CToolBoxPreview)
public:
    enum { ControlId = 100 };

    CToolBoxPreview();
    virtual ~CToolBoxPreview();

    // The window of the private class over rect of the parent.
    BOOL CreatePreview(const RECT& rect, CWnd* pParent, UINT nID);
    static const char* ClassName();
    // The private button class (registered once); the overlay dialog's miniature uses it too.
    static bool RegisterPreviewClass();

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Everything after the scroll bars: the picture, the tools and the margins into dc for
    // a client of cw x ch. Tests and the bench call it without a window.
    void Paint(HDC dc, int cw, int ch);
    // Shows or hides the scroll bars the zoom needs and sets their ranges.
    void UpdateScrollBars();

    void Zoom11();
    void ZoomExtent();
    void ZoomIn();
    void ZoomOut();

    void StartTextBox();
    void StartDeform();
    void ResetTools();
    // False when the crop asked for could not be had for want of memory (W stays whole).
    bool ApplyCrop();

    // A mouse message as the window receives it (button and move messages).
    void OnMouseEvent(UINT message, UINT nFlags, int x, int y);
    // Ends any crop, text or deform drag (release, lost capture, cancel mode).
    void EndDrags();
    // Puts the cursor of the application's table index into the class when it differs.
    void ShowCursor(int index);
    void ShowNormalCursor();

    CPicture* Working() const;

    CDlgToolBox* m_pDlg;
    HCURSOR m_hLastCursor;
    HCURSOR m_hCursor;
    CPicture* m_pDeformSource;
    BYTE m_bTextMode;
    BYTE m_bTextDrag;
    BYTE m_bCropSet;
    BYTE m_bDeformMode;
    RECT m_rcClient;
    double m_dZoom;
    int m_nScrollX;
    int m_nScrollY;
    int m_nSrcWidth;
    int m_nSrcHeight;
    int m_nOffsetX;
    int m_nOffsetY;
    int m_nDrawWidth;
    int m_nDrawHeight;
    int m_nWindowWidth;
    int m_nWindowHeight;
    BYTE m_bHScroll;
    BYTE m_bVScroll;
    int m_rcBox[4];  // left, top, width, height
    int m_SrcTriangles[DeformTriangleCount][6];
    int m_DstTriangles[DeformTriangleCount][6];
    double m_dTextHeight0;
    double m_dBoxHeight0;
    BYTE m_bDragging;
    BYTE m_bLButtonDown;
    BYTE m_bLButtonUp;
    BYTE m_bRButtonDown;
    BYTE m_bRButtonUp;
    BYTE m_bLeftPress;
    int m_nCropHandle;
    POINT m_ptCropLast;
    POINT m_ptImage;
    POINT m_ptSnapped;
    POINT m_ptPress;
    POINT m_ptPrevious;
    POINT m_ptTextLast;
    int m_rcDirty[4];  // left, right, top, bottom
    int m_nTextHandle;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnKillFocusReflect();
    afx_msg void OnSetFocusReflect();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ClientSize(int* cw, int* ch) const;
    void Scroll(int bar, UINT code, UINT pos);
    void Repaint(BOOL erase = FALSE);
    void AfterZoom(int oldVisibleX, int oldVisibleY);
    void DrawCropFrame(HDC dc);
    void DrawCropBlend();
    void DrawTextPreview(HDC dc);
    void DrawMargins(HDC dc, int cw, int ch);
    void CropMouse(UINT message);
    void TextMouse(UINT message);
    void DeformMouse(UINT message);
    void ApplyDeform(POINT p1);
    void RestoreDirty();
    void EndDeformDrag();
    RECT BoxInWindow() const;

    CToolBoxPreview(const CToolBoxPreview&) = delete;
    CToolBoxPreview& operator=(const CToolBoxPreview&) = delete;
};
