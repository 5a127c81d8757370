#include "toolkit/controls/COXFrameMenuManager.h"
#include "framework/CControlBar.h"
#include "framework/CFrameWnd.h"
#include "framework/CMenu.h"
#include "framework/CToolBar.h"
#include "framework/CWnd.h"
#include "toolkit/controls/COXBitmapMenu.h"
#include "toolkit/controls/COXMenuImageEntry.h"
#include "toolkit/controls/COXMenuItemData.h"

namespace
{
const UINT kSubmenuKey = 0xFFFFFFFF;
const int kItemTextLength = 300;
const char kPopupMenuClass[] = "#32768";

typedef CMap<HWND, HWND, COXFrameMenuManager*, COXFrameMenuManager*> FrameMap;
typedef CMap<HWND, HWND, WNDPROC, WNDPROC> ProcMap;

// Frame window -> its manager, for the whole process.
FrameMap& Frames()
{
    static FrameMap s_frames;
    return s_frames;
}

// Frames whose managers went while another procedure sat on top of ours:
// our procedure stays in their chain and must still reach what it replaced.
ProcMap& OrphanedProcs()
{
    static ProcMap s_procs;
    return s_procs;
}

CString NumberKey(UINT nNumber, BYTE nMarker)
{
    CString strKey;
    strKey.Format("\x7F%u", nNumber);
    strKey += (char)nMarker;
    return strKey;
}

struct PopupSearch
{
    HMENU hMenu;
    HWND hFound;
};

BOOL CALLBACK FindPopupOfMenu(HWND hWnd, LPARAM lParam)
{
    PopupSearch* pSearch = (PopupSearch*)lParam;
    char szClass[16];
    if (!::IsWindowVisible(hWnd) || ::GetClassNameA(hWnd, szClass, sizeof(szClass)) == 0 ||
        strcmp(szClass, kPopupMenuClass) != 0)
        return TRUE;
    WNDPROC pfnSystem = COXBitmapMenu::GetSystemPopupProc();
    HMENU hMenu = pfnSystem != NULL ? (HMENU)::CallWindowProcA(pfnSystem, hWnd, MN_GETHMENU, 0, 0)
                                    : (HMENU)::SendMessageA(hWnd, MN_GETHMENU, 0, 0);
    if (hMenu != pSearch->hMenu)
        return TRUE;
    pSearch->hFound = hWnd;
    return FALSE;
}

BOOL IsPopupMenuWindow(HWND hWnd)
{
    char szClass[16];
    return hWnd != NULL && ::GetClassNameA(hWnd, szClass, sizeof(szClass)) != 0 &&
           strcmp(szClass, kPopupMenuClass) == 0;
}
}

COXFrameMenuManager::COXFrameMenuManager()
    : m_pFrame(NULL), m_hFrameWnd(NULL), m_pfnSavedProc(NULL), m_bCustomize(FALSE), m_hNotifyOwner(NULL),
      m_bShowOnlyRecentlyUsed(TRUE), m_nOpenDepth(0), m_bExpanded(FALSE)
{
    m_mapImageLists.InitHashTable(17);
    m_mapImageEntries.InitHashTable(17);
    m_setHiddenCommands.InitHashTable(17);
    m_setHiddenSubmenus.InitHashTable(17);
    m_mapPopupWindows.InitHashTable(17);
    SetCheckImages(0, 0, 0, 0);
}

COXFrameMenuManager::~COXFrameMenuManager()
{
    RemoveAllImages(FALSE);
    DetachFrameWnd();
    for (INT_PTR i = m_arrCreatedMenus.GetSize() - 1; i >= 0; i--)
    {
        if (::IsMenu(m_arrCreatedMenus[i]))
            ::DestroyMenu(m_arrCreatedMenus[i]);
    }
    m_arrCreatedMenus.RemoveAll();
}

COXFrameMenuManager* COXFrameMenuManager::FindManager(HWND hFrame)
{
    COXFrameMenuManager* pManager = NULL;
    if (hFrame == NULL || !Frames().Lookup(hFrame, pManager))
        return NULL;
    return pManager;
}

