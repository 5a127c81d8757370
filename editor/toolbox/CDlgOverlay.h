#pragma once
// The modal overlay dialog. Its three pages write the document's overlay settings in place
// and mark the overlay for rebuild at every change; the miniature shows the result. OK keeps
// the changes, Cancel puts back the block saved at the start. Pictures that a page replaced
// wait in a queue and leave the image table only on OK, so the saved block's picture
// indexes stay right for Cancel.
#include "editor/toolbox/COverlayPreview.h"
#include "engine/MorphDocument.h"
#include "framework/CDialog.h"

class CAnimPlayer;
class CPropertySheet;
class CSheetFGR;
class CSheetBGR;
class CSheetFrame;

class CDlgOverlay : public CDialog
{
public:
    enum
    {
        IDD = 220,
        PageCount = 3,
        ForegroundPage = 0,
        BackgroundPage = 1,
        FramePage = 2
    };

    explicit CDlgOverlay(CWnd* pParent = nullptr);
    virtual ~CDlgOverlay();

    virtual BOOL OnInitDialog();

    // The animation view's playback controller, when the main frame has one.
    static CAnimPlayer* Player();
    // The document's overlay settings, when there is an application.
    static OverlaySettings* Settings();
    // The active page's index, -1 before the sheet exists.
    int ActivePage() const;
    void RepaintPreview();
    // The overlay marked for rebuild and the miniature repainted.
    void OverlayChanged();
    // A picture index that a page replaced; it is deleted on OK unless something uses it.
    void QueueImageDeletion(int index);
    // The queued pictures deleted, highest index first so the lower ones keep their places.
    void DeleteQueuedImages();

    COverlayPreview m_Preview;
    CPropertySheet* m_pSheet;
    int m_bOverlayShown;
    int m_nPreviewWidth;
    int m_nPreviewHeight;
    CSheetFGR* m_pForegroundPage;
    CSheetBGR* m_pBackgroundPage;
    CSheetFrame* m_pFramePage;
    OverlaySettings m_SavedSettings;
    int m_DeleteQueue[MaxImages];
    int m_nDeleteQueue;

protected:
    afx_msg void OnHelp();
    afx_msg void OnClose();
    virtual void OnOK();
    virtual void OnCancel();
    DECLARE_MESSAGE_MAP()

private:
    void SetTexts();
    void CreatePreview();
    void CreateSheet();
    // The last page remembered, the overlay flag as it was, the drags ended.
    void StoreState();

    CDlgOverlay(const CDlgOverlay&) = delete;
    CDlgOverlay& operator=(const CDlgOverlay&) = delete;
};
