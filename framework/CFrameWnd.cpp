/*
 * Implements the life of a frame window, from loading its resources to closing its document.
 * LoadFrame prepares title and class, then Create leads through WM_CREATE to OnCreate, which makes
 * the view and lays out the pane. The active view is the shared state behind focus, command
 * routing, the title and the document lookup. Layout and title changes can be deferred through
 * flags that the idle update handler picks up. Since the object is deleted with its window, code
 * that may destroy the window must not use members afterwards.
 */
#include "framework/CFrameWnd.h"
#include "framework/CView.h"
#include "framework/CDocument.h"
#include "framework/CMenu.h"
#include "framework/CCmdUI.h"
#include "framework/CWinApp.h"
#include "framework/CCreateContext.h"
#include "framework/CDataExchange.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_INITMENUPOPUP()
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_COMMAND_EX_RANGE(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd()
    : m_bAutoMenuEnable(TRUE), m_hAccelTable(NULL), m_nIDHelp(0), m_nWindow(-1),
      m_pFloatingFrameClass(NULL), m_bHelpMode(FALSE),
      m_pViewActive(NULL), m_bInRecalcLayout(FALSE), m_bTitleDirty(FALSE), m_nIdleFlags(0), m_nIDLastMessage(0)
{
}

CFrameWnd::~CFrameWnd()
{
    // Accelerator tables loaded from resources need no freeing.
}

void CFrameWnd::PostNcDestroy()
{
    // Frames must therefore be allocated with new, never on the stack or as a member.
    delete this;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // GetIconWndClass also calls this with a zeroed structure to learn the class, so it must work
    // before any window exists.
    if (cs.lpszClass == NULL)
    {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW),
                                           (HBRUSH)(COLOR_WINDOW + 1), NULL);
        if (cs.lpszClass == NULL)
            return FALSE;
    }
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = NULL;
    // For a child window this creation argument is the child's id rather than a menu, so no menu
    // is loaded.
    if (lpszMenuName != NULL && !(dwStyle & WS_CHILD))
        hMenu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName);  // none is fine
    m_strTitle = lpszWindowName != NULL ? lpszWindowName : "";

    // On failure the object may already be gone (WM_NCDESTROY deletes it):
    // touch nothing of it afterwards.
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                  hMenu, (LPVOID)pContext))
    {
        if (hMenu != NULL)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

LPCSTR CFrameWnd::GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource)
{
    HICON hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    if (hIcon == NULL)
        return NULL;
    // A trial call to PreCreateWindow finds out which class the frame would use. That class is
    // then registered again with the same style, cursor and brush but the new icon.
    CREATESTRUCTA cs;
    ZeroMemory(&cs, sizeof(cs));
    cs.style = dwDefaultStyle;
    if (!PreCreateWindow(cs) || cs.lpszClass == NULL)
        return NULL;
    WNDCLASSA wndcls;
    // If the class cannot be queried, or already carries this icon, it is used as it is.
    if (!::GetClassInfoA(AfxGetInstanceHandle(), cs.lpszClass, &wndcls) || wndcls.hIcon == hIcon)
        return cs.lpszClass;
    return AfxRegisterWndClass(wndcls.style, wndcls.hCursor, wndcls.hbrBackground, hIcon);
}

