/*
 * Checks how each skin answers the toolbar's custom-draw notifications, without reading the
 * screen. A fixture builds a toolbar whose buttons each hold one state, sends hand-filled
 * notifications to the frame with a memory canvas as the target, and compares single pixels with
 * expected colours. The current skin set decides both what is painted and what the colour getters
 * return, so a skin is selected before painting. The canvas is filled with magenta first, which
 * makes untouched pixels recognisable. The plain tests at the end of their groups call static
 * functions of the skins and need no window.
 */
#include <gtest/gtest.h>
#include "tests/support/DibCanvas.h"
#include "ToolbarTestSupport.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXToolbarSkin2003.h"
#include "toolkit/skins/COXToolbarSkinClassic.h"
#include "toolkit/skins/COXMenuBar.h"
#include "toolkit/skins/COXMenuSkinXP.h"
#include <string>

// Each toolbar skin painting a small toolbar (normal, checked, disabled,
// pressed and hot buttons and a separator) into a DIB, read at pinned
// pixels.

using namespace toolbartest;
using testsupport::DibCanvas;

namespace {

// Red and blue are equal, so the value reads the same as a COLORREF and as a DIB pixel, whose byte
// orders differ: 0xFF00FF in both.
const COLORREF MAGENTA = RGB(255, 0, 255);

// Buttons: 0 normal, 1 checked, 2 separator, 3 disabled, 4 pressed, 5 hot.
class SkinPaintTest : public ToolbarFixture
{
protected:
    ProbeToolBar m_bar;
    // These are positions in the toolbar, not command IDs. The separator takes a position but no
    // command and no image, so past it both run one behind: HOT is position 5, command
    // ID_FIRST_BUTTON + 4 and image 4.
    enum { NORMAL = 0, CHECKED = 1, SEPARATOR = 2, DISABLED = 3, PRESSED = 4, HOT = 5 };

    // The base class goes first because the toolbar needs its frame. Three states are set here for
    // good; the hot item is set by Paint.
    void SetUp() override
    {
        ToolbarFixture::SetUp();
        ASSERT_TRUE(CreateToolBar(m_bar, m_pFrame,
                                  { ID_FIRST_BUTTON, ID_FIRST_BUTTON + 1, 0, ID_FIRST_BUTTON + 2,
                                    ID_FIRST_BUTTON + 3, ID_FIRST_BUTTON + 4 }));
        m_pFrame->ShowWindow(SW_SHOWNA);
        // The bar has to be laid out in the frame before a test reads its client and item
        // rectangles.
        m_pFrame->RecalcLayout();
        // These messages address a button by command ID, whereas TB_SETHOTITEM and GetItemRect
        // take a position.
        m_bar.SendMessage(TB_CHECKBUTTON, ID_FIRST_BUTTON + 1, MAKELPARAM(TRUE, 0));
        m_bar.SendMessage(TB_ENABLEBUTTON, ID_FIRST_BUTTON + 2, MAKELPARAM(FALSE, 0));
        m_bar.SendMessage(TB_PRESSBUTTON, ID_FIRST_BUTTON + 3, MAKELPARAM(TRUE, 0));
    }

