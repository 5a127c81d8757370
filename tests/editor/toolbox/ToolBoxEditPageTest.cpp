// The edit page inside the running toolbox: the stamped text, the deform tool driven by
// posted mouse messages, the font dialog, the text limit, and the keys of the preview.
#include "engine/DrawHelpers.h"
#include "tests/editor/toolbox/ToolBoxDialogSupport.h"
#include "tests/editor/toolbox/ToolboxTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using apptest::SamePixels;

// Checks the text and deform tools on a 120 x 90 gradient picture, whose varying pixels make a
// shifted area show up. Scripts type through EM_REPLACESEL, click buttons on the page or the
// dialog, and use Drag, which turns picture points into window points and posts the mouse messages
// to the preview. The untouched document picture is the reference for the dialog's working
// picture, which shows changes at once, and its backup, which takes them on Apply. Font and colour
// are application state that the tools share. The constants are control ids: kApply belongs to the
// dialog, the others to the edit page.
const int kApply = 1186, kText = 375, kFontName = 377, kFontButton = 1181, kStartDeforming = 1157, kPicker = 1016;
// The font dialog's callback captures nothing, so it hands its findings to the test through these
// two variables. They outlive a test and are reset before use.
DWORD s_fontFlags = 0;
bool s_copied = false;

class ToolBoxEditPageTest : public toolboxtest::ToolBoxFixture
{
protected:
    void SetUp() override
    {
        ToolBoxFixture::SetUp();
        // Must follow the base SetUp, which resets the page to 0 and the document as well. Page 1
        // is the edit page.
        app->m_nLastToolBoxPage = 1;
        index = app->AddImage(120, 90);
        toolboxtest::FillGradient(*Doc().GetImage(index));
    }

    // Looked up through the index at each call. The dialog edits its own copies, so this stays the
    // original to compare with.
    CPicture* DocPicture() { return Doc().GetImage(index); }

    // Converts a point of the picture to the preview's client area, using the offset, scroll and
    // zoom as they are now. A result kept across a zoom or scroll would be out of date.
    static void Window(CDlgToolBox& d, int px, int py, int* x, int* y)
    {
        *x = PreviewToWindow(px, d.m_Preview.m_nOffsetX, d.m_Preview.m_nScrollX, d.m_Preview.m_dZoom);
        *y = PreviewToWindow(py, d.m_Preview.m_nOffsetY, d.m_Preview.m_nScrollY, d.m_Preview.m_dZoom);
    }

