/*
 * Holds data in a cache of formats and serves it to readers through an IDataObject. Cached media
 * belong to the source, which frees them on replacement, in Empty or at destruction. The COM calls
 * arrive at the inner XDataObject and go on to the owner, where Lookup picks the entry and GetData
 * hands out a copy, an added reference or a borrowed handle. Format lists go out as separate
 * snapshots, so later changes to the cache don't disturb a reader that is enumerating. DoDragDrop
 * first lets the drop source decide whether a drag begins, and only then enters OLE's modal loop.
 */
#include "framework/COleDataSource.h"
#include "framework/COleDataObject.h"
#include "framework/COleDropSource.h"
#include "framework/CWinThread.h"
#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(COleDataSource, COleComObject)

// ---------------------------------------------------------------------------
// The format list handed to readers: a snapshot of the cache's formats with
// a cursor, living as long as its reader holds it.

namespace {

// Owns its array and depends on nothing in the source after creation. The count starts at 1, so
// whoever calls Create or Clone holds the first reference and ends the object's life with Release.
class FormatEnumerator : public IEnumFORMATETC
{
public:
    // NULL when memory is short.
    static FormatEnumerator* Create(const FORMATETC* pFormats, ULONG nCount, ULONG nNext)
    {
        FormatEnumerator* pEnum = new (std::nothrow) FormatEnumerator;
        if (pEnum == NULL)
            return NULL;
        // An empty list allocates nothing and keeps m_pFormats NULL; Next then finds m_nNext equal
        // to m_nCount and never touches the array.
        if (nCount != 0)
        {
            pEnum->m_pFormats = new (std::nothrow) FORMATETC[nCount];
            if (pEnum->m_pFormats == NULL)
            {
                // m_pFormats is still NULL here, so the destructor's delete[] does nothing.
                delete pEnum;
                return NULL;
            }
            // A flat copy is enough because CacheData sets ptd to NULL in the entries these
            // formats come from. A format with a target device would need its own copy of that
            // block, since readers free the ptd they receive.
            memcpy(pEnum->m_pFormats, pFormats, nCount * sizeof(FORMATETC));
        }
        pEnum->m_nCount = nCount;
        pEnum->m_nNext = nNext;
        return pEnum;
    }

    STDMETHOD_(ULONG, AddRef)() { return ++m_nRef; }
    STDMETHOD_(ULONG, Release)()
    {
        // The count is kept in a local because the object may be gone by the time the value is
        // returned.
        ULONG nRef = --m_nRef;
        if (nRef == 0)
            delete this;
        return nRef;
    }
    STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject)
    {
        if (ppvObject == NULL)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IEnumFORMATETC))
        {
            *ppvObject = static_cast<IEnumFORMATETC*>(this);
            AddRef();
            return S_OK;
        }
        *ppvObject = NULL;
        return E_NOINTERFACE;
    }
    STDMETHOD(Next)(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched)
    {
        // A caller may leave out pceltFetched only when asking for one element, since S_OK or
        // S_FALSE then already tells how many came.
        if (rgelt == NULL || (celt != 1 && pceltFetched == NULL))
            return E_POINTER;
        ULONG nFetched = 0;
        // Stops at the request or at the end of the list. With 2 formats left and celt 3, it
        // copies 2, reports 2 and returns S_FALSE.
        while (nFetched < celt && m_nNext < m_nCount)
            rgelt[nFetched++] = m_pFormats[m_nNext++];
        if (pceltFetched != NULL)
            *pceltFetched = nFetched;
        return nFetched == celt ? S_OK : S_FALSE;
    }
    STDMETHOD(Skip)(ULONG celt)
    {
        // The step is limited to what is left, so m_nNext never passes m_nCount and a huge celt
        // can't wrap the sum. With 2 left, Skip(5) moves to the end and returns S_FALSE.
        ULONG nLeft = m_nCount - m_nNext;
        m_nNext += celt < nLeft ? celt : nLeft;
        return celt <= nLeft ? S_OK : S_FALSE;
    }
    STDMETHOD(Reset)()
    {
        m_nNext = 0;
        return S_OK;
    }
    // The clone gets its own array and starts at the current cursor, not at the beginning; from
    // then on the two move independently.
    STDMETHOD(Clone)(IEnumFORMATETC** ppenum)
    {
        if (ppenum == NULL)
            return E_POINTER;
        *ppenum = Create(m_pFormats, m_nCount, m_nNext);
        return *ppenum != NULL ? S_OK : E_OUTOFMEMORY;
    }