    // On failure ASSERT_TRUE leaves just this helper, not the test that called it.
    void Select(LPCSTR lpszSet) { ASSERT_TRUE(m_pApp->SelectSkinSetByName(lpszSet)); }
    // The cast is unchecked, so this may be called only while the Office 2003 set is selected.
    COXSkinSet2003* Set2003()
    {
        return static_cast<COXToolbarSkin2003*>(m_pApp->GetCurrentSkinSet()->GetToolbarSkin())->GetSkinSet2003();
    }
    COXSkinSetXP* SetXP()
    {
        return static_cast<COXToolbarSkinXP*>(m_pApp->GetCurrentSkinSet()->GetToolbarSkin())->GetSkinSet();
    }
    CRect Item(int nIndex)
    {
        CRect rect;
        m_bar.GetItemRect(nIndex, &rect);
        return rect;
    }
    // The middle of a button's image square (drawn centred, no text).
    CPoint ImageCentre(int nIndex)
    {
        // Images are 16 by 15, so the offset 7 is the middle row and one of the two middle
        // columns. In a 23 by 22 button the margins are 3 and 3, which puts the point at (left +
        // 10, top + 10).
        CRect rect = Item(nIndex);
        return CPoint(rect.left + (rect.Width() - 16) / 2 + 7, rect.top + (rect.Height() - 15) / 2 + 7);
    }
    // One stage of the toolbar's custom draw, as the control sends it to
    // the frame, into pDC; the result comes back.
    LRESULT CustomDraw(CDC* pDC, DWORD dwStage, const CRect& rect = CRect(), UINT uItemState = 0, UINT nID = 0)
    {
        // The item arguments matter at the item stages; for a stage of the whole bar they stay
        // empty and zero. dwItemSpec carries the command ID, not the position.
        NMTBCUSTOMDRAW draw = {};
        draw.nmcd.hdr.hwndFrom = m_bar.m_hWnd;
        draw.nmcd.hdr.idFrom = AFX_IDW_TOOLBAR;
        draw.nmcd.hdr.code = NM_CUSTOMDRAW;
        draw.nmcd.dwDrawStage = dwStage;
        draw.nmcd.hdc = pDC->m_hDC;
        draw.nmcd.rc = rect;
        draw.nmcd.uItemState = uItemState;
        draw.nmcd.dwItemSpec = nID;
        return m_pFrame->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, (LPARAM)&draw);
    }
    // The whole toolbar painted by the skin at the pre-paint stage.
    std::unique_ptr<DibCanvas> Paint(LRESULT* pResult = nullptr)
    {
        // Set anew for each painting, so the button at position 5 is hot in every canvas this
        // returns.
        m_bar.SendMessage(TB_SETHOTITEM, HOT);
        CRect rect;
        m_bar.GetClientRect(&rect);
        std::unique_ptr<DibCanvas> pCanvas(new DibCanvas(rect.Width(), rect.Height()));
        pCanvas->m_dc.FillSolidRect(0, 0, rect.Width(), rect.Height(), MAGENTA);
        // Only the pre-paint stage is sent. Whatever is on the canvas comes from this one
        // notification; a test that needs item or post-paint stages sends them itself, onto the
        // same canvas if it wants to build on this one.
        LRESULT lResult = CustomDraw(&pCanvas->m_dc, CDDS_PREPAINT);
        if (pResult != nullptr)
            *pResult = lResult;
        return pCanvas;
    }
    // Row y of a gradient drawn line by line over nHeight rows.
    static COLORREF GradientRow(COLORREF c1, COLORREF c2, int y, int nHeight)
    {
        // Multiplying before dividing keeps the precision, and the division drops the fraction.
        // Row 0 is exactly c1, but the last row stops short of c2: from 200 to 100 over 20 rows,
        // row 19 gives 200 - 1900 / 20 = 105. nHeight must not be 0.
        auto channel = [&](int a, int b) { return a + y * (b - a) / nHeight; };
        return RGB(channel(GetRValue(c1), GetRValue(c2)), channel(GetGValue(c1), GetGValue(c2)),
                   channel(GetBValue(c1), GetBValue(c2)));
    }
};

