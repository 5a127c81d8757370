/*
 * Shows and edits the start or end picture of a sequence, as m_bStartView says. A paint measures
 * the client, settles bars and scroll, places the picture, then composes picture, triangles, dots
 * and portion frame in the application's back buffer before copying it out. Mouse handlers turn
 * client pixels into 0..1 picture coordinates using sizes that paint stored, so they depend on an
 * earlier paint. Scroll offsets count picture pixels, not screen pixels. The cross, the
 * highlighted triangle and the blinking dot go straight to the window and vanish with the next
 * paint.
 */
#include "editor/ui/CIView.h"

#include "editor/app/AppHelpers.h"
#include "editor/app/CEditorApp.h"
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CDstFrame.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CMainFrame.h"
#include "editor/ui/CSrcFrame.h"
#include "editor/ui/CCursorSeam.h"
#include "editor/ui/ImageViewMath.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/DrawHelpers.h"
#include "framework/CClientDC.h"
#include "framework/CPen.h"

namespace
{
// Places in the application's cursor table.
const int kCursorOnDot = 2;        // resource 135
const int kCursorInPortion = 3;    // resource 147
const int kCursorElsewhere = 5;    // resource 161
const int kCursorSizeAll = 6;
const int kCursorSizeNWSE = 7;
const int kCursorSizeNESW = 8;
const int kCursorSizeWE = 9;
const int kCursorSizeNS = 10;

// Pixels: the arm is the length of a corner handle's leg, the tick the whole length of the mark at
// the middle of a side.
const int kPortionArm = 10;
const int kPortionTick = 10;

// A 1-pixel pen selected into a context for a run of lines, put back when done.
class LinePen
{
public:
    LinePen(HDC dc, COLORREF colour) : m_dc(dc), m_pen(PS_SOLID, 1, colour), m_old(nullptr)
    {
        // If the pen could not be made, m_old stays null and Line draws nothing instead of using
        // whatever pen the context holds.
        if ((HPEN)m_pen)
            m_old = ::SelectObject(dc, (HPEN)m_pen);
    }
    ~LinePen()
    {
        // This body runs before m_pen is destroyed, so the pen is out of the context by the time
        // it is deleted; GDI does not delete a selected pen properly.
        if (m_old)
            ::SelectObject(m_dc, m_old);
    }
    // LineTo leaves out the end point, so a line from 0 to 10 covers pixels 0 to 9. Outlines close
    // because the next line starts on the pixel left out.
    void Line(int x0, int y0, int x1, int y1)
    {
        if (!m_old)
            return;
        ::MoveToEx(m_dc, x0, y0, nullptr);
        ::LineTo(m_dc, x1, y1);
    }

private:
    HDC m_dc;
    CPen m_pen;
    HGDIOBJ m_old;
};

RECT MakeRect(int left, int top, int right, int bottom)
{
    RECT r = {left, top, right, bottom};
    return r;
}

bool InFront(const Sequence& seq, int index)
{
    // The stored count is capped at the array's capacity, so a larger count cannot lead the search
    // past its end.
    int count = seq.m_nFront < Sequence::FrontCapacity ? seq.m_nFront : Sequence::FrontCapacity;
    for (int i = 0; i < count; ++i)
    {
        if (seq.m_Front[i] == index)
            return true;
    }
    return false;
}

CMainFrame* MainFrame()
{
    CEditorApp* app = GetEditorApp();
    return app ? app->m_pMainFrame : nullptr;
}

CControlWindow* Control()
{
    CMainFrame* frame = MainFrame();
    return frame ? frame->m_pControlWindow : nullptr;
}
} // namespace

IMPLEMENT_DYNCREATE(CIView, CView)

BEGIN_MESSAGE_MAP(CIView, CView)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_CHAR()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CIView::CIView()
    : m_bStartView(0), m_bHasPicture(0), m_bPortionDrag(0), m_nPortionZone(0), m_fLastX(0.0f), m_fLastY(0.0f),
      m_nDotRed(64), m_nDotGreen(64), m_nDotBlue(64), m_bDotDrag(0), m_fZoom(1.0f), m_nScrollX(0), m_nScrollY(0),
      m_bHScroll(0), m_bVScroll(0), m_nPicWidth(0), m_nPicHeight(0), m_nShownWidth(0), m_nShownHeight(0),
      m_nPageWidth(0), m_nPageHeight(0), m_nClientWidth(0), m_nClientHeight(0), m_nHighlightTriangle(-1),
      m_nBlinkDot(-1), m_bCrossShown(0)
{
    // The rectangles stay empty until the first paint. The zoom starts at 1 and must never become
    // 0, because the page sizes are divided by it.
    m_rcClient = MakeRect(0, 0, 0, 0);
    m_rcPicture = MakeRect(0, 0, 0, 0);
    m_ptCross.x = m_ptCross.y = 0.0f;
    m_ptCorresponding.x = m_ptCorresponding.y = 0.0f;
}

CIView::~CIView()
{
}

// ---------------------------------------------------------------------------
// What the view shows

Sequence* CIView::CurrentSequence() const
{
    CEditorApp* app = GetEditorApp();
    return app ? app->m_Doc.GetCurrentSequence() : nullptr;
}

CPicture* CIView::ShownPicture() const
{
    CEditorApp* app = GetEditorApp();
    // The sequence is checked first because its index is what picks the picture below.
    if (!app || !app->m_Doc.GetCurrentSequence())
        return nullptr;
    MorphDocument& doc = app->m_Doc;
    return m_bStartView ? doc.GetStartImage(doc.m_nCurrentSequence) : doc.GetEndImage(doc.m_nCurrentSequence);
}

// Returns the sequence's own portion, not a copy, so writing through the result edits the
// document.
PortionRect& CIView::OwnPortion(Sequence& seq) const
{
    return m_bStartView ? seq.m_rcStartPortion : seq.m_rcEndPortion;
}

SequencePoint* CIView::OwnPoints(Sequence& seq) const
{
    return m_bStartView ? seq.m_StartPoints : seq.m_EndPoints;
}

CIView* CIView::OtherView() const
{
    CMainFrame* frame = MainFrame();
    if (!frame)
        return nullptr;
    return m_bStartView ? frame->EndView() : frame->StartView();
}

