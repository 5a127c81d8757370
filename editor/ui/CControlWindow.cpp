/*
 * Hosts the start image, end image and preview panes in one client area and arranges them for the
 * current view mode. OnCreate makes the frames, ComputeRects divides the client, and RecalcLayout
 * and SetViewMode move the panes, clearing their layout locks first and setting them again at the
 * end. A frame pointer is null when its window could not be created, so the methods test it before
 * use. Captions come from the document's current sequence and the language table.
 */
#include "editor/ui/CControlWindow.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "editor/ui/CDstFrame.h"
#include "editor/ui/CPlayFrame.h"
#include "editor/ui/CSrcFrame.h"
#include "engine/CPicture.h"
#include "engine/Sequence.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// WS_VISIBLE is left out, so panes start hidden until ShowWindow is called.
const DWORD kPaneStyle = WS_CHILD | WS_CAPTION;
const int kStartCaptionMessage = 46;
const int kEndCaptionMessage = 47;
const int kPlayCaptionMessage = 48;

// " <label>: <title> (w x h)" for a picture, " <label>" without one.
void PictureCaption(char* text, size_t size, const char* label, const CPicture* picture)
{
    if (!picture)
    {
        snprintf(text, size, " %s", label);
        return;
    }
    char title[MAX_PATH];
    // Only the bare file name is kept: a path ending in "cat.bmp" gives "cat".
    _splitpath(picture->m_szName, nullptr, nullptr, title, nullptr);
    snprintf(text, size, " %s: %s (%d x %d)", label, title, picture->m_nWidth, picture->m_nHeight);
}

bool CreatePane(CFrameWnd* pane, const char* name, UINT id, CWnd* parent)
{
    // The rectangle is provisional; RecalcLayout gives the pane its real place.
    return pane->CreateEx(WS_EX_TOOLWINDOW, NULL, name, kPaneStyle, CRect(10, 10, 100, 100), parent, id) != FALSE;
}
} // namespace

BEGIN_MESSAGE_MAP(CControlWindow, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CControlWindow::CControlWindow() : m_nViewMode(0), m_pSrcFrame(nullptr), m_pDstFrame(nullptr), m_pPlayFrame(nullptr)
{
    memset(&m_rcSrc, 0, sizeof(m_rcSrc));
    m_rcDst = m_rcPlay = m_rcFull = m_rcSrc;
}

int CControlWindow::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Frames delete themselves when their window goes (or never came).
    m_pSrcFrame = new CSrcFrame;
    // The pointer is only cleared on failure, not deleted, because the frame has already deleted
    // itself. The other panes are still created.
    if (!CreatePane(m_pSrcFrame, " Start Image", 242, this))
        m_pSrcFrame = nullptr;
    m_pDstFrame = new CDstFrame;
    if (!CreatePane(m_pDstFrame, " End Image", 243, this))
        m_pDstFrame = nullptr;
    m_pPlayFrame = new CPlayFrame;
    if (!CreatePane(m_pPlayFrame, " Animation Preview", 241, this))
        m_pPlayFrame = nullptr;
    CWnd* panes[3] = {m_pSrcFrame, m_pDstFrame, m_pPlayFrame};
    for (CWnd* pane : panes)
    {
        if (pane)
            pane->ShowWindow(SW_SHOW);
    }
    RecalcLayout();
    UpdateWindow();
    return 0;
}

void CControlWindow::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CControlWindow::OnPaint()
{
    // The panes cover the area; only this window's own update region is taken, so the
    // panes still get their paint.
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CControlWindow::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so nothing is painted under the panes and resizing does
    // not flicker.
    return TRUE;
}

// The halves round down and the right and bottom parts take the odd pixel: 801 x 601 gives widths
// 400 and 401 and heights 300 and 301. The cx and cy members are sizes, not edges.
void CControlWindow::ComputeRects(int w, int h)
{
    int w2 = w / 2;
    int h2 = h / 2;
    m_rcSrc = {0, 0, w2, h2};
    m_rcDst = {w2, 0, w - w2, h2};
    m_rcPlay = {0, h2, w, h - h2};
    m_rcFull = {0, 0, w, h};
}

// The flag is 0 only while this window moves the panes itself; every path that clears it must set
// it again before returning.
void CControlWindow::SetLocks(BYTE lock)
{
    if (m_pSrcFrame)
        m_pSrcFrame->m_bLayoutLock = lock;
    if (m_pDstFrame)
        m_pDstFrame->m_bLayoutLock = lock;
    if (m_pPlayFrame)
        m_pPlayFrame->m_bLayoutLock = lock;
}