HMENU COXFrameMenuManager::FindMenuOfPopupWindow(HWND hWnd)
{
    if (hWnd == NULL)
        return NULL;
    POSITION pos = Frames().GetStartPosition();
    while (pos != NULL)
    {
        HWND hFrame;
        COXFrameMenuManager* pManager;
        Frames().GetNextAssoc(pos, hFrame, pManager);
        POSITION posWindow = pManager->m_mapPopupWindows.GetStartPosition();
        while (posWindow != NULL)
        {
            HMENU hMenu;
            HWND hPopup;
            pManager->m_mapPopupWindows.GetNextAssoc(posWindow, hMenu, hPopup);
            if (hPopup == hWnd)
                return hMenu;
        }
    }
    return NULL;
}

// Attaching to the frame.

BOOL COXFrameMenuManager::AttachFrameWnd(CWnd* pFrame)
{
    if (m_pFrame != NULL || pFrame == NULL)
        return FALSE;
    // The system makes a pop-up's window before the frame hears of the
    // pop-up: the class must be ours before the first menu opens.
    COXBitmapMenu::RegisterPopupMenuClass((HINSTANCE)::GetWindowLongPtrA(pFrame->GetSafeHwnd(), GWLP_HINSTANCE));
    m_pFrame = pFrame;
    return Subclass(pFrame);
}

BOOL COXFrameMenuManager::Subclass(CWnd* pFrame)
{
    HWND hWnd = pFrame->GetSafeHwnd();
    if (m_pfnSavedProc != NULL)
        return hWnd == m_hFrameWnd && (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == FrameProc;
    if (hWnd == NULL || !::IsWindow(hWnd))
        return FALSE;
    m_hFrameWnd = hWnd;
    m_pfnSavedProc = (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
    OrphanedProcs().RemoveKey(hWnd);
    Frames().SetAt(hWnd, this);
    ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)FrameProc);
    return TRUE;
}

CWnd* COXFrameMenuManager::DetachFrameWnd()
{
    CWnd* pOld = m_pFrame;
    if (m_hFrameWnd != NULL)
    {
        // Only a window that still runs our procedure gets the old one back;
        // when another one sits on top, ours stays in the chain and passes on.
        if (::IsWindow(m_hFrameWnd))
        {
            if ((WNDPROC)::GetWindowLongPtrA(m_hFrameWnd, GWLP_WNDPROC) == FrameProc)
                ::SetWindowLongPtrA(m_hFrameWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSavedProc);
            else
                OrphanedProcs().SetAt(m_hFrameWnd, m_pfnSavedProc);
        }
        COXFrameMenuManager* pMapped = NULL;
        if (Frames().Lookup(m_hFrameWnd, pMapped) && pMapped == this)
            Frames().RemoveKey(m_hFrameWnd);
    }
    m_hFrameWnd = NULL;
    m_pfnSavedProc = NULL;
    m_pFrame = NULL;
    RemoveAllImages(TRUE);
    return pOld;
}

LRESULT CALLBACK COXFrameMenuManager::FrameProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    COXFrameMenuManager* pManager = FindManager(hWnd);
    if (pManager == NULL)
    {
        WNDPROC pfnOrphaned = NULL;
        if (!OrphanedProcs().Lookup(hWnd, pfnOrphaned) || pfnOrphaned == NULL)
            return ::DefWindowProcA(hWnd, nMessage, wParam, lParam);
        if (nMessage == WM_NCDESTROY)
            OrphanedProcs().RemoveKey(hWnd);
        return ::CallWindowProcA(pfnOrphaned, hWnd, nMessage, wParam, lParam);
    }
    if (nMessage == WM_MEASUREITEM)
        return pManager->OnMeasureItem((int)wParam, (LPMEASUREITEMSTRUCT)lParam);
    LRESULT lResult = ::CallWindowProcA(pManager->m_pfnSavedProc, hWnd, nMessage, wParam, lParam);
    // The frame, and the manager with it, may have gone inside that call.
    pManager = FindManager(hWnd);
    if (pManager == NULL || !::IsWindow(hWnd))
        return lResult;
    return pManager->FrameWindowProc(hWnd, nMessage, wParam, lParam, lResult);
}

