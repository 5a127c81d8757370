/*
 * Shows the working picture zoomed and scrolled, and turns the mouse over it into cropping,
 * placing a text or deforming. A paint settles the scroll bars, clamps the scroll, derives offsets
 * and drawn sizes, composes picture and overlays in the application's back buffer and copies that
 * to the window. The mouse code converts points with those same offsets, so it relies on the last
 * paint. m_rcBox holds left, top, width and height in picture pixels and serves both as crop frame
 * and as text box. Drags of all three tools end through EndDrags.
 */
#include "editor/toolbox/CToolBoxPreview.h"

#include "editor/app/AppHelpers.h"
#include "editor/app/CEditorApp.h"
#include "editor/toolbox/CDlgToolBox.h"
#include "editor/toolbox/CToolBoxEdit.h"
#include "editor/toolbox/CToolBoxResize.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/DrawHelpers.h"

#include <string.h>

namespace
{
const char kClassName[] = "VqToolBoxPreview";
// Indexes of the application's cursor and bitmap tables.
const int kCursorNormal = 5;
const int kCursorDeform = 12;
const int kCursorDeformDrag = 15;
const int kCursorNs = 10;
const int kCursorMove = 6;
const int kBitmapGrip = 2;
const int kGripOffset = 9;
const COLORREF kCropLine = RGB(255, 0, 0);
const COLORREF kCropHandle = RGB(0, 0, 255);
const int kResizePage = 0;

int Min(int a, int b)
{
    return a < b ? a : b;
}
}

IMPLEMENT_DYNAMIC(CToolBoxPreview, CButton)

BEGIN_MESSAGE_MAP(CToolBoxPreview, CButton)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_WM_ERASEBKGND()
    ON_WM_CAPTURECHANGED()
    ON_WM_CANCELMODE()
    ON_CONTROL_REFLECT(BN_KILLFOCUS, OnKillFocusReflect)
    ON_CONTROL_REFLECT(BN_SETFOCUS, OnSetFocusReflect)
END_MESSAGE_MAP()

CToolBoxPreview::CToolBoxPreview()
    : m_pDlg(nullptr), m_pDeformSource(nullptr), m_bTextMode(0), m_bTextDrag(0), m_bCropSet(0), m_bDeformMode(0),
      m_dZoom(1.0), m_nScrollX(0), m_nScrollY(0), m_nSrcWidth(0), m_nSrcHeight(0), m_nOffsetX(0), m_nOffsetY(0),
      m_nDrawWidth(0), m_nDrawHeight(0), m_nWindowWidth(0), m_nWindowHeight(0), m_bHScroll(0), m_bVScroll(0),
      m_dTextHeight0(0.0), m_dBoxHeight0(0.0), m_bDragging(0), m_bLButtonDown(0), m_bLButtonUp(0), m_bRButtonDown(0),
      m_bRButtonUp(0), m_bLeftPress(0), m_nCropHandle(0), m_nTextHandle(0)
{
    m_hLastCursor = m_hCursor = AppCursor(kCursorNormal);
    memset(&m_rcClient, 0, sizeof(m_rcClient));
    memset(m_rcBox, 0, sizeof(m_rcBox));
    memset(m_SrcTriangles, 0, sizeof(m_SrcTriangles));
    memset(m_DstTriangles, 0, sizeof(m_DstTriangles));
    m_ptCropLast = m_ptImage = m_ptSnapped = m_ptPress = m_ptPrevious = m_ptTextLast = POINT{0, 0};
    memset(m_rcDirty, 0, sizeof(m_rcDirty));
}

CToolBoxPreview::~CToolBoxPreview()
{
    // A deform drag cut short by destruction still owns its copy of the picture.
    delete m_pDeformSource;
    m_pDeformSource = nullptr;
}

const char* CToolBoxPreview::ClassName()
{
    return kClassName;
}

bool CToolBoxPreview::RegisterPreviewClass()
{
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA wc;
    // Registering the same name twice would fail, so a class that already exists counts as
    // success.
    if (::GetClassInfoA(instance, kClassName, &wc))
        return true;
    // Starting from the system button keeps its window procedure and extra bytes. A separate class
    // is needed because the tools change the class cursor, which on the shared class would affect
    // other buttons too.
    if (!::GetClassInfoA(nullptr, "Button", &wc))
        return false;
    // A double click must arrive as a second press, and the preview draws into its own DC.
    wc.style &= ~(CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS);
    wc.hInstance = instance;
    wc.hCursor = AppCursor(kCursorNormal);
    wc.lpszClassName = kClassName;
    return ::RegisterClassA(&wc) != 0;
}

