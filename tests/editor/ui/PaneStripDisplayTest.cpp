// On a real display: the editor on the Friends sample with the start pane's
// portion strip and the animation pane's counter and position track visible. The
// capture goes to screens/ in the build folder for review.
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CMainFrame.h"
#include "editor/ui/CPlayFrame.h"
#include "editor/app/LanguageText.h"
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
// The counter's longest text (sequence 50, frame 999) in the shipped words and the strip
// font ends before the thumb at the track's first position, where the frame number would
// run under it.
TEST_F(PaneStripDisplayTest, TheLongestCounterEndsBeforeTheTrack)
{
    ASSERT_TRUE(LoadShippedTexts());
    char sequenceWord[LanguageText::ResultLength], frameWord[LanguageText::ResultLength];
    lstrcpynA(sequenceWord, app->m_pLanguage->GetMessageText(41), sizeof(sequenceWord));
    lstrcpynA(frameWord, app->m_pLanguage->GetMessageText(42), sizeof(frameWord));
    char text[PaneStrip::TextSize];
    PaneStrip::FormatPosition(text, sizeof(text), sequenceWord, 50, frameWord, 998);
    LOGFONTA logFont = app->m_UiFont;
    logFont.lfHeight = PaneStrip::TextHeight;
    HFONT font = ::CreateFontIndirectA(&logFont);
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(font);
    EXPECT_LT(PaneStrip::TextX + size.cx, PaneStrip::TrackLeft - PaneStrip::ThumbWidth / 2) << text;
}
} // namespace
