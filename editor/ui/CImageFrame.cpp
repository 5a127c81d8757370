/*
 * Builds one of the two image panes and answers its commands: creation makes the picture view, the
 * toolbar and the hold box, and the later handlers work on those. The flag given to the
 * constructor decides which hold, portion, picture and opposite pane the helpers use, so both
 * panes run the same code. Sequence data is looked up again in the application's document when
 * needed, and a missing application or sequence makes the lookup come back empty. Zoom commands go
 * to this pane's view and, if the application's option is on, to the other pane's view too.
 */
#include "editor/ui/CImageFrame.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CDstFrame.h"
#include "editor/ui/CMainFrame.h"
#include "editor/ui/CSrcFrame.h"
#include "editor/ui/ToolBarCombo.h"
#include "editor/ui/ToolTipText.h"
#include "framework/CCmdUI.h"
#include "engine/CPicture.h"
#include "engine/Sequence.h"

#include <stdio.h>

namespace
{
const UINT kZoomToPortion = 33243;
const UINT kZoomToWindow = 32861;
const UINT kUnzoom = 32862;
const UINT kZoomIn = 32996;
const UINT kZoomOut = 32997;
const int kStartHoldMessage = 30;
const int kEndHoldMessage = 32;
const int kInitialHoldItem = 4;

// The toolbar commands that the main frame handles for the image panes.
const UINT kForwarded[] = {33141, 33144, 33221, 33222};
} // namespace

IMPLEMENT_DYNAMIC(CImageFrame, CPaneFrame)

BEGIN_MESSAGE_MAP(CImageFrame, CPaneFrame)
    ON_WM_CREATE()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_CBN_SELCHANGE(251, OnHoldChange)
    ON_CBN_SELCHANGE(249, OnHoldChange)
    ON_COMMAND_RANGE(kZoomToPortion, kZoomToPortion, OnZoom)
    ON_UPDATE_COMMAND_UI_RANGE(kZoomToPortion, kZoomToPortion, OnUpdateZoom)
    ON_COMMAND_RANGE(kZoomToWindow, kZoomToWindow, OnZoom)
    ON_UPDATE_COMMAND_UI_RANGE(kZoomToWindow, kZoomToWindow, OnUpdateZoom)
    ON_COMMAND_RANGE(kUnzoom, kUnzoom, OnZoom)
    ON_UPDATE_COMMAND_UI_RANGE(kUnzoom, kUnzoom, OnUpdateZoom)
    ON_COMMAND_RANGE(kZoomIn, kZoomIn, OnZoom)
    ON_UPDATE_COMMAND_UI_RANGE(kZoomIn, kZoomIn, OnUpdateZoom)
    ON_COMMAND_RANGE(kZoomOut, kZoomOut, OnZoom)
    ON_UPDATE_COMMAND_UI_RANGE(kZoomOut, kZoomOut, OnUpdateZoom)
END_MESSAGE_MAP()

CImageFrame::CImageFrame(bool startPane, UINT toolBarId, UINT toolBarResource, UINT comboId, int comboWidth)
    : CPaneFrame(kForwarded, (int)(sizeof(kForwarded) / sizeof(kForwarded[0]))), m_pView(nullptr), m_bStartPane(startPane), m_nToolBarId(toolBarId),
      m_nToolBarResource(toolBarResource), m_nComboId(comboId), m_nComboWidth(comboWidth)
{
}

int CImageFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The view learns its side before its window is created, so code that runs during creation can
    // already rely on it.
    m_pView = new CIView;
    m_pView->m_bStartView = m_bStartPane ? 1 : 0;
    if (!m_pView->Create(NULL, m_bStartPane ? "Source" : "Destination", WS_CHILD, CRect(1, 1, 1, 1), this, 0))
    {
        m_pView = nullptr;  // the view deleted itself with its failed window
        return -1;
    }
    if (!ToolBarCombo::CreateToolBar(m_wndToolBar, this, m_nToolBarId, m_nToolBarResource, 0))
        return -1;
    m_wndToolBar.m_bStartPane = m_bStartPane ? 1 : 0;
    // Both inherited pointers are filled in before PlaceView is called at the end of the creation.
    m_pBarWnd = &m_wndToolBar;
    m_pViewWnd = m_pView;
    ToolBarCombo::AppendSeparator(m_wndToolBar);
    // A pane is half the window wide: a box no wider than its texts leaves the strip room
    // for its text at the default window size.
    const int holdMessage = m_bStartPane ? kStartHoldMessage : kEndHoldMessage;
    const int width = ToolBarCombo::FittedWidth(ToolBarCombo::Hold, holdMessage, m_nComboWidth);
    // Without the combo box the pane is still created; only the filling and the selection are
    // skipped.
    if (ToolBarCombo::Insert(m_wndToolBar, m_cbHold, m_nComboId, width))
    {
        ToolBarCombo::Fill(m_cbHold, ToolBarCombo::Hold, holdMessage);
        // The index counts from zero, so this picks the fifth entry, after Fill has put the
        // entries in. SelectHold later shows the sequence's own value.
        m_cbHold.SetCurSel(kInitialHoldItem);
    }
    ToolBarCombo::AppendSeparator(m_wndToolBar);
    m_wndToolBar.ShowWindow(SW_SHOW);
    m_pView->ShowWindow(SW_SHOW);
    DragAcceptFiles(TRUE);
    PlaceView();
    return 0;
}

