/*
 * Runs the device context and GDI object wrappers against real Win32 handles and real pixels.
 * Drawing tests paint on a small canvas and read back single pixels or the whole buffer. Object
 * tests keep raw handles beside the wrappers and ask GetObjectType whether a handle still lives
 * once its wrapper has gone. Several tests free the temporary wrappers half way through, so a
 * wrapper pointer got from FromHandle or SelectObject before that point must not be used after it.
 */
#include <gtest/gtest.h>
#include <vector>
#include "framework/Afx.h"
#include "framework/CImageList.h"
#include "tests/support/DibCanvas.h"

namespace {

using Canvas = testsupport::DibCanvas;

const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

} // namespace

TEST(GdiTest, FillSolidRectFillsAndLeavesTheBackgroundColourSet)
{
    Canvas c(10, 10);
    ASSERT_NE(nullptr, c.m_bits);
    c.m_dc.FillSolidRect(0, 0, 10, 10, kWhite);
    // The rectangle covers x 2 to 4 and y 3 to 5, so (4, 5) is the last red pixel, and (5, 5) and
    // (4, 6) are the first ones past the right and bottom edges.
    c.m_dc.FillSolidRect(CRect(2, 3, 5, 6), kRed);
    EXPECT_EQ(kRed, c.At(2, 3));
    EXPECT_EQ(kRed, c.At(4, 5));
    EXPECT_EQ(kWhite, c.At(5, 5));     // right and bottom exclusive
    EXPECT_EQ(kWhite, c.At(4, 6));
    EXPECT_EQ(kRed, c.m_dc.GetBkColor());
}

TEST(GdiTest, Draw3dRectCornersBelongToTheRightColour)
{
    Canvas c(8, 8);
    c.m_dc.FillSolidRect(0, 0, 8, 8, kWhite);
    // The one pixel frame lies inside the rectangle, on columns 1 to 6 and rows 1 to 5.
    c.m_dc.Draw3dRect(CRect(1, 1, 7, 6), kRed, kBlue);
    EXPECT_EQ(kRed, c.At(1, 1));       // top-left
    EXPECT_EQ(kRed, c.At(5, 1));       // top edge
    EXPECT_EQ(kBlue, c.At(6, 1));      // top-right corner
    EXPECT_EQ(kRed, c.At(1, 4));       // left edge
    EXPECT_EQ(kBlue, c.At(1, 5));      // bottom-left corner
    EXPECT_EQ(kBlue, c.At(6, 5));      // bottom-right
    EXPECT_EQ(kWhite, c.At(3, 3));     // inside untouched
    EXPECT_EQ(kWhite, c.At(7, 3));     // outside untouched
    EXPECT_EQ(kWhite, c.At(3, 6));
}

TEST(GdiTest, DrawDragRectMovesTheFrameWithoutTraces)
{
    // One canvas goes through draw, move and erase; the other two are references, with only the
    // final frame and with no frame. Comparing whole buffers needs the same background on all
    // three.
    Canvas moved(40, 40), fresh(40, 40), blank(40, 40);
    for (Canvas* c : { &moved, &fresh, &blank })
        c->m_dc.FillSolidRect(0, 0, 40, 40, RGB(10, 200, 30));
    const CSize thick(3, 3);
    CRect a(2, 2, 20, 18), b(8, 6, 30, 35);

    moved.m_dc.DrawDragRect(a, thick, NULL, CSize(0, 0));
    EXPECT_NE(blank.Pixels(), moved.Pixels());
    // The last two arguments must repeat the previous call's rectangle and thickness: the frame is
    // drawn by inverting pixels, so the old one vanishes only when exactly the same pixels are
    // inverted again.
    moved.m_dc.DrawDragRect(b, thick, a, thick);     // move a -> b in one call
    fresh.m_dc.DrawDragRect(b, thick, NULL, CSize(0, 0));
    EXPECT_EQ(fresh.Pixels(), moved.Pixels());
    // Erase: the last frame drawn again with an empty new one.
    moved.m_dc.DrawDragRect(CRect(0, 0, 0, 0), CSize(0, 0), b, thick);
    EXPECT_EQ(blank.Pixels(), moved.Pixels());
    // The clip region is gone afterwards.
    moved.m_dc.FillSolidRect(0, 0, 40, 40, kRed);
    // (39, 0) lies outside both a and b, so a clip region left over from either frame would keep
    // the fill away from it.
    EXPECT_EQ(kRed, moved.At(39, 0));
}

