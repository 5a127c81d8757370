#include "framework/CImageList.h"
#include "framework/CDC.h"
#include "framework/CWnd.h"

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    DeleteImageList();
    UINT nDepth = (nFlags & 0xFE) == ILC_COLOR32 ? ILC_COLOR32 : ILC_COLOR24;
    UINT nOther = nFlags & ~(UINT)(0xFE | ILC_MASK);
    m_hImageList = ImageList_Create(cx, cy, nDepth | ILC_MASK | nOther, nInitial, nGrow);
    return m_hImageList != NULL;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    DeleteImageList();
    if (cx <= 0)
        return FALSE;
    HBITMAP hbm = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), lpszBitmapID, IMAGE_BITMAP, 0, 0,
                                        LR_CREATEDIBSECTION);
    if (hbm == NULL)
        return FALSE;
    BITMAP bm;
    BOOL bOk = ::GetObjectA(hbm, sizeof(bm), &bm) != 0 && bm.bmWidth >= cx &&
               Create(cx, bm.bmHeight, bm.bmBitsPixel == 32 ? ILC_COLOR32 : ILC_COLOR24,
                      bm.bmWidth / cx, nGrow);
    if (bOk)
        bOk = (crMask == CLR_NONE ? Add(hbm, (HBITMAP)NULL) : Add(hbm, crMask)) != -1;
    ::DeleteObject(hbm);
    if (!bOk)
        DeleteImageList();
    return bOk;
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == NULL)
        return FALSE;
    DeleteImageList();
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    m_hImageList = NULL;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == NULL)
        return FALSE;
    return ImageList_Destroy(Detach());
}

// Lists always carry a mask; an image added without one gets an all-opaque
// mask of its own so that transparent drawing never hides it.
static HBITMAP CreateOpaqueMask(HBITMAP hbmImage)
{
    BITMAP bm;
    if (::GetObjectA(hbmImage, sizeof(bm), &bm) == 0)
        return NULL;
    HBITMAP hbmMask = ::CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, NULL);
    if (hbmMask == NULL)
        return NULL;
    HDC hdc = ::CreateCompatibleDC(NULL);
    if (hdc == NULL)
    {
        ::DeleteObject(hbmMask);
        return NULL;
    }
    HGDIOBJ hOld = ::SelectObject(hdc, hbmMask);
    ::PatBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, BLACKNESS);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return hbmMask;
}

int CImageList::Add(HBITMAP hbmImage, HBITMAP hbmMask)
{
    if (hbmMask != NULL)
        return ImageList_Add(m_hImageList, hbmImage, hbmMask);
    HBITMAP hbmOpaque = CreateOpaqueMask(hbmImage);
    if (hbmOpaque == NULL)
        return -1;
    int nIndex = ImageList_Add(m_hImageList, hbmImage, hbmOpaque);
    ::DeleteObject(hbmOpaque);
    return nIndex;
}

BOOL CImageList::Replace(int nImage, HBITMAP hbmImage, HBITMAP hbmMask)
{
    if (hbmMask != NULL)
        return ImageList_Replace(m_hImageList, nImage, hbmImage, hbmMask);
    HBITMAP hbmOpaque = CreateOpaqueMask(hbmImage);
    if (hbmOpaque == NULL)
        return FALSE;
    BOOL bOk = ImageList_Replace(m_hImageList, nImage, hbmImage, hbmOpaque);
    ::DeleteObject(hbmOpaque);
    return bOk;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    if (pDC == NULL)
        return FALSE;
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

BOOL CImageList::DragEnter(CWnd* pWndLock, POINT point)
{
    return ImageList_DragEnter(pWndLock != NULL ? pWndLock->m_hWnd : NULL, point.x, point.y);
}

BOOL CImageList::DragLeave(CWnd* pWndLock)
{
    return ImageList_DragLeave(pWndLock != NULL ? pWndLock->m_hWnd : NULL);
}
