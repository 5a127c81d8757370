// The thin control wrappers: the places where a wrapper does more than pass
// one message on (image list depth and masks, 32-bit ranges, tool records,
// item texts of any length, owner drawing reaching the control object).
#include <gtest/gtest.h>
#include "framework/CButton.h"
#include "framework/CComboBox.h"
#include "framework/CDialog.h"
#include "framework/CImageList.h"
#include "framework/CListBox.h"
#include "framework/CListCtrl.h"
#include "framework/CProgressCtrl.h"
#include "framework/CSliderCtrl.h"
#include "framework/CSpinButtonCtrl.h"
#include "framework/CTabCtrl.h"
#include "framework/CToolTipCtrl.h"
#include "framework/CString.h"
#include "TestDialogTemplate.h"
#include <commctrl.h>
#include <string>

namespace {

// Drives the control wrappers against real Win32 controls and checks the results through the
// wrapper or the plain API. Each test gets a fresh modeless host dialog, and the controls become
// its children, sharing one rectangle because messages matter here and not layout. SetUp loads the
// common control classes before the host is made, and TearDown destroys the host and with it its
// child windows. The wrappers are locals of each test, so they go out of scope before TearDown
// runs. The image list tests draw into memory bitmaps and read single pixels back.
class ControlsTest : public ::testing::Test
{
protected:
    TestDialogTemplate m_template{ WS_POPUP | WS_VISIBLE, 300, 200, "" };
    CDialog m_host;

    void SetUp() override
    {
        InitCommonControls();
        ASSERT_TRUE(m_host.CreateIndirect(m_template.Get()));
    }
    void TearDown() override { m_host.DestroyWindow(); }
    CRect Area() const { return CRect(0, 0, 150, 100); }
};

// A 2 x 1 strip of solid colours in a 24-bit DIB section.
static HBITMAP MakeStrip(int cx, COLORREF left, COLORREF right)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    // Two square cells side by side: with cx = 8 the strip is 16 x 8 pixels, which an 8 x 8 image
    // list cuts into image 0 (left) and image 1 (right).
    bi.bmiHeader.biWidth = 2 * cx;
    bi.bmiHeader.biHeight = cx;
    bi.bmiHeader.biPlanes = 1;
    // 24 bits keep the exact colours whatever the depth of the display, so a mask colour can match
    // pixel for pixel.
    bi.bmiHeader.biBitCount = 24;
    void* pBits = NULL;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    RECT rcLeft = { 0, 0, cx, cx }, rcRight = { cx, 0, 2 * cx, cx };
    HBRUSH hbrLeft = ::CreateSolidBrush(left), hbrRight = ::CreateSolidBrush(right);
    ::FillRect(hdc, &rcLeft, hbrLeft);
    ::FillRect(hdc, &rcRight, hbrRight);
    ::DeleteObject(hbrLeft);
    ::DeleteObject(hbrRight);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    // The caller owns the bitmap. It is no longer selected into a DC here, which it must not be
    // when it is handed to an image list.
    return hbm;
}

// The colour at (x, y) after drawing image nImage over a grey background.
static COLORREF DrawnPixel(CImageList& list, int nImage, UINT nStyle, int x, int y)
{
    // The bitmap must be made compatible with the screen DC: a fresh memory DC holds a monochrome
    // bitmap, and one made from it would lose the colours.
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 16, 16);
    ::ReleaseDC(NULL, hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    RECT rc = { 0, 0, 16, 16 };
    // The grey differs from every colour the strips use, so reading it back proves that the image
    // left the pixel alone.
    HBRUSH hbr = ::CreateSolidBrush(RGB(128, 128, 128));
    ::FillRect(hdc, &rc, hbr);
    ::DeleteObject(hbr);
    POINT pt = { 0, 0 };
    list.Draw(hdc, nImage, pt, nStyle);
    // Read while the bitmap is still selected; after the clean-up below the DC no longer shows it.
    COLORREF cr = ::GetPixel(hdc, x, y);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    return cr;
}

