// The main frame in process: creation with its panes and captions, the title,
// dropped projects, the question to save on close, and the placement kept at exit.
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CDstFrame.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CMainFrame.h"
#include "editor/ui/CPlayFrame.h"
#include "editor/ui/CSrcFrame.h"
#include "engine/CPicture.h"
#include "engine/Sequence.h"

#include <shlobj.h>
#include "tests/editor/ui/MainFrameFixture.h"
#include "tests/support/ImageListPixels.h"
#include "tests/support/SysColorScope.h"
#include "toolkit/controls/COXMenuImageEntry.h"
#include "framework/CImageList.h"
#include "toolkit/skins/COXCoolToolBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using uitest::SamplePath;
using uitest::WindowText;

// A shell drop of one file, as the pane receives it.
HDROP MakeDrop(const std::string& path)
{
    // The two extra bytes are the list's terminators: one zero ends the path, a second ends the
    // list. GMEM_ZEROINIT supplies both, since the copy below writes the characters alone. For a
    // 10 character path the block is sizeof(DROPFILES) + 12 bytes.
    size_t size = sizeof(DROPFILES) + path.size() + 2;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    DROPFILES* files = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is an offset from the start of the block, not a pointer; the names follow directly
    // behind the header. With fWide FALSE they are read as single-byte characters, which matches
    // the std::string copied in.
    files->pFiles = sizeof(DROPFILES);
    files->fWide = FALSE;
    memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), path.c_str(), path.size());
    GlobalUnlock(memory);
    // The block is not freed here. By the shell's convention the window that handles WM_DROPFILES
    // releases it with DragFinish.
    return static_cast<HDROP>(memory);
}

std::string PicturePath()
{
    return std::string(VQ_SOURCE_DIR) + "/resources/editor/bm158.bmp";
}

class MainFrameTest : public uitest::MainFrameFixture
{
};

// The frame made while the system's button face is not the light grey of the strips.
class MenuPicturesTest : public uitest::MainFrameFixture
{
protected:
    // The colour has to change here because the fixture calls PrepareApp before it creates the
    // frame, and pictures prepared during creation would otherwise see the normal button face.
    void PrepareApp() override { face = std::make_unique<SysColorScope>(COLOR_BTNFACE, RGB(245, 245, 245)); }
    void TearDown() override
    {
        // The base tear-down ends the frame first, so the colour scope outlives every window that
        // was created under it.
        MainFrameFixture::TearDown();
        face.reset();
    }
    std::unique_ptr<SysColorScope> face;
};

TEST_F(MainFrameTest, CreatesThreeCaptionedPanesUnderItsToolbar)
{
    ASSERT_NE(Control(), nullptr);
    ASSERT_NE(Control()->m_pSrcFrame, nullptr);
    ASSERT_NE(Control()->m_pDstFrame, nullptr);
    ASSERT_NE(Control()->m_pPlayFrame, nullptr);
    EXPECT_NE(Control()->m_pSrcFrame->m_pView, nullptr);
    EXPECT_NE(Control()->m_pPlayFrame->m_pView, nullptr);
    app->OnIdle(0);  // the framework's title update must leave the frame's own title
    EXPECT_EQ(WindowText(frame), "Velquandrix - m28");
    EXPECT_EQ(WindowText(Control()->m_pSrcFrame), " m46");
    EXPECT_EQ(WindowText(Control()->m_pDstFrame), " m47");
    // No project is loaded, so the caption holds no name between the colon and the size, which
    // leaves two spaces there.
    EXPECT_EQ(WindowText(Control()->m_pPlayFrame), " m48:  (160 x 120)");
    EXPECT_NE(::GetMenu(frame->m_hWnd), (HMENU)NULL);
    EXPECT_EQ(frame->m_cbFrames.GetCount(), 22);
    EXPECT_EQ(frame->m_cbMiddleHold.GetCount(), 12);

    RECT bar, control, client;
    ::GetWindowRect(frame->m_wndToolBar.m_hWnd, &bar);
    ::GetClientRect(frame->m_hWnd, &client);
    ::GetWindowRect(Control()->m_hWnd, &control);
    // A client rectangle starts at 0,0, so its bottom and right are the height and width. The
    // control window must fill exactly what the toolbar leaves, with no gap or overlap.
    EXPECT_EQ(control.bottom - control.top, client.bottom - (bar.bottom - bar.top));
    EXPECT_EQ(control.right - control.left, client.right);
}

