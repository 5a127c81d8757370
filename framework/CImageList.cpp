/*
 * Owns one system image list and forwards work on it to the ImageList functions of the common
 * controls. The Create overloads, Attach and Read replace the held list, while DeleteImageList
 * destroys it by way of Detach. The Create that takes a size always asks for a mask, which is why
 * Add and Replace build an opaque one when given none. Read and Write let the system handle the
 * format and use ArchiveStream to carry its bytes to or from a CArchive.
 */
#include "framework/CImageList.h"
#include "framework/CDC.h"
#include "framework/CWnd.h"
#include "framework/CArchive.h"

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    DeleteImageList();
    // 0xFE covers the depth bits of nFlags. ILC_COLOR8 | ILC_MASK (0x09) leaves 0x08, which is not
    // ILC_COLOR32, so the list is made with ILC_COLOR24 | ILC_MASK (0x19). Flags outside the depth
    // and mask bits pass through in nOther.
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
    // Keeps the division by cx below from dividing by zero. The old list is already gone, so every
    // FALSE from this overload leaves the object empty.
    if (cx <= 0)
        return FALSE;
    HBITMAP hbm = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), lpszBitmapID, IMAGE_BITMAP, 0, 0,
                                        LR_CREATEDIBSECTION);
    if (hbm == NULL)
        return FALSE;
    BITMAP bm;
    // The && order matters: bm is read only after GetObjectA has filled it. The bitmap's height
    // becomes the image height, and a strip 64 wide with cx 16 starts the list with room for 4
    // images.
    BOOL bOk = ::GetObjectA(hbm, sizeof(bm), &bm) != 0 && bm.bmWidth >= cx &&
               Create(cx, bm.bmHeight, bm.bmBitsPixel == 32 ? ILC_COLOR32 : ILC_COLOR24,
                      bm.bmWidth / cx, nGrow);
    // Success is tested against -1 because 0 is the valid index of the first image. The cast
    // selects the overload taking a mask bitmap rather than a COLORREF. The list copies the
    // pixels, so hbm is deleted whatever the outcome.
    if (bOk)
        bOk = (crMask == CLR_NONE ? Add(hbm, (HBITMAP)NULL) : Add(hbm, crMask)) != -1;
    ::DeleteObject(hbm);
    // The list may exist without its images when Add failed; it is dropped so that FALSE never
    // leaves a half-made list.
    if (!bOk)
        DeleteImageList();
    return bOk;
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == NULL)
        return FALSE;
    // The list held so far is destroyed before its handle is overwritten, otherwise it would leak.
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
    // Detach clears m_hImageList first, so the object is empty even if the system call fails.
    return ImageList_Destroy(Detach());
}

// Lists always carry a mask; an image added without one gets an all-opaque
// mask of its own so that transparent drawing never hides it.
static HBITMAP CreateOpaqueMask(HBITMAP hbmImage)
{
    BITMAP bm;
    if (::GetObjectA(hbmImage, sizeof(bm), &bm) == 0)
        return NULL;
    // One bit per pixel, as a mask needs. With no initial bits given the contents are undefined,
    // hence the fill below.
    HBITMAP hbmMask = ::CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, NULL);
    if (hbmMask == NULL)
        return NULL;
    HDC hdc = ::CreateCompatibleDC(NULL);
    if (hdc == NULL)
    {
        ::DeleteObject(hbmMask);
        return NULL;
    }
    // The mask must be selected into a DC to be painted. BLACKNESS sets its bits to 0, which an
    // image list mask reads as opaque. The old bitmap is selected back before the DC goes, so the
    // caller can delete the mask.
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
    // The temporary mask is needed only during the call, since the list keeps its own copy. If it
    // can't be made, -1 is returned just as for a failed ImageList_Add.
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
    // Without a fresh opaque mask the replaced image could not be relied on to show everywhere.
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
    // With no window the drag image is drawn on the desktop, and point is then relative to the
    // screen instead of the window's corner.
    return ImageList_DragEnter(pWndLock != NULL ? pWndLock->m_hWnd : NULL, point.x, point.y);
}

BOOL CImageList::DragLeave(CWnd* pWndLock)
{
    // Unlocks the window that DragEnter locked, so both calls need the same pWndLock.
    return ImageList_DragLeave(pWndLock != NULL ? pWndLock->m_hWnd : NULL);
}

BOOL CImageList::Create(CImageList* pImageList)
{
    if (pImageList == NULL || pImageList->m_hImageList == NULL)
        return FALSE;
    // Copied first: the list may be its own source.
    HIMAGELIST hCopy = ImageList_Duplicate(pImageList->m_hImageList);
    if (hCopy == NULL)
        return FALSE;
    // The old list is given up only once the copy exists, so a failure leaves it in place.
    DeleteImageList();
    m_hImageList = hCopy;
    return TRUE;
}

BOOL CImageList::Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy)
{
    HIMAGELIST hMerged = ImageList_Merge(imagelist1.m_hImageList, nImage1, imagelist2.m_hImageList, nImage2, dx, dy);
    if (hMerged == NULL)
        return FALSE;
    // Destroyed only after the merge, because imagelist1 or imagelist2 may be this very object.
    DeleteImageList();
    m_hImageList = hMerged;
    return TRUE;
}

BOOL CImageList::DrawIndirect(IMAGELISTDRAWPARAMS* pimldp)
{
    if (pimldp == NULL)
        return FALSE;
    // These two fields are overwritten in the caller's structure; the rest must be set before the
    // call.
    pimldp->cbSize = sizeof(IMAGELISTDRAWPARAMS);
    pimldp->himl = m_hImageList;
    return ImageList_DrawIndirect(pimldp);
}

