#pragma once
// What the start and end image panes share: a captioned child frame with its
// toolbar, hold combo box and image view, the zoom commands and dropped files.
#include "editor/ui/CEditToolBar.h"
#include "editor/ui/CIView.h"
#include "framework/CFont.h"
#include "editor/ui/CPaneFrame.h"
#include "toolkit/skins/COXCustomButtonComboBox.h"

class CImageFrame : public CPaneFrame
{
    DECLARE_DYNAMIC(CImageFrame)

public:
    CImageFrame(bool startPane, UINT toolBarId, UINT toolBarResource, UINT comboId, int comboWidth);

    void RefreshStrip();
    void SelectHold();
    // The pane's hold in the current sequence (null without one).
    int* HoldField();
    // The other image pane's view (for the paired zoom).
    CIView* OtherView();

    CEditToolBar m_wndToolBar;
    COXCustomButtonComboBox m_cbHold;
    CIView* m_pView;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHoldChange();
    afx_msg void OnZoom(UINT nID);
    afx_msg void OnUpdateZoom(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool ShowsPicture() const;
    bool m_bStartPane;
    UINT m_nToolBarId;
    UINT m_nToolBarResource;
    UINT m_nComboId;
    int m_nComboWidth;
};
