/*
 * Checks the player's layout arithmetic, its playback cursor and the toolbar that uses both. Plain
 * tests call the layout functions with numbers alone. The document tests build sequences of given
 * lengths and let the app derive its totals from them, which the seek and slider functions then
 * take as input. The button tests add a main frame without windows and press toolbar items, so one
 * click runs from hit test to handler to the controller's sequence and frame. Many expected values
 * sit on either side of a limit, so a change in rounding or in an edge shows up here.
 */
#include "PlayerTestSupport.h"

#include "engine/Sequence.h"
#include "player/CMainFrame.h"
#include "player/CPlayerView.h"
#include "player/CVQToolBar.h"
#include "player/PlayerLayout.h"

using namespace playertest;

namespace
{
// A document of sequences with the given frame counts (no pictures).
class PlayerDocumentTest : public PlayerAppFixture
{
protected:
    // Replaces whatever an earlier call built, so one test can try several documents. The app's
    // totals are derived last, because they depend on the sequences, the play all flag and the
    // current sequence set before.
    void Sequences(std::initializer_list<int> frames, int playAll, int current = 0)
    {
        Doc().FreeContents();
        for (int f : frames)
        {
            Sequence* s = new Sequence;
            s->m_nFrames = f;
            Doc().m_pSequences[Doc().m_nSequences++] = s;
        }
        Doc().m_bPlayAll = playAll;
        Doc().m_nCurrentSequence = current;
        app->DerivePlaybackState();
    }
};
} // namespace

TEST(PlayerLayoutTest, PictureIsFittedAtItsAspectAndCentredAboveTheToolbar)
{
    struct Case
    {
        const char* name;
        int cw, ch;
        PicturePlacement want;
    };
    // The margin is 10 pixels on each side and the toolbar takes 49 below. In a 400 x 379 window
    // that leaves 380 x 310: at full width the picture is 380 * 120 / 160 = 285 high, and y is
    // (379 - 49 - 285) / 2 = 22. In the wide window 189 - 49 - 20 = 120 is the height, so the
    // width is 160 and x is (1000 - 160) / 2 = 420.
    const Case cases[] = {
        {"120 / 310 is below 160 / 380: the width limits", 400, 379, {10, 22, 380, 285}},
        {"a tall window: the width limits, centred vertically", 220, 600, {10, (600 - 150 - 49) / 2, 200, 150}},
        {"a wide window: the height limits", 1000, 189, {420, 10, 160, 120}},
    };
    for (const Case& c : cases)
    {
        PicturePlacement p = FitPicture(c.cw, c.ch, 160, 120);
        EXPECT_EQ(p.x, c.want.x) << c.name;
        EXPECT_EQ(p.y, c.want.y) << c.name;
        EXPECT_EQ(p.width, c.want.width) << c.name;
        EXPECT_EQ(p.height, c.want.height) << c.name;
        EXPECT_TRUE(IsPictureShown(p)) << c.name;
    }
}

TEST(PlayerLayoutTest, PictureAreaBelowTenPixelsIsHidden)
{
    // The height lost to toolbar and margins is 69, so 78 leaves 9 and 79 leaves 10. Across, only
    // the margins count: 29 - 20 = 9.
    EXPECT_FALSE(IsPictureShown(FitPicture(400, 78, 160, 120)));   // 9 pixels high
    EXPECT_TRUE(IsPictureShown(FitPicture(400, 79, 160, 120)));    // 10
    EXPECT_FALSE(IsPictureShown(FitPicture(29, 500, 160, 120)));   // 9 wide
    EXPECT_FALSE(IsPictureShown(FitPicture(0, 0, 160, 120)));
    EXPECT_FALSE(IsPictureShown(FitPicture(20, 500, 160, 120)));   // no width at all
    EXPECT_FALSE(IsPictureShown(FitPicture(10, 500, 160, 120)));   // less than none
}

TEST(PlayerLayoutTest, SpeedSliderMapsTwoPercentPerFrameAndTheTimerNeverStops)
{
    EXPECT_FLOAT_EQ(SliderValueFromSpeed(24), 48.0f);
    EXPECT_EQ(SpeedFromSliderValue(100.0f), 50);
    EXPECT_EQ(SpeedFromSliderValue(0.0f), 0);
    // The half is cut, not rounded: 47.9 / 2 = 23.95 gives 23.
    EXPECT_EQ(SpeedFromSliderValue(47.9f), 23);
    int fps = 0;
    // A rate of 0 is raised to 1 through the pointer, so the caller's own value changes too and
    // the division 500 / fps is defined.
    EXPECT_EQ(PlaybackTimerPeriod(&fps), 500u);
    EXPECT_EQ(fps, 1);
    fps = 24;
    // 500 / 24 = 20.8, cut to 20. A huge rate ends at a period of 0.
    EXPECT_EQ(PlaybackTimerPeriod(&fps), 20u);
    fps = 2000000000;
    EXPECT_EQ(PlaybackTimerPeriod(&fps), 0u);
}

