/*
 * Paints the player's control strip and turns mouse input on it into playback changes. SetupItems
 * fills the item records when the window is created, and OnPaint then fits the sliders to the
 * client width, composes the strip in the application's back buffer and copies it to the window. A
 * press writes through the item's value pointer, while About and the two step buttons act on
 * release. Slider input goes through ApplySliderFromMouse to a seek or a new speed. Between full
 * paints a slider is redrawn alone, using the background column that the last OnPaint saved.
 */
#include "player/CVQToolBar.h"

#include "engine/CAnimPlayer.h"
#include "engine/CDib24.h"
#include "engine/DrawHelpers.h"
#include "engine/MorphDocument.h"
#include "framework/CDC.h"
#include "framework/CPaintDC.h"
#include "player/CMainFrame.h"
#include "player/CPlayerApp.h"
#include "player/CPlayerView.h"
#include "player/PlayerDrawing.h"
#include "player/PlayerLayout.h"

#include <string.h>

namespace
{
// Key colour handed to DrawTransparentBitmap for the button faces and the slider knob.
const COLORREF kTransparent = RGB(255, 0, 255);
const int kFaceSize = 13;
const int kKnobWidth = 20;
const int kKnobHeight = 10;
const int kStripLeftWidth = 181;
const int kStripRightWidth = 32;
const float kPositionAtCreation = 15.0f;

struct ItemTemplate
{
    int type;
    BYTE momentary;
    int faceOff;
    int faceOn;
    int x;
    int y;
    int cx;
    int cy;
};

// Indexed by the Item constants of the header, so the order of rows must match them. The sliders'
// zero widths are filled in by LayoutForWidth. The negative x of the first row counts from the
// right: at a width of 600, -27 gives a left edge of 573.
const ItemTemplate kItems[CVQToolBar::ItemCount] = {
    {CVQToolBar::TypeSmallButton, 1, IDB_FACE_ABOUT_OFF, IDB_FACE_ABOUT_ON, -27, 16, 22, 22},
    {CVQToolBar::TypeSmallButton, 0, IDB_FACE_LOOP_OFF, IDB_FACE_LOOP_ON, 7, 16, 22, 22},
    {CVQToolBar::TypeSmallButton, 0, IDB_FACE_RETURN_OFF, IDB_FACE_RETURN_ON, 32, 16, 22, 22},
    {CVQToolBar::TypeSmallButton, 0, IDB_FACE_OVERLAY_OFF, IDB_FACE_OVERLAY_ON, 58, 16, 22, 22},
    {CVQToolBar::TypeBigButton, 0, IDB_FACE_PLAY_OFF, IDB_FACE_PLAY_ON, 89, 10, 32, 35},
    {CVQToolBar::TypeSmallButton, 1, IDB_FACE_STEPBACK_OFF, IDB_FACE_STEPBACK_ON, 124, 16, 22, 22},
    {CVQToolBar::TypeSmallButton, 1, IDB_FACE_STEPFWD_OFF, IDB_FACE_STEPFWD_ON, 149, 16, 22, 22},
    {CVQToolBar::TypeSlider, 0, 0, 0, 191, 22, 0, 10},
    {CVQToolBar::TypeSlider, 0, 0, 0, 18, 0, 0, 10},
};

// The green bar, one line per row: row offset, start and end relative to X and X + a.
struct BarRow
{
    int row;
    int from;
    int to;
    COLORREF colour;
};

// Colours are COLORREF values, 0x00BBGGRR, so 0x00D287 has red 0x87, green 0xD2 and no blue. The
// differing ends round off the bar.
const BarRow kBarRows[] = {
    {2, -10, 2, 0x00A717}, {3, -11, 3, 0x00D287}, {4, -12, 4, 0x00D287}, {5, -13, 5, 0x00D287},
    {6, -13, 5, 0x00D287}, {7, -12, 4, 0x00C86D}, {8, -11, 3, 0x00B844}, {9, -10, 2, 0x00A81D},
};

// The handle stays the application's and is not deleted here. It is NULL when there is no
// application object.
HBITMAP Bitmap(int id)
{
    CPlayerApp* app = GetPlayerApp();
    return app ? app->GetBitmap(id) : NULL;
}

// The strip's one-pixel middle piece repeated over columns from x, in one stretch
// instead of a copy per column.
void DrawStripMiddle(HDC dc, int x, int columns)
{
    StretchBitmapPart(dc, x, 0, columns, ToolbarHeight, Bitmap(IDB_STRIP_MIDDLE), 1, ToolbarHeight);
}

// An item without a value pointer counts as off, so it can be painted and released like any other.
int ValueOf(const ToolbarItem& item)
{
    return item.m_pValue ? *item.m_pValue : 0;
}

// DrawSlider writes straight into the pixel memory, so bits, context and a minimum size are
// checked before anything is drawn.
bool BufferUsable(const CDib24* buffer)
{
    return buffer && buffer->m_pBits && buffer->m_hDC && buffer->m_nWidth >= MinimumToolbarWidth
           && buffer->m_nHeight >= ToolbarHeight;
}
} // namespace