BOOL CToolBoxPreview::CreatePreview(const RECT& rect, CWnd* pParent, UINT nID)
{
    if (!RegisterPreviewClass())
        return FALSE;
    // BS_NOTIFY makes the button send BN_SETFOCUS and BN_KILLFOCUS, on which the cursor handlers
    // depend; BS_OWNERDRAW leads to DrawItem. The window is created hidden.
    DWORD style = WS_CHILD | WS_TABSTOP | BS_OWNERDRAW | BS_NOTIFY;
    return CWnd::Create(kClassName, "", style, rect, pParent, nID);
}

CPicture* CToolBoxPreview::Working() const
{
    return m_pDlg ? m_pDlg->m_pWorking : nullptr;
}

void CToolBoxPreview::ClientSize(int* cw, int* ch) const
{
    // Without a window, the rectangle of the last paint is used.
    RECT rc = m_rcClient;
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &rc);
    *cw = rc.right - rc.left;
    *ch = rc.bottom - rc.top;
}

void CToolBoxPreview::Repaint(BOOL erase)
{
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CToolBoxPreview::ShowCursor(int index)
{
    m_hCursor = AppCursor(index);
    // Called on mouse moves, so an unchanged cursor returns early.
    if (m_hCursor == m_hLastCursor)
        return;
    m_hLastCursor = m_hCursor;
    if (m_hWnd)
        SetClassCursor(m_hWnd, m_hCursor);
}

void CToolBoxPreview::ShowNormalCursor()
{
    // Both handles are set, so that a later BN_SETFOCUS brings back the normal cursor and not that
    // of the tool just left.
    m_hCursor = m_hLastCursor = AppCursor(kCursorNormal);
    if (m_hWnd)
        SetClassCursor(m_hWnd, m_hCursor);
}

// ---------------------------------------------------------------------------
// Zoom and scrolling

void CToolBoxPreview::Zoom11()
{
    CPicture* w = Working();
    if (!w)
        return;
    int cw, ch;
    ClientSize(&cw, &ch);
    // Set first, because the visible sizes below depend on it.
    m_dZoom = 1.0;
    m_nScrollX = PreviewCentreScroll(PreviewVisibleSize(cw, m_dZoom), w->m_nWidth);
    m_nScrollY = PreviewCentreScroll(PreviewVisibleSize(ch, m_dZoom), w->m_nHeight);
    Repaint();
}

void CToolBoxPreview::ZoomExtent()
{
    CPicture* w = Working();
    if (!w)
        return;
    // The bars take up client area, so they are hidden before the size to fit into is read.
    if (m_hWnd)
        ShowScrollBar(SB_BOTH, FALSE);
    // The flags must follow by hand: UpdateScrollBars calls ShowScrollBar only where a flag
    // differs from the need.
    m_bHScroll = m_bVScroll = 0;
    int cw, ch;
    ClientSize(&cw, &ch);
    m_dZoom = PreviewExtentZoom(cw, ch, w->m_nWidth, w->m_nHeight, m_dZoom);
    m_nScrollX = m_nScrollY = 0;
    Repaint();
}

void CToolBoxPreview::AfterZoom(int oldVisibleX, int oldVisibleY)
{
    CPicture* w = Working();
    int cw, ch;
    ClientSize(&cw, &ch);
    // The new scroll is derived from the extent visible before the zoom and the one visible now.
    // The callers have checked that there is a working picture.
    m_nScrollX = PreviewRecentre(m_nScrollX, oldVisibleX, PreviewVisibleSize(cw, m_dZoom), w->m_nWidth);
    m_nScrollY = PreviewRecentre(m_nScrollY, oldVisibleY, PreviewVisibleSize(ch, m_dZoom), w->m_nHeight);
    Repaint();
}

void CToolBoxPreview::ZoomIn()
{
    if (!Working())
        return;
    int cw, ch;
    ClientSize(&cw, &ch);
    // Taken at the old zoom; once m_dZoom has changed they could no longer be computed.
    int vx = PreviewVisibleSize(cw, m_dZoom), vy = PreviewVisibleSize(ch, m_dZoom);
    m_dZoom = PreviewZoomIn(m_dZoom);
    AfterZoom(vx, vy);
}

void CToolBoxPreview::ZoomOut()
{
    if (!Working() || m_dZoom <= PreviewMinZoom)
        return;
    int cw, ch;
    ClientSize(&cw, &ch);
    // As in ZoomIn, the old extents have to be read before the zoom changes.
    int vx = PreviewVisibleSize(cw, m_dZoom), vy = PreviewVisibleSize(ch, m_dZoom);
    m_dZoom = PreviewZoomOut(m_dZoom);
    AfterZoom(vx, vy);
}

void CToolBoxPreview::Scroll(int bar, UINT code, UINT pos)
{
    CPicture* w = Working();
    if (!w)
        return;
    int cw, ch;
    ClientSize(&cw, &ch);
    // Positions are in picture pixels, because UpdateScrollBars sets the range to the picture's
    // size.
    if (bar == SB_HORZ)
        m_nScrollX = PreviewScrollTo(code, (int)pos, m_nScrollX, PreviewVisibleSize(cw, m_dZoom), w->m_nWidth);
    else
        m_nScrollY = PreviewScrollTo(code, (int)pos, m_nScrollY, PreviewVisibleSize(ch, m_dZoom), w->m_nHeight);
    Repaint(TRUE);
}

void CToolBoxPreview::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    Scroll(SB_HORZ, nSBCode, nPos);
}

