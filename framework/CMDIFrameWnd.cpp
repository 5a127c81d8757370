/*
 * Runs the outer window of a multiple-document program around the system's MDICLIENT window. The
 * client is made from OnCreateClient, and arranging, activating and menu swapping are sent to it
 * as WM_MDI messages through m_hWndMDIClient. Commands and input are offered to the child from
 * GetActiveChild before the frame's own handlers, and the title and menu are built from that same
 * child. Closing runs in two stages: the children's documents are asked first, and they are closed
 * only when none has refused.
 */
#include "framework/CMDIFrameWnd.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CDocument.h"
#include "framework/CDocTemplate.h"
#include "framework/CView.h"
#include "framework/CMenu.h"
#include "framework/CCmdUI.h"
#include "framework/CWinApp.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

// Commands of the Window menu: the pop-up holding one of them is the one
// the MDI client lists the children in.
#define AFX_IDM_WINDOW_FIRST 0xE130
#define AFX_IDM_WINDOW_LAST  0xE13F

void AFXAPI AfxCancelModes(HWND hWndRcvr)
{
    HWND hWndCancel = ::GetFocus();
    // A click on the window that already has the focus is left to that control, so only a click
    // elsewhere goes on.
    if (hWndCancel == NULL || hWndCancel == hWndRcvr)
        return;
    // GetClassNameA cuts longer names to 15 characters, which is still longer than the 8 of
    // ComboBox, so a cut name cannot match by accident.
    char szClass[16];
    // The focus sits in a drop-down list combo, or in the edit of a drop-down combo.
    if (!::GetClassNameA(hWndCancel, szClass, sizeof(szClass)) || lstrcmpiA(szClass, "ComboBox") != 0)
    {
        hWndCancel = ::GetParent(hWndCancel);
        // With the focus in the combo's edit, a click on the combo itself (its arrow, for example)
        // must not cancel the list, because the combo handles that click.
        if (hWndCancel == NULL || hWndCancel == hWndRcvr)
            return;
        if (!::GetClassNameA(hWndCancel, szClass, sizeof(szClass)) || lstrcmpiA(szClass, "ComboBox") != 0)
            return;
    }
    // A click into the combo's own list window leaves it open.
    if (hWndRcvr != NULL && ::GetParent(hWndRcvr) == ::GetDesktopWindow() &&
        (::GetWindowLongA(hWndRcvr, GWL_STYLE) & WS_CHILD) != 0)
        return;
    ::SendMessageA(hWndCancel, WM_CANCELMODE, 0, 0);
}

