// The playback controller: the tick table (holds, passes, chaining), the cursor's
// guards, renderer creation with the OpenGL fallback, and the pass-throughs.
#include "tests/engine/RendererFixture.h"

#include <shlwapi.h>
#include <string>
#include <utility>
#include <vector>

#include "engine/CAnimPlayer.h"
#include "engine/CDib24.h"
#include "engine/CHardWorkWnd.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"
#include "framework/CWinApp.h"
#include "framework/CWnd.h"

namespace
{
class AnimPlayerTest : public EngineDocumentTest
{
protected:
    void SetUp() override
    {
        EngineDocumentTest::SetUp();
        g_engineHost.pUseOpenGL = nullptr;
        g_engineHost.pShowNoOpenGLMessage = nullptr;
        g_engineHost.pfnShowNoOpenGLNotice = nullptr;
        m_doc.m_bPlayAll = 0;
        m_doc.m_bReturn = 0;
        m_doc.m_bLoop = 0;
    }

    using EngineDocumentTest::AddSequence;
    Sequence& AddSequence(int frames)
    {
        return EngineDocumentTest::AddSequence(SequenceMorphing, -1, -1, frames);
    }
};

// A top-level window for the renderer to live in.
struct ParentWindow
{
    ParentWindow() { EXPECT_TRUE(wnd.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 200, 150, nullptr, nullptr)); }
    ~ParentWindow() { wnd.DestroyWindow(); }
    CWnd wnd;
};

// A tick rendered a frame when the software renderer's back buffer came to be or lost the
// mark it was given before the tick.
bool Rendered(CAnimPlayer& player, bool (CAnimPlayer::*tick)(), bool* ended)
{
    CHardWorkWnd* wnd = player.m_pSoftware;
    CDib24* before = wnd != nullptr ? wnd->m_pBackBuffer : nullptr;
    const BYTE kMark = 0x5A;
    if (before != nullptr)
        before->GetPixelAddress(0, 0)[0] = kMark;
    *ended = (player.*tick)();
    CDib24* after = player.m_pSoftware != nullptr ? player.m_pSoftware->m_pBackBuffer : nullptr;
    return after != nullptr && (after != before || after->GetPixelAddress(0, 0)[0] != kMark);
}

// The cursor after each tick, "end" when the tick reported the end of the animation; a
// tick that rendered nothing (a hold) is marked "-".
std::string Ticks(CAnimPlayer& player, int ticks)
{
    std::string out;
    for (int i = 0; i < ticks; ++i)
    {
        bool ended = false;
        const bool rendered = Rendered(player, &CAnimPlayer::StepPlayback, &ended);
        if (!out.empty())
            out += " ";
        out += std::to_string(player.m_nSequence) + ":" + std::to_string(player.m_nFrame);
        if (!rendered)
            out += "-";
        if (ended)
            return out + " end";
    }
    return out;
}

struct SequenceSetup
{
    int frames;
    int holdStart, holdMiddle, holdEnd;
    int playAndReturn;
};

struct TableCase
{
    const char* name;
    std::vector<SequenceSetup> sequences;
    int playAll, autoReturn, loop;
    int ticks;
    const char* want;
};

