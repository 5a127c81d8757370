// The menu skin of the "Office XP" set: flat items on the palette's menu
// colours, an image column, and pop-up windows with a frame of their own and
// a drop shadow made from what lies behind them. Its colours come from the
// palette of the set that made it, which is the 2003 set for the 2003 skin.
#pragma once
#include "framework/CMap.h"
#include "toolkit/skins/COXMenuSkin.h"

class COXSkinSetXP;
class COXMenuBar;
class CDWordArray;

class COXMenuSkinXP : public COXMenuSkin
{
public:
    explicit COXMenuSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXMenuSkinXP();

    COXSkinSetXP* GetSkinSet() const { return m_pSkinSet; }

    virtual void DrawItemBackground(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpItem,
                                    LPCRECT lpImageFrame, COXBitmapMenu* pMenu);
    virtual void DrawImageFrame(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpImageFrame,
                                COXBitmapMenu* pMenu);
    virtual void DrawItemImage(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpImage,
                               COXBitmapMenu* pMenu);
    virtual void DrawItemText(CDC* pDC, UINT nState, const CString& strText, LPCRECT lpText,
                              LPCRECT lpShortcut, COXBitmapMenu* pMenu);
    virtual void DrawMenuSeparator(CDC* pDC, LPCRECT lpItem, COXBitmapMenu* pMenu);
    virtual void DrawMenuCustomizeFrame(CDC* pDC, LPCRECT lpItem);
    virtual void DrawSubmenuItem(CDC* pDC, UINT nState, const CString& strText, COXMenuImageEntry* pEntry,
                                 LPCRECT lpItem, LPCRECT lpImageFrame, LPCRECT lpImage, LPCRECT lpText,
                                 LPCRECT lpShortcut, COXBitmapMenu* pMenu);
    virtual void DrawExpandItem(CDC* pDC, LPCRECT lpItem, UINT nState);
    virtual LRESULT PopupMenuProc(WNDPROC pfnSystem, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    virtual void DrawMenuWindowFrame(HWND hWnd);
    // hWnd: a menu bar (`COXMenuBar`); its hot item is the open one.
    virtual void DrawMenuBarItem(HWND hWnd);
    // The same in the bar's client coordinates of pDC.
    void DrawMenuBarItemOn(CDC* pDC, COXMenuBar* pBar);
    virtual void MeasureExpandItem(UINT* pnHeight, COXBitmapMenu* pMenu);
    virtual void CalcItemRects(UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpItem, LPRECT lpImageFrame,
                               LPRECT lpImage, LPRECT lpText, LPRECT lpShortcut, COXBitmapMenu* pMenu);
    virtual void FillImageColumn(CDC* pDC, LPCRECT lpRect);
    virtual void DrawJoint(CDC* pDC, LPCRECT lpRect);
    virtual void FillOverlapArea(HDC hDC, LPCRECT lpRect);
    // Background of an open menu-bar item, under its button.
    virtual void FillOpenBarItem(CDC* pDC, LPCRECT lpRect);

    // Shadow factor (out of 255) of the pixel at nPos along shadow line k
    // (0 the outermost) of a strip nLength long; 255 keeps the colour. The
    // right strip (bBothEnds) fades in at both ends, the bottom strip only at
    // its start.
    static int ShadowFactor(int k, int nPos, int nLength, BOOL bBothEnds);
    // The shadow in the last four columns and rows of a W x H window at
    // ptScreen; lpItem (window coordinates, may be empty) is left alone.
    // With pStore the first call keeps the colours it writes and later
    // calls for the same size write them again without reading the screen.
    void DrawShadow(CDC* pDC, int W, int H, POINT ptScreen, LPCRECT lpItem, CDWordArray* pStore, SIZE* pStoreSize);
    // Where a pop-up is going to appear (between placing and painting it).
    BOOL GetPendingPosition(HWND hWnd, POINT* pPoint) const;

protected:
    // The pop-up's own frame, image column, shadow and joint: on the window
    // DC at a WM_NCPAINT (bPrint FALSE) or into a WM_PRINT image.
    void PaintPopupFrame(CDC* pDC, HWND hWnd, COXBitmapMenu* pMenu, int W, int H, POINT ptScreen, BOOL bPrint);
    void OnNcPaint(HWND hWnd, WPARAM wParam, COXBitmapMenu* pMenu);
    // The client area covers the whole window (no non-client frame).
    static BOOL HasNoFrame(HWND hWnd);
    void OnPrint(HWND hWnd, HDC hDC);
    // Fill of the image column of an item row (rarely used items lighter).
    virtual void FillItemColumn(CDC* pDC, LPCRECT lpColumn, BOOL bRarelyUsed);
    // Whether a selected image gets a shadow below it.
    virtual BOOL HasImageShadow() const { return TRUE; }

    COXSkinSetXP* m_pSkinSet;
    CMap<HWND, HWND, POINT, POINT> m_mapWindowPos;
};