TEST_F(ControlsTest, ImageListsAreTrueColourWithAMask)
{
    struct Case { UINT nFlags; WORD nExpectedBits; };
    // Low or unspecified depths are all expected to end up as 24 bits; only a request for 32 is
    // kept. None of the flags contains ILC_MASK, yet a mask is expected further down.
    const Case cases[] = { { ILC_COLOR, 24 }, { ILC_COLOR4, 24 }, { ILC_COLORDDB, 24 },
                           { ILC_COLOR24, 24 }, { ILC_COLOR32, 32 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nFlags);
        CImageList list;
        ASSERT_TRUE(list.Create(8, 8, c.nFlags, 2, 2));
        HBITMAP hbm = MakeStrip(8, RGB(200, 10, 10), RGB(10, 200, 10));
        // The cast picks the overload that takes a mask bitmap rather than a mask colour. The
        // result is the index of the first image added, so 0 although one call adds two images.
        EXPECT_EQ(0, list.Add(hbm, (HBITMAP)NULL));
        ::DeleteObject(hbm);
        EXPECT_EQ(2, list.GetImageCount());
        // The bitmaps returned in here still belong to the image list, so the test only looks at
        // them and deletes neither.
        IMAGEINFO info;
        ASSERT_TRUE(list.GetImageInfo(0, &info));
        BITMAP bm;
        ASSERT_TRUE(::GetObjectA(info.hbmImage, sizeof(bm), &bm));
        EXPECT_EQ(c.nExpectedBits, bm.bmBitsPixel);
        EXPECT_TRUE(info.hbmMask != NULL);
        // Added without a mask, the image is opaque even when drawn transparently.
        EXPECT_EQ(RGB(10, 200, 10), DrawnPixel(list, 1, ILD_TRANSPARENT, 3, 3));
    }
}

TEST_F(ControlsTest, MaskColourMakesPixelsTransparent)
{
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR24, 2, 2));
    HBITMAP hbm = MakeStrip(8, RGB(255, 0, 255), RGB(0, 0, 200));
    // Image 0 consists of the mask colour alone and vanishes entirely; image 1 has none of it and
    // stays opaque.
    EXPECT_EQ(0, list.Add(hbm, RGB(255, 0, 255)));
    ::DeleteObject(hbm);
    EXPECT_EQ(RGB(128, 128, 128), DrawnPixel(list, 0, ILD_TRANSPARENT, 3, 3));
    EXPECT_EQ(RGB(0, 0, 200), DrawnPixel(list, 1, ILD_TRANSPARENT, 3, 3));

    // Detach gives the handle away without destroying the list, which is why the same handle can
    // be attached again. After the first delete the wrapper has nothing left, so the second one
    // reports FALSE.
    HIMAGELIST hList = list.Detach();
    EXPECT_EQ(NULL, list.m_hImageList);
    EXPECT_TRUE(list.Attach(hList));
    EXPECT_TRUE(list.DeleteImageList());
    EXPECT_FALSE(list.DeleteImageList());
}

TEST_F(ControlsTest, ProgressKeepsA32BitRange)
{
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, Area(), &m_host, 1));
    // The older range message packs both limits into 16-bit halves, where 200000 would come back
    // as 200000 - 3 * 65536 = 3392. Limit and position are both above 65535 to catch that.
    progress.SetRange32(0, 200000);
    int nLower = -1, nUpper = -1;
    progress.GetRange(nLower, nUpper);
    EXPECT_EQ(0, nLower);
    EXPECT_EQ(200000, nUpper);
    progress.SetPos(150000);
    EXPECT_EQ(150000, progress.GetPos());
}

