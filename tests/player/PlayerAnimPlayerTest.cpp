// The player's build of the playback controller and software renderer: the renderer is
// made once by the view, OpenGL failing falls back silently, and frames are always
// rendered at twice the size and averaged.
#include <gtest/gtest.h>

#include "engine/CAnimPlayer.h"
#include "engine/CDib24.h"
#include "engine/CHardWorkWnd.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"
#include "framework/CWnd.h"
#include "tests/support/PixelFill.h"

namespace
{
// The global engine host is pointed at this fixture's own document and flags for each test, so the
// player classes under test read and write values the test can see.
class PlayerAnimPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = g_engineHost;
        g_engineHost.pDocument = &m_doc;
        g_engineHost.pUseOpenGL = &m_allowed;
        g_engineHost.pOpenGLOK = &m_ok;
        g_engineHost.pShowNoOpenGLMessage = nullptr;
        // A call from the player makes the running test fail, which is how the missing notice is
        // checked.
        g_engineHost.pfnShowNoOpenGLNotice = [] { ADD_FAILURE() << "the player shows no notice"; };
        m_doc.m_nWidth = 16;
        m_doc.m_nHeight = 12;
        for (int i = 0; i < 2; ++i)
        {
            CPicture* pic = new CPicture(16, 12);
            testsupport::FillSolid(*pic, (BYTE)(30 + 100 * i), 60, 90);
            m_doc.m_Images[m_doc.m_nImages++].m_pPicture = pic;
            Sequence* seq = new Sequence;
            seq->m_nFrames = 4;
            seq->m_nStartImage = i;
            // Start and end are the same picture, so the first colour byte tells the sequences
            // apart: 30 for sequence 0, 130 for sequence 1.
            seq->m_nEndImage = i;
            m_doc.m_pSequences[m_doc.m_nSequences++] = seq;
        }
        EXPECT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    }

    void TearDown() override
    {
        m_parent.DestroyWindow();
        m_doc.FreeContents();
        // The host holds pointers to members of this fixture, so the saved one must be back before
        // they are destroyed.
        g_engineHost = m_saved;
    }

    MorphDocument m_doc;
    EngineHost m_saved;
    int m_allowed = 1;
    // Neither 0 nor 1, so the 0 expected after CreateRenderer must have been written by it.
    int m_ok = 7;
    CWnd m_parent;
};

TEST_F(PlayerAnimPlayerTest, StartsOnFrameZeroOfTheCurrentOrFirstSequence)
{
    m_doc.m_nCurrentSequence = 1;
    m_doc.m_bPlayAll = 0;
    CAnimPlayer current;
    EXPECT_EQ(current.m_nSequence, 1);
    EXPECT_EQ(current.m_nFrame, 0);
    m_doc.m_bPlayAll = 1;
    CAnimPlayer all;
    EXPECT_EQ(all.m_nSequence, 0);
    EXPECT_EQ(all.m_nFrame, 0);

    // Rendering never makes a renderer in the player.
    all.RenderCurrentFrame();
    EXPECT_EQ(all.m_pSoftware, nullptr);
    EXPECT_EQ(all.m_pOpenGL, nullptr);
}

TEST_F(PlayerAnimPlayerTest, FallsBackSilentlyAndAlwaysSupersamples)
{
    m_doc.m_bPlayAll = 1;
    CAnimPlayer player;
    player.CreateRenderer(&m_parent);
    ASSERT_NE(player.m_pSoftware, nullptr);
    EXPECT_EQ(player.m_pOpenGL, nullptr);
    EXPECT_EQ(m_ok, 0);
    EXPECT_EQ(m_allowed, 0);
    CHardWorkWnd* wnd = player.m_pSoftware;
    EXPECT_EQ(wnd->GetDlgCtrlID(), 122);
    EXPECT_EQ(wnd->GetStyle() & WS_VISIBLE, 0u);  // the view's first paint shows it

    player.MoveRenderer(0, 0, 16, 12);
    player.ShowRenderer(SW_SHOW);
    player.RenderCurrentFrame();
    ASSERT_NE(wnd->m_pBackBuffer, nullptr);
    ASSERT_NE(wnd->m_pTarget, wnd->m_pBackBuffer);
    // Twice the 16 pixels given to MoveRenderer. The back buffer is a separate picture, and
    // averaging a solid colour into it leaves 30 unchanged.
    EXPECT_EQ(wnd->m_pTarget->m_nWidth, 32);
    EXPECT_EQ(wnd->m_pBackBuffer->GetPixelAddress(5, 5)[0], 30);

    // Another sequence reloads the pictures.
    player.m_nSequence = 1;
    // The sequence number was changed from outside, and this call must notice it by itself: the
    // byte goes from 30 to 130.
    player.RenderCurrentFrame();
    EXPECT_EQ(player.m_nShownSequence, 1);
    EXPECT_EQ(wnd->m_pBackBuffer->GetPixelAddress(5, 5)[0], 130);

    // A negative frame means nothing to show: rendering it hides the window that was shown above.
    player.m_nFrame = -1;
    player.RenderCurrentFrame();
    EXPECT_EQ(wnd->GetStyle() & WS_VISIBLE, 0u);
    player.DestroyRenderers();
}
}
