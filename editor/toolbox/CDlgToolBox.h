#pragma once
// The modal image toolbox. It edits two private copies of one document picture, the working
// copy W that the preview shows and every page changes live, and the backup B holding the
// last committed state; Close adds B to the image table as a new picture and reports its
// index. The document's picture itself is never changed.
#include "editor/toolbox/CToolBoxPreview.h"
#include "framework/CDialog.h"
#include "framework/CString.h"

class CPicture;
class CToolBoxPage;
class CToolBoxPropSheet;
class CToolBoxResize;
class CToolBoxTuning;
class CToolBoxFiltering;
class CToolBoxEffects;
class CToolBoxEdit;

class CDlgToolBox : public CDialog
{
public:
    enum
    {
        IDD = 280,
        PageCount = 5
    };

    explicit CDlgToolBox(CWnd* pParent = nullptr);
    virtual ~CDlgToolBox();

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);

    void EnableApply();
    void InvalidatePreview();
    // A page became active: the page left drops what it must, the state on screen becomes
    // the committed one.
    void OnPageChanged(int page);

    // W into B (B takes W's size when it differs); false, with the out-of-memory box, when
    // the new size cannot be had (B stays as it was).
    bool CommitWorking();
    // B into W the same way.
    bool RestoreWorking();
    // Whether Close may take a result of this size for the picture edited: a result that
    // would make the project larger than both programs open is refused before it applies.
    bool ResultAllowed(int width, int height) const;
    // The imaging library's work bitmap and the blocks it keeps for reuse given back, so that
    // a picture the toolbox makes has the address space they held.
    static void ReleaseLibraryMemory();
    // A picture of that size; when its memory cannot be had, the library's is given back and
    // it is asked for once more. Null, with nothing shown, when it still cannot.
    static CPicture* NewPicture(int width, int height);
    // The page of an index 0..4 (resize, edit, tuning, filtering, effects), else null.
    CToolBoxPage* PageAt(int page) const;

    CToolBoxPreview m_Preview;
    CToolBoxPropSheet* m_pSheet;
    BYTE m_bStartImage;
    CPicture* m_pWorking;
    CPicture* m_pBackup;
    CPicture* m_pDocPicture;
    CPicture* m_pOtherImage;
    int m_nPage;
    int m_nResultImage;
    CToolBoxResize* m_pResizePage;
    CToolBoxTuning* m_pTuningPage;
    CToolBoxFiltering* m_pFilteringPage;
    CToolBoxEffects* m_pEffectsPage;
    CToolBoxEdit* m_pEditPage;
    CString m_sZoom;

protected:
    afx_msg void OnApply();
    afx_msg void OnRestore();
    afx_msg void OnHelp();
    afx_msg void OnZoom11();
    afx_msg void OnZoomExtent();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnClose();
    virtual void OnOK();
    virtual void OnCancel();
    DECLARE_MESSAGE_MAP()

private:
    void SetTexts();
    bool MakeCopies();
    void CreatePreview();
    void CreateSheet();
    void ShowZoom();
    // Class cursor back to normal and the active page remembered.
    void StoreState();
    void DeleteCopies();
    // B itself handed to the image table, so Close needs no memory; its index or -1 after
    // telling the user why.
    int AddResultImage();
    // Why no result can go into the table from here, told; false when one can.
    bool ResultRefused();
    // to takes from's size and pixels; a new picture replaces it when the size differs.
    static bool CopyPicture(CPicture*& to, const CPicture& from);
};