TEST_F(SkinPaintTest, Office2003PaintsItsGradientsAndLeavesTheColoursInTheApplication)
{
    // Both start at zero, so the colours found further down must have been stored by selecting the
    // skin or painting with it.
    EXPECT_EQ(0u, m_pApp->m_crTop);
    EXPECT_EQ(0u, m_pApp->m_crBottom);
    Select("Office 2003");
    COXSkinSet2003* pSet = Set2003();
    LRESULT lResult = 0;
    auto pCanvas = Paint(&lResult);
    // The skin has painted everything, so the control is to draw nothing, yet it still has to
    // report its items and the end of painting; the next test covers those stages.
    EXPECT_EQ(CDRF_SKIPDEFAULT | CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT, lResult);
    const DibCanvas& canvas = *pCanvas;
    int h = canvas.m_h;
    COLORREF crTop = pSet->ToolbarTop2003(), crBottom = pSet->ToolbarBottom2003();
    EXPECT_EQ(crTop, m_pApp->m_crTop);
    EXPECT_EQ(crBottom, m_pApp->m_crBottom);

    // Background right of the buttons: the toolbar gradient, top to bottom.
    int xFree = canvas.m_w - 2;
    EXPECT_EQ(GradientRow(crTop, crBottom, 0, h), canvas.At(xFree, 0));
    EXPECT_EQ(GradientRow(crTop, crBottom, h - 1, h), canvas.At(xFree, h - 1));

    // Checked: the checked gradient in a frame of the highlight border.
    CRect rect = Item(CHECKED);
    EXPECT_EQ(pSet->GetHighlightBorderColor(), canvas.At(rect.left, rect.top + rect.Height() / 2));
    // One pixel inside the frame is the first row of the gradient, so the top colour appears there
    // unmixed.
    EXPECT_EQ(pSet->CheckedTop2003(), canvas.At(rect.left + 1, rect.top + 1));
    EXPECT_EQ(ImageColor(1), canvas.At(ImageCentre(CHECKED).x, ImageCentre(CHECKED).y));

    // Hot: the hot gradient, the image without a shadow.
    rect = Item(HOT);
    EXPECT_EQ(pSet->HotTop2003(), canvas.At(rect.left + 1, rect.top + 1));
    CPoint pt = ImageCentre(HOT);
    EXPECT_EQ(ImageColor(4), canvas.At(pt.x, pt.y));
    // The same point shows a grey shadow in the Office XP test; here the gradient must show
    // through. It starts one row inside the frame and is two rows shorter than the button: in a
    // button 22 high the centre is row 10, so the point is row 10 + 4 - 1 = 13 of 20.
    EXPECT_EQ(GradientRow(pSet->HotTop2003(), pSet->HotBottom2003(), pt.y + 4 - rect.top - 1, rect.Height() - 2),
              canvas.At(pt.x + 4, pt.y + 4));

    // Pressed with the mouse off it: no background of its own.
    rect = Item(PRESSED);
    // Without a background of its own the button shows the bar's gradient, so the row counts from
    // the top of the bar and over its full height, not from the button.
    EXPECT_EQ(GradientRow(crTop, crBottom, rect.top + 1, h), canvas.At(rect.left + 1, rect.top + 1));
    EXPECT_EQ(ImageColor(3), canvas.At(ImageCentre(PRESSED).x, ImageCentre(PRESSED).y));

    // Disabled without a disabled image list: a silhouette in the disabled colour.
    pt = ImageCentre(DISABLED);
    EXPECT_EQ(pSet->GetDisabledColor(), canvas.At(pt.x, pt.y));
    // Six pixels up and left is still inside the image square, near its corner. The bar showing
    // there proves that the silhouette covers the image's shape and not the whole square.
    EXPECT_EQ(GradientRow(crTop, crBottom, pt.y - 6, h), canvas.At(pt.x - 6, pt.y - 6));

    // The separator: a line with a white shadow, 4 pixels short at each end.
    rect = Item(SEPARATOR);
    // The line stands one column left of the middle: a separator from 46 to 54 has it at 49 and
    // the white shadow at 50.
    int x = (rect.left + rect.right) / 2 - 1;
    EXPECT_EQ(pSet->GetSeparatorColor(), canvas.At(x, rect.top + 10));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(x + 1, rect.top + 11));
    EXPECT_EQ(GradientRow(crTop, crBottom, rect.top + 2, h), canvas.At(x, rect.top + 2));
}

