/*
 * Builds a document and its frame in a fixed order: CreateNewDocument makes and lists the
 * document, CreateNewFrame hands it to the frame through a CCreateContext, and OpenDocumentFile
 * then fills it before InitialUpdateFrame shows anything. The link between template and document
 * runs both ways, through m_docList and the document's m_pDocTemplate, and AddDocument and
 * RemoveDocument keep the two in step. The resource string, menu and accelerators are loaded once
 * by the constructor. A failure in OpenDocumentFile undoes what was built and returns NULL.
 */
#include "framework/CDocTemplate.h"
#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CView.h"
#include "framework/CCreateContext.h"
#include "framework/CWinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass), m_hMenuShared(NULL), m_hAccelTable(NULL), m_nUntitledCount(0)
{
    // Qualified because an override in a derived class cannot run while this base part is being
    // constructed.
    CDocTemplate::LoadTemplate();
}

CDocTemplate::~CDocTemplate()
{
    // Documents may outlive the template, so their back pointers are cleared here.
    while (!m_docList.IsEmpty())
        ((CDocument*)m_docList.RemoveHead())->m_pDocTemplate = NULL;
    if (m_hMenuShared != NULL)
        ::DestroyMenu(m_hMenuShared);
}

void CDocTemplate::LoadTemplate()
{
    // Each resource is loaded only if it is still missing, so a repeated call neither replaces nor
    // leaks the menu.
    if (m_nIDResource == 0)
        return;
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
    HINSTANCE hInst = AfxGetResourceHandle();
    if (m_hMenuShared == NULL)
        m_hMenuShared = ::LoadMenuA(hInst, MAKEINTRESOURCEA(m_nIDResource));
    if (m_hAccelTable == NULL)
        m_hAccelTable = ::LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(m_nIDResource));
}

// Walks the '\n'-separated fields. With "A\nB\nC" and docName (1), the loop finds the break at 1
// and sets nStart to 2; nEnd is 3, and Mid(2, 1) gives "B". An empty field still returns TRUE;
// FALSE means the string has too few fields, and rString is then empty.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    rString.Empty();
    int nStart = 0;
    for (int i = 0; i < (int)index; i++)
    {
        int nBreak = m_strDocStrings.Find('\n', nStart);
        if (nBreak < 0)
            return FALSE;
        nStart = nBreak + 1;
    }
    int nEnd = m_strDocStrings.Find('\n', nStart);
    if (nEnd < 0)
        nEnd = m_strDocStrings.GetLength();
    if (nStart > nEnd)
        return FALSE;
    rString = m_strDocStrings.Mid(nStart, nEnd - nStart);
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    if (pDoc == NULL || pDoc->m_pDocTemplate == this)
        return;
    // Leaving the former template first keeps the document in one list at a time.
    if (pDoc->m_pDocTemplate != NULL)
        pDoc->m_pDocTemplate->RemoveDocument(pDoc);
    if (m_docList.AddTail(pDoc) != NULL)
        pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // A document that is not listed here keeps its m_pDocTemplate, which may name another
    // template.
    POSITION pos = m_docList.Find(pDoc);
    if (pos == NULL)
        return;
    m_docList.RemoveAt(pos);
    pDoc->m_pDocTemplate = NULL;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    // CreateObject returns an untyped object, so the class is checked before the cast relies on
    // it.
    if (m_pDocClass == NULL || !m_pDocClass->IsDerivedFrom(RUNTIME_CLASS(CDocument)))
        return NULL;
    CDocument* pDocument = (CDocument*)m_pDocClass->CreateObject();
    if (pDocument == NULL)
        return NULL;
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (m_pFrameClass == NULL || !m_pFrameClass->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd)))
        return NULL;
    if (m_pViewClass != NULL && !m_pViewClass->IsDerivedFrom(RUNTIME_CLASS(CView)))
        return NULL;
    // The context lives on the stack, so it is valid only while LoadFrame runs.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;

    CFrameWnd* pFrame = (CFrameWnd*)m_pFrameClass->CreateObject();
    if (pFrame == NULL)
        return NULL;
    // A failed load has deleted the frame already.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context))
        return NULL;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    if (pFrame == NULL)
        return;
    pFrame->InitialUpdateFrame(bMakeVisible);
    if (pDoc != NULL)
        pDoc->UpdateFrameCounts();
    pFrame->OnUpdateFrameTitle(TRUE);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    // With doc name "Sheet" and two untitled documents so far, the title is "Sheet3". The counter
    // itself is raised by OpenDocumentFile.
    if (GetDocString(strDocName, docName) && !strDocName.IsEmpty())
        strDocName.AppendFormat("%u", m_nUntitledCount + 1);
    else if (!strDocName.LoadString(AFX_IDS_UNTITLED))
        strDocName = "Untitled";
    pDocument->SetTitle(strDocName);
}

CDocument* CDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == NULL)
    {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        return NULL;
    }
    // A view that fails on the way must not take the document with it.
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, NULL);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == NULL)
    {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        delete pDocument;
        return NULL;
    }
    BOOL bLoaded;
    if (lpszPathName == NULL)
    {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        bLoaded = pDocument->OnNewDocument();
        // Counted only on success, so a failed new document does not use up its number.
        if (bLoaded)
            m_nUntitledCount++;
    }
    else
    {
        bLoaded = pDocument->OnOpenDocument(lpszPathName);
        if (bLoaded)
            pDocument->SetPathName(lpszPathName);
    }
    if (!bLoaded)
    {
        // Whether or not the frame had views, the document goes once.
        pDocument->m_bAutoDelete = FALSE;
        pFrame->DestroyWindow();
        delete pDocument;
        return NULL;
    }
    // Comes after loading, so the first update of the views finds the document's contents in
    // place.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        // GetNextDoc moves pos on before SaveModified runs. The first refusal ends the loop,
        // though documents asked earlier may already be saved.
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // The head is read afresh each round because closing may unlink the document. Removing one
    // that stayed is what lets the loop end.
    while (!m_docList.IsEmpty())
    {
        CDocument* pDocument = (CDocument*)m_docList.GetHead();
        pDocument->OnCloseDocument();
        // A document that stays (no auto delete) leaves the template.
        if (!m_docList.IsEmpty() && m_docList.GetHead() == pDocument)
            RemoveDocument(pDocument);
    }
}
