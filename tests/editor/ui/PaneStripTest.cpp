// The strips of the pane toolbars: track and tick geometry, the hit test, the
// background and text colours, the strip texts, both strips painted through the
// toolbar's own custom draw, and the position track driving the preview.
#include "editor/ui/CCursorSeam.h"
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CDstFrame.h"
#include "editor/ui/CEditToolBar.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CMainFrame.h"
#include "editor/ui/CPlayFrame.h"
#include "editor/ui/CPlayToolBar.h"
#include "editor/ui/CSrcFrame.h"
#include "editor/ui/PaneStrip.h"
#include "engine/CDib24.h"
#include "engine/Sequence.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "tests/support/DibCanvas.h"
#include "toolkit/skins/COXCoolToolBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// ---------------------------------------------------------------------------
// Pure computations.

TEST(PaneStripGeometryTest, TrackFollowsTheStripWidthAndHidesBelowTwentyPixels)
{
    struct Case
    {
        int width, ticks;
        bool shown;
        int right, length;
        double spacing;
    };
    const Case cases[] = {
        {390, 25, true, 375, 240, 10.0},
        {170, 25, true, 155, 20, 20.0 / 24.0},
        {169, 25, false, 154, 19, 19.0 / 24.0},
        {-40, 25, false, -55, -190, -190.0 / 24.0},
        {300, 2, true, 285, 150, 150.0},
        {300, 1, true, 285, 150, 0.0},    // one frame: nothing to space
        {300, 0, true, 285, 150, 0.0},
    };
    for (const Case& c : cases)
    {
        StripTrack t = PaneStrip::Track(c.width, c.ticks);
        EXPECT_EQ(t.shown, c.shown) << c.width;
        EXPECT_EQ(t.left, 135) << c.width;
        EXPECT_EQ(t.right, c.right) << c.width;
        EXPECT_EQ(t.length, c.length) << c.width;
        EXPECT_DOUBLE_EQ(t.spacing, c.spacing) << c.width << " " << c.ticks;
    }
}