    // A left-button drag in picture coordinates through posted messages.
    static void Drag(CDlgToolBox& d, POINT from, POINT to, bool release)
    {
        // Comes first because both conversions below depend on values the paint sets.
        Paint(d);
        int x, y;
        Window(d, from.x, from.y, &x, &y);
        // Post also pumps the queue, so the press has been handled before the target point is
        // converted.
        Post(d, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        Window(d, to.x, to.y, &x, &y);
        // With equal points no move is posted: the drag is then just a press and a release on one
        // spot.
        if (to.x != from.x || to.y != from.y)
            Post(d, WM_MOUSEMOVE, MK_LBUTTON, x, y);
        // Without the release the drag stays open, so that a test can look at the state in
        // mid-drag; it then has to end the drag itself.
        if (release)
            Post(d, WM_LBUTTONUP, 0, x, y);
    }

    int index = -1;
};

TEST_F(ToolBoxEditPageTest, ApplyStampsTheTextInsideItsBoxAndClearsTheTools)
{
    CPicture* pic = DocPicture();
    // An all-white picture, so that whatever the stamp draws can be told from the background.
    for (int y = 0; y < pic->m_nHeight; ++y)
        memset(pic->GetPixelAddress(0, y), 255, (size_t)pic->m_nWidth * 3);
    app->m_crTextCol = RGB(255, 0, 0);
    // A negative lfHeight asks for the character height instead of the cell height; a width of 0
    // lets the font choose its own.
    app->m_TextFont.lfHeight = -16;
    app->m_TextFont.lfWidth = 0;
    std::vector<BYTE> stamped;
    bool textMode = false, applyOn = false, modeAfter = true;
    // Starts with a text, so the empty string expected later shows that the field was read and
    // found cleared.
    std::string textAfter = "x";
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        HWND page = d.m_pEditPage->m_hWnd;
        // Typed: a multi-line edit reports no change for a text set as a whole.
        ::SendDlgItemMessageA(page, kText, EM_REPLACESEL, TRUE, (LPARAM) "Hi");
        // Nothing but the typed text has been entered so far, so this shows that typing switches
        // text mode on.
        textMode = d.m_Preview.m_bTextMode != 0;
        applyOn = Enabled(d, kApply);
        // Moves the box to (10, 12), the same position the expected box is measured at below.
        d.m_Preview.m_rcBox[0] = 10;
        d.m_Preview.m_rcBox[1] = 12;
        Click(&d, kApply);
        // Taken from the backup, which holds the picture only after Apply has committed it.
        stamped = toolboxtest::Pixels(*d.m_pBackup);
        textAfter = Text(page, kText);
        modeAfter = d.m_Preview.m_bTextMode != 0;
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(textMode);
    EXPECT_TRUE(applyOn);
    EXPECT_EQ(textAfter, "");
    EXPECT_FALSE(modeAfter);

    RECT box;
    // Gives a device context to work out the box on; its own pixels are not looked at.
    CDib24 scratch(8, 8);
    DrawTextWithFont(false, scratch.m_hDC, 0, 10, 12, "Hi", &app->m_TextFont, &box);
    int red = 0;
    // The loop below indexes this buffer directly, so a wrong size must stop the test. 120 x 3 =
    // 360 bytes a row leaves no padding to skip.
    ASSERT_EQ(stamped.size(), (size_t)120 * 90 * 3);
    for (int r = 0; r < 90; ++r)
        for (int x = 0; x < 120; ++x)
        {
            const BYTE* p = &stamped[((size_t)r * 120 + x) * 3];
            const int y = 89 - r;
            const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
            const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            // The box may contain any colour, smoothed edges included; outside it a pixel must
            // still be white. Right and bottom are exclusive.
            EXPECT_TRUE(white || inside) << x << "," << y;
            // Pure red, stored in the order blue, green, red. Without this count a picture with no
            // text at all would pass the check above.
            red += p[0] == 0 && p[1] == 0 && p[2] == 255;
        }
    EXPECT_GT(red, 5);
}

// The text box through the preview's own mouse messages: a press inside moves the box with
// the mouse, a press on its lower right corner scales the font with the drag (down by the
// box's height doubles it), and each release ends its drag.
TEST_F(ToolBoxEditPageTest, TheTextBoxMovesAndScalesItsFontThroughMouseMessages)
{
    app->m_TextFont.lfHeight = -16;
    app->m_TextFont.lfWidth = 0;
    int before[4] = {}, moved[2] = {};
    bool movingDrag = false, endedMove = false, sizingDrag = false, endedSize = false, cursorFreed = false;
    LONG sized = 0;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        ::SendDlgItemMessageA(d.m_pEditPage->m_hWnd, kText, EM_REPLACESEL, TRUE, (LPARAM) "Hi");
        // Points into the preview itself, so later reads through it follow the drag; the state
        // before it is saved by the copy below.
        int* box = d.m_Preview.m_rcBox;
        box[0] = 20;
        box[1] = 10;
        Paint(d);  // the paint measures the text into the box
        memcpy(before, box, sizeof(before));
        // Well away from the corner, so the press picks the move handle and not the resize handle.
        const POINT middle = {box[0] + box[2] / 2, box[1] + box[3] / 2};
        Drag(d, middle, POINT{middle.x + 10, middle.y + 6}, false);
        // The drag is still open here; the handle tells which of the two kinds it became.
        movingDrag = d.m_Preview.m_bTextDrag != 0 && d.m_Preview.m_nTextHandle == TextHandleMove;
        int x, y;
        Window(d, middle.x + 10, middle.y + 6, &x, &y);
        // Released where the mouse already is, so the release adds no movement of its own.
        Post(d, WM_LBUTTONUP, 0, x, y);
        moved[0] = box[0];
        moved[1] = box[1];
        endedMove = d.m_Preview.m_bTextDrag == 0;

        // Elements 2 and 3 are width and height, so the last pixel inside the box is one less than
        // their sum with the origin.
        const POINT corner = {box[0] + box[2] - 1, box[1] + box[3] - 1};
        // The distance is one box height, read before the drag begins. The box becomes twice as
        // high, and the font goes from -16 to -32.
        Drag(d, corner, POINT{corner.x, corner.y + box[3]}, false);
        sizingDrag = d.m_Preview.m_bTextDrag != 0 && d.m_Preview.m_nTextHandle == TextHandleResize;
        sized = app->m_TextFont.lfHeight;
        // Uses the height saved at the start, because the live box may have grown with the font by
        // now.
        Window(d, corner.x, corner.y + before[3], &x, &y);
        Post(d, WM_LBUTTONUP, 0, x, y);
        endedSize = d.m_Preview.m_bTextDrag == 0;
        cursorFreed = ::GetCapture() != d.m_Preview.m_hWnd;
        d.EndDialog(IDCANCEL);
    });
    // A height of 0 would mean the paint never measured the text, and both drags would have had
    // nothing to grab.
    ASSERT_GT(before[3], 0);
    EXPECT_TRUE(movingDrag);
    EXPECT_EQ(moved[0], before[0] + 10);
    EXPECT_EQ(moved[1], before[1] + 6);
    EXPECT_TRUE(endedMove);
    EXPECT_TRUE(sizingDrag);
    EXPECT_EQ(sized, -32);
    EXPECT_TRUE(endedSize);
    EXPECT_TRUE(cursorFreed);
}