TEST(PlayerLayoutTest, SliderValueFollowsTheMouseWithinTheTrack)
{
    EXPECT_FLOAT_EQ(SliderValueFromMouse(191, 191, 200), 0.0f);
    // 100 pixels into a track of 200 is 50 %. Positions beyond either end are held at 0 and 100.
    EXPECT_FLOAT_EQ(SliderValueFromMouse(291, 191, 200), 50.0f);
    EXPECT_FLOAT_EQ(SliderValueFromMouse(900, 191, 200), 100.0f);
    EXPECT_FLOAT_EQ(SliderValueFromMouse(-50, 191, 200), 0.0f);
    // A track squeezed to nothing divides by one, not by zero.
    EXPECT_FLOAT_EQ(SliderValueFromMouse(195, 191, 0), 100.0f);
    EXPECT_FLOAT_EQ(SliderValueFromMouse(195, 191, -40), 100.0f);
    // The products are taken in double with the float 0.01: an exact product lands
    // just below its integer, as 100 % of a track stays one pixel short of its end.
    EXPECT_EQ(SliderBarLength(200, 50.0f), 99);
    // 200 * 100 with the float 0.01 is 199.999996, cut to 199.
    EXPECT_EQ(SliderBarLength(200, 100.0f), 199);
    EXPECT_EQ(SliderBarLength(200, 50.5f), 100);
    // The limit applies to the finished length, not to the percentage, so a value above 100 fills
    // all 200 pixels, one more than 100 % does.
    EXPECT_EQ(SliderBarLength(200, 250.0f), 200);
    EXPECT_EQ(SliderBarLength(200, -3.0f), 0);
    EXPECT_EQ(SliderBarLength(-5, 50.0f), 0);
}