TEST_F(MainFrameTest, ViewModesPlaceThePanesAndComeBackExactly)
{
    CControlWindow* c = Control();
    RECT before[3];
    CWnd* panes[3] = {c->m_pSrcFrame, c->m_pDstFrame, c->m_pPlayFrame};
    for (int i = 0; i < 3; ++i)
        ::GetWindowRect(panes[i]->m_hWnd, &before[i]);
    c->SetViewMode(1);
    // The style bit gives the pane's own state. IsWindowVisible would also need every parent to be
    // visible, and this test never shows the frame.
    EXPECT_FALSE(::GetWindowLongPtrA(c->m_pPlayFrame->m_hWnd, GWL_STYLE) & WS_VISIBLE);
    RECT src;
    ::GetWindowRect(c->m_pSrcFrame->m_hWnd, &src);
    // With the animation pane hidden, the start pane takes the full height of the layout area.
    EXPECT_EQ(src.bottom - src.top, c->m_rcFull.cy);
    c->SetViewMode(2);
    EXPECT_FALSE(::GetWindowLongPtrA(c->m_pSrcFrame->m_hWnd, GWL_STYLE) & WS_VISIBLE);
    c->SetViewMode(0);
    // Screen rectangles are compared to the pixel, so any rounding that builds up over the mode
    // changes fails here; the index in the message tells which pane moved.
    for (int i = 0; i < 3; ++i)
    {
        RECT after;
        ::GetWindowRect(panes[i]->m_hWnd, &after);
        EXPECT_TRUE(EqualRect(&before[i], &after)) << i;
        EXPECT_TRUE(::GetWindowLongPtrA(panes[i]->m_hWnd, GWL_STYLE) & WS_VISIBLE) << i;
    }
}

