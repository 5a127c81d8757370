// The toolbar skin of the "Office XP" set. Its colours come from the palette
// of the set that made it, which is the 2003 set for the skins it shares.
// It paints the whole toolbar itself, off screen, at the custom draw's
// pre-paint stage.
#pragma once
#include "toolkit/skins/COXToolbarSkin.h"

class COXSkinSetXP;

class COXToolbarSkinXP : public COXToolbarSkin
{
public:
    explicit COXToolbarSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXToolbarSkinXP();

    COXSkinSetXP* GetSkinSet() const { return m_pSkinSet; }

    virtual void DrawGripper(CDC* pDC, CRect& rect, COXCoolToolBar* pBar);
    virtual void DrawNonClientArea(CDC* pDC, const CRect& rectWindow, COXCoolToolBar* pBar);
    virtual void DrawSeparator(CDC* pDC, CRect& rect, COXCoolToolBar* pBar);
    virtual void DrawCustomizeFrame(CDC* pDC, const CRect& rect, COXCoolToolBar* pBar);
    virtual void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult, COXCoolToolBar* pBar);
    virtual void OnPaintComboBox(COXSkinnedComboBox* pComboBox);
    virtual void DrawComboBoxState(COXSkinnedComboBox* pComboBox);
    virtual void DrawControlFrame(CWnd* pWnd);
    virtual void DrawMDIButtons(CDC* pDC, COXMenuBar* pMenuBar);
    virtual BOOL IsDefaultEraseNeeded();
    // The client area's background.
    virtual void DrawBackground(CDC* pDC, COXCoolToolBar* pBar);
    // One button in rect; bFill paints its background as well.
    virtual void DrawButton(CDC* pDC, TBBUTTON& button, const CRect& rect, COXCoolToolBar* pBar, BOOL bFill);
    virtual void FillButtonBackground(CDC* pDC, const CRect& rect);

    CRect GetDropDownArrowRect(CDC* pDC, const CRect& rectButton);
    void DrawButtonImage(CDC* pDC, TBBUTTON& button, DWORD dwExStyle, CRect rect, BOOL bShadow, BOOL bHot,
                         BOOL bDisabled, COXCoolToolBar* pBar);
    void DrawButtonText(CDC* pDC, TBBUTTON& button, DWORD dwExStyle, CRect rect, COLORREF crText,
                        COXCoolToolBar* pBar);
    void GetButtonImageRect(CRect& rect, UINT nID, COXCoolToolBar* pBar);

    // How a button looks, in order of precedence.
    enum ButtonLook
    {
        lookDroppedDown, lookPressedHot, lookCheckedHot, lookChecked, lookHot, lookPressed, lookDisabled,
        lookNormal
    };
    static ButtonLook GetButtonLook(BYTE fsState, BOOL bHot, BOOL bLastDropDown);

protected:
    // Highlights of hot, checked and pressed things: XP fills with the
    // palette's colour, 2003 with its gradient.
    enum Highlight { highlightHot, highlightChecked, highlightPressed };
    virtual void FillHighlight(CDC* pDC, const CRect& rect, Highlight highlight);
    // Behind a control on a toolbar (combo box surround, control frame).
    virtual void FillControlSurround(CDC* pDC, CWnd* pWnd, const CRect& rect);
    // The hot and pressed images get a shadow.
    virtual BOOL HasImageShadow() const { return TRUE; }
    virtual COLORREF GetDisabledTextColor();

    // The whole client area, background and buttons, drawn off screen and
    // copied to pDC in one piece.
    BOOL PaintOffscreen(CDC* pDC, const CRect& rectClient, COXCoolToolBar* pBar);
    // A separator that is a line (not the place of a control) or the gap
    // below a wrapped row.
    void DrawSeparatorItem(CDC* pDC, const TBBUTTON& button, const CRect& rect, const CRect& rectClient,
                           COXCoolToolBar* pBar);
    // Background and line of every separator again, over what the control
    // drew there itself.
    void RepaintSeparators(CDC* pDC, const CRect& rectClient, COXCoolToolBar* pBar);
    void DrawFramedHighlight(CDC* pDC, CRect rect, Highlight highlight, TBBUTTON& button, DWORD dwExStyle);
    // The image of a button as a one-colour silhouette.
    static void DrawMonoImage(CDC* pDC, HIMAGELIST hImageList, int nImage, int x, int y, COLORREF crColor);
    static void FrameRectColor(CDC* pDC, const CRect& rect, COLORREF cr);
    static BOOL IsMenuBar(COXCoolToolBar* pBar);

    COXSkinSetXP* m_pSkinSet;
};