private:
    FormatEnumerator() : m_nRef(1), m_pFormats(NULL), m_nCount(0), m_nNext(0) {}
    virtual ~FormatEnumerator() { delete[] m_pFormats; }

    ULONG m_nRef;
    FORMATETC* m_pFormats;
    ULONG m_nCount;
    ULONG m_nNext;
};

// Frees a medium the source holds: global blocks directly (no OLE needed),
// anything else through OLE.
void FreeMedium(STGMEDIUM* lpStgMedium)
{
    if (lpStgMedium->tymed == TYMED_HGLOBAL && lpStgMedium->pUnkForRelease == NULL)
    {
        if (lpStgMedium->hGlobal != NULL)
            ::GlobalFree(lpStgMedium->hGlobal);
    }
    else if (lpStgMedium->tymed != TYMED_NULL)
    {
        ::ReleaseStgMedium(lpStgMedium);
    }
    // Leaves tymed as TYMED_NULL, so freeing the same structure again does nothing.
    ZeroMemory(lpStgMedium, sizeof(STGMEDIUM));
}

// Compares tymed exactly, unlike Lookup, so one clipboard format can be cached once per medium,
// for example as global memory and as a stream. The target device is left out because cached
// entries carry none.
BOOL SameFormat(const FORMATETC& a, const FORMATETC& b)
{
    return a.cfFormat == b.cfFormat && a.dwAspect == b.dwAspect && a.lindex == b.lindex && a.tymed == b.tymed;
}

} // namespace

// ---------------------------------------------------------------------------

COleDataSource::COleDataSource() : m_xDataObject(this)
{
}

COleDataSource::~COleDataSource()
{
    Empty();
}

void COleDataSource::Empty()
{
    for (INT_PTR i = 0; i < m_cache.GetSize(); i++)
        FreeMedium(&m_cache[i].stgMedium);
    m_cache.RemoveAll();
}

// Wraps the block in a medium without pUnkForRelease, which lets FreeMedium free it with
// GlobalFree and so without OLE.
void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    STGMEDIUM stgMedium;
    ZeroMemory(&stgMedium, sizeof(stgMedium));
    stgMedium.tymed = TYMED_HGLOBAL;
    stgMedium.hGlobal = hGlobal;
    CacheData(cfFormat, &stgMedium, lpFormatEtc);
}

// Takes over the medium by copying the structure bit for bit; no data is duplicated, so the caller
// must not free it afterwards.
void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (lpStgMedium == NULL)
        return;
    CacheEntry entry;
    if (lpFormatEtc != NULL)
        entry.formatEtc = *lpFormatEtc;
    else
        AfxFillFormatEtc(&entry.formatEtc, cfFormat, lpStgMedium->tymed);
    // The arguments win over the description passed in: cfFormat and the medium's real tymed
    // replace its fields. GetData switches on the medium's tymed, and Lookup must match against
    // the same value.
    entry.formatEtc.cfFormat = cfFormat;
    entry.formatEtc.ptd = NULL;
    entry.formatEtc.tymed = lpStgMedium->tymed;
    entry.stgMedium = *lpStgMedium;

    for (INT_PTR i = 0; i < m_cache.GetSize(); i++)
    {
        if (SameFormat(m_cache[i].formatEtc, entry.formatEtc))
        {
            // The old medium has to be freed before the assignment overwrites the only record of
            // it. The entry keeps its place, and with it its rank in Lookup and in the format
            // list.
            FreeMedium(&m_cache[i].stgMedium);
            m_cache[i] = entry;
            return;
        }
    }
    // The medium was handed over: when it cannot be kept it must not leak.
    if (m_cache.Add(entry) < 0)
        FreeMedium(&entry.stgMedium);
}

