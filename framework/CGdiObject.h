// Owner of one GDI object handle: the handle is deleted with the wrapper
// unless it was detached. Wrappers of handles the program does not own
// (FromHandle) are temporary and freed together by DeleteTempMap at idle.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CObject.h"

class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() : m_hObject(NULL) {}
    ~CGdiObject() { DeleteObject(); }

    HGDIOBJ m_hObject;

    operator HGDIOBJ() const { return this == NULL ? NULL : m_hObject; }
    HGDIOBJ GetSafeHandle() const { return this == NULL ? NULL : m_hObject; }

    // A wrapper of the handle's own kind (CPen for a pen and so on), made
    // temporary when needed; NULL for a NULL handle or when memory is short.
    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    static void PASCAL DeleteTempMap();

    // Takes ownership; FALSE (and nothing taken) for a NULL handle.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int nIndex);
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

    int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectA(m_hObject, nCount, lpObject); }
    UINT GetObjectType() const { return (UINT)::GetObjectType(m_hObject); }
    BOOL operator==(const CGdiObject& obj) const { return obj.m_hObject == m_hObject; }
    BOOL operator!=(const CGdiObject& obj) const { return obj.m_hObject != m_hObject; }
};