IMPLEMENT_DYNAMIC(CVQToolBar, CWnd)

BEGIN_MESSAGE_MAP(CVQToolBar, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CVQToolBar::CVQToolBar()
    : m_nClientWidth(MinimumToolbarWidth), m_nClientHeight(ToolbarHeight), m_nPressed(0), m_pView(nullptr)
{
    memset(m_Items, 0, sizeof(m_Items));
    memset(m_MomentaryState, 0, sizeof(m_MomentaryState));
    memset(m_SpeedColumn, 0, sizeof(m_SpeedColumn));
    memset(m_PositionColumn, 0, sizeof(m_PositionColumn));
    m_Items[ItemPosition].m_fValue = kPositionAtCreation;
}

CVQToolBar::~CVQToolBar()
{
}

// Looked up on each use and not kept, because the buffer belongs to the application. The result
// may be null.
CDib24* CVQToolBar::BackBuffer()
{
    CPlayerApp* app = GetPlayerApp();
    return app ? app->m_pScreenBackBuffer : nullptr;
}

BOOL CVQToolBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // No background brush is given, since OnPaint covers the strip itself.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW), NULL, NULL);
    return cs.lpszClass != NULL;
}

// Either argument may be null. The buttons that depend on it then have no value pointer, and
// OnLButtonDown ignores presses on them. The document and player must outlive the toolbar's use of
// these pointers.
void CVQToolBar::SetupItems(MorphDocument* doc, CAnimPlayer* player)
{
    for (int i = 0; i < ItemCount; ++i)
    {
        ToolbarItem& item = m_Items[i];
        const ItemTemplate& t = kItems[i];
        float value = item.m_fValue;
        memset(&item, 0, sizeof(item));
        item.m_nType = t.type;
        item.m_bMomentary = t.momentary;
        item.m_hBitmapOff = t.faceOff ? Bitmap(t.faceOff) : NULL;
        item.m_hBitmapOn = t.faceOn ? Bitmap(t.faceOn) : NULL;
        item.m_x = t.x;
        item.m_y = t.y;
        item.m_cx = t.cx;
        item.m_cy = t.cy;
        item.m_fValue = value;
    }
    m_Items[ItemAbout].m_pValue = &m_MomentaryState[0];
    m_Items[ItemStepForward].m_pValue = &m_MomentaryState[1];
    m_Items[ItemStepBack].m_pValue = &m_MomentaryState[2];
    m_Items[ItemLoop].m_pValue = doc ? &doc->m_bLoop : nullptr;
    m_Items[ItemReturn].m_pValue = doc ? &doc->m_bReturn : nullptr;
    m_Items[ItemOverlay].m_pValue = doc ? &doc->m_bOverlay : nullptr;
    m_Items[ItemPlay].m_pValue = player ? &player->m_bPlaying : nullptr;
    // Two percent stand for one frame per second, so 30 gives 60. A speed of 60 gives 120, which
    // SliderBarLength limits to a full bar; the stored speed is unchanged until the slider is
    // used.
    m_Items[ItemSpeed].m_fValue = doc ? SliderValueFromSpeed(doc->m_nFramesPerSec) : 0.0f;
    m_Items[ItemPosition].m_fValue = kPositionAtCreation;
    // The records were just cleared, so the slider widths must be computed again. A buffer width
    // of 0 turns the upper limit off.
    LayoutForWidth(m_nClientWidth, 0);
}