CImageFrame* CIView::Frame() const
{
    CControlWindow* control = Control();
    if (!control)
        return nullptr;
    // The casts give both branches one common type; the two frame classes are siblings, and the
    // conditional operator would not convert one to the other.
    return m_bStartView ? static_cast<CImageFrame*>(control->m_pSrcFrame)
                        : static_cast<CImageFrame*>(control->m_pDstFrame);
}

// m_bHasPicture is set by PaintView, so a picture loaded since the last paint does not count until
// its view has painted it.
bool CIView::BothShowPicture() const
{
    CIView* other = OtherView();
    return m_bHasPicture && other && other->m_bHasPicture;
}

bool CIView::DotMode() const
{
    CEditorApp* app = GetEditorApp();
    return app && app->m_Doc.m_nEditMode == 1;
}

// Leaves width and height untouched on failure. Success promises sides of at least 1, which
// callers rely on when they divide by them.
bool CIView::PictureSize(int& width, int& height) const
{
    CPicture* picture = ShownPicture();
    if (!picture || picture->m_nWidth < 1 || picture->m_nHeight < 1)
        return false;
    width = picture->m_nWidth;
    height = picture->m_nHeight;
    return true;
}

void CIView::SetViewCursor(int cursor)
{
    CEditorApp* app = GetEditorApp();
    // This sets the cursor of the window class, not of one window, so views sharing a class share
    // it too. The index is not range checked; an empty table place leaves the present cursor.
    if (app && m_hWnd && app->m_Cursors[cursor])
        SetClassCursor(m_hWnd, app->m_Cursors[cursor]);
}

void CIView::InvalidateAnimationView()
{
    CMainFrame* frame = MainFrame();
    if (CMView* view = frame ? frame->AnimationView() : nullptr)
    {
        if (view->m_hWnd)
            view->Invalidate(FALSE);
    }
}

// ---------------------------------------------------------------------------
// Coordinate mapping

SequencePoint CIView::ImageToView(float x, float y) const
{
    SequencePoint v;
    // The scroll offset is scaled by the zoom and cut to whole pixels, as ViewToImage does, so the
    // two undo each other. With a shown width of 800, zoom 2, scroll 100 and left 0, x = 0.5 gives
    // 400 - 200 = 200.
    v.x = x * (float)m_nShownWidth - (float)(int)((float)m_nScrollX * m_fZoom) + (float)m_rcPicture.left;
    v.y = y * (float)m_nShownHeight - (float)(int)((float)m_nScrollY * m_fZoom) + (float)m_rcPicture.top;
    return v;
}

SequencePoint CIView::ViewToImage(float x, float y) const
{
    SequencePoint p;
    // Without a shown picture nothing lies inside it.
    if (m_nShownWidth <= 0 || m_nShownHeight <= 0)
    {
        // Callers test for 0..1, so -1 reads as outside the picture and also avoids a division by
        // zero.
        p.x = p.y = -1.0f;
        return p;
    }
    // The reverse of ImageToView: with a shown width of 800, zoom 2, scroll 100 and left 0, pixel
    // 200 gives (200 + 200) / 800 = 0.5.
    p.x = (x - (float)m_rcPicture.left + (float)(int)((float)m_nScrollX * m_fZoom)) / (float)m_nShownWidth;
    p.y = (y - (float)m_rcPicture.top + (float)(int)((float)m_nScrollY * m_fZoom)) / (float)m_nShownHeight;
    return p;
}

POINT CIView::ViewPosition(const SequencePoint& p) const
{
    SequencePoint v = ImageToView(p.x, p.y);
    POINT pt = {(LONG)(int)v.x, (LONG)(int)v.y};
    return pt;
}

// ---------------------------------------------------------------------------
// Painting

void CIView::OnDraw(CDC* pDC)
{
    PaintView(pDC ? pDC->m_hDC : nullptr);
}

BOOL CIView::OnEraseBkgnd(CDC*)
{
    // Claims the erase as done without drawing: the picture and the hatched margins cover the
    // client area, and erasing first would flicker.
    return TRUE;
}

void CIView::PaintView(HDC dc)
{
    if (!m_hWnd)
        return;
    // A null context means painting outside a paint message: the view borrows its own client
    // context and calls itself once with it.
    if (!dc)
    {
        CClientDC own(this);
        if (own.m_hDC)
            PaintView(own.m_hDC);
        return;
    }
    ::GetClientRect(m_hWnd, &m_rcClient);
    m_bHasPicture = 0;
    CPicture* picture = ShownPicture();
    if (!picture)
    {
        // The former picture's scroll bars and strip text go with it.
        m_nShownWidth = m_nShownHeight = 0;
        // With a shown size of 0 neither bar is needed, so this hides them, resets the scroll to 0
        // and rereads m_rcClient, which the hatching then fills to its new edges.
        UpdateScrollBars();
        CEditorApp::DrawHatchedRect(dc, m_rcClient);
        if (CImageFrame* frame = Frame())
            frame->RefreshStrip();
        return;
    }
    m_bHasPicture = 1;
    m_nPicWidth = picture->m_nWidth;
    m_nPicHeight = picture->m_nHeight;
    // The order matters from here on: the page size depends on the client and zoom, the scroll
    // limits on the page, and the picture's place on the client size left after UpdateScrollBars
    // has shown or hidden bars.
    ReadClientSize();
    m_nShownWidth = ImageViewMath::ShownSide(m_nPicWidth, m_fZoom);
    m_nShownHeight = ImageViewMath::ShownSide(m_nPicHeight, m_fZoom);
    ClampScroll();
    UpdateScrollBars();
    ImageViewMath::PlaceShownSide(m_nShownWidth, m_nClientWidth, &m_rcPicture.left, &m_rcPicture.right);
    ImageViewMath::PlaceShownSide(m_nShownHeight, m_nClientHeight, &m_rcPicture.top, &m_rcPicture.bottom);
    PaintImageView(dc);
    HatchMargins(dc);
    if (CImageFrame* frame = Frame())
        frame->RefreshStrip();
}

void CIView::HatchMargins(HDC dc)
{
    const RECT& p = m_rcPicture;
    const int w = m_nClientWidth;
    const int h = m_nClientHeight;
    if (p.left <= 0 && p.top <= 0 && p.right >= w && p.bottom >= h)
        return;
    // The margins end where the picture begins: reaching one pixel into it would hatch
    // over its first row and column, and with them the portion's top and left edges.
    CEditorApp::DrawHatchedRect(dc, MakeRect(0, 0, w, p.top));
    // The top and bottom bands take the full width and the side bands only the picture's height,
    // so the four meet without overlapping.
    CEditorApp::DrawHatchedRect(dc, MakeRect(0, p.top, p.left, p.bottom));
    CEditorApp::DrawHatchedRect(dc, MakeRect(p.right, p.top, w, p.bottom));
    CEditorApp::DrawHatchedRect(dc, MakeRect(0, p.bottom, w, h));
}

