/*
 * Wraps GDI handles in owning objects and lends temporary wrappers for handles owned elsewhere.
 * FromHandle goes through a process-wide map, which calls NewTempGdiObject on a miss;
 * DeleteTempMap empties that map through DeleteTempGdiObject. Attach does not enter its handle in
 * the map, so FromHandle on an attached handle gives a separate temporary wrapper.
 */
#include "framework/CGdiObject.h"
#include "framework/CHandleMap.h"
#include "framework/CPen.h"
#include "framework/CBrush.h"
#include "framework/CFont.h"
#include "framework/CBitmap.h"
#include "framework/CRgn.h"
#include "framework/CPalette.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

// A temporary wrapper of the kind the handle is, so that the typed
// FromHandle of each class hands out an object of that class.
static void* NewTempGdiObject(void* hHandle)
{
    CGdiObject* pObject;
    switch (::GetObjectType((HGDIOBJ)hHandle))
    {
    case OBJ_PEN:
    case OBJ_EXTPEN: pObject = new (std::nothrow) CPen; break;
    case OBJ_BRUSH: pObject = new (std::nothrow) CBrush; break;
    case OBJ_FONT: pObject = new (std::nothrow) CFont; break;
    case OBJ_BITMAP: pObject = new (std::nothrow) CBitmap; break;
    case OBJ_REGION: pObject = new (std::nothrow) CRgn; break;
    case OBJ_PAL: pObject = new (std::nothrow) CPalette; break;
    // Also taken when GetObjectType returns 0 for an invalid handle.
    default: pObject = new (std::nothrow) CGdiObject; break;
    }
    if (pObject != NULL)
        pObject->m_hObject = (HGDIOBJ)hHandle;
    return pObject;
}

static void DeleteTempGdiObject(void* pObject)
{
    CGdiObject* pGdiObject = (CGdiObject*)pObject;
    // Cleared first because the destructor calls DeleteObject, which would destroy a GDI object
    // this wrapper only borrowed.
    pGdiObject->m_hObject = NULL;
    delete pGdiObject;
}

static CHandleMap& GdiTempMap()
{
    return AfxProcessHandleMap<NewTempGdiObject, DeleteTempGdiObject>();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    if (hObject == NULL)
        return NULL;
    return (CGdiObject*)GdiTempMap().FromHandle(hObject);
}

void PASCAL CGdiObject::DeleteTempMap()
{
    GdiTempMap().DeleteTemp();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == NULL)
        return FALSE;
    DeleteObject();
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    m_hObject = NULL;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    // Detach empties the wrapper before the system call, so a second call returns FALSE even if
    // this deletion failed.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // An unknown index gives NULL, which Attach refuses. Deleting a stock object later does no
    // harm in GDI.
    return Attach(::GetStockObject(nIndex));
}
