/*
 * Creates objects through a record's stored factory function and answers derivation queries by
 * walking the m_pBaseClass chain, where a class counts as derived from itself.
 */
#include "framework/CRuntimeClass.h"

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == NULL)
        return NULL;
    return (*m_pfnCreateObject)();
}

BOOL CRuntimeClass::IsDerivedFromNamed(LPCSTR lpszClassName) const
{
    for (const CRuntimeClass* p = this; p != NULL; p = p->m_pBaseClass)
    {
        if (lstrcmpA(p->m_lpszClassName, lpszClassName) == 0)
            return TRUE;
    }
    return FALSE;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != NULL; p = p->m_pBaseClass)
    {
        // Identity is the record's address, not its name.
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}
