/*
 * Drives a real button window inside a hidden parent and checks what it measures, draws and
 * reports. Input arrives as window messages; the answers come back through the parent's recorded
 * WM_NOTIFY codes, the button's counters and its state. The hover tests put the cursor where they
 * want it through FakeToolkitSeam, which has to exist before the mouse message is sent. Layout
 * figures are built from the 4 x 4 test images and the measured text, so they hold for whatever
 * font is in use.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "framework/Afx.h"
#include "framework/CDC.h"
#include "toolkit/controls/COXBitmapButton.h"
#include "FakeToolkitSeam.h"
#include "../support/DibCanvas.h"

// The bitmap button: its layout and fitting size, its states, its clicks and its tooltip text.

namespace {

// A parent that answers the button's WM_NOTIFY codes and records them.
class NotifyParent : public CWnd
{
public:
    // Zero lets the button go on to its own handler, 1 holds a drop-down back.
    LRESULT nAnswer = 0;
    std::vector<UINT> codes;

    // WM_NOTIFY ends here with the chosen answer. Everything else, WM_COMMAND included, must go on
    // to CWnd, or the click tests would never reach the button.
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == WM_NOTIFY)
        {
            codes.push_back(((NMHDR*)lParam)->code);
            return nAnswer;
        }
        return CWnd::WindowProc(nMessage, wParam, lParam);
    }
};

class CountingButton : public COXBitmapButton
{
public:
    int nDropDowns = 0;
    int nToggles = 0;
    // Taken inside the handler because the button is up again by the time the click returns.
    DWORD dwStateInDropDown = 0;
    void OnDropDown() override
    {
        nDropDowns++;
        dwStateInDropDown = GetState();
    }
    void OnToggle() override { nToggles++; }
};

// An image list of count solid 4 x 4 images: red, green, blue.
void FillImages(CImageList& list, int nCount)
{
    // There are three colours, so nCount may be 3 at most. Image i has colour i, which lets a test
    // tell from one pixel which image was drawn.
    static const COLORREF colours[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24, nCount, 0));
    HDC hScreen = ::GetDC(NULL);
    for (int i = 0; i < nCount; i++)
    {
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 4, 4);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        RECT rc = {0, 0, 4, 4};
        HBRUSH hBrush = ::CreateSolidBrush(colours[i]);
        ::FillRect(hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        // The list copies the picture, so the bitmap can be deleted at once. It has already been
        // selected out of its DC, as both calls need.
        ImageList_Add(list.GetSafeHandle(), hBitmap, NULL);
        ::DeleteObject(hBitmap);
    }
    ::ReleaseDC(NULL, hScreen);
}

class BitmapButtonTest : public ::testing::Test
{
protected:
    NotifyParent m_parent;
    CountingButton m_button;
    enum { ButtonID = 77 };

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 40, 40, 400, 300, NULL, NULL));
    }
    void TearDown() override
    {
        // A test may end before it has made the button. When there is one, it goes before the
        // parent that owns it.
        if (m_button.m_hWnd != NULL)
            m_button.DestroyWindow();
        m_parent.DestroyWindow();
        AfxDeleteTempMaps();
    }
    void MakeButton(LPCSTR lpszText, DWORD dwStyle = 0, int cx = 120, int cy = 40)
    {
        ASSERT_TRUE(m_button.Create(lpszText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | dwStyle, CRect(10, 10, 10 + cx, 10 + cy),
                                    &m_parent, ButtonID));
    }
    // A flat button with the cursor over it, after one mouse move.
    void MakeHotFlatButton(FakeToolkitSeam& seam)
    {
        MakeButton("Flat");
        m_button.SetTrackLook(TRUE);
        CRect rc;
        m_button.GetWindowRect(&rc);
        // The cursor is given in screen coordinates, the mouse message in client coordinates; both
        // must lie on the button for it to turn hot.
        seam.ptCursor = rc.CenterPoint();
        m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    }
    CSize TextSize(BOOL bFit = FALSE)
    {
        // With bFit the caption is measured as re-wrapped for a fitting size, without it as it
        // stands.
        CSize size;
        m_button.GetTextSize(&size, bFit);
        return size;
    }
};

TEST_F(BitmapButtonTest, CreationMakesTheButtonOwnerDrawn)
{
    MakeButton("Go");
    // The low four bits of a button's style hold its type, so this shows that the BS_PUSHBUTTON
    // passed by MakeButton has been replaced.
    EXPECT_EQ((DWORD)BS_OWNERDRAW, m_button.CWnd::GetStyle() & 0xF);
}

TEST_F(BitmapButtonTest, EmptyButtonFitsFourteenByTwelvePlusTheArrow)
{
    MakeButton("");
    // The arrow width is asked for at run time. A drop-down adds it and 2 more pixels to the
    // width, and OXBB_NOARROW takes both away again.
    int nArrow = COXBitmapButton::GetDropDownArrowWidth();
    struct Case
    {
        DWORD dwStyle;
        int cx;
    } cases[] = {
        {0, 14},
        {OXBB_DROPDOWN, 14 + nArrow + 2},
        {OXBB_DROPDOWN | OXBB_NOARROW, 14},
        {OXBB_TOGGLE, 14},
    };
    for (const Case& c : cases)
    {
        m_button.SetStyle(c.dwStyle, FALSE);
        CSize size;
        m_button.CalcFitSize(&size);
        EXPECT_EQ(c.cx, size.cx) << std::hex << c.dwStyle;
        EXPECT_EQ(12, size.cy) << std::hex << c.dwStyle;
    }
    m_button.SetStyle(OXBB_DROPDOWN, FALSE);
    // Resizing the window must give the same figures as the calculation, now read from the client
    // area.
    ASSERT_TRUE(m_button.SizeToContent());
    CRect rc;
    m_button.GetClientRect(&rc);
    EXPECT_EQ(14 + nArrow + 2, rc.Width());
    EXPECT_EQ(12, rc.Height());
}

TEST_F(BitmapButtonTest, ImageAndCaptionStandSideBySide)
{
    MakeButton("Hello", 0, 200, 60);
    FillImages(m_button.GetStateImages(), 1);
    CSize text = TextSize();
    ASSERT_GT(text.cx, 0);

    CSize fit;
    m_button.CalcFitSize(&fit);
    // The image area is 14 wide, 4 of image with 5 on each side, and the caption adds its own
    // width and 7. The height is the larger of the image area and the text with 12 added: text 16
    // high gives 28.
    EXPECT_EQ(4 + 10 + text.cx + 7, fit.cx);
    EXPECT_EQ(std::max(14L, text.cy + 12), fit.cy);

    CRect rcButton, rcImage, rcText;
    CRect rcContent(0, 0, 200, 60);
    m_button.CalcLayout(0, rcContent, &rcButton, &rcImage, &rcText);
    // The image area is centred in the height: (60 - 14) / 2 is 23, and the margin of 5 puts the
    // image at 28 to 32.
    EXPECT_EQ(CRect(5, (60 - 14) / 2 + 5, 9, (60 - 14) / 2 + 9), rcImage);
    EXPECT_EQ(14, rcText.left);   // right after the image area
    // The caption is centred with its 12 pixels of margin, 6 of them above: text 16 high starts at
    // (60 - 28) / 2 + 6 = 22.
    EXPECT_EQ((60 - (text.cy + 12)) / 2 + 6, rcText.top);
    EXPECT_EQ(text, rcText.Size());

    // Pressed moves image and caption by (2, 2), the down state by (1, 1).
    CRect rcImage2, rcText2;
    // Pressed comes in with the item state of the call, while down is kept by the button itself
    // and needs SetState.
    m_button.CalcLayout(ODS_SELECTED, rcContent, &rcButton, &rcImage2, &rcText2);
    EXPECT_EQ(rcImage.TopLeft() + CPoint(2, 2), rcImage2.TopLeft());
    EXPECT_EQ(rcText.TopLeft() + CPoint(2, 2), rcText2.TopLeft());
    m_button.SetState(OXBB_STATE_DOWN, FALSE);
    m_button.CalcLayout(0, rcContent, &rcButton, &rcImage2, &rcText2);
    EXPECT_EQ(rcImage.TopLeft() + CPoint(1, 1), rcImage2.TopLeft());
}

TEST_F(BitmapButtonTest, StackedImageAndCaptionShareTheWidth)
{
    MakeButton("Hello", BS_TOP, 200, 80);
    FillImages(m_button.GetStateImages(), 1);
    CSize text = TextSize();
    CSize fit;
    m_button.CalcFitSize(&fit);
    // Stacked, the wider part decides the width and the heights add up: text of 30 x 16 gives 44 x
    // 36.
    EXPECT_EQ(std::max(text.cx + 14, 14L), fit.cx);
    EXPECT_EQ(14 + text.cy + 6, fit.cy);

    CRect rcButton, rcImage, rcText;
    m_button.CalcLayout(0, CRect(0, 0, 200, 80), &rcButton, &rcImage, &rcText);
    EXPECT_EQ(5, rcImage.top);
    // Centred across the width this time: (200 - 14) / 2 + 5 is 98.
    EXPECT_EQ((200 - 14) / 2 + 5, rcImage.left);
    EXPECT_EQ(14, rcText.top);   // at the bottom of the image area
}

TEST_F(BitmapButtonTest, TwoLinesOfTextAreCaptionAndTooltip)
{
    MakeButton("Pick\nChoose a colour");
    // The first newline parts the caption from the tip.
    EXPECT_STREQ("Pick", m_button.GetButtonText());
    EXPECT_STREQ("Choose a colour", m_button.GetTooltipText());
    ASSERT_TRUE(m_button.EnableTooltip(TRUE));
    EXPECT_EQ(1, m_button.GetToolTip().GetToolCount());

    // The tooltip stays enabled here, yet its tool goes when the new text has no second line, and
    // comes back with the next text that has one.
    m_button.SetWindowText("Only a caption");
    EXPECT_STREQ("", m_button.GetTooltipText());
    EXPECT_EQ(0, m_button.GetToolTip().GetToolCount());

    m_button.SetWindowText("Again\nTip");
    EXPECT_EQ(1, m_button.GetToolTip().GetToolCount());
    EXPECT_TRUE(m_button.EnableTooltip(FALSE));
    // Turning the tooltip off destroys its window as well as the tool.
    EXPECT_EQ(NULL, m_button.GetToolTip().m_hWnd);
}

TEST_F(BitmapButtonTest, ToggleStatesCycle)
{
    MakeButton("T");
    struct Case
    {
        DWORD dwStyle;
        // The state expected after each ToggleState in turn, beginning from dwStart; a row that
        // leaves dwStart out begins at 0.
        std::vector<DWORD> states;
        DWORD dwStart;
    } cases[] = {
        {OXBB_TOGGLE | OXBB_THREESTATE, {1, 3, 0, 1}},
        {OXBB_TOGGLE, {1, 0, 1}},
        // A two-state toggle leaves a second state it was given alone.
        {OXBB_TOGGLE, {OXBB_STATE_DOWN | OXBB_STATE_SECOND, OXBB_STATE_SECOND}, OXBB_STATE_SECOND},
        {OXBB_DROPDOWN, {1, 0}},
        {0, {0, 0}},
    };
    for (const Case& c : cases)
    {
        m_button.SetStyle(c.dwStyle, FALSE);
        m_button.SetState(c.dwStart, FALSE);
        for (DWORD dwExpected : c.states)
        {
            // The return value has to agree with the down bit alone: state 3 counts as down,
            // OXBB_STATE_SECOND by itself does not.
            BOOL bDown = m_button.ToggleState();
            EXPECT_EQ(dwExpected, m_button.GetState()) << std::hex << c.dwStyle;
            EXPECT_EQ((dwExpected & OXBB_STATE_DOWN) != 0, bDown != FALSE);
        }
    }
}

TEST_F(BitmapButtonTest, DropDownClickAsksTheParentFirst)
{
    MakeButton("Drop");
    m_button.SetStyle(OXBB_DROPDOWN, FALSE);
    // With 0 the parent leaves the drop-down to the button; with 1 it has dealt with it, and
    // OnDropDown must not run. The notification is sent once either way.
    for (LRESULT nAnswer : {0, 1})
    {
        m_parent.nAnswer = nAnswer;
        m_parent.codes.clear();
        m_button.nDropDowns = 0;
        m_button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        m_button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        ASSERT_EQ(1u, m_parent.codes.size()) << nAnswer;
        EXPECT_EQ((UINT)OXBBN_DROPDOWN, m_parent.codes[0]);
        EXPECT_EQ(nAnswer == 0 ? 1 : 0, m_button.nDropDowns);
        EXPECT_EQ(0u, m_button.GetState()) << "up again after the click";
    }
    // This was recorded in the first round, as the second never gets to OnDropDown.
    EXPECT_EQ((DWORD)OXBB_STATE_DOWN, m_button.dwStateInDropDown) << "down while the drop-down runs";
}

TEST_F(BitmapButtonTest, EnterTogglesOnKeyDownSpaceOnKeyUp)
{
    MakeButton("Toggle");
    m_button.SetStyle(OXBB_TOGGLE, FALSE);
    m_button.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ((DWORD)OXBB_STATE_DOWN, m_button.GetState());
    m_button.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ((DWORD)OXBB_STATE_DOWN, m_button.GetState()) << "space waits for its key-up";
    // The two top bits say that the key was down and is now being released, as in a real key-up.
    m_button.SendMessage(WM_KEYUP, VK_SPACE, 0xC0000000);
    EXPECT_EQ(0u, m_button.GetState());

    // A disabled button ignores the keys.
    m_button.SetEnabledOverride(TRUE, FALSE);
    // The state is 0 again by now, so a key that still worked would show as down.
    m_button.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(0u, m_button.GetState());
}

TEST_F(BitmapButtonTest, FlatButtonIsHotWhileTheCursorIsOverIt)
{
    FakeToolkitSeam seam;
    MakeHotFlatButton(seam);
    CRect rc;
    m_button.GetWindowRect(&rc);
    EXPECT_TRUE(m_button.IsHot());
    EXPECT_EQ(m_button.m_hWnd, ::GetCapture()) << "the capture tells when the mouse leaves";
    // The point lies 50 pixels past both edges. The move that follows makes the button look at the
    // cursor again, lose its hot look and release the capture.
    seam.ptCursor = CPoint(rc.right + 50, rc.bottom + 50);
    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(60, 60));
    EXPECT_FALSE(m_button.IsHot());
    EXPECT_NE(m_button.m_hWnd, ::GetCapture());

    // Another window taking the capture ends the hot look; the button checks again later.
    seam.ptCursor = rc.CenterPoint();
    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    ASSERT_TRUE(m_button.IsHot());
    m_parent.SetCapture();
    // Losing the capture and WM_ENABLE together bring the change, although the cursor is still
    // over the button.
    m_button.SendMessage(WM_ENABLE, TRUE, 0);
    EXPECT_FALSE(m_button.IsHot());
    ::ReleaseCapture();
    // The capture has been released first, so the button is free to turn hot again. Only the hover
    // message is taken from the queue, which keeps other posted messages from affecting the
    // result.
    MSG msg;
    while (::PeekMessageA(&msg, m_button.m_hWnd, WM_OXBB_CHECKHOVER, WM_OXBB_CHECKHOVER, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_TRUE(m_button.IsHot()) << "the posted check finds the cursor still over it";
    ::ReleaseCapture();
}

TEST_F(BitmapButtonTest, ToggleClickSendsItsOwnCode)
{
    MakeButton("Toggle");
    m_button.SetStyle(OXBB_TOGGLE, FALSE);
    // The parent gets the command a click would cause, without any mouse input. It finds its way
    // back to the button, which then notifies the same parent.
    m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(ButtonID, BN_CLICKED), (LPARAM)m_button.m_hWnd);
    ASSERT_EQ(1u, m_parent.codes.size());
    EXPECT_EQ((UINT)OXBBN_TOGGLE, m_parent.codes[0]);
    EXPECT_EQ(1, m_button.nToggles);
}

TEST_F(BitmapButtonTest, ADropDownToggleTellsOfBoth)
{
    MakeButton("Both");
    m_button.SetStyle(OXBB_DROPDOWN | OXBB_TOGGLE, FALSE);
    m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(ButtonID, BN_CLICKED), (LPARAM)m_button.m_hWnd);
    // The order counts: the drop-down is told of before the toggle. The parent answers 0, so both
    // handlers run as well.
    EXPECT_EQ((std::vector<UINT>{OXBBN_DROPDOWN, OXBBN_TOGGLE}), m_parent.codes);
    EXPECT_EQ(1, m_button.nDropDowns);
    EXPECT_EQ(1, m_button.nToggles);
}

TEST_F(BitmapButtonTest, AHotButtonDisabledLetsGoOfTheMouse)
{
    FakeToolkitSeam seam;
    MakeHotFlatButton(seam);
    ASSERT_TRUE(m_button.IsHot());
    ASSERT_EQ(m_button.m_hWnd, ::GetCapture());
    // The first argument turns the override on and the second is the enabled state it forces. The
    // cursor doesn't move, so only the disabling can end the hot look.
    m_button.SetEnabledOverride(TRUE, FALSE);
    EXPECT_FALSE(m_button.IsHot());
    EXPECT_NE(m_button.m_hWnd, ::GetCapture());
    // Enabled again under the cursor, it turns hot at the next move.
    m_button.SetEnabledOverride(TRUE, TRUE);
    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(m_button.IsHot());
    ::ReleaseCapture();
}

TEST_F(BitmapButtonTest, ADropDownButtonComposesBackgroundTextFocusAndArrow)
{
    MakeButton("Go");
    m_button.SetStyle(OXBB_DROPDOWN, FALSE);
    const int W = 120, H = 40;
    testsupport::DibCanvas canvas(W, H);
    // The canvas starts in a colour that is nearly but not exactly black, so pixels left unpainted
    // are not counted as dark below.
    canvas.m_dc.FillSolidRect(0, 0, W, H, RGB(1, 2, 3));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = ButtonID;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_FOCUS;
    dis.hwndItem = m_button.m_hWnd;
    dis.hDC = canvas.m_dc.GetSafeHdc();
    dis.rcItem = CRect(0, 0, W, H);
    // Drawing is called directly with a hand-made item, so neither a visible window nor the real
    // focus is needed.
    m_button.DrawItem(&dis);

    CSize sizeArrow;
    m_button.GetDropDownArrowSize(&sizeArrow);
    EXPECT_EQ(COXBitmapButton::GetDropDownArrowWidth() + 2, sizeArrow.cx);
    // The arrow area takes the rightmost sizeArrow.cx pixels, and the etched line stands just left
    // of it, at xArrow - 3 and xArrow - 2.
    const int xArrow = W - sizeArrow.cx;   // the content's right edge
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(crFace, canvas.At(8, 8)) << "the push-button face";
    EXPECT_EQ(OXSysColor(COLOR_BTNSHADOW), canvas.At(xArrow - 3, H / 2)) << "etched line, dark half";
    EXPECT_EQ(OXSysColor(COLOR_BTNHIGHLIGHT), canvas.At(xArrow - 2, H / 2)) << "etched line, light half";
    // Counts exact black in a rectangle whose right and bottom edges are left out.
    auto countDark = [&](int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; y++)
            for (int x = left; x < right; x++)
                n += canvas.At(x, y) == RGB(0, 0, 0) ? 1 : 0;
        return n;
    };
    // The areas searched keep clear of the frame, and the caption's also of the focus rectangle
    // and the etched line, so neither count can be met by those.
    EXPECT_GT(countDark(xArrow, 6, W - 2, H - 6), 3) << "the arrow glyph";
    EXPECT_GT(countDark(10, 10, xArrow - 10, H - 10), 10) << "the caption";
    // The focus rectangle 4 pixels inside: dotted, so not all face.
    int nFocus = 0;
    // This looks at 30 pixels of the top edge. A dotted line colours about half of them, so 10
    // leaves room for the pattern.
    for (int x = 10; x < 40; x++)
        nFocus += canvas.At(x, 4) != crFace ? 1 : 0;
    EXPECT_GE(nFocus, 10);
    // Two rows further in there must be plain face again, so the focus mark is a thin line and not
    // a filled area.
    for (int x = 10; x < 40; x++)
        EXPECT_EQ(crFace, canvas.At(x, 6)) << x;
}

TEST_F(BitmapButtonTest, DisabledButtonDrawsTheThirdImageOrFallsBack)
{
    MakeButton("");
    CDC dc;
    HDC hScreen = ::GetDC(NULL);
    ASSERT_TRUE(dc.Attach(::CreateCompatibleDC(hScreen)));
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 8, 8);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    // A disabled button takes the third image, blue, or the first, red, when the list has only
    // one. Enabled, it takes the first image, or the second, green, in its second state.
    struct Case
    {
        int nImages;
        UINT nState;
        DWORD dwButtonState;
        COLORREF clr;
    } cases[] = {
        {3, ODS_DISABLED, 0, RGB(0, 0, 255)},
        {1, ODS_DISABLED, 0, RGB(255, 0, 0)},
        {3, 0, 0, RGB(255, 0, 0)},
        {3, 0, OXBB_STATE_SECOND, RGB(0, 255, 0)},
    };
    for (const Case& c : cases)
    {
        CImageList list;
        // The list is made anew for each case because the number of images is what decides the
        // fallback.
        FillImages(list, c.nImages);
        m_button.SetState(c.dwButtonState, FALSE);
        m_button.DrawImage(&dc, c.nState, &list, CRect(0, 0, 4, 4));
        // The pixel at (1, 1) lies inside the 4 x 4 image, which is drawn at the bitmap's corner.
        EXPECT_EQ(c.clr, ::GetPixel(dc.GetSafeHdc(), 1, 1)) << c.nImages << " images, state " << c.nState;
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBitmap);
}

TEST_F(BitmapButtonTest, MultiLineCaptionIsReWrappedToAFewLines)
{
    // The caption has no newline, so every line break in the fitted size comes from the wrapping.
    MakeButton("one two three four five six seven eight nine ten eleven twelve thirteen fourteen", BS_MULTILINE,
               300, 100);
    CSize line = TextSize(FALSE);
    CSize fit = TextSize(TRUE);
    EXPECT_LT(fit.cx, line.cx);
    EXPECT_GT(fit.cy, line.cy);
    // The limit comes to 3.9 times as wide as high: a fit 195 wide must be more than 50 high.
    EXPECT_LT((float)fit.cx / (float)fit.cy, 2.6f * 1.5f);

    // One unbreakable word measures the same every time: the loop ends.
    m_button.SetWindowText("Unbreakableunbreakableunbreakableunbreakable");
    // With no space to break at, narrowing can't add a line, so the fitted height stays that of
    // the plain text.
    CSize word = TextSize(TRUE);
    EXPECT_EQ(TextSize(FALSE).cy, word.cy);
}

}  // namespace