TEST(PaneStripGeometryTest, HitTestGivesTheNearestTickInsideTheTrack)
{
    StripTrack t = PaneStrip::Track(390, 25);   // spacing 10 from 135 to 375
    struct Case
    {
        int x, tick;
    };
    const Case cases[] = {
        {135 + 16, 2},   // 16 pixels right of the track start
        {135, -1},       // the track's own ends take no clicks
        {136, 0},
        {140, 0},        // halfway belongs to the tick before
        {141, 1},
        {374, 24},       // past the last boundary: the last tick
        {375, -1},
        {20, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaneStrip::HitTest(t, c.x), c.tick) << c.x;

    StripTrack narrow = PaneStrip::Track(169, 25);
    EXPECT_EQ(PaneStrip::HitTest(narrow, 140), -1);
    StripTrack single = PaneStrip::Track(390, 1);
    EXPECT_EQ(PaneStrip::HitTest(single, 300), 0);
    StripTrack none = PaneStrip::Track(390, 0);
    EXPECT_EQ(PaneStrip::HitTest(none, 300), -1);

    EXPECT_EQ(PaneStrip::TickX(t, 3), 165);
    EXPECT_EQ(PaneStrip::ThumbX(t, 2), 145);
    StripTrack odd = PaneStrip::Track(400, 25);   // spacing 250/24
    EXPECT_EQ(PaneStrip::TickX(odd, 7), 135 + 72);
    EXPECT_EQ(PaneStrip::ThumbX(odd, 7), 72 + 135 - 10);

    EXPECT_EQ(PaneStrip::ClampPosition(30, 25), 24);
    EXPECT_EQ(PaneStrip::ClampPosition(7, 25), 7);
    EXPECT_EQ(PaneStrip::ClampPosition(-3, 25), 0);
    EXPECT_EQ(PaneStrip::ClampPosition(4, 0), 0);
}

TEST(PaneStripColorTest, RowsFollowTheToolbarGradientTruncatedTowardsZero)
{
    struct Case
    {
        COLORREF top, bottom;
        int y, height;
        COLORREF row;
    };
    const Case cases[] = {
        {RGB(10, 20, 30), RGB(110, 220, 70), 0, 25, RGB(10, 20, 30)},
        // 100 * 4 / 29 = 13, 200 * 4 / 29 = 27, 40 * 4 / 29 = 5
        {RGB(10, 20, 30), RGB(110, 220, 70), 1, 25, RGB(23, 47, 35)},
        // Falling channels: 200 - 400 / 29 is 187, not 186.
        {RGB(200, 200, 200), RGB(100, 100, 100), 1, 25, RGB(187, 187, 187)},
        {RGB(0, 0, 0), RGB(255, 255, 255), 25, 25, RGB(246, 246, 246)},
        {RGB(0, 0, 0), RGB(0, 0, 0), 7, 25, RGB(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaneStrip::RowColor(c.top, c.bottom, c.y, c.height), c.row) << c.y;
}

TEST(PaneStripColorTest, DarkGradientsTakeWhiteText)
{
    EXPECT_EQ(PaneStrip::TextColor(0, 0), RGB(255, 255, 255));   // before the first paint
    EXPECT_EQ(PaneStrip::TextColor(RGB(40, 40, 40), RGB(45, 45, 45)), RGB(255, 255, 255));   // 255
    EXPECT_EQ(PaneStrip::TextColor(RGB(40, 40, 40), RGB(45, 45, 46)), RGB(0, 0, 0));         // 256
    EXPECT_EQ(PaneStrip::TextColor(RGB(221, 236, 254), RGB(129, 169, 226)), RGB(0, 0, 0));
}

TEST(PaneStripTextTest, TextsAreFormattedWithinTheirBuffers)
{
    char text[PaneStrip::TextSize];
    PaneStrip::FormatPortion(text, sizeof(text), 640, 480, PortionRect{0.25f, 0.25f, 0.75f, 0.75f});
    EXPECT_STREQ(text, "( 160, 120, 320 x 240 )");
    PaneStrip::FormatPortion(text, sizeof(text), 640, 480, PortionRect{0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_STREQ(text, "( 0, 0, 640 x 480 )");
    PaneStrip::FormatPosition(text, sizeof(text), "Sequence", 2, "Frame", 0);
    EXPECT_STREQ(text, "( Sequence 2, Frame 1 )");

    // A language file's long word is cut, not written past the buffer.
    std::string longWord(400, 'w');
    char small[24];
    memset(small, 'x', sizeof(small));
    PaneStrip::FormatPosition(small, 20, longWord.c_str(), 1, "Frame", 1);
    EXPECT_EQ(strlen(small), 19u);
    EXPECT_EQ(small[20], 'x');
}

// ---------------------------------------------------------------------------
// The strips in the editor's windows.

// Records what the track asks of the cursor.
class CursorRecorder : public CCursorSeam
{
public:
    BOOL ClipCursor(const RECT* rect) override
    {
        clips.push_back(rect ? *rect : RECT{-1, -1, -1, -1});
        released = rect == nullptr;
        return TRUE;
    }
    std::vector<RECT> clips;
    bool released = false;
};

class PaneStripTest : public uitest::PaneStripFixture
{
protected:
    void PrepareApp() override
    {
        previousCursorSeam = CCursorSeam::Install(&cursor);
        PaneStripFixture::PrepareApp();
    }

    void SetUp() override
    {
        PaneStripFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A 640 x 480 start picture with a portion in its middle, 25 frames.
        ASSERT_EQ(AddPatternImage(640, 480, 3), 0);
        Sequence* seq = Doc().GetCurrentSequence();
        ASSERT_NE(seq, nullptr);
        seq->m_nStartImage = 0;
        seq->m_rcStartPortion = {0.25f, 0.25f, 0.75f, 0.75f};
        seq->m_nFrames = 25;
        Doc().m_bPlayAll = 0;
    }

    void TearDown() override
    {
        PaneStripFixture::TearDown();
        CCursorSeam::Install(previousCursorSeam);
    }

    CPlayToolBar& PlayBar() { return frame->m_pControlWindow->m_pPlayFrame->m_wndToolBar; }
    CMView* View() { return frame->AnimationView(); }

    // The toolbar's client area widened (or narrowed) and painted by its own custom draw into a DIB.
    std::unique_ptr<testsupport::DibCanvas> Print(COXCoolToolBar& bar, int clientWidth)
    {
        RECT window, client;
        ::GetWindowRect(bar.m_hWnd, &window);
        ::GetClientRect(bar.m_hWnd, &client);
        int border = window.right - window.left - client.right;
        ::SetWindowPos(bar.m_hWnd, NULL, 0, 0, clientWidth + border, window.bottom - window.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::GetClientRect(bar.m_hWnd, &client);
        std::unique_ptr<testsupport::DibCanvas> canvas(new testsupport::DibCanvas(client.right, client.bottom));
        bar.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas->m_dc.m_hDC, PRF_CLIENT | PRF_ERASEBKGND);
        return canvas;
    }

    // A click at tick k of the laid-out track, in toolbar client coordinates.
    int TickPoint(int k)
    {
        return PlayBar().m_nStripLeft + PaneStrip::TickX(PlayBar().Track(), k) + 1;
    }

    void Send(UINT message, WPARAM wParam, int x)
    {
        PlayBar().SendMessage(message, wParam, MAKELPARAM(x, 14));
    }

    // Pixels of rows 2..16 of the strip's first 140 columns that differ from the gradient.
    // Text in the strip at (left, top) of a toolbar height rows high.
    int TextPixels(const testsupport::DibCanvas& canvas, int left, int height, int top = 0)
    {
        int count = 0;
        for (int y = top + 2; y < top + 17; ++y)
        {
            COLORREF row = PaneStrip::RowColor(app->m_crToolbarTop, app->m_crToolbarBottom, y, height);
            for (int x = left; x < left + 130 && x < canvas.m_w; ++x)
                count += canvas.At(x, y) != row ? 1 : 0;
        }
        return count;
    }

    // Pixels of the text rows of what an image strip last painted that differ from the
    // gradient under them.
    int PaintedText(const CEditToolBar& bar)
    {
        ::GdiFlush();
        int count = 0;
        for (int y = 2; y < 17; ++y)
        {
            COLORREF row = PaneStrip::RowColor(app->m_crToolbarTop, app->m_crToolbarBottom, y + bar.m_nStripTop,
                                               bar.m_nStripHeight);
            for (int x = 0; x < 130 && x < bar.m_nStripWidth; ++x)
            {
                const BYTE* p = bar.m_pStripBuffer->GetPixelAddress(x, y);
                count += RGB(p[2], p[1], p[0]) != row ? 1 : 0;
            }
        }
        return count;
    }

    // The paints the editor asked for, and no others.
    void PaintPending() { ::RedrawWindow(frame->m_hWnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN); }

    CursorRecorder cursor;
    CCursorSeam* previousCursorSeam = nullptr;
};

TEST_F(PaneStripTest, PositionStripShowsGradientTrackTicksAndThumb)
{
    ASSERT_NE(thumb, (HBITMAP)NULL);
    CPlayToolBar& bar = PlayBar();
    app->m_crToolbarTop = app->m_crToolbarBottom = 0;
    bar.SetTickCount(25);
    bar.PaintPositionStrip(NULL, 1, 12);
    auto canvas = Print(bar, 760);
    // The 2003 skin painted first and handed its gradient to the strip.
    COLORREF top = app->m_crToolbarTop, bottom = app->m_crToolbarBottom;
    ASSERT_NE(top, 0u);
    ASSERT_TRUE(bar.m_bTrackShown);
    int left = bar.m_nStripLeft;
    int height = bar.m_nStripHeight;
    StripTrack track = bar.Track();
    EXPECT_EQ(bar.m_nStripWidth, canvas->m_w - left - 5);
    EXPECT_EQ(track.right, bar.m_nStripWidth - 15);
    EXPECT_DOUBLE_EQ(track.spacing, (bar.m_nStripWidth - 150) / 24.0);

    // Gradient rows between the text and the track.
    for (int y = 0; y < 25 && y < height; ++y)
        EXPECT_EQ(canvas->At(left + 127, y), PaneStrip::RowColor(top, bottom, y, height)) << y;
    // The three track lines past the track's right end.
    EXPECT_EQ(canvas->At(left + track.right + 3, 8), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(canvas->At(left + track.right + 6, 9), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(canvas->At(left + track.right + 3, 10), RGB(0xFF, 0xFF, 0xFF));
    // The last tick: white, then light grey.
    int tick = left + PaneStrip::TickX(track, 24);
    EXPECT_EQ(canvas->At(tick, 15), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(canvas->At(tick + 1, 15), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(canvas->At(tick + 3, 15), PaneStrip::RowColor(top, bottom, 15, height));
    // The thumb at position 12: its body, and the background through its magenta corner.
    int thumbX = left + PaneStrip::ThumbX(track, 12);
    HDC memory = ::CreateCompatibleDC(NULL);
    HGDIOBJ old = ::SelectObject(memory, thumb);
    COLORREF body = ::GetPixel(memory, 10, 3);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    EXPECT_NE(body, RGB(255, 0, 255));
    EXPECT_EQ(canvas->At(thumbX + 10, 4 + 3), body);
    EXPECT_EQ(canvas->At(thumbX, 4), PaneStrip::RowColor(top, bottom, 4, height));
    char text[PaneStrip::TextSize];
    CPlayToolBar::PositionText(text, sizeof(text), 2, 4);
    EXPECT_STREQ(text, "( m41 2, m42 5 )");
    // The counter text on the light 2003 gradient.
    EXPECT_GT(TextPixels(*canvas, left, height), 20);
}

TEST_F(PaneStripTest, NarrowAnimationStripShowsTheTextButNoTrackAndIgnoresClicks)
{
    CPlayToolBar& bar = PlayBar();
    int narrow = PaneStrip::StripLeft(bar.m_hWnd) + 5 + 169;   // a 19-pixel track
    auto canvas = Print(bar, narrow);
    ASSERT_EQ(canvas->m_w, narrow);
    EXPECT_FALSE(bar.m_bTrackShown);
    EXPECT_GT(TextPixels(*canvas, bar.m_nStripLeft, bar.m_nStripHeight), 20);
    EXPECT_EQ(canvas->At(bar.m_nStripLeft + 145, 8),
              PaneStrip::RowColor(app->m_crToolbarTop, app->m_crToolbarBottom, 8, bar.m_nStripHeight));

    View()->Play();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, bar.m_nStripLeft + 145);
    EXPECT_TRUE(View()->m_Player.m_bPlaying);
    EXPECT_FALSE(bar.m_bTrackDrag);
    EXPECT_TRUE(cursor.clips.empty());
}

TEST_F(PaneStripTest, TrackClickStopsPlaybackAndDragMovesThePreview)
{
    CPlayToolBar& bar = PlayBar();
    Print(bar, 760);
    ASSERT_TRUE(bar.m_bTrackShown);
    View()->Play();
    View()->m_Player.m_nFrame = 20;

    Send(WM_LBUTTONDOWN, MK_LBUTTON, TickPoint(7));
    EXPECT_FALSE(View()->m_Player.m_bPlaying);
    EXPECT_EQ(View()->m_Player.m_nFrame, 7);
    EXPECT_TRUE(bar.m_bTrackDrag);
    ASSERT_EQ(cursor.clips.size(), 1u);
    RECT window;
    ::GetWindowRect(bar.m_hWnd, &window);
    EXPECT_TRUE(::EqualRect(&cursor.clips[0], &window));

    Send(WM_MOUSEMOVE, MK_LBUTTON, TickPoint(11));
    EXPECT_EQ(View()->m_Player.m_nFrame, 11);
    Send(WM_MOUSEMOVE, MK_LBUTTON, bar.m_nStripLeft + 20);   // over the text: no position
    EXPECT_EQ(View()->m_Player.m_nFrame, 11);
    EXPECT_TRUE(bar.m_bTrackDrag);

    Send(WM_LBUTTONUP, 0, TickPoint(11));
    EXPECT_FALSE(bar.m_bTrackDrag);
    EXPECT_TRUE(cursor.released);
    ASSERT_EQ(cursor.clips.size(), 2u);
    Send(WM_MOUSEMOVE, MK_LBUTTON, TickPoint(3));   // no drag any more
    EXPECT_EQ(View()->m_Player.m_nFrame, 11);
}

TEST_F(PaneStripTest, DragEndsWhenTheReleaseIsLostOrTheModeIsCancelled)
{
    CPlayToolBar& bar = PlayBar();
    Print(bar, 760);
    struct Case
    {
        UINT message;
        WPARAM wParam;
        const char* name;
    };
    const Case cases[] = {
        {WM_MOUSEMOVE, 0, "move without the button"},
        {WM_CANCELMODE, 0, "cancel mode"},
        {WM_CAPTURECHANGED, 0, "capture changed"},
        {WM_KILLFOCUS, 0, "focus lost"},
    };
    for (const Case& c : cases)
    {
        cursor.clips.clear();
        cursor.released = false;
        Send(WM_LBUTTONDOWN, MK_LBUTTON, TickPoint(5));
        ASSERT_TRUE(bar.m_bTrackDrag) << c.name;
        Send(c.message, c.wParam, TickPoint(9));
        EXPECT_FALSE(bar.m_bTrackDrag) << c.name;
        EXPECT_TRUE(cursor.released) << c.name;
        EXPECT_EQ(View()->m_Player.m_nFrame, 5) << c.name;
    }
}

TEST_F(PaneStripTest, ClickBeyondTheShownSequenceLandsOnItsLastFrame)
{
    // The preview shows a 5-frame sequence while the track still counts the
    // current sequence's 25 ticks.
    app->AddSequence(SequenceMorphing, false);
    Doc().m_nCurrentSequence = 0;
    Doc().m_pSequences[1]->m_nFrames = 5;
    CPlayToolBar& bar = PlayBar();
    Print(bar, 760);
    View()->m_Player.m_nSequence = 1;
    View()->m_Player.m_nFrame = 1;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, TickPoint(20));
    EXPECT_EQ(View()->m_Player.m_nFrame, 4);
    Send(WM_LBUTTONUP, 0, TickPoint(20));
}

TEST_F(PaneStripTest, InfoStripShowsThePortionOfThePanesPicture)
{
    char text[PaneStrip::TextSize];
    ASSERT_TRUE(CEditToolBar::InfoText(Doc(), true, text, sizeof(text)));
    EXPECT_STREQ(text, "( 160, 120, 320 x 240 )");
    // A morphing sequence without an end picture: nothing on the end pane.
    EXPECT_FALSE(CEditToolBar::InfoText(Doc(), false, text, sizeof(text)));
    // Warping: the end portion over the start picture.
    Sequence* seq = Doc().GetCurrentSequence();
    seq->m_nType = SequenceWarping;
    seq->m_rcEndPortion = {0.0f, 0.5f, 0.5f, 1.0f};
    ASSERT_TRUE(CEditToolBar::InfoText(Doc(), false, text, sizeof(text)));
    EXPECT_STREQ(text, "( 0, 240, 320 x 240 )");
    seq->m_nType = SequenceMorphing;

    CEditToolBar& src = frame->m_pControlWindow->m_pSrcFrame->m_wndToolBar;
    CEditToolBar& dst = frame->m_pControlWindow->m_pDstFrame->m_wndToolBar;
    auto shown = Print(src, 760);
    auto empty = Print(dst, 760);
    COLORREF top = app->m_crToolbarTop, bottom = app->m_crToolbarBottom;
    EXPECT_EQ(src.m_nStripWidth, shown->m_w - src.m_nStripLeft);
    // The strip stands on the row of the last button, the second one in a pane this narrow,
    // over the toolbar's own gradient.
    EXPECT_GT(src.m_nStripTop, 0);
    for (int y = src.m_nStripTop; y < src.m_nStripTop + 25 && y < src.m_nStripHeight; ++y)
        EXPECT_EQ(shown->At(src.m_nStripLeft + 200, y), PaneStrip::RowColor(top, bottom, y, src.m_nStripHeight))
            << y;
    EXPECT_GT(TextPixels(*shown, src.m_nStripLeft, src.m_nStripHeight, src.m_nStripTop), 20);
    EXPECT_EQ(TextPixels(*empty, dst.m_nStripLeft, dst.m_nStripHeight, dst.m_nStripTop), 0);
}

// File > New Project leaves nothing of the closed project in the panes, on the paints the
// command itself brings and after F6 and F5: the image strips go blank with their
// pictures, the counter comes back to the first frame, as a fresh start shows it, and no
// view keeps a scroll bar.
TEST_F(PaneStripTest, NewProjectLeavesNothingOfTheClosedProjectInThePanes)
{
    frame->OpenProject(uitest::SamplePath().c_str());
    frame->ShowWindow(SW_SHOW);
    frame->SendMessage(WM_TIMER, CMainFrame::BlinkTimerId, 0);
    PaintPending();
    CEditToolBar* bars[2] = {&frame->m_pControlWindow->m_pSrcFrame->m_wndToolBar,
                             &frame->m_pControlWindow->m_pDstFrame->m_wndToolBar};
    for (CEditToolBar* bar : bars)
        ASSERT_GT(PaintedText(*bar), 20) << (bar->m_bStartPane ? "start" : "end");
    ASSERT_EQ(PlayBar().m_nPosition, Doc().GetSequence(0)->m_nFrames / 2);
    const int freshCounter = 1, freshPosition = 0;
    // The start picture zoomed in and the animation taller than its pane: both scroll.
    for (int i = 0; i < 3; ++i)
        frame->StartView()->ZoomStep(true);
    PaintPending();
    auto scrolls = [](CWnd* view) {
        return (::GetWindowLongA(view->m_hWnd, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) != 0;
    };
    ASSERT_TRUE(scrolls(frame->StartView()));
    ASSERT_TRUE(scrolls(View()));

    Doc().m_bModified = 0;
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(57600, 0), 0);
    PaintPending();
    for (CEditToolBar* bar : bars)
        EXPECT_EQ(PaintedText(*bar), 0) << (bar->m_bStartPane ? "start" : "end");
    EXPECT_EQ(PlayBar().m_nCounter, freshCounter);
    EXPECT_EQ(PlayBar().m_nPosition, freshPosition);
    EXPECT_FALSE(scrolls(frame->StartView()));
    EXPECT_FALSE(scrolls(View()));

    for (UINT mode : {33090u, 33089u})
    {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(mode, 0), 0);
        PaintPending();
    }
    for (CEditToolBar* bar : bars)
        EXPECT_EQ(PaintedText(*bar), 0) << (bar->m_bStartPane ? "start" : "end");
    EXPECT_EQ(PlayBar().m_nPosition, freshPosition);

    // A picture brings the preview back, on its middle frame.
    ASSERT_EQ(AddPatternImage(64, 48, 5), 0);
    Doc().GetCurrentSequence()->m_nStartImage = 0;
    frame->UpdateAll(true);
    PaintPending();
    EXPECT_GT(PaintedText(*bars[0]), 20);
    EXPECT_EQ(PlayBar().m_nPosition, Doc().GetSequence(0)->m_nFrames / 2);
}

TEST(PaneStripBufferTest, StripsWithoutPixelMemoryDrawNothing)
{
    g_pfnRefusePixelAllocation = [](int) { return true; };
    CPlayToolBar play;
    CEditToolBar edit;
    g_pfnRefusePixelAllocation = nullptr;
    ASSERT_EQ(play.m_pStripBuffer->m_pBits, nullptr);
    ASSERT_EQ(edit.m_pStripBuffer->m_pBits, nullptr);
    EXPECT_EQ(play.m_nTickCount, 25);
    EXPECT_EQ(play.m_nCounter, 1);
    EXPECT_EQ(play.m_nPosition, 0);
    EXPECT_FALSE(play.m_bTrackDrag);

    testsupport::DibCanvas canvas(400, 25);
    ::PatBlt(canvas.m_dc.m_hDC, 0, 0, 400, 25, WHITENESS);
    play.m_nStripLeft = edit.m_nStripLeft = 10;
    play.m_nStripWidth = edit.m_nStripWidth = 380;
    play.m_nStripHeight = edit.m_nStripHeight = 24;
    play.m_bTrackShown = 1;
    play.PaintPositionStrip(canvas.m_dc.m_hDC, 3, 4);
    edit.PaintInfoStrip(canvas.m_dc.m_hDC);
    EXPECT_EQ(play.m_nCounter, 3);
    EXPECT_EQ(play.m_nPosition, 4);
    for (DWORD pixel : canvas.Pixels())
        ASSERT_EQ(pixel & 0xFFFFFF, 0xFFFFFFu);
}
} // namespace
