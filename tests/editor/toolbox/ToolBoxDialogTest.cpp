// The image toolbox run as the command runs it: opening, the page and button states, Close,
// Cancel, Restore, the copies that cannot be made, and the sheet's tab captions.
#include "editor/toolbox/CToolBoxResize.h"
#include "framework/CTabCtrl.h"
#include "tests/editor/toolbox/ToolBoxDialogSupport.h"

#include <gtest/gtest.h>

namespace
{
using toolboxtest::ToolBoxFixture;
using apptest::SamePixels;

// Drives the toolbox through its real modal loop and checks what the user sees and what reaches
// the document. A test puts a quadrant picture into the table and hands Run a script; the script
// clicks, changes pages or posts mouse messages, copies what it finds into locals and ends the
// dialog. The assertions come after Run returns, when the window is gone but the dialog object
// still holds its result index and its picture pointers. Where opening fails the script does not
// run, which those tests check with a flag. The constants are the control ids of the Apply and
// Restore buttons.
const int kApply = 1186, kRestore = 1189;

class ToolBoxDialogTest : public ToolBoxFixture
{
};

TEST_F(ToolBoxDialogTest, OpensASmallPictureAt100PercentOnTheStoredPage)
{
    const int index = AddQuadrants(40, 30);
    struct Case
    {
        // Pages run from 0 to 4, so the stored values 5 and -1 fall back to page 0, while 2 and 4
        // open as stored.
        int stored, page;
    } cases[] = {{5, 0}, {-1, 0}, {2, 2}, {4, 4}};
    for (const Case& c : cases)
    {
        app->m_nLastToolBoxPage = c.stored;
        std::string zoom, caption, tab1;
        // -9 is no page index and both flags start opposite to what is expected, so a script that
        // never ran cannot pass.
        int page = -9, active = -9;
        bool apply = true, restore = true;
        // A new dialog for each case; the picture can be reused because ending with IDCANCEL
        // leaves the table as it was.
        CDlgToolBox dialog;
        Run(dialog, index, [&](CDlgToolBox& d) {
            zoom = Text(d.m_hWnd, 1184);
            char text[64] = "";
            ::GetWindowTextA(d.m_hWnd, text, sizeof(text));
            caption = text;
            page = d.m_nPage;
            active = d.m_pSheet->GetActiveIndex();
            apply = Enabled(d, kApply);
            restore = Enabled(d, kRestore);
            TCITEMA item = {};
            char tab[32] = "";
            // TCM_GETITEM copies the caption into the caller's buffer, so the mask, the pointer
            // and the size must be set before the message is sent. Item 1 is the second tab.
            item.mask = TCIF_TEXT;
            item.pszText = tab;
            item.cchTextMax = sizeof(tab);
            ::SendMessageA(d.m_pSheet->GetTabControl()->m_hWnd, TCM_GETITEMA, 1, (LPARAM)&item);
            tab1 = tab;
            d.EndDialog(IDCANCEL);
        });
        // The 40 x 30 picture fits into the preview and is shown at its own size, not enlarged to
        // fill the window.
        EXPECT_EQ(zoom, "100 %");
        EXPECT_EQ(caption, "d8.0");
        EXPECT_EQ(tab1, "d8.8");
        EXPECT_EQ(page, c.page) << c.stored;
        EXPECT_EQ(active, c.page) << c.stored;
        EXPECT_FALSE(apply);
        EXPECT_FALSE(restore);
    }
}

TEST_F(ToolBoxDialogTest, ALargePictureOpensAtItsTruncatedFit)
{
    // Too large for the preview window, so the opening zoom has to be below 1.
    const int index = AddQuadrants(1180, 500);
    std::string zoom;
    double fit = 0;
    CDlgToolBox dialog;
    std::string zoomedIn;
    Run(dialog, index, [&](CDlgToolBox& d) {
        zoom = Text(d.m_hWnd, 1184);
        // Read before the zoom is overwritten below, since the opening text is checked against
        // this value.
        fit = d.m_Preview.m_dZoom;
        // 0.339 x 1.5 = 0.5085: the field truncates to 50, where rounding would show 51.
        d.m_Preview.m_dZoom = 0.339;
        Click(&d, 1009);
        zoomedIn = Text(d.m_hWnd, 1184);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_LT(fit, 1.0);
    // The fit depends on the size of the preview window, so the expected text is worked out from
    // the zoom itself. The cast cuts the fraction: a fit of 0.678 must read 67 %.
    EXPECT_EQ(zoom, std::to_string((int)(fit * 100.0)) + " %");
    EXPECT_EQ(zoomedIn, "50 %");
}

TEST_F(ToolBoxDialogTest, ButtonStatesFollowChangesApplyRestoreAndPageChanges)
{
    const int index = AddQuadrants(40, 30);
    app->m_nLastToolBoxPage = 2;
    std::vector<std::pair<bool, bool>> states;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        // Notes the pair (Apply, Restore) at this moment; the order of the calls is the order of
        // the expected list.
        auto note = [&] { states.push_back({Enabled(d, kApply), Enabled(d, kRestore)}); };
        note();
        // Marks a change as pending without touching a pixel: Apply goes on, Restore stays off.
        d.EnableApply();  // a live change
        note();
        // Applying commits the pending change, so the pair flips: nothing left to apply, something
        // to restore.
        Click(&d, kApply);
        note();
        // The restored picture counts as a new pending change, so Apply comes on again and Restore
        // goes off.
        Click(&d, kRestore);
        note();
        // Changing the page ends the pending state. Restore stays off, since the applied change
        // was already taken back.
        d.m_pSheet->SetActivePage(3);
        note();
        d.EnableApply();
        Click(&d, kApply);
        // This time the change was applied before the page is left, so Restore is still on
        // afterwards.
        d.m_pSheet->SetActivePage(4);
        note();
        d.EndDialog(IDCANCEL);
    });
    // Six pairs for six notes. The second EnableApply and Apply are not noted one by one; the last
    // pair shows them after the switch to page 4.
    std::vector<std::pair<bool, bool>> expected = {
        {false, false}, {true, false}, {false, true}, {true, false}, {false, false}, {false, true}};
    EXPECT_EQ(states, expected);
}

TEST_F(ToolBoxDialogTest, CloseRightAfterOpeningAddsAnUnchangedCopy)
{
    const int index = AddQuadrants(40, 30);
    // Cleared after the picture is added, so that the 1 expected below can come only from closing
    // the dialog.
    Doc().m_bModified = 0;
    CDlgToolBox dialog;
    INT_PTR result = Run(dialog, index, [&](CDlgToolBox& d) { Click(&d, IDOK); });
    EXPECT_EQ(result, IDOK);
    // Stops here on failure, because the checks below read image 1, which exists only if Close
    // added it.
    ASSERT_EQ(dialog.m_nResultImage, 1);
    EXPECT_EQ(Doc().m_nImages, 2);
    EXPECT_TRUE(SamePixels(Doc().GetImage(0), Doc().GetImage(1)));
    EXPECT_EQ(Doc().m_bModified, 1);
    // The working and backup pictures are gone once the dialog has ended, though the dialog object
    // itself is still alive.
    EXPECT_EQ(dialog.m_pWorking, nullptr);
    EXPECT_EQ(dialog.m_pBackup, nullptr);
    EXPECT_EQ(MessageCount(), 0);
}

TEST_F(ToolBoxDialogTest, AFullTableIsReportedAtOpeningBeforeAnyWorkIsDone)
{
    // Close always adds its result, so with no room in the table nothing done could be kept.
    const int index = AddQuadrants(40, 30);
    // Fills the table to its limit with small pictures; the first one stays the picture the dialog
    // is opened on.
    while (Doc().m_nImages < MaxImages)
        app->AddImage(4, 4);
    Doc().m_bModified = 0;
    app->m_nLastToolBoxPage = 1;
    bool scriptRan = false;
    CDlgToolBox dialog;
    INT_PTR result = Run(dialog, index, [&](CDlgToolBox&) { scriptRan = true; });
    // Refusing to open looks like Cancel to the caller: IDCANCEL, a result index of -1 and an
    // unmodified document, with one message as the difference.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(scriptRan);
    EXPECT_EQ(dialog.m_nResultImage, -1);
    EXPECT_EQ(MessageCount(), 1);
    EXPECT_NE(LastMessage().find("already holds 50 pictures"), std::string::npos) << LastMessage();
    EXPECT_EQ(Doc().m_nImages, MaxImages);
    EXPECT_EQ(Doc().m_bModified, 0);
    EXPECT_EQ(dialog.m_pWorking, nullptr);
}

TEST_F(ToolBoxDialogTest, CancelAndTheCloseBoxLeaveTheTable)
{
    const int index = AddQuadrants(40, 30);
    // 0 presses the Cancel button and 1 sends WM_CLOSE as the close box does; both must end the
    // same way.
    for (UINT how : {0u, 1u})
    {
        // Set again in each round, because the round before has left 2 here and the check below
        // would pass without a new store.
        app->m_nLastToolBoxPage = 3;
        CDlgToolBox dialog;
        INT_PTR result = Run(dialog, index, [&](CDlgToolBox& d) {
            d.m_pSheet->SetActivePage(2);
            if (how == 0)
                Click(&d, IDCANCEL);
            else
                d.SendMessage(WM_CLOSE);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(Doc().m_nImages, 1);
        // The page is remembered even on Cancel: opened on 3, switched to 2, so 2 is stored.
        EXPECT_EQ(app->m_nLastToolBoxPage, 2);
        EXPECT_EQ(dialog.m_pWorking, nullptr);
    }
}

TEST_F(ToolBoxDialogTest, ALiveChangeSurvivesASwitchToAnotherPageAndClose)
{
    const int index = AddQuadrants(40, 30);
    app->m_nLastToolBoxPage = 2;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        // Changes the working picture directly, as a page's live preview would. EnableApply then
        // marks it as a pending change.
        d.m_pWorking->Invert();
        d.EnableApply();
        d.m_pSheet->SetActivePage(4);
        // Apply was never pressed; Close has to take the pending change over into the new picture
        // by itself.
        Click(&d, IDOK);
    });
    ASSERT_EQ(dialog.m_nResultImage, 1);
    // The inversion is repeated on a separate copy, which leaves picture 0 as the unchanged source
    // to compare from.
    CPicture expected(40, 30);
    expected.CopyPixels(*Doc().GetImage(0));
    expected.Invert();
    EXPECT_TRUE(SamePixels(&expected, Doc().GetImage(1)));
}

TEST_F(ToolBoxDialogTest, RestoreAfterACropBringsBackTheDocumentPicture)
{
    const int index = AddQuadrants(40, 30);
    app->m_nLastToolBoxPage = 0;
    int croppedW = 0, croppedH = 0;
    bool restored = false;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        // Left, top, width and height. Read as edges, the same numbers would give a cut of 7 x 6
        // instead of the 12 x 10 checked below.
        int box[4] = {5, 4, 12, 10};
        memcpy(d.m_Preview.m_rcBox, box, sizeof(box));
        d.m_Preview.m_bCropSet = 1;
        // Apply scales the cut part to the size fields; these ask for the cut part's own size.
        d.m_pResizePage->m_nNewWidth = 12;
        d.m_pResizePage->m_nNewHeight = 10;
        Click(&d, kApply);
        // After Apply the backup holds the committed picture, so its size shows that the crop
        // really took place before Restore is tried.
        croppedW = d.m_pBackup->m_nWidth;
        croppedH = d.m_pBackup->m_nHeight;
        Click(&d, kRestore);
        // Restore goes back to the document's 40 x 30 picture, not to the cropped one, and it
        // resets the working and the backup picture alike.
        restored = SamePixels(d.m_pWorking, Doc().GetImage(0)) && SamePixels(d.m_pBackup, Doc().GetImage(0));
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(croppedW, 12);
    EXPECT_EQ(croppedH, 10);
    EXPECT_TRUE(restored);
}

TEST_F(ToolBoxDialogTest, LeavingTheResizePageDropsItsUncommittedPreview)
{
    const int index = AddQuadrants(40, 30);
    app->m_nLastToolBoxPage = 0;
    bool dropped = false;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        // Unlike the live change on page 2, this one is made on page 0 and EnableApply is not
        // called, so leaving the page must throw it away.
        d.m_pWorking->Invert();
        d.m_Preview.m_bCropSet = 1;
        d.m_pSheet->SetActivePage(2);
        // All three have to go back: the working picture, the backup and the crop flag, which
        // would otherwise outlive the page it belongs to.
        dropped = SamePixels(d.m_pWorking, Doc().GetImage(0)) && SamePixels(d.m_pBackup, Doc().GetImage(0))
                  && !d.m_Preview.m_bCropSet;
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(dropped);
}

TEST_F(ToolBoxDialogTest, ACopyThatCannotBeMadeEndsTheDialogAfterTheMemoryBox)
{
    const int index = AddQuadrants(40, 30);
    // Only the size fields are changed; the pixels still belong to a 40 x 30 picture.
    CPicture* picture = Doc().GetImage(index);
    // Sizes no DIB can have: the copy fails as it would without memory.
    picture->m_nWidth = 200000;
    picture->m_nHeight = 200000;
    bool scriptRan = false;
    CDlgToolBox dialog;
    INT_PTR result = Run(dialog, index, [&](CDlgToolBox&) { scriptRan = true; });
    // The true size goes back before anything else uses the picture, since the fields must match
    // its pixel memory again.
    picture->m_nWidth = 40;
    picture->m_nHeight = 30;
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(scriptRan);
    EXPECT_EQ(MessageCount(), 1);
    EXPECT_EQ(LastMessage(), "m7/m6");
    // Neither picture may be left behind by the failed start, and the table still holds just the
    // original.
    EXPECT_EQ(dialog.m_pWorking, nullptr);
    EXPECT_EQ(dialog.m_pBackup, nullptr);
    EXPECT_EQ(Doc().m_nImages, 1);
}

TEST_F(ToolBoxDialogTest, HelpAndZoomButtons)
{
    const int index = AddQuadrants(40, 30);
    std::vector<std::string> zooms;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        // Each click on 1009 multiplies the zoom by 1.5: 100, 150, 225.
        Click(&d, 1009);
        zooms.push_back(Text(d.m_hWnd, 1184));
        Click(&d, 1009);
        zooms.push_back(Text(d.m_hWnd, 1184));
        Click(&d, 1010);
        zooms.push_back(Text(d.m_hWnd, 1184));
        // Back to 1:1 whatever the zoom was before.
        Click(&d, 1142);
        zooms.push_back(Text(d.m_hWnd, 1184));
        Click(&d, 1156);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(zooms, (std::vector<std::string>{"150 %", "225 %", "125 %", "100 %"}));
    // The seam records the help request. Nothing is called after it, so the last recorded call is
    // this one.
    EXPECT_EQ(seam.CountOf(UiCallHelp), 1);
    EXPECT_EQ(seam.LastCall()->dwData, 7u);
}

TEST_F(ToolBoxDialogTest, SheetTabCaptionRejectsMissingSheetsAndIndexes)
{
    const int index = AddQuadrants(40, 30);
    // All zero, so the two results of 1 are what prove that the script ran.
    int results[5] = {};
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        results[0] = SetSheetTabCaption(nullptr, 0, "x");
        results[1] = SetSheetTabCaption(d.m_pSheet, -1, "x");
        // The sheet has five tabs, 0 to 4, so 5 is the first index past the end and 4 the last
        // that is accepted.
        results[2] = SetSheetTabCaption(d.m_pSheet, 5, "x");
        results[3] = SetSheetTabCaption(d.m_pSheet, 4, "Last");
        results[4] = SetSheetTabCaption(d.m_pSheet, 0, "First");
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
    EXPECT_EQ(results[2], 0);
    EXPECT_EQ(results[3], 1);
    EXPECT_EQ(results[4], 1);
}

TEST_F(ToolBoxDialogTest, ScrollBarsStayAsTheyWereOverRepeatedPaints)
{
    const int index = AddQuadrants(1180, 500);
    std::vector<std::string> problems;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        // 0 stands for no click and tests the dialog as it opens; the other values are buttons
        // pressed one after another, each starting from the zoom the one before left.
        const int steps[] = {0, 1142, 1009, 1009, 1010, 1183};
        for (int id : steps)
        {
            if (id)
                Click(&d, id);
            Paint(d);
            // Showing a bar shrinks the client area, which could change the decision at the next
            // paint. Two paints in a row must therefore agree.
            const BYTE h = d.m_Preview.m_bHScroll, v = d.m_Preview.m_bVScroll;
            Paint(d);
            // The window's own style bits say which bars it really has; the preview's flags must
            // match them.
            const LONG_PTR style = ::GetWindowLongPtrA(d.m_Preview.m_hWnd, GWL_STYLE);
            if (h != d.m_Preview.m_bHScroll || v != d.m_Preview.m_bVScroll)
                problems.push_back("bars changed after " + std::to_string(id));
            if (((style & WS_HSCROLL) != 0) != (h != 0) || ((style & WS_VSCROLL) != 0) != (v != 0))
                problems.push_back("flags differ from the window after " + std::to_string(id));
            // The window size the rules use is the client with the shown bars added back.
            RECT rc;
            ::GetClientRect(d.m_Preview.m_hWnd, &rc);
            // The bars count crosswise: a vertical bar takes width from the client area, a
            // horizontal one takes height.
            if (d.m_Preview.m_nWindowWidth != rc.right + (v ? ::GetSystemMetrics(SM_CXVSCROLL) : 0)
                || d.m_Preview.m_nWindowHeight != rc.bottom + (h ? ::GetSystemMetrics(SM_CYHSCROLL) : 0))
                problems.push_back("window size " + std::to_string(d.m_Preview.m_nWindowWidth) + " x "
                                   + std::to_string(d.m_Preview.m_nWindowHeight) + " after " + std::to_string(id));
        }
        d.EndDialog(IDCANCEL);
    });
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(ToolBoxDialogTest, TheWheelScrollsTenPixelsANotchAndControlTurnsItHorizontal)
{
    const int index = AddQuadrants(1180, 500);
    bool bars = false;
    POINT before = {}, plain = {}, control = {};
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        CToolBoxPreview& p = d.m_Preview;
        Click(&d, 1142);  // 1:1, the middle of the picture
        Paint(d);
        // Without both bars there would be nothing to scroll in one direction, and the differences
        // below would mean nothing.
        bars = p.m_bHScroll && p.m_bVScroll;
        ::SetFocus(p.m_hWnd);
        before = POINT{p.m_nScrollX, p.m_nScrollY};
        // One notch is WHEEL_DELTA. A positive delta lowers the vertical position by 10.
        Post(d, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0, 0);  // forward: towards the top
        plain = POINT{p.m_nScrollX, p.m_nScrollY};
        // Two notches backward with Control held: 2 x 10 = 20 to the right, with the vertical
        // position unchanged.
        Post(d, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -2 * WHEEL_DELTA), 0, 0);
        control = POINT{p.m_nScrollX, p.m_nScrollY};
        d.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(bars);
    EXPECT_EQ(plain.x, before.x);
    EXPECT_EQ(plain.y, before.y - 10);
    EXPECT_EQ(control.x, before.x + 20);
    EXPECT_EQ(control.y, plain.y);
}

