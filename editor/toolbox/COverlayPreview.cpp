/*
 * Draws the current animation frame into an owner-drawn button and lets the mouse move or resize
 * the overlay's text and picture on it. Fit has to supply a drawn rectangle with a positive size
 * first, since painting, hit tests and dragging all depend on it. Hover records what lies under
 * the pointer, StartDrag turns that record into one drag flag, and DragTo converts each movement
 * into a change of the overlay settings and notifies the dialog. Button release, lost capture and
 * cancel mode all finish in EndDrags.
 */
#include "editor/toolbox/COverlayPreview.h"

#include "editor/app/AppHelpers.h"
#include "editor/app/CEditorApp.h"
#include "editor/toolbox/CDlgOverlay.h"
#include "editor/toolbox/CToolBoxPreview.h"
#include "editor/ui/CCursorSeam.h"
#include "engine/CAnimPlayer.h"
#include "engine/CDib24.h"
#include "engine/DrawHelpers.h"

namespace
{
int Min(int a, int b)
{
    return a < b ? a : b;
}
}

IMPLEMENT_DYNAMIC(COverlayPreview, CButton)

BEGIN_MESSAGE_MAP(COverlayPreview, CButton)
    ON_WM_CAPTURECHANGED()
    ON_WM_CANCELMODE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

COverlayPreview::COverlayPreview()
    : m_pDlg(nullptr), m_nX(0), m_nY(0), m_nWidth(0), m_nHeight(0), m_fScaleX(0.0f), m_fScaleY(0.0f),
      m_bOverPicture(0), m_bOverPictureCorner(0), m_bOverText(0), m_bOverTextCorner(0), m_bMovingPicture(0),
      m_bSizingPicture(0), m_bMovingText(0), m_bSizingText(0)
{
    m_ptLast.x = m_ptLast.y = 0;
    // ShowCursor compares against this handle, so it needs a value before the first mouse message.
    m_hCursor = AppCursor(CursorNormal);
}

COverlayPreview::~COverlayPreview()
{
}

BOOL COverlayPreview::CreatePreview(const RECT& rect, CWnd* pParent, UINT nID)
{
    if (!CToolBoxPreview::RegisterPreviewClass())
        return FALSE;
    // CWnd::Create is called directly because CButton::Create would use the system's button class.
    // Without WS_VISIBLE the window stays hidden until it is shown explicitly.
    return CWnd::Create(CToolBoxPreview::ClassName(), "", WS_CHILD | BS_OWNERDRAW, rect, pParent, nID);
}

// Stores where the frame is drawn, in client coordinates. The scales are not set here, because
// they also depend on the frame image and UpdateScales works them out on each use.
void COverlayPreview::Fit(int windowWidth, int windowHeight, int aw, int ah)
{
    const OverlayDrawRect r = FitOverlayPreview(windowWidth, windowHeight, aw, ah);
    m_nX = r.x;
    m_nY = r.y;
    m_nWidth = r.width;
    m_nHeight = r.height;
}

CDib24* COverlayPreview::FrameImage() const
{
    CAnimPlayer* player = CDlgOverlay::Player();
    CDib24* frame = player ? player->GetFrameImage() : nullptr;
    // An image without pixels or with a zero side counts as no frame, so callers may divide by its
    // width and height.
    return frame && frame->m_pBits && frame->m_nWidth > 0 && frame->m_nHeight > 0 ? frame : nullptr;
}

// Computes window pixels per frame pixel: a frame 400 wide drawn 200 wide gives 0.5. On success
// both scales are above zero, which DragTo needs for its division; on failure the old values stay.
bool COverlayPreview::UpdateScales()
{
    CDib24* frame = FrameImage();
    if (!frame || m_nWidth <= 0 || m_nHeight <= 0)
        return false;
    m_fScaleX = (float)m_nWidth / (float)frame->m_nWidth;
    m_fScaleY = (float)m_nHeight / (float)frame->m_nHeight;
    return true;
}

bool COverlayPreview::OnForegroundPage() const
{
    return m_pDlg && m_pDlg->ActivePage() == CDlgOverlay::ForegroundPage;
}

// On failure the four outputs are left untouched, so callers set the two shown flags to false
// beforehand.
bool COverlayPreview::OverlayRects(RECT* text, bool* textShown, RECT* picture, bool* pictureShown)
{
    CEditorApp* app = GetEditorApp();
    if (!app || !UpdateScales())
        return false;
    const COverlayLayer& layer = app->m_Doc.m_OverlayLayer;
    const OverlaySettings& s = layer.m_Settings;
    const OverlayDrawRect drawn = {m_nX, m_nY, m_nWidth, m_nHeight};
    *textShown = s.m_bText && s.m_szText[0] != 0;
    *pictureShown = s.m_bForegroundImage && app->GetForegroundImage() != nullptr;
    *text = OverlayRectInWindow(layer.m_rcTextPixels, drawn, m_fScaleX, m_fScaleY);
    *picture = OverlayRectInWindow(layer.m_rcForegroundPixels, drawn, m_fScaleX, m_fScaleY);
    return true;
}