void CVQToolBar::LayoutForWidth(int clientWidth, int bufferWidth)
{
    int width = clientWidth < MinimumToolbarWidth ? MinimumToolbarWidth : clientWidth;
    // The strip is painted through the screen-sized back buffer: a wider window is laid
    // out as wide as the buffer, so nothing is ever drawn or read beyond it.
    if (bufferWidth >= MinimumToolbarWidth && width > bufferWidth)
        width = bufferWidth;
    m_nClientWidth = width;
    // At a width of 600 the position track is 564 wide, from 18 to 582, and the speed track 367
    // wide, from 191 to 558. The knob reaches 10 pixels past the track, so the speed knob stops at
    // 568, where the right strip piece begins.
    m_Items[ItemPosition].m_cx = width - 36;
    m_Items[ItemSpeed].m_cx = width - 233;
}

// Sliders come back 10 pixels wider on both sides to take in the knob at either end. The position
// slider at a width of 600 covers 8 to 592.
RECT CVQToolBar::ItemRect(int item) const
{
    const ToolbarItem& it = m_Items[item];
    return ToolbarItemRect(it.m_x, it.m_y, it.m_cx, it.m_cy, it.m_nType == TypeSlider, m_nClientWidth);
}

// The edges themselves do not hit: the loop button's rectangle runs from 7 to 29, and x counts
// from 8 to 28.
int CVQToolBar::HitItem(POINT point) const
{
    for (int i = 0; i < ItemCount; ++i)
    {
        if (ToolbarItemHit(ItemRect(i), point))
            return i;
    }
    return -1;
}

int CVQToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    (void)lpCreateStruct;
    if ((int)Default() == -1)
        return -1;
    CPlayerApp* app = GetPlayerApp();
    // m_pView has to be set before the window is created, otherwise this call leaves Play without
    // a value.
    SetupItems(app ? &app->m_Doc : nullptr, m_pView ? &m_pView->m_Player : nullptr);
    return 0;
}

// Reports the background as erased, so it does not flash before OnPaint copies the finished strip.
BOOL CVQToolBar::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    return TRUE;
}

void CVQToolBar::PaintStrip(CDib24& buffer)
{
    HDC dc = buffer.m_hDC;
    int width = m_nClientWidth;
    DrawBitmapPart(dc, 0, 0, kStripLeftWidth, ToolbarHeight, Bitmap(IDB_STRIP_LEFT));
    // What remains between the two fixed end pieces, 387 columns at a width of 600.
    int columns = width - kStripRightWidth - kStripLeftWidth;
    if (columns > 0)
        DrawStripMiddle(dc, kStripLeftWidth, columns);
    DrawBitmapPart(dc, width - kStripRightWidth, 0, kStripRightWidth, ToolbarHeight, Bitmap(IDB_STRIP_RIGHT));
}

void CVQToolBar::PaintButton(HDC dc, int item)
{
    const ToolbarItem& it = m_Items[item];
    RECT r = ItemRect(item);
    int x = r.left;
    int y = r.top;
    int value = ValueOf(it);
    if (it.m_nType == TypeBigButton)
    {
        if (value)
        {
            DrawBitmap(dc, x, y, Bitmap(IDB_PLAY_ON));
            // The face sits one pixel further right and down than in the off state, which makes
            // the button look pressed.
            DrawTransparentBitmap(dc, it.m_hBitmapOn, kFaceSize, kFaceSize, x + 11, y + 12, kTransparent);
        }
        else
        {
            DrawBitmap(dc, x, y, Bitmap(it.m_bHover ? IDB_PLAY_HOVER : IDB_PLAY_NORMAL));
            DrawTransparentBitmap(dc, it.m_hBitmapOff, kFaceSize, kFaceSize, x + 10, y + 11, kTransparent);
        }
        return;
    }
    CPlayerApp* app = GetPlayerApp();
    // Without an overlay the button has its own face whatever its value is, and OnLButtonDown
    // refuses presses on it.
    if (item == ItemOverlay && app && !app->m_bOverlayAvailable)
    {
        DrawBitmap(dc, x, y, Bitmap(IDB_BUTTON_ON));
        DrawTransparentBitmap(dc, Bitmap(IDB_FACE_OVERLAY_NONE), kFaceSize, kFaceSize, x + 4, y + 4, kTransparent);
        return;
    }
    int background = value ? IDB_BUTTON_ON : (it.m_bHover ? IDB_BUTTON_HOVER : IDB_BUTTON_NORMAL);
    DrawBitmap(dc, x, y, Bitmap(background));
    DrawTransparentBitmap(dc, value ? it.m_hBitmapOn : it.m_hBitmapOff, kFaceSize, kFaceSize, x + 4, y + 4,
                          kTransparent);
}