// Paint is not used here, so the canvas holds just what the item and post-paint stages draw, and
// remaining magenta means that a stage drew nothing at that place.
TEST_F(SkinPaintTest, AfterItsOwnPaintOfficeSkipsEveryItemAndRedrawsOnlyTheSeparators)
{
    // For a control that draws its items after a skipped pre-paint.
    Select("Office 2003");
    CRect rectClient;
    m_bar.GetClientRect(&rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    canvas.m_dc.FillSolidRect(0, 0, canvas.m_w, canvas.m_h, MAGENTA);
    CRect rect = Item(CHECKED);
    EXPECT_EQ(CDRF_SKIPDEFAULT, CustomDraw(&canvas.m_dc, CDDS_ITEMPREPAINT, rect, CDIS_CHECKED, ID_FIRST_BUTTON + 1));
    EXPECT_EQ(MAGENTA, canvas.At(rect.left + 1, rect.top + 1));

    EXPECT_EQ(CDRF_DODEFAULT, CustomDraw(&canvas.m_dc, CDDS_POSTPAINT));
    COXSkinSet2003* pSet = Set2003();
    rect = Item(SEPARATOR);
    int x = (rect.left + rect.right) / 2 - 1;
    EXPECT_EQ(pSet->GetSeparatorColor(), canvas.At(x, rect.top + 10));
    // The post-paint stage also restores the background behind the line, with the gradient row the
    // whole bar has at that height, so it joins the earlier painting without a seam.
    EXPECT_EQ(GradientRow(pSet->ToolbarTop2003(), pSet->ToolbarBottom2003(), rect.top + 2, canvas.m_h),
              canvas.At(rect.left, rect.top + 2));
    // The column just left of the separator belongs to the checked button and must stay untouched.
    EXPECT_EQ(MAGENTA, canvas.At(rect.left - 1, rect.top + 2));
    EXPECT_EQ(MAGENTA, canvas.At(Item(CHECKED).left + 1, Item(CHECKED).top + 1));
}

TEST_F(SkinPaintTest, ACheckedButtonUnderTheMouseLooksPressed)
{
    Select("Office 2003");
    // This is the button that Paint makes hot, so it is checked and hot at once and takes the
    // pressed gradient instead of the checked or the hot one.
    m_bar.SendMessage(TB_CHECKBUTTON, ID_FIRST_BUTTON + 4, MAKELPARAM(TRUE, 0));
    auto pCanvas = Paint();
    CRect rect = Item(HOT);
    EXPECT_EQ(Set2003()->PressedTop2003(), pCanvas->At(rect.left + 1, rect.top + 1));
}

TEST_F(SkinPaintTest, OfficeXPFillsFlatColoursAndShadowsTheHotImage)
{
    Select("Office XP");
    COXSkinSetXP* pSet = SetXP();
    // Taken after the skin is selected, so the comparison below counts the gradients of this
    // painting alone.
    int nGradientCalls = m_pApp->m_nGradientCalls;
    auto pCanvas = Paint();
    const DibCanvas& canvas = *pCanvas;
    COLORREF crBar = pSet->GetBarBackgroundColor();
    EXPECT_EQ(crBar, canvas.At(canvas.m_w - 2, 1));
    EXPECT_EQ(nGradientCalls, m_pApp->m_nGradientCalls);

    CRect rect = Item(CHECKED);
    EXPECT_EQ(pSet->GetHighlightBorderColor(), canvas.At(rect.left, rect.top + 3));
    EXPECT_EQ(pSet->GetCheckedItemColor(), canvas.At(rect.left + 1, rect.top + 1));

    rect = Item(HOT);
    EXPECT_EQ(pSet->GetHotItemColor(), canvas.At(rect.left + 1, rect.top + 1));
    // The image moves up and left by one, its shadow down and right.
    CPoint pt = ImageCentre(HOT);
    // With the centre at (10, 10), the image is read at (9, 9) and the shadow at (14, 14), a point
    // that the moved image leaves bare.
    EXPECT_EQ(ImageColor(4), canvas.At(pt.x - 1, pt.y - 1));
    EXPECT_EQ(RGB(128, 128, 128), canvas.At(pt.x + 4, pt.y + 4));

    pt = ImageCentre(DISABLED);
    // Pinned as a number instead of being asked from the skin set, so a changed colour shows up
    // here.
    EXPECT_EQ(RGB(96, 96, 96), canvas.At(pt.x, pt.y));
    rect = Item(SEPARATOR);
    // Two rows below the top the line is already there, while the Office 2003 line has not yet
    // begun at that height.
    EXPECT_EQ(pSet->GetSeparatorColor(), canvas.At((rect.left + rect.right) / 2 - 1, rect.top + 2));
}

TEST_F(SkinPaintTest, ClassicLaysTheStateColoursUnderTheControlsButtons)
{
    Select("Classic");
    OXSetComctlVersion(0x60000);
    // Hot gets a border and no background, checked a background and no border, so the pixels below
    // show which of the two was laid down.
    m_bar.SetStateColor(OXTB_HOTBORDER, RGB(255, 0, 0));
    m_bar.SetStateColor(OXTB_CHECKEDBK, RGB(0, 0, 255));
    m_bar.SetStateColor(OXTB_CHECKEDTEXT, RGB(0, 255, 0));
    LRESULT lResult = 0;
    auto pCanvas = Paint(&lResult);
    DibCanvas& canvas = *pCanvas;
    // The control paints the buttons, asking at every item.
    EXPECT_EQ(CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT, lResult);
    EXPECT_EQ(RGB(212, 208, 200), canvas.At(canvas.m_w - 2, 1));

    CRect rect = Item(HOT);
    // The item stage draws onto the canvas that the pre-paint stage has already covered with the
    // bar's colour. That is why the inside of the hot button, which has no background set, still
    // shows this colour.
    lResult = CustomDraw(&canvas.m_dc, CDDS_ITEMPREPAINT, rect, CDIS_HOT, ID_FIRST_BUTTON + 4);
    // The skin has drawn the border itself, so the control is told to leave out its own edges.
    EXPECT_EQ(CDRF_NOTIFYPOSTPAINT | TBCDRF_NOEDGES, lResult);
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(rect.left, rect.top + rect.Height() / 2));
    EXPECT_EQ(RGB(212, 208, 200), canvas.At(rect.left + 1, rect.top + 1));

    rect = Item(CHECKED);
    lResult = CustomDraw(&canvas.m_dc, CDDS_ITEMPREPAINT, rect, CDIS_CHECKED, ID_FIRST_BUTTON + 1);
    EXPECT_EQ(CDRF_NOTIFYPOSTPAINT | TBCDRF_NOETCHEDEFFECT, lResult);
    // No border is set for checked buttons, so the background reaches the very corner.
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(rect.left, rect.top));
    // A normal button keeps the control's look.
    rect = Item(NORMAL);
    lResult = CustomDraw(&canvas.m_dc, CDDS_ITEMPREPAINT, rect, 0, ID_FIRST_BUTTON);
    EXPECT_EQ(CDRF_NOTIFYPOSTPAINT, lResult);
    EXPECT_EQ(RGB(212, 208, 200), canvas.At(rect.left, rect.top));
}