// Composes in the back buffer with the picture's top left corner at 0,0, then copies once, which
// keeps half-drawn states off the screen. Mouse handlers also call it directly for an immediate
// redraw; it relies on the layout of the last PaintView and leaves the margins alone.
void CIView::PaintImageView(HDC dc)
{
    CEditorApp* app = GetEditorApp();
    CPicture* picture = ShownPicture();
    CDib24* back = app ? app->m_pScreenBackBuffer : nullptr;
    if (!dc || !picture || !picture->m_hDC || !back || !back->m_hDC)
        return;
    // A picture shown larger than the back buffer is cut to the buffer, so neither the stretch nor
    // the copy reaches beyond it.
    int w = m_rcPicture.right - m_rcPicture.left;
    int h = m_rcPicture.bottom - m_rcPicture.top;
    if (w > back->m_nWidth)
        w = back->m_nWidth;
    if (h > back->m_nHeight)
        h = back->m_nHeight;
    if (w <= 0 || h <= 0)
        return;
    HDC buffer = back->m_hDC;
    // COLORONCOLOR drops or repeats whole pixels instead of blending them. The former mode is put
    // back because the buffer belongs to the application and is used again.
    int oldMode = ::SetStretchBltMode(buffer, COLORONCOLOR);
    ::StretchBlt(buffer, 0, 0, w, h, picture->m_hDC, m_nScrollX, m_nScrollY, (int)((float)w / m_fZoom),
                 (int)((float)h / m_fZoom), SRCCOPY);
    ::SetStretchBltMode(buffer, oldMode);
    Sequence* seq = CurrentSequence();
    if (seq && DotMode())
    {
        if (app->m_bShowTriangles)
        {
            int count = seq->m_nTriangles < Sequence::MaxTriangles ? seq->m_nTriangles : Sequence::MaxTriangles;
            for (int i = count - 1; i >= 0; --i)
                DrawTriangle(buffer, i, m_rcPicture.left, m_rcPicture.top, ColorTriangle);
        }
        for (int i = 0; i < seq->m_nDots; ++i)
            DrawDot(buffer, i, m_rcPicture.left, m_rcPicture.top, ColorRing);
    }
    // Drawn last, so the frame and its handles lie over dots and triangles; it writes into the
    // same buffer and so must come before the copy.
    DrawPortionRect();
    ::BitBlt(dc, m_rcPicture.left, m_rcPicture.top, w, h, buffer, 0, 0, SRCCOPY);
    // The copy has just wiped out what was drawn straight onto the window, so the marks that
    // remember cross, blinking dot and highlight are cleared with it.
    m_bCrossShown = 0;
    m_nBlinkDot = -1;
    m_nHighlightTriangle = -1;
}

// ox and oy are the view position of the context's origin: the picture's corner when drawing into
// the back buffer, 0 and 0 when drawing straight onto the window. An index outside the sequence's
// dots draws nothing.
void CIView::DrawDot(HDC dc, int index, int ox, int oy, COLORREF outer)
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = CurrentSequence();
    if (!dc || !app || !seq || index < 0 || index >= seq->m_nDots || index >= Sequence::MaxDots)
        return;
    CIView* other = OtherView();
    // A drag in either view marks the selected dot in both, so its partner can be found in the
    // other picture.
    if (index == seq->m_nSelectedDot && (m_bDotDrag || (other && other->m_bDotDrag)))
        outer = ColorDragRing;
    POINT p = ViewPosition(OwnPoints(*seq)[index]);
    const int x = p.x - ox;
    const int y = p.y - oy;
    // With triangles shown, a dot listed in m_Front gets a fixed size and colour, whatever the
    // point settings are.
    if (app->m_bShowTriangles && InFront(*seq, index))
    {
        FillEllipseInRect(dc, outer, MakeRect(x - 3, y - 3, x + 4, y + 4));
        FillEllipseInRect(dc, ColorFrontDot, MakeRect(x - 2, y - 2, x + 3, y + 3));
        return;
    }
    COLORREF inner = app->m_bInputColorType == 1
                         ? app->m_crPointColor
                         : ImageViewMath::DotSequenceColor(index, &m_nDotRed, &m_nDotGreen, &m_nDotBlue);
    // The size setting is held to 0..2, giving a radius of 2 to 4. At 2 the ring is 9 pixels
    // across and the filling 7, so one pixel of ring shows all round.
    int size = app->m_nDotSize < 0 ? 0 : (app->m_nDotSize > 2 ? 2 : app->m_nDotSize);
    const int r = 2 + size;
    FillEllipseInRect(dc, outer, MakeRect(x - r, y - r, x + r + 1, y + r + 1));
    FillEllipseInRect(dc, inner, MakeRect(x - r + 1, y - r + 1, x + r, y + r));
}

void CIView::DrawTriangle(HDC dc, int index, int ox, int oy, COLORREF colour)
{
    Sequence* seq = CurrentSequence();
    // A negative index is a normal input meaning no triangle, so callers may pass -1 without a
    // test.
    if (index < 0 || !seq || index >= seq->m_nTriangles || index >= Sequence::MaxTriangles)
        return;
    // A null context selects the window's own, for highlights drawn between paints; those callers
    // pass 0 for ox and oy.
    if (!dc)
    {
        if (!m_hWnd)
            return;
        CClientDC own(this);
        if (own.m_hDC)
            DrawTriangle(own.m_hDC, index, ox, oy, colour);
        return;
    }
    const SequenceTriangle& t = seq->m_Triangles[index];
    POINT corner[3];
    for (int k = 0; k < 3; ++k)
    {
        // The corners are resolved before the first line is drawn, so a bad point index leaves out
        // the whole triangle rather than part of it.
        if (t.v[k] < 0 || t.v[k] >= Sequence::PointCapacity)
            return;
        corner[k] = ViewPosition(OwnPoints(*seq)[t.v[k]]);
        corner[k].x -= ox;
        corner[k].y -= oy;
    }
    LinePen pen(dc, colour);
    pen.Line(corner[0].x, corner[0].y, corner[1].x, corner[1].y);
    pen.Line(corner[1].x, corner[1].y, corner[2].x, corner[2].y);
    pen.Line(corner[2].x, corner[2].y, corner[0].x, corner[0].y);
}

