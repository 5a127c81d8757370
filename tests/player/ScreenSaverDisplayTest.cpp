// The screen saver run with /s on a real display, with real input: it covers the screen,
// plays the sample's morph, shrugs off a small nudge of the mouse and ends on a key, a click
// or a real move.
#include "PlayerProcessSupport.h"
#include "player/CSaverWindow.h"
#include "player/SaverRules.h"
#include "tests/toolkit/DisplayInput.h"

using namespace playertest;

namespace
{
// The built saver with the Friends sample's project behind it.
std::string SaverWithSample()
{
    const std::string saver = ReadFileBytes(BinPath("Scorvandle.scr"));
    const std::string sample = ReadFileBytes(WindowsPath(VQ_STANDALONE_SAMPLE));
    EXPECT_EQ(saver.size(), (size_t)EmbeddedProjectOffset);
    EXPECT_GT(sample.size(), (size_t)EmbeddedProjectOffset);
    const std::string exe = TempPath("sample.scr");
    EXPECT_TRUE(WriteFileBytes(exe, saver + sample.substr(EmbeddedProjectOffset)));
    return exe;
}

int Differing(const std::vector<unsigned>& a, const std::vector<unsigned>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i];
    return n;
}

const CPoint kRest(200, 150);

void PressKey()
{
    displayinput::SendKey(VK_SHIFT, false);
    displayinput::SendKey(VK_SHIFT, true);
}

void Click()
{
    displayinput::PressAt(kRest);
    displayinput::ReleaseAt(kRest, false);
}

void MoveAway()
{
    displayinput::SendMouse(MOUSEEVENTF_MOVE, CPoint(kRest.x + 40, kRest.y + 25));
}
} // namespace

TEST(ScreenSaverDisplayTest, ShowPlaysFullScreenAndEndsOnInput)
{
    const std::string exe = SaverWithSample();
    struct Ending
    {
        const char* name;
        void (*send)();
    };
    const Ending endings[] = {{"key", PressKey}, {"click", Click}, {"move", MoveAway}};
    bool first = true;
    for (const Ending& ending : endings)
    {
        SCOPED_TRACE(ending.name);
        ASSERT_TRUE(displayinput::MoveTo(kRest));
        PlayerProcess process;
        ASSERT_TRUE(process.Start(exe, "/s"));
        HWND saver = process.WaitForWindow("Scorvandle");
        ASSERT_NE(saver, nullptr);
        ASSERT_TRUE(displayinput::BringToForeground(saver));
        process.RunFor(1500);

        if (first)
        {
            first = false;
            RECT r;
            GetWindowRect(saver, &r);
            EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXVIRTUALSCREEN));
            EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYVIRTUALSCREEN));
            EXPECT_EQ(GetAncestor(WindowFromPoint(POINT{5, 5}), GA_ROOT), saver) << "nothing lies over it";
            int w = 0, h = 0;
            HWND renderer = GetDlgItem(saver, 122);
            ASSERT_NE(renderer, nullptr);
            const std::vector<unsigned> before = CaptureClient(renderer, &w, &h);
            ASSERT_GT(w, 100);
            // Watched until the picture changes: a starved machine may render its frames late.
            int changed = 0;
            for (int look = 0; look < 150 && changed <= w * h / 20; ++look)
            {
                process.RunFor(200);
                int w2 = 0, h2 = 0;
                changed = Differing(before, CaptureClient(renderer, &w2, &h2));
            }
            EXPECT_GT(changed, w * h / 20) << "it plays at once, without being asked";
            CURSORINFO cursor = {};
            cursor.cbSize = sizeof(cursor);
            if (GetCursorInfo(&cursor))
            {
                EXPECT_EQ(cursor.flags & CURSOR_SHOWING, 0u) << "no cursor over the show";
            }
        }

        // A nudge within the tolerance leaves it playing.
        displayinput::SendMouse(MOUSEEVENTF_MOVE, CPoint(kRest.x + SaverMouseTolerance - 1, kRest.y + 1));
        process.RunFor(700);
        ASSERT_TRUE(process.Running());

        ending.send();
        EXPECT_EQ(process.WaitForExit(), 0);
    }
    DeleteFileA(exe.c_str());
}

namespace
{
// The show in this process, its first frame held back while the user moves the mouse.
class HeldSaverWindow : public CSaverWindow
{
public:
    const CPoint* moves = nullptr;
    int moveCount = 0;

protected:
    void DrawFirstFrame() override
    {
        for (int i = 0; i < moveCount; ++i)
            displayinput::SendMouse(MOUSEEVENTF_MOVE, moves[i]);
        CSaverWindow::DrawFirstFrame();
    }
};

void Deliver(HWND saver, MSG& msg)
{
    if (!CWnd::WalkPreTranslateTree(IsWindow(saver) ? saver : nullptr, &msg))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Runs the thread's messages as the saver's program does, on a machine too slow to keep up
// with the mouse (under emulation the first frame of a large screen takes seconds): moves wait
// in the queue until the last one sent has arrived, and reach the window as one at that point,
// the move the window got on appearing under the cursor among them. Whether the show ended
// within the given time after that.
bool RunSlowly(HWND saver, CPoint last, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    DWORD arrived = 0;
    bool merged = false;
    // One message at a time: where a frame takes longer than the timer's period, the queue
    // never runs dry.
    while (IsWindow(saver) && GetTickCount() - start < 60000 && (!merged || GetTickCount() - arrived < milliseconds))
    {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            Sleep(10);
            continue;
        }
        if (msg.message == WM_MOUSEMOVE && !merged)
        {
            if (msg.pt.x != last.x || msg.pt.y != last.y)
                continue;
            merged = true;
            arrived = GetTickCount();
        }
        Deliver(saver, msg);
    }
    return !IsWindow(saver);
}

class SaverWindowDisplayTest : public PlayerAppFixture
{
};
} // namespace

TEST_F(SaverWindowDisplayTest, MovesMadeWhileTheFirstFrameIsDrawnCountFromWhereTheShowBegan)
{
    ASSERT_TRUE(Load(ReadFileBytes(BinPath("player_fixtures/roundtrip.bin"))));
    app->DerivePlaybackState();
    const CPoint nudge(kRest.x + SaverMouseTolerance - 1, kRest.y + 1);
    struct Case
    {
        const char* name;
        CPoint moves[2];
        int count;
        bool ends;
    };
    const Case cases[] = {
        {"a nudge, then a real move", {nudge, CPoint(kRest.x + 40, kRest.y + 25)}, 2, true},
        {"a nudge alone", {nudge, nudge}, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(displayinput::MoveTo(kRest));
        HeldSaverWindow* window = new HeldSaverWindow;
        window->moves = c.moves;
        window->moveCount = c.count;
        ASSERT_TRUE(window->Open());
        const HWND saver = window->m_hWnd;
        EXPECT_EQ(RunSlowly(saver, c.moves[c.count - 1], c.ends ? 10000 : 700), c.ends);
        if (IsWindow(saver))
        {
            PostMessageA(saver, WM_KEYDOWN, VK_SHIFT, 0);
            EXPECT_TRUE(RunSlowly(saver, c.moves[c.count - 1], 10000)) << "a key ends it";
        }
    }
}