TEST_F(SkinPaintTest, ClassicLeavesTheEtchingToACheckedButtonUnderTheMouse)
{
    Select("Classic");
    OXSetComctlVersion(0x60000);
    // Both the checked and the selected colours get a background, so the differing results below
    // come from the item's state and not from a missing colour.
    m_bar.SetStateColor(OXTB_CHECKEDBK, RGB(0, 0, 255));
    m_bar.SetStateColor(OXTB_SELECTEDBK, RGB(0, 255, 255));
    auto pCanvas = Paint();
    CRect rect = Item(CHECKED);
    struct Case
    {
        UINT uItemState;
        LRESULT lExpected;
    };
    // The states are sent over the same rectangle one after another; what counts here is the
    // returned flags, not the pixels. Hot or selected beside checked drops TBCDRF_NOETCHEDEFFECT.
    for (const Case& c : { Case{ CDIS_CHECKED, CDRF_NOTIFYPOSTPAINT | TBCDRF_NOETCHEDEFFECT },
                           Case{ CDIS_CHECKED | CDIS_HOT, CDRF_NOTIFYPOSTPAINT },
                           Case{ CDIS_CHECKED | CDIS_SELECTED, CDRF_NOTIFYPOSTPAINT } })
        EXPECT_EQ(c.lExpected, CustomDraw(&pCanvas->m_dc, CDDS_ITEMPREPAINT, rect, c.uItemState, ID_FIRST_BUTTON + 1))
            << std::hex << c.uItemState;
}