void CToolBoxPreview::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    Scroll(SB_VERT, nSBCode, nPos);
}

BOOL CToolBoxPreview::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    CPicture* w = Working();
    if (!w)
        return TRUE;
    int cw, ch;
    ClientSize(&cw, &ch);
    // Ctrl turns the wheel sideways. An axis without a bar stays where it is.
    if (nFlags & MK_CONTROL)
    {
        if (m_bHScroll)
            m_nScrollX = PreviewWheelScroll(m_nScrollX, zDelta, PreviewVisibleSize(cw, m_dZoom), w->m_nWidth);
    }
    else if (m_bVScroll)
    {
        m_nScrollY = PreviewWheelScroll(m_nScrollY, zDelta, PreviewVisibleSize(ch, m_dZoom), w->m_nHeight);
    }
    Repaint();
    return TRUE;
}

void CToolBoxPreview::OnChar(UINT nChar, UINT, UINT)
{
    if (!Working())
        return;
    if (nChar == '+')
        ZoomIn();
    else if (nChar == '-')
        ZoomOut();
}

UINT CToolBoxPreview::OnGetDlgCode()
{
    // Asks the dialog to pass characters on, so that + and - reach OnChar; the button's own answer
    // is kept.
    return (UINT)Default() | DLGC_WANTCHARS;
}

BOOL CToolBoxPreview::OnEraseBkgnd(CDC*)
{
    // Paint covers the client area with picture and margins, so erasing first would only add
    // flicker.
    return TRUE;
}

void CToolBoxPreview::OnSize(UINT, int cx, int cy)
{
    // The size without the bars, so that showing a bar never changes the need for the other
    // at the next paint. The window's style tells which bars are shown: this message arrives
    // from inside ShowScrollBar, before the flags follow.
    CEditorApp* app = GetEditorApp();
    int cxV = app && app->m_cxVScroll > 0 ? app->m_cxVScroll : ::GetSystemMetrics(SM_CXVSCROLL);
    int cyH = app && app->m_cyHScroll > 0 ? app->m_cyHScroll : ::GetSystemMetrics(SM_CYHSCROLL);
    const LONG_PTR style = m_hWnd ? ::GetWindowLongPtrA(m_hWnd, GWL_STYLE) : 0;
    // A client width of 300 beside a shown bar of 17 gives 317.
    m_nWindowWidth = cx + ((style & WS_VSCROLL) ? cxV : 0);
    m_nWindowHeight = cy + ((style & WS_HSCROLL) ? cyH : 0);
}

void CToolBoxPreview::UpdateScrollBars()
{
    CPicture* w = Working();
    if (!w)
        return;
    CEditorApp* app = GetEditorApp();
    int cxV = app && app->m_cxVScroll > 0 ? app->m_cxVScroll : ::GetSystemMetrics(SM_CXVSCROLL);
    int cyH = app && app->m_cyHScroll > 0 ? app->m_cyHScroll : ::GetSystemMetrics(SM_CYHSCROLL);
    bool h, v;
    // Both axes are decided together, since a bar for one takes room from the other. They are
    // measured against the window size without bars from OnSize, not against the current client
    // area.
    PreviewScrollBarsNeeded((int)(w->m_nWidth * m_dZoom), (int)(w->m_nHeight * m_dZoom), m_nWindowWidth,
                            m_nWindowHeight, cxV, cyH, &h, &v);
    if (m_hWnd)
    {
        // Only on a change, because ShowScrollBar resizes the client area and so sends WM_SIZE.
        if ((BYTE)h != m_bHScroll)
            ShowScrollBar(SB_HORZ, h);
        if ((BYTE)v != m_bVScroll)
            ShowScrollBar(SB_VERT, v);
    }
    m_bHScroll = (BYTE)h;
    m_bVScroll = (BYTE)v;
    if (!m_hWnd)
        return;
    int cw, ch;
    // Read after the bars were switched, as each shown bar makes the client area smaller.
    ClientSize(&cw, &ch);
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    if (h)
    {
        si.nMax = w->m_nWidth;
        // The page is in picture pixels like the range: a client width of 400 at zoom 2 gives 200.
        si.nPage = (UINT)(cw / m_dZoom);
        si.nPos = m_nScrollX;
        ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    }
    if (v)
    {
        si.nMax = w->m_nHeight;
        si.nPage = (UINT)(ch / m_dZoom);
        si.nPos = m_nScrollY;
        ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    }
}

