// The receiving side of a data transfer: wraps an IDataObject (from a
// drop or the clipboard) and asks it for formats and data. Needs no OLE
// initialisation until data is asked for.
#pragma once
#include "framework/AfxDefs.h"
#include <ole2.h>

class COleDataObject
{
public:
    COleDataObject();
    ~COleDataObject() { Release(); }

    // With bAutoRelease the wrapper releases the object when it lets go of
    // it; otherwise the reference stays the caller's.
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();
    // The clipboard's current data (OLE must be initialised).
    BOOL AttachClipboard();
    LPDATAOBJECT GetIDataObject(BOOL bAddRef);

    // Walks the formats the object offers for reading.
    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

    // lpFormatEtc NULL asks for cfFormat's content in any medium
    // (IsDataAvailable, GetData) or in global memory (GetGlobalData).
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    // The caller releases the medium (ReleaseStgMedium).
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = NULL);
    // A block the caller owns and frees (GlobalFree); NULL when the data is
    // missing or not in global memory.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);

private:
    LPDATAOBJECT m_lpDataObject;
    LPENUMFORMATETC m_lpEnumerator;
    BOOL m_bAutoRelease;

    COleDataObject(const COleDataObject&);
    void operator=(const COleDataObject&);
};

// A FORMATETC for the content of cfFormat in the media of nTymed.
void AFXAPI AfxFillFormatEtc(LPFORMATETC lpFormatEtc, CLIPFORMAT cfFormat, DWORD nTymed);
// Copies the bytes of hSource into hDest (grown when too small), or into a
// new movable block when hDest is NULL. The block written, or NULL.
HGLOBAL AFXAPI AfxCopyGlobalMemory(HGLOBAL hDest, HGLOBAL hSource);