void CControlWindow::Place(CWnd* pane, int x, int y, int cx, int cy)
{
    // Accepts a missing pane or one without a window, so callers need no test. Stacking order and
    // activation stay as they are.
    if (pane && pane->m_hWnd)
        ::SetWindowPos(pane->m_hWnd, NULL, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CControlWindow::RecalcLayout()
{
    // Allows a call before the window exists.
    if (!m_hWnd)
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ComputeRects(client.right, client.bottom);
    int h = client.bottom;
    SetLocks(0);
    // Only the panes of the current mode are moved. Hidden ones keep their old place, which is why
    // SetViewMode places panes again when it switches.
    switch (m_nViewMode)
    {
    case 0:
        Place(m_pSrcFrame, m_rcSrc.x, m_rcSrc.y, m_rcSrc.cx, m_rcSrc.cy);
        Place(m_pDstFrame, m_rcDst.x, m_rcDst.y, m_rcDst.cx, m_rcDst.cy);
        Place(m_pPlayFrame, m_rcPlay.x, m_rcPlay.y, m_rcPlay.cx, m_rcPlay.cy);
        break;
    case 1:
        // Side by side, the images keep their mode 0 widths but take the full height.
        Place(m_pSrcFrame, m_rcSrc.x, m_rcSrc.y, m_rcSrc.cx, h);
        Place(m_pDstFrame, m_rcDst.x, m_rcDst.y, m_rcDst.cx, h);
        break;
    default:
        Place(m_pPlayFrame, m_rcFull.x, m_rcFull.y, m_rcFull.cx, m_rcFull.cy);
        break;
    }
    SetLocks(1);
}

void CControlWindow::SetViewMode(int mode)
{
    // Rejecting other values here lets the default case in RecalcLayout stand for mode 2.
    if (mode == m_nViewMode || mode < 0 || mode > 2)
        return;
    // The places used below are those of the last ComputeRects call; the client is not measured
    // again here.
    SetLocks(0);
    m_nViewMode = mode;
    CWnd* panes[3] = {m_pSrcFrame, m_pDstFrame, m_pPlayFrame};
    if (mode == 0)
    {
        UpdateWindow();
        Place(m_pSrcFrame, m_rcSrc.x, m_rcSrc.y, m_rcSrc.cx, m_rcSrc.cy);
        Place(m_pDstFrame, m_rcDst.x, m_rcDst.y, m_rcDst.cx, m_rcDst.cy);
        Place(m_pPlayFrame, m_rcPlay.x, m_rcPlay.y, m_rcPlay.cx, m_rcPlay.cy);
        for (CWnd* pane : panes)
            if (pane)
                pane->ShowWindow(SW_SHOW);
    }
    else if (mode == 1)
    {
        // The preview is hidden before the image panes grow over its area, and UpdateWindow
        // handles pending painting before they move.
        if (m_pPlayFrame)
            m_pPlayFrame->ShowWindow(SW_HIDE);
        UpdateWindow();
        Place(m_pSrcFrame, m_rcSrc.x, m_rcSrc.y, m_rcSrc.cx, m_rcFull.cy);
        Place(m_pDstFrame, m_rcDst.x, m_rcDst.y, m_rcDst.cx, m_rcFull.cy);
        for (int i = 0; i < 2; ++i)
            if (panes[i])
                panes[i]->ShowWindow(SW_SHOW);
    }
    else
    {
        for (int i = 0; i < 2; ++i)
            if (panes[i])
                panes[i]->ShowWindow(SW_HIDE);
        // Runs after both image panes are hidden and before the preview takes the whole client.
        UpdateWindow();
        Place(m_pPlayFrame, m_rcFull.x, m_rcFull.y, m_rcFull.cx, m_rcFull.cy);
        if (m_pPlayFrame)
            m_pPlayFrame->ShowWindow(SW_SHOW);
    }
    UpdateWindow();
    SetLocks(1);
}

void CControlWindow::UpdatePaneCaptions()
{
    CEditorApp* app = GetEditorApp();
    LanguageText* table = app ? app->m_pLanguage : nullptr;
    // Without the application or its language table the captions stay as they are.
    if (!app || !table)
        return;
    MorphDocument& doc = app->m_Doc;
    int current = doc.m_nCurrentSequence;
    char text[CaptionLength];
    if (m_pSrcFrame && m_pSrcFrame->m_hWnd)
    {
        // With no start image the caption is the label alone.
        PictureCaption(text, sizeof(text), table->GetMessageText(kStartCaptionMessage), doc.GetStartImage(current));
        m_pSrcFrame->SetWindowText(text);
    }
    if (m_pDstFrame && m_pDstFrame->m_hWnd)
    {
        PictureCaption(text, sizeof(text), table->GetMessageText(kEndCaptionMessage), doc.GetEndImage(current));
        m_pDstFrame->SetWindowText(text);
    }
    if (m_pPlayFrame && m_pPlayFrame->m_hWnd)
    {
        // The preview shows the document's size, not that of either image.
        snprintf(text, sizeof(text), " %s:  (%d x %d)", table->GetMessageText(kPlayCaptionMessage), doc.m_nWidth,
                 doc.m_nHeight);
        m_pPlayFrame->SetWindowText(text);
    }
}

void CControlWindow::EraseCrosses()
{
    // The view is tested apart from its frame, as a frame may have none.
    if (m_pSrcFrame && m_pSrcFrame->m_pView)
        m_pSrcFrame->m_pView->EraseCross();
    if (m_pDstFrame && m_pDstFrame->m_pView)
        m_pDstFrame->m_pView->EraseCross();
}
