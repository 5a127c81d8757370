// The screen saver: what it makes of the command lines Windows gives it and of the user's
// input, and the built program with a project appended, run as Windows runs it.
#include "PlayerProcessSupport.h"
#include "player/SaverRules.h"

using namespace playertest;

TEST(SaverRulesTest, CommandLineForms)
{
    struct Case
    {
        const char* line;
        SaverMode mode;
        UINT_PTR window;
    };
    const Case cases[] = {
        {"/s", SaverShow, 0},
        {"/S", SaverShow, 0},
        {"-s", SaverShow, 0},
        {"  /s  ", SaverShow, 0},
        {"/s 1234", SaverShow, 0},
        {"/p 1234", SaverPreview, 1234},
        {"/P:5678", SaverPreview, 5678},
        {"-p\t42", SaverPreview, 42},
        {"/p", SaverPreview, 0},
        {"/p 12x", SaverPreview, 0},
        {"/p 99999999999999999999999", SaverPreview, 0},
        {"/c:4321", SaverSettings, 4321},
        {"/C 77", SaverSettings, 77},
        {"/c", SaverSettings, 0},
        // Nothing, or nothing it knows: the settings, as for a run without a switch.
        {"", SaverSettings, 0},
        {nullptr, SaverSettings, 0},
        {"/x", SaverSettings, 0},
        {"/start", SaverSettings, 0},
        {"/sp", SaverSettings, 0},
        {"s", SaverSettings, 0},
        {"/", SaverSettings, 0},
    };
    for (const Case& c : cases)
    {
        const SaverCommand command = ParseSaverCommandLine(c.line);
        EXPECT_EQ(command.mode, c.mode) << (c.line ? c.line : "(null)");
        EXPECT_EQ((UINT_PTR)command.window, c.window) << (c.line ? c.line : "(null)");
    }
}

TEST(SaverRulesTest, KeysButtonsAndMovesPastTheToleranceEndTheShow)
{
    const UINT ending[] = {WM_KEYDOWN, WM_SYSKEYDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_MOUSEWHEEL};
    const UINT ignored[] = {WM_KEYUP, WM_LBUTTONUP, WM_TIMER, WM_PAINT, WM_SETCURSOR};
    const POINT at = {500, 300};
    for (UINT message : ending)
    {
        SaverInput input = {{0, 0}, false};
        EXPECT_TRUE(SaverEndsOn(input, message, at)) << message;
    }
    for (UINT message : ignored)
    {
        SaverInput input = {{0, 0}, false};
        EXPECT_FALSE(SaverEndsOn(input, message, at)) << message;
    }

    // The first move only finds the cursor; later ones end the show once they leave the square
    // of SaverMouseTolerance around it, in any direction.
    SaverInput input = {{0, 0}, false};
    EXPECT_FALSE(SaverEndsOn(input, WM_MOUSEMOVE, at));
    const POINT inside[] = {{504, 304}, {496, 296}, {500, 300}};
    for (const POINT& p : inside)
        EXPECT_FALSE(SaverEndsOn(input, WM_MOUSEMOVE, p)) << p.x << "," << p.y;
    const POINT outside[] = {{505, 300}, {495, 300}, {500, 305}, {500, 295}, {-500, -300}};
    for (const POINT& p : outside)
        EXPECT_TRUE(SaverEndsOn(input, WM_MOUSEMOVE, p)) << p.x << "," << p.y;

    // Known from the start, the origin holds from the first move on: a nudge and a real move
    // that came while the first frame was drawn arrive as one move at the real move's point.
    SaverInput started = {{0, 0}, false};
    SaverStartAt(started, at);
    EXPECT_FALSE(SaverEndsOn(started, WM_MOUSEMOVE, POINT{503, 301}));
    EXPECT_TRUE(SaverEndsOn(started, WM_MOUSEMOVE, POINT{540, 325}));
}

namespace
{
// The built screen saver with the round-trip project behind it, as the editor's export writes it.
std::string SaverWithProject(const char* name)
{
    std::string saver = ReadFileBytes(BinPath("Scorvandle.scr"));
    EXPECT_EQ(saver.size(), (size_t)EmbeddedProjectOffset) << "the build pads the saver to the player's length";
    std::string stream = ReadFileBytes(BinPath("player_fixtures/roundtrip.bin"));
    EXPECT_GT(stream.size(), (size_t)fixture::PlayerLength);
    std::string exe = TempPath(name);
    EXPECT_TRUE(WriteFileBytes(exe, saver + stream.substr(fixture::PlayerLength)));
    return exe;
}
} // namespace

TEST(ScreenSaverTest, ShowCoversTheDesktopOnTopWithTheAnimationAndEndsOnAKey)
{
    const std::string exe = SaverWithProject("saver.scr");
    PlayerProcess process;
    ASSERT_TRUE(process.Start(exe, "/S"));
    HWND saver = process.WaitForWindow("Scorvandle");
    ASSERT_NE(saver, nullptr) << "the saver reads the project behind it and shows its window";
    RECT r;
    GetWindowRect(saver, &r);
    EXPECT_EQ(r.left, GetSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(r.top, GetSystemMetrics(SM_YVIRTUALSCREEN));
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    EXPECT_NE(GetWindowLongA(saver, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetWindowLongA(saver, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0) << "no frame around it";
    HWND renderer = GetDlgItem(saver, 122);
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(IsWindowVisible(renderer));
    RECT picture;
    GetWindowRect(renderer, &picture);
    // The project's 4:3 picture as large as the main screen allows.
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    const int w = picture.right - picture.left, h = picture.bottom - picture.top;
    EXPECT_TRUE(w == cx || h == cy) << w << " x " << h;
    EXPECT_NEAR((double)w / h, (double)fixture::RoundTripWidth / fixture::RoundTripHeight, 0.02);

    process.RunFor(500);
    ASSERT_TRUE(process.Running()) << "it keeps playing without input";
    // Input to the picture inside counts as much as input to the window.
    PostMessageA(renderer, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(process.WaitForExit(), 0);
    DeleteFileA(exe.c_str());
}

TEST(ScreenSaverTest, PreviewEndsAtOnceAndSettingsShowAShortBox)
{
    const std::string exe = SaverWithProject("saver-options.scr");
    {
        PlayerProcess process;
        ASSERT_TRUE(process.Start(exe, "/p 65552"));
        EXPECT_NE(process.WaitForExit(), -1) << "the preview ends by itself";
    }
    for (const char* arguments : {"/c:65552", ""})
    {
        PlayerProcess process;
        ASSERT_TRUE(process.Start(exe, arguments));
        HWND box = process.WaitForWindow("Scorvandle");
        ASSERT_NE(box, nullptr) << arguments;
        char className[16] = "";
        GetClassNameA(box, className, sizeof(className));
        EXPECT_STREQ(className, "#32770") << "a message box, not the show";
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_NE(process.WaitForExit(), -1) << arguments;
    }
    DeleteFileA(exe.c_str());
}