TEST_F(ControlsTest, SliderRangeTicksAndPosition)
{
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_AUTOTICKS, Area(), &m_host, 2));
    slider.SetRange(-100, 3600);
    EXPECT_EQ(-100, slider.GetRangeMin());
    EXPECT_EQ(3600, slider.GetRangeMax());
    // TBS_AUTOTICKS makes the control set ticks of its own for the range. Clearing them first
    // leaves the two set below plus the two ends, which gives 4.
    slider.ClearTics();
    slider.SetTic(0);
    slider.SetTic(1800);
    // The two ends always count as ticks.
    EXPECT_EQ(4u, slider.GetNumTics());
    slider.SetPos(455);
    EXPECT_EQ(455, slider.GetPos());
    // Above the upper limit of 3600, so the control clamps the position instead of refusing it.
    slider.SetPos(5000);
    EXPECT_EQ(3600, slider.GetPos());
}

TEST_F(ControlsTest, SpinButtonRangeAndBuddy)
{
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE, Area(), &m_host, 3));
    // Neither limit fits the 16-bit messages together with the other: 70000 needs more than 16
    // bits, and -5 needs a sign.
    spin.SetRange32(-5, 70000);
    int nLower = 0, nUpper = 0;
    spin.GetRange32(nLower, nUpper);
    EXPECT_EQ(-5, nLower);
    EXPECT_EQ(70000, nUpper);
    // A plain edit window made without a wrapper, so the buddy is known only by its handle. As a
    // child of the host it is destroyed with it.
    CWnd* pBuddy = CWnd::FromHandle(::CreateWindowA("EDIT", "", WS_CHILD, 0, 0, 10, 10, m_host.m_hWnd,
                                                    NULL, NULL, NULL));
    spin.SetBuddy(pBuddy);
    EXPECT_EQ(pBuddy->m_hWnd, spin.GetBuddyHwnd());
    // Cut to a signed 16-bit value, 65000 would read back as 65000 - 65536 = -536.
    spin.SetPos32(65000);
    EXPECT_EQ(65000, spin.GetPos32());
}

TEST_F(ControlsTest, ComboAndListBoxTextsAndData)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, Area(), &m_host, 4));
    EXPECT_EQ(0, combo.AddString("alpha"));
    EXPECT_EQ(1, combo.AddString("beta"));
    combo.SetItemData(1, 15);
    EXPECT_EQ(15u, combo.GetItemData(1));
    CString str("stale");
    combo.GetLBText(1, str);
    EXPECT_STREQ("beta", (LPCSTR)str);
    // There is no item 7. The string still holds "beta" from the call before, so finding it empty
    // shows that a failed read clears the old text.
    combo.GetLBText(7, str);
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_EQ(1, combo.SetCurSel(1));
    EXPECT_EQ(1, combo.GetCurSel());
    // Starting after index -1 makes the search begin at the first item.
    EXPECT_EQ(0, combo.FindStringExact(-1, "alpha"));

    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE, Area(), &m_host, 5));
    list.AddString("one");
    list.AddString("two");
    list.GetText(0, str);
    EXPECT_STREQ("one", (LPCSTR)str);
    // -1 is also what a list box reports when nothing is selected, so this index can easily reach
    // GetText; it must give an empty text too.
    list.GetText(-1, str);
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_EQ(2, list.GetCount());
}

TEST_F(ControlsTest, ListControlGivesLongTextsWhole)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, Area(), &m_host, 6));
    EXPECT_EQ(0, list.InsertColumn(0, "Name", LVCFMT_LEFT, 80));
    // 703 characters in all. The different ending makes a text that was cut short easy to tell in
    // the failure output.
    std::string longText(700, 'x');
    longText += "end";
    EXPECT_EQ(0, list.InsertItem(0, longText.c_str()));
    EXPECT_TRUE(list.SetItemData(0, 99));
    EXPECT_EQ(99u, list.GetItemData(0));
    EXPECT_EQ(longText, std::string((LPCSTR)list.GetItemText(0, 0)));
    EXPECT_EQ(1, list.GetItemCount());
}