void CIView::DrawPortionRect()
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = CurrentSequence();
    CDib24* back = app ? app->m_pScreenBackBuffer : nullptr;
    if (!seq || !back || !back->m_hDC)
        return;
    PortionRect& portion = OwnPortion(*seq);
    // OwnPortion returns a reference, so this corrects the portion in the document itself, not
    // just the one being drawn.
    ImageViewMath::FixPortion(portion);
    POINT a = ViewPosition(SequencePoint{portion.left, portion.top});
    POINT b = ViewPosition(SequencePoint{portion.right, portion.bottom});
    const int x0 = a.x - m_rcPicture.left;
    const int y0 = a.y - m_rcPicture.top;
    // The right and bottom edges map to one past the last pixel: at a shown width of 800,
    // unscrolled, 1.0 maps to 800, and only 799 lies inside the picture.
    const int x1 = b.x - m_rcPicture.left - 1;
    const int y1 = b.y - m_rcPicture.top - 1;
    HDC dc = back->m_hDC;
    {
        LinePen pen(dc, ColorPortion);
        pen.Line(x0, y0, x1, y0);
        pen.Line(x1, y0, x1, y1);
        pen.Line(x1, y1, x0, y1);
        pen.Line(x0, y1, x0, y0);
    }
    DrawHandles(dc, x0, y0, x1, y1, kPortionArm);
    // A second set one pixel further in makes the handles two pixels thick. The arm is one shorter
    // so both end alike: from x0 the outer covers up to x0 + 9, and from x0 + 1 the inner does
    // too.
    DrawHandles(dc, x0 + 1, y0 + 1, x1 - 1, y1 - 1, kPortionArm - 1);
}

void CIView::DrawHandles(HDC dc, int x0, int y0, int x1, int y1, int arm)
{
    LinePen pen(dc, ColorHandle);
    pen.Line(x0, y0, x0 + arm, y0);
    pen.Line(x0, y0, x0, y0 + arm);
    pen.Line(x1, y0, x1 - arm, y0);
    pen.Line(x1, y0, x1, y0 + arm);
    pen.Line(x1, y1, x1 - arm, y1);
    pen.Line(x1, y1, x1, y1 - arm);
    pen.Line(x0, y1, x0 + arm, y1);
    pen.Line(x0, y1, x0, y1 - arm);
    // Half the tick is taken off the middle to centre the mark: for sides at 0 and 100 it runs
    // from 45 up to, but not including, 55.
    const int mx = (x0 + x1) / 2 - kPortionTick / 2;
    const int my = (y0 + y1) / 2 - kPortionTick / 2;
    pen.Line(mx, y0, mx + kPortionTick, y0);
    pen.Line(mx, y1, mx + kPortionTick, y1);
    pen.Line(x0, my, x0, my + kPortionTick);
    pen.Line(x1, my, x1, my + kPortionTick);
}

// ---------------------------------------------------------------------------
// Scrolling

void CIView::ClampScroll()
{
    // The upper limit comes first and 0 last, so a picture smaller than the page ends at 0: a 100
    // pixel picture with a page of 300 gives -200, then 0.
    if (m_nScrollX > m_nPicWidth - m_nPageWidth)
        m_nScrollX = m_nPicWidth - m_nPageWidth;
    if (m_nScrollX < 0)
        m_nScrollX = 0;
    if (m_nScrollY > m_nPicHeight - m_nPageHeight)
        m_nScrollY = m_nPicHeight - m_nPageHeight;
    if (m_nScrollY < 0)
        m_nScrollY = 0;
}

void CIView::ReadClientSize()
{
    ::GetClientRect(m_hWnd, &m_rcClient);
    m_nClientWidth = m_rcClient.right - m_rcClient.left;
    m_nClientHeight = m_rcClient.bottom - m_rcClient.top;
    // A page is the part of the picture the client can show, in picture pixels: 400 client pixels
    // at zoom 2 make a page of 200.
    m_nPageWidth = (int)((float)m_nClientWidth / m_fZoom);
    m_nPageHeight = (int)((float)m_nClientHeight / m_fZoom);
}

void CIView::UpdateScrollBars()
{
    if (!m_hWnd)
        return;
    // Whether a bar is needed is judged on the room the view would have without the
    // bars shown now; judged on the client alone, a bar would keep the room it takes
    // and a fitted picture could never lose its bars.
    const LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    const int barWidth = BarThickness(true);
    const int barHeight = BarThickness(false);
    const int roomWidth = m_nClientWidth + ((style & WS_VSCROLL) ? barWidth : 0);
    const int roomHeight = m_nClientHeight + ((style & WS_HSCROLL) ? barHeight : 0);
    bool horizontal = m_nShownWidth > roomWidth;
    bool vertical = m_nShownHeight > roomHeight;
    // One bar takes room from the other axis. In a 300 by 300 room with bars of 17, a 290 by 500
    // picture needs the vertical bar, which leaves 283 for the width, so the horizontal bar
    // becomes necessary as well.
    if (horizontal && !vertical)
        vertical = m_nShownHeight > roomHeight - barHeight;
    if (vertical && !horizontal)
        horizontal = m_nShownWidth > roomWidth - barWidth;
    if (horizontal && !vertical)
        vertical = m_nShownHeight > roomHeight - barHeight;
    // Bars are switched only when their state really changes, since ShowScrollBar resizes the
    // client and makes the window repaint.
    if (horizontal != ((style & WS_HSCROLL) != 0))
        ShowScrollBar(SB_HORZ, horizontal ? TRUE : FALSE);
    if (vertical != ((style & WS_VSCROLL) != 0))
        ShowScrollBar(SB_VERT, vertical ? TRUE : FALSE);
    m_bHScroll = horizontal ? 1 : 0;
    m_bVScroll = vertical ? 1 : 0;
    // The bars changed the client area: the page follows, and an axis without a bar
    // shows the whole picture.
    ReadClientSize();
    if (!horizontal)
        m_nScrollX = 0;
    if (!vertical)
        m_nScrollY = 0;
    ClampScroll();
    struct Bar
    {
        int bar;
        bool shown;
        int page;
        int size;
        int position;
    } bars[2] = {{SB_HORZ, horizontal, m_nPageWidth, m_nPicWidth, m_nScrollX},
                 {SB_VERT, vertical, m_nPageHeight, m_nPicHeight, m_nScrollY}};
    for (const Bar& b : bars)
    {
        if (!b.shown)
            continue;
        SCROLLINFO info;
        memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = b.size;
        info.nPage = (UINT)b.page;
        info.nPos = b.position;
        SetScrollInfo(b.bar, &info, TRUE);
    }
}