TEST_F(SkinPaintTest, AnOpenMenuBarItemIsFramedOnTheMenuBarColours)
{
    COXMenuBar menuBar;
    // The second bar in the same frame needs a control ID of its own.
    ASSERT_TRUE(CreateToolBar(menuBar, m_pFrame, { ID_FIRST_BUTTON, ID_FIRST_BUTTON + 1 }, 0, AFX_IDW_TOOLBAR + 1));
    m_pFrame->RecalcLayout();
    menuBar.SendMessage(TB_SETHOTITEM, 1);
    CRect rcItem;
    menuBar.GetItemRect(1, &rcItem);
    // The frame's top is read at left + 5. From a width of 11 on, the body's last column is at
    // least left + 6, so that point lies on the top edge and clear of the right one.
    ASSERT_GT(rcItem.Width(), 10);
    for (const char* name : { "Office XP", "Office 2003" })
    {
        SCOPED_TRACE(name);
        Select(name);
        COXMenuSkinXP* pSkin = static_cast<COXMenuSkinXP*>(m_pApp->GetCurrentSkinSet()->GetMenuSkin());
        COXSkinSetXP* pSet = pSkin->GetSkinSet();
        CRect rcClient;
        menuBar.GetClientRect(&rcClient);
        DibCanvas canvas(rcClient.Width(), rcClient.Height());
        canvas.m_dc.FillSolidRect(&rcClient, MAGENTA);
        // Drawn by a direct call instead of a notification, so the canvas holds the open item
        // alone and the rest of it stays magenta.
        pSkin->DrawMenuBarItemOn(&canvas.m_dc, &menuBar);
        // The right edge is exclusive: with right at 40 the shadow takes columns 36 to 39 and the
        // body ends at 35.
        const int xRight = rcItem.right - 4 - 1;   // the body's last column, before the shadow
        COLORREF crBorder = pSet->GetMenuBorderColor();
        EXPECT_EQ(crBorder, canvas.At(rcItem.left, rcItem.top + 5));
        EXPECT_EQ(crBorder, canvas.At(rcItem.left + 5, rcItem.top));
        EXPECT_EQ(crBorder, canvas.At(xRight, rcItem.top + 5));
        EXPECT_NE(crBorder, canvas.At(rcItem.left + 5, rcItem.bottom - 1)) << "open towards its pop-up";
        if (std::string(name) == "Office XP")
            EXPECT_EQ(pSet->GetBarBackgroundColor(), canvas.At(rcItem.left + 2, rcItem.bottom - 2));
        else
        {
            COXSkinSet2003* p2003 = static_cast<COXSkinSet2003*>(pSet);
            // This gradient counts from the item's top edge and over its full height, frame
            // included, unlike a button's, which starts inside the frame.
            EXPECT_EQ(GradientRow(p2003->MenuBarItemTop2003(), p2003->MenuBand2003(), 1, rcItem.Height()),
                      canvas.At(rcItem.left + 2, rcItem.top + 1));
        }
        EXPECT_EQ(MAGENTA, canvas.At(rcItem.left - 1, rcItem.top + 5)) << "nothing outside the item";
    }
    // The window goes while its frame and its C++ object still exist.
    menuBar.DestroyWindow();
}

