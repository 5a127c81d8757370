// On a real display: the editor on the Friends sample with the start pane's
// portion strip and the animation pane's counter and position track visible. The
// capture goes to screens/ in the build folder for review.
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CMainFrame.h"
#include "editor/ui/CPlayFrame.h"
#include "editor/app/LanguageText.h"
#include "editor/ui/CDstFrame.h"
#include "editor/ui/CSrcFrame.h"
#include "editor/ui/PaneStrip.h"
#include "tests/editor/ui/FrameDisplay.h"
#include "tests/editor/ui/MainFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
class PaneStripDisplayTest : public uitest::PaneStripFixture
{
protected:
    void PrepareApp() override
    {
        PaneStripFixture::PrepareApp();
        UseRealScreen();
    }

    // The animation strip's counter text in the language table's words.
    void CounterText(char* text, int size, int counter, int position)
    {
        char sequenceWord[LanguageText::ResultLength], frameWord[LanguageText::ResultLength];
        lstrcpynA(sequenceWord, app->m_pLanguage->GetMessageText(41), sizeof(sequenceWord));
        lstrcpynA(frameWord, app->m_pLanguage->GetMessageText(42), sizeof(frameWord));
        PaneStrip::FormatPosition(text, size, sequenceWord, counter, frameWord, position);
    }

    // Where a toolbar's strip stands in a capture of the frame at rc.
    static POINT StripOrigin(HWND bar, int stripLeft, int stripTop, const RECT& rc)
    {
        POINT origin = {0, 0};
        ::ClientToScreen(bar, &origin);
        POINT p = {origin.x - rc.left + stripLeft, origin.y - rc.top + stripTop};
        return p;
    }

    // The columns 0..width-1 of a strip's text rows that hold text (not the gradient under
    // it): how many pixels, and one past the rightmost column with any.
    int TextPixels(const screencapture::ScreenCapture& shot, POINT strip, int stripTop, int height, int width,
                   int* end = nullptr)
    {
        int count = 0;
        if (end)
            *end = 0;
        for (int dy = 3; dy < 17; ++dy)
        {
            COLORREF row = PaneStrip::RowColor(app->m_crToolbarTop, app->m_crToolbarBottom, stripTop + dy, height);
            for (int dx = 0; dx < width; ++dx)
            {
                if (shot.At(strip.x + dx, strip.y + dy) == row)
                    continue;
                ++count;
                if (end && dx + 1 > *end)
                    *end = dx + 1;
            }
        }
        return count;
    }
};

TEST_F(PaneStripDisplayTest, ShowsThePortionCounterAndTrackOnTheSample)
{
    frame->OpenFile(uitest::SamplePath().c_str());
    uitest::ShowFrame(frame, 10, 10, 1000, 720);
    RECT rc;
    const screencapture::ScreenCapture shot = uitest::CaptureFrame(frame, "editor_pane_strips", &rc);

    CPlayToolBar& play = frame->m_pControlWindow->m_pPlayFrame->m_wndToolBar;
    CEditToolBar& src = frame->m_pControlWindow->m_pSrcFrame->m_wndToolBar;
    ASSERT_TRUE(play.m_bTrackShown);
    EXPECT_GT(src.m_nStripWidth, 0);

    // The track's lines and its last tick on the screen.
    POINT origin = {0, 0};
    ::ClientToScreen(play.m_hWnd, &origin);
    int x = origin.x - rc.left + play.m_nStripLeft + play.m_nTrackRight + 3;
    int y = origin.y - rc.top;
    EXPECT_EQ(shot.At(x, y + 8), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(shot.At(x, y + 10), RGB(0xFF, 0xFF, 0xFF));
    int tick = origin.x - rc.left + play.m_nStripLeft + PaneStrip::TickX(play.Track(), play.m_nTickCount - 1);
    if (play.m_fTickSpacing >= PaneStrip::MinTickSpacing)
        EXPECT_EQ(shot.At(tick, y + 15), RGB(0xFF, 0xFF, 0xFF));

    // The start pane's strip carries text over the gradient.
    POINT srcOrigin = {0, 0};
    ::ClientToScreen(src.m_hWnd, &srcOrigin);
    int text = 0;
    for (int dy = 3; dy < 16; ++dy)
    {
        COLORREF row = PaneStrip::RowColor(app->m_crToolbarTop, app->m_crToolbarBottom, dy, src.m_nStripHeight);
        for (int dx = 0; dx < 60 && dx < src.m_nStripWidth; ++dx)
            text += shot.At(srcOrigin.x - rc.left + src.m_nStripLeft + dx, srcOrigin.y - rc.top + dy) != row;
    }
    EXPECT_GT(text, 20);
}
// File > New Project as the screen shows it: the image strips lose the closed project's
// portions, and the counter's text ends where the first frame's text ends.
TEST_F(PaneStripDisplayTest, NewProjectClearsTheStripsOnTheScreen)
{
    frame->OpenFile(uitest::SamplePath().c_str());
    uitest::ShowFrame(frame, 10, 10, 1000, 720);
    CControlWindow* control = frame->m_pControlWindow;
    CEditToolBar* bars[2] = {&control->m_pSrcFrame->m_wndToolBar, &control->m_pDstFrame->m_wndToolBar};
    CPlayToolBar& play = control->m_pPlayFrame->m_wndToolBar;
    RECT rc;
    {
        const screencapture::ScreenCapture shot = uitest::CaptureFrame(frame, "editor_strips_project", &rc);
        for (CEditToolBar* bar : bars)
            ASSERT_GT(TextPixels(shot, StripOrigin(bar->m_hWnd, bar->m_nStripLeft, bar->m_nStripTop, rc),
                                 bar->m_nStripTop, bar->m_nStripHeight, 130),
                      20);
    }
    app->m_Doc.m_bModified = 0;
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(57600, 0), 0);
    displayinput::Pump(1500);
    const screencapture::ScreenCapture shot = uitest::CaptureFrame(frame, "editor_strips_new_project", &rc);
    for (CEditToolBar* bar : bars)
        EXPECT_EQ(TextPixels(shot, StripOrigin(bar->m_hWnd, bar->m_nStripLeft, bar->m_nStripTop, rc),
                             bar->m_nStripTop, bar->m_nStripHeight, 130),
                  0)
            << (bar->m_bStartPane ? "start strip" : "end strip");
    char counter[PaneStrip::TextSize];
    CounterText(counter, sizeof(counter), 1, 0);
    int end = 0;
    const int room = PaneStrip::TrackLeft - PaneStrip::ThumbWidth / 2 - 1;
    EXPECT_GT(TextPixels(shot, StripOrigin(play.m_hWnd, play.m_nStripLeft, 0, rc), 0, play.m_nStripHeight, room, &end),
              20);
    EXPECT_NEAR(end, PaneStrip::TextX + PaneStrip::LabelWidth(counter), 3) << counter;
}

