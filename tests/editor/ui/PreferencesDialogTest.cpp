// The preferences and custom size dialogs run from their commands, ended through the
// modal seam by a script that works their controls as a user would.
#include "editor/ui/CDlgCustomSize.h"
#include "editor/ui/CDstFrame.h"
#include "editor/ui/CIView.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CPreferencesDlg.h"
#include "editor/ui/CSrcFrame.h"
#include "tests/editor/ui/MainFrameFixture.h"

#include <functional>
#include <string>

namespace
{
// Drives each dialog through the same chain: a test stores a script, sends the frame a menu
// command, and the fixture's modal hook arms a timer before entering the dialog's loop. The timer
// callback works the controls and presses the closing button, so the sent command returns only
// once the dialog has ended, and the test then reads the results from the application, document
// and views. The script lives in one global shared by hook, callback and lambdas, so it must be
// filled in before the command goes out and is reset around each test.
const char kCompany[] = "VqTestHarnwickley";

// The script runs inside the dialog's own loop, then presses the closing button.
struct DialogScript
{
    // May stay empty, in which case the dialog is closed without being touched.
    std::function<void(HWND)> act;
    int button = IDOK;
    // Set by the modal hook just before the loop starts. Lambdas cast it to the concrete dialog
    // class when they need a member rather than a control.
    CDialog* dialog = nullptr;
} g_script;

// Sent, not posted, so the dialog's handler has finished by the time this returns and the next
// line can check its effect.
void Click(HWND dialog, int id)
{
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, id));
}

// CheckDlgButton changes the box without notifying the dialog, so the click is sent by hand. The
// state is set first because the handler would otherwise read the old one.
void SetCheck(HWND dialog, int id, bool on)
{
    ::CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
    Click(dialog, id);
}

bool Enabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

// Text beyond 255 characters is cut, and a control that doesn't exist reads as an empty string.
std::string ItemText(HWND dialog, int id)
{
    char text[256] = "";
    ::GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

// The timer belongs to no window, so Windows picks its id and passes it here. It is killed first
// because it would otherwise repeat and run the script again inside any loop the script starts.
// Waiting for the dialog means arming a fresh one-millisecond timer.
void CALLBACK RunScript(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    HWND dialog = g_script.dialog ? g_script.dialog->m_hWnd : NULL;
    if (!dialog)
        return;
    // Not before the dialog's initialisation is over and its loop shows it.
    if (!::IsWindowVisible(dialog))
    {
        ::SetTimer(NULL, 0, 1, RunScript);
        return;
    }
    // Calling an empty std::function would throw, hence the test.
    if (g_script.act)
        g_script.act(dialog);
    Click(dialog, g_script.button);
}

// The timer has to be armed before run, which blocks in the modal loop until the script presses a
// button. Its result is passed on unchanged, so the command sees the real OK or Cancel.
INT_PTR RunScripted(CDialog* dialog, UiModalRunner run, void*)
{
    g_script.dialog = dialog;
    ::SetTimer(NULL, 0, 1, RunScript);
    return run(dialog);
}

class PreferencesDialogTest : public uitest::MainFrameFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: app and seam, used below, belong to the fixture it sets up.
        MainFrameFixture::SetUp();
        profile = apptest::UseOwnProfile(app, kCompany, "VelquandrixPrefs");
        seam.m_pfnModal = RunScripted;
        g_script = DialogScript();
    }

    void TearDown() override
    {
        apptest::RemoveProfileKey(kCompany, profile);
        // Drops the lambda and the pointer to a dialog that has already ended, so nothing carries
        // over into another test.
        g_script = DialogScript();
        MainFrameFixture::TearDown();
    }

    // Each value that ExpectScriptedChoices checks is set differently here, for example dot size 0
    // against 2. A choice that fails to arrive, or a setting that is not read back, therefore
    // shows up.
    void SetPreferences()
    {
        app->m_crPointColor = 0x123456;
        app->m_bQualityOptimized = 1;
        app->m_bInputColorType = 0;
        app->m_nDotSize = 0;
        app->m_bLoadLast = 0;
        app->m_bAutoJump = 1;
        app->m_bAddMapped = 0;
        app->m_bGreenCross = 1;
        app->m_bZoomSources = 0;
        app->m_bUseOpenGL = 0;
    }

    // The choices the first test's script makes in the dialog.
    void ExpectScriptedChoices()
    {
        EXPECT_EQ(app->m_crPointColor, 0x00AA55u);
        EXPECT_EQ(app->m_bQualityOptimized, 0);
        EXPECT_EQ(app->m_bInputColorType, 1);
        EXPECT_EQ(app->m_nDotSize, 2);
        EXPECT_EQ(app->m_bLoadLast, 1);
        EXPECT_EQ(app->m_bZoomSources, 1);
        EXPECT_EQ(app->m_bGreenCross, 0);
        EXPECT_EQ(app->m_bAddMapped, 1);
        EXPECT_EQ(app->m_bAutoJump, 0);
    }

    std::string profile;
};

