// Run-time class record: stands in for C++ RTTI in the framework. Each
// class that declares itself dynamic owns one constant record naming the
// class, its object size, its schema and its base class.
#pragma once
#include "framework/AfxDefs.h"

class CObject;

struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                      // 0xFFFF: not serialisable
    CObject* (__stdcall* m_pfnCreateObject)(); // NULL unless dynamically creatable
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class, or NULL when it is not creatable or
    // memory is short.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    // The same by class name: for classes a caller may not link or know yet.
    BOOL IsDerivedFromNamed(LPCSTR lpszClassName) const;
};
