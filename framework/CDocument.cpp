/*
 * Ties a document to its views, its frames' numbers and the saving of its data. The view list and
 * each listed view's m_pDocument are changed together, and AddView and RemoveView then report to
 * OnChangedViewList, which renumbers the frames or closes a document left without views. Closing
 * may end in delete this, so callers must not use the document after a call that can remove its
 * last view. Saving runs from SaveModified through DoFileSave and DoSave to OnSaveDocument, which
 * a derived class must supply for a save to succeed.
 */
#include "framework/CDocument.h"
#include "framework/CDocTemplate.h"
#include "framework/CView.h"
#include "framework/CFrameWnd.h"
#include "framework/CFileDialog.h"
#include "framework/CWinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument()
    : m_bAutoDelete(TRUE), m_bEmbedded(FALSE), m_pDocTemplate(NULL), m_bModified(FALSE)
{
}

CDocument::~CDocument()
{
    // Views that outlive the document must not call back into it.
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
        GetNextView(pos)->m_pDocument = NULL;
    m_viewList.RemoveAll();
    if (m_pDocTemplate != NULL)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle)
{
    m_strTitle = lpszTitle != NULL ? lpszTitle : "";
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL)
{
    m_strPathName = lpszPathName != NULL ? lpszPathName : "";
    // Either slash may come last: in C:\docs/a.txt they stand at 2 and 7, so the title starts at 8
    // and is a.txt. With no slash both are -1 and the whole string is the title.
    int nSlash = m_strPathName.ReverseFind('\\');
    int nOther = m_strPathName.ReverseFind('/');
    if (nOther > nSlash)
        nSlash = nOther;
    SetTitle(m_strPathName.Mid(nSlash + 1));
}

void CDocument::AddView(CView* pView)
{
    if (pView == NULL || pView->m_pDocument == this)
        return;
    // A view belongs to one document at a time. Losing it may close and delete the old document.
    if (pView->m_pDocument != NULL)
        pView->m_pDocument->RemoveView(pView);
    if (m_viewList.AddTail(pView) == NULL)
        return;   // memory short: the view stays without document
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos == NULL)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = NULL;
    // Must stay last, since the document may be deleted inside this call.
    OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        // GetNextView has already moved pos on when OnUpdate runs. With pSender NULL all views are
        // told.
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::OnChangedViewList()
{
    if (m_viewList.IsEmpty() && m_bAutoDelete)
    {
        OnCloseDocument();   // may delete the document
        return;
    }
    UpdateFrameCounts();
}

// The frame of a view that counts for numbering: shown and framed.
static CFrameWnd* CountedFrame(CView* pView)
{
    // NULL keeps hidden views and views without a window out of the numbering.
    if (pView->m_hWnd == NULL || !pView->IsWindowVisible())
        return NULL;
    return pView->GetOwnerFrame();
}

void CDocument::UpdateFrameCounts()
{
    // Three passes: mark each counted frame with -1, number it at its first view, then retitle. If
    // frame A holds two views and B one, A gets 1 and B gets 2; in the last pass A's second view
    // is skipped because nNext is already 2.
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CFrameWnd* pFrame = CountedFrame(GetNextView(pos));
        if (pFrame != NULL)
            pFrame->m_nWindow = -1;
    }
    // Frames with several views count once, in view order.
    int nFrames = 0;
    pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CFrameWnd* pFrame = CountedFrame(GetNextView(pos));
        if (pFrame != NULL && pFrame->m_nWindow == -1)
            pFrame->m_nWindow = ++nFrames;
    }
    int nNext = 1;
    pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CFrameWnd* pFrame = CountedFrame(GetNextView(pos));
        if (pFrame == NULL || pFrame->m_nWindow != nNext)
            continue;
        if (nFrames == 1)
            pFrame->m_nWindow = 0;   // alone: no number
        pFrame->OnUpdateFrameTitle(TRUE);
        nNext++;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CFrameWnd* pFrame = GetNextView(pos)->GetOwnerFrame();
        // Only the last frame showing the document has to ask about saving.
        if (pFrame != NULL && pFrame != pFrameArg)
            return TRUE;   // the document stays on screen elsewhere
    }
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString strName = m_strTitle;
    if (strName.IsEmpty() && !strName.LoadString(AFX_IDS_UNTITLED))
        strName = "Untitled";
    CString strPrompt;
    if (!strPrompt.LoadString(AFX_IDP_ASK_TO_SAVE))
        strPrompt = "Save changes to %1?";
    strPrompt.Replace("%1", strName);
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION, AFX_IDP_ASK_TO_SAVE))
    {
    case IDYES:
        // A failed save or a cancelled file dialog gives FALSE, which keeps the frame open.
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;   // cancelled, or an answer that is neither: keep the data
    }
}

void CDocument::PreCloseFrame(CFrameWnd*)
{
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    // Cleared after DeleteContents, in case a derived one sets the flag.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR)
{
    return FALSE;   // no file format of its own
}

BOOL CDocument::OnSaveDocument(LPCSTR)
{
    return FALSE;   // nothing written is no save
}

void CDocument::OnCloseDocument()
{
    // Closing the frames removes the views; the document must outlive that.
    BOOL bAutoDelete = m_bAutoDelete;
    // Otherwise removing the last view would bring OnChangedViewList back in here and delete the
    // document in mid-loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty())
    {
        // The head is read afresh each round, because destroying one frame can remove several
        // views.
        CView* pView = (CView*)m_viewList.GetHead();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != NULL)
        {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        }
        else if (pView->m_hWnd != NULL)
        {
            pView->DestroyWindow();
        }
        // A view whose window is already gone left no way to remove it.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // No member may be touched after this.
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace)
{
    CString strNewName = lpszPathName != NULL ? lpszPathName : "";
    if (strNewName.IsEmpty())
    {
        CFileDialog dlg(FALSE, NULL, m_strTitle, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        strNewName = dlg.GetPathName();
        if (strNewName.IsEmpty())
            return FALSE;
    }
    if (!OnSaveDocument(strNewName))
        return FALSE;
    // Reached only after a successful save, so a failure leaves the document marked as modified.
    SetModifiedFlag(FALSE);
    // With bReplace FALSE the document keeps its old path and title.
    if (bReplace)
        SetPathName(strNewName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // A document without a path passes NULL, which makes DoSave ask for a name.
    return DoSave(m_strPathName.IsEmpty() ? NULL : (LPCSTR)m_strPathName);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The template is asked only when the document has not handled the command.
    return m_pDocTemplate != NULL && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