TEST_F(PreferencesDialogTest, ChoicesReachTheRegistryAndComeBack)
{
    SetPreferences();
    // Two pictures of different sizes: the end view follows the start view's place by fraction.
    Sequence* seq = Doc().GetCurrentSequence();
    ASSERT_NE(seq, nullptr);
    seq->m_nStartImage = app->AddImage(320, 240);
    seq->m_nEndImage = app->AddImage(640, 480);
    frame->StartView()->UpdateWindow();
    frame->StartView()->SetZoom(2.5f);
    frame->StartView()->ScrollToFraction(30, 20, 320, 240);
    // Cleared so that the 1 expected later can only come from accepting the dialog.
    Doc().m_bModified = 0;
    sprintf(app->m_pLanguage->m_DialogTexts[4 * LanguageText::DialogTexts + 5], "first");
    sprintf(app->m_pLanguage->m_DialogTexts[4 * LanguageText::DialogTexts + 6], "second");
    // Checks the starting state first: quality 1 shows as button 1170 and input colour type 0 as
    // button 1031. The script then turns each choice the other way.
    g_script.act = [](HWND d) {
        EXPECT_EQ(ItemText(d, 1198), "first\nsecond");
        EXPECT_EQ(::IsDlgButtonChecked(d, 1170), (UINT)BST_CHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(d, 1031), (UINT)BST_CHECKED);
        EXPECT_EQ(::SendDlgItemMessageA(d, 1030, CB_GETCOUNT, 0, 0), 3);
        EXPECT_TRUE(Enabled(d, 1169));
        // Hardware acceleration grays the software renderer's choices, and back.
        SetCheck(d, 1194, true);
        EXPECT_FALSE(Enabled(d, 1169));
        EXPECT_FALSE(Enabled(d, 1170));
        EXPECT_FALSE(Enabled(d, 1198));
        // The box ends unchecked, which is why OpenGL is still expected off after OK.
        SetCheck(d, 1194, false);
        EXPECT_TRUE(Enabled(d, 1170));
        ::CheckRadioButton(d, 1169, 1170, 1169);
        // CheckRadioButton moves the mark silently, so the dialog is told separately, as in
        // SetCheck.
        Click(d, 1169);
        ::CheckRadioButton(d, 1031, 1032, 1032);
        Click(d, 1032);
        ::SendDlgItemMessageA(d, 1030, CB_SETCURSEL, 2, 0);
        SetCheck(d, 1046, true);
        SetCheck(d, 1047, true);
        SetCheck(d, 1127, false);
        SetCheck(d, 1128, true);
        SetCheck(d, 1126, false);
        // A COLORREF holds blue, green, red from the high byte down, so this is red 0x55, green
        // 0xAA, blue 0.
        static_cast<CPreferencesDlg*>(g_script.dialog)->m_btnDotColor.SetColor(0x00AA55);
    };
    frame->SendMessage(WM_COMMAND, 32807);
    // Stops here if the command opened no dialog, since the checks below would then say nothing
    // about it.
    ASSERT_EQ(seam.CountOf(UiCallDoModal), 1);
    ExpectScriptedChoices();
    EXPECT_EQ(app->m_bUseOpenGL, 0);
    EXPECT_EQ(Doc().m_bModified, 1);
    // Zooming the sources together starts from the start view's zoom.
    EXPECT_DOUBLE_EQ(frame->EndView()->m_fZoom, 2.5);
    // Without this, two unscrolled views would satisfy the proportion below as 0 = 0.
    EXPECT_GT(frame->StartView()->m_nScrollX, 0);
    // Compares scroll over picture width by cross-multiplying, which avoids integer division. A
    // start view at 30 of 320 matches an end view at 60 of 640, as 60 * 320 = 30 * 640 = 19200.
    EXPECT_EQ(frame->EndView()->m_nScrollX * frame->StartView()->m_nPicWidth,
              frame->StartView()->m_nScrollX * frame->EndView()->m_nPicWidth);
    EXPECT_EQ(frame->EndView()->m_nScrollY * frame->StartView()->m_nPicHeight,
              frame->StartView()->m_nScrollY * frame->EndView()->m_nPicHeight);

    app->m_bFirstV7 = 0;  // stored settings are read back only after a first exit
    // True stores the settings and false reads them. Putting the old values back in between proves
    // that the second call restores the choices from the registry and not from memory.
    app->LoadSaveSettings(true);
    SetPreferences();
    app->LoadSaveSettings(false);
    ExpectScriptedChoices();
}