BOOL CImageList::DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle, DWORD dwRop,
                              COLORREF rgbBack, COLORREF rgbFore, DWORD fState, DWORD Frame, COLORREF crEffect)
{
    if (pDC == NULL)
        return FALSE;
    IMAGELISTDRAWPARAMS drawing;
    ZeroMemory(&drawing, sizeof(drawing));
    drawing.hdcDst = pDC->m_hDC;
    drawing.i = nImage;
    drawing.x = pt.x;
    drawing.y = pt.y;
    drawing.cx = sz.cx;
    drawing.cy = sz.cy;
    drawing.xBitmap = ptOrigin.x;
    drawing.yBitmap = ptOrigin.y;
    drawing.rgbBk = rgbBack;
    drawing.rgbFg = rgbFore;
    drawing.fStyle = fStyle;
    drawing.dwRop = dwRop;
    drawing.fState = fState;
    drawing.Frame = Frame;
    drawing.crEffect = crEffect;
    // The pointer overload fills in cbSize and himl, which are still zero at this point.
    return DrawIndirect(&drawing);
}

// ---------------------------------------------------------------------------
// The system reads and writes image lists through a stream: this one passes
// the bytes to an archive. It lives on the caller's stack for one call.

namespace {

// Works in one direction at a time, set by the archive's mode: Read needs a loading archive and
// Write a storing one. The archive is borrowed and must outlive the stream.
class ArchiveStream : public IStream
{
public:
    explicit ArchiveStream(CArchive* pArchive) : m_pArchive(pArchive) {}
    virtual ~ArchiveStream() {}

    STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject)
    {
        if (ppvObject == NULL)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISequentialStream) ||
            IsEqualIID(riid, IID_IStream))
        {
            *ppvObject = static_cast<IStream*>(this);
            return S_OK;
        }
        *ppvObject = NULL;
        return E_NOINTERFACE;
    }
    // The count is fixed because the object is on the stack: Release must never delete it.
    STDMETHOD_(ULONG, AddRef)() { return 1; }
    STDMETHOD_(ULONG, Release)() { return 1; }

    STDMETHOD(Read)(void* pv, ULONG cb, ULONG* pcbRead)
    {
        if (!m_pArchive->IsLoading())
            return STG_E_ACCESSDENIED;
        UINT nRead = m_pArchive->Read(pv, cb);
        if (pcbRead != NULL)
            *pcbRead = nRead;
        // A short read is reported as S_FALSE with the real count: asked for 100 bytes with 60
        // left, it gives 60.
        return nRead == cb ? S_OK : S_FALSE;
    }
    STDMETHOD(Write)(const void* pv, ULONG cb, ULONG* pcbWritten)
    {
        if (m_pArchive->IsLoading())
            return STG_E_ACCESSDENIED;
        m_pArchive->Write(pv, cb);
        // The outcome is taken from the archive's error state, so the count reported is all or
        // nothing: cb or 0.
        BOOL bOk = !m_pArchive->IsError();
        if (pcbWritten != NULL)
            *pcbWritten = bOk ? cb : 0;
        return bOk ? S_OK : STG_E_CANTSAVE;
    }
    STDMETHOD(Seek)(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition)
    {
        CFile* pFile = m_pArchive->GetFile();
        // Valid origins run from 0 to STREAM_SEEK_END, which is 2; anything higher is refused
        // before it reaches the file.
        if (pFile == NULL || dwOrigin > STREAM_SEEK_END)
            return STG_E_INVALIDFUNCTION;
        LONGLONG nPosition = pFile->Seek(dlibMove.QuadPart, dwOrigin);
        if (nPosition < 0)
            return STG_E_INVALIDFUNCTION;
        if (plibNewPosition != NULL)
            plibNewPosition->QuadPart = (ULONGLONG)nPosition;
        return S_OK;
    }
    STDMETHOD(SetSize)(ULARGE_INTEGER) { return E_NOTIMPL; }
    STDMETHOD(CopyTo)(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) { return E_NOTIMPL; }
    // Reports success because Write has already handed its bytes to the archive and the stream
    // holds nothing back.
    STDMETHOD(Commit)(DWORD) { return S_OK; }
    STDMETHOD(Revert)() { return E_NOTIMPL; }
    STDMETHOD(LockRegion)(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
    STDMETHOD(UnlockRegion)(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
    STDMETHOD(Stat)(STATSTG*, DWORD) { return E_NOTIMPL; }
    STDMETHOD(Clone)(IStream**) { return E_NOTIMPL; }

private:
    CArchive* m_pArchive;
};

} // namespace

BOOL CImageList::Read(CArchive* pArchive)
{
    // Tested before the list is dropped, so a missing or storing archive leaves the current list
    // untouched.
    if (pArchive == NULL || !pArchive->IsLoading())
        return FALSE;
    DeleteImageList();
    ArchiveStream stream(pArchive);
    m_hImageList = ImageList_Read(&stream);
    return m_hImageList != NULL;
}

BOOL CImageList::Write(CArchive* pArchive)
{
    if (pArchive == NULL || pArchive->IsLoading() || m_hImageList == NULL)
        return FALSE;
    ArchiveStream stream(pArchive);
    // The archive is asked too, so an error it recorded makes the result FALSE even when the
    // system call reports success.
    return ImageList_Write(m_hImageList, &stream) && !pArchive->IsError();
}