RECT COverlayPreview::DrawnFrameOnScreen() const
{
    RECT r = {m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight};
    // Passing two points converts both corners of the rectangle to screen coordinates, which
    // confining the cursor requires.
    if (m_hWnd)
        ::MapWindowPoints(m_hWnd, nullptr, (POINT*)&r, 2);
    return r;
}

// ---------------------------------------------------------------------------
// Painting

void COverlayPreview::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    Paint(lpDrawItemStruct->hDC);
}

BOOL COverlayPreview::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased to avoid flicker; Paint fills the margins itself.
    return TRUE;
}

void COverlayPreview::Paint(HDC dc)
{
    CAnimPlayer* player = CDlgOverlay::Player();
    CEditorApp* app = GetEditorApp();
    if (!player || !app)
        return;
    // Must come before FrameImage and UpdateScales, so that the image fetched and measured is the
    // one just rendered.
    player->RenderCurrentFrame();
    CDib24* frame = FrameImage();
    if (!frame || !UpdateScales())
        return;
    const MorphDocument& doc = app->m_Doc;
    // The clipping and stretch mode changed below are undone by the RestoreDC at the end.
    const int saved = ::SaveDC(dc);
    // The frame's area is cut out of the clip region during the fill, so it does not flash in the
    // background colour before the picture is copied over it.
    if (m_hWnd)
    {
        // The margins around the drawn frame in the dialog's colour.
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        ::ExcludeClipRect(dc, m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight);
        ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
        ::SelectClipRgn(dc, nullptr);
    }
    ::SetStretchBltMode(dc, COLORONCOLOR);
    // The frame image may be smaller than the animation while the renderer window is.
    ::StretchBlt(dc, m_nX, m_nY, m_nWidth, m_nHeight, frame->m_hDC, 0, 0, Min(doc.m_nWidth, frame->m_nWidth),
                 Min(doc.m_nHeight, frame->m_nHeight), SRCCOPY);
    ::IntersectClipRect(dc, m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight);
    RECT text, picture;
    bool textShown = false, pictureShown = false;
    // By now the clip is limited to the drawn frame, so an outline or grip that reaches past it
    // does not spill into the margins.
    if (OnForegroundPage() && OverlayRects(&text, &textShown, &picture, &pictureShown))
    {
        const RECT* rects[2] = {&text, &picture};
        const bool shown[2] = {textShown, pictureShown};
        for (int i = 0; i < 2; ++i)
        {
            if (!shown[i])
                continue;
            const RECT& r = *rects[i];
            DrawDottedFrame(dc, 1, r.left, r.top, r.right, r.bottom);
            if (app->m_Bitmaps[BitmapGrip])
                DrawBitmap(dc, r.right - OverlayGripOffset, r.bottom - OverlayGripOffset, app->m_Bitmaps[BitmapGrip]);
        }
    }
    ::RestoreDC(dc, saved);
}

// ---------------------------------------------------------------------------
// Mouse

LRESULT COverlayPreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        // The casts keep the sign: during capture the pointer may be left of or above the window,
        // and a low word of 0xFFFB has to read as -5, not 65531. Returning 0 afterwards keeps the
        // button's own press handling out of the way.
        OnMouseEvent(message, (short)LOWORD(lParam), (short)HIWORD(lParam));
        return 0;
    default:
        return CButton::WindowProc(message, wParam, lParam);
    }
}

bool COverlayPreview::Dragging() const
{
    return m_bMovingPicture || m_bSizingPicture || m_bMovingText || m_bSizingText;
}

OverlayDrag COverlayPreview::CurrentDrag() const
{
    // At most one flag is set at a time, since StartDrag runs only when none is and sets a single
    // one.
    return m_bMovingPicture   ? OverlayDragPictureMove
           : m_bSizingPicture ? OverlayDragPictureSize
           : m_bMovingText    ? OverlayDragTextMove
           : m_bSizingText    ? OverlayDragTextSize
                              : OverlayDragNone;
}

void COverlayPreview::OnMouseEvent(UINT message, int x, int y)
{
    switch (message)
    {
    case WM_MOUSEMOVE:
        // Hover is skipped during a drag, so the cursor and the recorded target stay as they were
        // when it began.
        if (Dragging())
            DragTo(x, y);
        else
            Hover(x, y);
        break;
    case WM_LBUTTONDOWN:
        if (!Dragging())
        {
            m_ptLast.x = x;
            m_ptLast.y = y;
            StartDrag();
        }
        break;
    case WM_LBUTTONUP:
        EndDrags();
        break;
    default:
        break;
    }
}

