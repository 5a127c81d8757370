#include "framework/CDC.h"
#include "framework/CHandleMap.h"
#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

static void* NewTempDC(void* hHandle)
{
    CDC* pDC = new (std::nothrow) CDC;
    if (pDC != NULL)
        pDC->m_hDC = pDC->m_hAttribDC = (HDC)hHandle;
    return pDC;
}

static void DeleteTempDC(void* pObject)
{
    CDC* pDC = (CDC*)pObject;
    pDC->m_hDC = pDC->m_hAttribDC = NULL;
    delete pDC;
}

static CHandleMap& DCTempMap()
{
    return AfxProcessHandleMap<NewTempDC, DeleteTempDC>();
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    if (hDC == NULL)
        return NULL;
    return (CDC*)DCTempMap().FromHandle(hDC);
}

void PASCAL CDC::DeleteTempMap()
{
    DCTempMap().DeleteTemp();
}

CDC::~CDC()
{
    DeleteDC();
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

BOOL CDC::Attach(HDC hDC)
{
    if (hDC == NULL)
        return FALSE;
    DeleteDC();
    m_hDC = m_hAttribDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = m_hAttribDC = NULL;
    return hDC;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == NULL)
        return FALSE;
    return ::DeleteDC(Detach());
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor)
{
    ::SetBkColor(m_hDC, crColor);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor)
{
    RECT rect = { x, y, x + cx, y + cy };
    FillSolidRect(&rect, crColor);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The far corners of the top and left lines belong to the other colour.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

// The frame of lpRect with the given thickness as a region (empty handle
// when regions cannot be made).
static BOOL MakeFrameRgn(CRgn& rgnFrame, LPCRECT lpRect, SIZE size)
{
    CRect rectInside(lpRect);
    rectInside.DeflateRect(size.cx, size.cy);
    rectInside.IntersectRect(rectInside, lpRect);
    CRgn rgnOutside, rgnInside;
    if (!rgnOutside.CreateRectRgnIndirect(lpRect) || !rgnInside.CreateRectRgnIndirect(&rectInside)
        || !rgnFrame.CreateRectRgn(0, 0, 0, 0))
        return FALSE;
    return rgnFrame.CombineRgn(&rgnOutside, &rgnInside, RGN_XOR) != ERROR;
}

// Inverts the pixels of pRgn with pBrush's pattern.
static void PatInvertRgn(CDC* pDC, CRgn* pRgn, CBrush* pBrush)
{
    CRect rect;
    pDC->SelectClipRgn(pRgn);
    pDC->GetClipBox(&rect);
    CBrush* pOld = pDC->SelectObject(pBrush);
    pDC->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    pDC->SelectObject(pOld);
}

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast,
                       CBrush* pBrush, CBrush* pBrushLast)
{
    if (pBrush == NULL)
        pBrush = GetHalftoneBrush();
    if (pBrushLast == NULL)
        pBrushLast = pBrush;
    if (pBrush == NULL)
        return;

    CRgn rgnNew;
    if (!MakeFrameRgn(rgnNew, lpRect, size))
        return;
    CRgn rgnLast;
    if (lpRectLast != NULL && !MakeFrameRgn(rgnLast, lpRectLast, sizeLast))
        return;

    CRgn* pRgnDraw = &rgnNew;
    CRgn rgnChange;
    if (lpRectLast != NULL)
    {
        if (pBrush->m_hObject == pBrushLast->m_hObject)
        {
            // One pass inverts exactly the pixels in one frame but not both.
            if (rgnChange.CreateRectRgn(0, 0, 0, 0)
                && rgnChange.CombineRgn(&rgnLast, &rgnNew, RGN_XOR) != ERROR)
                pRgnDraw = &rgnChange;
            else
                pRgnDraw = NULL;
        }
        else
        {
            // Different brushes: undo the old frame with its own brush first.
            PatInvertRgn(this, &rgnLast, pBrushLast);
        }
    }
    if (pRgnDraw != NULL)
        PatInvertRgn(this, pRgnDraw, pBrush);
    SelectClipRgn(NULL);
}

CBrush* PASCAL CDC::GetHalftoneBrush()
{
    // One brush for the whole process, made on first use and left to the
    // system at exit; callers get a temporary wrapper of it.
    static HBRUSH s_hBrush;
    if (s_hBrush == NULL)
    {
        WORD grayPattern[8];
        for (int i = 0; i < 8; i++)
            grayPattern[i] = (WORD)(0x5555 << (i & 1));
        HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, grayPattern);
        if (hBitmap != NULL)
        {
            s_hBrush = ::CreatePatternBrush(hBitmap);
            ::DeleteObject(hBitmap);
        }
    }
    return s_hBrush != NULL ? (CBrush*)CGdiObject::FromHandle(s_hBrush) : NULL;
}