TEST_F(ToolBoxEditPageTest, ADeformDragChangesThePictureAroundThePressAndApplyCommitsIt)
{
    bool applyOn = false, committed = false, changedW = false, freed = false;
    int outside = 0;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        Click(d.m_pEditPage, kStartDeforming);
        // The full drag, release included; the checks that follow see the finished deformation,
        // not yet applied.
        Drag(d, POINT{60, 45}, POINT{68, 49}, true);
        applyOn = Enabled(d, kApply);
        // The picture kept as the source of the deformation is needed only during a drag and must
        // be gone after the release.
        freed = d.m_Preview.m_pDeformSource == nullptr && !d.m_Preview.m_bDragging;
        changedW = !SamePixels(d.m_pWorking, DocPicture());
        // d = 8, R = 26: nothing beyond the ring's box (widened by one) may change.
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
            {
                // The press was at (60, 45), and 26 + 1 = 27 on either side gives 33 to 87 across
                // and 18 to 72 down.
                if ((x < 33 || x > 87 || y < 18 || y > 72)
                    && memcmp(d.m_pWorking->GetPixelAddress(x, y), DocPicture()->GetPixelAddress(x, y), 3) != 0)
                    ++outside;
            }
        Click(&d, kApply);
        // Equal pictures alone would also pass if Apply had thrown the change away, so the backup
        // must differ from the document too.
        committed = SamePixels(d.m_pWorking, d.m_pBackup) && !SamePixels(d.m_pBackup, DocPicture());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(changedW);
    EXPECT_TRUE(applyOn);
    EXPECT_TRUE(freed);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(committed);
}

TEST_F(ToolBoxEditPageTest, AZeroLengthDragChangesNothing)
{
    bool same = false, sameAfterReturn = false;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        Click(d.m_pEditPage, kStartDeforming);
        // Press and release on one point, with no move between them.
        Drag(d, POINT{60, 45}, POINT{60, 45}, true);
        same = SamePixels(d.m_pWorking, DocPicture());
        // Out and back to the press point before the release: every step restores first.
        Drag(d, POINT{20, 30}, POINT{35, 41}, false);
        int x, y;
        // The press point is converted again, since the two coordinates are needed for the
        // messages sent by hand.
        Window(d, 20, 30, &x, &y);
        Post(d, WM_MOUSEMOVE, MK_LBUTTON, x, y);
        Post(d, WM_LBUTTONUP, 0, x, y);
        sameAfterReturn = SamePixels(d.m_pWorking, DocPicture());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(same);
    EXPECT_TRUE(sameAfterReturn);
}

TEST_F(ToolBoxEditPageTest, CancelModeEndsADragAndLeavingDropsTheDeformation)
{
    bool endedByCancel = false, restored = false, deformOff = false;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        Click(d.m_pEditPage, kStartDeforming);
        Drag(d, POINT{60, 45}, POINT{70, 50}, false);
        // Makes sure a drag really is under way; otherwise the checks after WM_CANCELMODE would
        // hold without it having done anything.
        const bool dragging = d.m_Preview.m_bDragging && d.m_Preview.m_pDeformSource;
        // Windows sends this message to make a window give up modes such as mouse capture, so the
        // drag has to end without a button release.
        d.m_Preview.SendMessage(WM_CANCELMODE);
        endedByCancel = dragging && !d.m_Preview.m_bDragging && !d.m_Preview.m_pDeformSource
                        && ::GetCapture() != d.m_Preview.m_hWnd;
        // The deformation was never applied, so leaving the page has to undo it and switch the
        // tool off.
        d.m_pSheet->SetActivePage(2);
        restored = SamePixels(d.m_pWorking, DocPicture()) && SamePixels(d.m_pBackup, DocPicture());
        deformOff = !d.m_Preview.m_bDeformMode;
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(endedByCancel);
    EXPECT_TRUE(restored);
    EXPECT_TRUE(deformOff);
}