TEST_F(PreferencesDialogTest, CancelChangesNothingEvenAfterTheOpenGLBox)
{
    SetPreferences();
    Doc().m_bModified = 0;
    g_script.button = IDCANCEL;
    g_script.act = [](HWND d) {
        SetCheck(d, 1194, true);
        SetCheck(d, 1046, true);
        ::SendDlgItemMessageA(d, 1030, CB_SETCURSEL, 1, 0);
        // Opens help from inside the dialog. The recorded call with data 11 also proves that the
        // script ran, so the unchanged values below are due to Cancel.
        Click(d, 1156);
    };
    frame->SendMessage(WM_COMMAND, 32807);
    ASSERT_EQ(seam.CountOf(UiCallHelp), 1);
    EXPECT_EQ(seam.LastCall()->dwData, 11u);
    EXPECT_EQ(app->m_bUseOpenGL, 0);
    EXPECT_EQ(app->m_bLoadLast, 0);
    EXPECT_EQ(app->m_nDotSize, 0);
    EXPECT_EQ(Doc().m_bModified, 0);
}

TEST_F(PreferencesDialogTest, ADefaultColourFromThePickerKeepsTheDotColour)
{
    SetPreferences();
    g_script.act = [](HWND) {
        // All bits set stands for the default colour, not a real one. OK must then leave the
        // stored 0x123456 as it was.
        static_cast<CPreferencesDlg*>(g_script.dialog)->m_btnDotColor.SetColor((COLORREF)-1);
    };
    frame->SendMessage(WM_COMMAND, 32807);
    ASSERT_EQ(seam.CountOf(UiCallDoModal), 1);
    EXPECT_EQ(app->m_crPointColor, 0x123456u);
}

TEST_F(PreferencesDialogTest, ADifferentOpenGLChoiceMakesTheRendererAgain)
{
    SetPreferences();
    app->m_bShowNoOpenGLMessage = 1;
    frame->SendMessage(WM_TIMER, CMainFrame::BlinkTimerId, 0);
    CMView* view = frame->AnimationView();
    // Fixes the starting point, no OpenGL renderer and no notice pending, so whatever is found
    // afterwards comes from the dialog's choice.
    ASSERT_EQ(view->m_Player.m_pOpenGL, nullptr);
    ASSERT_EQ(frame->m_bNoticePending, 0);
    g_script.act = [](HWND d) { SetCheck(d, 1194, true); };
    frame->SendMessage(WM_COMMAND, 32807);
    // The renderer was made again: OpenGL now runs, or the attempt failed, asked for
    // the notice and turned the choice off again.
    if (view->m_Player.m_pOpenGL == nullptr)
    {
        // Whether OpenGL starts depends on the machine, so both outcomes pass, but a failed
        // attempt must leave a software renderer in place.
        EXPECT_NE(view->m_Player.m_pSoftware, nullptr);
        EXPECT_EQ(frame->m_bNoticePending, 1);
        EXPECT_EQ(app->m_bUseOpenGL, 0);
    }
    else
        EXPECT_EQ(app->m_bUseOpenGL, 1);
}

TEST_F(PreferencesDialogTest, CustomSizeKeepsTheAnimationsAspect)
{
    Doc().m_nWidth = 320;
    Doc().m_nHeight = 240;
    app->m_nCustomWidth = 160;
    app->m_nCustomHeight = 160;
    sprintf(app->m_pLanguage->m_Captions[11], "px");
    // The animation is 4:3, so the height is the width times 0.75: 400 gives 300, and 500 gives
    // 375. Keep aspect, box 902, starts checked although the stored 160 x 160 has another shape.
    g_script.act = [](HWND d) {
        EXPECT_EQ(ItemText(d, 1079), "160");
        EXPECT_EQ(ItemText(d, 1223), "px");
        EXPECT_EQ(::IsDlgButtonChecked(d, 902), (UINT)BST_CHECKED);
        ::SetDlgItemTextA(d, 1079, "400");
        // Setting an edit field's text notifies the dialog before the call returns, so the other
        // side is already recalculated here.
        EXPECT_EQ(ItemText(d, 1080), "300");
        EXPECT_EQ(ItemText(d, 1079), "400");  // the height's own change left the width alone
        ::SetDlgItemTextA(d, 1080, "");       // a field being retyped: no complaint
        SetCheck(d, 902, false);
        ::SetDlgItemTextA(d, 1080, "100");
        ::SetDlgItemTextA(d, 1079, "500");
        EXPECT_EQ(ItemText(d, 1080), "100");
        SetCheck(d, 902, true);  // back on: the height follows the width again
        EXPECT_EQ(ItemText(d, 1080), "375");
    };
    frame->SendMessage(WM_COMMAND, 32801);
    EXPECT_EQ(MessageCount(), 0) << LastMessage();
    EXPECT_EQ(app->m_nCustomWidth, 500);
    EXPECT_EQ(app->m_nCustomHeight, 375);
    // OK stores the custom size and also applies it to the animation.
    EXPECT_EQ(Doc().m_nWidth, 500);
    EXPECT_EQ(Doc().m_nHeight, 375);
}

