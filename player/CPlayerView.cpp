/*
 * Fits the renderer's window into the client area and paints the margins round it. The work is
 * done in OnPaint: PlaceRenderer computes the fit from the current client size, storing the
 * position in the view and the size in the document, and the margins are drawn from those same
 * values. The window class redraws on every change of width or height, so resizing leads back
 * there. OnSize itself moves only the toolbar.
 */
#include "player/CPlayerView.h"

#include "framework/CPaintDC.h"
#include "player/CPlayerApp.h"
#include "player/PlayerDrawing.h"
#include "player/PlayerLayout.h"

namespace
{
const COLORREF kMarginColour = 0xD0875A;
const int kHiddenFillTop = 30;
const int kUnplaced = -1000;
}

BEGIN_MESSAGE_MAP(CPlayerView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPlayerView::CPlayerView() : m_nDisplayX(kUnplaced), m_nDisplayY(0), m_bHidden(0)
{
    m_ToolBar.m_pView = this;
}

CPlayerView::~CPlayerView()
{
}

BOOL CPlayerView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // Children are clipped so that painting the margins never flickers over them.
    cs.style = (cs.style & ~WS_BORDER) | WS_CLIPCHILDREN;
    cs.lpszClass = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW),
                                       (HBRUSH)(COLOR_WINDOW + 1), NULL);
    return cs.lpszClass != NULL;
}

int CPlayerView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    (void)lpCreateStruct;
    if ((int)Default() == -1)
        return -1;
    m_Player.CreateRenderer(this);
    m_ToolBar.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 10), this, CVQToolBar::ToolbarId);
    return 0;
}

void CPlayerView::OnSize(UINT nType, int cx, int cy)
{
    (void)nType;
    Default();
    if (m_ToolBar.m_hWnd)
        m_ToolBar.SetWindowPos(&CWnd::wndTop, 0, cy - ToolbarHeight, cx, ToolbarHeight, 0);
}

void CPlayerView::OnDestroy()
{
    // The renderers are destroyed while the view's window still exists, ahead of the default
    // handling.
    m_Player.DestroyRenderers();
    Default();
}

BOOL CPlayerView::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    // TRUE reports the background as erased, which keeps the class brush from flashing up before
    // OnPaint fills the margins.
    return TRUE;
}

void CPlayerView::PlaceRenderer(int cw, int ch)
{
    CPlayerApp* app = GetPlayerApp();
    MorphDocument& doc = app->m_Doc;
    PicturePlacement p = FitPicture(cw, ch, app->m_nOriginalWidth, app->m_nOriginalHeight);
    // Until a first placement m_nDisplayX holds kUnplaced, which rules out the early return below.
    bool placed = m_nDisplayX != kUnplaced;
    // Repaints that change nothing leave the renderer alone. A hidden one never returns here,
    // because it still has to be shown again.
    if (placed && p.x == m_nDisplayX && p.y == m_nDisplayY && p.width == doc.m_nWidth
        && p.height == doc.m_nHeight && !m_bHidden)
        return;
    doc.m_nWidth = p.width;
    doc.m_nHeight = p.height;
    if (!IsPictureShown(p))
    {
        // The renderer is hidden once, on entering this state; later paints find m_bHidden set.
        if (!m_bHidden)
            m_Player.ShowRenderer(SW_HIDE);
        m_bHidden = 1;
        return;
    }
    m_nDisplayX = p.x;
    m_nDisplayY = p.y;
    if (m_Player.m_pOpenGL || m_Player.m_pSoftware)
    {
        m_Player.MoveRenderer(p.x, p.y, p.width, p.height);
        // The renderer is made invisible; its first placement shows it, as does a return
        // from the hidden state.
        if (m_bHidden || !placed)
            m_Player.ShowRenderer(SW_SHOW);
        m_bHidden = 0;
    }
}

void CPlayerView::OnPaint()
{
    CPaintDC paint(this);
    RECT client;
    GetClientRect(&client);
    int cw = client.right;
    int ch = client.bottom;
    PlaceRenderer(cw, ch);

    HDC dc = paint.m_hDC;
    if (m_bHidden)
    {
        // With no picture to go round, the colour fills the full width from row 30 down.
        FillColorRectCorners(dc, kMarginColour, 0, kHiddenFillTop, cw, ch);
        return;
    }
    const MorphDocument& doc = GetPlayerApp()->m_Doc;
    int x = m_nDisplayX;
    int y = m_nDisplayY;
    int w = doc.m_nWidth;
    int h = doc.m_nHeight;
    // The strips lie above, left, right and below. For a picture of 320 by 200 at (40, 20) in a
    // client area 400 wide, the left one spans x 0 to 40 and the right one 360 to 400, both from y
    // 20 to 220. The lowest stops where the toolbar begins.
    FillColorRectCorners(dc, kMarginColour, 0, 0, cw, y);
    FillColorRectCorners(dc, kMarginColour, 0, y, x, y + h);
    FillColorRectCorners(dc, kMarginColour, x + w, y, cw, y + h);
    FillColorRectCorners(dc, kMarginColour, 0, y + h, cw, ch - ToolbarHeight);
}

void CPlayerView::UpdatePositionSlider()
{
    CPlayerApp* app = GetPlayerApp();
    int a = AbsoluteFrame(app->m_Doc, m_Player.m_nSequence, m_Player.m_nFrame);
    // The value is stored even while the toolbar has no window, so it is there when one is drawn.
    m_ToolBar.m_Items[CVQToolBar::ItemPosition].m_fValue = PositionSliderValue(a, app->m_nTotalFrames);
    if (m_ToolBar.m_hWnd)
        m_ToolBar.RedrawPositionSlider();
}