// ---------------------------------------------------------------------------
// Painting

void CToolBoxPreview::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!Working())
        return;
    // Before the client rectangle is read, since showing or hiding a bar changes it.
    UpdateScrollBars();
    GetClientRect(&m_rcClient);
    Paint(lpDrawItemStruct->hDC, m_rcClient.right - m_rcClient.left, m_rcClient.bottom - m_rcClient.top);
}

void CToolBoxPreview::Paint(HDC dc, int cw, int ch)
{
    CPicture* w = Working();
    CEditorApp* app = GetEditorApp();
    if (!w || !w->m_pBits || !app || !app->m_pScreenBackBuffer || !app->m_pScreenBackBuffer->m_pBits)
        return;
    CDib24& back = *app->m_pScreenBackBuffer;
    m_rcClient.left = m_rcClient.top = 0;
    m_rcClient.right = cw;
    m_rcClient.bottom = ch;
    // Zooming or resizing may leave the scroll out of range until this point. The placement below
    // needs the clamped value, and its offsets and sizes are what the mouse code uses until the
    // next paint.
    m_nScrollX = PreviewClampScroll(m_nScrollX, PreviewVisibleSize(cw, m_dZoom), w->m_nWidth);
    m_nScrollY = PreviewClampScroll(m_nScrollY, PreviewVisibleSize(ch, m_dZoom), w->m_nHeight);
    PreviewPlacement(cw, w->m_nWidth, m_dZoom, &m_nOffsetX, &m_nDrawWidth, &m_nSrcWidth);
    PreviewPlacement(ch, w->m_nHeight, m_dZoom, &m_nOffsetY, &m_nDrawHeight, &m_nSrcHeight);
    // Only what the back buffer holds can be shown.
    const int drawWidth = Min(m_nDrawWidth, back.m_nWidth);
    const int drawHeight = Min(m_nDrawHeight, back.m_nHeight);

    if (m_dZoom == 1.0)
    {
        ::BitBlt(back.m_hDC, 0, 0, drawWidth, drawHeight, w->m_hDC, m_nScrollX, m_nScrollY, SRCCOPY);
    }
    else
    {
        // COLORONCOLOR drops or repeats pixels without blending them. The stretch gets the full
        // target size even when that exceeds the back buffer, because cutting it would change the
        // scale; the surplus is clipped.
        int oldMode = ::SetStretchBltMode(back.m_hDC, COLORONCOLOR);
        ::StretchBlt(back.m_hDC, 0, 0, m_nDrawWidth, m_nDrawHeight, w->m_hDC, m_nScrollX, m_nScrollY, m_nSrcWidth,
                     m_nSrcHeight, SRCCOPY);
        ::SetStretchBltMode(back.m_hDC, oldMode);
    }
    if (m_pDlg && m_pDlg->m_nPage == kResizePage)
    {
        // Blended before the frame is drawn, so that the lines and handles stay on top.
        if (app->m_bCropBlend)
            DrawCropBlend();
        DrawCropFrame(back.m_hDC);
    }
    // Goes into the back buffer and not into the working picture, so the text can still be moved.
    // It also measures the text and updates the box size, which the dotted frame below uses.
    DrawTextPreview(back.m_hDC);
    ::BitBlt(dc, m_nOffsetX, m_nOffsetY, drawWidth, drawHeight, back.m_hDC, 0, 0, SRCCOPY);

    if (m_bTextMode)
    {
        // Drawn straight into the window after the copy, which would otherwise cover it, and hence
        // in window coordinates.
        RECT box = BoxInWindow();
        DrawDottedFrame(dc, 1, box.left, box.top, box.right, box.bottom);
        DrawBitmap(dc, box.right - kGripOffset, box.bottom - kGripOffset, app->m_Bitmaps[kBitmapGrip]);
    }
    // Last, so that the margins cover any part of the dotted frame or grip lying outside the
    // picture.
    DrawMargins(dc, cw, ch);
}

void CToolBoxPreview::DrawCropBlend()
{
    CPicture* other = m_pDlg ? m_pDlg->m_pOtherImage : nullptr;
    CEditorApp* app = GetEditorApp();
    if (!other || !other->m_pDib || !other->m_pBits)
        return;
    RECT frame;
    // No window offset is added: the back buffer starts at the visible corner of the picture.
    PreviewBoxFrame(m_rcBox, m_nScrollX, m_nScrollY, m_dZoom, &frame);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    // Also keeps the divisions below from dividing by zero.
    if (width < 1 || height < 1)
        return;
    // The ratios are source pixels per drawn pixel: an image 800 wide in a frame 200 wide gives
    // 4.0. Paint has already checked the application object and its back buffer.
    app->m_pScreenBackBuffer->BlendScaled(*other->m_pDib, frame.left, frame.top, width, height,
                                          (double)other->m_nWidth / width, (double)other->m_nHeight / height);
}

