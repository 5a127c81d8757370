/*
 * Maps names to skin sets, owns the sets in the map and keeps one pointer into it as the current
 * set. Selecting a known set moves that pointer first and then drives the floating dock frames and
 * the main window tree through layout, frame and paint. Code outside the class fetches the set
 * through OXGetCurrentSkinSet, so whatever asks for it during that pass already gets the new one.
 * A set is deleted when another replaces it or when the application object goes.
 */
#include "toolkit/skins/COXSkinnedApp.h"
#include "framework/CWnd.h"
#include "toolkit/docking/COXSizableMiniDockFrameWnd.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXSkinSetClassic.h"
#include "toolkit/skins/COXSkinSetXP.h"

#include <new>

IMPLEMENT_DYNCREATE(COXSkinnedApp, CWinApp)

namespace
{
const UINT kFrameChangedFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                                SWP_NOOWNERZORDER;
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;

void ApplySkinToWindow(HWND hWnd)
{
    RECT rcClient;
    ::GetClientRect(hWnd, &rcClient);
    // The size sent is the current one: the message is there to run the window's layout code
    // again. A maximised window is passed over, since SIZE_RESTORED would tell it the wrong state.
    if ((::GetWindowLongA(hWnd, GWL_STYLE) & WS_MAXIMIZE) == 0)
        ::SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.right, rcClient.bottom));
    ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, kFrameChangedFlags);
    ::RedrawWindow(hWnd, NULL, NULL, kRedrawFlags);
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ApplySkinToWindow(hChild);
}

// The parent of a child window, the owner of a top-level one.
HWND ParentOrOwner(HWND hWnd)
{
    if (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

BOOL IsOwnedBy(HWND hWnd, HWND hOwner)
{
    // Starts one step up, so a window does not count as its own owner. The climb mixes parents and
    // owners, so a frame owned by a child of hOwner is found as well.
    for (HWND h = ParentOrOwner(hWnd); h != NULL; h = ParentOrOwner(h))
    {
        if (h == hOwner)
            return TRUE;
    }
    return FALSE;
}
}

COXSkinnedApp::COXSkinnedApp(LPCSTR lpszAppName)
    : CWinApp(lpszAppName), m_mapSkinSets(10), m_pCurrentSkinSet(NULL)
{
    AddSkinSet(new COXSkinSetClassic);
    AddSkinSet(new COXSkinSetXP);
    AddSkinSet(new COXSkinSet2003);
    SelectSkinSetByName("Office XP");
}

COXSkinnedApp::~COXSkinnedApp()
{
    POSITION pos = m_mapSkinSets.GetStartPosition();
    while (pos != NULL)
    {
        CString strName;
        void* pSkinSet = NULL;
        // Moves pos on before the set is deleted. The map holds plain pointers and would not free
        // the sets itself.
        m_mapSkinSets.GetNextAssoc(pos, strName, pSkinSet);
        delete (COXSkinSet*)pSkinSet;
    }
    m_mapSkinSets.RemoveAll();
    m_pCurrentSkinSet = NULL;
}

void COXSkinnedApp::AddSkinSet(COXSkinSet* pSkinSet)
{
    if (pSkinSet == NULL)
        return;
    CString strName = pSkinSet->GetName();
    void* pOld = NULL;
    // Adding the stored object again must stop here: further down pOld would be deleted, and it is
    // the very set the map still holds.
    if (m_mapSkinSets.Lookup(strName, pOld) && pOld == pSkinSet)
        return;
    if (!m_mapSkinSets.SetAt(strName, pSkinSet))
    {
        // Not stored: nobody else would ever free it.
        delete pSkinSet;
        return;
    }
    // The map owns its sets: a replaced one would otherwise be lost, and a
    // current pointer to it would dangle.
    if (pOld != NULL)
    {
        if (m_pCurrentSkinSet == pOld)
            m_pCurrentSkinSet = pSkinSet;
        delete (COXSkinSet*)pOld;
    }
}

BOOL COXSkinnedApp::SelectSkinSetByName(LPCSTR lpszName)
{
    void* pSkinSet = NULL;
    if (lpszName == NULL || !m_mapSkinSets.Lookup(lpszName, pSkinSet))
    {
        m_pCurrentSkinSet = NULL;
        return FALSE;
    }
    m_pCurrentSkinSet = (COXSkinSet*)pSkinSet;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != NULL && ::IsWindow(pMainWnd->GetSafeHwnd()))
    {
        // Floating frames are top-level windows, so the walk down the main window's children does
        // not meet them.
        ApplySkinToFloatingFrames(pMainWnd);
        ApplySkinToWindowTree(pMainWnd);
    }
    return TRUE;
}

void COXSkinnedApp::ApplySkinToWindowTree(CWnd* pWnd)
{
    HWND hWnd = pWnd->GetSafeHwnd();
    if (hWnd != NULL)
        ApplySkinToWindow(hWnd);
}

void COXSkinnedApp::ApplySkinToFloatingFrames(CWnd* pMainWnd)
{
    HWND hMainWnd = pMainWnd->GetSafeHwnd();
    if (hMainWnd == NULL)
        return;
    HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD);
    while (hWnd != NULL)
    {
        // The next one first: the walk must not depend on what a repaint
        // does to the z-order.
        HWND hNext = ::GetWindow(hWnd, GW_HWNDNEXT);
        // FromHandlePermanent makes no temporary wrapper for the foreign windows met on the
        // desktop; it answers NULL for them.
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (hWnd != hMainWnd && pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(COXSizableMiniDockFrameWnd)) &&
            IsOwnedBy(hWnd, hMainWnd))
        {
            ApplySkinToWindow(hWnd);
        }
        hWnd = hNext;
    }
}

void COXSkinnedApp::SetToolbarGradientColors(COLORREF, COLORREF)
{
}

COXSkinSet* AFXAPI OXGetCurrentSkinSet()
{
    COXSkinnedApp* pApp = DYNAMIC_DOWNCAST(COXSkinnedApp, AfxGetApp());
    return pApp != NULL ? pApp->GetCurrentSkinSet() : NULL;
}
