/*
 * Paints the position strip beside the toolbar buttons and turns mouse presses on its track into
 * preview positions. A custom draw of the toolbar lays the strip out and paints it with the stored
 * counter and position; PaintPositionStrip can also be called directly between paints and then
 * reuses the last layout. Hit testing works from the same stored geometry, so it depends on an
 * earlier paint. A press on the track stops playback, confines the cursor and starts a drag, and
 * the various ways a drag can end all go through EndTrackDrag.
 */
#include "editor/ui/CPlayToolBar.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "editor/ui/CCursorSeam.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CMainFrame.h"
#include "engine/CDib24.h"
#include "engine/DrawHelpers.h"
#include "engine/Sequence.h"

#include <stdio.h>

namespace
{
const int kSequenceMessage = 41;
const int kFrameMessage = 42;
const int kThumbBitmap = 4;   // bitmap 263 of the application's bitmap table

// The track's three lines: row, overhang past the track's ends, colour.
struct TrackLine
{
    int row;
    int overhang;
    COLORREF color;
};
const TrackLine kTrackLines[] = {
    {8, 5, RGB(0xC0, 0xC0, 0xC0)},
    {9, 7, RGB(0x80, 0x80, 0x80)},
    {10, 5, RGB(0xFF, 0xFF, 0xFF)},
};
const int kTickTop = 12;
const int kTickBottom = 17;
// The rows SetTickCount repaints: the track with its ticks.
const int kTrackRowsTop = 1;
// The bottom edge of an invalidated rectangle is exclusive, so 18 still includes row 17, where the
// ticks end.
const int kTrackRowsBottom = 18;
} // namespace

BEGIN_MESSAGE_MAP(CPlayToolBar, COXCoolToolBar)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CPlayToolBar::CPlayToolBar()
    : m_pStripBuffer(PaneStrip::CreateBuffer()), m_bTrackShown(0), m_nStripLeft(0), m_nStripHeight(0),
      m_nStripWidth(0), m_nTrackLeft(0), m_nTrackRight(0), m_nTrackLength(0), m_nTickCount(25), m_nPosition(0),
      m_nCounter(1), m_fTickSpacing(0.0), m_bTrackDrag(0)
{
}

CPlayToolBar::~CPlayToolBar()
{
    // The cursor clip is shared by the whole desktop, so it must not outlive a toolbar destroyed
    // in the middle of a drag.
    EndTrackDrag();
    delete m_pStripBuffer;
}

StripTrack CPlayToolBar::Track() const
{
    StripTrack track;
    track.shown = m_bTrackShown != 0;
    track.left = m_nTrackLeft;
    track.right = m_nTrackRight;
    track.length = m_nTrackLength;
    track.tickCount = m_nTickCount;
    track.spacing = m_fTickSpacing;
    return track;
}

// Takes the geometry from the current client area and buttons, so a resize or a new tick count is
// picked up at the next custom draw. Until the first one the strip has zero width.
void CPlayToolBar::LayOut()
{
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    m_nStripHeight = client.bottom;
    m_nStripLeft = PaneStrip::StripLeft(m_hWnd);
    m_nStripWidth = client.right - m_nStripLeft - PaneStrip::PlayRightMargin;
    StripTrack track = PaneStrip::Track(m_nStripWidth, m_nTickCount);
    m_bTrackShown = track.shown ? 1 : 0;
    m_nTrackLeft = track.left;
    m_nTrackRight = track.right;
    m_nTrackLength = track.length;
    m_fTickSpacing = track.spacing;
}

void CPlayToolBar::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    COXCoolToolBar::OnCustomDraw(pNotify, pResult);
    NMCUSTOMDRAW* draw = (NMCUSTOMDRAW*)pNotify;
    // Item stages carry the CDDS_ITEM bit and concern single buttons; the strip is painted for the
    // toolbar as a whole.
    if (draw->dwDrawStage & CDDS_ITEM)
        return;
    LayOut();
    PaintPositionStrip(draw->hdc, m_nCounter, m_nPosition);
}

void CPlayToolBar::PaintPositionStrip(HDC dc, int counter, int position)
{
    // Stored before painting can give up, so the next custom draw shows the new values even when
    // this call draws nothing.
    m_nCounter = counter;
    m_nPosition = position;
    COLORREF textColor;
    if (!PaneStrip::BeginPaint(m_pStripBuffer, m_nStripWidth, m_nStripHeight, 0, &textColor))
        return;
    char text[PaneStrip::TextSize];
    PositionText(text, sizeof(text), counter, position);
    PaneStrip::DrawLabel(m_pStripBuffer, text, textColor);
    if (m_bTrackShown)
        DrawTrack();
    PaneStrip::Present(m_hWnd, dc, m_pStripBuffer, m_nStripLeft, 0, m_nStripWidth, m_nStripHeight);
}

void CPlayToolBar::PositionText(char* text, int size, int counter, int position)
{
    // The language table answers every message in one buffer, so each word is
    // copied out before the next is asked for.
    char sequenceWord[PaneStrip::TextSize] = "";
    char frameWord[PaneStrip::TextSize] = "";
    CEditorApp* app = GetEditorApp();
    if (LanguageText* table = app ? app->m_pLanguage : nullptr)
    {
        snprintf(sequenceWord, sizeof(sequenceWord), "%s", table->GetMessageText(kSequenceMessage));
        snprintf(frameWord, sizeof(frameWord), "%s", table->GetMessageText(kFrameMessage));
    }
    PaneStrip::FormatPosition(text, size, sequenceWord, counter, frameWord, position);
}