TEST_F(ControlsTest, TabItemsAndSelection)
{
    CTabCtrl tab;
    ASSERT_TRUE(tab.Create(WS_VISIBLE, Area(), &m_host, 7));
    EXPECT_EQ(0, tab.InsertItem(0, "First"));
    EXPECT_EQ(1, tab.InsertItem(1, "Second"));
    EXPECT_EQ(2, tab.GetItemCount());
    tab.SetCurSel(1);
    EXPECT_EQ(1, tab.GetCurSel());
    char sz[16] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = sz;
    // The control takes this as a count of characters including the final zero; sizeof gives that
    // because sz is an array of char.
    item.cchTextMax = sizeof(sz);
    ASSERT_TRUE(tab.GetItem(1, &item));
    EXPECT_STREQ("Second", sz);
}

TEST_F(ControlsTest, ToolTipAcceptsToolsOfBothKinds)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&m_host));
    CButton button;
    ASSERT_TRUE(button.Create("b", WS_VISIBLE, Area(), &m_host, 8));
    // A tool without a rectangle stands for the whole button and is later removed by that window
    // alone; the next one is a rectangle in the host, told apart by its id 1000.
    EXPECT_TRUE(tip.AddTool(&button, "whole window"));
    CRect rc(0, 0, 20, 20);
    EXPECT_TRUE(tip.AddTool(&m_host, "a rectangle", &rc, 1000));
    EXPECT_EQ(2, tip.GetToolCount());

    char sz[64] = "";
    TOOLINFOA ti;
    // The control copies the tool's text into the caller's buffer, so this must point to room for
    // it before GetToolInfo is called. The second call below reuses it.
    ti.lpszText = sz;
    ASSERT_TRUE(tip.GetToolInfo(&ti, &m_host, 1000));
    EXPECT_EQ(rc, CRect(ti.rect));
    tip.UpdateTipText("changed", &m_host, 1000);
    ASSERT_TRUE(tip.GetToolInfo(&ti, &m_host, 1000));
    EXPECT_STREQ("changed", sz);

    tip.DelTool(&button);
    EXPECT_EQ(1, tip.GetToolCount());
}

class COwnerButton : public CButton
{
public:
    int m_nDrawCalls = 0;
    UINT m_nItemID = 0;
    // Only records the call and draws nothing, because the test asks whether the message arrived
    // and for which control id.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        m_nDrawCalls++;
        m_nItemID = lpDrawItemStruct->CtlID;
    }
};

class COwnerCombo : public CComboBox
{
public:
    int m_nMeasureCalls = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
    {
        m_nMeasureCalls++;
        lpMeasureItemStruct->itemHeight = 21;
    }
    // The combo box in the test has CBS_HASSTRINGS and no CBS_SORT, so adding an item there needs
    // no comparison.
    int CompareItem(LPCOMPAREITEMSTRUCT) override { return -1; }
};

TEST_F(ControlsTest, OwnerDrawingReachesTheControlObject)
{
    COwnerButton button;
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, Area(), &m_host, 9));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 9;
    // The message goes to the host, as owner drawing does in Windows, and the host has to pass it
    // on to the control object behind this handle.
    dis.hwndItem = button.m_hWnd;
    dis.hDC = ::GetDC(button.m_hWnd);
    ::SendMessageA(m_host.m_hWnd, WM_DRAWITEM, 9, (LPARAM)&dis);
    ::ReleaseDC(button.m_hWnd, dis.hDC);
    // At least one rather than exactly one: the button is visible and may also be painted by the
    // system.
    EXPECT_GE(button.m_nDrawCalls, 1);
    EXPECT_EQ(9u, button.m_nItemID);

    COwnerCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                             Area(), &m_host, 10));
    // Taken after Create, because creating the control can already ask for a height; only the
    // measuring caused by AddString should count.
    int nBefore = combo.m_nMeasureCalls;
    combo.AddString("x");
    EXPECT_GT(combo.m_nMeasureCalls, nBefore);
    EXPECT_EQ(21, combo.GetItemHeight(0));
}

}  // namespace