LRESULT COXFrameMenuManager::FrameWindowProc(HWND, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT lResult)
{
    switch (nMessage)
    {
    case WM_MENUCHAR:
        return OnMenuChar(COXBitmapMenu::MnemonicKey((BYTE)LOWORD(wParam)), HIWORD(wParam),
                          CMenu::FromHandle((HMENU)lParam));
    case WM_INITMENUPOPUP:
        OnFrameInitMenuPopup((HMENU)wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_MENUSELECT:
        OnFrameMenuSelect((HMENU)lParam);
        break;
    case WM_EXITMENULOOP:
        if (wParam == 0)
        {
            m_bExpanded = FALSE;
            m_nOpenDepth = 0;
        }
        break;
    }
    return lResult;
}

// Open pop-ups.

HWND COXFrameMenuManager::GetPopupWindow(HMENU hMenu) const
{
    HWND hWnd = NULL;
    return m_mapPopupWindows.Lookup(hMenu, hWnd) ? hWnd : NULL;
}

void COXFrameMenuManager::UpdateOpenDepth()
{
    int nShown = 0;
    while (nShown < m_arrOpenPopups.GetSize())
    {
        HWND hWnd = GetPopupWindow(m_arrOpenPopups[nShown].hMenu);
        if (hWnd == NULL || !::IsWindow(hWnd) || !::IsWindowVisible(hWnd))
            break;
        nShown++;
    }
    if (m_nOpenDepth > nShown)
        m_nOpenDepth = nShown;
}

void COXFrameMenuManager::OnFrameInitMenuPopup(HMENU hPopup, UINT nIndex, BOOL bSysMenu)
{
    UpdateOpenDepth();
    if (m_arrOpenPopups.GetSize() > m_nOpenDepth)
    {
        HWND hReused = NULL;
        for (INT_PTR i = m_arrOpenPopups.GetSize() - 1; i >= m_nOpenDepth; i--)
        {
            HMENU hDropped = m_arrOpenPopups[i].hMenu;
            if (i == m_nOpenDepth)
                hReused = GetPopupWindow(hDropped);
            m_mapPopupWindows.RemoveKey(hDropped);
        }
        m_arrOpenPopups.SetSize(m_nOpenDepth);
        // The system shows the new pop-up in the window the dropped one had.
        if (hReused != NULL)
            m_mapPopupWindows.SetAt(hPopup, hReused);
    }
    m_nOpenDepth++;
    if (bSysMenu)
        return;
    OnInitMenuPopup(CMenu::FromHandle(hPopup), nIndex, FALSE);
    OpenPopup record = { hPopup, 0, 0 };
    m_arrOpenPopups.Add(record);
}

void COXFrameMenuManager::OnFrameMenuSelect(HMENU hMenu)
{
    INT_PTR nCount = m_arrOpenPopups.GetSize();
    if (hMenu == NULL || nCount == 0 || m_arrOpenPopups[nCount - 1].hMenu != hMenu)
        return;
    // The pop-up window that shows this menu; the system's newest pop-up
    // (the top window of the desktop) when the menu cannot be asked.
    PopupSearch search = { hMenu, NULL };
    ::EnumThreadWindows(::GetCurrentThreadId(), FindPopupOfMenu, (LPARAM)&search);
    HWND hPopup = search.hFound;
    if (hPopup == NULL)
    {
        HWND hTop = ::GetWindow(::GetDesktopWindow(), GW_CHILD);
        if (IsPopupMenuWindow(hTop))
            hPopup = hTop;
    }
    if (hPopup == NULL)
        return;
    RECT rc;
    ::GetWindowRect(hPopup, &rc);
    m_arrOpenPopups[nCount - 1].x = rc.left;
    m_arrOpenPopups[nCount - 1].y = rc.top;
    m_mapPopupWindows.SetAt(hMenu, hPopup);
}

// Pop-up menus.

void COXFrameMenuManager::OnInitMenuPopup(CMenu* pPopup, UINT nIndex, BOOL bSysMenu)
{
    if (pPopup == NULL || pPopup->m_hMenu == NULL)
        return;
    HMENU hPopup = pPopup->m_hMenu;
    COXBitmapMenu* pMenu = NULL;
    BOOL bNew = FALSE;
    if (pPopup->IsKindOf(RUNTIME_CLASS(COXBitmapMenu)))
    {
        pMenu = (COXBitmapMenu*)pPopup;
    }
    else
    {
        pMenu = new (std::nothrow) COXBitmapMenu;
        if (pMenu == NULL)
            return;
        if (CMenu::FromHandlePermanent(hPopup) == pPopup)
            pPopup->Detach();
        if (!pMenu->Attach(hPopup) || m_listBitmapMenus.AddTail(pMenu) == NULL)
        {
            pMenu->Detach();
            delete pMenu;
            return;
        }
        bNew = TRUE;
    }
    pMenu->UpdateCommandUI(m_pFrame, nIndex, bSysMenu);
    PrepareMenu(pMenu, bNew);
    if (m_bCustomize)
    {
        if (!pMenu->IsCustomizable())
        {
            pMenu->SetCustomizable(TRUE);
            pMenu->SetOwnerWindow(m_hNotifyOwner);
        }
    }
    else
    {
        pMenu->SetCustomizedItem(-1);
    }
    pMenu->SetCustomizeMode(m_bCustomize);

    // The menu-bar item a top-level pop-up opens from, for the joint the
    // skins draw between them.
    RECT rcItem;
    HMENU hBar = m_hFrameWnd != NULL ? ::GetMenu(m_hFrameWnd) : NULL;
    if (hBar != NULL && ::GetSubMenu(hBar, (int)nIndex) == hPopup &&
        ::GetMenuItemRect(m_hFrameWnd, hBar, nIndex, &rcItem))
        pMenu->SetOpenedFromRect(&rcItem);
    else
        pMenu->SetOpenedFromRect(NULL);
}

COXMenuImageEntry* COXFrameMenuManager::FindImageEntry(UINT nCommandID) const
{
    COXMenuImageEntry* pEntry = NULL;
    return m_mapImageEntries.Lookup(nCommandID, pEntry) ? pEntry : NULL;
}

CImageList* COXFrameMenuManager::FindImageList(LPCSTR lpszKey) const
{
    void* pList = NULL;
    return m_mapImageLists.Lookup(lpszKey, pList) ? (CImageList*)pList : NULL;
}

COXMenuImageEntry* COXFrameMenuManager::CheckImageEntry(UINT nKey)
{
    COXMenuImageEntry* pEntry = FindImageEntry(nKey);
    if (pEntry != NULL)
        return pEntry;
    CString strKey = NumberKey(nKey, CheckImageMarker);
    CImageList* pList = FindImageList(strKey);
    if (pList == NULL)
    {
        pList = &m_checkImages;
        m_mapImageLists.SetAt(strKey, pList);
    }
    pEntry = new (std::nothrow) COXMenuImageEntry(pList, 0, TRUE, -1);
    if (pEntry != NULL && !m_mapImageEntries.SetAt(nKey, pEntry))
    {
        delete pEntry;
        pEntry = NULL;
    }
    return pEntry;
}

void COXFrameMenuManager::PrepareMenu(COXBitmapMenu* pMenu, BOOL bNew)
{
    HMENU hMenu = pMenu->m_hMenu;
    int nCount = ::GetMenuItemCount(hMenu);
    pMenu->ClearMnemonics();
    char szText[kItemTextLength + 1];
    for (int nPos = 0; nPos < nCount; nPos++)
    {
        MENUITEMINFOA info;
        memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STATE | MIIM_CHECKMARKS | MIIM_DATA | MIIM_STRING;
        info.dwTypeData = szText;
        info.cch = kItemTextLength;
        szText[0] = '\0';
        if (!::GetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &info))
            continue;
        szText[kItemTextLength] = '\0';
        // Personalised menus take nothing out while no item is hidden.

        UINT nKey = info.hSubMenu != NULL ? kSubmenuKey : info.wID;
        COXMenuImageEntry* pEntry = CheckImageEntry(nKey);

        COXMenuItemData* pData = NULL;
        if (info.dwItemData != 0 && !bNew)
        {
            pData = (COXMenuItemData*)info.dwItemData;
            if ((info.fType & ~MFT_RIGHTJUSTIFY) == MFT_STRING && !(info.fType & MFT_OWNERDRAW))
                pData->strText = szText;
        }
        else
        {
            pData = new (std::nothrow) COXMenuItemData(pEntry, szText);
            if (pData == NULL)
                continue;
            pMenu->AddItemData(pData);
        }

        MENUITEMINFOA set;
        memset(&set, 0, sizeof(set));
        set.cbSize = sizeof(set);
        set.fMask = MIIM_DATA;
        set.dwItemData = (ULONG_PTR)pData;
        if (!(info.fType & MFT_OWNERDRAW))
        {
            set.fMask |= MIIM_FTYPE;
            set.fType = info.fType | MFT_OWNERDRAW;
        }
        ::SetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &set);

        const CString& strText = pData->strText;
        for (int i = strText.Find('&'); i >= 0 && i + 1 < strText.GetLength(); i = strText.Find('&', i + 2))
        {
            if (strText[i + 1] != '&')
            {
                pMenu->SetMnemonic(COXBitmapMenu::MnemonicKey((BYTE)strText[i + 1]), nPos);
                break;
            }
        }
    }
    pMenu->CalcExtents();
}

