// The offering side of a data transfer: a cache of formats with their data
// behind an IDataObject, handed to a drag (DoDragDrop). Constructible
// without OLE; only DoDragDrop needs it initialised. Made with new, the
// owner gives its reference up with InternalRelease when done.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/COleComObject.h"
#include "framework/CArray.h"

class COleDropSource;

class COleDataSource : public COleComObject
{
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    virtual ~COleDataSource();

    // The source takes the block (freed with the source). An entry for the
    // same format and medium is replaced. lpFormatEtc NULL: cfFormat's
    // content; its target device is not kept.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = NULL);
    // The source takes the medium, as for CacheGlobalData.
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = NULL);
    // Frees everything cached.
    void Empty();

    // Runs a drag of the cached data from the cursor's place (or once the
    // mouse leaves lpRectStartDrag, screen coordinates) and returns what the
    // drop did, DROPEFFECT_NONE when it did not happen. pDropSource NULL:
    // the framework's drag rules.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = NULL, COleDropSource* pDropSource = NULL);

    LPDATAOBJECT GetIDataObject(BOOL bAddRef);
    INT_PTR GetCacheCount() const { return m_cache.GetSize(); }

private:
    struct CacheEntry
    {
        FORMATETC formatEtc;
        STGMEDIUM stgMedium;
    };
    CArray<CacheEntry> m_cache;

    // The entry serving lpFormatEtc, or -1.
    INT_PTR Lookup(const FORMATETC* lpFormatEtc) const;
    HRESULT GetData(const FORMATETC* lpFormatEtc, STGMEDIUM* lpStgMedium);
    HRESULT GetDataHere(const FORMATETC* lpFormatEtc, STGMEDIUM* lpStgMedium);
    HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum);

    class XDataObject : public COleInterfaceImpl<IDataObject>
    {
    public:
        explicit XDataObject(COleDataSource* pOwner) : COleInterfaceImpl<IDataObject>(pOwner, IID_IDataObject) {}
        STDMETHOD(GetData)(FORMATETC* pformatetcIn, STGMEDIUM* pmedium);
        STDMETHOD(GetDataHere)(FORMATETC* pformatetc, STGMEDIUM* pmedium);
        STDMETHOD(QueryGetData)(FORMATETC* pformatetc);
        STDMETHOD(GetCanonicalFormatEtc)(FORMATETC* pformatectIn, FORMATETC* pformatetcOut);
        STDMETHOD(SetData)(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease);
        STDMETHOD(EnumFormatEtc)(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc);
        STDMETHOD(DAdvise)(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink, DWORD* pdwConnection);
        STDMETHOD(DUnadvise)(DWORD dwConnection);
        STDMETHOD(EnumDAdvise)(IEnumSTATDATA** ppenumAdvise);
    private:
        COleDataSource* Owner() { return static_cast<COleDataSource*>(m_pOwner); }
    };
    XDataObject m_xDataObject;
};
