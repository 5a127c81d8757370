/*
 * Hands WM_PAINT and WM_NCPAINT to the tab skin and the other messages to the base class, and lets
 * go of the subclassed up-down control at the latest when the window dies.
 */
#include "toolkit/skins/COXSkinnedTabCtrl.h"
#include "toolkit/skins/COXTabSkin.h"

IMPLEMENT_DYNAMIC(COXSkinnedTabCtrl, CTabCtrl)

COXSkinnedTabCtrl::COXSkinnedTabCtrl() : m_pPrivateSkin(NULL)
{
}

COXSkinnedTabCtrl::~COXSkinnedTabCtrl()
{
    if (m_scrollButtons.m_hWnd != NULL)
        m_scrollButtons.UnsubclassWindow();
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    delete m_pPrivateSkin;
}

COXTabSkin* COXSkinnedTabCtrl::GetTabSkin()
{
    return COXTabSkin::CurrentOrPrivate(m_pPrivateSkin);
}

void COXSkinnedTabCtrl::AttachScrollButtons()
{
    // Repeated calls do nothing once a control is attached, and a call before one exists just
    // finds no child.
    if (m_scrollButtons.m_hWnd != NULL || m_hWnd == NULL)
        return;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        char szClass[32];
        if (::GetClassNameA(hChild, szClass, (int)sizeof(szClass)) != 0 &&
            lstrcmpiA(szClass, "msctls_updown32") == 0)
        {
            m_scrollButtons.SubclassWindow(hChild);
            return;
        }
    }
}

LRESULT COXSkinnedTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    COXTabSkin* pSkin = (message == WM_PAINT || message == WM_NCPAINT) ? GetTabSkin() : NULL;
    if (pSkin != NULL && message == WM_PAINT)
    {
        // The base class does not see the message, so the skin has to validate the window itself,
        // or WM_PAINT would keep coming.
        pSkin->OnPaintTabs(this);
        return 0;
    }
    if (pSkin != NULL && message == WM_NCPAINT)
    {
        pSkin->OnNcPaintFrame(this);
        return 0;
    }
    if (message == WM_NCDESTROY && m_scrollButtons.m_hWnd != NULL)
        m_scrollButtons.UnsubclassWindow();
    return CTabCtrl::WindowProc(message, wParam, lParam);
}