TEST(PlayerLayoutTest, PositionSliderOfOneFrameStaysAtItsStart)
{
    // The divisor is the last frame's number, 30 - 1 = 29, so the last frame sits at 100 %. Totals
    // of 1 and 0 would make it zero or negative and give 0 instead; frame 40 of 30 is held at 100.
    EXPECT_FLOAT_EQ(PositionSliderValue(15, 30), 15.0f * 100.0f / 29.0f);
    EXPECT_FLOAT_EQ(PositionSliderValue(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(PositionSliderValue(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(PositionSliderValue(40, 30), 100.0f);
}

TEST_F(PlayerDocumentTest, TotalFramesSpanAllSequencesOnlyWithPlayAll)
{
    Sequences({10, 20, 30}, 1);
    EXPECT_EQ(app->m_nTotalFrames, 60);
    Sequences({10, 40, 30}, 0, 1);
    // Only sequence 1, the current one, counts here.
    EXPECT_EQ(app->m_nTotalFrames, 40);
}

TEST_F(PlayerDocumentTest, AbsoluteFrameCountsTheSequencesBeforeWithPlayAll)
{
    Sequences({10, 20}, 1);
    int a = AbsoluteFrame(Doc(), 1, 5);
    // The 10 frames of sequence 0 come before frame 5 of sequence 1. Without play all the same
    // cursor is simply frame 5.
    EXPECT_EQ(a, 15);
    EXPECT_FLOAT_EQ(PositionSliderValue(a, app->m_nTotalFrames), 15.0f * 100.0f / 29.0f);
    Sequences({10, 20}, 0);
    EXPECT_EQ(AbsoluteFrame(Doc(), 1, 5), 5);
}

TEST_F(PlayerDocumentTest, SeekStaysInsideTheSequencesAndFrames)
{
    // The cursor starts away from both ends, so each seek below has to set sequence and frame. At
    // 100 % the product lands just under 60, giving frame 59 of all: less 10 and 20, that is frame
    // 29 of sequence 2.
    Sequences({10, 20, 30}, 1);
    int seq = 2, frame = 7;
    SeekCursor(Doc(), app->m_nTotalFrames, 100.0f, &seq, &frame);
    EXPECT_EQ(seq, 2);
    EXPECT_EQ(frame, 29);
    SeekCursor(Doc(), app->m_nTotalFrames, 0.0f, &seq, &frame);
    EXPECT_EQ(seq, 0);
    EXPECT_EQ(frame, 0);
    // 25 % of 60 frames is 14.99999... in double with the float 0.01: frame 14 of all.
    SeekCursor(Doc(), app->m_nTotalFrames, 25.0f, &seq, &frame);
    // Frame 14 of all, less the 10 of sequence 0, is frame 4 of sequence 1.
    EXPECT_EQ(seq, 1);
    EXPECT_EQ(frame, 4);
    SeekCursor(Doc(), app->m_nTotalFrames, 26.0f, &seq, &frame);   // 15.6: frame 15
    EXPECT_EQ(seq, 1);
    EXPECT_EQ(frame, 5);

    // Without play all the slider spans the current sequence; stepping may have moved
    // the cursor into a shorter one, where a seek stops at its last frame.
    Sequences({40, 5}, 0, 0);
    // The total is the 40 frames of sequence 0, so 80 % asks for frame 31. Sequence 1 has only 5
    // frames, so the seek stops at frame 4 and leaves the sequence alone.
    seq = 1;
    SeekCursor(Doc(), app->m_nTotalFrames, 80.0f, &seq, &frame);
    EXPECT_EQ(seq, 1);
    EXPECT_EQ(frame, 4);
    // Half of 100 frames is frame 49, as all of them is frame 99.
    Sequences({100}, 1);
    SeekCursor(Doc(), app->m_nTotalFrames, 50.0f, &seq, &frame);
    EXPECT_EQ(frame, 49);
    SeekCursor(Doc(), app->m_nTotalFrames, 100.0f, &seq, &frame);
    EXPECT_EQ(frame, 99);
    // A total of one frame divides nothing.
    Sequences({1}, 1);
    seq = 0;
    SeekCursor(Doc(), app->m_nTotalFrames, 100.0f, &seq, &frame);
    EXPECT_EQ(frame, 0);
}

// At either end of the document a step returns false and leaves the cursor as it was. Stepping
// back into a sequence lands on its last frame, here frame 2 of 3.
TEST_F(PlayerDocumentTest, StepsStopAtTheEndsAndCrossSequencesAlsoWithoutPlayAll)
{
    Sequences({3, 2}, 0);
    struct Case
    {
        const char* name;
        bool forward;
        int seq, frame;
        bool moved;
        int wantSeq, wantFrame;
    };
    const Case cases[] = {
        {"forward from the very last frame", true, 1, 1, false, 1, 1},
        {"back from the very first frame", false, 0, 0, false, 0, 0},
        {"forward past a sequence's last frame", true, 0, 2, true, 1, 0},
        {"back from a sequence's first frame", false, 1, 0, true, 0, 2},
    };
    for (const Case& c : cases)
    {
        int seq = c.seq, frame = c.frame;
        bool moved = c.forward ? StepCursorForward(Doc(), &seq, &frame) : StepCursorBackward(Doc(), &seq, &frame);
        EXPECT_EQ(moved, c.moved) << c.name;
        EXPECT_EQ(seq, c.wantSeq) << c.name;
        EXPECT_EQ(frame, c.wantFrame) << c.name;
    }
}

TEST_F(PlayerDocumentTest, OverlayButtonNeedsBackgroundForegroundOrText)
{
    Sequences({5}, 1);
    OverlaySettings& o = Doc().Overlay();
    // A frame alone does not make the overlay available. The flag is a derived value, so
    // DerivePlaybackState has to run after each change of the settings.
    o.m_bFrameEnabled = 1;
    app->DerivePlaybackState();
    EXPECT_EQ(app->m_bOverlayAvailable, 0);
    o.m_bText = 1;
    app->DerivePlaybackState();
    EXPECT_EQ(app->m_bOverlayAvailable, 1);
}

TEST_F(PlayerDocumentTest, ToolbarHitsStrictlyInsideItsItems)
{
    Sequences({5}, 1);
    CVQToolBar bar;
    bar.SetupItems(&Doc(), nullptr);
    bar.LayoutForWidth(400, 1024);
    struct Case
    {
        int x, y, item;
    };
    // Pairs of neighbouring pixels pin each edge, and the edge itself is a miss: the loop button
    // hits from x 8 to 28 and y 17 to 37. The position track is 400 - 36 = 364 wide; widened by 10
    // at both ends it spans 8 to 392, so 9 and 391 are the outermost hits.
    const Case cases[] = {
        {7, 20, -1}, {8, 20, CVQToolBar::ItemLoop}, {28, 20, CVQToolBar::ItemLoop}, {29, 20, -1},
        {8, 16, -1}, {8, 17, CVQToolBar::ItemLoop}, {8, 37, CVQToolBar::ItemLoop}, {8, 38, -1},
        {373, 20, -1}, {374, 20, CVQToolBar::ItemAbout},                       // x -27 from the right
        {90, 20, CVQToolBar::ItemPlay}, {89, 20, -1},
        {181, 25, -1}, {182, 25, CVQToolBar::ItemSpeed},                         // slider widened by 10
        {367, 25, CVQToolBar::ItemSpeed}, {368, 25, -1},                       // 191 + 167 + 10
        {9, 5, CVQToolBar::ItemPosition}, {8, 5, -1}, {9, 0, -1}, {391, 5, CVQToolBar::ItemPosition},
        {392, 5, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bar.HitItem(CPoint(c.x, c.y)), c.item) << c.x << "," << c.y;

    // Narrower than 238 pixels lays out as 238; wider than the back buffer as the buffer.
    bar.LayoutForWidth(100, 1024);
    EXPECT_EQ(bar.m_nClientWidth, 238);
    // The speed track is the laid out width less 233: 238 leaves 5, as 400 leaves the 167 used
    // above.
    EXPECT_EQ(bar.m_Items[CVQToolBar::ItemSpeed].m_cx, 5);
    bar.LayoutForWidth(3000, 1024);
    EXPECT_EQ(bar.m_nClientWidth, 1024);
    EXPECT_EQ(bar.m_Items[CVQToolBar::ItemPosition].m_cx, 1024 - 36);
}

TEST_F(PlayerDocumentTest, SpeedSliderStartsAtTwiceTheFrameRateAndPositionAt15)
{
    Sequences({5}, 1);
    Doc().m_nFramesPerSec = 24;
    CVQToolBar bar;
    bar.SetupItems(&Doc(), nullptr);
    EXPECT_FLOAT_EQ(bar.m_Items[CVQToolBar::ItemSpeed].m_fValue, 48.0f);
    EXPECT_FLOAT_EQ(bar.m_Items[CVQToolBar::ItemPosition].m_fValue, 15.0f);
    // The toggle items hold the addresses of the document's own flags, so a click changes the
    // document directly and no copy has to be kept in step.
    EXPECT_EQ(bar.m_Items[CVQToolBar::ItemLoop].m_pValue, &Doc().m_bLoop);
    EXPECT_EQ(bar.m_Items[CVQToolBar::ItemReturn].m_pValue, &Doc().m_bReturn);
    EXPECT_EQ(bar.m_Items[CVQToolBar::ItemOverlay].m_pValue, &Doc().m_bOverlay);
}

// The main frame's view, controller and toolbar without windows: presses go straight to
// the handlers, steps to the frame.
class PlayerButtonsTest : public PlayerDocumentTest
{
protected:
    // The sequences come first, because SetupItems takes its starting values from the document.
    // The layout must be done before any Click, which asks the toolbar where an item is.
    void Make(std::initializer_list<int> frames, int playAll, int loop)
    {
        Sequences(frames, playAll);
        Doc().m_bLoop = loop;
        frame = new CMainFrame;
        app->m_pMainWnd = frame;
        view = &frame->m_View;
        view->m_ToolBar.SetupItems(&Doc(), &view->m_Player);
        view->m_ToolBar.LayoutForWidth(400, 1024);
    }
    void TearDown() override
    {
        // The app must not keep a pointer to the frame once it is deleted. The view belongs to the
        // frame and goes with it.
        app->m_pMainWnd = nullptr;
        delete frame;
        PlayerDocumentTest::TearDown();
    }
    // Presses and releases at one point, 5 pixels inside the item's corner, since its edges do not
    // count as hits.
    void Click(int item)
    {
        RECT r = view->m_ToolBar.ItemRect(item);
        CPoint p(r.left + 5, r.top + 5);
        view->m_ToolBar.OnLButtonDown(0, p);
        view->m_ToolBar.OnLButtonUp(0, p);
    }
    CMainFrame* frame = nullptr;
    CPlayerView* view = nullptr;
};

TEST_F(PlayerButtonsTest, StepButtonsStopPlaybackAndMoveOneFrameAcrossSequences)
{
    Make({3, 4}, 0, 1);
    CAnimPlayer& p = view->m_Player;
    p.m_bPlaying = 1;
    p.m_nFrame = 1;
    Click(CVQToolBar::ItemStepForward);
    EXPECT_EQ(p.m_bPlaying, 0);
    EXPECT_EQ(p.m_nFrame, 2);
    // Frame 2 is the last of 3, so this step goes on to frame 0 of sequence 1; the step back below
    // returns to frame 2 of sequence 0.
    Click(CVQToolBar::ItemStepForward);
    EXPECT_EQ(p.m_nSequence, 1) << "steps cross sequences also without play all";
    EXPECT_EQ(p.m_nFrame, 0);
    EXPECT_EQ(view->m_ToolBar.m_MomentaryState[1], 0) << "momentary buttons spring back";
    p.m_bPlaying = 1;
    Click(CVQToolBar::ItemStepBack);
    EXPECT_EQ(p.m_bPlaying, 0);
    EXPECT_EQ(p.m_nSequence, 0);
    EXPECT_EQ(p.m_nFrame, 2);
    EXPECT_EQ(view->m_ToolBar.m_MomentaryState[2], 0);
}

TEST_F(PlayerButtonsTest, PlayWithoutAutoReplayRewindsAndClearsReverseAndHold)
{
    Make({6, 4}, 1, 0);
    CAnimPlayer& p = view->m_Player;
    p.m_nSequence = 1;
    p.m_nFrame = 2;
    // Values left over from earlier playback, set so that the zeros expected below must come from
    // the press.
    p.m_bReverse = 1;
    p.m_nHold = 3;
    Click(CVQToolBar::ItemPlay);
    EXPECT_EQ(p.m_bPlaying, 1);
    EXPECT_EQ(p.m_nSequence, 0);
    EXPECT_EQ(p.m_nFrame, 0);
    EXPECT_EQ(p.m_bReverse, 0);
    EXPECT_EQ(p.m_nHold, 0);
    EXPECT_FLOAT_EQ(view->m_ToolBar.m_Items[CVQToolBar::ItemPosition].m_fValue, 0.0f);
    // The same button stops playback again.
    Click(CVQToolBar::ItemPlay);
    EXPECT_EQ(p.m_bPlaying, 0);
}

TEST_F(PlayerButtonsTest, PlayWithAutoReplayContinuesWhereItStopped)
{
    // The only difference from the test before is the loop flag of 1, which keeps the cursor where
    // it is.
    Make({6, 4}, 1, 1);
    CAnimPlayer& p = view->m_Player;
    p.m_nSequence = 1;
    p.m_nFrame = 2;
    Click(CVQToolBar::ItemPlay);
    EXPECT_EQ(p.m_bPlaying, 1);
    EXPECT_EQ(p.m_nSequence, 1);
    EXPECT_EQ(p.m_nFrame, 2);
}

TEST_F(PlayerButtonsTest, TogglesWriteTheDocumentAndTheOverlayNeedsALayer)
{
    Make({6}, 1, 1);
    Click(CVQToolBar::ItemLoop);
    EXPECT_EQ(Doc().m_bLoop, 0);
    Click(CVQToolBar::ItemReturn);
    EXPECT_EQ(Doc().m_bReturn, 0);
    Doc().m_bOverlay = 1;
    Click(CVQToolBar::ItemOverlay);
    EXPECT_EQ(Doc().m_bOverlay, 1) << "no background, foreground picture or text: nothing to switch";
    // Set by hand in place of a real layer. DerivePlaybackState would clear it again, as this
    // document has none.
    app->m_bOverlayAvailable = 1;
    Click(CVQToolBar::ItemOverlay);
    EXPECT_EQ(Doc().m_bOverlay, 0);
}

TEST_F(PlayerButtonsTest, PositionSliderPressStopsPlaybackAndSeeks)
{
    Make({10, 20}, 1, 1);
    CAnimPlayer& p = view->m_Player;
    p.m_bPlaying = 1;
    CVQToolBar& bar = view->m_ToolBar;
    // The right end of the track is 100 %: of 30 frames that is frame 29 of all, less the 10 of
    // sequence 0 frame 19 of sequence 1. The press alone seeks; the release only ends the drag.
    int x = bar.m_Items[CVQToolBar::ItemPosition].m_x + bar.m_Items[CVQToolBar::ItemPosition].m_cx;
    bar.OnLButtonDown(0, CPoint(x, 5));
    EXPECT_EQ(p.m_bPlaying, 0);
    EXPECT_EQ(p.m_nSequence, 1);
    EXPECT_EQ(p.m_nFrame, 19);
    bar.OnLButtonUp(0, CPoint(x, 5));
    EXPECT_EQ(bar.m_Items[CVQToolBar::ItemPosition].m_bDragging, 0);
}

TEST_F(PlayerDocumentTest, VersionTextWithoutVersionResourceIsAllZero)
{
    // The test program carries no version resource.
    EXPECT_STREQ(app->GetVersionText(true, 3), "0.0.0.");
    EXPECT_STREQ(app->GetVersionText(true, 2), "0.0.");
    EXPECT_STREQ(app->GetVersionText(true, 1), "0");
    EXPECT_STREQ(app->GetVersionText(false, 3), "0");
}