// Must run after PaintStrip and before the slider is drawn, or the saved column would contain the
// bar instead of the strip. One pixel per row is enough because DrawSlider repeats it across the
// whole track.
void CVQToolBar::SaveSliderColumn(CDib24& buffer, int item)
{
    const ToolbarItem& it = m_Items[item];
    int* column = item == ItemPosition ? m_PositionColumn : m_SpeedColumn;
    // GDI may still hold batched drawing; it has to reach the bitmap before its pixels are read
    // directly.
    GdiFlush();
    int x = it.m_x + 10;
    for (int i = 0; i < SliderRows; ++i)
    {
        int y = it.m_y + i;
        bool inside = x >= 0 && x < buffer.m_nWidth && y >= 0 && y < buffer.m_nHeight;
        column[i] = inside ? (int)buffer.GetPixelColor(x, y) : 0;
    }
}

// Restores the background, then draws bar and knob in the back buffer, and copies the slider to dc
// if one is given. OnPaint passes NULL because it copies the whole strip afterwards.
void CVQToolBar::DrawSlider(HDC dc, int item)
{
    CDib24* buffer = BackBuffer();
    if (!BufferUsable(buffer) || (item != ItemSpeed && item != ItemPosition))
        return;
    const ToolbarItem& it = m_Items[item];
    const int* column = item == ItemPosition ? m_PositionColumn : m_SpeedColumn;
    int X = it.m_x;
    int Y = it.m_y;
    int w = it.m_cx > 0 ? it.m_cx : 0;
    int h = it.m_cy;

    GdiFlush();
    // The restored span is w + 20 columns, the knob's full reach, cut to the buffer because
    // GetPixelAddress is written through directly. The bar's left end starts up to 3 pixels
    // further left, but it never moves and needs no erasing.
    int left = X - 10 < 0 ? 0 : X - 10;
    int right = X + w + 9 >= buffer->m_nWidth ? buffer->m_nWidth - 1 : X + w + 9;
    for (int i = 0; i < h && i < SliderRows; ++i)
    {
        int y = Y + i;
        if (y < 0 || y >= buffer->m_nHeight)
            continue;
        COLORREF c = (COLORREF)column[i];
        for (int x = left; x <= right; ++x)
        {
            BYTE* p = buffer->GetPixelAddress(x, y);
            // The 24-bit pixels are stored as blue, green, red.
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }

    // With w = 564 and a value of 15 the product is about 84.6, so the bar is 84 long and the knob
    // starts at X + 74, centred on the bar's end.
    int a = SliderBarLength(w, it.m_fValue);
    HDC bdc = buffer->m_hDC;
    for (size_t r = 0; r < sizeof(kBarRows) / sizeof(kBarRows[0]); ++r)
    {
        const BarRow& row = kBarRows[r];
        DrawLine(bdc, row.colour, 1, X + row.from, Y + row.row, X + a + row.to, Y + row.row);
    }
    DrawTransparentBitmap(bdc, Bitmap(IDB_SLIDER_KNOB), kKnobWidth, kKnobHeight, X - 10 + a, Y, kTransparent);
    GdiFlush();
    if (dc)
        BitBlt(dc, X - 10, Y, w + 20, h, bdc, X - 10, Y, SRCCOPY);
}

void CVQToolBar::OnPaint()
{
    // Constructed before the buffer check: it validates the update region, and returning without
    // it would bring WM_PAINT back again and again.
    CPaintDC paint(this);
    RECT client;
    GetClientRect(&client);
    CDib24* buffer = BackBuffer();
    if (!BufferUsable(buffer))
        return;
    // Has to precede the painting, which takes m_nClientWidth and the slider widths from it.
    LayoutForWidth(client.right, buffer->m_nWidth);
    m_nClientHeight = client.bottom;

    PaintStrip(*buffer);
    HDC bdc = buffer->m_hDC;
    for (int i = 0; i < ItemCount; ++i)
    {
        if (m_Items[i].m_nType == TypeSlider)
        {
            SaveSliderColumn(*buffer, i);
            DrawSlider(NULL, i);
        }
        else
        {
            PaintButton(bdc, i);
        }
    }
    GdiFlush();
    BitBlt(paint.m_hDC, 0, 0, m_nClientWidth, ToolbarHeight, bdc, 0, 0, SRCCOPY);
    // Past the back buffer's width (a window wider than the screen) the strip's middle
    // continues straight on the window.
    if (client.right > m_nClientWidth)
        DrawStripMiddle(paint.m_hDC, m_nClientWidth, client.right - m_nClientWidth);
}

// Relies on the column saved by the last OnPaint and leaves the rest of the strip alone.
void CVQToolBar::RedrawPositionSlider()
{
    if (!m_hWnd)
        return;
    CDC* dc = GetDC();
    if (!dc)
        return;
    DrawSlider(dc->m_hDC, ItemPosition);
    ReleaseDC(dc);
}

// SeekCursor writes the player's sequence and frame in place. When all sequences play, two of 60
// frames with the slider at 75 give absolute frame 89, which is frame 29 of the second. Otherwise
// the player's current sequence is kept.
void CVQToolBar::SeekToSliderPosition()
{
    CPlayerApp* app = GetPlayerApp();
    if (!app || !m_pView)
        return;
    CAnimPlayer& player = m_pView->m_Player;
    SeekCursor(app->m_Doc, app->m_nTotalFrames, m_Items[ItemPosition].m_fValue, &player.m_nSequence,
               &player.m_nFrame);
    player.RenderCurrentFrame();
    m_pView->UpdatePositionSlider();
}

// The percent value is halved, so 60 gives 30 frames per second and the far right gives 50. The
// far left gives 0, which is raised to 1 here when there is no frame window to restart the timer.
void CVQToolBar::SetSpeedFromSlider()
{
    CPlayerApp* app = GetPlayerApp();
    if (!app)
        return;
    app->m_Doc.m_nFramesPerSec = SpeedFromSliderValue(m_Items[ItemSpeed].m_fValue);
    CMainFrame* frame = GetPlayerFrame();
    if (frame && frame->m_hWnd)
        frame->StartTimer();
    else if (app->m_Doc.m_nFramesPerSec < 1)
        app->m_Doc.m_nFramesPerSec = 1;
}

// px is a client coordinate and is clamped to the track: with x = 18 and a width of 564, px = 300
// gives 50 percent.
void CVQToolBar::ApplySliderFromMouse(int item, int px)
{
    ToolbarItem& it = m_Items[item];
    it.m_fValue = SliderValueFromMouse(px, it.m_x, it.m_cx);
    if (item == ItemPosition)
        SeekToSliderPosition();
    else
        SetSpeedFromSlider();
}

void CVQToolBar::Repaint()
{
    if (m_hWnd)
        InvalidateRect(NULL, FALSE);
}

// Clears the flag that the Play item points at. The button changes at the next repaint, which is
// left to the caller.
void CVQToolBar::StopPlayback()
{
    if (m_pView)
    {
        m_pView->m_Player.m_bPlaying = 0;
        m_pView->m_Player.ClearPasses();
    }
}

// Rewind comes before the seek, because SeekCursor starts from the player's own sequence unless
// all are played.
void CVQToolBar::RewindForPlay()
{
    CPlayerApp* app = GetPlayerApp();
    if (!app || !m_pView)
        return;
    const MorphDocument& doc = app->m_Doc;
    // A fresh start: no hold left over and no backward pass still running.
    m_pView->m_Player.Rewind(doc.m_bPlayAll ? 0 : doc.m_nCurrentSequence);
    m_Items[ItemPosition].m_fValue = 0.0f;
    SeekToSliderPosition();
    RedrawPositionSlider();
}

void CVQToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    int i = HitItem(point);
    if (i < 0)
        return;
    ToolbarItem& it = m_Items[i];
    m_nPressed = i;
    CPlayerApp* app = GetPlayerApp();
    if (it.m_nType == TypeSlider)
    {
        it.m_bDragging = 1;
        if (i == ItemPosition)
            StopPlayback();
        RECT track = {it.m_x, it.m_y, it.m_x + it.m_cx, it.m_y + it.m_cy};
        if (m_hWnd)
        {
            // The mouse is not captured. Confining the cursor to the track keeps moves and the
            // release coming to this window during the drag.
            ClientToScreen(&track);
            ClipCursor(&track);
        }
        ApplySliderFromMouse(i, point.x);
        Repaint();
        return;
    }
    if (i == ItemOverlay && app && !app->m_bOverlayAvailable)
        return;
    if (!it.m_pValue)
        return;
    // A toggle flips at once. A momentary item goes to 1 here and stays there until OnLButtonUp
    // has run its action. Play rewinds first only when looping is off; with looping on it
    // continues from the current frame.
    int before = *it.m_pValue;
    if (before == 0)
    {
        if (i == ItemPlay && app && !app->m_Doc.m_bLoop)
            RewindForPlay();
        *it.m_pValue = 1;
    }
    else if (!it.m_bMomentary)
    {
        *it.m_pValue = 0;
    }
    if (*it.m_pValue != before)
    {
        Repaint();
        if (i == ItemOverlay && m_pView)
        {
            m_pView->m_Player.InvalidateOverlay();
            m_pView->m_Player.InvalidateRenderer();
        }
    }
}

void CVQToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    // Done before any return, so the cursor is freed whatever was pressed.
    ClipCursor(NULL);
    if (m_nPressed < 0 || m_nPressed >= ItemCount)
        return;
    ToolbarItem& it = m_Items[m_nPressed];
    if (it.m_nType == TypeSlider)
    {
        if (it.m_bDragging)
        {
            it.m_bDragging = 0;
            Repaint();
        }
        return;
    }
    // m_nPressed is not reset after a release, so a release without a new press ends here for the
    // momentary buttons, whose value is already back to 0. Toggles that are on pass through
    // without effect.
    if (ValueOf(it) == 0)
        return;
    CMainFrame* frame = GetPlayerFrame();
    if (m_nPressed == ItemAbout)
    {
        StopPlayback();
        if (GetPlayerApp())
            GetPlayerApp()->OnAppAbout();
    }
    else if (m_nPressed == ItemStepForward)
    {
        StopPlayback();
        if (frame)
            frame->StepForward();
    }
    else if (m_nPressed == ItemStepBack)
    {
        StopPlayback();
        if (frame)
            frame->StepBackward();
    }
    // The value pointer cannot be null here, since ValueOf returned nonzero.
    if (it.m_bMomentary)
    {
        *it.m_pValue = 0;
        Repaint();
    }
}

void CVQToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    bool changed = false;
    for (int i = 0; i < ItemCount; ++i)
    {
        ToolbarItem& it = m_Items[i];
        if (it.m_nType == TypeSlider)
            continue;
        BYTE hover = ToolbarItemHit(ItemRect(i), point) ? 1 : 0;
        if (hover != it.m_bHover)
        {
            it.m_bHover = hover;
            changed = true;
        }
    }
    // Hover changes repaint the strip, so moves within one button cost nothing.
    if (changed)
        Repaint();
    for (int i = 0; i < ItemCount; ++i)
    {
        if (m_Items[i].m_nType != TypeSlider || !m_Items[i].m_bDragging)
            continue;
        // Each move during a drag seeks or sets the speed at once, then copies just that slider to
        // the window instead of invalidating the strip.
        ApplySliderFromMouse(i, point.x);
        CDC* dc = m_hWnd ? GetDC() : nullptr;
        if (dc)
        {
            DrawSlider(dc->m_hDC, i);
            ReleaseDC(dc);
        }
    }
}