void COXFrameMenuManager::RestoreMenu(COXBitmapMenu* pMenu, BOOL bRestoreTexts)
{
    if (pMenu == NULL)
        return;
    POSITION pos = m_listBitmapMenus.Find(pMenu);
    if (pos != NULL)
        m_listBitmapMenus.RemoveAt(pos);
    HMENU hMenu = pMenu->m_hMenu;
    if (hMenu != NULL && ::IsMenu(hMenu))
    {
        int nCount = ::GetMenuItemCount(hMenu);
        if (nCount > 0 && ::GetMenuItemID(hMenu, nCount - 1) == ID_OXBM_EXPAND)
            ::DeleteMenu(hMenu, (UINT)(nCount - 1), MF_BYPOSITION);
        nCount = ::GetMenuItemCount(hMenu);
        for (int nPos = 0; bRestoreTexts && nPos < nCount; nPos++)
        {
            MENUITEMINFOA info;
            memset(&info, 0, sizeof(info));
            info.cbSize = sizeof(info);
            info.fMask = MIIM_FTYPE | MIIM_DATA;
            if (!::GetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &info) || !(info.fType & MFT_OWNERDRAW) ||
                info.dwItemData == 0)
                continue;
            COXMenuItemData* pData = (COXMenuItemData*)info.dwItemData;
            info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STRING;
            info.fType &= ~MFT_OWNERDRAW;
            info.dwTypeData = (LPSTR)(LPCSTR)pData->strText;
            info.dwItemData = 0;
            ::SetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &info);
        }
    }
    pMenu->Detach();
    delete pMenu;
}