// A side typed into the custom size dialog, with keep aspect on or off, under or over the
// 1280 limit: with the aspect kept, a side over the limit brings the other down with it, and
// the boxes show the size that is stored.
TEST_F(PreferencesDialogTest, CustomSizeKeepsTheAspectUpToTheLimit)
{
    const int width = 1079, height = 1080;
    // The kept rows limit whichever side is longer. For 320 x 240, a typed height of 1200 asks for
    // width 1600, so the width becomes 1280 and the height 960. In the free rows the untouched
    // side keeps its initial 160.
    const struct
    {
        int animWidth, animHeight;
        bool keep;
        int field;
        const char* typed;
        int storedWidth, storedHeight;
    } cases[] = {
        {320, 240, true, width, "400", 400, 300},
        {320, 240, true, width, "1280", 1280, 960},
        {320, 240, true, width, "1281", 1280, 960},
        {320, 240, true, width, "8000", 1280, 960},
        {320, 240, true, height, "900", 1200, 900},
        {320, 240, true, height, "1200", 1280, 960},  // the width it asks for is over the limit
        {320, 240, true, height, "8000", 1280, 960},
        {240, 320, true, width, "8000", 960, 1280},
        {240, 320, true, width, "1200", 960, 1280},
        {240, 320, true, height, "99999", 960, 1280},
        {320, 240, false, width, "8000", 1280, 160},
        {320, 240, false, height, "99999", 160, 1280},
        {320, 240, false, height, "200", 160, 200},
    };
    for (const auto& c : cases)
    {
        const std::string row = std::to_string(c.animWidth) + " x " + std::to_string(c.animHeight) +
                                (c.keep ? " kept, " : " free, ") + (c.field == width ? "width " : "height ") + c.typed;
        Doc().m_nWidth = c.animWidth;
        Doc().m_nHeight = c.animHeight;
        // Each row's OK overwrites the custom size, so it is put back for the next one.
        app->m_nCustomWidth = 160;
        app->m_nCustomHeight = 160;
        std::string shownWidth, shownHeight;
        // Capturing locals by reference works because the dialog runs to its end inside the
        // SendMessage below. The boxes are read before OK is pressed, so with the aspect kept the
        // limit must already show while typing.
        g_script.act = [&](HWND d) {
            if (!c.keep)
                SetCheck(d, 902, false);
            ::SetDlgItemTextA(d, c.field, c.typed);
            shownWidth = ItemText(d, width);
            shownHeight = ItemText(d, height);
        };
        frame->SendMessage(WM_COMMAND, 32801);
        EXPECT_EQ(MessageCount(), 0) << row << ": " << LastMessage();
        EXPECT_EQ(app->m_nCustomWidth, c.storedWidth) << row;
        EXPECT_EQ(app->m_nCustomHeight, c.storedHeight) << row;
        if (c.keep)
        {
            EXPECT_EQ(shownWidth, std::to_string(c.storedWidth)) << row;
            EXPECT_EQ(shownHeight, std::to_string(c.storedHeight)) << row;
        }
    }
}

TEST_F(PreferencesDialogTest, CustomSizeStaysInsideTheStoredRange)
{
    g_script.act = [](HWND d) {
        // With the aspect still kept, typing the second side would change the first.
        SetCheck(d, 902, false);
        ::SetDlgItemTextA(d, 1079, "0");
        ::SetDlgItemTextA(d, 1080, "99999");
    };
    frame->SendMessage(WM_COMMAND, 32801);
    EXPECT_EQ(app->m_nCustomWidth, 1);
    EXPECT_EQ(app->m_nCustomHeight, 1280);

    EXPECT_EQ(CDlgCustomSize::ScaledSide(400, 0.75), 300);
    // The product, 2,000,000,000,000, doesn't fit an int, so the limit has to apply before the
    // value is converted to one.
    EXPECT_EQ(CDlgCustomSize::ScaledSide(2000000000, 1000.0), 1280);
    // A zero second side gives the first side itself, as dividing by 1 would, so the ratio stays
    // finite.
    EXPECT_DOUBLE_EQ(CDlgCustomSize::SideRatio(320, 0), 320.0);
}
} // namespace