// The window handle and the command id are passed as arrays of one element, hence the count of 1.
// Returning FALSE lets the notification go on to other handlers.
BOOL CImageFrame::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    HWND combo = m_cbHold.m_hWnd;
    if (!ToolTipText::Answer(pNMHDR, &combo, &m_nComboId, 1))
        return FALSE;
    *pResult = 0;
    return TRUE;
}

void CImageFrame::RefreshStrip()
{
    m_wndToolBar.PaintInfoStrip(NULL);
}

// Gives the address of the field inside the sequence, so SelectHold can read through it and
// OnHoldChange can write through it. Fetch it again for each use, since the current sequence may
// change.
int* CImageFrame::HoldField()
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = app ? app->m_Doc.GetCurrentSequence() : nullptr;
    if (!seq)
        return nullptr;
    return m_bStartPane ? &seq->m_nHoldStart : &seq->m_nHoldEnd;
}

void CImageFrame::SelectHold()
{
    if (int* hold = HoldField())
        ToolBarCombo::ShowValue(m_cbHold, ToolBarCombo::Hold, m_bStartPane ? kStartHoldMessage : kEndHoldMessage, *hold);
}

void CImageFrame::OnHoldChange()
{
    int* hold = HoldField();
    int value = ToolBarCombo::SelectedValue(m_cbHold);
    // A negative value counts as no selection: the stored hold stays and the document is not
    // marked as modified.
    if (!hold || value < 0)
        return;
    *hold = value;
    // No null test is needed here, because HoldField returns an address only when the application
    // exists.
    GetEditorApp()->m_Doc.m_bModified = 1;
}

CIView* CImageFrame::OtherView()
{
    CEditorApp* app = GetEditorApp();
    CMainFrame* frame = app ? app->m_pMainFrame : nullptr;
    CControlWindow* control = frame ? frame->m_pControlWindow : nullptr;
    if (!control)
        return nullptr;
    // The cast keeps a null frame pointer null, so the test below also covers a pane that is not
    // there.
    CImageFrame* other = m_bStartPane ? static_cast<CImageFrame*>(control->m_pDstFrame)
                                      : static_cast<CImageFrame*>(control->m_pSrcFrame);
    return other ? other->m_pView : nullptr;
}

// The start pane needs a start image. The end pane also counts as showing a picture without an end
// image when the sequence type is not 0: type 0 without an end image gives false, type 1 gives
// true.
bool CImageFrame::ShowsPicture() const
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return false;
    MorphDocument& doc = app->m_Doc;
    if (m_bStartPane)
        return doc.GetStartImage(doc.m_nCurrentSequence) != nullptr;
    Sequence* seq = doc.GetCurrentSequence();
    return seq && (seq->m_nType != 0 || doc.GetEndImage(doc.m_nCurrentSequence) != nullptr);
}

void CImageFrame::OnZoom(UINT nID)
{
    CEditorApp* app = GetEditorApp();
    // The second entry stays null when paired zooming is off or the other pane is missing, and the
    // loop skips it.
    CIView* views[2] = {m_pView, app && app->m_bZoomSources ? OtherView() : nullptr};
    for (CIView* view : views)
    {
        if (!view)
            continue;
        switch (nID)
        {
        case kZoomToPortion: view->ZoomToPortion(); break;
        case kZoomToWindow: view->FitZoom(); break;
        case kUnzoom: view->Unzoom(); break;
        case kZoomIn: view->ZoomStep(true); break;
        case kZoomOut: view->ZoomStep(false); break;
        default: break;
        }
    }
}

void CImageFrame::OnUpdateZoom(CCmdUI* pCmdUI)
{
    bool shows = ShowsPicture();
    switch (pCmdUI->m_nID)
    {
    case kZoomToPortion:
    {
        CEditorApp* app = GetEditorApp();
        Sequence* seq = app ? app->m_Doc.GetCurrentSequence() : nullptr;
        // The portion is in normalised coordinates, so exactly 0, 0, 1, 1 is the whole picture. A
        // left edge of 0.1 already makes it partial and enables the command.
        bool partial = false;
        if (seq)
        {
            const auto& r = m_bStartPane ? seq->m_rcStartPortion : seq->m_rcEndPortion;
            partial = !(r.left == 0.0f && r.top == 0.0f && r.right == 1.0f && r.bottom == 1.0f);
        }
        pCmdUI->Enable(shows && partial);
        // Only a disabled command has its check mark removed here; an enabled one keeps the mark
        // it has.
        if (!(shows && partial))
            pCmdUI->SetCheck(0);
        break;
    }
    case kUnzoom:
        pCmdUI->Enable(shows);
        pCmdUI->SetCheck(m_pView && m_pView->m_fZoom == 1.0);
        break;
    case kZoomToWindow:
    case kZoomIn:
    case kZoomOut:
        pCmdUI->Enable(shows);
        break;
    default:
        pCmdUI->ContinueRouting();
        break;
    }
}