TEST_F(ToolBoxEditPageTest, TheFontDialogReplacesTheFontOnlyOnOk)
{
    // A known name, so that both the cancelled call and the copy check in the callback have
    // something to compare with.
    strcpy(app->m_TextFont.lfFaceName, "Old Face");
    std::string shownAfterCancel, shownAfterOk;
    s_fontFlags = 0;
    s_copied = false;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        Click(d.m_pEditPage, kFontButton);  // the seam cancels
        shownAfterCancel = Text(d.m_pEditPage->m_hWnd, kFontName);
        // Stands in for the system's font dialog: it gets the same record, fills in a choice and
        // returns TRUE for OK.
        seam.m_pfnCommonDialog = [](UiCommonDialogKind kind, void* record, void*) -> BOOL {
            if (kind != UiChooseFont)
                return FALSE;
            // The kind was checked first, because the record's type depends on it.
            CHOOSEFONTA* cf = static_cast<CHOOSEFONTA*>(record);
            s_fontFlags = cf->Flags;
            // The dialog works on a copy: the stamp font is still the old one.
            s_copied = cf->lpLogFont != &GetEditorApp()->m_TextFont && strcmp(cf->lpLogFont->lfFaceName, "Old Face") == 0;
            // Writes into the record's LOGFONT; the page has to carry it over to the application's
            // font after TRUE.
            strcpy(cf->lpLogFont->lfFaceName, "New Face");
            cf->lpLogFont->lfHeight = -30;
            return TRUE;
        };
        Click(d.m_pEditPage, kFontButton);
        shownAfterOk = Text(d.m_pEditPage->m_hWnd, kFontName);
        // Removed again, so later common dialogs no longer reach this callback.
        seam.m_pfnCommonDialog = nullptr;
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(shownAfterCancel, "Old Face");
    EXPECT_EQ(shownAfterOk, "New Face");
    EXPECT_STREQ(app->m_TextFont.lfFaceName, "New Face");
    EXPECT_EQ(app->m_TextFont.lfHeight, -30);
    ASSERT_GE(seam.CountOf(UiCallCommonDialog), 2);
    EXPECT_EQ(seam.LastCall()->nType, (UINT)UiChooseFont);
    // Screen fonts, from the LOGFONT, ANSI only, TrueType only.
    EXPECT_EQ(s_fontFlags & 0x40441u, 0x40441u);
    EXPECT_TRUE(s_copied);
}

TEST_F(ToolBoxEditPageTest, ThePickersDefaultKeepsTheStampColour)
{
    // A stored "automatic" names no colour: its colour bits are used.
    app->m_crTextCol = (COLORREF)-1;
    // -1 has all 32 bits set; keeping the low 24 gives 0x00FFFFFF, which is white.
    EXPECT_EQ(CToolBoxEdit::TextColour(), (COLORREF)0x00FFFFFF);

    app->m_crTextCol = RGB(1, 2, 3);
    COLORREF afterDefault = 0, afterGreen = 0;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        CToolBoxEdit* page = d.m_pEditPage;
        HWND picker = ::GetDlgItem(page->m_hWnd, kPicker);
        // Sets the control's colour and sends the picked message by hand, so no popup has to be
        // opened. The value -1 is the picker's default entry.
        page->m_ColorPicker.SetColor((COLORREF)-1);
        page->SendMessage(WM_OX_VALUEPICKED, 0, (LPARAM)picker);
        afterDefault = app->m_crTextCol;
        // A real colour sent the same way must get through, which shows that the first message was
        // ignored for its value and not lost.
        page->m_ColorPicker.SetColor(RGB(0, 255, 0));
        page->SendMessage(WM_OX_VALUEPICKED, 0, (LPARAM)picker);
        afterGreen = app->m_crTextCol;
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(afterDefault, RGB(1, 2, 3));
    EXPECT_EQ(afterGreen, RGB(0, 255, 0));
}

