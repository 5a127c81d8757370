/*
 * Routes WM_PAINT of the up-down control to the skin of its parent tab control; without such a
 * parent or a skin, and for other messages, CWnd handles it.
 */
#include "toolkit/skins/COXTabScrollButtons.h"
#include "toolkit/skins/COXSkinnedTabCtrl.h"
#include "toolkit/skins/COXTabSkin.h"

LRESULT COXTabScrollButtons::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        COXSkinnedTabCtrl* pTab = DYNAMIC_DOWNCAST(COXSkinnedTabCtrl, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
        COXTabSkin* pSkin = pTab != NULL ? pTab->GetTabSkin() : NULL;
        if (pSkin != NULL)
        {
            pSkin->OnPaintScrollButtons(this);
            return 0;
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
