// The preview's drawing routine into a DIB: the picture at zoom 1 and 2, the crop frame,
// the hatched margins with the outline, and the text box in text mode.
#include "engine/DrawHelpers.h"
#include "tests/editor/toolbox/ToolBoxDialogSupport.h"

#include <gtest/gtest.h>

namespace
{
using toolboxtest::ToolBoxFixture;

class ToolBoxPreviewPaintTest : public ToolBoxFixture
{
protected:
    void SetUp() override
    {
        ToolBoxFixture::SetUp();
        const int index = AddQuadrants(40, 30);
        dialog.m_pWorking = new CPicture(40, 30);
        dialog.m_pWorking->CopyPixels(*Doc().GetImage(index));
        dialog.m_nPage = 1;
        dialog.m_Preview.m_pDlg = &dialog;
        dialog.m_Preview.ResetTools();
        FillColorRect(target.m_hDC, RGB(1, 2, 3), 0, 0, 100, 80);
    }

    COLORREF At(int x, int y) const
    {
        const BYTE* p = target.GetPixelAddress(x, y);
        return RGB(p[2], p[1], p[0]);
    }

    CDlgToolBox dialog;
    CDib24 target{100, 80};
};

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

TEST_F(ToolBoxPreviewPaintTest, QuadrantsAtZoomOneAndTwo)
{
    struct Case
    {
        double zoom;
        int ox, oy;
    } cases[] = {{1.0, 27, 22}, {2.0, 7, 7}};
    for (const Case& c : cases)
    {
        dialog.m_Preview.m_dZoom = c.zoom;
        dialog.m_Preview.Paint(target.m_hDC, 100, 80);
        ::GdiFlush();
        EXPECT_EQ(dialog.m_Preview.m_nOffsetX, c.ox);
        EXPECT_EQ(dialog.m_Preview.m_nOffsetY, c.oy);
        auto px = [&](int x, int y) { return At(c.ox + (int)(x * c.zoom), c.oy + (int)(y * c.zoom)); };
        EXPECT_EQ(px(0, 0), kRed) << c.zoom;
        EXPECT_EQ(px(19, 14), kRed) << c.zoom;
        EXPECT_EQ(px(20, 0), kGreen) << c.zoom;
        EXPECT_EQ(px(39, 14), kGreen) << c.zoom;
        EXPECT_EQ(px(0, 15), kBlue) << c.zoom;
        EXPECT_EQ(px(39, 29), kWhite) << c.zoom;
        if (c.zoom == 2.0)
        {
            EXPECT_EQ(At(c.ox + 79, c.oy + 59), kWhite);
        }
    }
}

TEST_F(ToolBoxPreviewPaintTest, HatchedMarginsAndOutlineAroundASmallPicture)
{
    dialog.m_Preview.Paint(target.m_hDC, 100, 80);
    ::GdiFlush();
    // The outline one pixel outside the picture on every side.
    EXPECT_EQ(At(26, 21), RGB(0, 0, 0));
    EXPECT_EQ(At(67, 52), RGB(0, 0, 0));
    EXPECT_EQ(At(26, 40), RGB(0, 0, 0));
    EXPECT_EQ(At(50, 52), RGB(0, 0, 0));
    // Every margin pixel is painted: hatch lines or the hatch background, never what was there.
    int hatch = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
        {
            const bool inside = x >= 26 && x <= 67 && y >= 21 && y <= 52;
            if (inside)
                continue;
            EXPECT_NE(At(x, y), RGB(1, 2, 3)) << x << "," << y;
            hatch += At(x, y) == RGB(0xBF, 0xBF, 0xFF);
        }
    EXPECT_GT(hatch, 100);
}

TEST_F(ToolBoxPreviewPaintTest, CropFrameOnTheResizePage)
{
    dialog.m_nPage = 0;
    dialog.m_Preview.Paint(target.m_hDC, 100, 80);
    ::GdiFlush();
    // Red lines along the edges (over the blue and white quadrants of the bottom row) and
    // the blue bars at the corners and middles.
    EXPECT_EQ(At(27 + 13, 22 + 29), kRed);
    EXPECT_EQ(At(27 + 26, 22 + 0), kRed);
    EXPECT_EQ(At(27 + 20, 22 + 29), kBlue);  // bottom middle bar over the white quadrant
    EXPECT_EQ(At(27 + 30, 22 + 0), kBlue);   // top right bar over the green quadrant
    EXPECT_EQ(At(27 + 38, 22 + 10), kBlue);  // right middle bar
    EXPECT_EQ(At(27 + 30, 22 + 5), kGreen);  // inside: the picture
    // Not on the edit page.
    dialog.m_nPage = 1;
    dialog.m_Preview.Paint(target.m_hDC, 100, 80);
    ::GdiFlush();
    EXPECT_EQ(At(27 + 20, 22 + 29), kWhite);
}

TEST_F(ToolBoxPreviewPaintTest, CropBlendShowsTheOtherPictureAtHalfStrength)
{
    CPicture other(40, 30);
    for (int y = 0; y < 30; ++y)
        memset(other.GetPixelAddress(0, y), 0, 40 * 3);
    dialog.m_nPage = 0;
    struct Case
    {
        BYTE blend;
        bool withOther;
        COLORREF inside;  // picture (30, 22), in the white quadrant
    } cases[] = {{1, true, RGB(127, 127, 127)}, {0, true, kWhite}, {1, false, kWhite}};
    for (const Case& c : cases)
    {
        app->m_bCropBlend = c.blend;
        dialog.m_pOtherImage = c.withOther ? &other : nullptr;
        dialog.m_Preview.Paint(target.m_hDC, 100, 80);
        ::GdiFlush();
        EXPECT_EQ(At(27 + 30, 22 + 22), c.inside) << (int)c.blend << c.withOther;
    }
    dialog.m_pOtherImage = nullptr;
    app->m_bCropBlend = 0;
}

TEST_F(ToolBoxPreviewPaintTest, TextBoxFrameAndGripInTextMode)
{
    CToolBoxEdit* page = new CToolBoxEdit;
    dialog.m_pEditPage = page;
    page->m_sText = "Hi";
    app->m_crTextCol = RGB(255, 0, 255);
    app->m_TextFont.lfHeight = -12;
    dialog.m_Preview.StartTextBox();
    dialog.m_Preview.Paint(target.m_hDC, 100, 80);
    ::GdiFlush();
    CToolBoxPreview& p = dialog.m_Preview;
    ASSERT_GT(p.m_rcBox[2], 1);
    ASSERT_GT(p.m_rcBox[3], 1);
    const int left = 27, top = 22, right = 27 + p.m_rcBox[2], bottom = 22 + p.m_rcBox[3];
    int black = 0, text = 0;
    for (int x = left; x < right && x < 100; ++x)
        black += At(x, top) == RGB(0, 0, 0);
    EXPECT_GT(black, 2);  // the dotted top edge
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right - 9 && x < 100; ++x)
            text += At(x, y) == RGB(255, 0, 255);
    EXPECT_GT(text, 0);
    // The grip bitmap 9 pixels up and left of the bottom-right corner.
    ASSERT_NE(app->m_Bitmaps[2], nullptr);
    HDC memory = ::CreateCompatibleDC(target.m_hDC);
    HGDIOBJ old = ::SelectObject(memory, app->m_Bitmaps[2]);
    const COLORREF grip = ::GetPixel(memory, 4, 4);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    EXPECT_EQ(At(right - 9 + 4, bottom - 9 + 4), grip);
}

TEST_F(ToolBoxPreviewPaintTest, TinyZoomKeepsTheTextPreviewSmall)
{
    CToolBoxEdit* page = new CToolBoxEdit;
    dialog.m_pEditPage = page;
    page->m_sText = "Hi";
    app->m_TextFont.lfHeight = -12;
    dialog.m_Preview.StartTextBox();
    dialog.m_Preview.m_dZoom = 0.05;
    dialog.m_Preview.Paint(target.m_hDC, 100, 80);
    // A font height of 0 would pick the default size: the box would come out far taller
    // than the stamp's 12 pixels.
    EXPECT_LE(dialog.m_Preview.m_rcBox[3], 100);
}
} // namespace