void CToolBoxPreview::DrawCropFrame(HDC dc)
{
    RECT f;
    PreviewBoxFrame(m_rcBox, m_nScrollX, m_nScrollY, m_dZoom, &f);
    const int x0 = f.left, y0 = f.top, x1 = f.right, y1 = f.bottom;
    DrawLine(dc, kCropLine, 3, x0, y0, x1, y0);
    DrawLine(dc, kCropLine, 3, x1, y0, x1, y1);
    DrawLine(dc, kCropLine, 3, x1, y1, x0, y1);
    DrawLine(dc, kCropLine, 3, x0, y1, x0, y0);
    // The handles reach 2 pixels beyond the frame.
    const int a = x0 - 2, b = y0 - 2;
    // Centres a bar of 10 pixels on each side: a frame from 100 to 200 has a = 98, so cx = (98 +
    // 202) / 2 - 5 = 145, and the bar runs from 145 to 155.
    const int cx = (a + x1 + 2) / 2 - 5, cy = (b + y1 + 2) / 2 - 5;
    // Each entry is left, top, width and height. Eight bars pair up into the four corner angles,
    // and four mark the middles of the sides.
    const int bars[12][4] = {{a, b, 15, 5},           {a, b, 5, 15},           {cx, b, 10, 5},
                             {x1 - 13, b, 15, 5},     {x1 - 2, b, 5, 15},      {x1 - 2, cy, 5, 10},
                             {x1 - 2, y1 - 13, 5, 15}, {x1 - 13, y1 - 2, 15, 5}, {cx, y1 - 2, 10, 5},
                             {a, y1 - 13, 5, 15},     {a, y1 - 2, 15, 5},      {a, cy, 5, 10}};
    for (const int* bar : bars)
        FillColorRect(dc, kCropHandle, bar[0], bar[1], bar[2], bar[3]);
}

void CToolBoxPreview::DrawTextPreview(HDC dc)
{
    CEditorApp* app = GetEditorApp();
    char text[CToolBoxEdit::StampTextSize];
    if (!m_pDlg || !m_pDlg->m_pEditPage || !m_pDlg->m_pEditPage->CopyStampText(text, sizeof(text)))
        return;
    // With a width of 0 GDI picks the width that suits the height, so the letters keep their
    // proportions when the box is resized. It is set in the application's font, so the final stamp
    // gets it too.
    app->m_TextFont.lfWidth = 0;
    LOGFONTA font = app->m_TextFont;
    // Only the copy is scaled: a height of -24 is drawn as -12 at zoom 0.5, while the
    // application's font keeps -24.
    font.lfHeight = (LONG)(font.lfHeight * m_dZoom);
    // A height of 0 would pick the default size, far larger than the stamp.
    if (font.lfHeight == 0)
        font.lfHeight = -1;
    RECT measured;
    DrawTextWithFont(true, dc, CToolBoxEdit::TextColour(), (int)((m_rcBox[0] - m_nScrollX) * m_dZoom),
                     (int)((m_rcBox[1] - m_nScrollY) * m_dZoom), text, &font, &measured);
    // Measured in zoomed pixels and divided back into picture pixels: 150 at zoom 1.5 gives 100.
    // Left and top are not touched here; they come from StartTextBox and from dragging.
    m_rcBox[2] = (int)((measured.right - measured.left) / m_dZoom);
    m_rcBox[3] = (int)((measured.bottom - measured.top) / m_dZoom);
}

void CToolBoxPreview::DrawMargins(HDC dc, int cw, int ch)
{
    CPicture* w = Working();
    const int right = m_nOffsetX + m_nDrawWidth;
    const int bottom = m_nOffsetY + m_nDrawHeight;
    // True when the zoomed picture leaves at least PreviewMargin free on both sides.
    const bool narrow = (int)(w->m_nWidth * m_dZoom) <= cw - 2 * PreviewMargin;
    const bool low = (int)(w->m_nHeight * m_dZoom) <= ch - 2 * PreviewMargin;
    // Beside a picture smaller than the window one pixel stays free for its outline.
    const int gapX = narrow ? 1 : 0;
    const int gapY = low ? 1 : 0;
    // The left and right strips run the full height; those above and below fill just the width
    // between them, so no area is hatched twice.
    CEditorApp::DrawHatchedBox(dc, 0, 0, m_nOffsetX - gapX, ch);
    CEditorApp::DrawHatchedBox(dc, right + gapX, 0, cw - right - gapX, ch);
    CEditorApp::DrawHatchedBox(dc, m_nOffsetX - gapX, 0, m_nDrawWidth + 2 * gapX, m_nOffsetY - gapY);
    CEditorApp::DrawHatchedBox(dc, m_nOffsetX - gapX, bottom + gapY, m_nDrawWidth + 2 * gapX, ch - bottom - gapY);
    if (narrow || low)
        DrawOutlineRect(dc, RGB(0, 0, 0), 1, m_nOffsetX - 1, m_nOffsetY - 1, right + 1, bottom + 1);
}