// Moves the scroll in picture pixels without checking limits; AfterScroll clamps whatever comes
// out, even a negative SB_BOTTOM when the page exceeds the picture. Codes not listed, such as the
// end of scrolling, change nothing and cause no repaint.
void CIView::ScrollBy(bool horizontal, UINT code, UINT pos)
{
    int& scroll = horizontal ? m_nScrollX : m_nScrollY;
    const int page = horizontal ? m_nPageWidth : m_nPageHeight;
    const int size = horizontal ? m_nPicWidth : m_nPicHeight;
    // At a high zoom a tenth of the page is nothing; the arrows still move a pixel.
    int line = page / 10 > 0 ? page / 10 : 1;
    switch (code)
    {
    case SB_LINEUP: scroll -= line; break;
    case SB_LINEDOWN: scroll += line; break;
    case SB_PAGEUP: scroll -= page; break;
    case SB_PAGEDOWN: scroll += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: scroll = (int)pos; break;
    case SB_TOP: scroll = 0; break;
    case SB_BOTTOM: scroll = size - page; break;
    default: return;
    }
    AfterScroll(horizontal);
}

void CIView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ScrollBy(true, nSBCode, nPos);
    CView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CIView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ScrollBy(false, nSBCode, nPos);
    CView::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CIView::AfterScroll(bool)
{
    // The page is worked out again from the present zoom before clamping, so the limits match the
    // zoom in force.
    m_nPageWidth = (int)((float)m_nClientWidth / m_fZoom);
    m_nPageHeight = (int)((float)m_nClientHeight / m_fZoom);
    ClampScroll();
    CEditorApp* app = GetEditorApp();
    // With m_bZoomSources set, the other view is moved to the same relative place even if its
    // picture has another size.
    CIView* other = app && app->m_bZoomSources ? OtherView() : nullptr;
    if (other && m_nPicWidth > 0 && m_nPicHeight > 0)
        other->ScrollToFraction(m_nScrollX, m_nScrollY, m_nPicWidth, m_nPicHeight);
    if (m_hWnd)
        Invalidate(FALSE);
}

// Takes the other view's scroll and picture size. A scroll of 200 in an 800 pixel width becomes
// 100 in a 400 pixel one. It repaints without calling AfterScroll, so two linked views do not keep
// scrolling each other.
void CIView::ScrollToFraction(int x, int y, int w, int h)
{
    int width, height;
    if (w <= 0 || h <= 0 || !PictureSize(width, height))
        return;
    // Multiplying before dividing keeps the precision, and the wider type keeps the product from
    // overflowing.
    m_nScrollX = (int)((long long)width * x / w);
    m_nScrollY = (int)((long long)height * y / h);
    // ClampScroll works from these members, which may still describe an earlier picture if this
    // view has not painted since.
    m_nPicWidth = width;
    m_nPicHeight = height;
    ClampScroll();
    if (m_hWnd)
        Invalidate(FALSE);
}

// ---------------------------------------------------------------------------
// Zoom

void CIView::SetZoom(float zoom)
{
    // The caller must pass a zoom above 0: the value is not checked here and the page sizes are
    // divided by it.
    m_fZoom = zoom;
    // The page follows at once: a scroll set right after must be clamped to it.
    m_nPageWidth = (int)((float)m_nClientWidth / m_fZoom);
    m_nPageHeight = (int)((float)m_nClientHeight / m_fZoom);
    if (m_hWnd)
        Invalidate(FALSE);
}

void CIView::ResetView()
{
    // Unlike Unzoom, this also drops a running dot drag, so the next mouse move cannot shift a
    // dot.
    m_bDotDrag = 0;
    m_nScrollX = m_nScrollY = 0;
    SetZoom(1.0f);
}

void CIView::Unzoom()
{
    m_nScrollX = m_nScrollY = 0;
    SetZoom(1.0f);
}

void CIView::ZoomStep(bool in)
{
    int width, height;
    // The limits depend on the picture, so without one the zoom stays as it is.
    if (!PictureSize(width, height))
        return;
    float zoom = ImageViewMath::NextZoom(m_fZoom, in);
    // A step that would show less than a pixel, or overflow the coordinates, is refused.
    if (!ImageViewMath::ZoomShowable(zoom, width, height))
        return;
    SetZoom(zoom);
}

int CIView::BarThickness(bool vertical)
{
    CEditorApp* app = GetEditorApp();
    int thickness = app ? (vertical ? app->m_cxVScroll : app->m_cyHScroll) : 0;
    // The system's measure stands in when the application has none or holds a value that is not
    // positive.
    return thickness > 0 ? thickness : ::GetSystemMetrics(vertical ? SM_CXVSCROLL : SM_CYHSCROLL);
}

// Measures the client as if no bars were shown: 283 pixels beside a 17 pixel bar count as 300.
// Otherwise a zoom fitted while bars are visible would come out too small once they go.
void CIView::ScrollBarRoom(int& width, int& height) const
{
    RECT client = {0, 0, 0, 0};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    if (m_bVScroll)
        width += BarThickness(true);
    if (m_bHScroll)
        height += BarThickness(false);
}

void CIView::FitZoom()
{
    int width, height, roomWidth, roomHeight;
    if (!PictureSize(width, height))
        return;
    ScrollBarRoom(roomWidth, roomHeight);
    float zoom = ImageViewMath::FitZoom(roomWidth, roomHeight, width, height);
    // A result of 0 or less means no usable zoom. An unchanged zoom returns early too, which
    // leaves the present scroll alone.
    if (zoom <= 0.0f || zoom == m_fZoom)
        return;
    // The next paint clamps these; at a fitting zoom they become 0.
    m_nScrollX = m_nPageWidth / 2;
    m_nScrollY = m_nPageHeight / 2;
    SetZoom(zoom);
}

