/*
 * Lays out and paints the strip beside a toolbar's buttons. Track fixes the geometry that HitTest,
 * TickX and ThumbX share, so clicks and drawing agree. Painting has an order: BeginPaint fills the
 * buffer with the gradient and picks the text colour, DrawLabel writes over it, and Present copies
 * the result to the toolbar. Colours and font come from the application object; without it the
 * gradient is black and no label is drawn.
 */
#include "editor/ui/PaneStrip.h"

#include "editor/app/CEditorApp.h"
#include "engine/CDib24.h"
#include "engine/DrawHelpers.h"
#include "engine/Sequence.h"
#include "framework/CClientDC.h"

#include <stdio.h>

int PaneStrip::StripLeft(HWND toolBar)
{
    int count = (int)::SendMessageA(toolBar, TB_BUTTONCOUNT, 0, 0);
    // Stays zero for a toolbar without items, which puts the strip at Gap.
    RECT item = {0, 0, 0, 0};
    if (count > 0)
        ::SendMessageA(toolBar, TB_GETITEMRECT, (WPARAM)(count - 1), (LPARAM)&item);
    return item.right + Gap;
}

double PaneStrip::TickSpacing(int trackLength, int tickCount)
{
    // A single tick has no neighbour to be spaced from.
    if (tickCount < 2)
        return 0.0;
    return (double)trackLength / (double)(tickCount - 1);
}

StripTrack PaneStrip::Track(int stripWidth, int tickCount)
{
    StripTrack track;
    track.left = TrackLeft;
    track.right = stripWidth - TrackRightMargin;
    // The length margin is the sum of the left and right margins, so length equals right minus
    // left. A width of 350 gives a track from 135 to 335, and 11 ticks stand 20 pixels apart.
    track.length = stripWidth - TrackLengthMargin;
    track.shown = track.length >= MinTrackLength;
    track.tickCount = tickCount;
    track.spacing = TickSpacing(track.length, tickCount);
    return track;
}

int PaneStrip::HitTest(const StripTrack& track, int x)
{
    if (!track.shown || track.tickCount < 1 || x <= track.left || x >= track.right)
        return -1;
    // Tick k takes the clicks up to half a spacing past it.
    int half = (int)(track.spacing * 0.5);
    int k = 0;
    // With left 135 and spacing 20, x 145 still belongs to tick 0 and x 146 to tick 1. The last
    // tick takes whatever remains, and a single tick takes the whole track.
    while (k < track.tickCount - 1 && (int)(track.left + half + k * track.spacing) < x)
        ++k;
    return k;
}

int PaneStrip::TickX(const StripTrack& track, int k)
{
    return (int)(track.left + k * track.spacing);
}

int PaneStrip::ThumbX(const StripTrack& track, int position)
{
    // Centres the thumb on its tick: position 3 at spacing 20 has its tick at 195 and its thumb
    // from 185.
    return (int)(position * track.spacing) + track.left - ThumbWidth / 2;
}

int PaneStrip::ClampPosition(int position, int frames)
{
    if (position > frames - 1)
        position = frames - 1;
    // The lower limit is applied last, so a sequence without frames gives 0 rather than -1.
    return position < 0 ? 0 : position;
}

COLORREF PaneStrip::RowColor(COLORREF top, COLORREF bottom, int y, int height)
{
    if (y <= 0)
        return top;
    int channels[3];
    for (int c = 0; c < 3; ++c)
    {
        int from = (int)((top >> (8 * c)) & 0xFF);
        int to = (int)((bottom >> (8 * c)) & 0xFF);
        // The offsets make row 1 start a little into the blend, and the last row stops short of
        // the bottom colour. From 0 to 255 over height 26, row 12 gives 255 * 15 / 30 = 127.
        channels[c] = from + (to - from) * (y + 3) / (height + 4);
    }
    return RGB(channels[0], channels[1], channels[2]);
}