// The counter's longest text (sequence 50, frame 999) in the shipped words and the strip
// font ends before the thumb at the track's first position, where the frame number would
// run under it.
TEST_F(PaneStripDisplayTest, TheLongestCounterEndsBeforeTheTrack)
{
    ASSERT_TRUE(LoadShippedTexts());
    char text[PaneStrip::TextSize];
    CounterText(text, sizeof(text), 50, 998);
    EXPECT_LT(PaneStrip::TextX + PaneStrip::LabelWidth(text), PaneStrip::TrackLeft - PaneStrip::ThumbWidth / 2)
        << text;
}

// A new user's first screen: the sample in the default 800 x 600 window with the shipped
// texts. Each strip shows its whole text (the image panes' portions, on the second row of
// their toolbars in panes this narrow; the animation pane's counter before its track), and
// the hold boxes, as wide as their texts, still show their longest item whole.
class DefaultSizeStripDisplayTest : public PaneStripDisplayTest
{
protected:
    void PrepareApp() override
    {
        PaneStripDisplayTest::PrepareApp();
        ASSERT_TRUE(LoadShippedTexts());
    }

    // A text's width in a window's font.
    static int TextWidth(HWND window, const char* text)
    {
        HDC dc = ::GetDC(window);
        HGDIOBJ old = ::SelectObject(dc, (HFONT)::SendMessageA(window, WM_GETFONT, 0, 0));
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
        ::SelectObject(dc, old);
        ::ReleaseDC(window, dc);
        return size.cx;
    }
};

TEST_F(DefaultSizeStripDisplayTest, EveryStripTextIsWholeAtTheDefaultSize)
{
    frame->OpenFile(uitest::SamplePath().c_str());
    uitest::ShowFrame(frame, 10, 10, 800, 600);
    RECT rc;
    uitest::CaptureFrame(frame, "editor_default_strips", &rc);
    CControlWindow* control = frame->m_pControlWindow;

    CImageFrame* panes[2] = {control->m_pSrcFrame, control->m_pDstFrame};
    for (CImageFrame* pane : panes)
    {
        CEditToolBar& bar = pane->m_wndToolBar;
        char text[PaneStrip::TextSize];
        ASSERT_TRUE(CEditToolBar::InfoText(app->m_Doc, bar.m_bStartPane != 0, text, sizeof(text)));
        EXPECT_LE(PaneStrip::TextX + PaneStrip::LabelWidth(text), bar.m_nStripWidth)
            << (bar.m_bStartPane ? "start strip " : "end strip ") << text;

        // The longest hold item in the box's edit field, inside its margins.
        COMBOBOXINFO info = {sizeof(info)};
        ASSERT_TRUE(::GetComboBoxInfo(pane->m_cbHold.m_hWnd, &info));
        RECT edit;
        ::GetClientRect(info.hwndItem, &edit);
        const DWORD margins = (DWORD)::SendMessageA(info.hwndItem, EM_GETMARGINS, 0, 0);
        const int room = edit.right - LOWORD(margins) - HIWORD(margins);
        for (int i = 0; i < pane->m_cbHold.GetCount(); ++i)
        {
            char item[128] = "";
            pane->m_cbHold.GetLBText(i, item);
            EXPECT_LE(TextWidth(pane->m_cbHold.m_hWnd, item), room) << item;
        }
    }

    CPlayToolBar& play = control->m_pPlayFrame->m_wndToolBar;
    char counter[PaneStrip::TextSize];
    CounterText(counter, sizeof(counter), play.m_nCounter, play.m_nPosition);
    const int end = play.m_bTrackShown ? PaneStrip::TrackLeft - PaneStrip::ThumbWidth / 2 : play.m_nStripWidth;
    EXPECT_LE(PaneStrip::TextX + PaneStrip::LabelWidth(counter), end) << counter;
}
} // namespace