void CIView::ZoomToPortion()
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = CurrentSequence();
    int width, height, roomWidth, roomHeight;
    if (!app || !seq || !PictureSize(width, height))
        return;
    ScrollBarRoom(roomWidth, roomHeight);
    roomWidth -= 2;
    roomHeight -= 2;
    const PortionRect& p = OwnPortion(*seq);
    float portionWidth = (float)width * (p.right - p.left);
    float portionHeight = (float)height * (p.bottom - p.top);
    // A portion narrower than the picture leaves some of it outside the view, which calls for a
    // scroll bar; its thickness is taken off beforehand so the bar does not cover the portion.
    if (portionWidth < (float)width)
        roomWidth -= BarThickness(true);
    if (portionHeight < (float)height)
        roomHeight -= BarThickness(false);
    // Nothing to fit into, or a portion under a pixel.
    if (roomWidth < 1 || roomHeight < 1 || !(portionWidth >= 1.0f) || !(portionHeight >= 1.0f))
        return;
    // Takes the smaller of the two possible zooms so both sides fit. A 400 by 300 portion in a 783
    // by 583 room allows 1.96 by width and 1.94 by height, so height decides and the width becomes
    // about 777.
    float zoom = portionHeight / (float)roomHeight < portionWidth / (float)roomWidth ? (float)roomWidth / portionWidth
                                                                                      : (float)roomHeight / portionHeight;
    if (!ImageViewMath::ZoomShowable(zoom, width, height))
        return;
    // The scroll puts the portion's top left corner at the view's corner: an 800 pixel picture
    // with left = 0.25 scrolls to 200. The next paint clamps it.
    m_nScrollX = (int)((float)width * p.left);
    m_nScrollY = (int)((float)height * p.top);
    SetZoom(zoom);
}

void CIView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CMainFrame* frame = MainFrame();
    if (!m_bHasPicture || !frame || (nChar != '+' && nChar != '-'))
    {
        CView::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    // Both views step from their own zoom, whichever has the focus. One may refuse the step at its
    // limit while the other still takes it.
    CIView* views[2] = {frame->StartView(), frame->EndView()};
    for (CIView* view : views)
    {
        if (view)
            view->ZoomStep(nChar == '+');
    }
    for (CIView* view : views)
    {
        if (view && view->m_hWnd)
            view->Invalidate(FALSE);
    }
    InvalidateAnimationView();
}

// ---------------------------------------------------------------------------
// Editing dots and portions

int CIView::DotHitTest(int x, int y)
{
    Sequence* seq = CurrentSequence();
    if (!seq || seq->m_nDots <= 0)
        return -1;
    // Dots are compared in whole view pixels, the same positions DrawDot uses, so the reach of the
    // mouse does not shrink or grow with the zoom.
    POINT positions[Sequence::MaxDots];
    const int count = seq->m_nDots < Sequence::MaxDots ? seq->m_nDots : Sequence::MaxDots;
    const SequencePoint* points = OwnPoints(*seq);
    for (int i = 0; i < count; ++i)
        positions[i] = ViewPosition(points[i]);
    return ImageViewMath::DotHitTest(positions, count, seq->m_nSelectedDot, x, y);
}

void CIView::PortionHitTest(int x, int y)
{
    Sequence* seq = CurrentSequence();
    if (!seq)
    {
        m_nPortionZone = ImageViewMath::ZoneNone;
        SetViewCursor(kCursorElsewhere);
        return;
    }
    // Besides setting the cursor this leaves the zone in m_nPortionZone, which decides what a
    // following drag changes.
    const PortionRect& p = OwnPortion(*seq);
    POINT a = ViewPosition(SequencePoint{p.left, p.top});
    POINT b = ViewPosition(SequencePoint{p.right, p.bottom});
    m_nPortionZone = ImageViewMath::PortionHitTest(a.x, a.y, b.x, b.y, x, y);
    // Indexed by the zone number, so its order must follow the zones of ImageViewMath. Zones 1 to
    // 4 share their arrows with 5 to 8, as opposite corners and sides do; 9 moves the whole
    // portion.
    static const int kZoneCursors[10] = {kCursorElsewhere, kCursorSizeNWSE, kCursorSizeNS, kCursorSizeNESW,
                                         kCursorSizeWE,    kCursorSizeNWSE, kCursorSizeNS, kCursorSizeNESW,
                                         kCursorSizeWE,    kCursorSizeAll};
    SetViewCursor(kZoneCursors[m_nPortionZone]);
}

void CIView::EndDrag()
{
    m_bDotDrag = 0;
    m_bPortionDrag = 0;
    if (CMainFrame* frame = MainFrame())
        frame->m_bDragging = 0;
    // Passing null frees the cursor that a portion drag had confined to the picture.
    CCursorSeam::Get()->ClipCursor(nullptr);
}

void CIView::EndLostDrags()
{
    // The drag may run in the other view (the jump to a corresponding dot starts it
    // there), and the blink waits for the main frame's flag to clear.
    CIView* views[2] = {this, OtherView()};
    for (CIView* view : views)
    {
        if (view && (view->m_bDotDrag || view->m_bPortionDrag))
            view->EndDrag();
    }
    // Cleared even when no view was dragging, because a click whose new pair was refused sets the
    // flag without starting a drag.
    if (CMainFrame* frame = MainFrame())
        frame->m_bDragging = 0;
}