// The request's tymed is a set of acceptable media, so one common bit is enough: a request for
// TYMED_HGLOBAL | TYMED_ISTREAM (1 | 4 = 5) matches an entry holding 1. The first match wins, so
// the order of caching decides between several suitable media. ptd is not compared.
INT_PTR COleDataSource::Lookup(const FORMATETC* lpFormatEtc) const
{
    for (INT_PTR i = 0; i < m_cache.GetSize(); i++)
    {
        const FORMATETC& cached = m_cache[i].formatEtc;
        if (cached.cfFormat == lpFormatEtc->cfFormat && cached.dwAspect == lpFormatEtc->dwAspect &&
            cached.lindex == lpFormatEtc->lindex && (cached.tymed & lpFormatEtc->tymed) != 0)
            return i;
    }
    return -1;
}

HRESULT COleDataSource::GetData(const FORMATETC* lpFormatEtc, STGMEDIUM* lpStgMedium)
{
    if (lpFormatEtc == NULL || lpStgMedium == NULL)
        return E_INVALIDARG;
    // Clears the result first, so that a failure returns TYMED_NULL and leaves the reader nothing
    // to release.
    ZeroMemory(lpStgMedium, sizeof(STGMEDIUM));
    INT_PTR nIndex = Lookup(lpFormatEtc);
    if (nIndex < 0)
        return DV_E_FORMATETC;
    const STGMEDIUM& cached = m_cache[nIndex].stgMedium;
    switch (cached.tymed)
    {
    case TYMED_HGLOBAL:
        // Readers free what they get: each gets a block of its own.
        lpStgMedium->hGlobal = AfxCopyGlobalMemory(NULL, cached.hGlobal);
        if (lpStgMedium->hGlobal == NULL)
            return E_OUTOFMEMORY;
        lpStgMedium->tymed = TYMED_HGLOBAL;
        return S_OK;
    case TYMED_ISTREAM:
    case TYMED_ISTORAGE:
        // The interface itself carries the reader's reference.
        *lpStgMedium = cached;
        // With pUnkForRelease NULL, ReleaseStgMedium releases the interface pointer itself, which
        // balances the AddRef below. Readers share the one stream or storage object rather than
        // getting a copy.
        lpStgMedium->pUnkForRelease = NULL;
        if (cached.tymed == TYMED_ISTREAM)
            lpStgMedium->pstm->AddRef();
        else
            lpStgMedium->pstg->AddRef();
        return S_OK;
    default:
        // Handles stay the source's: the reader's release comes back here.
        *lpStgMedium = cached;
        // A non-NULL pUnkForRelease makes ReleaseStgMedium release that object instead of
        // destroying the handle. The reference added here keeps the source alive until the reader
        // is done.
        lpStgMedium->pUnkForRelease = GetIDataObject(TRUE);
        return S_OK;
    }
}

HRESULT COleDataSource::GetDataHere(const FORMATETC* lpFormatEtc, STGMEDIUM* lpStgMedium)
{
    if (lpFormatEtc == NULL || lpStgMedium == NULL)
        return E_INVALIDARG;
    // The reader supplies the destination, and only an allocated global block is accepted.
    if (lpStgMedium->tymed != TYMED_HGLOBAL || lpStgMedium->hGlobal == NULL)
        return DV_E_TYMED;
    INT_PTR nIndex = Lookup(lpFormatEtc);
    if (nIndex < 0 || m_cache[nIndex].stgMedium.tymed != TYMED_HGLOBAL)
        return DV_E_FORMATETC;
    HGLOBAL hSource = m_cache[nIndex].stgMedium.hGlobal;
    // AfxCopyGlobalMemory grows a destination that is too small, but this block belongs to the
    // reader, who must get it back under the same handle. The size is therefore checked before
    // copying.
    if (::GlobalSize(lpStgMedium->hGlobal) < ::GlobalSize(hSource))
        return STG_E_MEDIUMFULL;
    return AfxCopyGlobalMemory(lpStgMedium->hGlobal, hSource) != NULL ? S_OK : E_OUTOFMEMORY;
}