// Hot changes nothing beside selected, but it moves a checked button from set 3 to set 2. This
// agrees with the test above, where a checked button loses its flag once it is hot.
TEST(ClassicStateColors, CheckedAndHotTakeTheSelectedColours)
{
    EXPECT_EQ(0, COXToolbarSkinClassic::StateColorSet(0));
    EXPECT_EQ(1, COXToolbarSkinClassic::StateColorSet(CDIS_HOT));
    EXPECT_EQ(2, COXToolbarSkinClassic::StateColorSet(CDIS_SELECTED));
    EXPECT_EQ(2, COXToolbarSkinClassic::StateColorSet(CDIS_SELECTED | CDIS_HOT));
    EXPECT_EQ(3, COXToolbarSkinClassic::StateColorSet(CDIS_CHECKED));
    EXPECT_EQ(2, COXToolbarSkinClassic::StateColorSet(CDIS_CHECKED | CDIS_HOT));
}

// The second argument says whether the button is hot, the third whether its menu is dropped down,
// which outranks everything else. Pressed comes before checked under the mouse, and checked before
// disabled: a checked button without TBSTATE_ENABLED still looks checked, while a state of 0 looks
// disabled.
TEST(ButtonLooks, FollowTheirOrderOfPrecedence)
{
    typedef COXToolbarSkinXP S;
    const BYTE E = TBSTATE_ENABLED;
    EXPECT_EQ(S::lookDroppedDown, S::GetButtonLook(E | TBSTATE_PRESSED, TRUE, TRUE));
    EXPECT_EQ(S::lookPressedHot, S::GetButtonLook(E | TBSTATE_PRESSED | TBSTATE_CHECKED, TRUE, FALSE));
    EXPECT_EQ(S::lookCheckedHot, S::GetButtonLook(E | TBSTATE_CHECKED, TRUE, FALSE));
    EXPECT_EQ(S::lookChecked, S::GetButtonLook(TBSTATE_CHECKED, FALSE, FALSE));
    EXPECT_EQ(S::lookHot, S::GetButtonLook(E, TRUE, FALSE));
    EXPECT_EQ(S::lookPressed, S::GetButtonLook(E | TBSTATE_PRESSED, FALSE, FALSE));
    EXPECT_EQ(S::lookDisabled, S::GetButtonLook(0, FALSE, FALSE));
    EXPECT_EQ(S::lookNormal, S::GetButtonLook(E, FALSE, FALSE));
}

TEST_F(SkinPaintTest, AReceiverThatPaintsTheToolbarStopsEverySkin)
{
    const char* sets[] = { "Classic", "Office XP", "Office 2003" };
    for (const char* pszSet : sets)
    {
        Select(pszSet);
        m_pFrame->m_bPaintsToolbars = true;
        // The counters run on from skin to skin, so each round compares with its own starting
        // values.
        int nOffers = m_pFrame->m_nPaintOffers;
        int nGradientCalls = m_pApp->m_nGradientCalls;
        LRESULT lResult = 0;
        auto pCanvas = Paint(&lResult);
        // Switched off before the checks, because ASSERT_EQ can leave the test early, and before
        // the next skin is selected.
        m_pFrame->m_bPaintsToolbars = false;
        EXPECT_EQ(nOffers + 1, m_pFrame->m_nPaintOffers) << pszSet;
        // No item or post-paint notifications are requested, as the receiver has taken over the
        // whole painting.
        EXPECT_EQ(CDRF_SKIPDEFAULT, lResult) << pszSet;
        EXPECT_EQ(nGradientCalls, m_pApp->m_nGradientCalls) << pszSet;
        // The mask drops the top byte, which holds no colour. ASSERT_EQ ends the test at the first
        // wrong pixel instead of reporting thousands.
        for (DWORD pixel : pCanvas->Pixels())
            ASSERT_EQ(0xFF00FFu, pixel & 0xFFFFFF) << pszSet;
    }
}