TEST_F(AnimPlayerTest, PlaybackTable)
{
    const TableCase cases[] = {
        { "start hold 3 shows frame 0 for 4 ticks", { { 5, 3, 0, 0, 0 } }, 0, 0, 0, 9,
          "0:0- 0:0- 0:0- 0:1 0:2 0:3 0:4 0:4 end" },
        { "middle and end holds", { { 5, 0, 1, 2, 0 } }, 0, 0, 0, 9,
          "0:1 0:2 0:2- 0:3 0:4 0:4- 0:4- 0:4 end" },
        { "play all over two sequences", { { 5, 0, 0, 0, 0 }, { 5, 0, 0, 0, 0 } }, 1, 0, 0, 12,
          "0:1 0:2 0:3 0:4 1:0 1:1 1:2 1:3 1:4 1:4 end" },
        { "auto return", { { 5, 0, 0, 0, 0 } }, 0, 1, 0, 10, "0:1 0:2 0:3 0:4 0:3 0:2 0:1 0:0 0:0 end" },
        { "auto return and replay", { { 5, 0, 0, 0, 0 } }, 0, 1, 1, 12,
          "0:1 0:2 0:3 0:4 0:3 0:2 0:1 0:0 0:1 0:2 0:3 0:4" },
        { "replay without return", { { 3, 0, 0, 0, 0 } }, 0, 0, 1, 5, "0:1 0:2 0:0 0:1 0:2" },
        { "chained play-and-return sequence", { { 3, 0, 0, 0, 0 }, { 4, 0, 0, 0, 1 }, { 3, 0, 0, 0, 0 } }, 1, 0, 0,
          14, "0:1 0:2 1:0 1:1 1:2 1:3 1:2 1:1 1:0 2:0 2:1 2:2 2:2 end" },
        { "play all with return goes back through the sequences",
          { { 3, 0, 0, 0, 0 }, { 3, 0, 0, 0, 0 } }, 1, 1, 0, 12, "0:1 0:2 1:0 1:1 1:2 1:1 1:0 0:2 0:1 0:0 0:0 end" },
        { "backward pass replays a play-and-return sequence from its start",
          { { 3, 0, 0, 0, 1 }, { 2, 0, 0, 0, 0 } }, 1, 1, 0, 12, "0:1 0:2 1:0 1:1 1:0 0:0 0:1 0:2 0:1 0:0 0:0 end" },
        { "play all wraps to sequence 0 with replay", { { 2, 0, 0, 0, 0 }, { 2, 0, 0, 0, 0 } }, 1, 0, 1, 6,
          "0:1 1:0 1:1 0:0 0:1 1:0" },
        // The last sequence ends its play-and-return pass at frame 0; the backward pass
        // stays on frame 0 instead of reaching frame -1.
        { "last play-and-return sequence with auto return", { { 2, 0, 0, 0, 0 }, { 3, 0, 0, 0, 1 } }, 1, 1, 0, 12,
          "0:1 1:0 1:1 1:2 1:1 1:0 1:0 0:1 0:0 0:0 end" },
        { "one frame never reaches frame -1", { { 1, 0, 0, 0, 0 } }, 0, 1, 1, 5, "0:0 0:0 0:0 0:0 0:0" },
        { "no frames at all", { { 0, 0, 0, 0, 1 }, { -3, 0, 0, 0, 0 } }, 1, 1, 0, 8, "1:0 1:0 0:0 0:0 0:0 end" },
    };
    ParentWindow parent;
    for (const TableCase& c : cases)
    {
        m_doc.FreeContents();
        // Every sequence shows one small picture, so that each tick that moves the cursor
        // has a frame to render.
        const int picture = AddSolidPicture(4, 4, 10, 20, 200);
        for (const SequenceSetup& s : c.sequences)
        {
            Sequence& seq = EngineDocumentTest::AddSequence(SequenceMorphing, picture, picture, s.frames);
            seq.m_nHoldStart = s.holdStart;
            seq.m_nHoldMiddle = s.holdMiddle;
            seq.m_nHoldEnd = s.holdEnd;
            seq.m_bPlayAndReturn = s.playAndReturn;
        }
        m_doc.m_bPlayAll = c.playAll;
        m_doc.m_bReturn = c.autoReturn;
        m_doc.m_bLoop = c.loop;
        CAnimPlayer player;
        player.SetParentWnd(&parent.wnd);
        player.MoveRenderer(0, 0, 8, 6);
        player.Rewind(0);
        player.m_bPlaying = 1;
        EXPECT_EQ(Ticks(player, c.ticks), c.want) << c.name;
        player.DestroyRenderers();
    }
}

TEST_F(AnimPlayerTest, CursorAndPassesAreKeptSound)
{
    AddSequence(5);
    AddSequence(5);
    m_doc.m_nCurrentSequence = 1;
    CAnimPlayer player;
    EXPECT_FALSE(player.StepPlayback());  // not playing: nothing moves
    EXPECT_EQ(player.m_nFrame, -1);

    // A cursor on a sequence that no longer exists restarts on the current one.
    player.m_nSequence = 7;
    player.m_nFrame = 3;
    player.m_bPlaying = 1;
    // Without pictures there is nothing to render.
    EXPECT_EQ(Ticks(player, 2), "1:1- 1:2-");
    // A frame past the sequence's end counts as its last frame.
    player.m_nFrame = 40;
    EXPECT_EQ(Ticks(player, 1), "1:4- end");

    // A pass cut short by stopping does not carry over into the next play.
    player.m_bPlayAndReturn = 1;
    player.m_bReturning = 1;
    player.m_bPlaying = 0;
    player.StepPlayback();
    EXPECT_FALSE(player.m_bPlayAndReturn);
    EXPECT_FALSE(player.m_bReturning);
    player.m_bPlayAndReturn = 1;
    player.m_bReverse = 1;
    player.m_nHold = 2;
    player.Rewind(0);
    EXPECT_EQ(player.m_nSequence, 0);
    EXPECT_EQ(player.m_nFrame, 0);
    EXPECT_EQ(player.m_nHold, 0);
    EXPECT_FALSE(player.m_bPlayAndReturn || player.m_bReverse || player.m_bReturning);

    // Without any sequence the playback ends.
    m_doc.FreeContents();
    player.m_bPlaying = 1;
    EXPECT_TRUE(player.StepPlayback());
}

RECT ChildRect(CWnd* child)
{
    RECT r;
    ::GetWindowRect(child->m_hWnd, &r);
    ::MapWindowPoints(nullptr, ::GetParent(child->m_hWnd), (POINT*)&r, 2);
    return r;
}

