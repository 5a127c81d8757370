// The overlay dialog run as the Edit Overlay command runs it: opening, OK and Cancel, the
// pictures that the pages replace, the three pages' controls and the miniature's mouse.
#include "tests/editor/toolbox/OverlayDialogSupport.h"

#include "editor/toolbox/OverlayEditMath.h"
#include "framework/CTabCtrl.h"

#include <gtest/gtest.h>

namespace
{
using overlaytest::OverlayFixture;

// Foreground page controls.
const int kTextEnable = 1070, kPictureEnable = 1071, kText = 375, kFontName = 377, kFont = 1181, kOpenPicture = 1052;
// The two pairs of numbers belong to the text layer and the picture layer. A change to a slider
// must reach its edit box and the other way round.
const int kTextSlider = 1164, kTextTransparency = 1165, kPictureSlider = 1087, kPictureTransparency = 1163;
// Background page controls.
const int kBackEnable = 1054, kColourRadio = 1056, kPictureRadio = 1057, kOpenBackground = 1055;
const int kStandardMask = 1145, kPictureMask = 1146, kMaskList = 1043, kBackSlider = 1086, kBackTransparency = 1162;
// Frame page controls.
const int kFrameEnable = 1059, kUseTexture = 1041, k3DLook = 1042, kOpenTexture = 1199;
const int kShape = 1038, kPassePartoutSize = 1040, kShadowSize = 1037, kFrameSize = 1036;

class OverlayDialogTest : public OverlayFixture
{
protected:
    // Reads a tab's label straight from the tab control with the ANSI message. The buffer starts
    // empty, so a bad index gives an empty string instead of garbage. Labels longer than 63
    // characters would be cut.
    static std::string TabText(CDlgOverlay& d, int index)
    {
        TCITEMA item = {};
        char text[64] = "";
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        ::SendMessageA(d.m_pSheet->GetTabControl()->m_hWnd, TCM_GETITEMA, index, (LPARAM)&item);
        return text;
    }
    // Returns the text of the combo box's selected entry. With nothing selected, CB_GETCURSEL
    // gives -1, CB_GETLBTEXT fails and the result is the empty string. CB_GETLBTEXT takes no
    // buffer size, so this suits entries shorter than 64 characters only.
    static std::string ComboText(CWnd* page, int id)
    {
        char text[64] = "";
        const int selection = (int)::SendDlgItemMessageA(page->m_hWnd, id, CB_GETCURSEL, 0, 0);
        ::SendDlgItemMessageA(page->m_hWnd, id, CB_GETLBTEXT, selection, (LPARAM)text);
        return text;
    }
};

TEST_F(OverlayDialogTest, OpensOnTheStoredPageWithItsTextsAndShowsTheOverlay)
{
    BuildProject(64, 48);
    // Pairs a stored page number with the page that must open. 3 and -1 lie outside the three
    // pages and fall back to page 0, while 0, 1 and 2 open as stored.
    const struct
    {
        int stored, page;
        bool closeBox;
    } cases[] = {{3, 0, false}, {-1, 0, false}, {1, 1, false}, {2, 2, true}, {0, 0, false}};
    for (const auto& c : cases)
    {
        app->m_nLastOverlayPage = c.stored;
        // -9 is neither a page nor a flag value, so a script that never ran fails the comparisons
        // below instead of passing by luck.
        int active = -9, storedDuring = -9, overlayDuring = -9;
        std::string caption, ok, cancel, help, tab0, tab2;
        // The script runs while the dialog is open and has to close it itself. Whatever is to be
        // checked after closing is copied into the captured locals, because the controls are gone
        // by then.
        const INT_PTR result = Run([&](CDlgOverlay& d) {
            active = d.m_pSheet->GetActiveIndex();
            storedDuring = app->m_nLastOverlayPage;
            overlayDuring = Doc().m_bOverlay;
            char text[64] = "";
            ::GetWindowTextA(d.m_hWnd, text, sizeof(text));
            caption = text;
            ok = Text(&d, IDOK);
            cancel = Text(&d, IDCANCEL);
            help = Text(&d, 1156);
            tab0 = TabText(d, 0);
            tab2 = TabText(d, 2);
            // The close box cancels too.
            if (c.closeBox)
                d.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                Click(&d, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(active, c.page) << c.stored;
        // The stored number is already corrected while the dialog is open: a stored 3 reads 0
        // here, before anything is cancelled.
        EXPECT_EQ(storedDuring, c.page) << c.stored;
        EXPECT_EQ(app->m_nLastOverlayPage, c.page) << c.stored;
        // Opening the dialog turns the overlay on so that the miniature can show it, and closing
        // puts back the 0 it had before.
        EXPECT_EQ(overlayDuring, 1);
        EXPECT_EQ(Doc().m_bOverlay, 0);
        EXPECT_EQ(caption, "d14.0");
        EXPECT_EQ(ok, "c0");
        EXPECT_EQ(cancel, "c1");
        EXPECT_EQ(help, "c3");
        EXPECT_EQ(tab0, "d14.1");
        EXPECT_EQ(tab2, "d14.3");
    }
}

TEST_F(OverlayDialogTest, EachPageTakesItsControlsTextsFromItsSection)
{
    BuildProject(64, 48);
    const struct
    {
        // Control numbers repeat across the pages, so an id means something only together with its
        // page: 1220 is "d15.0" on page 0, "d16.1" on page 1 and "d17.1" on page 2.
        int page, id;
        const char* text;
    } cases[] = {
        {0, 1220, "d15.0"}, {0, 1070, "d15.1"}, {0, 1221, "d15.2"}, {0, 1222, "d15.3"}, {0, 1223, "d15.4"},
        {0, 1224, "d15.5"}, {0, 1225, "d15.6"}, {0, 1071, "d15.1"}, {0, 1052, "d15.7"}, {0, 1226, "d15.8"},
        {0, 1227, "d15.5"},
        {1, 1054, "d16.0"}, {1, 1220, "d16.1"}, {1, 1056, "d16.2"}, {1, 1057, "d16.3"}, {1, 1055, "d16.4"},
        {1, 1221, "d16.5"}, {1, 1222, "d16.6"}, {1, 1145, "d16.7"}, {1, 1146, "d16.8"}, {1, 1065, "d16.4"},
        {2, 1059, "d17.0"}, {2, 1220, "d17.1"}, {2, 1042, "d17.2"}, {2, 1221, "d17.3"}, {2, 1222, "d17.4"},
        {2, 1223, "d17.5"}, {2, 1224, "d17.6"}, {2, 1041, "d17.7"}, {2, 1199, "d17.8"}, {2, 1225, "d17.5"},
        {2, 1226, "d17.9"}, {2, 1227, "d17.10"}, {2, 1228, "d17.5"}, {2, 1229, "d17.9"},
    };
    Run([&](CDlgOverlay& d) {
        CWnd* pages[3] = {d.m_pForegroundPage, d.m_pBackgroundPage, d.m_pFramePage};
        // Every page is shown once before any text is read, since a property sheet normally
        // creates a page's window when that page is first shown.
        for (int page = 0; page < 3; ++page)
            ShowPage(d, page);
        for (const auto& c : cases)
            EXPECT_EQ(Text(pages[c.page], c.id), c.text) << c.page << " " << c.id;
        Click(&d, IDCANCEL);
    });
}

TEST_F(OverlayDialogTest, TheMiniatureFitsTheAnimationIntoItsWindow)
{
    // The animation is made larger than the miniature's window, so that fitting has to shrink it.
    // The check of the width against 640 below confirms this.
    BuildProject(640, 480);
    OverlayDrawRect drawn = {}, expected = {};
    int width = 0, height = 0;
    Run([&](CDlgOverlay& d) {
        RECT client;
        d.m_Preview.GetClientRect(&client);
        width = client.right;
        height = client.bottom;
        // The expected rectangle comes from the same function that holds the fitting rule. This
        // test therefore covers that the miniature passes the right sizes and keeps the result,
        // not the arithmetic itself.
        expected = FitOverlayPreview(width, height, 640, 480);
        drawn = {d.m_Preview.m_nX, d.m_Preview.m_nY, d.m_Preview.m_nWidth, d.m_Preview.m_nHeight};
        EXPECT_EQ(d.m_nPreviewWidth, width);
        EXPECT_EQ(d.m_nPreviewHeight, height);
        Click(&d, IDCANCEL);
    });
    // The locals start at 0, so this also stops the test when the script never filled them.
    // Otherwise two zero rectangles would compare equal.
    ASSERT_GT(width, 0);
    EXPECT_LT(width, 640);
    EXPECT_EQ(drawn.x, expected.x);
    EXPECT_EQ(drawn.y, expected.y);
    EXPECT_EQ(drawn.width, expected.width);
    EXPECT_EQ(drawn.height, expected.height);
}

TEST_F(OverlayDialogTest, CancelRestoresTheWholeBlockAndTheRenderedFrame)
{
    // With the overlay shown before the dialog, the frame after Cancel shows the restored
    // block only when the renderer builds its canvas again.
    for (int shown = 0; shown <= 1; ++shown)
    {
        BuildProject(64, 48);
        app->m_nLastOverlayPage = 0;
        Doc().m_bOverlay = shown;
        // A reference into the document, not a copy. The script and the checks after closing
        // therefore see the block as the dialog changes it and as Cancel restores it.
        OverlaySettings& s = Doc().Overlay();
        strcpy(s.m_szText, "Before");
        s.m_bText = 1;
        s.m_nFrameSize = 10;
        s.m_bFrameEnabled = 1;
        // The renderer's canvas is built for this block.
        Player().InvalidateOverlay();
        // The reference frame for the last check of the loop. It has to be rendered after the
        // invalidation, or it could show a canvas made from older settings.
        const std::vector<unsigned char> before = RenderedFrame();
        OverlaySettings saved;
        // The block is copied as raw bytes, padding included, so that the later memcmp compares
        // like with like. A member by member copy could leave different padding and fail without a
        // real difference.
        memcpy(&saved, &s, sizeof(saved));
        // Stands in for the font dialog. Writing into the LOGFONT and returning TRUE acts as a
        // choice confirmed with OK.
        m_fontAnswer = [](CHOOSEFONTA* cf) -> BOOL {
            strcpy(cf->lpLogFont->lfFaceName, "Courier New");
            cf->lpLogFont->lfHeight = -20;
            return TRUE;
        };
        bool textMoved = false;
        float heightBefore = 0.0f, heightAfter = 0.0f;
        int drawnHeight = 0;
        HCURSOR cornerCursor = nullptr;
        const INT_PTR result = Run([&](CDlgOverlay& d) {
            CSheetFGR* fg = d.m_pForegroundPage;
            Type(fg, kText, "After");
            Click(fg, kFont);
            // Setting the picker's colour and then calling the page's handler takes the place of a
            // pick in the popup. The handler is what carries the colour into the block.
            fg->m_TextPicker.SetColor(RGB(1, 2, 3));
            fg->OnTextColour();
            Slide(fg, kTextSlider, 40);
            // The text dragged in the miniature.
            Paint(d);
            RECT text, picture;
            bool textShown = false, pictureShown = false;
            // Paint comes before this call throughout, so that the rectangles match the settings
            // as they now stand. An ASSERT that fails here leaves the script, not the whole test.
            ASSERT_TRUE(d.m_Preview.OverlayRects(&text, &textShown, &picture, &pictureShown));
            ASSERT_TRUE(textShown);
            const int x = (text.left + text.right) / 2 - 4, y = (text.top + text.bottom) / 2;
            // The pointer is moved to the spot before the button goes down, as a real mouse would
            // be, so the miniature has its hover state and cursor set when the press arrives.
            Mouse(d, WM_MOUSEMOVE, x, y);
            Mouse(d, WM_LBUTTONDOWN, x, y);
            Mouse(d, WM_MOUSEMOVE, x + 3, y + 2);
            Mouse(d, WM_LBUTTONUP, x + 3, y + 2);
            textMoved = s.m_ptText.x != saved.m_ptText.x;
            // Its corner sizes it: dragging down makes it larger.
            Paint(d);
            ASSERT_TRUE(d.m_Preview.OverlayRects(&text, &textShown, &picture, &pictureShown));
            // One pixel outside the lower right corner still counts as the corner, so the sizing
            // cursor is expected here and not the one for moving.
            Mouse(d, WM_MOUSEMOVE, text.right + 1, text.bottom + 1);
            cornerCursor = d.m_Preview.m_hCursor;
            heightBefore = s.m_fTextHeight;
            drawnHeight = d.m_Preview.m_nHeight;
            // The drag goes from 1 to 7 pixels below the text, a vertical step of 6, with no
            // horizontal step. The expected height after the loop's script uses this 6.
            Mouse(d, WM_LBUTTONDOWN, text.right + 1, text.bottom + 1);
            Mouse(d, WM_MOUSEMOVE, text.right + 1, text.bottom + 7);
            Mouse(d, WM_LBUTTONUP, text.right + 1, text.bottom + 7);
            heightAfter = s.m_fTextHeight;

            ShowPage(d, CDlgOverlay::BackgroundPage);
            CSheetBGR* bg = d.m_pBackgroundPage;
            Check(bg, kBackEnable, true);
            bg->m_BackgroundPicker.SetColor(RGB(9, 8, 7));
            bg->OnBackgroundColour();
            SetText(bg, kBackTransparency, "25");

            ShowPage(d, CDlgOverlay::FramePage);
            CSheetFrame* fr = d.m_pFramePage;
            Check(fr, k3DLook, true);
            Select(fr, kShape, 1);
            Select(fr, kFrameSize, 16);
            fr->m_FramePicker.SetColor(RGB(0, 200, 0));
            fr->OnFrameColour();
            // Proves that the script really changed the block. Without this, the comparison after
            // Cancel would also pass if none of the controls worked.
            EXPECT_NE(memcmp(&s, &saved, sizeof(s)), 0);
            // The miniature shows the last change before the user cancels: the renderer's
            // canvas holds the cancelled settings.
            Paint(d);
            Click(&d, IDCANCEL);

        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(textMoved) << shown;
        EXPECT_EQ(cornerCursor, app->m_Cursors[COverlayPreview::CursorTextCorner]) << shown;
        // Checked in the test body because the next line divides by it. It is still 0 when the
        // script stopped at one of its ASSERTs before reading the height.
        ASSERT_GT(drawnHeight, 0);
        // Text heights are stored as negative fractions of the frame height, so larger text means
        // a smaller number. With a drawn height of 120, the 6 pixels are 0.05, and a height of
        // -0.1 would become -0.15.
        EXPECT_NEAR(heightAfter, heightBefore - 6.0f / drawnHeight, 1e-5) << shown;
        EXPECT_EQ(memcmp(&s, &saved, sizeof(s)), 0) << shown;
        // The flag returns to what it was before the dialog, so it must be 0 in the first pass and
        // 1 in the second. A fixed value would fail one of them.
        EXPECT_EQ(Doc().m_bOverlay, shown);
        EXPECT_EQ(Doc().m_bModified, 0);
        // The page number is not part of what Cancel takes back: the Frame page was shown last, so
        // its index 2 stays stored.
        EXPECT_EQ(app->m_nLastOverlayPage, 2);
        EXPECT_TRUE(RenderedFrame() == before) << shown;
    }
}

TEST_F(OverlayDialogTest, OkKeepsTheChangesRestoresTheOverlayFlagAndMarksTheProject)
{
    BuildProject(64, 48);
    Doc().m_bOverlay = 0;
    Doc().m_bModified = 0;
    // Rendered with the overlay off. It serves twice below: the frame must equal it after OK, and
    // differ from it once the overlay is switched on.
    const std::vector<unsigned char> before = RenderedFrame();
    const INT_PTR result = Run([&](CDlgOverlay& d) {
        Type(d.m_pForegroundPage, kText, "Kept");
        Check(d.m_pForegroundPage, kTextEnable, true);
        ShowPage(d, CDlgOverlay::BackgroundPage);
        Click(&d, 1156);
        // The Help button's call is recorded by the seam instead of opening help. The number
        // checked is the one sent while the Background page is active, which is why that page is
        // shown first.
        const UiSeamCall* help = seam.LastCall();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->nKind, UiCallHelp);
        EXPECT_EQ(help->dwData, (DWORD_PTR)6);
        Click(&d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(Doc().Overlay().m_szText, "Kept");
    EXPECT_EQ(Doc().Overlay().m_bText, 1);
    // OK keeps the settings but not the flag: the overlay was on for the miniature and goes back
    // to 0, although the project is now marked as modified.
    EXPECT_EQ(Doc().m_bOverlay, 0);
    EXPECT_EQ(Doc().m_bModified, 1);
    EXPECT_EQ(app->m_nLastOverlayPage, 1);
    // The overlay is off again, so the frame shows no text.
    EXPECT_EQ(RenderedFrame(), before);
    // Switching the overlay on by hand shows that the confirmed text reaches the renderer, so the
    // equality above came from the flag and not from lost settings.
    Doc().m_bOverlay = 1;
    EXPECT_NE(RenderedFrame(), before);
}

TEST_F(OverlayDialogTest, AReplacedPictureLeavesTheTableOnlyOnOk)
{
    const struct
    {
        const char* name;
        UINT button;
        bool usedBySequence;
        // Numbers expected after closing. The import makes five pictures, with the new one at
        // index 4. Cancel keeps all five and points the background at 2 again. OK drops old
        // picture 2, so the new one moves from 4 to 3 and the foreground from 3 to 2. When a
        // sequence still uses picture 2, nothing is dropped and no index moves.
        int images, background, foreground;
    } cases[] = {
        {"cancel", IDCANCEL, false, 5, 2, 3},
        {"ok", IDOK, false, 4, 3, 2},                 // old 2 gone, 3 and 4 move down
        {"ok, old still used", IDOK, true, 5, 4, 3},
    };
    for (const auto& c : cases)
    {
        BuildProject(32, 24);
        ASSERT_EQ(AddPatternImage(10, 10, 3), 2);
        ASSERT_EQ(AddPatternImage(12, 12, 4), 3);
        OverlaySettings& s = Doc().Overlay();
        s.m_bBackground = 1;
        s.m_bBackgroundImage = 1;
        s.m_nBackgroundImage = 2;
        s.m_nForegroundImage = 3;
        // Gives picture 2 a second user outside the overlay, which must keep it in the table even
        // after OK.
        if (c.usedBySequence)
            Doc().m_pSequences[0]->m_nEndImage = 2;
        // The pictures are remembered by pointer, because their indices may shift when an entry
        // leaves the table. The pointer tells whether an index still leads to the same picture.
        CPicture* oldBackground = Doc().GetImage(2);
        CPicture* foreground = Doc().GetImage(3);
        m_openAnswer = WriteImage("background.png", 20, 10);
        int during = -1;
        Run([&](CDlgOverlay& d) {
            ShowPage(d, CDlgOverlay::BackgroundPage);
            Click(d.m_pBackgroundPage, kOpenBackground);
            // Taken while the dialog is open: the block already names the new entry at 4,
            // whichever button closes the dialog later.
            during = s.m_nBackgroundImage;
            // Still in the table while the dialog is open.
            EXPECT_EQ(Doc().GetImage(2), oldBackground);
            Click(&d, c.button);
        });
        EXPECT_EQ(during, 4) << c.name;
        EXPECT_EQ(Doc().m_nImages, c.images) << c.name;
        EXPECT_EQ(s.m_nBackgroundImage, c.background) << c.name;
        EXPECT_EQ(s.m_nForegroundImage, c.foreground) << c.name;
        EXPECT_EQ(Doc().GetImage(s.m_nForegroundImage), foreground) << c.name;
        // After Cancel the index must lead to the very picture it had before. After OK the old one
        // may be gone, so the new one is recognised by its file's width of 20 instead.
        if (c.button == IDCANCEL)
            EXPECT_EQ(Doc().GetImage(s.m_nBackgroundImage), oldBackground) << c.name;
        else
            EXPECT_EQ(Doc().GetImage(s.m_nBackgroundImage)->m_nWidth, 20) << c.name;
        apptest::ExpectConsistent(Doc());
    }
}

TEST_F(OverlayDialogTest, ForegroundPictureAndTextEnableStates)
{
    BuildProject(320, 240);
    OverlaySettings& s = Doc().Overlay();
    s.m_bForegroundImage = 1;   // but no picture
    s.m_nForegroundImage = -1;
    s.m_bText = 1;
    strcpy(s.m_szText, "Text");
    m_openAnswer = WriteImage("fg.png", 80, 60);
    // Each flag starts at the opposite of its expected value, so that a script that did not run
    // cannot pass.
    bool pictureEnabledBefore = true, pictureEnabledAfter = false, textEnabledAfterClear = true;
    int layerAfterOpen = -1;
    Run([&](CDlgOverlay& d) {
        CSheetFGR* fg = d.m_pForegroundPage;
        for (COXColorPickerButton* picker : {&fg->m_TextPicker, &fg->m_TransparentPicker})
        {
            EXPECT_STREQ(picker->GetPopupBar().GetDefaultText(), "c12");
            EXPECT_STREQ(picker->GetPopupBar().GetCustomText(), "c13");
        }
        pictureEnabledBefore = Enabled(fg, kPictureEnable);
        // Opening the dialog repairs the block: a picture layer that is switched on without a
        // picture is switched off, and its check box is disabled.
        EXPECT_EQ(s.m_bForegroundImage, 0);
        EXPECT_TRUE(Enabled(fg, kTextEnable));
        EXPECT_TRUE(Checked(fg, kTextEnable));
        Click(fg, kOpenPicture);
        pictureEnabledAfter = Enabled(fg, kPictureEnable);
        // Importing a picture makes the check box usable but does not tick it. The layer stays off
        // until the user turns it on.
        layerAfterOpen = s.m_bForegroundImage;
        // Emptying the text unticks and disables its check box and clears the flag in the block,
        // so an enabled text layer never remains without text here.
        Type(fg, kText, "");
        textEnabledAfterClear = Enabled(fg, kTextEnable);
        EXPECT_FALSE(Checked(fg, kTextEnable));
        Click(&d, IDOK);
    });
    EXPECT_FALSE(pictureEnabledBefore);
    EXPECT_TRUE(pictureEnabledAfter);
    EXPECT_EQ(layerAfterOpen, 0);
    EXPECT_FALSE(textEnabledAfterClear);
    EXPECT_EQ(s.m_bText, 0);
    EXPECT_EQ(s.m_szText[0], 0);
    EXPECT_FLOAT_EQ(s.m_rcForeground.left, 0.0f);
    EXPECT_FLOAT_EQ(s.m_rcForeground.top, 0.0f);
    // An imported picture starts at the top left corner in its own size, stored as fractions of
    // the animation: 80 / 320 and 60 / 240 both give 0.25.
    EXPECT_FLOAT_EQ(s.m_rcForeground.width, 0.25f);
    EXPECT_FLOAT_EQ(s.m_rcForeground.height, 0.25f);
}

TEST_F(OverlayDialogTest, AnEmptyTextStartsOverFromTheLabelFont)
{
    BuildProject(320, 240);
    OverlaySettings& s = Doc().Overlay();
    s.m_szText[0] = 0;
    // These values differ from the defaults on purpose, so the checks below can tell a reset field
    // from one left alone.
    s.m_ptText = {0.5f, 0.5f};
    s.m_crText = 0x123456;
    strcpy(s.m_lfText.lfFaceName, "Other");
    app->m_UiFont.lfHeight = -24;
    std::string face;
    Run([&](CDlgOverlay& d) {
        face = Text(d.m_pForegroundPage, kFontName);
        Click(&d, IDOK);
    });
    EXPECT_EQ(face, app->m_UiFont.lfFaceName);
    EXPECT_FLOAT_EQ(s.m_ptText.x, 0.0f);
    EXPECT_FLOAT_EQ(s.m_ptText.y, 0.0f);
    EXPECT_EQ(s.m_crText, (COLORREF)0xFFFFFF);
    // The label font's height of -24 over the animation's height of 240 gives -0.1. The sign is
    // kept.
    EXPECT_FLOAT_EQ(s.m_fTextHeight, -0.1f);
}

TEST_F(OverlayDialogTest, ALongTextIsCutAtTheFieldAndTheBlockBehindItStays)
{
    BuildProject(64, 48);
    OverlaySettings& s = Doc().Overlay();
    strcpy(s.m_szText, "x");
    const std::string longText(300, 'a');
    std::string afterBefore, afterPaste;
    int limit = 0;
    Run([&](CDlgOverlay& d) {
        CSheetFGR* fg = d.m_pForegroundPage;
        // The bytes from the text colour to the end of the block are compared as one piece, so an
        // overrun of the text anywhere into them shows up.
        const char* tail = reinterpret_cast<const char*>(&s.m_crText);
        // Taken after the dialog has opened, so that anything opening itself changes in the block
        // is not mistaken for an overrun.
        afterBefore.assign(tail, reinterpret_cast<const char*>(&s + 1) - tail);
        limit = (int)::SendDlgItemMessageA(fg->m_hWnd, kText, EM_GETLIMITTEXT, 0, 0);
        // Setting the window text passes the edit's limit: the copy must bound itself.
        SetText(fg, kText, longText.c_str());
        // Sends the change notice by hand, so that the page copies the 300 characters now in the
        // control. Its own limit has to stop that copy at 251.
        Notify(fg, kText, EN_CHANGE);
        afterPaste.assign(tail, reinterpret_cast<const char*>(&s + 1) - tail);
        // A paste is held at the limit by the edit itself.
        Type(fg, kText, longText.c_str());
        EXPECT_EQ(Text(fg, kText).size(), 251u);
        Click(&d, IDOK);
    });
    EXPECT_EQ(limit, 251);
    EXPECT_EQ(strlen(s.m_szText), 251u);
    EXPECT_EQ(afterPaste, afterBefore);
}

TEST_F(OverlayDialogTest, ATextAndAFaceNameWithoutTheirEndsAreReadWithinTheirFields)
{
    BuildProject(64, 48);
    OverlaySettings& s = Doc().Overlay();
    // As a damaged file may give them: no NUL, and bytes other than 0 behind both.
    memset(s.m_szText, 'a', sizeof(s.m_szText));
    s.m_crText = RGB(1, 2, 3);
    memset(s.m_lfText.lfFaceName, 'F', sizeof(s.m_lfText.lfFaceName));
    s.m_ptText = {0.1f, 0.1f};
    std::string text, face;
    Run([&](CDlgOverlay& d) {
        text = Text(d.m_pForegroundPage, kText);
        face = Text(d.m_pForegroundPage, kFontName);
        Click(&d, IDCANCEL);
    });
    EXPECT_EQ(text, std::string(251, 'a'));
    // A face name may use all 32 characters of its field when no terminator is stored, so the
    // reader has to stop at the field's size and add the end itself.
    EXPECT_EQ(face, std::string(LF_FACESIZE, 'F'));
}

TEST_F(OverlayDialogTest, TransparencyPairsFollowEachOther)
{
    BuildProject(64, 48);
    const struct
    {
        const char* typed;
        // Value the block and slider must take from the typed text. Fractions are dropped with
        // either separator, 150 is held at 100 and -5 at 0, and "12a" gives 1, not 12.
        int value;
    } cases[] = {{"33,5", 33}, {"12a", 1}, {"150", 100}, {"-5", 0}, {"70.9", 70}};
    Run([&](CDlgOverlay& d) {
        CSheetFGR* fg = d.m_pForegroundPage;
        for (const auto& c : cases)
        {
            SetText(fg, kPictureTransparency, c.typed);
            EXPECT_EQ(Doc().Overlay().m_nForegroundTransparency, c.value) << c.typed;
            EXPECT_EQ(SliderPos(fg, kPictureSlider), c.value) << c.typed;
            // The box keeps what was typed even when the value was limited: "150" stays while the
            // slider stands at 100. Writing the value back would change the text under the user's
            // hands.
            EXPECT_EQ(Text(fg, kPictureTransparency), c.typed);
        }
        Slide(fg, kTextSlider, 40);
        EXPECT_EQ(Doc().Overlay().m_nTextTransparency, 40);
        // In the other direction the slider does write the box, always with one decimal here.
        EXPECT_EQ(Text(fg, kTextTransparency), "40.0");
        ShowPage(d, CDlgOverlay::BackgroundPage);
        Slide(d.m_pBackgroundPage, kBackSlider, 55);
        EXPECT_EQ(Doc().Overlay().m_nBackgroundTransparency, 55);
        EXPECT_EQ(Text(d.m_pBackgroundPage, kBackTransparency), "55.0");
        Click(&d, IDOK);
    });
}

TEST_F(OverlayDialogTest, TheFontDialogWorksInAnimationHeights)
{
    BuildProject(320, 240);
    OverlaySettings& s = Doc().Overlay();
    strcpy(s.m_szText, "Hi");
    strcpy(s.m_lfText.lfFaceName, "Arial");
    s.m_fTextHeight = -0.1f;
    int offeredHeight = 0, offeredFlags = 0;
    std::string shown;
    float afterCancel = 0.0f;
    Run([&](CDlgOverlay& d) {
        CSheetFGR* fg = d.m_pForegroundPage;
        // The first answer only records what the dialog was offered and returns FALSE, which acts
        // as Cancel. The stored height must then stay as it was.
        m_fontAnswer = [&](CHOOSEFONTA* cf) -> BOOL {
            offeredHeight = cf->lpLogFont->lfHeight;
            offeredFlags = (int)cf->Flags;
            return FALSE;
        };
        Click(fg, kFont);
        afterCancel = s.m_fTextHeight;
        m_fontAnswer = [](CHOOSEFONTA* cf) -> BOOL {
            strcpy(cf->lpLogFont->lfFaceName, "Times New Roman");
            cf->lpLogFont->lfHeight = 30;  // a cell height
            return TRUE;
        };
        Click(fg, kFont);
        shown = Text(fg, kFontName);
        Click(&d, IDOK);
    });
    // The stored fraction is turned into animation pixels for the dialog: -0.1 times 240 is -24.
    EXPECT_EQ(offeredHeight, -24);
    // Compared through a mask, so these bits must be set while further flags are allowed.
    EXPECT_EQ(offeredFlags & 0x40441, 0x40441);
    EXPECT_FLOAT_EQ(afterCancel, -0.1f);
    EXPECT_STREQ(s.m_lfText.lfFaceName, "Times New Roman");
    EXPECT_EQ(shown, "Times New Roman");
    // The chosen height of 30 is positive but is stored negative: 30 / 240 is 0.125, kept as
    // -0.125.
    EXPECT_FLOAT_EQ(s.m_fTextHeight, -0.125f);
}

TEST_F(OverlayDialogTest, BackgroundTypeAndMaskRadioRules)
{
    BuildProject(32, 24);
    ASSERT_EQ(AddPatternImage(8, 8, 3), 2);
    OverlaySettings& s = Doc().Overlay();
    s.m_bBackgroundImage = 1;   // no background picture
    s.m_nBackgroundImage = -1;
    s.m_bMaskImage = 1;         // a mask picture
    s.m_nMaskImage = 2;
    s.m_nStandardMask = 4;
    // Opens the dialog directly on the Background page, so the script can use its controls without
    // switching.
    app->m_nLastOverlayPage = 1;
    Run([&](CDlgOverlay& d) {
        CSheetBGR* bg = d.m_pBackgroundPage;
        EXPECT_STREQ(bg->m_BackgroundPicker.GetPopupBar().GetDefaultText(), "c12");
        EXPECT_STREQ(bg->m_BackgroundPicker.GetPopupBar().GetCustomText(), "c13");
        EXPECT_EQ(s.m_bBackgroundImage, 0);
        EXPECT_FALSE(Enabled(bg, kPictureRadio));
        EXPECT_TRUE(Checked(bg, kColourRadio));
        EXPECT_TRUE(Enabled(bg, kPictureMask));
        EXPECT_TRUE(Checked(bg, kPictureMask));
        // While a mask picture is in use the list is disabled, yet it still holds the stored
        // choice 4, which is ready when the user returns to the standard masks.
        EXPECT_FALSE(Enabled(bg, kMaskList));
        EXPECT_EQ(::SendDlgItemMessageA(bg->m_hWnd, kMaskList, LB_GETCOUNT, 0, 0), 7);
        EXPECT_EQ(::SendDlgItemMessageA(bg->m_hWnd, kMaskList, LB_GETCURSEL, 0, 0), 4);
        char item[32] = "";
        ::SendDlgItemMessageA(bg->m_hWnd, kMaskList, LB_GETTEXT, 6, (LPARAM)item);
        EXPECT_STREQ(item, "d16.15");
        Check(bg, kStandardMask, true);
        EXPECT_EQ(s.m_bMaskImage, 0);
        EXPECT_TRUE(Enabled(bg, kMaskList));
        Select(bg, kMaskList, 2, true);
        EXPECT_EQ(s.m_nStandardMask, 2);
        Check(bg, kPictureMask, true);
        EXPECT_EQ(s.m_bMaskImage, 1);
        EXPECT_FALSE(Enabled(bg, kMaskList));
        // A cancelled background import leaves the colour type.
        m_openAnswer.clear();
        Click(bg, kOpenBackground);
        EXPECT_EQ(s.m_bBackgroundImage, 0);
        EXPECT_FALSE(Enabled(bg, kPictureRadio));
        m_openAnswer = WriteImage("bg.png", 6, 6);
        Click(bg, kOpenBackground);
        // The import makes the picture type selectable but does not choose it. The radio button is
        // checked as a separate step, and that sets the flag.
        EXPECT_TRUE(Enabled(bg, kPictureRadio));
        Check(bg, kPictureRadio, true);
        EXPECT_EQ(s.m_bBackgroundImage, 1);
        Click(&d, IDOK);
    });
    // Without a mask picture the standard mask is the only choice.
    s.m_nMaskImage = -1;
    // Sets the flag again without a picture behind it, so the second opening has something to
    // repair.
    s.m_bMaskImage = 1;
    Run([&](CDlgOverlay& d) {
        CSheetBGR* bg = d.m_pBackgroundPage;
        EXPECT_EQ(s.m_bMaskImage, 0);
        EXPECT_FALSE(Enabled(bg, kPictureMask));
        EXPECT_TRUE(Enabled(bg, kMaskList));
        Click(&d, IDCANCEL);
    });
}

TEST_F(OverlayDialogTest, FramePageSnapsSizesClampsTheShapeAndFollowsTheTexture)
{
    BuildProject(160, 120);
    OverlaySettings& s = Doc().Overlay();
    s.m_bFrameEnabled = 1;
    s.m_nFrameShape = 2;
    s.m_nFrameSize = 12;
    // The stored sizes are not ones the lists offer. On opening, 12 becomes 15, 51 becomes 50 and
    // -3 becomes 0, both in the lists and in the block.
    s.m_nShadowSize = 51;
    s.m_nPassePartoutSize = -3;
    s.m_bFrameTexture = 1;   // no texture
    s.m_nFrameTexture = -1;
    s.m_crFrame = (COLORREF)-1;  // "automatic" from an old file
    s.m_crPassePartout = RGB(1, 2, 3);
    app->m_nLastOverlayPage = 2;
    Run([&](CDlgOverlay& d) {
        CSheetFrame* fr = d.m_pFramePage;
        // The miniature shows the corrected shape and sizes, not the canvas built from the
        // block as it was stored.
        const std::vector<unsigned char> shown = RenderedFrame();
        // Forces the canvas to be built anew. If the first frame had come from a canvas older than
        // the corrections, the two frames would differ.
        Player().InvalidateOverlay();
        EXPECT_TRUE(RenderedFrame() == shown);
        for (COXColorPickerButton* picker : {&fr->m_FrameBackgroundPicker, &fr->m_FramePicker, &fr->m_PassePartoutPicker})
        {
            EXPECT_STREQ(picker->GetPopupBar().GetDefaultText(), "c12");
            EXPECT_STREQ(picker->GetPopupBar().GetCustomText(), "c13");
        }
        // The picker shows white for a stored -1, which is no real colour.
        EXPECT_EQ(fr->m_FramePicker.GetColor(), (COLORREF)0xFFFFFF);
        // "Default" names no colour: the field keeps its own.
        fr->m_PassePartoutPicker.SetColor((COLORREF)-1);
        fr->OnPassePartoutColour();
        EXPECT_EQ(s.m_crPassePartout, RGB(1, 2, 3));
        fr->m_PassePartoutPicker.SetColor(RGB(4, 5, 6));
        fr->OnPassePartoutColour();
        EXPECT_EQ(s.m_crPassePartout, RGB(4, 5, 6));
        EXPECT_EQ(::SendDlgItemMessageA(fr->m_hWnd, kShape, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(ComboText(fr, kShape), "d17.12");
        EXPECT_EQ(ComboText(fr, kFrameSize), "15");
        EXPECT_EQ(ComboText(fr, kShadowSize), "50");
        EXPECT_EQ(ComboText(fr, kPassePartoutSize), "0");
        EXPECT_EQ(::SendDlgItemMessageA(fr->m_hWnd, kFrameSize, CB_GETCOUNT, 0, 0), 17);
        EXPECT_EQ(s.m_nFrameShape, 1);
        EXPECT_EQ(s.m_nFrameSize, 15);
        EXPECT_EQ(s.m_nShadowSize, 50);
        EXPECT_EQ(s.m_nPassePartoutSize, 0);
        EXPECT_EQ(s.m_bFrameTexture, 0);
        EXPECT_FALSE(Enabled(fr, kUseTexture));
        Select(fr, kPassePartoutSize, 12);
        // The list position is not the size: entry 12 stands for 20.
        EXPECT_EQ(s.m_nPassePartoutSize, 20);
        Select(fr, kShape, 0);
        EXPECT_EQ(s.m_nFrameShape, 0);
        m_openAnswer.clear();
        Click(fr, kOpenTexture);
        EXPECT_EQ(s.m_bFrameTexture, 0);
        m_openAnswer = WriteImage("texture.png", 8, 8);
        Click(fr, kOpenTexture);
        // Unlike the foreground and background pictures, an imported texture is switched on at
        // once and its box is ticked.
        EXPECT_EQ(s.m_bFrameTexture, 1);
        EXPECT_TRUE(Checked(fr, kUseTexture));
        EXPECT_TRUE(Enabled(fr, kUseTexture));
        Check(fr, kUseTexture, false);
        EXPECT_EQ(s.m_bFrameTexture, 0);
        Click(&d, IDOK);
    });
    // Despite its name, the field holds the complete answer of the open dialog, file name
    // included.
    EXPECT_EQ(std::string(app->m_sLastTextureFolder), m_openAnswer);
}

TEST_F(OverlayDialogTest, TheMiniatureMovesAndSizesThePictureOnTheForegroundPageOnly)
{
    OverlaySettings& s = BuildForegroundProject({0.25f, 0.25f, 0.25f, 0.25f});
    Run([&](CDlgOverlay& d) {
        COverlayPreview& p = d.m_Preview;
        Paint(d);
        RECT text, picture;
        bool textShown = true, pictureShown = false;
        ASSERT_TRUE(p.OverlayRects(&text, &textShown, &picture, &pictureShown));
        EXPECT_FALSE(textShown);
        ASSERT_TRUE(pictureShown);
        const int cx = (picture.left + picture.right) / 2, cy = (picture.top + picture.bottom) / 2;

        // A hovered corner, then an empty spot: a click there starts nothing.
        Mouse(d, WM_MOUSEMOVE, picture.right, picture.bottom);
        EXPECT_EQ(p.m_bOverPictureCorner, 1);
        EXPECT_EQ(p.m_hCursor, app->m_Cursors[COverlayPreview::CursorPictureCorner]);
        // The picture starts a quarter of the way into the frame, so this spot near the corner is
        // clear of it, and the hover flag from the previous move must be dropped.
        Mouse(d, WM_MOUSEMOVE, 1, 1);
        EXPECT_EQ(p.m_bOverPictureCorner, 0);
        Mouse(d, WM_LBUTTONDOWN, 1, 1);
        EXPECT_FALSE(p.Dragging());
        Mouse(d, WM_LBUTTONUP, 1, 1);

        // Moving: dx is the mouse step over the drawn width.
        Mouse(d, WM_MOUSEMOVE, cx, cy);
        EXPECT_EQ(p.m_bOverPicture, 1);
        EXPECT_EQ(p.m_hCursor, app->m_Cursors[COverlayPreview::CursorBody]);
        Mouse(d, WM_LBUTTONDOWN, cx, cy);
        EXPECT_EQ(p.m_bMovingPicture, 1);
        EXPECT_EQ(::GetCapture(), p.m_hWnd);
        // During a drag the pointer is held inside the drawn frame, not the whole miniature
        // window, whose borders may be wider than the picture of the animation.
        const RECT confined = p.DrawnFrameOnScreen();
        EXPECT_TRUE(cursorSeam.clipped);
        EXPECT_TRUE(::EqualRect(&cursorSeam.clip, &confined));
        EXPECT_EQ(confined.right - confined.left, p.m_nWidth);
        Mouse(d, WM_MOUSEMOVE, cx + 10, cy - 5);
        // The pixel step is divided by the drawn size. With a drawn width of 160, moving 10 pixels
        // would shift the left edge from 0.25 to 0.3125.
        EXPECT_NEAR(s.m_rcForeground.left, 0.25 + 10.0 / p.m_nWidth, 1e-5);
        EXPECT_NEAR(s.m_rcForeground.top, 0.25 - 5.0 / p.m_nHeight, 1e-5);
        // Stopped at the edges (the layer then keeps the whole picture inside the frame).
        Mouse(d, WM_MOUSEMOVE, cx - 1000, cy + 1000);
        EXPECT_FLOAT_EQ(s.m_rcForeground.left, 0.0f);
        // The lowest allowed top leaves the picture's full height inside the frame: with a height
        // of 0.25 it is 0.75.
        EXPECT_FLOAT_EQ(s.m_rcForeground.top, 1.0f - s.m_rcForeground.height);
        Mouse(d, WM_LBUTTONUP, cx, cy);
        EXPECT_FALSE(p.Dragging());
        EXPECT_NE(::GetCapture(), p.m_hWnd);
        EXPECT_FALSE(cursorSeam.clipped);
        EXPECT_EQ(p.m_hCursor, app->m_Cursors[COverlayPreview::CursorNormal]);

        // Sizing from the corner adds the horizontal step to both sides.
        s.m_rcForeground = {0.25f, 0.25f, 0.25f, 0.25f};
        d.OverlayChanged();
        Paint(d);
        ASSERT_TRUE(p.OverlayRects(&text, &textShown, &picture, &pictureShown));
        Mouse(d, WM_MOUSEMOVE, picture.right + 2, picture.bottom + 2);
        Mouse(d, WM_LBUTTONDOWN, picture.right + 2, picture.bottom + 2);
        EXPECT_EQ(p.m_bSizingPicture, 1);
        // The grab point was 2 pixels outside the corner, so this is 10 to the right and 2 up. The
        // width grows by the 10.
        Mouse(d, WM_MOUSEMOVE, picture.right + 12, picture.bottom);
        // The layer keeps the picture's proportions when it paints the wider picture.
        EXPECT_NEAR(s.m_rcForeground.width, 0.25 + 10.0 / p.m_nWidth, 1e-5);
        // Written in whole pixels: a width of 50 at proportions of 40 to 30 gives 37, as integer
        // division drops the half, and 37 / 120 is about 0.308.
        EXPECT_NEAR(s.m_rcForeground.height, (50 * 30 / 40) / 120.0, 1e-5);
        // Focus taken away mid-drag ends it.
        EXPECT_TRUE(cursorSeam.clipped);
        ::SendMessageA(p.m_hWnd, WM_CANCELMODE, 0, 0);
        EXPECT_FALSE(p.Dragging());
        EXPECT_FALSE(cursorSeam.clipped);
        // So does another window taking the mouse.
        Paint(d);
        ASSERT_TRUE(p.OverlayRects(&text, &textShown, &picture, &pictureShown));
        const int mx = (picture.left + picture.right) / 2, my = (picture.top + picture.bottom) / 2;
        Mouse(d, WM_MOUSEMOVE, mx, my);
        Mouse(d, WM_LBUTTONDOWN, mx, my);
        ASSERT_TRUE(p.Dragging());
        ASSERT_TRUE(cursorSeam.clipped);
        ::SetCapture(d.m_hWnd);
        // SetCapture tells the window that loses the mouse at once, so the drag is already over
        // and the pointer free on this line, without a button release.
        EXPECT_FALSE(p.Dragging());
        EXPECT_FALSE(cursorSeam.clipped);
        ::ReleaseCapture();

        // Over the window's edge the class cursor is the normal one of the non-client area.
        ::SendMessageA(p.m_hWnd, WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(1, 1));
        EXPECT_EQ(p.m_hCursor, app->m_Cursors[COverlayPreview::CursorNonClient]);

        // Another page: no hover, no drag.
        ShowPage(d, CDlgOverlay::FramePage);
        // The same point hovered the picture earlier on the Foreground page, so a clear flag here
        // comes from the changed page.
        Mouse(d, WM_MOUSEMOVE, cx, cy);
        EXPECT_EQ(p.m_bOverPicture, 0);
        Mouse(d, WM_LBUTTONDOWN, cx, cy);
        EXPECT_FALSE(p.Dragging());
        Click(&d, IDCANCEL);
    });
}

TEST_F(OverlayDialogTest, WithoutAFrameImageTheMiniatureTakesNoDrag)
{
    // The picture covers the whole frame, so the centre would certainly hit it if the miniature
    // had any rectangles to test against.
    BuildForegroundProject({0.0f, 0.0f, 1.0f, 1.0f});
    Run([&](CDlgOverlay& d) {
        COverlayPreview& p = d.m_Preview;
        Paint(d);
        // The dialog loses its way to the playback controller.
        app->m_pMainFrame = nullptr;
        RECT text, picture;
        bool textShown, pictureShown;
        EXPECT_FALSE(p.OverlayRects(&text, &textShown, &picture, &pictureShown));
        const int cx = p.m_nX + p.m_nWidth / 2, cy = p.m_nY + p.m_nHeight / 2;
        Mouse(d, WM_MOUSEMOVE, cx, cy);
        EXPECT_EQ(p.m_bOverPicture, 0);
        Mouse(d, WM_LBUTTONDOWN, cx, cy);
        EXPECT_FALSE(p.Dragging());
        // Nothing is painted.
        CDib24 target(p.m_nX + p.m_nWidth, p.m_nY + p.m_nHeight);
        ASSERT_NE(target.m_pBits, nullptr);
        const size_t size = (size_t)target.m_nStride * target.m_nHeight;
        // Fills the target with a known byte. Any change after Paint means that something was
        // drawn.
        memset(target.m_pBits, 0x5A, size);
        p.Paint(target.m_hDC);
        ::GdiFlush();
        EXPECT_EQ(std::string((const char*)target.m_pBits, size), std::string(size, '\x5A'));
        // The pointer is put back while the dialog is still open, so that Cancel runs with the
        // main frame in place.
        app->m_pMainFrame = frame;
        Click(&d, IDCANCEL);
    });
}

TEST_F(OverlayDialogTest, EditOverlayStopsPlaybackAndRunsTheDialog)
{
    BuildProject(32, 24);
    frame->AnimationView()->Play();
    ASSERT_TRUE(Player().m_bPlaying);
    bool playingDuring = true;
    // The script is set directly instead of through Run, because here the menu command creates the
    // dialog.
    m_script = [&](CDlgOverlay& d) {
        playingDuring = Player().m_bPlaying != 0;
        Click(&d, IDCANCEL);
    };
    const int before = seam.CountOf(UiCallDoModal);
    ::SendMessageA(frame->m_hWnd, WM_COMMAND, MAKEWPARAM(32990, 0), 0);
    // Cleared by hand, since this test does not go through Run and the command has finished with
    // its dialog when SendMessage returns.
    m_pDialog = nullptr;
    // Counted as a difference, so calls recorded earlier do not matter: the command must open
    // exactly one modal dialog.
    EXPECT_EQ(seam.CountOf(UiCallDoModal), before + 1);
    EXPECT_FALSE(playingDuring);
    EXPECT_EQ(Doc().m_bOverlay, 0);
}
}
