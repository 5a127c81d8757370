// Owned GDI pen.
#pragma once
#include "framework/CGdiObject.h"

class CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)
public:
    CPen() {}
    // Leaves the pen empty (NULL handle) when the pen cannot be made.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

    // The downcast is unchecked, so hPen must really be a pen handle.
    static CPen* PASCAL FromHandle(HPEN hPen) { return (CPen*)CGdiObject::FromHandle(hPen); }
    operator HPEN() const { return (HPEN)GetSafeHandle(); }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
        { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }
    // Goes through ExtCreatePen, so nPenStyle combines type, style, cap and join bits. A cosmetic
    // pen needs width 1, and the dash array counts only with PS_USERSTYLE; otherwise keep 0 and
    // NULL.
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush,
                   int nStyleCount = 0, const DWORD* lpStyle = NULL)
        { return Attach(::ExtCreatePen((DWORD)nPenStyle, (DWORD)nWidth, pLogBrush, (DWORD)nStyleCount, lpStyle)); }
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
    // Returns the number of bytes stored, 0 on failure.
    int GetLogPen(LOGPEN* pLogPen) { return ::GetObjectA(m_hObject, sizeof(LOGPEN), pLogPen); }
};