LPCSTR CFrameWnd::LoadFrameTitleAndClass(UINT nIDResource, DWORD dwDefaultStyle)
{
    m_nIDHelp = nIDResource;
    CString strFull;
    if (strFull.LoadString(nIDResource))
    {
        int nEnd = strFull.Find('\n');
        m_strTitle = nEnd >= 0 ? strFull.Left(nEnd) : strFull;
    }
    return GetIconWndClass(dwDefaultStyle, nIDResource);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    LPCSTR lpszClass = LoadFrameTitleAndClass(nIDResource, dwDefaultStyle);
    // Create assigns m_strTitle from the pointer it receives, so it is given a separate string
    // rather than the member itself.
    CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd,
                MAKEINTRESOURCEA(nIDResource), 0, pContext))
        return FALSE;
    // A table the frame chose while it was created stays.
    if (m_hAccelTable == NULL)
        m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    // Without a context no document or view setup is pending, so the descendants get their first
    // update now. With one, that step is left to the caller, which can use InitialUpdateFrame.
    if (pContext == NULL)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The context given to Create arrives here as the window's creation parameter. Returning -1
    // makes the window creation fail.
    CCreateContext* pContext = (CCreateContext*)lpCreateStruct->lpCreateParams;
    if (!OnCreateClient(lpCreateStruct, pContext))
        return -1;
    // The view was created with an empty rectangle and gets its real size here, so the client must
    // be created first.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext != NULL && pContext->m_pNewViewClass != NULL)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != NULL;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (pContext == NULL || pContext->m_pNewViewClass == NULL)
        return NULL;
    CWnd* pView = static_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (pView == NULL)
        return NULL;
    // A failed creation has deleted the view already.
    if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return NULL;
    return pView;
}

void CFrameWnd::InitialUpdateFrame(BOOL bMakeVisible)
{
    // The view is chosen before WM_INITIALUPDATE goes out, so handlers already find an active view
    // and document. It is set without notification; the frame is shown only after the views are
    // updated.
    if (GetActiveView() == NULL)
    {
        CWnd* pPane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pPane != NULL && pPane->IsKindOf(RUNTIME_CLASS(CView)))
            SetActiveView((CView*)pPane, FALSE);
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (bMakeVisible)
    {
        ActivateFrame();
        UpdateWindow();
    }
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means "choose": a minimized frame is restored, another one is just shown.
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    if (!(GetStyle() & WS_CHILD))
        BringWindowToTop();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving windows below can send WM_SIZE, and OnSize would call back into this method. The
    // guard stops that recursion.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // Cleared before the work starts, so a layout requested while this one runs is kept for the
    // next idle pass.
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    if (GetStyle() & FWS_SNAPTOBARS)
    {
        // A floating frame takes the size its bars ask for.
        CRect rect(0, 0, 32767, 32767);
        // The query pass only measures how much of a practically unlimited area the bars want. The
        // second pass places them in that size, and CalcWindowRect then adds the border and
        // caption before the window is resized.
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rect, &rect, FALSE);
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder, &rect, TRUE);
        CalcWindowRect(&rect);
        SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOZORDER);
    }
    else
    {
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    }
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized window has no useful client area, and laying out the bars in it would be
    // pointless.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != NULL && !pDocument->CanCloseFrame(this))
        return;
    // A document that does not delete itself stays open; only the frame's window is destroyed.
    if (pDocument != NULL && pDocument->m_bAutoDelete)
    {
        // One view with another parent frame is enough to show that the document is still in use
        // elsewhere. Then it is only told that this frame is going, and the frame alone is
        // destroyed.
        BOOL bOtherFrame = FALSE;
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos != NULL && !bOtherFrame)
            bOtherFrame = pDocument->GetNextView(pos)->GetParentFrame() != this;
        if (!bOtherFrame)
        {
            pDocument->OnCloseDocument();   // destroys this frame too
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // Focus is passed on to the view, so that keyboard input reaches it when the frame is
    // activated. A view without a window cannot take it.
    if (m_pViewActive != NULL && m_pViewActive->m_hWnd != NULL)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The active view paints the whole client area itself.
    if (m_pViewActive != NULL)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // While the old view is told of its deactivation, GetActiveView returns NULL. The new view is
    // stored before its own notification, so it already finds itself active.
    m_pViewActive = NULL;
    if (bNotify && pViewOld != NULL)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew != NULL)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CView* pView = GetActiveView();
    // The first target that handles the command ends the search, so a view can override a handler
    // of the frame or application.
    if (pView != NULL && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return FALSE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The base class gets the message first. A matching key is sent to this frame as a command,
    // which then travels through OnCmdMsg.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != NULL)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg) != 0;
    return FALSE;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    // The system menu belongs to Windows, and its items have no update handlers here.
    if (bSysMenu || pPopupMenu == NULL)
        return;
    UpdateMenuCommandUI(pPopupMenu);
}