void COverlayPreview::Hover(int x, int y)
{
    // Cleared first, so that nothing can be grabbed when another page is active or no frame is
    // available.
    m_bOverPicture = m_bOverPictureCorner = m_bOverText = m_bOverTextCorner = 0;
    int cursor = CursorNormal;
    RECT text, picture;
    bool textShown = false, pictureShown = false;
    if (OnForegroundPage() && OverlayRects(&text, &textShown, &picture, &pictureShown))
    {
        const OverlayHover h = OverlayHitTest(x, y, textShown, text, pictureShown, picture);
        m_bOverPicture = h.picture;
        m_bOverPictureCorner = h.pictureCorner;
        m_bOverText = h.text;
        m_bOverTextCorner = h.textCorner;
        if (h.picture || h.text)
            cursor = CursorBody;
        else if (h.pictureCorner)
            cursor = CursorPictureCorner;
        else if (h.textCorner)
            cursor = CursorTextCorner;
    }
    ShowCursor(cursor);
}

void COverlayPreview::StartDrag()
{
    if (!OnForegroundPage() || !UpdateScales())
        return;
    // The target comes from the flags left by the last Hover; no new hit test is made here.
    const OverlayHover hover = {m_bOverPicture, m_bOverPictureCorner, m_bOverText, m_bOverTextCorner};
    switch (OverlayDragFor(hover))
    {
    case OverlayDragPictureMove:
        m_bMovingPicture = 1;
        break;
    case OverlayDragPictureSize:
        m_bSizingPicture = 1;
        break;
    case OverlayDragTextMove:
        m_bMovingText = 1;
        break;
    case OverlayDragTextSize:
        m_bSizingText = 1;
        break;
    default:
        // Nothing to grab, so the mouse is neither captured nor confined.
        return;
    }
    // Capture keeps move and release messages coming here even when the pointer is outside the
    // window.
    if (m_hWnd)
        ::SetCapture(m_hWnd);
    const RECT confine = DrawnFrameOnScreen();
    UiClipCursor(&confine);
}

void COverlayPreview::DragTo(int x, int y)
{
    CEditorApp* app = GetEditorApp();
    CDib24* frame = FrameImage();
    if (!app || !frame || !UpdateScales())
    {
        // Without a frame the movement cannot be scaled, so the drag is ended, which also frees
        // the mouse.
        EndDrags();
        return;
    }
    // Window pixels become frame pixels, then a fraction of the frame's width. With a frame 400
    // wide drawn 200 wide, a move of 10 gives 10 / 0.5 = 20 frame pixels, or 0.05.
    const double dx = (double)(x - m_ptLast.x) / m_fScaleX / frame->m_nWidth;
    const double dy = (double)(y - m_ptLast.y) / m_fScaleY / frame->m_nHeight;
    MorphDocument& doc = app->m_Doc;
    ApplyOverlayDrag(doc.Overlay(), CurrentDrag(), dx, dy, doc.m_nWidth, doc.m_nHeight);
    // Each call applies only the step since the previous one; without moving this point forward,
    // earlier movement would be counted again.
    m_ptLast.x = x;
    m_ptLast.y = y;
    if (m_pDlg)
        m_pDlg->OverlayChanged();
}

void COverlayPreview::EndDrags()
{
    const bool dragging = Dragging();
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once,
    // which calls EndDrags again, and that inner call must find no drag left.
    m_bMovingPicture = m_bSizingPicture = m_bMovingText = m_bSizingText = 0;
    if (dragging)
    {
        // When capture was already lost, another window may hold it, and that one must not be
        // released.
        if (m_hWnd && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        UiClipCursor(nullptr);
    }
    ShowCursor(CursorNormal);
}

void COverlayPreview::OnCaptureChanged(CWnd*)
{
    // Ends the drag when another window takes the capture, since the button release may then never
    // arrive here.
    EndDrags();
}

void COverlayPreview::OnCancelMode()
{
    EndDrags();
    Default();
}

void COverlayPreview::OnNcMouseMove(UINT, CPoint)
{
    ShowCursor(CursorNonClient);
    Default();
}

void COverlayPreview::ShowCursor(int index)
{
    HCURSOR cursor = AppCursor(index);
    // Hover calls this on each mouse move, so an unchanged cursor is not set again.
    if (cursor == m_hCursor)
        return;
    m_hCursor = cursor;
    if (m_hWnd)
        SetClassCursor(m_hWnd, cursor);
}
