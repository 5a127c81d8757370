#include "framework/COleComObject.h"

IMPLEMENT_DYNAMIC(COleComObject, CCmdTarget)

DWORD COleComObject::InternalRelease()
{
    if (m_dwRef == 0)
        return 0;   // a release too many must not run the final release twice
    DWORD dwRef = --m_dwRef;
    if (dwRef == 0)
        OnFinalRelease();
    return dwRef;
}