TEST_F(ToolBoxDialogTest, ACropDragOnTheResizePageMovesTheRectangle)
{
    const int index = AddQuadrants(40, 30);
    app->m_nLastToolBoxPage = 0;
    int box[4] = {};
    // Starts as true, so the false expected below shows that the release was handled.
    bool cropSet = false, dragging = true;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        Paint(d);
        CToolBoxPreview& p = d.m_Preview;
        // These read the offset, scroll and zoom at each call, so they need the paint above to
        // have set them.
        auto wx = [&](int x) { return PreviewToWindow(x, p.m_nOffsetX, p.m_nScrollX, p.m_dZoom); };
        auto wy = [&](int y) { return PreviewToWindow(y, p.m_nOffsetY, p.m_nScrollY, p.m_dZoom); };
        // The bottom-right handle, dragged 8 left and 6 up.
        Post(d, WM_MOUSEMOVE, 0, wx(40), wy(30));
        Post(d, WM_LBUTTONDOWN, MK_LBUTTON, wx(40), wy(30));
        Post(d, WM_MOUSEMOVE, MK_LBUTTON, wx(32), wy(24));
        Post(d, WM_LBUTTONUP, 0, wx(32), wy(24));
        // Copied while the dialog is still open, before ending it can change the preview's state.
        memcpy(box, p.m_rcBox, sizeof(box));
        cropSet = p.m_bCropSet != 0;
        dragging = p.m_bDragging != 0;
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(cropSet);
    EXPECT_FALSE(dragging);
    // The opposite corner stays put; only the size follows the handle: 40 - 8 = 32 and 30 - 6 =
    // 24.
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], 0);
    EXPECT_EQ(box[2], 32);  // the press at (40, 30) is the first step's previous position
    EXPECT_EQ(box[3], 24);
}
} // namespace