// Keyboard and measuring.

LRESULT COXFrameMenuManager::OnMenuChar(UINT nChar, UINT, CMenu* pMenu)
{
    if (pMenu == NULL || !pMenu->IsKindOf(RUNTIME_CLASS(COXBitmapMenu)))
        return 0;
    int nPos = 0;
    if (!((COXBitmapMenu*)pMenu)->LookupMnemonic(COXBitmapMenu::MnemonicKey((BYTE)(nChar & 0xFF)), nPos))
        return 0;
    return MAKELRESULT(nPos, MNC_EXECUTE);
}

COXBitmapMenu* COXFrameMenuManager::FindBitmapMenuWithItem(HMENU hMenu, UINT nID)
{
    if (hMenu == NULL)
        return NULL;
    int nCount = ::GetMenuItemCount(hMenu);
    for (int nPos = 0; nPos < nCount; nPos++)
    {
        HMENU hSub = ::GetSubMenu(hMenu, nPos);
        UINT nItemID = hSub != NULL ? (UINT)(UINT_PTR)hSub : ::GetMenuItemID(hMenu, nPos);
        if (nItemID == nID)
        {
            CMenu* pMenu = CMenu::FromHandlePermanent(hMenu);
            if (pMenu != NULL && pMenu->IsKindOf(RUNTIME_CLASS(COXBitmapMenu)))
                return (COXBitmapMenu*)pMenu;
        }
        if (hSub != NULL)
        {
            COXBitmapMenu* pFound = FindBitmapMenuWithItem(hSub, nID);
            if (pFound != NULL)
                return pFound;
        }
    }
    return NULL;
}

