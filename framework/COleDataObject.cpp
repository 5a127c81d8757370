/*
 * Wraps an OLE data object for reading: attach one or take the clipboard's, list its formats, then
 * test for or fetch data. Attach and Detach pass a reference in and out without counting it again,
 * and m_bAutoRelease decides whether Release gives it back. The format enumerator belongs to the
 * attached object and goes with it in Detach. GetGlobalData builds on GetData and uses
 * AfxCopyGlobalMemory when the block is not the caller's to keep.
 */
#include "framework/COleDataObject.h"

void AFXAPI AfxFillFormatEtc(LPFORMATETC lpFormatEtc, CLIPFORMAT cfFormat, DWORD nTymed)
{
    lpFormatEtc->cfFormat = cfFormat;
    lpFormatEtc->ptd = NULL;
    lpFormatEtc->dwAspect = DVASPECT_CONTENT;
    lpFormatEtc->lindex = -1;
    lpFormatEtc->tymed = nTymed;
}

// With hDest NULL the caller gets a new block to free; otherwise hDest is grown if too small. A
// 40-byte source makes a 16-byte block 40 bytes long, but leaves a 64-byte block at its size.
HGLOBAL AFXAPI AfxCopyGlobalMemory(HGLOBAL hDest, HGLOBAL hSource)
{
    if (hSource == NULL)
        return NULL;
    SIZE_T nSize = ::GlobalSize(hSource);
    HGLOBAL hNew = NULL;
    if (hDest == NULL)
    {
        // A movable block of zero bytes comes back discarded and cannot be locked, so an empty
        // source gets one byte.
        hNew = ::GlobalAlloc(GMEM_MOVEABLE, nSize != 0 ? nSize : 1);
        if (hNew == NULL)
            return NULL;
        hDest = hNew;
    }
    else if (::GlobalSize(hDest) < nSize)
    {
        // A failed GlobalReAlloc leaves the old block valid, and it stays the caller's.
        HGLOBAL hGrown = ::GlobalReAlloc(hDest, nSize, GMEM_MOVEABLE);
        if (hGrown == NULL)
            return NULL;
        hDest = hGrown;
    }
    void* pSource = ::GlobalLock(hSource);
    void* pDest = ::GlobalLock(hDest);
    BOOL bOk = pDest != NULL && (pSource != NULL || nSize == 0);
    if (bOk && nSize != 0)
        memcpy(pDest, pSource, nSize);
    if (pDest != NULL)
        ::GlobalUnlock(hDest);
    if (pSource != NULL)
        ::GlobalUnlock(hSource);
    if (!bOk)
    {
        if (hNew != NULL)
            ::GlobalFree(hNew);
        return NULL;
    }
    return hDest;
}

COleDataObject::COleDataObject()
    : m_lpDataObject(NULL), m_lpEnumerator(NULL), m_bAutoRelease(TRUE)
{
}

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = lpDataObject;
    // Must follow Release, which resets the flag to TRUE.
    m_bAutoRelease = bAutoRelease;
}

LPDATAOBJECT COleDataObject::Detach()
{
    LPDATAOBJECT lpDataObject = m_lpDataObject;
    if (m_lpEnumerator != NULL)
    {
        m_lpEnumerator->Release();
        m_lpEnumerator = NULL;
    }
    m_lpDataObject = NULL;
    return lpDataObject;
}

void COleDataObject::Release()
{
    BOOL bAutoRelease = m_bAutoRelease;
    LPDATAOBJECT lpDataObject = Detach();
    if (lpDataObject != NULL && bAutoRelease)
        lpDataObject->Release();
    m_bAutoRelease = TRUE;
}

BOOL COleDataObject::AttachClipboard()
{
    LPDATAOBJECT lpDataObject = NULL;
    if (FAILED(::OleGetClipboard(&lpDataObject)) || lpDataObject == NULL)
        return FALSE;
    // OleGetClipboard has already added a reference, and Attach takes it over. On failure above,
    // the object attached before stays.
    Attach(lpDataObject, TRUE);
    return TRUE;
}

LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef)
{
    if (m_lpDataObject != NULL && bAddRef)
        m_lpDataObject->AddRef();
    return m_lpDataObject;
}

// Call this before GetNextFormat; calling it again starts the list over.
void COleDataObject::BeginEnumFormats()
{
    if (m_lpEnumerator != NULL)
    {
        m_lpEnumerator->Release();
        m_lpEnumerator = NULL;
    }
    if (m_lpDataObject != NULL && FAILED(m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator)))
        m_lpEnumerator = NULL;
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    if (m_lpEnumerator == NULL || lpFormatEtc == NULL)
        return FALSE;
    ULONG nFetched = 0;
    if (m_lpEnumerator->Next(1, lpFormatEtc, &nFetched) != S_OK || nFetched != 1)
        return FALSE;
    // The caller gets the format, not the target device the object made.
    if (lpFormatEtc->ptd != NULL)
    {
        ::CoTaskMemFree(lpFormatEtc->ptd);
        lpFormatEtc->ptd = NULL;
    }
    return TRUE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL)
        return FALSE;
    FORMATETC formatEtc;
    if (lpFormatEtc == NULL)
    {
        // (DWORD)-1 sets every TYMED bit, so any medium will do. A caller's own lpFormatEtc is
        // used as it is, and cfFormat is then ignored.
        AfxFillFormatEtc(&formatEtc, cfFormat, (DWORD)-1);
        lpFormatEtc = &formatEtc;
    }
    return m_lpDataObject->QueryGetData(lpFormatEtc) == S_OK;
}

// On success the caller must free the medium with ReleaseStgMedium.
BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL || lpStgMedium == NULL)
        return FALSE;
    FORMATETC formatEtc;
    if (lpFormatEtc == NULL)
    {
        AfxFillFormatEtc(&formatEtc, cfFormat, (DWORD)-1);
        lpFormatEtc = &formatEtc;
    }
    ZeroMemory(lpStgMedium, sizeof(STGMEDIUM));
    return m_lpDataObject->GetData(lpFormatEtc, lpStgMedium) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    FORMATETC formatEtc;
    if (lpFormatEtc == NULL)
    {
        AfxFillFormatEtc(&formatEtc, cfFormat, TYMED_HGLOBAL);
        lpFormatEtc = &formatEtc;
    }
    STGMEDIUM stgMedium;
    if (!GetData(cfFormat, &stgMedium, lpFormatEtc))
        return NULL;
    // A NULL pUnkForRelease makes the receiver owner of the block, so it is handed on uncopied and
    // the medium is not released, which would free it.
    if (stgMedium.tymed == TYMED_HGLOBAL && stgMedium.pUnkForRelease == NULL)
        return stgMedium.hGlobal;
    // The block still belongs to the source: the caller gets a copy.
    HGLOBAL hGlobal = NULL;
    if (stgMedium.tymed == TYMED_HGLOBAL)
        hGlobal = AfxCopyGlobalMemory(NULL, stgMedium.hGlobal);
    ::ReleaseStgMedium(&stgMedium);
    return hGlobal;
}
