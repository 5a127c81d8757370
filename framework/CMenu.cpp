/*
 * Wraps system menu handles in CMenu objects through one handle map. Attach enters an object as
 * the permanent wrapper of its handle and Detach takes it out, while FromHandle can also answer
 * with a temporary wrapper that DeleteTempMap later discards. Separate static variables remember
 * the pop-up being tracked and its window.
 */
#include "framework/CMenu.h"
#include "framework/CHandleMap.h"
#include "framework/CString.h"
#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

static void* ConstructTempMenu(void* hHandle)
{
    // Only the handle is set, with no permanent entry, so the wrapper does not count as the menu's
    // owner.
    CMenu* pMenu = new (std::nothrow) CMenu;
    if (pMenu != NULL)
        pMenu->m_hMenu = (HMENU)hHandle;
    return pMenu;
}

static void DestructTempMenu(void* pObject)
{
    CMenu* pMenu = (CMenu*)pObject;
    pMenu->m_hMenu = NULL;   // a temporary wrapper never owns the menu
    delete pMenu;
}

static CHandleMap& MenuMap()
{
    return AfxProcessHandleMap<ConstructTempMenu, DestructTempMenu>();
}

static HMENU s_hTrackingMenu;
static HWND s_hTrackingWindow;

CMenu::CMenu() : m_hMenu(NULL)
{
}

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return (CMenu*)MenuMap().FromHandle(hMenu);
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    return (CMenu*)MenuMap().LookupPermanent(hMenu);
}

void CMenu::DeleteTempMap()
{
    MenuMap().DeleteTemp();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // A handle has at most one permanent wrapper, and an object holding a menu must give it up
    // first.
    if (hMenu == NULL || m_hMenu != NULL || FromHandlePermanent(hMenu) != NULL)
        return FALSE;
    if (!MenuMap().SetPermanent(hMenu, this))
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    // The comparison keeps an object that is not the permanent wrapper from removing another
    // object's entry.
    if (hMenu != NULL && MenuMap().LookupPermanent(hMenu) == this)
        MenuMap().RemoveHandle(hMenu);
    m_hMenu = NULL;
    return hMenu;
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName)
{
    return Attach(::LoadMenuA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == NULL)
        return FALSE;
    // Detach runs before the system call, so the map has dropped the handle by the time it becomes
    // invalid.
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // A first call without a buffer only measures the text; the second one passes one more than
    // the length for the closing zero.
    int nLength = ::GetMenuStringA(m_hMenu, nIDItem, NULL, 0, nFlags);
    if (nLength <= 0)
    {
        rString.Empty();
        return 0;
    }
    LPSTR pBuffer = rString.GetBufferSetLength(nLength);
    if (pBuffer == NULL)
        return 0;
    ::GetMenuStringA(m_hMenu, nIDItem, pBuffer, nLength + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // The old values are put back afterwards, so a menu tracked from within another leaves the
    // outer one's state intact.
    HMENU hOldMenu = s_hTrackingMenu;
    HWND hOldWindow = s_hTrackingWindow;
    s_hTrackingMenu = m_hMenu;
    s_hTrackingWindow = pWnd->GetSafeHwnd();
    BOOL bResult = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, s_hTrackingWindow, lpRect);
    s_hTrackingMenu = hOldMenu;
    s_hTrackingWindow = hOldWindow;
    return bResult;
}

HMENU CMenu::GetTrackingMenu()
{
    return s_hTrackingMenu;
}

HWND CMenu::GetTrackingWindow()
{
    return s_hTrackingWindow;
}

CMenu* CMenu::FindPopupMenuFromID(CMenu* pMenu, UINT nID)
{
    return FindPopupMenuFromID(pMenu->GetSafeHmenu(), nID);
}

// Searches depth first for the menu that directly holds the item, not the item's own pop-up. It
// answers only with a permanent wrapper, so a menu without one gives NULL.
CMenu* CMenu::FindPopupMenuFromID(HMENU hMenu, UINT nID)
{
    if (hMenu == NULL)
        return NULL;
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        HMENU hSubMenu = ::GetSubMenu(hMenu, i);
        if (hSubMenu != NULL)
        {
            CMenu* pFound = FindPopupMenuFromID(hSubMenu, nID);
            if (pFound != NULL)
                return pFound;
        }
        else if (::GetMenuItemID(hMenu, i) == nID)
        {
            return FromHandlePermanent(hMenu);
        }
    }
    return NULL;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT)
{
}