TEST(GdiTest, SelectObjectReturnsTheOldObjectAsAWrapperOfItsKind)
{
    Canvas c(4, 4);
    CPen pen(PS_SOLID, 1, kRed);
    ASSERT_NE(nullptr, pen.m_hObject);
    // A device context starts out with the stock black pen, so that is the handle the returned
    // wrapper must carry.
    CPen* pOldPen = c.m_dc.SelectObject(&pen);
    ASSERT_NE(nullptr, pOldPen);
    EXPECT_TRUE(pOldPen->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_EQ(::GetStockObject(BLACK_PEN), pOldPen->m_hObject);
    EXPECT_EQ(pOldPen, CPen::FromHandle((HPEN)::GetStockObject(BLACK_PEN)));   // one wrapper per handle
    // The old pen also has to go back because pen is destroyed before the canvas, and a pen should
    // not be deleted while it is selected.
    CPen* pMine = c.m_dc.SelectObject(pOldPen);
    EXPECT_EQ(pen.m_hObject, pMine->m_hObject);

    CFont* pFont = c.m_dc.GetCurrentFont();
    ASSERT_NE(nullptr, pFont);
    EXPECT_TRUE(pFont->IsKindOf(RUNTIME_CLASS(CFont)));
    // From here on pOldPen and pFont must not be used; the checks below go by raw handles and the
    // test's own pen.
    CGdiObject::DeleteTempMap();
    // Temporary wrappers never delete the handles they wrap.
    EXPECT_EQ((DWORD)OBJ_PEN, ::GetObjectType(::GetStockObject(BLACK_PEN)));
    EXPECT_EQ((DWORD)OBJ_PEN, ::GetObjectType(pen.m_hObject));
    EXPECT_EQ(nullptr, CGdiObject::FromHandle(NULL));
    EXPECT_EQ(nullptr, c.m_dc.SelectObject((CBrush*)nullptr));
}

TEST(GdiTest, ObjectsDeleteTheirHandlesUnlessDetached)
{
    // Declared outside the block so that the handles can still be asked about after the wrappers
    // have ended.
    HGDIOBJ hBrush, hKept, hRgn;
    {
        CBrush brush(kBlue);
        hBrush = brush.m_hObject;
        CBrush kept;
        kept.CreateHatchBrush(HS_CROSS, kRed);
        // Detach hands the brush over to the test, which has to delete it itself at the end.
        hKept = kept.Detach();
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 5, 5);
        hRgn = rgn.m_hObject;
        EXPECT_TRUE(rgn.PtInRegion(2, 2));
        // Creating again replaces (and frees) the previous handle.
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, kRed);
        HGDIOBJ hFirst = pen.m_hObject;
        pen.CreatePen(PS_DASH, 1, kBlue);
        EXPECT_EQ(0u, ::GetObjectType(hFirst));
    }
    EXPECT_EQ(0u, ::GetObjectType(hBrush));
    EXPECT_EQ(0u, ::GetObjectType(hRgn));
    EXPECT_EQ((DWORD)OBJ_BRUSH, ::GetObjectType(hKept));
    ::DeleteObject(hKept);
}