COLORREF PaneStrip::TextColor(COLORREF top, COLORREF bottom)
{
    // Six channels are added, so the sum runs to 1530 and only a very dark pair falls below 256.
    int sum = GetRValue(top) + GetGValue(top) + GetBValue(top) + GetRValue(bottom) + GetGValue(bottom) +
              GetBValue(bottom);
    return sum < 256 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void PaneStrip::FormatPortion(char* text, int size, int pictureWidth, int pictureHeight, const PortionRect& portion)
{
    int x = (int)(pictureWidth * portion.left);
    int y = (int)(pictureHeight * portion.top);
    // Measured from the truncated x, so x + w meets the truncated right edge: 0.255 to 0.5 of 100
    // pixels gives x 25 and w 25.
    int w = (int)(pictureWidth * portion.right - x);
    int h = (int)(pictureHeight * portion.bottom - y);
    snprintf(text, (size_t)size, "( %d, %d, %d x %d )", x, y, w, h);
}

void PaneStrip::FormatPosition(char* text, int size, const char* sequenceText, int counter, const char* frameText,
                               int position)
{
    snprintf(text, (size_t)size, "( %s %d, %s %d )", sequenceText ? sequenceText : "", counter,
             frameText ? frameText : "", position + 1);
}

CDib24* PaneStrip::CreateBuffer()
{
    // The caller owns the buffer. A strip wider than the buffer is clipped in both BeginPaint and
    // Present.
    return new CDib24(::GetSystemMetrics(SM_CXSCREEN), BufferHeight);
}

bool PaneStrip::BeginPaint(CDib24* buffer, int width, int height, int top, COLORREF* textColor)
{
    // On failure *textColor is not written, so the caller must check the result before using it.
    if (!buffer || !buffer->m_pBits || width <= 0 || height <= 0 || top < 0 || top >= height)
        return false;
    CEditorApp* app = GetEditorApp();
    COLORREF topColor = app ? app->m_crToolbarTop : 0;
    COLORREF bottomColor = app ? app->m_crToolbarBottom : 0;
    *textColor = TextColor(topColor, bottomColor);
    // The rows are written straight into the pixels, after what GDI still holds
    // of the last paint.
    ::GdiFlush();
    int columns = width < buffer->m_nWidth ? width : buffer->m_nWidth;
    // The loop includes lastRow, so the limit is the buffer's last row index and not its height.
    int lastRow = height - top < buffer->m_nHeight - 1 ? height - top : buffer->m_nHeight - 1;
    for (int y = 0; y <= lastRow; ++y)
    {
        COLORREF color = RowColor(topColor, bottomColor, y + top, height);
        BYTE* p = buffer->GetPixelAddress(0, y);
        for (int x = 0; x < columns; ++x, p += 3)
        {
            // Pixels are three bytes in blue, green, red order.
            p[0] = GetBValue(color);
            p[1] = GetGValue(color);
            p[2] = GetRValue(color);
        }
    }
    return true;
}

// The strip's text goes in the interface font at the strip's own height; false without the
// application that holds that font.
static bool StripFont(LOGFONTA* font)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return false;
    *font = app->m_UiFont;
    font->lfHeight = PaneStrip::TextHeight;
    return true;
}

void PaneStrip::DrawLabel(CDib24* buffer, const char* text, COLORREF color)
{
    LOGFONTA font;
    if (!buffer || !buffer->m_hDC || !StripFont(&font))
        return;
    DrawTextWithFont(true, buffer->m_hDC, color, TextX, TextY, text, &font, nullptr);
}

int PaneStrip::LabelWidth(const char* text)
{
    LOGFONTA font;
    if (!text || !StripFont(&font))
        return 0;
    HDC dc = ::GetDC(NULL);
    if (!dc)
        return 0;
    // Measured as DrawLabel draws it, overhang included.
    RECT rect;
    DrawTextWithFont(false, dc, 0, 0, 0, text, &font, &rect);
    ::ReleaseDC(NULL, dc);
    return rect.right - rect.left;
}

void PaneStrip::Present(HWND toolBar, HDC dc, const CDib24* buffer, int left, int top, int width, int height)
{
    if (!buffer || !buffer->m_pBits)
        return;
    // Buffer row 0 already holds toolbar row top, so only the rows below top are copied: height 30
    // and top 4 leave 26, cut to the buffer's 25.
    int rows = height - top;
    if (width > buffer->m_nWidth)
        width = buffer->m_nWidth;
    if (rows > buffer->m_nHeight)
        rows = buffer->m_nHeight;
    if (width <= 0 || rows <= 0 || top < 0)
        return;
    ::GdiFlush();
    if (dc)
    {
        ::BitBlt(dc, left, top, width, rows, buffer->m_hDC, 0, 0, SRCCOPY);
        return;
    }
    if (!toolBar || !::IsWindow(toolBar))
        return;
    CClientDC client(toolBar);
    if (client.m_hDC)
        ::BitBlt(client.m_hDC, left, top, width, rows, buffer->m_hDC, 0, 0, SRCCOPY);
}
