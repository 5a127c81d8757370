/*
 * Paints a toolbar's frame, background, separators and highlights with gradients from a
 * COXSkinSet2003, while button images, text and the choice of look stay with COXToolbarSkinXP.
 * DrawNonClientArea paints around the client area and DrawBackground inside it. Both turn to
 * PaintDockRow for a menu bar, which shows the dock row instead of a band of its own. The base
 * class calls back into the Fill overrides while it draws buttons and controls. The gradients are
 * measured over a whole window or its parent and then clipped, so that pieces painted at different
 * times fit together.
 */
#include "toolkit/skins/COXToolbarSkin2003.h"
#include "framework/CDC.h"
#include "framework/CFrameWnd.h"
#include "framework/CPen.h"
#include "framework/CWinApp.h"
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXSkinnedApp.h"
#include "toolkit/skins/COXToolkitSeam.h"

COXToolbarSkin2003::COXToolbarSkin2003(COXSkinSet2003* pSkinSet)
    : COXToolbarSkinXP(pSkinSet)
{
}

COXToolbarSkin2003::~COXToolbarSkin2003()
{
}

// The unchecked downcast rests on the constructor, which gives the base class a COXSkinSet2003 as
// its skin set.
COXSkinSet2003* COXToolbarSkin2003::GetSkinSet2003() const
{
    return static_cast<COXSkinSet2003*>(m_pSkinSet);
}

void COXToolbarSkin2003::Gradient(CDC* pDC, const CRect& rect, COLORREF crFirst, COLORREF crSecond, BOOL bVertical,
                                  BOOL bByLines)
{
    if (bByLines)
        COXSkinSet2003::DrawGradientByLines(pDC, &rect, crFirst, crSecond, bVertical);
    else
        GetSkinSet2003()->GradientFill(pDC, &rect, crFirst, crSecond, bVertical);
}

// Draws in (u, v) coordinates, swapped to (x, y) according to bHorz. LineTo leaves out its end
// point, so a line from u1 to u1 + 2 colours two pixels.
static void GripperLine(CDC* pDC, BOOL bHorz, int u1, int v1, int u2, int v2)
{
    pDC->MoveTo(bHorz ? u1 : v1, bHorz ? v1 : u1);
    pDC->LineTo(bHorz ? u2 : v2, bHorz ? v2 : u2);
}

void COXToolbarSkin2003::DrawGripper(CDC* pDC, CRect& rect, COXCoolToolBar* pBar)
{
    // The caller's rect is narrowed step by step and comes back as the strip that holds the dots.
    // A floating bar has no gripper and leaves rect as it was.
    DWORD dwStyle = pBar->GetBarStyle();
    if (dwStyle & CBRS_FLOATING)
        return;
    BOOL bDockContext = pBar->m_pDockContext != NULL;
    BOOL bHorz = (dwStyle & CBRS_ORIENT_HORZ) != 0;
    if (bHorz)
    {
        rect.top += 6;
        rect.left += 2;
        rect.right -= 2;
        rect.bottom -= 5;
        rect.OffsetRect(1, 0);
        if (bDockContext)
            rect.left += 2;
        else if (dwStyle & CBRS_BORDER_BOTTOM)
            rect.top -= 2;
        if (bDockContext || (dwStyle & CBRS_BORDER_BOTTOM))
            rect.bottom -= 2;
        // Two is the width of a dot. The strip's position comes from the left edge alone, so it
        // must be set after the shifts above.
        rect.right = rect.left + 2;
    }
    else
    {
        rect.left += 3;
        rect.top += 4;
        rect.right -= 7;
        rect.bottom -= 4;
        rect.OffsetRect(0, 1);
        if (bDockContext)
            rect.left += 2;
        else
            rect.right += 2;
        rect.bottom = rect.top + 2;
    }
    // Rows of dots down a horizontal bar, columns along a vertical one:
    // (u, v) is (x, y) for the former and (y, x) for the latter.
    int uFirst = bHorz ? rect.left : rect.top, uLast = bHorz ? rect.right : rect.bottom;
    int vFirst = bHorz ? rect.top : rect.left, vLast = bHorz ? rect.bottom : rect.right;
    CPen penDark(PS_SOLID, 1, m_pSkinSet->GetGripperColor());
    CPen penLight(PS_SOLID, 1, OXSysColor(COLOR_WINDOW));
    CPen* pOldPen = pDC->SelectObject(&penDark);
    // Each dot takes four rows: two dark, one light and one left free. For a horizontal bar 26
    // high with a dock context, top is 6 and bottom 19, so dots start at 6, 10, 14 and 18. The
    // last one's light row falls at 20, just past the strip.
    for (int v = vFirst; v <= vLast; v += 4)
    {
        pDC->SelectObject(&penDark);
        GripperLine(pDC, bHorz, uFirst, v, uLast, v);
        GripperLine(pDC, bHorz, uFirst, v + 1, uLast, v + 1);
        pDC->SelectObject(&penLight);
        // The light lines start one pixel further along and below the dark ones, which gives the
        // dot a lit lower right edge.
        GripperLine(pDC, bHorz, uFirst + 1, v + 2, uLast + 1, v + 1);
        GripperLine(pDC, bHorz, uFirst + 1, v + 2, uLast + 1, v + 2);
    }
    pDC->SelectObject(pOldPen);
}

