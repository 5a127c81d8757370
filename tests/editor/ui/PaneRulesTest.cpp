// The pure rules of the editor's panes: combo box items, pane layout,
// preview timer period, tick counts and the start-up project path.
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CMainFrame.h"
#include "editor/ui/CPlayFrame.h"
#include "editor/ui/CSrcFrame.h"
#include "editor/ui/ComboTables.h"
#include "engine/CPicture.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Calls the rules straight from the test bodies and compares the results with expected numbers,
// mostly through tables of cases run in a loop. Combo lookup, timer period, tick count, shown
// position and command-line parsing are static calls, while the pane layout is computed on a local
// control window and read back from its rectangle fields. The play strip tests share a fixture
// that wires two stack-style sequences into a document; its set-up must run before they touch the
// document, and its tear-down must unhook the borrowed pointers afterwards.
TEST(ComboTablesTest, OnlyTheExactValueHasAnItem)
{
    // An item is the zero-based index of the value in its table: 3 is the first frame count, so
    // item 0. A value the table lacks, such as 26 frames or a rate of 7, gives -1 and not the
    // nearest entry.
    const struct
    {
        const int* values;
        int count;
        int value;
        int item;
    } cases[] = {{ComboTables::s_Frames, ComboTables::FrameCount, 3, 0},
                 {ComboTables::s_Frames, ComboTables::FrameCount, 1000, 21},
                 {ComboTables::s_Frames, ComboTables::FrameCount, 26, -1},
                 {ComboTables::s_Frames, ComboTables::FrameCount, 1, -1},
                 {ComboTables::s_Holds, ComboTables::HoldCount, 0, 0},
                 {ComboTables::s_Holds, ComboTables::HoldCount, 4, -1},
                 {ComboTables::s_Holds, ComboTables::HoldCount, 12, -1},
                 {ComboTables::s_Holds, ComboTables::HoldCount, 50, 11},
                 {ComboTables::s_Rates, ComboTables::RateCount, 7, -1},
                 {ComboTables::s_Rates, ComboTables::RateCount, 12, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(ComboTables::ItemOf(c.values, c.count, c.value), c.item) << c.value;
}

// The animation view and two pane frames can be made from their run-time class records,
// each knowing its own name and its framework base.
TEST(PaneDynamicCreationTest, RecordsMakeObjectsOfTheirClass)
{
    const struct
    {
        const CRuntimeClass* record;
        const char* name;
        const CRuntimeClass* base;
    } cases[] = {
        {RUNTIME_CLASS(CMView), "CMView", RUNTIME_CLASS(CView)},
        {RUNTIME_CLASS(CSrcFrame), "CSrcFrame", RUNTIME_CLASS(CFrameWnd)},
        {RUNTIME_CLASS(CPlayFrame), "CPlayFrame", RUNTIME_CLASS(CFrameWnd)},
    };
    for (const auto& c : cases)
    {
        // The caller owns the new object, so the loop deletes it once its class has been checked.
        CObject* made = c.record->CreateObject();
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, c.name);
        EXPECT_TRUE(made->IsKindOf(c.base)) << c.name;
        delete made;
    }
    // The table checks the framework base; this looks up the class between them by its name.
    EXPECT_TRUE(RUNTIME_CLASS(CSrcFrame)->IsDerivedFromNamed("CImageFrame"));
}

TEST(PaneLayoutTest, OddSizesSplitWithTheRemainderRightAndBelow)
{
    CControlWindow control;
    // The left and top panes take the halves rounded down, 801 / 2 = 400 and 601 / 2 = 300, and
    // the others take what is left, 401 and 301, so no pixel column or row is lost.
    control.ComputeRects(801, 601);
    EXPECT_EQ(control.m_rcSrc.cx, 400);
    EXPECT_EQ(control.m_rcDst.x, 400);
    EXPECT_EQ(control.m_rcDst.cx, 401);
    EXPECT_EQ(control.m_rcSrc.cy, 300);
    EXPECT_EQ(control.m_rcPlay.y, 300);
    EXPECT_EQ(control.m_rcPlay.cy, 301);
    EXPECT_EQ(control.m_rcPlay.cx, 801);
    EXPECT_EQ(control.m_rcFull.cx, 801);
    EXPECT_EQ(control.m_rcFull.cy, 601);
}

TEST(PaneLayoutTest, TinyAreasGiveEmptyPanesWithoutGoingNegative)
{
    CControlWindow control;
    // A width of 1 splits into 0 and 1; a height of 0 leaves the play pane 0 high.
    control.ComputeRects(1, 0);
    EXPECT_EQ(control.m_rcSrc.cx, 0);
    EXPECT_EQ(control.m_rcDst.cx, 1);
    EXPECT_EQ(control.m_rcPlay.cy, 0);
}

TEST(PreviewTimerTest, SlowRatesAreRaisedBeforeThePeriodIsTaken)
{
    // The expected periods are 500 / fps rounded down, so 24 gives 20 and 30 gives 16. Rates below
    // 5, negative ones included, count as 5 and give 100.
    struct { int fps; int raised; UINT period; } cases[] = {{3, 5, 100}, {-2, 5, 100}, {5, 5, 100}, {24, 24, 20},
                                                           {30, 30, 16}, {50, 50, 10}};
    for (auto& c : cases)
    {
        // A copy, because the call writes the raised rate back through the pointer.
        int fps = c.fps;
        EXPECT_EQ(CMView::TimerPeriod(&fps), c.period) << c.fps;
        EXPECT_EQ(fps, c.raised) << c.fps;
    }
}

// A document of two sequences of 25 and 10 frames, let go before it ends.
class PlayStripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a.m_nFrames = 25;
        b.m_nFrames = 10;
        doc.m_pSequences[0] = &a;
        doc.m_pSequences[1] = &b;
        doc.m_nSequences = 2;
    }

    void TearDown() override
    {
        // Runs after the test body, when a picture local to it no longer exists.
        doc.m_Images[0].m_pPicture = nullptr;
        doc.m_nImages = 0;
        doc.m_pSequences[0] = doc.m_pSequences[1] = nullptr;
        doc.m_nSequences = 0;
    }

    // Declared before the sequences, so it is destroyed after them; pointers left in it would then
    // dangle.
    MorphDocument doc;
    Sequence a, b;
};

