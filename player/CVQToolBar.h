#pragma once
// The player's only control: a strip along the bottom of the view, painted from bitmaps
// into the player's back buffer, with seven buttons and two sliders. Each item points
// at the value it shows, so a press writes the application's or the controller's field.
#include "framework/CWnd.h"

class CAnimPlayer;
class CDib24;
class CPlayerView;
struct MorphDocument;

struct ToolbarItem
{
    int m_nType;            // 0 small button, 1 big button (play), 2 slider
    BYTE m_bMomentary;      // acts on release and springs back
    HBITMAP m_hBitmapOff;
    HBITMAP m_hBitmapOn;
    int m_x;                // negative: from the right edge
    int m_y;
    int m_cx;
    int m_cy;
    int* m_pValue;
    BYTE m_bHover;
    BYTE m_bDragging;
    float m_fValue;         // sliders: percent 0..100
};

class CVQToolBar : public CWnd
{
    DECLARE_DYNAMIC(CVQToolBar)
public:
    enum
    {
        ItemCount = 9,
        ItemAbout = 0,
        ItemLoop = 1,
        ItemReturn = 2,
        ItemOverlay = 3,
        ItemPlay = 4,
        ItemStepBack = 5,
        ItemStepForward = 6,
        ItemSpeed = 7,
        ItemPosition = 8,
        TypeSmallButton = 0,
        TypeBigButton = 1,
        TypeSlider = 2,
        SliderRows = 10,
        ToolbarId = 1700
    };

    CVQToolBar();
    virtual ~CVQToolBar();

    // The item records, pointing at the document's flags and the controller's playing flag.
    void SetupItems(MorphDocument* doc, CAnimPlayer* player);
    // Slider widths for a client width (raised to the minimum, kept inside the back buffer).
    void LayoutForWidth(int clientWidth, int bufferWidth);
    // The item a point hits, -1 for none.
    int HitItem(POINT point) const;
    RECT ItemRect(int item) const;

    void DrawSlider(HDC dc, int item);
    void RedrawPositionSlider();
    void SeekToSliderPosition();

    ToolbarItem m_Items[ItemCount];
    int m_MomentaryState[3];
    int m_nClientWidth;
    int m_nClientHeight;
    int m_nPressed;
    int m_SpeedColumn[SliderRows];
    int m_PositionColumn[SliderRows];
    CPlayerView* m_pView;

    // The mouse, also driven directly by the tests.
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void PaintStrip(CDib24& buffer);
    void PaintButton(HDC dc, int item);
    void SaveSliderColumn(CDib24& buffer, int item);
    // Drag or press on a slider: value from the mouse, then seek or speed.
    void ApplySliderFromMouse(int item, int px);
    void SetSpeedFromSlider();
    void StopPlayback();
    void Repaint();
    void RewindForPlay();
    static CDib24* BackBuffer();
};
