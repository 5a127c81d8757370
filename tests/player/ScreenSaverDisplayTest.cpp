// The screen saver run with /s on a real display, with real input: it covers the screen,
// plays the sample's morph, shrugs off a small nudge of the mouse and ends on a key, a click
// or a real move.
#include "PlayerProcessSupport.h"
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