TEST_F(MainFrameTest, PanesCannotBeMovedButTheLayoutStillPlacesThem)
{
    CPlayFrame* play = Control()->m_pPlayFrame;
    RECT before;
    ::GetWindowRect(play->m_hWnd, &before);
    ::SetWindowPos(play->m_hWnd, NULL, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT after;
    ::GetWindowRect(play->m_hWnd, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(MainFrameTest, DroppedProjectOpensWhateverTheExtensionCase)
{
    // The mixed case extension is the point of the test: the project must be recognised without an
    // exact match on the letters.
    std::string path = PathIn("dropped.VqF");
    ASSERT_TRUE(CopyFileA(SamplePath().c_str(), path.c_str(), FALSE)) << SamplePath();
    frame->OpenFile(path.c_str());
    EXPECT_EQ(MessageCount(), 0) << LastMessage();
    EXPECT_GE(Doc().m_nImages, 1);
    EXPECT_EQ(Doc().m_bModified, 0);
    EXPECT_EQ(WindowText(frame), "Velquandrix - " + path);
    std::string caption = WindowText(Control()->m_pSrcFrame);
    // Searching backwards from position 0 can match at the very start alone, so this is a "starts
    // with" check; the rest of the caption is left open.
    EXPECT_EQ(caption.rfind(" m46: ", 0), 0u) << caption;
}

TEST_F(MainFrameTest, ClosingAModifiedProjectAsksAndAFailedSaveKeepsItOpen)
{
    frame->OpenFile(SamplePath().c_str());
    Doc().m_bProjectFromFile = 0;  // no file name yet: the save asks for one
    Doc().m_bModified = 1;
    // The answers are queued in the order in which the close asks for them: first the question to
    // save, then the save dialog.
    seam.PushAnswer(IDYES);
    seam.PushAnswer(FALSE);  // the save dialog is cancelled
    frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(::IsWindow(frame->m_hWnd));
    EXPECT_EQ(seam.CountOf(UiCallMessageBox), 1);
    EXPECT_EQ(LastMessage(), "");  // last call was the save dialog
    EXPECT_EQ(Doc().m_bModified, 1);

    // The project is still modified after the failed save, so the second close asks again; this
    // time the answer discards the changes and the window goes.
    seam.PushAnswer(IDNO);
    ::SetWindowPos(frame->m_hWnd, NULL, 120, 130, 640, 480, SWP_NOZORDER);
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(frame->m_hWnd));
    // With the pointer cleared, CloseFrame skips DestroyWindow in the tear-down and just drops the
    // quit request.
    frame = nullptr;
    EXPECT_EQ(app->m_nFrameLeft, 120);
    EXPECT_EQ(app->m_nFrameTop, 130);
    EXPECT_EQ(app->m_nFrameWidth, 640);
    EXPECT_EQ(app->m_nFrameHeight, 480);
    EXPECT_EQ(app->m_bMaximized, 0);
}

TEST_F(MainFrameTest, CleanDocumentClosesWithoutAQuestion)
{
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(frame->m_hWnd));
    frame = nullptr;
    EXPECT_EQ(seam.CountOf(UiCallMessageBox), 0);
}

TEST_F(MainFrameTest, FrameStepsStayInsideTheSequence)
{
    frame->OpenFile(SamplePath().c_str());
    CMView* view = frame->AnimationView();
    ASSERT_NE(view, nullptr);
    int frames = Doc().GetCurrentSequence()->m_nFrames;
    view->LastFrame();
    // Frames count from 0, so a sequence of 22 frames ends at 21, and a further step forward stays
    // there.
    EXPECT_EQ(view->m_Player.m_nFrame, frames - 1);
    view->NextFrame();
    EXPECT_EQ(view->m_Player.m_nFrame, frames - 1);
    view->FirstFrame();
    view->PrevFrame();
    EXPECT_EQ(view->m_Player.m_nFrame, 0);
    // A position past the end is ignored, not clamped: the player stays on frame 0 and does not
    // jump to the last frame.
    view->SetPosition(frames + 5);
    EXPECT_EQ(view->m_Player.m_nFrame, 0);
}
TEST_F(MainFrameTest, PreviewStartsAtTheFirstBlinkTick)
{
    frame->OpenFile(SamplePath().c_str());
    frame->ShowWindow(SW_SHOW);
    CMView* view = frame->AnimationView();
    EXPECT_EQ(view->m_bTimerRunning, 1u);
    // Invalidating and then updating forces a paint at once, which proves that a paint before the
    // first tick creates no renderer although the timer already runs.
    view->Invalidate(FALSE);
    view->UpdateWindow();
    EXPECT_EQ(view->m_Player.m_pSoftware, nullptr);  // nothing drawn before the first tick
    EXPECT_EQ(view->m_Player.m_pOpenGL, nullptr);
    // The tick is sent directly, so the test does not wait for the real timer.
    frame->SendMessage(WM_TIMER, CMainFrame::BlinkTimerId, 0);
    EXPECT_EQ(frame->m_bFirstTickDone, 1);
    // Nothing here invalidates the view again, so a paint at this point depends on the tick having
    // left an area to redraw. The software renderer is expected because the fixture turns OpenGL
    // off.
    view->UpdateWindow();
    EXPECT_NE(view->m_Player.m_pSoftware, nullptr);
    // The paint restarted the timer at the project's rate.
    EXPECT_EQ(view->m_nTimerFps, Doc().m_nFramesPerSec);
    EXPECT_EQ(view->m_Player.m_nSequence, 0);
    // All panes: the preview starts on the middle frame of sequence 0.
    EXPECT_EQ(view->m_Player.m_nFrame, Doc().GetSequence(0)->m_nFrames / 2);
}

TEST_F(MainFrameTest, StopAfterPlayAllComesBackToTheCurrentSequence)
{
    frame->OpenFile(SamplePath().c_str());
    while (Doc().m_nSequences < 3)
        app->AddSequence(0, false);
    // Set after the loop, so the starting point is sequence 0 whatever adding sequences did to the
    // current one.
    Doc().m_nCurrentSequence = 0;
    Doc().m_bPlayAll = 1;
    CMView* view = frame->AnimationView();
    view->Play();
    // Setting the player by hand stands for a playback that has already run on into the third
    // sequence, without waiting for timer ticks.
    view->m_Player.m_nSequence = 2;
    view->m_Player.m_nFrame = 1;
    view->Stop();
    EXPECT_EQ(view->m_Player.m_bPlaying, 0);
    EXPECT_EQ(view->m_Player.m_nSequence, 0);
    EXPECT_EQ(view->m_Player.m_nFrame, Doc().GetSequence(0)->m_nFrames / 2);
    EXPECT_EQ(Doc().m_bPlayAll, 0);
    // The toolbar's tick count must follow the sequence that Stop returned to, not the one that
    // was playing.
    EXPECT_EQ(Control()->m_pPlayFrame->m_wndToolBar.m_nTickCount, Doc().GetSequence(0)->m_nFrames);
}

// Menu pictures come from the toolbar's images and from bitmaps of their own, all drawn on
// light grey: on a button face of another colour the grey stays transparent.
TEST_F(MenuPicturesTest, MenuPicturesLeaveTheirGreyTransparent)
{
    // Magenta is far from the light greys involved, so a pixel that still has this colour was left
    // untouched by the drawing.
    const COLORREF back = RGB(255, 0, 255);
    // Open Project from the toolbar's strip, Open New Start Image from a bitmap of its own.
    for (UINT command : {32773u, 33141u})
    {
        COXMenuImageEntry* entry = frame->m_MenuManager.FindImageEntry(command);
        ASSERT_NE(entry, nullptr) << command;
        ASSERT_NE(entry->pImageList, nullptr) << command;
        const std::vector<COLORREF> drawn =
            DrawnOver(entry->pImageList->GetSafeHandle(), entry->nImageIndex, back, 16, 15);
        int shown = 0;
        for (COLORREF c : drawn)
            shown += c != back;
        // The corner pixel belongs to the grey surround and must let the background through. The
        // bounds below cover the whole picture: of 240 pixels more than 20 must be drawn, and an
        // opaque grey would change all 240.
        EXPECT_EQ(drawn[0], back) << command;
        EXPECT_GT(shown, 20) << command;
        EXPECT_LT(shown, 16 * 15) << command;
    }
}

TEST_F(MainFrameTest, ComboSelectionsWriteTheDocumentAndFollowIt)
{
    frame->OpenFile(SamplePath().c_str());
    Sequence* seq = Doc().GetCurrentSequence();
    ASSERT_NE(seq, nullptr);
    seq->m_nHoldMiddle = 40;
    seq->m_nFrames = 1000;
    frame->UpdateAll(false);
    EXPECT_EQ(frame->m_cbMiddleHold.GetCurSel(), 10);
    EXPECT_EQ(frame->m_cbFrames.GetCurSel(), 21);

    // Cleared so that the flag checked below can come from the selection alone.
    Doc().m_bModified = 0;
    frame->m_cbFrames.SetCurSel(0);
    // SetCurSel does not notify the parent, so the test sends the CBN_SELCHANGE that a user's
    // choice would cause. Item 0 stands for 3 frames.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(255, CBN_SELCHANGE), (LPARAM)frame->m_cbFrames.m_hWnd);
    EXPECT_EQ(seq->m_nFrames, 3);
    EXPECT_EQ(Doc().m_bModified, 1);

    CPlayFrame* play = Control()->m_pPlayFrame;
    Doc().m_nFramesPerSec = 12;
    play->SelectRate();
    EXPECT_EQ(play->m_cbRate.GetCurSel(), 3);
    play->m_cbRate.SetCurSel(9);
    play->SendMessage(WM_COMMAND, MAKEWPARAM(253, CBN_SELCHANGE), (LPARAM)play->m_cbRate.m_hWnd);
    EXPECT_EQ(Doc().m_nFramesPerSec, 50);
}

// A value the list does not hold shows as itself, never as a neighbouring item, in all
// five boxes; a listed value selects its item again.
TEST_F(MainFrameTest, ValuesOutsideTheListsShowTheirExactText)
{
    frame->OpenFile(SamplePath().c_str());
    Sequence* seq = Doc().GetCurrentSequence();
    ASSERT_NE(seq, nullptr);
    // 26 lies next to the listed 25 and the middle hold of 4 next to the listed 5, so picking the
    // nearest item would be caught.
    seq->m_nFrames = 26;
    seq->m_nHoldMiddle = 4;
    seq->m_nHoldStart = 12;
    // 0 is a listed value of the end pane's box, so that box is the counter-example: its null text
    // below means that item 0 must be selected.
    seq->m_nHoldEnd = 0;
    Doc().m_nFramesPerSec = 7;
    frame->UpdateAll(false);
    const struct
    {
        COXCustomButtonComboBox* box;
        const char* text;
    } boxes[] = {{&frame->m_cbFrames, " m29 26 "},
                 {&frame->m_cbMiddleHold, " m31 4 m33"},
                 {&Control()->m_pSrcFrame->m_cbHold, " m30 12 m33"},
                 {&Control()->m_pDstFrame->m_cbHold, nullptr},
                 {&Control()->m_pPlayFrame->m_cbRate, " 7 m40 "}};
    for (const auto& b : boxes)
    {
        char text[128] = "";
        b.box->GetWindowText(text, sizeof(text));
        if (!b.text)
        {
            EXPECT_EQ(b.box->GetCurSel(), 0);
            continue;
        }
        // -1 means that no item is selected, so the text checked next is the box's own and not
        // that of a list entry.
        EXPECT_EQ(b.box->GetCurSel(), -1) << b.text;
        EXPECT_STREQ(text, b.text);
    }

    seq->m_nHoldStart = 10;
    frame->UpdateAll(false);
    EXPECT_EQ(Control()->m_pSrcFrame->m_cbHold.GetCurSel(), 5);
}

TEST_F(MainFrameTest, ItemTextsCarryTheirLanguageTexts)
{
    char text[128];
    frame->m_cbMiddleHold.GetLBText(4, text);
    // The number stands between a text before it and one after it. The three hold boxes share the
    // closing text m33 but each has its own opening one, while the rate has no opening text.
    EXPECT_STREQ(text, " m31 5 m33");
    frame->m_cbFrames.GetLBText(6, text);
    EXPECT_STREQ(text, " m29 25 ");
    Control()->m_pDstFrame->m_cbHold.GetLBText(0, text);
    EXPECT_STREQ(text, " m32 0 m33");
    Control()->m_pPlayFrame->m_cbRate.GetLBText(0, text);
    EXPECT_STREQ(text, " 5 m40 ");
}
TEST_F(MainFrameTest, PictureDroppedOnTheEndPaneGoesWhereTheMouseWasLast)
{
    // This flag, not the window that receives the drop, decides the target; the drop below goes to
    // the end pane on purpose.
    app->m_bImportToStart = 1;  // the mouse last moved over the start view
    Doc().m_bModified = 0;
    CWnd* end = Control()->m_pDstFrame;
    end->SendMessage(WM_DROPFILES, (WPARAM)MakeDrop(PicturePath()), 0);
    EXPECT_EQ(MessageCount(), 0) << LastMessage();
    CPicture* start = Doc().GetStartImage(Doc().m_nCurrentSequence);
    ASSERT_NE(start, nullptr);
    // Asking for the end picture gives the start picture when the sequence has none of its own, so
    // equal pointers show that the drop did not fill the end side.
    EXPECT_EQ(Doc().GetEndImage(Doc().m_nCurrentSequence), start);  // no end picture of its own
    EXPECT_EQ(Doc().m_nWidth, start->m_nWidth);
    EXPECT_EQ(Doc().m_nHeight, start->m_nHeight);
    EXPECT_EQ(Doc().m_bModified, 1);
}

TEST_F(MainFrameTest, PictureDroppedInTheAnimationOnlyModeOnlyMarksTheProject)
{
    Control()->SetViewMode(2);
    Doc().m_bModified = 0;
    // OpenFile takes pictures as well as projects. In view mode 2, where the start pane is hidden,
    // the picture is not added, yet the project still counts as modified.
    frame->OpenFile(PicturePath().c_str());
    EXPECT_EQ(Doc().m_nImages, 0);
    EXPECT_EQ(Doc().m_bModified, 1);
}
} // namespace
