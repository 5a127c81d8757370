// Owned GDI bitmap.
#pragma once
#include "framework/CGdiObject.h"
#include "framework/CSize.h"

class CDC;

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() {}

    // The downcast is unchecked, so hBitmap has to be a bitmap handle.
    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap) { return (CBitmap*)CGdiObject::FromHandle(hBitmap); }
    operator HBITMAP() const { return (HBITMAP)GetSafeHandle(); }

    // From the resource module.
    BOOL LoadBitmap(LPCSTR lpszResourceName)
        { return Attach(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName)); }
    // MAKEINTRESOURCEA packs the id into a pointer's low word, so it must fit in 16 bits.
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }
    // A NULL instance selects the system's predefined bitmaps instead of the resource module.
    BOOL LoadOEMBitmap(UINT nIDBitmap) { return Attach(::LoadBitmapA(NULL, MAKEINTRESOURCEA(nIDBitmap))); }
    // Rows in lpBits are padded to 16 bits: 17 pixels at one bit each take 4 bytes, not 3.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
        { return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits)); }
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);

    // Returns the number of bytes stored, or zero on failure.
    int GetBitmap(BITMAP* pBitMap) { return ::GetObjectA(m_hObject, sizeof(BITMAP), pBitMap); }
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits) { return (DWORD)::SetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits); }
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const { return (DWORD)::GetBitmapBits((HBITMAP)m_hObject, (LONG)dwCount, lpBits); }
    // The dimensions are a note in 0.1 mm units kept with the bitmap; they do not change its pixel
    // size.
    CSize SetBitmapDimension(int nWidth, int nHeight)
        { SIZE size; ::SetBitmapDimensionEx((HBITMAP)m_hObject, nWidth, nHeight, &size); return size; }
    CSize GetBitmapDimension() const
        { SIZE size; ::GetBitmapDimensionEx((HBITMAP)m_hObject, &size); return size; }
};