void CIView::OnMouseMove(UINT nFlags, CPoint point)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
    {
        CView::OnMouseMove(nFlags, point);
        return;
    }
    // Dropped pictures go to the image view the mouse was over last.
    app->m_bImportToStart = m_bStartView;
    // A release no view saw (outside the window, or lost to another window) ends the
    // drag here, so the cursor is not left confined.
    if (!(nFlags & MK_LBUTTON))
        EndLostDrags();
    Sequence* seq = CurrentSequence();
    CIView* other = OtherView();
    if (!seq || !BothShowPicture())
    {
        SetViewCursor(kCursorElsewhere);
        CView::OnMouseMove(nFlags, point);
        return;
    }
    // Crosses are taken off before anything new is drawn, in both views, since the mouse may just
    // have come from the other one.
    EraseCross();
    other->EraseCross();
    SequencePoint n = ViewToImage((float)point.x, (float)point.y);
    const PortionRect& portion = OwnPortion(*seq);
    // Written as a negated test so that a coordinate that is not a number also counts as outside.
    bool outside = !(n.x >= 0.0f && n.x <= 1.0f && n.y >= 0.0f && n.y <= 1.0f);
    // In dot mode the portion bounds the mouse too, so a dragged dot stops following at its edge
    // and moves again once the mouse is back inside with the button down.
    bool outsidePortion = DotMode() && !(portion.left <= n.x && n.x <= portion.right && portion.top <= n.y &&
                                         n.y <= portion.bottom);
    if (outside || outsidePortion)
    {
        SetViewCursor(kCursorElsewhere);
        CView::OnMouseMove(nFlags, point);
        return;
    }
    if (m_bPortionDrag)
    {
        PortionDragStep(n.x, n.y, (nFlags & MK_SHIFT) != 0);
        CView::OnMouseMove(nFlags, point);
        return;
    }
    if (m_bDotDrag)
    {
        seq->MoveDot(m_bStartView != 0, seq->m_nSelectedDot, n.x, n.y);
        // Painted at once instead of by invalidating, so the dot keeps up with the mouse; the
        // animation view can wait for its own paint message.
        CClientDC dc(this);
        PaintImageView(dc.m_hDC);
        InvalidateAnimationView();
    }
    else if (DotMode())
        HoverDot(point.x, point.y, n.x, n.y);
    else
        PortionHitTest(point.x, point.y);
    // The former triangle goes back to its normal colour in both views before the new one is
    // marked. After a drag step the repaint has already reset the index to -1, so nothing is
    // redrawn here.
    if (app->m_bShowTriangles && m_nHighlightTriangle >= 0)
    {
        DrawTriangle(nullptr, m_nHighlightTriangle, 0, 0, ColorTriangle);
        other->DrawTriangle(nullptr, m_nHighlightTriangle, 0, 0, ColorTriangle);
    }
    other->DrawCross(m_ptCorresponding.x, m_ptCorresponding.y);
    if (app->m_bShowTriangles)
        HighlightTriangle(*seq);
    CView::OnMouseMove(nFlags, point);
}

void CIView::HoverDot(int x, int y, float nx, float ny)
{
    Sequence* seq = CurrentSequence();
    int dot = DotHitTest(x, y);
    SetViewCursor(dot < 0 ? kCursorInPortion : kCursorOnDot);
    // Hovering alone selects a dot, and off the dots the last selection stays, which is the one
    // the blink and the jump use.
    if (dot >= 0)
        seq->m_nSelectedDot = dot;
    // The search starts from the mouse's own normalized position, so without a better match the
    // cross shows the same relative place in the other picture.
    m_ptCorresponding.x = nx;
    m_ptCorresponding.y = ny;
    seq->FindCorrespondingDot(m_bStartView != 0, m_ptCorresponding.x, m_ptCorresponding.y);
}

void CIView::HighlightTriangle(Sequence& seq)
{
    // A value of -1 draws nothing and is remembered as no highlight, so the next move has nothing
    // to restore.
    const int triangle = seq.m_nFoundTriangle;
    DrawTriangle(nullptr, triangle, 0, 0, ColorHighlight);
    if (CIView* other = OtherView())
        other->DrawTriangle(nullptr, triangle, 0, 0, ColorHighlight);
    m_nHighlightTriangle = triangle;
}

void CIView::PortionDragStep(float nx, float ny, bool square)
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = CurrentSequence();
    if (!app || !seq)
        return;
    // The step is the old position minus the new one, so moving right from 0.50 to 0.55 gives
    // -0.05. The position is stored after each step, making the next one relative to it.
    const float dx = m_fLastX - nx;
    const float dy = m_fLastY - ny;
    m_fLastX = nx;
    m_fLastY = ny;
    PortionRect portion = OwnPortion(*seq);
    ImageViewMath::PortionDragStep(portion, m_nPortionZone, dx, dy, square);
    // The portion must be stored before the strip, the triangulation and the paint below, as these
    // work from the document and not from the local copy.
    OwnPortion(*seq) = portion;
    // The portion belongs to the project: closing must offer to save it.
    app->m_Doc.m_bModified = 1;
    if (CImageFrame* frame = Frame())
        frame->RefreshStrip();
    seq->Retriangulate();
    CClientDC dc(this);
    PaintImageView(dc.m_hDC);
    InvalidateAnimationView();
}

// The application pointer is used untested: the caller comes here only through DotMode, which is
// false without an application.
void CIView::AddDotPair(Sequence& seq, float nx, float ny)
{
    CEditorApp* app = GetEditorApp();
    m_ptCorresponding.x = nx;
    m_ptCorresponding.y = ny;
    // Without m_bAddMapped the partner lands at the same relative place in the other picture; with
    // it, the partner's place comes from FindCorrespondingDot.
    if (app->m_bAddMapped)
        seq.FindCorrespondingDot(m_bStartView != 0, m_ptCorresponding.x, m_ptCorresponding.y);
    const int before = seq.m_nDots;
    // The sequence takes the start picture's point first, so the order depends on which view was
    // clicked.
    if (m_bStartView)
        seq.AddDotPair(nx, ny, m_ptCorresponding.x, m_ptCorresponding.y);
    else
        seq.AddDotPair(m_ptCorresponding.x, m_ptCorresponding.y, nx, ny);
    // The count is the only sign used here that the pair was accepted.
    const bool added = seq.m_nDots > before;
    InvalidateAnimationView();
    // The new dot shows at once, not only with the next repaint.
    Invalidate(FALSE);
    SetViewCursor(kCursorOnDot);
    CIView* other = OtherView();
    if (app->m_bAutoJump && other)
    {
        other->Invalidate(FALSE);
        other->JumpToCorrespondingDot();
    }
    else if (added)
    {
        // A refused pair leaves the selection on an older dot; dragging that from here
        // would pull it across the picture to the click.
        m_bDotDrag = 1;
    }
}