BOOL COXFrameMenuManager::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS)
{
    if (lpMIS == NULL)
        return FALSE;
    if (lpMIS->CtlType != ODT_MENU)
    {
        // The frame's own procedure never sees it: the control gets it back here.
        CWnd* pChild = m_pFrame != NULL ? m_pFrame->GetDescendantWindow(nIDCtl, TRUE) : NULL;
        if (pChild != NULL)
        {
            LRESULT lResult = 0;
            pChild->OnChildNotify(WM_MEASUREITEM, (WPARAM)nIDCtl, (LPARAM)lpMIS, &lResult);
        }
        return TRUE;
    }
    HMENU hSearch = CMenu::GetTrackingWindow() == m_hFrameWnd && m_hFrameWnd != NULL ? CMenu::GetTrackingMenu()
                                                                                      : ::GetMenu(m_hFrameWnd);
    COXBitmapMenu* pMenu = FindBitmapMenuWithItem(hSearch, lpMIS->itemID);
    if (pMenu == NULL && m_arrOpenPopups.GetSize() > 0)
    {
        CMenu* pInner = CMenu::FromHandlePermanent(m_arrOpenPopups[m_arrOpenPopups.GetSize() - 1].hMenu);
        if (pInner != NULL && pInner->IsKindOf(RUNTIME_CLASS(COXBitmapMenu)))
            pMenu = (COXBitmapMenu*)pInner;
    }
    if (pMenu == NULL)
        return FALSE;
    pMenu->MeasureItem(lpMIS);
    return TRUE;
}

// Images.

CString COXFrameMenuManager::BitmapKey(LPCSTR lpszBitmap, BYTE nMarker)
{
    if (IS_INTRESOURCE(lpszBitmap))
        return NumberKey((UINT)(UINT_PTR)lpszBitmap, nMarker);
    CString strKey = lpszBitmap;
    strKey += (char)nMarker;
    return strKey;
}

void COXFrameMenuManager::SetImageEntry(UINT nCommandID, CImageList* pList, int nImage, BOOL bCheckOnly, int nHot)
{
    COXMenuImageEntry* pEntry = FindImageEntry(nCommandID);
    if (pEntry != NULL)
    {
        pEntry->pImageList = pList;
        pEntry->nImageIndex = nImage;
        pEntry->bCheckOnly = bCheckOnly;
        pEntry->nHotIndex = nHot;
        return;
    }
    pEntry = new (std::nothrow) COXMenuImageEntry(pList, nImage, bCheckOnly, nHot);
    if (pEntry != NULL && !m_mapImageEntries.SetAt(nCommandID, pEntry))
        delete pEntry;
}

BOOL COXFrameMenuManager::SetMenuBitmap(UINT nCommandID, LPCSTR lpszBitmap)
{
    if (m_pFrame == NULL)
        return FALSE;
    HBITMAP hBitmap = ::LoadBitmapA(AfxGetResourceHandle(), lpszBitmap);
    if (hBitmap == NULL)
        return FALSE;
    BITMAP bm;
    int nWidth = ::GetObjectA(hBitmap, sizeof(bm), &bm) != 0 ? bm.bmWidth : 0;
    ::DeleteObject(hBitmap);
    if (nWidth <= 0)
        return FALSE;
    return AddMenuImages(nCommandID, lpszBitmap, 0, nWidth);
}

BOOL COXFrameMenuManager::AddMenuImages(UINT nCommandID, LPCSTR lpszBitmap, int nImageIndex, int cx)
{
    CString strKey = BitmapKey(lpszBitmap, MenuBitmapMarker);
    CImageList* pList = FindImageList(strKey);
    if (pList != NULL)
    {
        pList->DeleteImageList();
    }
    else
    {
        pList = new (std::nothrow) CImageList;
        if (pList == NULL)
            return FALSE;
        if (!m_mapImageLists.SetAt(strKey, pList))
        {
            delete pList;
            return FALSE;
        }
    }
    pList->Create(lpszBitmap, cx, 0, RGB(0xC0, 0xC0, 0xC0));
    COXMenuImageEntry* pEntry = FindImageEntry(nCommandID);
    if (pEntry != NULL)
        pEntry->pImageList = pList;
    else
        SetImageEntry(nCommandID, pList, nImageIndex, FALSE, -1);
    return TRUE;
}