// A NULL client handle marks a frame whose client is not made yet; MDIGetActive,
// TranslateMDISysAccel, OnClose and OnDestroy test for it.
CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(NULL), m_hMenuDefault(NULL)
{
}

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The MDI client draws the sunken edge; the frame must not add another.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    // Taken only once: on a later call the menu bar could hold a child's menu, which must not
    // become the default.
    if (m_hMenuDefault == NULL)
        m_hMenuDefault = ::GetMenu(m_hWnd);
    HMENU hWindowMenu = GetWindowMenuPopup(m_hMenuDefault);
    return CreateClient(lpcs, hWindowMenu != NULL ? CMenu::FromHandle(hWindowMenu) : NULL);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu)
{
    // The client reads this structure during CreateWindowExA, so a local is enough.
    CLIENTCREATESTRUCT ccs;
    ccs.hWindowMenu = pWindowMenu->GetSafeHmenu();
    // The client numbers its children upward from this ID, the first child getting the value
    // itself and the second one more. Picking a child in the Window menu sends a WM_COMMAND with
    // that number, which OnCommand passes on to the system.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;

    // The frame's scroll bars belong to the client: it scrolls the children.
    DWORD dwStyle = WS_VISIBLE | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES;
    dwStyle |= lpCreateStruct->style & (WS_HSCROLL | WS_VSCROLL);
    // SWP_FRAMECHANGED makes the system work out the frame's borders again; without it the removed
    // scroll bars would keep their space.
    ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0, SWP_NOREDRAW | SWP_FRAMECHANGED);

    // Made with no size at all; the client gets its rectangle when the frame is laid out, as
    // OnSize does through RecalcLayout.
    m_hWndMDIClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", NULL, dwStyle, 0, 0, 0, 0, m_hWnd,
                                        (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, AfxGetInstanceHandle(),
                                        (LPVOID)&ccs);
    if (m_hWndMDIClient == NULL)
        return FALSE;
    ::BringWindowToTop(m_hWndMDIClient);
    return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (hMenuBar == NULL)
        return NULL;
    // Searches from the right end of the bar. With File, Edit, Window, Help the index starts at 3,
    // finds no matching ID in Help, and returns the Window pop-up at 2.
    for (int nItem = ::GetMenuItemCount(hMenuBar) - 1; nItem >= 0; nItem--)
    {
        HMENU hPopup = ::GetSubMenu(hMenuBar, nItem);
        if (hPopup == NULL)
            continue;
        int nCount = ::GetMenuItemCount(hPopup);
        for (int nPopupItem = 0; nPopupItem < nCount; nPopupItem++)
        {
            // Only direct entries count: an item that opens a submenu reports (UINT)-1, which lies
            // above the range, and nested pop-ups are not searched.
            UINT nID = ::GetMenuItemID(hPopup, nPopupItem);
            if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST)
                return hPopup;
        }
    }
    return NULL;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // DefFrameProcA replaces the usual DefWindowProcA because it carries the MDI work of a frame,
    // such as activating a child picked from the window list. It needs the client handle for that.
    return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// The active child.

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    BOOL bMaximized = FALSE;
    HWND hWnd = NULL;
    if (m_hWndMDIClient != NULL)
        hWnd = (HWND)::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMaximized);
    // The caller's flag is written even when no child is active, and is then FALSE.
    if (pbMaximized != NULL)
        *pbMaximized = hWnd != NULL && bMaximized;
    // The permanent lookup makes no temporary wrapper, and the cast turns a window that is not a
    // CMDIChildWnd into NULL.
    return DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWnd));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActiveChild = GetActiveChild();
    // A child object without a window cannot act as the active frame, so the frame answers itself.
    if (pActiveChild == NULL || pActiveChild->m_hWnd == NULL)
        return this;
    return pActiveChild;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pWndActivate->GetSafeHwnd(), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

// The same message as MDINext: the zero wParam starts from the active child, and the nonzero
// lParam reverses the direction.
void CMDIFrameWnd::MDIPrev()
{
    ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)pWnd->GetSafeHwnd(), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)pWnd->GetSafeHwnd(), 0);
}

void CMDIFrameWnd::MDIIconArrange()
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

void CMDIFrameWnd::MDICascade(int nType)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, (WPARAM)nType, 0);
}

void CMDIFrameWnd::MDITile(int nType)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDITILE, (WPARAM)nType, 0);
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    // The message swaps the menus without redrawing the bar, so a caller has to follow it with
    // DrawMenuBar, as OnUpdateFrameMenu does.
    HMENU hOld = (HMENU)::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)pFrameMenu->GetSafeHmenu(),
                                       (LPARAM)pWindowMenu->GetSafeHmenu());
    return CMenu::FromHandle(hOld);
}

BOOL CMDIFrameWnd::TranslateMDISysAccel(MSG* pMsg)
{
    return m_hWndMDIClient != NULL && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg);
}

