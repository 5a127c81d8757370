// The data a program shows in one or more views: its title and path, its
// modified flag, the list of its views, and the rules for closing their
// frames (asking to save first). A document made by a template deletes
// itself when its last view goes (m_bAutoDelete). It has no file format
// of its own: derived documents load and save in OnOpenDocument and
// OnSaveDocument.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CCmdTarget.h"
#include "framework/CString.h"
#include "framework/CPtrList.h"

class CView;
class CFrameWnd;
class CDocTemplate;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    virtual ~CDocument();

    const CString& GetTitle() const { return m_strTitle; }
    // Also retitles the frames showing the document.
    virtual void SetTitle(LPCSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // The title becomes the file name of the path.
    virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Views (AddView and RemoveView are called by the views themselves).
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const { return (CView*)m_viewList.GetNext(rPosition); }
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = NULL);
    // The view list changed: a document that lost its last view closes.
    virtual void OnChangedViewList();
    // Numbers the visible frames showing the document (":1", ":2") when
    // there are several, and retitles them.
    void UpdateFrameCounts();

    // Closing: a frame may close when another frame still shows the
    // document, or when SaveModified allows it.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Asks (Yes, No, Cancel) whether to save a modified document: FALSE
    // when the user cancels or the save fails.
    virtual BOOL SaveModified();
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // Menu and accelerators for the frames of this document (NULL: the
    // template's).
    virtual HMENU GetDefaultMenu() { return NULL; }
    virtual HACCEL GetDefaultAccelerator() { return NULL; }

    // Life cycle.
    virtual void DeleteContents() {}
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
    // Destroys the frames of all views, then the document (m_bAutoDelete).
    virtual void OnCloseDocument();
    // Saves under lpszPathName, or a name asked for when it is NULL.
    virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();

    // The document's own handlers, then its template's.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    BOOL m_bAutoDelete;
    BOOL m_bEmbedded;

protected:
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate;
    CPtrList m_viewList;
    BOOL m_bModified;

    friend class CDocTemplate;
};