BOOL COXFrameMenuManager::AutoSetMenuImages()
{
    if (m_pFrame == NULL)
        return FALSE;
    RemoveAllImages(TRUE);
    if (!m_pFrame->IsFrameWnd())
        return TRUE;
    CFrameWnd* pFrame = (CFrameWnd*)m_pFrame;
    int nCounter = 0;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;)
    {
        CControlBar* pBar = (CControlBar*)pFrame->m_listControlBars.GetNext(pos);
        if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CToolBar)) || pBar->GetSafeHwnd() == NULL)
            continue;
        HWND hBar = pBar->GetSafeHwnd();
        HIMAGELIST hNormal = (HIMAGELIST)::SendMessageA(hBar, TB_GETIMAGELIST, 0, 0);
        if (hNormal == NULL)
            continue;
        int n = ImageList_GetImageCount(hNormal);
        HIMAGELIST hHot = (HIMAGELIST)::SendMessageA(hBar, TB_GETHOTIMAGELIST, 0, 0);
        int h = hHot != NULL ? ImageList_GetImageCount(hHot) : 0;
        CImageList* pList = new (std::nothrow) CImageList;
        if (pList == NULL)
            continue;
        if (!pList->Attach(ImageList_Duplicate(hNormal)))
        {
            delete pList;
            continue;
        }
        // Image n + k is the hot form of image k.
        for (int k = 0; k < h; k++)
        {
            HICON hIcon = ImageList_GetIcon(hHot, k, ILD_NORMAL);
            if (hIcon == NULL)
                continue;
            pList->Add(hIcon);
            ::DestroyIcon(hIcon);
        }
        CString strKey;
        strKey.Format("%i", ++nCounter);
        if (!m_mapImageLists.SetAt(strKey, pList))
        {
            delete pList;
            continue;
        }
        int nButtons = (int)::SendMessageA(hBar, TB_BUTTONCOUNT, 0, 0);
        for (int i = 0; i < nButtons; i++)
        {
            TBBUTTON button;
            memset(&button, 0, sizeof(button));
            if (!::SendMessageA(hBar, TB_GETBUTTON, (WPARAM)i, (LPARAM)&button) || (button.fsStyle & TBSTYLE_SEP))
                continue;
            SetImageEntry((UINT)button.idCommand, pList, button.iBitmap, FALSE, h > 0 ? n + button.iBitmap : -1);
        }
    }
    return TRUE;
}

HBITMAP COXFrameMenuManager::CreateGlyphBitmap(int cx, int cy, UINT nGlyph)
{
    HDC hScreen = ::GetDC(NULL);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    ::ReleaseDC(NULL, hScreen);
    if (hBitmap == NULL || hDC == NULL)
    {
        if (hDC != NULL)
            ::DeleteDC(hDC);
        return hBitmap;
    }
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    RECT rc = { 0, 0, cx, cy };
    ::FillRect(hDC, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::DrawFrameControl(hDC, &rc, DFC_MENU, nGlyph);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    return hBitmap;
}

void COXFrameMenuManager::SetCheckImages(int cx, int cy, UINT nCheckBitmap, UINT nRadioBitmap)
{
    if (cx == 0 && cy == 0)
    {
        POINT pt = { ::GetSystemMetrics(SM_CXMENUCHECK), ::GetSystemMetrics(SM_CYMENUCHECK) };
        HDC hDC = ::CreateCompatibleDC(NULL);
        if (hDC != NULL)
        {
            ::DPtoLP(hDC, &pt, 1);
            ::DeleteDC(hDC);
        }
        cx = pt.x;
        cy = pt.y;
    }
    m_checkImages.DeleteImageList();
    if (!m_checkImages.Create(cx, cy, ILC_MASK, 2, 0))
        return;
    const UINT bitmaps[2] = { nCheckBitmap, nRadioBitmap };
    const UINT glyphs[2] = { DFCS_MENUCHECK, DFCS_MENUBULLET };
    for (int i = 0; i < 2; i++)
    {
        HBITMAP hBitmap = bitmaps[i] != 0 ? ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(bitmaps[i]))
                                          : CreateGlyphBitmap(cx, cy, glyphs[i]);
        if (hBitmap == NULL)
            continue;
        m_checkImages.Add(hBitmap, RGB(0xFF, 0xFF, 0xFF));
        ::DeleteObject(hBitmap);
    }
}