TEST_F(SkinPaintTest, AButtonWhoseMenuJustOpenedIsDrawnHotOnce)
{
    Select("Office XP");
    NMTOOLBARA notify = {};
    notify.hdr.hwndFrom = m_bar.m_hWnd;
    notify.hdr.idFrom = AFX_IDW_TOOLBAR;
    notify.hdr.code = TBN_DROPDOWN;
    // Names the button by command ID; it is the normal one, which is neither hot nor pressed, so a
    // hot look can come only from this notification.
    notify.iItem = ID_FIRST_BUTTON;
    m_pFrame->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, (LPARAM)&notify);
    EXPECT_EQ((int)ID_FIRST_BUTTON, m_bar.GetLastDropDownItem());
    auto pCanvas = Paint();
    CPoint pt = ImageCentre(NORMAL);
    // Drawn with the hot image's shadow, then forgotten.
    EXPECT_EQ(RGB(128, 128, 128), pCanvas->At(pt.x + 4, pt.y + 4));
    // Painting uses up the remembered button: -1 stands for none, and the second painting shows
    // the plain bar where the shadow was.
    EXPECT_EQ(-1, m_bar.GetLastDropDownItem());
    pCanvas = Paint();
    EXPECT_EQ(SetXP()->GetBarBackgroundColor(), pCanvas->At(pt.x + 4, pt.y + 4));
}

TEST_F(SkinPaintTest, AToolbarWithoutClientAreaGetsNoOffscreenPaint)
{
    Select("Office 2003");
    int nGradientCalls = m_pApp->m_nGradientCalls;
    ProbeToolBar empty;
    ASSERT_TRUE(CreateToolBar(empty, m_pFrame, { ID_FIRST_BUTTON }, 0, AFX_IDW_TOOLBAR + 1));
    // The bar is shrunk after its creation; the canvas keeps a real size so that stray painting
    // would show on it.
    empty.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE);
    DibCanvas canvas(4, 4);
    canvas.m_dc.FillSolidRect(0, 0, 4, 4, MAGENTA);
    NMTBCUSTOMDRAW draw = {};
    draw.nmcd.hdr.hwndFrom = empty.m_hWnd;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    draw.nmcd.hdc = canvas.m_dc.m_hDC;
    // Starts at a value the skin does not return, so the check proves that the handler has set it.
    LRESULT lResult = -1;
    // Handed straight to the skin, without the detour through the frame that CustomDraw takes.
    empty.GetToolbarSkin()->OnCustomDraw(&draw.nmcd.hdr, &lResult, &empty);
    EXPECT_EQ(CDRF_SKIPDEFAULT, lResult);
    EXPECT_EQ(MAGENTA, canvas.At(0, 0));
    EXPECT_EQ(nGradientCalls, m_pApp->m_nGradientCalls);
}

// The button ends 3 pixels before the right edge in both cases and the edit area ends where the
// button begins. The first rectangle is the edit area shrunk by one pixel on each side: (2, 2,
// 101, 20) becomes (3, 3, 100, 19).
TEST(ComboBoxGeometry, LeavesTheEditAreaAndPlacesTheButton)
{
    CRect e0, e, b;
    COXToolbarSkin::ComboBoxGeometry(CRect(0, 0, 120, 22), FALSE, e0, e, b);
    EXPECT_EQ(CRect(3, 3, 100, 19), e0);
    EXPECT_EQ(CRect(2, 2, 101, 20), e);
    EXPECT_EQ(CRect(101, 2, 117, 20), b);
    // Common controls 6 draw a wider edit field.
    COXToolbarSkin::ComboBoxGeometry(CRect(0, 0, 120, 22), TRUE, e0, e, b);
    // The button narrows from 16 to 13 pixels and the edit field gains these three, so its right
    // edge moves from 101 to 104.
    EXPECT_EQ(CRect(2, 2, 104, 20), e);
    EXPECT_EQ(CRect(104, 2, 117, 20), b);
}

} // namespace
