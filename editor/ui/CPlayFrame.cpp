/*
 * Builds the animation pane and keeps its toolbar in step with the document and the preview
 * player. OnCreate makes the view and the toolbar, hands both to the base class for placement and
 * fills the rate box. A rate chosen by the user goes into the document; in the other direction
 * SelectRate, SetTickCount and UpdatePosition bring the rate, the frame total and the player's
 * place to the toolbar.
 */
#include "editor/ui/CPlayFrame.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CMainFrame.h"
#include "editor/ui/ToolBarCombo.h"
#include "editor/ui/ToolTipText.h"
#include "engine/Sequence.h"

#include <stdio.h>

namespace
{
const UINT kToolBarId = 241;
const UINT kToolBarResource = 248;
const UINT kRateId = 253;
const int kRateWidth = 110;
const int kRateMessage = 40;

// The toolbar commands that the main frame handles for the animation pane.
const UINT kForwarded[] = {33089, 33091, 32986, 32978, 32977, 32981, 32983, 32982, 32992};
} // namespace

IMPLEMENT_DYNCREATE(CPlayFrame, CPaneFrame)

BEGIN_MESSAGE_MAP(CPlayFrame, CPaneFrame)
    ON_WM_CREATE()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_CBN_SELCHANGE(kRateId, OnRateChange)
END_MESSAGE_MAP()

CPlayFrame::CPlayFrame()
    : CPaneFrame(kForwarded, (int)(sizeof(kForwarded) / sizeof(kForwarded[0]))), m_pView(nullptr)
{
}

int CPlayFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pView = new CMView;
    // The one-pixel rectangle is a placeholder; PlaceView gives the view its real size once the
    // toolbar exists.
    if (!m_pView->Create(NULL, "Play", WS_CHILD, CRect(1, 1, 1, 1), this, 0))
    {
        m_pView = nullptr;
        return -1;
    }
    if (!ToolBarCombo::CreateToolBar(m_wndToolBar, this, kToolBarId, kToolBarResource, 0))
        return -1;
    // PlaceView ignores the pane until both pointers are set, so a size message arriving earlier
    // in creation has no effect on the view.
    m_pBarWnd = &m_wndToolBar;
    m_pViewWnd = m_pView;
    ToolBarCombo::AppendSeparator(m_wndToolBar);
    if (ToolBarCombo::Insert(m_wndToolBar, m_cbRate, kRateId, kRateWidth))
        ToolBarCombo::Fill(m_cbRate, ToolBarCombo::Rate, kRateMessage);
    ToolBarCombo::AppendSeparator(m_wndToolBar);
    m_pView->ShowWindow(SW_SHOW);
    PlaceView();
    UpdateWindow();
    return 0;
}

BOOL CPlayFrame::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    HWND combo = m_cbRate.m_hWnd;
    UINT id = kRateId;
    if (!ToolTipText::Answer(pNMHDR, &combo, &id, 1))
        return FALSE;
    *pResult = 0;
    return TRUE;
}

void CPlayFrame::SelectRate()
{
    CEditorApp* app = GetEditorApp();
    if (app)
        ToolBarCombo::ShowValue(m_cbRate, ToolBarCombo::Rate, kRateMessage, app->m_Doc.m_nFramesPerSec);
}

void CPlayFrame::OnRateChange()
{
    CEditorApp* app = GetEditorApp();
    // A negative value means there is no usable choice, and the document then stays unmodified.
    int value = ToolBarCombo::SelectedValue(m_cbRate);
    if (!app || value < 0)
        return;
    app->m_Doc.m_nFramesPerSec = value;
    app->m_Doc.m_bModified = 1;
    if (m_pView)
        m_pView->Invalidate(FALSE);
}

// Playing all of three sequences with 10, 20 and 15 frames gives 45 ticks; otherwise the current
// sequence's frames count alone. A missing sequence adds nothing.
int CPlayFrame::TickCount(const MorphDocument& doc)
{
    if (doc.m_nSequences > 1 && doc.m_bPlayAll)
    {
        int total = 0;
        for (int i = 0; i < doc.m_nSequences; ++i)
        {
            if (const Sequence* seq = doc.GetSequence(i))
                total += seq->m_nFrames;
        }
        return total;
    }
    const Sequence* current = doc.GetCurrentSequence();
    return current ? current->m_nFrames : 0;
}

void CPlayFrame::SetTickCount()
{
    CEditorApp* app = GetEditorApp();
    if (app)
        m_wndToolBar.SetTickCount(TickCount(app->m_Doc));
}

void CPlayFrame::UpdatePosition()
{
    CEditorApp* app = GetEditorApp();
    if (!app || !m_pView)
        return;
    const CAnimPlayer& player = m_pView->m_Player;
    int counter, position;
    ShownPosition(app->m_Doc, player.m_nSequence, player.m_nFrame, &counter, &position);
    m_wndToolBar.PaintPositionStrip(NULL, counter, position);
}

void CPlayFrame::ShownPosition(const MorphDocument& doc, int sequence, int frame, int* counter, int* position)
{
    if (!doc.GetStartImage(doc.m_nCurrentSequence))
    {
        *counter = doc.m_nCurrentSequence + 1;
        *position = 0;
        return;
    }
    *counter = sequence + 1;
    *position = frame;
    // This must stay the same condition as in TickCount, or the thumb would leave the ticks. With
    // sequences of 10, 20 and 15 frames, frame 4 of sequence index 2 gives counter 3 and position
    // 10 + 20 + 4 = 34.
    if (doc.m_nSequences > 1 && doc.m_bPlayAll)
    {
        for (int i = 0; i < sequence && i < doc.m_nSequences; ++i)
        {
            if (const Sequence* seq = doc.GetSequence(i))
                *position += seq->m_nFrames;
        }
    }
}