void COXFrameMenuManager::RemoveAllImages(BOOL bRestoreTexts)
{
    POSITION pos = m_mapImageLists.GetStartPosition();
    while (pos != NULL)
    {
        CString strKey;
        void* pList = NULL;
        m_mapImageLists.GetNextAssoc(pos, strKey, pList);
        if (pList != &m_checkImages)
            delete (CImageList*)pList;
    }
    m_mapImageLists.RemoveAll();
    pos = m_mapImageEntries.GetStartPosition();
    while (pos != NULL)
    {
        UINT nID;
        COXMenuImageEntry* pEntry = NULL;
        m_mapImageEntries.GetNextAssoc(pos, nID, pEntry);
        delete pEntry;
    }
    m_mapImageEntries.RemoveAll();
    while (!m_listBitmapMenus.IsEmpty())
        RestoreMenu((COXBitmapMenu*)m_listBitmapMenus.GetHead(), bRestoreTexts);
}

void COXFrameMenuManager::AddCreatedMenu(HMENU hMenu)
{
    if (hMenu != NULL)
        m_arrCreatedMenus.Add(hMenu);
}

// Personalised menus: the sets of rarely used items.

void COXFrameMenuManager::SetShowOnlyRecentlyUsed(BOOL bShow)
{
    if (m_bShowOnlyRecentlyUsed == bShow)
        return;
    m_bShowOnlyRecentlyUsed = bShow;
    for (POSITION pos = m_listBitmapMenus.GetHeadPosition(); pos != NULL;)
    {
        COXBitmapMenu* pMenu = (COXBitmapMenu*)m_listBitmapMenus.GetNext(pos);
        COXMenuPopupWnd* pPopup = pMenu->GetPopupWnd();
        if (pPopup != NULL && ::IsWindow(pPopup->GetSafeHwnd()))
            pPopup->RecalcLayout();
    }
}

BOOL COXFrameMenuManager::AddHiddenCommand(UINT nID)
{
    BOOL bPresent;
    if (nID == 0 || m_setHiddenCommands.Lookup(nID, bPresent))
        return FALSE;
    return m_setHiddenCommands.SetAt(nID, TRUE);
}

BOOL COXFrameMenuManager::AddHiddenSubmenu(HMENU hMenu)
{
    BOOL bPresent;
    if (m_setHiddenSubmenus.Lookup(hMenu, bPresent))
        return FALSE;
    return m_setHiddenSubmenus.SetAt(hMenu, TRUE);
}

BOOL COXFrameMenuManager::RemoveHiddenCommand(UINT nID)
{
    return m_setHiddenCommands.RemoveKey(nID);
}

BOOL COXFrameMenuManager::RemoveHiddenSubmenu(HMENU hMenu)
{
    return m_setHiddenSubmenus.RemoveKey(hMenu);
}

BOOL COXFrameMenuManager::IsRecentlyUsed(COXBitmapMenu* pMenu, int nPos)
{
    if (nPos == -1 || pMenu == NULL)
        return TRUE;
    BOOL bPresent;
    HMENU hSub = ::GetSubMenu(pMenu->m_hMenu, nPos);
    if (hSub != NULL)
        return !m_setHiddenSubmenus.Lookup(hSub, bPresent);
    return !m_setHiddenCommands.Lookup(::GetMenuItemID(pMenu->m_hMenu, nPos), bPresent);
}

void COXFrameMenuManager::HideItem(COXBitmapMenu* pMenu, int nPos)
{
    HMENU hSub = ::GetSubMenu(pMenu->m_hMenu, nPos);
    if (hSub != NULL)
        AddHiddenSubmenu(hSub);
    else
        AddHiddenCommand(::GetMenuItemID(pMenu->m_hMenu, nPos));
}

void COXFrameMenuManager::ShowItem(COXBitmapMenu* pMenu, int nPos)
{
    HMENU hSub = ::GetSubMenu(pMenu->m_hMenu, nPos);
    if (hSub != NULL)
        RemoveHiddenSubmenu(hSub);
    else
        RemoveHiddenCommand(::GetMenuItemID(pMenu->m_hMenu, nPos));
}