// ---------------------------------------------------------------------------
// Routing to the active child.

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CMDIChildWnd* pActiveChild = GetActiveChild();
    // When child and frame both handle a command, the child's handler wins and the frame's does
    // not run.
    if (pActiveChild != NULL && pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The child sees the command as a message of its own first (its own
    // WM_COMMAND handling, its update rules); its route comes again below.
    CMDIChildWnd* pActiveChild = GetActiveChild();
    if (pActiveChild != NULL &&
        AfxCallWndProc(pActiveChild, pActiveChild->m_hWnd, WM_COMMAND, wParam, lParam) != 0)
        return TRUE;
    if (CFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    // The Window menu's child entries and the maximized child's system
    // commands belong to the system's frame procedure.
    if (lParam == 0 && (LOWORD(wParam) & 0xF000) == 0xF000)
    {
        // The mask lets 0xFF01 through (0xF000 remains) but not 0xE130 (0xE000 remains), and an
        // lParam of 0 rules out notifications from controls. The command counts as handled
        // whatever the system's procedure returns.
        DefWindowProc(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_NCLBUTTONDOWN)
        AfxCancelModes(pMsg->hwnd);
    // CWnd's version is called instead of CFrameWnd's so that this method sets the order itself:
    // the active child sees the message before the frame's accelerator table is tried.
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    CMDIChildWnd* pActiveChild = GetActiveChild();
    if (pActiveChild != NULL && pActiveChild->PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // The frame's table comes before the system's MDI keys, so an entry for Ctrl+F4 in it would
    // win over closing the child.
    if (m_hAccelTable != NULL && ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    // A frame showing a view of its own (print preview) is not in MDI mode.
    if (GetActiveView() == NULL && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN))
        return TranslateMDISysAccel(pMsg);
    return FALSE;
}

// ---------------------------------------------------------------------------
// Title and menu.

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    // A maximized child's title is shown by the system beside the frame's.
    CMDIChildWnd* pActiveChild = GetActiveChild();
    // From here on a maximized child counts as no child, which leads to the NULL title at the end.
    if (pActiveChild != NULL && (pActiveChild->GetStyle() & WS_MAXIMIZE))
        pActiveChild = NULL;
    // A document of the frame's own active view goes before the child's.
    CDocument* pDocument = GetActiveDocument();
    if (pDocument == NULL && pActiveChild != NULL)
        pDocument = pActiveChild->GetActiveDocument();
    if (bAddToTitle && pActiveChild != NULL && pDocument != NULL)
    {
        UpdateFrameTitleForDocument(pDocument->GetTitle());
        return;
    }
    // Reached when titles are not to be added, or when child or document is missing. A child
    // without a document lends its window title; with no child the string stays empty and NULL is
    // passed.
    CString strTitle;
    if (pActiveChild != NULL)
        strTitle = pActiveChild->GetTitle();
    UpdateFrameTitleForDocument(strTitle.IsEmpty() ? NULL : (LPCSTR)strTitle);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIChildWnd* pActiveChild = GetActiveChild();
    // The active child installs the menu itself, its own or hMenuAlt, so the default menu is used
    // only when there is no child.
    if (pActiveChild != NULL)
    {
        pActiveChild->OnUpdateFrameMenu(TRUE, pActiveChild, hMenuAlt);
        return;
    }
    if (hMenuAlt == NULL)
        hMenuAlt = m_hMenuDefault;
    ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt, (LPARAM)GetWindowMenuPopup(hMenuAlt));
    DrawMenuBar();
}

// ---------------------------------------------------------------------------
// Commands.

void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* pActiveChild = GetActiveChild();
    // Each link of the chain gives NULL when the one before it is NULL, so a single test of pFrame
    // covers no child, no document, no template and a failed creation.
    CDocument* pDocument = pActiveChild != NULL ? pActiveChild->GetActiveDocument() : NULL;
    CDocTemplate* pTemplate = pDocument != NULL ? pDocument->GetDocTemplate() : NULL;
    CFrameWnd* pFrame = pTemplate != NULL ? pTemplate->CreateNewFrame(pDocument, pActiveChild) : NULL;
    if (pFrame == NULL)
    {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        return;
    }
    // The views get their first update only after the whole frame exists.
    pTemplate->InitialUpdateFrame(pFrame, pDocument);
}

// Serves four menu commands through ON_COMMAND_EX, where returning FALSE lets the command travel
// on to other handlers.
BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID)
    {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        break;
    case ID_WINDOW_CASCADE:
        MDICascade();
        break;
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        break;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    CMDIChildWnd* pActiveChild = GetActiveChild();
    // New Window needs a document to show again; the arranging commands need just a child.
    if (pCmdUI->m_nID == ID_WINDOW_NEW)
        pCmdUI->Enable(pActiveChild != NULL && pActiveChild->GetActiveDocument() != NULL);
    else
        pCmdUI->Enable(pActiveChild != NULL);
}