TEST_F(PlayStripTest, TickCountSpansAllSequencesOnlyWhenPlayingAll)
{
    doc.m_nCurrentSequence = 1;
    doc.m_bPlayAll = 1;
    EXPECT_EQ(CPlayFrame::TickCount(doc), 35);
    doc.m_bPlayAll = 0;
    EXPECT_EQ(CPlayFrame::TickCount(doc), 10);
    doc.m_bPlayAll = 1;
    doc.m_nSequences = 1;
    // Sequence 1 is outside the count now, so the current index moves back to 0.
    doc.m_nCurrentSequence = 0;
    EXPECT_EQ(CPlayFrame::TickCount(doc), 25);
}

// The counter shows the preview's place, counted over the sequences before it when all play;
// without a start picture there is no preview, and it shows the first frame of the current
// sequence, whatever place a closed project's preview was left at.
TEST_F(PlayStripTest, ShownPositionCountsThePreviewOnlyWhileThereIsOne)
{
    // Borrowed by the document from the stack, hence the pointer is cleared before the test
    // returns.
    CPicture picture(4, 4);
    doc.m_Images[0].m_pPicture = &picture;
    doc.m_nImages = 1;
    struct Case
    {
        const char* state;
        int current, playAll, startImage;
        int sequence, frame;  // the preview's
        int counter, position;
    };
    // The counter is one-based, the position zero-based. With all playing, frame 4 of the second
    // sequence stands at 25 + 4 = 29. In the last case the position is 0, not 25: the frames
    // before the current sequence are not added without a preview.
    const Case cases[] = {
        {"one at a time", 1, 0, 0, 1, 4, 2, 4},
        {"all playing", 0, 1, 0, 1, 4, 2, 29},
        {"no start picture", 0, 0, -1, 0, 12, 1, 0},
        {"no start picture, all playing", 1, 1, -1, 1, 4, 2, 0},
    };
    for (const Case& c : cases)
    {
        // Undoes the -1 a former case may have left in either sequence.
        a.m_nStartImage = b.m_nStartImage = 0;
        doc.m_nCurrentSequence = c.current;
        doc.m_bPlayAll = c.playAll;
        doc.m_pSequences[c.current]->m_nStartImage = c.startImage;
        // Neither start value is an expected result, so an output left unwritten fails.
        int counter = -1, position = -1;
        CPlayFrame::ShownPosition(doc, c.sequence, c.frame, &counter, &position);
        EXPECT_EQ(counter, c.counter) << c.state;
        EXPECT_EQ(position, c.position) << c.state;
    }
    doc.m_Images[0].m_pPicture = nullptr;
}

TEST(StartProjectTest, CommandLineTakesAPathWithoutQuotes)
{
    // Uninitialized, so the first text check must come after an assertion that the call succeeded.
    char path[MAX_PATH];
    ASSERT_TRUE(CMainFrame::CommandLineProject("\"C:\\My Projects\\a.vqf\"", path, MAX_PATH));
    EXPECT_STREQ(path, "C:\\My Projects\\a.vqf");
    // Just the exact switch "-r" is refused; a longer word that begins with it counts as a path.
    ASSERT_TRUE(CMainFrame::CommandLineProject("-rx", path, MAX_PATH));
    EXPECT_STREQ(path, "-rx");
    EXPECT_FALSE(CMainFrame::CommandLineProject("-r", path, MAX_PATH));
    EXPECT_FALSE(CMainFrame::CommandLineProject("", path, MAX_PATH));
    EXPECT_FALSE(CMainFrame::CommandLineProject("\"\"", path, MAX_PATH));
    // Longer than the buffer: the call must fail, not hand back a cut path.
    std::string longPath(MAX_PATH + 20, 'a');
    EXPECT_FALSE(CMainFrame::CommandLineProject(longPath.c_str(), path, MAX_PATH));
}
} // namespace
