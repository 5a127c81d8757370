// An owner-drawn push button that paints itself off screen through a row of
// overridable steps (background, image, caption, drop-down arrow, focus). It
// can be a drop-down or a (three-state) toggle button, rise under the mouse
// in its flat look, play a clip on hover, copy its parent's pixels to look
// transparent, and shows the second line of its window text as a tooltip.
#pragma once
#include "framework/CAnimateCtrl.h"
#include "framework/CButton.h"
#include "framework/CFont.h"
#include "framework/CImageList.h"
#include "framework/CPalette.h"
#include "framework/CString.h"
#include "toolkit/controls/COXToolTipWnd.h"

// Button styles (GetStyle/SetStyle).
#define OXBB_DROPDOWN        0x00000001
#define OXBB_TOGGLE          0x00000002
#define OXBB_DROPDOWNRIGHT   0x00010000   // the arrow points right
#define OXBB_NOARROW         0x00020000   // a drop-down button without an arrow drawn
#define OXBB_THREESTATE      0x00040000

// Button states (GetState/SetState).
#define OXBB_STATE_DOWN      0x00000001
#define OXBB_STATE_SECOND    0x00000002

// Private message posted to the button itself: check the hover again.
#define WM_OXBB_CHECKHOVER   0x8065
// WM_NOTIFY codes to the parent; a nonzero answer means the parent handled the click.
#define OXBBN_DROPDOWN       0x8066
#define OXBBN_TOGGLE         0x8067

class COXBitmapButton : public CButton
{
    DECLARE_DYNAMIC(COXBitmapButton)
public:
    enum
    {
        TooltipToolID = 1000,
        MaxWrapTries = 32   // the caption re-wrap gives up after this many measurements
    };

    COXBitmapButton();
    virtual ~COXBitmapButton();

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The drawing and layout steps, in this order.
    virtual BOOL SizeToContent();
    virtual void CalcFitSize(SIZE* pSize);
    virtual void GetDropDownArrowSize(SIZE* pSize);
    virtual void CalcLayout(UINT nState, const RECT& rcContent, RECT* pButton, RECT* pImage, RECT* pText);
    virtual void SelectPalette(CDC* pDC, UINT nState, const RECT& rect, HPALETTE* phOldPalette);
    virtual void DrawBackground(CDC* pDC, UINT nState, const RECT& rect);
    virtual void DrawImage(CDC* pDC, UINT nState, CImageList* pImageList, const RECT& rcImage);
    virtual void DrawText(CDC* pDC, UINT nState, const CString& strCaption, const RECT& rcText);
    virtual void DrawFocus(CDC* pDC, UINT nState, const RECT& rcButton, const RECT& rcText);
    virtual void RestorePalette(CDC* pDC, UINT nState, const RECT& rect, HPALETTE hOldPalette);
    static int GetDropDownArrowWidth();
    virtual void DrawDropDownArrow(CDC* pDC, UINT nState, RECT rcArrow);
    virtual void OnDropDown();
    virtual void OnToggle();
    virtual void OnClicked();

    BOOL IsEnabled() const;
    DWORD GetStyle() const { return m_dwStyle; }
    void SetStyle(DWORD dwStyle, BOOL bRedraw = TRUE);
    DWORD GetState() const { return m_dwState; }
    void SetState(DWORD dwState, BOOL bRedraw = TRUE);
    BOOL HasDropDownArrow() const;
    BOOL ToggleState();
    BOOL EnableTooltip(BOOL bEnable);
    CString GetButtonText() const;
    CString GetTooltipText() const;
    CSize GetImageSize() const;
    void GetTextSize(SIZE* pSize, BOOL bFit);

    // Setters of the looks nothing else sets.
    CImageList& GetStateImages() { return m_images; }
    CAnimateCtrl& GetAnimation() { return m_animation; }
    CPalette& GetPalette() { return m_palette; }
    void SetTextColor(COLORREF clr) { m_clrText = clr; }
    void SetTrackLook(BOOL bTrackLook) { m_bTrackLook = bTrackLook; }
    BOOL GetTrackLook() const { return m_bTrackLook; }
    void SetTransparent(BOOL bTransparent) { m_bTransparent = bTransparent; m_bBackgroundCaptured = FALSE; }
    void SetCursors(HCURSOR hEnabled, HCURSOR hDisabled) { m_hCursorEnabled = hEnabled; m_hCursorDisabled = hDisabled; }
    void SetEnabledOverride(BOOL bOverride, BOOL bEnabled);
    void SetArrowSeparator(BOOL bSeparator) { m_bArrowSeparator = bSeparator; }
    BOOL IsHot() const { return m_bHot; }
    COXToolTipWnd& GetToolTip() { return m_tooltip; }
    CPoint GetPressedOffset() const { return m_ptPressedOffset; }

    // The face colour of a flat button that is not hot, shared by all buttons.
    static COLORREF GetButtonFaceColor();

protected:
    // Drawn after the arrow and before the focus, into the off-screen picture.
    virtual void DrawAfterContent(CDC* pDC, UINT nState, const RECT& rcItem);
    // BN_CLICKED runs OnClicked and still reaches the parent.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    CAnimateCtrl m_animation;
    BOOL m_bAnimationPlaying;
    CImageList m_images;
    CPalette m_palette;
    COLORREF m_clrText;
    CFont m_font;
    COXToolTipWnd m_tooltip;
    BOOL m_bTrackLook;
    BOOL m_bHot;
    BOOL m_bMousePressed;
    BOOL m_bTransparent;
    CImageList m_background;
    BOOL m_bBackgroundCaptured;
    HCURSOR m_hCursorEnabled;
    HCURSOR m_hCursorDisabled;
    BOOL m_bEnabledOverride;
    BOOL m_bEnabledValue;
    BOOL m_bArrowSeparator;
    CPoint m_ptImageMargin;
    CPoint m_ptTextMargin;
    CPoint m_ptFrameInflation;
    CPoint m_ptFocusInflation;
    CSize m_sizeFocusDot;
    CPoint m_ptPressedOffset;
    CPoint m_ptDownOffset;
    CPoint m_ptHotOffset;
    int m_nArrowGap;
    int m_nArrowInset;
    DWORD m_dwStyle;
    int m_nArrowGlyphWidth;
    DWORD m_dwState;

    void CheckHover(POINT ptScreen);
    // Not hot any more: capture released unless the mouse is pressed.
    void EndHover();
    void CheckLeave();
    void CaptureBackground();
    void RecaptureBackground();
    void ResetTooltipTool();
    void Redraw();
    // WM_NOTIFY code to the parent; its answer.
    LRESULT NotifyParent(UINT nCode);
    CString GetTextLine(int nLine) const;
    void UpdateFont();
};