void COXToolbarSkin2003::PaintDockRow(CDC* pDC, CWnd* pBar, CPoint ptBarOrigin, int nHeight,
                                      BOOL bByLines)
{
    COXSkinSet2003* pSet = GetSkinSet2003();
    // Without a parent frame the bar's own window serves as the frame, and the row then starts at
    // ptBarOrigin.x.
    CFrameWnd* pFrame = pBar->GetParentFrame();
    CRect rectFrame, rectBar;
    pBar->GetWindowRect(&rectBar);
    if (pFrame != NULL)
        pFrame->GetWindowRect(&rectFrame);
    else
        rectFrame = rectBar;
    int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    // Taking the larger width keeps the gradient still while a frame narrower than the screen is
    // resized.
    int nWidth = cxScreen > rectFrame.Width() ? cxScreen : rectFrame.Width();
    // The row starts at the frame's left edge, not the bar's, so bars side by side show parts of
    // one gradient. With the origin at 0, the frame at 100 and the bar at 110, xLeft is -10. On a
    // screen 1920 wide the gradient then runs from -10 to 950 and the plain half from 950 to 1910.
    int xLeft = ptBarOrigin.x + rectFrame.left - rectBar.left;
    CRect rectLeft(xLeft, ptBarOrigin.y, xLeft + nWidth / 2, ptBarOrigin.y + nHeight);
    CRect rectRight(rectLeft.right, rectLeft.top, xLeft + nWidth, rectLeft.bottom);
    Gradient(pDC, rectLeft, pSet->DockLight2003(), pSet->Bar2003Mid(), FALSE, bByLines);
    pDC->FillSolidRect(&rectRight, pSet->Bar2003Mid());
}

void COXToolbarSkin2003::DrawNonClientArea(CDC* pDC, const CRect& rectWindow, COXCoolToolBar* pBar)
{
    COXSkinSet2003* pSet = GetSkinSet2003();
    CRect rectAll, rectClient;
    GetWindowRects(pBar, rectAll, rectClient);
    // The client area belongs to DrawBackground. The exclusion is still in force on pDC when this
    // method returns.
    pDC->ExcludeClipRect(&rectClient);
    BOOL bByLines = COXSkinSet2003::IsWindows9x();
    if (pBar->m_pDockBar != NULL)
        PaintDockRow(pDC, pBar, rectWindow.TopLeft(), rectWindow.Height(), bByLines);
    else
        pDC->FillSolidRect(&rectWindow, pSet->GetCaptionBackgroundColor());
    if (IsMenuBar(pBar))
        return;
    CRect rectBand = rectWindow;
    // Two pixels of the surface painted above stay visible on each side of the band. A window too
    // small for that gets no band.
    rectBand.DeflateRect(2, 2);
    if (rectBand.IsRectEmpty())
        return;
    // The dock row shows at the band's corners.
    COLORREF arrCorners[4] = {
        pDC->GetPixel(rectBand.left, rectBand.top), pDC->GetPixel(rectBand.right - 1, rectBand.top),
        pDC->GetPixel(rectBand.left, rectBand.bottom - 1), pDC->GetPixel(rectBand.right - 1, rectBand.bottom - 1)
    };
    BOOL bHorz = (pBar->GetBarStyle() & CBRS_ORIENT_HORZ) != 0;
    Gradient(pDC, rectBand, pSet->ToolbarTop2003(), pSet->ToolbarBottom2003(), bHorz, bByLines);
    // Putting the old pixels back rounds the band off. They had to be read before the gradient
    // covered them, and the right and bottom edges are exclusive, hence the - 1.
    pDC->SetPixel(rectBand.left, rectBand.top, arrCorners[0]);
    pDC->SetPixel(rectBand.right - 1, rectBand.top, arrCorners[1]);
    pDC->SetPixel(rectBand.left, rectBand.bottom - 1, arrCorners[2]);
    pDC->SetPixel(rectBand.right - 1, rectBand.bottom - 1, arrCorners[3]);
}