// ---------------------------------------------------------------------------
// Closing.

// The document a child shows: its active view's, else its pane's.
static CDocument* ChildDocument(HWND hWndChild)
{
    // Windows in the client that are not framework children give NULL, and both callers skip them.
    CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWndChild));
    if (pChild == NULL)
        return NULL;
    CDocument* pDocument = pChild->GetActiveDocument();
    if (pDocument == NULL)
    {
        // A child may have no active view while its pane still shows a document. Without this
        // fallback that document would be closed without being asked, or not be closed here at
        // all.
        CView* pView = DYNAMIC_DOWNCAST(CView, pChild->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        if (pView != NULL)
            pDocument = pView->GetDocument();
    }
    return pDocument;
}

BOOL CMDIFrameWnd::SaveAllModified()
{
    HWND hFirst = ::GetWindow(m_hWndMDIClient, GW_CHILD);
    for (HWND hChild = hFirst; hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        CDocument* pDocument = ChildDocument(hChild);
        if (pDocument == NULL)
            continue;
        // A document shown in several children is asked once.
        BOOL bAsked = FALSE;
        // Looks back through the children already passed. With children showing documents 1, 2 and
        // 1, the third finds the first and is not asked again.
        for (HWND hEarlier = hFirst; hEarlier != hChild && !bAsked; hEarlier = ::GetWindow(hEarlier, GW_HWNDNEXT))
            bAsked = ChildDocument(hEarlier) == pDocument;
        // The first refusal ends the walk, and OnClose then leaves the frame and its documents
        // open.
        if (!bAsked && !pDocument->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CMDIFrameWnd::CloseAllDocuments()
{
    // The count taken before anything closes is the upper limit of passes, since each document
    // needs at least one child.
    int nChildren = 0;
    for (HWND hChild = ::GetWindow(m_hWndMDIClient, GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        nChildren++;
    // Each pass closes one document with all its frames; a child that would
    // not go cannot keep the loop running.
    for (int nPass = 0; nPass < nChildren; nPass++)
    {
        // Every pass starts again from the first child, because closing a document can destroy
        // several frames and leave an old handle useless. With three children on two documents,
        // the third pass finds nothing and stops.
        CDocument* pDocument = NULL;
        for (HWND hChild = ::GetWindow(m_hWndMDIClient, GW_CHILD); hChild != NULL && pDocument == NULL;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            pDocument = ChildDocument(hChild);
        if (pDocument == NULL)
            break;
        pDocument->OnCloseDocument();
    }
}

void CMDIFrameWnd::OnClose()
{
    // Returning early keeps the window, because it is the base class's OnClose below that goes on
    // with closing.
    if (m_hWndMDIClient != NULL)
    {
        if (!SaveAllModified())
            return;
        CloseAllDocuments();
    }
    CFrameWnd::OnClose();
}

void CMDIFrameWnd::OnDestroy()
{
    // A child's shared menu in the menu bar would go with the window: the
    // frame's own goes instead.
    if (m_hMenuDefault != NULL && m_hWndMDIClient != NULL && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)m_hMenuDefault, 0);
    CFrameWnd::OnDestroy();
}

// A minimized frame has no useful client area, so the panes keep their last layout until it is
// restored.
void CMDIFrameWnd::OnSize(UINT nType, int, int)
{
    // Not the system's frame procedure: it would stretch the client over
    // the control bars.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}