RECT CToolBoxPreview::BoxInWindow() const
{
    RECT box;
    // The result is in back buffer coordinates; adding the offset of the last paint turns it into
    // window coordinates for drawing on the window and for hit tests.
    PreviewBoxFrame(m_rcBox, m_nScrollX, m_nScrollY, m_dZoom, &box);
    ::OffsetRect(&box, m_nOffsetX, m_nOffsetY);
    return box;
}

// ---------------------------------------------------------------------------
// Tools

void CToolBoxPreview::ResetTools()
{
    EndDrags();
    m_bTextMode = m_bDeformMode = m_bCropSet = 0;
    m_nCropHandle = CropNone;
    CPicture* w = Working();
    // The box starts as the whole picture, so an untouched frame crops nothing away.
    m_rcBox[0] = m_rcBox[1] = 0;
    m_rcBox[2] = w ? w->m_nWidth : 0;
    m_rcBox[3] = w ? w->m_nHeight : 0;
    Repaint();
}

bool CToolBoxPreview::ApplyCrop()
{
    CPicture* w = Working();
    // Nothing to crop counts as success; false comes only from a failed Crop.
    if (!m_bCropSet || !w)
        return true;
    const bool whole = m_rcBox[0] == 0 && m_rcBox[1] == 0 && m_rcBox[2] == w->m_nWidth && m_rcBox[3] == w->m_nHeight;
    CDlgToolBox::ReleaseLibraryMemory();
    // Crop takes edges, not sizes: a box of 10, 20, 100, 50 becomes 10, 20, 110, 70. A box over
    // the whole picture skips the call.
    const bool cropped = whole || w->Crop(m_rcBox[0], m_rcBox[1], m_rcBox[0] + m_rcBox[2], m_rcBox[1] + m_rcBox[3]);
    ShowCursor(kCursorNormal);
    Repaint();
    return cropped;
}

void CToolBoxPreview::StartTextBox()
{
    EndDrags();
    m_bTextMode = 1;
    // Starts at the scroll position, so that the text appears in view however far the picture is
    // scrolled. The size of 1 by 1 lasts until the next paint measures the text.
    m_rcBox[0] = m_nScrollX;
    m_rcBox[1] = m_nScrollY;
    m_rcBox[2] = m_rcBox[3] = 1;
    m_bDeformMode = 0;
    Repaint();
}

void CToolBoxPreview::StartDeform()
{
    EndDrags();
    m_bDeformMode = 1;
    // The two modes exclude each other, as StartTextBox likewise clears the deform mode.
    m_bTextMode = 0;
    ShowCursor(kCursorDeform);
}