void COXToolbarSkin2003::DrawSeparator(CDC* pDC, CRect& rect, COXCoolToolBar*)
{
    // The shape of rect decides the direction, not the bar's style. For a rect 8 wide and 22 high
    // at x = 100, the coloured line is at x = 103 from 4 to 18, and the white one at x = 104 from
    // 5 to 19.
    COLORREF cr = m_pSkinSet->GetSeparatorColor();
    CRect rectLine;
    if (rect.Width() >= rect.Height())
    {
        int y = (rect.top + rect.bottom) / 2 - 1;
        rectLine.SetRect(rect.left + 4, y, rect.right - 4, y + 1);
    }
    else
    {
        int x = (rect.left + rect.right) / 2 - 1;
        rectLine.SetRect(x, rect.top + 4, x + 1, rect.bottom - 4);
    }
    // The 4 pixels taken off each end leave nothing of a separator 8 pixels long or less.
    if (rectLine.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rectLine, cr);
    rectLine.OffsetRect(1, 1);
    pDC->FillSolidRect(&rectLine, RGB(255, 255, 255));
}

void COXToolbarSkin2003::DrawBackground(CDC* pDC, COXCoolToolBar* pBar)
{
    COXSkinSet2003* pSet = GetSkinSet2003();
    CRect rect;
    pBar->GetWindowRect(&rect);
    // The rectangle is the whole window in client coordinates, so its top and left are negative
    // where the window has a border. The gradient then starts at the window's edge and the client
    // area shows its inner part.
    pBar->ScreenToClient(&rect);
    if (IsMenuBar(pBar))
    {
        PaintDockRow(pDC, pBar, rect.TopLeft(), rect.Height(), FALSE);
        return;
    }
    COLORREF crTop = pSet->ToolbarTop2003();
    COLORREF crBottom = pSet->ToolbarBottom2003();
    // The cast gives NULL for an application of another class, which then gets no colours.
    COXSkinnedApp* pApp = DYNAMIC_DOWNCAST(COXSkinnedApp, AfxGetApp());
    if (pApp != NULL)
        pApp->SetToolbarGradientColors(crTop, crBottom);
    pSet->GradientFill(pDC, &rect, crTop, crBottom, (pBar->GetBarStyle() & CBRS_ORIENT_HORZ) != 0);
}

void COXToolbarSkin2003::FillButtonBackground(CDC*, const CRect&)
{
    // The gradient background stays.
}

void COXToolbarSkin2003::FillHighlight(CDC* pDC, const CRect& rect, Highlight highlight)
{
    // The colours run from top to bottom whatever the bar's orientation. A value that is neither
    // hot nor checked gets the pressed colours.
    COXSkinSet2003* pSet = GetSkinSet2003();
    if (highlight == highlightHot)
        pSet->GradientFill(pDC, &rect, pSet->HotTop2003(), pSet->HotBottom2003(), TRUE);
    else if (highlight == highlightChecked)
        pSet->GradientFill(pDC, &rect, pSet->CheckedTop2003(), pSet->CheckedBottom2003(), TRUE);
    else
        pSet->GradientFill(pDC, &rect, pSet->PressedTop2003(), pSet->PressedBottom2003(), TRUE);
}

void COXToolbarSkin2003::FillControlSurround(CDC* pDC, CWnd* pWnd, const CRect& rect)
{
    // The toolbar's gradient over the parent's height, so the control's
    // surround continues the toolbar's background.
    COXSkinSet2003* pSet = GetSkinSet2003();
    CRect rectGradient = rect;
    CWnd* pParent = pWnd->GetParent();
    if (pParent != NULL)
    {
        CRect rectParent, rectWnd;
        pParent->GetWindowRect(&rectParent);
        pWnd->GetWindowRect(&rectWnd);
        // Gives the parent's top and bottom relative to the control. With a parent from 100 to 126
        // and a control at 103, the gradient runs from -3 to 23.
        rectGradient.top = rectParent.top - rectWnd.top;
        rectGradient.bottom = rectParent.bottom - rectWnd.top;
    }
    // The clip keeps the taller gradient inside rect and adds to what the caller has already
    // excluded, such as a combo box's edit area. Restoring the DC brings the caller's clip back.
    int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rect);
    Gradient(pDC, rectGradient, pSet->ToolbarTop2003(), pSet->ToolbarBottom2003(), TRUE,
             COXSkinSet2003::IsWindows9x());
    pDC->RestoreDC(nSaved);
}

COLORREF COXToolbarSkin2003::GetDisabledTextColor()
{
    // The base class draws disabled arrows and substitute disabled images in this same colour, so
    // text and image match.
    return m_pSkinSet->GetDisabledColor();
}
