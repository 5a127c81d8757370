// Draws the shortcut bars. The skin sets own one object of each look, which
// every window of that kind shares; a skin keeps no state of the windows it draws.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CRect.h"

class CDC;
class CWnd;

class COXShortcutBarSkin
{
public:
    virtual ~COXShortcutBarSkin();

    // Default background colour of a group.
    virtual COLORREF GetGroupBkColor(CWnd* pWnd) = 0;
    // Default text colour of a group header.
    virtual COLORREF GetGroupTextColor(CWnd* pWnd) = 0;
    // Frame or highlight of a header or item.
    virtual void DrawItemFrame(CDC* pDC, const CRect& rect, BOOL bHot, BOOL bPressed, CWnd* pWnd) = 0;
    // Background of the bar or of a group's list.
    virtual void FillBackground(CDC* pDC, const CRect& rect, CWnd* pWnd, BOOL bUseColor, COLORREF crColor) = 0;
    // Two slots kept for the bar's callers; they do nothing in every skin.
    virtual void Reserved5(void*) {}
    virtual void Reserved6(void*) {}

    // A group's list control (the shortcut bar's lists are list views).
    static BOOL IsGroupList(CWnd* pWnd);

protected:
    COXShortcutBarSkin();
};