// The window's own visibility (its parent is never shown).
bool Visible(CWnd* wnd)
{
    return (wnd->GetStyle() & WS_VISIBLE) != 0;
}

TEST_F(AnimPlayerTest, RendersTheCursorThroughTheSoftwareRenderer)
{
    const int start = AddSolidPicture(16, 12, 10, 20, 200);
    AddSequence(SequenceMorphing, start, AddSolidPicture(16, 12, 100, 120, 40), 3);
    ParentWindow parent;
    CAnimPlayer player;
    player.SetParentWnd(&parent.wnd);
    player.Rewind(0);
    player.MoveRenderer(4, 5, 16, 12);
    ASSERT_NE(player.m_pSoftware, nullptr);
    EXPECT_EQ(player.m_pOpenGL, nullptr);
    CHardWorkWnd* wnd = player.m_pSoftware;
    EXPECT_EQ(wnd->GetDlgCtrlID(), 122);
    EXPECT_TRUE(Visible(wnd));
    RECT r = ChildRect(wnd);
    EXPECT_EQ(r.left, 4);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right - r.left, 16);
    EXPECT_TRUE(wnd->m_bReady);

    // The same rectangle again moves nothing; another one moves the window.
    ::SetWindowPos(wnd->m_hWnd, nullptr, 0, 0, 10, 10, SWP_NOZORDER);
    player.MoveRenderer(4, 5, 16, 12);
    EXPECT_EQ(ChildRect(wnd).left, 0);
    player.MoveRenderer(6, 5, 16, 12);
    EXPECT_EQ(ChildRect(wnd).left, 6);

    player.RenderCurrentFrame();
    CDib24* frame = player.GetFrameImage();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetPixelAddress(7, 7)[0], 10);
    EXPECT_EQ(player.m_nShownSequence, 0);
    player.m_nFrame = 2;
    player.RenderCurrentFrame();
    EXPECT_EQ(frame->GetPixelAddress(7, 7)[0], 100);

    // No frame hides the renderer; showing again passes through once.
    player.m_nFrame = -1;
    player.RenderCurrentFrame();
    EXPECT_FALSE(Visible(wnd));
    EXPECT_EQ(player.m_nShowCmd, 0);
    player.ShowRenderer(SW_SHOW);
    EXPECT_TRUE(Visible(wnd));
    ::ShowWindow(wnd->m_hWnd, SW_HIDE);
    player.ShowRenderer(SW_SHOW);  // unchanged command: nothing is passed on
    EXPECT_FALSE(Visible(wnd));

    player.InvalidateStartImage();
    player.InvalidateEndImage();
    player.InvalidateOverlay();
    EXPECT_TRUE(wnd->m_bReloadStart && wnd->m_bReloadEnd && wnd->m_bRebuildOverlay);
    player.DestroyRenderers();
    EXPECT_EQ(player.m_pSoftware, nullptr);
}

int g_notices = 0;

TEST_F(AnimPlayerTest, FailedOpenGLFallsBackAndStoresTheSettingOff)
{
    const char kCompany[] = "VqAnimPlayerTestCompany";
    for (int showMessage : { 1, 0 })
    {
        ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\VqAnimPlayerTestCompany");
        CWinApp app("Velquandrix");
        app.SetRegistryKey(kCompany);
        app.WriteProfileInt("Options", "UseOpenGL", 1);
        int useOpenGL = 1;
        g_notices = 0;
        g_engineHost.pUseOpenGL = &useOpenGL;
        g_engineHost.pShowNoOpenGLMessage = &showMessage;
        g_engineHost.pfnShowNoOpenGLNotice = [] { ++g_notices; };

        CAnimPlayer player;
        player.CreateRenderer();
        EXPECT_EQ(app.GetProfileInt("Options", "UseOpenGL", 7), 0u);
        EXPECT_EQ(useOpenGL, 0);
        EXPECT_EQ(player.m_pOpenGL, nullptr);
        EXPECT_NE(player.m_pSoftware, nullptr);
        EXPECT_EQ(g_notices, showMessage);
        EXPECT_EQ(player.m_rcWindow.x, -1);
        EXPECT_EQ(player.m_nShowCmd, SW_SHOW);

        // With the setting off, a new renderer neither writes nor tells anything.
        app.WriteProfileInt("Options", "UseOpenGL", 5);
        CHardWorkWnd* before = player.m_pSoftware;
        player.CreateRenderer();
        EXPECT_EQ(player.m_pSoftware, before);
        EXPECT_EQ(app.GetProfileInt("Options", "UseOpenGL", 7), 5u);
        EXPECT_EQ(g_notices, showMessage);
        player.DestroyRenderers();
        ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\VqAnimPlayerTestCompany");
    }
}
}