HRESULT COleDataSource::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum)
{
    if (ppEnum == NULL)
        return E_POINTER;
    *ppEnum = NULL;
    // Only the formats for reading are listed, in keeping with SetData, which accepts nothing.
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    ULONG nCount = (ULONG)m_cache.GetSize();
    FORMATETC* pFormats = nCount != 0 ? new (std::nothrow) FORMATETC[nCount] : NULL;
    if (nCount != 0 && pFormats == NULL)
        return E_OUTOFMEMORY;
    // Cache entries hold format and medium side by side, so the formats are gathered into a plain
    // array first. Create makes its own copy, and the temporary one is freed whether or not that
    // succeeded.
    for (ULONG i = 0; i < nCount; i++)
        pFormats[i] = m_cache[(INT_PTR)i].formatEtc;
    *ppEnum = FormatEnumerator::Create(pFormats, nCount, 0);
    delete[] pFormats;
    return *ppEnum != NULL ? S_OK : E_OUTOFMEMORY;
}

// The pointer is to a member of the source, so without bAddRef it is valid only while someone else
// keeps the source alive.
LPDATAOBJECT COleDataSource::GetIDataObject(BOOL bAddRef)
{
    if (bAddRef)
        InternalAddRef();
    return &m_xDataObject;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    // The default drop source lives on the stack for the length of this call, which is enough
    // because the drag is modal.
    COleDropSource dropSource;
    if (pDropSource == NULL)
        pDropSource = &dropSource;
    if (lpRectStartDrag != NULL)
    {
        pDropSource->m_rectStartDrag = *lpRectStartDrag;
    }
    else
    {
        POINT pt;
        ::GetCursorPos(&pt);
        // An empty rectangle at the cursor is widened on each side. With a distance of 2 and the
        // cursor at (100, 100) it spans 98 to 102; PtInRect leaves out the right and bottom edges,
        // so x = 97 or x = 102 starts the drag.
        pDropSource->m_rectStartDrag.SetRect(pt.x, pt.y, pt.x, pt.y);
        pDropSource->m_rectStartDrag.InflateRect(COleDropSource::nDragMinDist, COleDropSource::nDragMinDist);
    }
    if (!pDropSource->OnBeginDrag(AfxGetMainWnd()))
        return DROPEFFECT_NONE;

    DWORD dwResultEffect = DROPEFFECT_NONE;
    HRESULT hr = ::DoDragDrop(&m_xDataObject, pDropSource->GetIDropSource(), dwEffects, &dwResultEffect);
    // A cancelled drag also returns a success code, so the test is for DRAGDROP_S_DROP itself and
    // not for SUCCEEDED.
    return hr == DRAGDROP_S_DROP ? dwResultEffect : DROPEFFECT_NONE;
}

// ---------------------------------------------------------------------------

STDMETHODIMP COleDataSource::XDataObject::GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium)
{
    return Owner()->GetData(pformatetcIn, pmedium);
}

STDMETHODIMP COleDataSource::XDataObject::GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium)
{
    return Owner()->GetDataHere(pformatetc, pmedium);
}

// Uses the same Lookup as GetData, so a format accepted here is one that GetData finds as long as
// the cache stays unchanged.
STDMETHODIMP COleDataSource::XDataObject::QueryGetData(FORMATETC* pformatetc)
{
    if (pformatetc == NULL)
        return E_INVALIDARG;
    return Owner()->Lookup(pformatetc) >= 0 ? S_OK : DV_E_FORMATETC;
}

// Tells the reader that the data doesn't vary with the target device, so asking again for another
// device gains nothing.
STDMETHODIMP COleDataSource::XDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pformatetcOut)
{
    if (pformatetcOut == NULL)
        return E_INVALIDARG;
    pformatetcOut->ptd = NULL;
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP COleDataSource::XDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleDataSource::XDataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc)
{
    return Owner()->EnumFormatEtc(dwDirection, ppenumFormatEtc);
}

// Change notifications are refused in all three advise methods.
STDMETHODIMP COleDataSource::XDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP COleDataSource::XDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP COleDataSource::XDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}