void CToolBoxPreview::EndDrags()
{
    // Noted before the flags are cleared. ReleaseCapture sends WM_CAPTURECHANGED, which calls this
    // method again; with the flags already at 0 that inner call finds nothing left to end.
    const bool captured = m_bDragging || m_bTextDrag;
    if (m_pDeformSource || (m_bDragging && m_bDeformMode))
        EndDeformDrag();
    m_bDragging = 0;
    m_bTextDrag = 0;
    if (captured && m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CToolBoxPreview::EndDeformDrag()
{
    // Just the copy goes; the warped pixels stay in the working picture until they are committed
    // or restored.
    delete m_pDeformSource;
    m_pDeformSource = nullptr;
    m_bDragging = 0;
    if (m_bDeformMode)
        ShowCursor(kCursorDeform);
}

void CToolBoxPreview::OnCaptureChanged(CWnd*)
{
    // Capture lost to another window ends a drag as a button release does, keeping what was
    // dragged so far.
    EndDrags();
}

void CToolBoxPreview::OnCancelMode()
{
    EndDrags();
    Default();
}

void CToolBoxPreview::OnKillFocusReflect()
{
    // Only the class cursor changes while the focus is elsewhere; the remembered one is kept for
    // OnSetFocusReflect.
    HCURSOR last = m_hLastCursor;
    if (m_hWnd)
        SetClassCursor(m_hWnd, AppCursor(kCursorNormal));
    m_hLastCursor = last;
}

void CToolBoxPreview::OnSetFocusReflect()
{
    if (m_hWnd && m_hLastCursor)
        SetClassCursor(m_hWnd, m_hLastCursor);
}

LRESULT CToolBoxPreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        // Mouse messages do not reach the button's own procedure, which would take the focus,
        // capture the mouse and send clicks. The focus is therefore set here; the keys and the
        // wheel need it.
        if (m_hWnd && ::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        // A double click counts as a second press. The casts to short keep positions left of or
        // above the window negative during a captured drag: 0xFFFB is -5.
        OnMouseEvent(message == WM_LBUTTONDBLCLK ? WM_LBUTTONDOWN
                                                 : message == WM_RBUTTONDBLCLK ? WM_RBUTTONDOWN : message,
                     (UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
        OnMouseEvent(message, (UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam));
        return 0;
    default:
        return CButton::WindowProc(message, wParam, lParam);
    }
}

void CToolBoxPreview::OnMouseEvent(UINT message, UINT nFlags, int x, int y)
{
    CPicture* w = Working();
    if (!w || !m_pDlg)
        return;
    const bool resizePage = m_pDlg->m_nPage == kResizePage;
    if (!m_bDeformMode && !m_bTextMode && !resizePage)
        return;
    m_ptImage.x = PreviewToPicture(x, m_nOffsetX, m_nScrollX, m_dZoom);
    m_ptImage.y = PreviewToPicture(y, m_nOffsetY, m_nScrollY, m_dZoom);
    // The window position of the picture pixel under the mouse. Hit tests use it so that they work
    // on the same grid as the drawn frame.
    m_ptSnapped.x = PreviewToWindow(m_ptImage.x, m_nOffsetX, m_nScrollX, m_dZoom);
    m_ptSnapped.y = PreviewToWindow(m_ptImage.y, m_nOffsetY, m_nScrollY, m_dZoom);
    m_bLButtonDown = message == WM_LBUTTONDOWN;
    m_bLButtonUp = message == WM_LBUTTONUP;
    m_bRButtonDown = message == WM_RBUTTONDOWN;
    m_bRButtonUp = message == WM_RBUTTONUP;
    const bool anyButton = (nFlags & (MK_LBUTTON | MK_RBUTTON)) != 0 || m_bLButtonDown || m_bRButtonDown;
    // While nothing is pressed, the cursor shows which crop handle a press would take.
    if (!anyButton && !m_bDragging && resizePage && !m_bDeformMode && !m_bTextMode)
    {
        RECT frame = BoxInWindow();
        m_nCropHandle = CropHitTest(m_ptSnapped.x, m_ptSnapped.y, frame);
        ShowCursor(CropHandleCursor(m_nCropHandle));
    }
    // A second button pressed during a drag does not move the press point, from which deforming
    // and text resizing are measured.
    if ((m_bLButtonDown || m_bRButtonDown) && !m_bDragging && !m_bTextDrag)
    {
        m_ptPress = m_ptImage;
        m_bLeftPress = m_bLButtonDown;
    }
    // One tool gets the event: deforming first, then the text, and cropping only when neither mode
    // is on.
    if (m_bDeformMode)
        DeformMouse(message);
    else if (m_bTextMode)
        TextMouse(message);
    else if (resizePage)
        CropMouse(message);
    m_ptPrevious = m_ptImage;
}

void CToolBoxPreview::CropMouse(UINT message)
{
    CPicture* w = Working();
    if (!m_bDragging)
    {
        if (message != WM_LBUTTONDOWN)
            return;
        // A press alone sets this; if the box still covers everything, ApplyCrop sees that and
        // leaves the picture as it is.
        m_bCropSet = 1;
        // Tested again at the press, so the handle does not depend on an earlier mouse move.
        m_nCropHandle = CropHitTest(m_ptSnapped.x, m_ptSnapped.y, BoxInWindow());
        m_bDragging = 1;
        m_ptCropLast = m_ptImage;
        if (m_hWnd)
            ::SetCapture(m_hWnd);
        return;
    }
    if (message == WM_LBUTTONUP)
    {
        EndDrags();
        return;
    }
    if (!CropDragStep(m_nCropHandle, m_ptImage.x, m_ptImage.y, &m_ptCropLast, m_rcBox, w->m_nWidth, w->m_nHeight))
        return;
    Repaint();
    // The page's size fields follow the frame during the drag.
    if (m_pDlg->m_pResizePage)
        m_pDlg->m_pResizePage->SetSizeFields(m_rcBox[2], m_rcBox[3]);
}

void CToolBoxPreview::TextMouse(UINT message)
{
    if (!m_bTextDrag)
    {
        m_nTextHandle = TextHitTest(m_ptSnapped.x, m_ptSnapped.y, BoxInWindow());
        ShowCursor(m_nTextHandle == TextHandleResize ? kCursorNs
                   : m_nTextHandle == TextHandleMove ? kCursorMove
                                                     : kCursorNormal);
        if (message != WM_LBUTTONDOWN || m_nTextHandle == TextHandleNone)
            return;
        if (m_nTextHandle == TextHandleResize)
        {
            CEditorApp* app = GetEditorApp();
            // The heights at the press are kept, and each move computes the new height from them,
            // so rounding errors do not add up over a drag.
            m_dBoxHeight0 = m_rcBox[3];
            m_dTextHeight0 = app ? app->m_TextFont.lfHeight : 0;
        }
        m_ptTextLast = m_ptImage;
        m_bTextDrag = 1;
        if (m_hWnd)
            ::SetCapture(m_hWnd);
        return;
    }
    if (message == WM_LBUTTONUP)
    {
        EndDrags();
        return;
    }
    if (m_nTextHandle == TextHandleResize)
    {
        CEditorApp* app = GetEditorApp();
        // Changes the application's font itself; the next paint draws with it and measures the new
        // box.
        if (app)
            TextResizeHeight(m_ptImage.y, m_ptPress.y, m_dBoxHeight0, m_dTextHeight0, &app->m_TextFont.lfHeight);
    }
    else
    {
        // Moves by the distance since the last event, so the text keeps its place under the
        // pointer.
        m_rcBox[0] += m_ptImage.x - m_ptTextLast.x;
        m_rcBox[1] += m_ptImage.y - m_ptTextLast.y;
        m_ptTextLast = m_ptImage;
    }
    Repaint();
}

void CToolBoxPreview::DeformMouse(UINT message)
{
    CPicture* w = Working();
    if (!m_bDragging)
    {
        if (message != WM_LBUTTONDOWN)
            return;
        // A full copy from the moment of the press. Each step warps from it, so the distortion
        // does not build up within one drag; the next drag starts from this one's result.
        CPicture* copy = CDlgToolBox::NewPicture(w->m_nWidth, w->m_nHeight);
        if (!copy)
        {
            ShowOutOfMemoryMessage();
            return;
        }
        copy->CopyPixels(*w);
        m_pDeformSource = copy;
        // Start and end point are equal here, so no pixel changes, but the triangles and the dirty
        // rectangle get the values that RestoreDirty needs at the first move.
        ApplyDeform(m_ptPress);
        m_bDragging = 1;
        if (m_hWnd)
            ::SetCapture(m_hWnd);
        ShowCursor(kCursorDeformDrag);
        m_pDlg->EnableApply();
        return;
    }
    if (message == WM_LBUTTONUP)
    {
        EndDrags();
        return;
    }
    // Takes the previous step back before the next, whose area may differ.
    RestoreDirty();
    ApplyDeform(m_ptImage);
    ShowCursor(kCursorDeformDrag);
}

void CToolBoxPreview::RestoreDirty()
{
    CPicture* w = Working();
    // The same coordinates address both pictures, so their sizes must match.
    if (!m_pDeformSource || !w || m_pDeformSource->m_nWidth != w->m_nWidth || m_pDeformSource->m_nHeight != w->m_nHeight)
        return;
    // Inclusive of the last column and row: the rectangle is clamped to them, and the warp
    // reaches them.
    const int left = m_rcDirty[0], right = m_rcDirty[1], top = m_rcDirty[2], bottom = m_rcDirty[3];
    // An empty rectangle has nothing to restore, and its negative width would turn into a huge
    // byte count.
    if (right < left || bottom < top)
        return;
    // Three bytes a pixel: columns 10 to 14 are 5 pixels, 15 bytes.
    const size_t bytes = (size_t)(right - left + 1) * 3;
    for (int y = top; y <= bottom; ++y)
        memcpy(w->GetPixelAddress(left, y), m_pDeformSource->GetPixelAddress(left, y), bytes);
}

void CToolBoxPreview::ApplyDeform(POINT p1)
{
    CPicture* w = Working();
    if (!m_pDeformSource || !w)
        return;
    DeformTriangles(m_ptPress, p1, m_SrcTriangles, m_DstTriangles);
    // The ring onto itself is no change, and W already holds the copy's pixels there. The warp
    // would still alter it: its walk misses some pixels of each filled destination triangle,
    // which it then patches from their neighbours.
    if (p1.x != m_ptPress.x || p1.y != m_ptPress.y)
    {
        for (int i = 0; i < DeformTriangleCount; ++i)
            w->WarpTriangle(m_SrcTriangles[i], m_DstTriangles[i], *m_pDeformSource);
    }
    // Updated even when nothing was warped, so the rectangle matches the triangles of this step
    // when RestoreDirty next runs.
    DeformDirtyRect(m_SrcTriangles, m_DstTriangles, w->m_nWidth, w->m_nHeight, m_rcDirty);
    Repaint();
}
