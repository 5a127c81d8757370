// Makes documents of one kind with their frames and views: the document,
// frame and view classes, the resource id their frames load from (title,
// icon, and for MDI children the shared menu and accelerators), and the
// list of the documents it made.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CCmdTarget.h"
#include "framework/CString.h"
#include "framework/CPtrList.h"

struct CRuntimeClass;
class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The classes must be dynamically creatable; the frame class derives
    // from CFrameWnd, the view class (NULL: no view) from CView.
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);
    virtual ~CDocTemplate();

    // The string nIDResource ("window title\ndoc name\nfile new name\n
    // filter name\nfilter extension\ntype id\ntype name"), menu and
    // accelerators.
    virtual void LoadTemplate();
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId,
                          regFileTypeName };
    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;

    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    POSITION GetFirstDocPosition() const { return m_docList.GetHeadPosition(); }
    CDocument* GetNextDoc(POSITION& rPos) const { return (CDocument*)m_docList.GetNext(rPos); }

    // NULL when the class cannot be made.
    virtual CDocument* CreateNewDocument();
    // A frame (loaded from the resource id) with a view of pDoc; pOther is
    // the frame it copies (New Window). NULL on failure (the frame is gone).
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    // Initial update of the frame's views, shows and activates it when
    // asked, then numbers and titles the document's frames.
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // "<doc name><n>" (n counts untitled documents from 1), else "Untitled".
    virtual void SetDefaultTitle(CDocument* pDocument);
    // A new document (lpszPathName NULL) or one read from a file, in a new
    // frame. NULL on failure, reported by a message box.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE);
    // Asks every document whether to save; FALSE when one refuses.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    HMENU m_hMenuShared;     // owned: destroyed with the template
    HACCEL m_hAccelTable;
    UINT m_nUntitledCount;

protected:
    CPtrList m_docList;
};