void CPlayToolBar::DrawTrack()
{
    HDC dc = m_pStripBuffer->m_hDC;
    StripTrack track = Track();
    // The overhang widens a line at both ends: for a track from 100 to 300, the middle line with
    // overhang 7 runs from 93 to 307.
    for (const TrackLine& line : kTrackLines)
        DrawLine(dc, line.color, 1, track.left - line.overhang, line.row, track.right + line.overhang, line.row);
    // Ticks that would stand too close together are left out, while the track lines and the thumb
    // are still drawn.
    if (track.tickCount >= 2 && track.spacing >= PaneStrip::MinTickSpacing)
    {
        for (int k = 0; k < track.tickCount; ++k)
        {
            int x = PaneStrip::TickX(track, k);
            DrawLine(dc, RGB(0xFF, 0xFF, 0xFF), 1, x, kTickTop, x, kTickBottom);
            DrawLine(dc, RGB(0xC0, 0xC0, 0xC0), 1, x + 1, kTickTop, x + 1, kTickBottom);
        }
    }
    CEditorApp* app = GetEditorApp();
    if (app)
        DrawTransparentBitmap(dc, app->m_Bitmaps[kThumbBitmap], PaneStrip::ThumbWidth, PaneStrip::ThumbHeight,
                              PaneStrip::ThumbX(track, m_nPosition), PaneStrip::ThumbY,
                              PaneStrip::ThumbTransparent);
}

void CPlayToolBar::SetTickCount(int count)
{
    m_nTickCount = count;
    // Clicks before the next paint already fall on the new ticks.
    m_fTickSpacing = PaneStrip::TickSpacing(m_nTrackLength, count);
    // Before the window exists the count is just kept, and the first layout uses it.
    if (!m_hWnd)
        return;
    RECT rows = {m_nStripLeft, kTrackRowsTop, m_nStripLeft + m_nStripWidth, kTrackRowsBottom};
    ::InvalidateRect(m_hWnd, &rows, FALSE);
}

int CPlayToolBar::HitTest(int x) const
{
    // The track is measured from the strip's left edge, so a click at x = 260 with the strip at
    // 200 is tested as 60.
    return PaneStrip::HitTest(Track(), x - m_nStripLeft);
}

CMView* CPlayToolBar::AnimationView()
{
    CEditorApp* app = GetEditorApp();
    return app && app->m_pMainFrame ? app->m_pMainFrame->AnimationView() : nullptr;
}

void CPlayToolBar::MovePreview(CMView* view, int x)
{
    int position = HitTest(x);
    if (position == -1 || !view)
        return;
    // After a stop the tick count may still be the play-all sum until the next
    // paint; the preview only takes frames of the sequence it shows.
    CEditorApp* app = GetEditorApp();
    const Sequence* seq = app ? app->m_Doc.GetSequence(view->m_Player.m_nSequence) : nullptr;
    if (!seq)
        return;
    // With play-all ticks for sequences of 10 and 20 frames, a click can hit tick 25 while the
    // preview shows a sequence of 20; the clamp brings it back into that sequence.
    view->SetPosition(PaneStrip::ClampPosition(position, seq->m_nFrames));
}

void CPlayToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Only x is tested, so a press at any height of the toolbar above or below the track counts
    // too.
    if (HitTest(point.x) != -1)
    {
        CMView* view = AnimationView();
        if (view)
        {
            // Playback stops before the move, otherwise the running player would carry the preview
            // on from the chosen frame.
            view->Stop();
            MovePreview(view, point.x);
        }
        RECT window;
        ::GetWindowRect(m_hWnd, &window);
        // Confining the cursor to the toolbar keeps the mouse messages of the drag coming to this
        // window.
        UiClipCursor(&window);
        m_bTrackDrag = 1;
    }
    COXCoolToolBar::OnLButtonDown(nFlags, point);
}

void CPlayToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bTrackDrag)
    {
        // A release the toolbar never saw (over its border, say) ends the drag here.
        if (!(nFlags & MK_LBUTTON))
            EndTrackDrag();
        else
            MovePreview(AnimationView(), point.x);
    }
    COXCoolToolBar::OnMouseMove(nFlags, point);
}

void CPlayToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    EndTrackDrag();
    COXCoolToolBar::OnLButtonUp(nFlags, point);
}

void CPlayToolBar::OnCancelMode()
{
    EndTrackDrag();
    COXCoolToolBar::OnCancelMode();
}

void CPlayToolBar::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the capture, the focus or the current mode can mean that no button release arrives
    // here, so these handlers end the drag themselves.
    EndTrackDrag();
    COXCoolToolBar::OnCaptureChanged(pWnd);
}

void CPlayToolBar::OnKillFocus(CWnd* pNewWnd)
{
    EndTrackDrag();
    COXCoolToolBar::OnKillFocus(pNewWnd);
}

void CPlayToolBar::EndTrackDrag()
{
    // Several of the ending messages can follow one drag. The flag makes the later calls do
    // nothing, so they cannot lift a cursor clip that this toolbar did not set.
    if (!m_bTrackDrag)
        return;
    m_bTrackDrag = 0;
    UiClipCursor(NULL);
}
