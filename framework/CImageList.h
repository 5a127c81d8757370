// Owner of an image list. Every list is made with an explicit colour depth
// of 24 or 32 bits and a mask: asked for anything else, the list is made at
// 24 bits, since some systems take "default" as 4 bits.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CObject.h"

class CDC;
class CWnd;
class CArchive;

class CImageList : public CObject
{
public:
    HIMAGELIST m_hImageList;

    CImageList() : m_hImageList(NULL) {}
    virtual ~CImageList();

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return this != NULL ? m_hImageList : NULL; }

    // The depth part of nFlags chooses 24 or 32 bits (24 unless ILC_COLOR32).
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A strip of cx-wide images from a bitmap resource; crMask is the
    // transparent colour, CLR_NONE for none.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);
    // A copy of another list: its images, masks, size, depth and background.
    BOOL Create(CImageList* pImageList);
    // One image: nImage2 of imagelist2 drawn over nImage1 of imagelist1,
    // offset by (dx, dy).
    BOOL Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    int GetImageCount() const { return m_hImageList != NULL ? ImageList_GetImageCount(m_hImageList) : 0; }
    BOOL SetImageCount(UINT uNewCount) { return ImageList_SetImageCount(m_hImageList, uNewCount); }
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
        { return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo); }
    BOOL GetIconSize(int& cx, int& cy) const { return ImageList_GetIconSize(m_hImageList, &cx, &cy); }
    COLORREF SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
    COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }

    // hbmMask NULL: the image is opaque everywhere.
    int Add(HBITMAP hbmImage, HBITMAP hbmMask);
    int Add(HBITMAP hbmImage, COLORREF crMask) { return ImageList_AddMasked(m_hImageList, hbmImage, crMask); }
    int Add(HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
    BOOL Replace(int nImage, HBITMAP hbmImage, HBITMAP hbmMask);
    int Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
    BOOL Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
    HICON ExtractIcon(int nImage) { return ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }
    BOOL SetOverlayImage(int nImage, int nOverlay) { return ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay); }
    // Copies (ILCF_MOVE) or swaps (ILCF_SWAP) images within the list.
    BOOL Copy(int iDst, int iSrc, UINT uFlags = ILCF_MOVE)
        { return ImageList_Copy(m_hImageList, iDst, m_hImageList, iSrc, uFlags); }

    BOOL Draw(HDC hDC, int nImage, POINT pt, UINT nStyle)
        { return ImageList_Draw(m_hImageList, nImage, hDC, pt.x, pt.y, nStyle); }
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    // Drawing with every option: pimldp's list and size are filled in.
    BOOL DrawIndirect(IMAGELISTDRAWPARAMS* pimldp);
    // sz (0, 0) draws the whole image; ptOrigin is the corner of the part
    // drawn, within the image.
    BOOL DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle = ILD_NORMAL,
                      DWORD dwRop = SRCCOPY, COLORREF rgbBack = CLR_DEFAULT, COLORREF rgbFore = CLR_DEFAULT,
                      DWORD fState = ILS_NORMAL, DWORD Frame = 0, COLORREF crEffect = CLR_DEFAULT);

    // The list in the system's image-list stream layout, in the archive.
    // Read replaces the list; FALSE on damaged or short data (the list is
    // then empty).
    BOOL Read(CArchive* pArchive);
    BOOL Write(CArchive* pArchive);

    // Dragging an image over windows.
    BOOL BeginDrag(int nImage, POINT ptHotSpot)
        { return ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y); }
    BOOL SetDragCursorImage(int nDrag, POINT ptHotSpot)
        { return ImageList_SetDragCursorImage(m_hImageList, nDrag, ptHotSpot.x, ptHotSpot.y); }
    static void EndDrag() { ImageList_EndDrag(); }
    static BOOL DragMove(POINT pt) { return ImageList_DragMove(pt.x, pt.y); }
    static BOOL DragShowNolock(BOOL bShow) { return ImageList_DragShowNolock(bShow); }
    static BOOL DragEnter(CWnd* pWndLock, POINT point);
    static BOOL DragLeave(CWnd* pWndLock);
};