TEST(GdiTest, CreatePointFontUsesTenthsOfAPointAtTheScreenResolution)
{
    HDC hScreen = ::GetDC(NULL);
    int dpi = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(NULL, hScreen);
    for (int tenths : { 80, 90, 100, 240 })
    {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(tenths, "Arial"));
        LOGFONTA lf;
        ASSERT_NE(0, font.GetLogFont(&lf));
        // A point is 1/72 inch, hence 720 for tenths. At 96 dpi, 90 gives 12 and 80 gives 10.67,
        // cut to 10. The minus sign asks for a character height instead of a cell height.
        EXPECT_EQ(-(dpi * tenths / 720), lf.lfHeight) << tenths;
        EXPECT_STREQ("Arial", lf.lfFaceName);
    }
}

TEST(GdiTest, WindowContextsAcquireAndRelease)
{
    {
        CClientDC dc((CWnd*)nullptr);      // the screen
        EXPECT_NE(nullptr, dc.m_hDC);
        EXPECT_GT(dc.GetDeviceCaps(BITSPIXEL), 0);
    }
    CDC* pTemp = CDC::FromHandle(::GetDC(NULL));
    ASSERT_NE(nullptr, pTemp);
    // Copied because pTemp is gone after DeleteTempMap, while the test still owes the screen its
    // ReleaseDC.
    HDC h = pTemp->m_hDC;
    EXPECT_EQ(pTemp, CDC::FromHandle(h));
    CDC::DeleteTempMap();
    EXPECT_EQ(1, ::ReleaseDC(NULL, h));   // the temporary wrapper did not delete it
}

TEST(GdiTest, WaitCursorsNest)
{
    EXPECT_FALSE(CWaitCursor::IsWaiting());
    {
        CWaitCursor outer;
        {
            CWaitCursor inner;
            EXPECT_TRUE(CWaitCursor::IsWaiting());
        }
        // The end of the inner cursor must not end the wait of the outer one.
        EXPECT_TRUE(CWaitCursor::IsWaiting());
    }
    EXPECT_FALSE(CWaitCursor::IsWaiting());
}

// Callers hand possibly-null object pointers to the Win32 calls through
// these accessors; the compiler must not fold the null tests away.
TEST(GdiTest, NullObjectPointersGiveNullHandles)
{
    CDC* pDC = nullptr;
    CGdiObject* pObject = nullptr;
    CBrush* pBrush = nullptr;
    CMenu* pMenu = nullptr;
    CImageList* pList = nullptr;
    CWnd* pWnd = nullptr;
    // A failure prints the index into this array: 0 is GetSafeHdc, 4 the brush's conversion
    // operator, 8 the window's.
    const void* handles[] = { pDC->GetSafeHdc(), (HDC)*pDC, pObject->GetSafeHandle(),
                              pBrush->GetSafeHandle(), (HGDIOBJ)*pBrush, pMenu->GetSafeHmenu(),
                              pList->GetSafeHandle(), pWnd->GetSafeHwnd(), (HWND)*pWnd };
    for (size_t i = 0; i < sizeof(handles) / sizeof(handles[0]); i++)
        EXPECT_EQ(nullptr, handles[i]) << "accessor " << i;
}

// The shared halftone brush outlives the temporary wrappers freed at idle.
TEST(GdiTest, HalftoneBrushSurvivesIdleCleanUp)
{
    CBrush* pFirst = CDC::GetHalftoneBrush();
    ASSERT_NE(nullptr, pFirst);
    // The handle is what has to stay the same; pFirst itself is not used after the clean-up, and
    // the wrapper is asked for anew.
    HGDIOBJ hBrush = pFirst->m_hObject;
    AfxDeleteTempMaps();
    EXPECT_EQ(OBJ_BRUSH, (int)::GetObjectType(hBrush));
    CBrush* pAgain = CDC::GetHalftoneBrush();
    ASSERT_NE(nullptr, pAgain);
    EXPECT_EQ(hBrush, pAgain->m_hObject);

    Canvas c(16, 16);
    c.m_dc.FillSolidRect(0, 0, 16, 16, kWhite);
    c.m_dc.DrawDragRect(CRect(0, 0, 16, 16), CSize(4, 4), NULL, CSize(0, 0));
    // The halftone pattern inverts every other pixel of the frame.
    EXPECT_NE(c.At(0, 0), c.At(1, 0));
}