void CIView::OnLButtonDown(UINT nFlags, CPoint point)
{
    Sequence* seq = CurrentSequence();
    CMainFrame* frame = MainFrame();
    SequencePoint n = ViewToImage((float)point.x, (float)point.y);
    bool inside = n.x >= 0.0f && n.x <= 1.0f && n.y >= 0.0f && n.y <= 1.0f;
    if (!seq || !frame || !BothShowPicture() || !inside)
    {
        CView::OnLButtonDown(nFlags, point);
        return;
    }
    if (DotMode())
    {
        const PortionRect& p = OwnPortion(*seq);
        // Strict comparisons: a click exactly on the portion's edge neither picks nor adds a dot.
        if (p.left < n.x && n.x < p.right && p.top < n.y && n.y < p.bottom)
        {
            int dot = DotHitTest(point.x, point.y);
            // Set before a dot is picked or added, so blinking pauses during the drag; EndDrag or
            // EndLostDrags clears it.
            frame->m_bDragging = 1;
            if (dot >= 0)
            {
                seq->m_nSelectedDot = dot;
                m_bDotDrag = 1;
            }
            else
                AddDotPair(*seq, n.x, n.y);
        }
    }
    else
    {
        // The zone under the click itself, not the one the last move left behind.
        PortionHitTest(point.x, point.y);
        if (m_nPortionZone != ImageViewMath::ZoneNone)
        {
            // The first drag step is measured from the click, so the portion does not jump when
            // the drag starts.
            m_fLastX = n.x;
            m_fLastY = n.y;
            m_bPortionDrag = 1;
            RECT window;
            GetWindowRect(&window);
            RECT clip = m_rcPicture;
            ::OffsetRect(&clip, window.left, window.top);
            // Keeps the mouse over the picture during a portion drag, as moves outside it are
            // ignored; EndDrag lifts the limit.
            CCursorSeam::Get()->ClipCursor(&clip);
        }
    }
    CView::OnLButtonDown(nFlags, point);
}

void CIView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Runs without testing this view's drag marks, since the main frame's flag may be set although
    // no drag began here.
    EndDrag();
    CView::OnLButtonUp(nFlags, point);
}

void CIView::OnCancelMode()
{
    // Tested first so that a view without a drag does not clear the frame's flag or free the
    // cursor while the other view is dragging.
    if (m_bDotDrag || m_bPortionDrag)
        EndDrag();
    CView::OnCancelMode();
}

void CIView::OnCaptureChanged(CWnd* pWnd)
{
    if (m_bDotDrag || m_bPortionDrag)
        EndDrag();
    CView::OnCaptureChanged(pWnd);
}

void CIView::OnKillFocus(CWnd* pNewWnd)
{
    // Losing the focus can mean the release goes to another window, so a drag ends here rather
    // than staying active.
    if (m_bDotDrag || m_bPortionDrag)
        EndDrag();
    CView::OnKillFocus(pNewWnd);
}

void CIView::OnRButtonDown(UINT nFlags, CPoint point)
{
    Sequence* seq = CurrentSequence();
    const RECT& r = m_rcPicture;
    bool inside = point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
    if (seq && BothShowPicture() && inside)
    {
        int dot = DotHitTest(point.x, point.y);
        if (dot >= 0)
        {
            // A dot exists as a pair, so both image views repaint, and the animation built from
            // them does as well.
            seq->DeleteDot(dot);
            Invalidate(FALSE);
            if (CIView* other = OtherView())
                other->Invalidate(FALSE);
            InvalidateAnimationView();
        }
    }
    CView::OnRButtonDown(nFlags, point);
}

// Draws straight onto the window, not into the back buffer, so EraseCross can remove it by
// painting the picture again.
void CIView::DrawCross(float x, float y)
{
    CEditorApp* app = GetEditorApp();
    if (!app || !app->m_bGreenCross || !m_bHasPicture || !DotMode() || !m_hWnd)
        return;
    m_ptCross = ImageToView(x, y);
    const int cx = (int)m_ptCross.x;
    const int cy = (int)m_ptCross.y;
    const RECT& r = m_rcPicture;
    CClientDC dc(this);
    if (!dc.m_hDC)
        return;
    LinePen pen(dc.m_hDC, ColorCross);
    // A position scrolled out of sight draws nothing rather than lines across the view.
    if (cy >= r.top && cy < r.bottom)
    {
        // The arms reach 4 pixels to either side, 9 in all since the end is left out, and are cut
        // at the picture's edge. At 2 pixels from the left edge, the line starts on the edge
        // itself.
        int from = cx - 4 > r.left ? cx - 4 : r.left;
        int to = cx + 5 < r.right ? cx + 5 : r.right;
        if (from < to)
            pen.Line(from, cy, to, cy);
    }
    if (cx >= r.left && cx < r.right)
    {
        int from = cy - 4 > r.top ? cy - 4 : r.top;
        int to = cy + 5 < r.bottom ? cy + 5 : r.bottom;
        if (from < to)
            pen.Line(cx, from, cx, to);
    }
    m_bCrossShown = 1;
}

void CIView::EraseCross()
{
    if (!m_bCrossShown)
        return;
    // Cleared here as well as in PaintImageView, which may return early without reaching its own
    // reset.
    m_bCrossShown = 0;
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    PaintImageView(dc.m_hDC);
}

void CIView::JumpToCorrespondingDot()
{
    Sequence* seq = CurrentSequence();
    // Only a dot that exists has a place to jump to.
    if (!seq || !m_hWnd || seq->m_nSelectedDot < 0 || seq->m_nSelectedDot >= seq->m_nDots)
        return;
    // The drag starts in this view without a click here: the button is still held from the click
    // in the other view, and the next move carries the dot along.
    m_bDotDrag = 1;
    POINT p = ViewPosition(OwnPoints(*seq)[seq->m_nSelectedDot]);
    ClientToScreen(&p);
    CCursorSeam::Get()->SetCursorPos(p.x, p.y);
    SetViewCursor(kCursorOnDot);
}

void CIView::BlinkSelectedDot(bool on)
{
    Sequence* seq = CurrentSequence();
    // A dot being dragged in this view keeps its steady drag colour, so blinking is skipped then.
    if (!seq || !m_hWnd || !DotMode() || !BothShowPicture() || m_bDotDrag)
        return;
    const int selected = seq->m_nSelectedDot;
    if (selected < 0 || selected >= seq->m_nDots)
        return;
    CClientDC dc(this);
    if (!dc.m_hDC)
        return;
    // When the selection has moved on, the former dot gets its normal ring back; otherwise it
    // could stay in the colour of its last blink.
    if (m_nBlinkDot >= 0 && m_nBlinkDot != selected)
        DrawDot(dc.m_hDC, m_nBlinkDot, 0, 0, ColorRing);
    m_nBlinkDot = selected;
    // Only the ring changes between the two phases. Drawing goes straight to the window, hence the
    // zero origin, and the next paint restores the normal look.
    DrawDot(dc.m_hDC, selected, 0, 0, on ? ColorRing : ColorDragRing);
}