TEST_F(ToolBoxEditPageTest, APastedLongTextKeeps251Characters)
{
    int length = 0;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        // 49 characters over the limit, entered in one step as a paste would be.
        std::string text(300, 'a');
        ::SendDlgItemMessageA(d.m_pEditPage->m_hWnd, kText, EM_REPLACESEL, TRUE, (LPARAM)text.c_str());
        // Read from the page's own string, since that is the text to be stamped.
        length = d.m_pEditPage->m_sText.GetLength();
        Paint(d);  // the preview draws it through its bounded copy
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(length, CToolBoxEdit::StampTextLimit);
    // Ties the constant to its number: changing the limit has to be a deliberate change here as
    // well.
    EXPECT_EQ(length, 251);
}

TEST_F(ToolBoxEditPageTest, PlusAndMinusTypedIntoThePreviewZoomIt)
{
    double afterPlus = 0, afterMinus = 0;
    std::string field;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        ::SetFocus(d.m_Preview.m_hWnd);
        ::PostMessageA(d.m_Preview.m_hWnd, WM_CHAR, '+', 0);
        // The key goes through the same pretranslation and dispatch as in the dialog's loop, so it
        // must reach the preview and not be taken as dialog input.
        Pump(d);
        afterPlus = d.m_Preview.m_dZoom;
        ::PostMessageA(d.m_Preview.m_hWnd, WM_CHAR, '-', 0);
        ::PostMessageA(d.m_Preview.m_hWnd, WM_CHAR, '-', 0);
        Pump(d);
        afterMinus = d.m_Preview.m_dZoom;
        field = Text(d.m_hWnd, 1184);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_DOUBLE_EQ(afterPlus, 1.5);
    // Minus halves the zoom: 1.5 / 2 / 2 = 0.375.
    EXPECT_DOUBLE_EQ(afterMinus, 0.375);
    // Zooming by key changes the preview but not the dialog's zoom field, which still shows the
    // opening value.
    EXPECT_EQ(field, "100 %");
}

TEST_F(ToolBoxEditPageTest, TheDeformCursorsGoIntoThePreviewsOwnClassOnly)
{
    HCURSOR buttonBefore = nullptr, buttonAfter = nullptr;
    std::vector<HCURSOR> seen;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        // A class cursor is shared by all windows of the class. The Apply button serves as a
        // witness that other classes keep theirs.
        HWND apply = ::GetDlgItem(d.m_hWnd, kApply);
        buttonBefore = (HCURSOR)::GetClassLongPtrA(apply, GCLP_HCURSOR);
        auto note = [&] { seen.push_back((HCURSOR)::GetClassLongPtrA(d.m_Preview.m_hWnd, GCLP_HCURSOR)); };
        ::SetFocus(d.m_Preview.m_hWnd);
        Click(d.m_pEditPage, kStartDeforming);
        note();
        ::SetFocus(d.m_Preview.m_hWnd);
        // Left open, so the drag cursor can be noted before the release below.
        Drag(d, POINT{60, 45}, POINT{64, 45}, false);
        note();
        // Ends the drag, after which the plain deform cursor must return.
        Post(d, WM_LBUTTONUP, 0, 0, 0);
        note();
        ::SetFocus(apply);  // losing the focus shows the normal cursor
        note();
        ::SetFocus(d.m_Preview.m_hWnd);  // and gaining it the last one again
        note();
        buttonAfter = (HCURSOR)::GetClassLongPtrA(apply, GCLP_HCURSOR);
        // Cancelled while the deform cursor is in the class, so that the check after the dialog
        // shows it being replaced.
        Click(&d, IDCANCEL);
    });
    // The five notes are read by index below, so a missing one must stop the test.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], app->m_Cursors[12]);
    EXPECT_EQ(seen[1], app->m_Cursors[15]);
    EXPECT_EQ(seen[2], app->m_Cursors[12]);
    EXPECT_EQ(seen[3], app->m_Cursors[5]);
    EXPECT_EQ(seen[4], app->m_Cursors[12]);
    EXPECT_EQ(buttonAfter, buttonBefore);
    // If both slots held the same cursor, for instance null after a failed load, the comparisons
    // above would prove nothing.
    EXPECT_NE(app->m_Cursors[12], app->m_Cursors[5]);
    // Close and Cancel leave the normal cursor in the class.
    WNDCLASSA wc;
    // The window is gone by now, but its class is still registered and would pass a leftover
    // cursor to the next preview.
    ASSERT_TRUE(::GetClassInfoA(::GetModuleHandleA(nullptr), CToolBoxPreview::ClassName(), &wc));
    EXPECT_EQ(wc.hCursor, app->m_Cursors[5]);
}
} // namespace
