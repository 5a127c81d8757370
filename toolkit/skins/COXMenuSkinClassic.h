// The menu skin of the "Classic" set, also the private fallback when no
// skin set is current: system colours, 3D edges, the system's pop-up windows.
#pragma once
#include "toolkit/skins/COXMenuSkin.h"

class COXMenuSkinClassic : public COXMenuSkin
{
public:
    COXMenuSkinClassic();
    virtual ~COXMenuSkinClassic();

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

    // An 8 x 8 brush of alternating pixels of the two colours (crFirst at
    // the brush origin).
    static HBRUSH CreateCheckerBrush(COLORREF crFirst, COLORREF crSecond);
};