void CFrameWnd::UpdateMenuCommandUI(CMenu* pMenu)
{
    CCmdUI state;
    UpdateMenuCommandUI(pMenu, state, this, m_bAutoMenuEnable);
}

void CFrameWnd::UpdateMenuCommandUI(CMenu* pMenu, CCmdUI& state, CCmdTarget* pTarget, BOOL bAutoMenuEnable)
{
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0)
            continue;   // separator
        if (state.m_nID == (UINT)-1)
        {
            // A sub-menu: its item follows the rule of its first command.
            CMenu* pSub = pMenu->GetSubMenu((int)state.m_nIndex);
            if (pSub == NULL)
                continue;
            // DoUpdate gets FALSE, so a sub-menu is not greyed merely because its first command
            // has no handler. The items inside are updated when the sub-menu itself opens.
            state.m_pSubMenu = pSub;
            state.m_nID = pSub->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == (UINT)-1)
                continue;
            state.DoUpdate(pTarget, FALSE);
        }
        else
        {
            state.m_pSubMenu = NULL;
            // Ids from 0xF000 up are never disabled automatically, though their handlers still
            // run.
            state.DoUpdate(pTarget, bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // Update handlers may add or remove items (recent-file lists); keep
        // the index on the item that follows the one just updated.
        UINT nCount = pMenu->GetMenuItemCount();
        // Example: 10 items, index 5, and the handler deletes its own item. The count is now 9, so
        // the index drops to 4, and the loop's increment returns it to 5, where the next item has
        // moved. The inner loop skips items that still carry the id just updated.
        if (nCount < state.m_nIndexMax)
        {
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    CWinApp* pApp = AfxGetApp();
    // The index 0xFFFFFFFF asks for the number of files instead of a name. DragFinish frees the
    // drop data, so it must come after the last query.
    UINT nFiles = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, NULL, 0);
    for (UINT i = 0; i < nFiles; i++)
    {
        char szFileName[MAX_PATH];
        if (::DragQueryFileA(hDropInfo, i, szFileName, MAX_PATH) == 0)
            continue;
        if (pApp != NULL)
            pApp->OpenDocumentFile(szFileName);
    }
    ::DragFinish(hDropInfo);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != NULL ? pView->GetDocument() : NULL;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    UpdateFrameTitleForDocument(bAddToTitle && pDocument != NULL ? (LPCSTR)pDocument->GetTitle() : NULL);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR lpszDocName)
{
    CString strDoc;
    if (lpszDocName != NULL)
    {
        strDoc = lpszDocName;
        // Both 0 (alone) and -1 (unknown) leave the number out.
        if (m_nWindow > 0)
            strDoc.AppendFormat(":%d", m_nWindow);
    }
    CString strText;
    if (lpszDocName == NULL)
        strText = m_strTitle;
    else if (GetStyle() & FWS_PREFIXTITLE)
        strText = strDoc + " - " + m_strTitle;
    else
        strText = m_strTitle + " - " + strDoc;
    AfxSetWindowTextIfChanged(m_hWnd, strText);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    // Layout runs before the floating frames are updated, and the title comes last. RecalcLayout
    // clears the idle flags itself.
    if (m_nIdleFlags & idleLayout)
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    UpdateFloatingFrames(wParam, lParam);
    if (m_bTitleDirty)
    {
        // Reset before the update, so a title request made during it survives until the next idle
        // pass.
        m_bTitleDirty = FALSE;
        OnUpdateFrameTitle(TRUE);
    }
    return 0;
}
