// Maps a Windows handle to the framework object wrapping it. Permanent
// entries belong to objects the program made (attached until detached);
// temporary entries are wrappers made on demand for foreign handles and
// freed together at idle time.
#pragma once
#include "framework/AfxDefs.h"

class CHandleMap
{
public:
    // pfnConstruct makes an empty wrapper for a handle (NULL when memory is
    // short), pfnDestruct releases it without touching the handle.
    CHandleMap(void* (*pfnConstruct)(void* hHandle), void (*pfnDestruct)(void* pObject));
    ~CHandleMap();

    void* LookupPermanent(void* hHandle) const;
    void* LookupTemporary(void* hHandle) const;
    // FALSE when memory is short.
    BOOL SetPermanent(void* hHandle, void* pObject);
    void RemoveHandle(void* hHandle);
    // The permanent object, else the temporary one, made when needed; NULL
    // for a NULL handle or when memory is short.
    void* FromHandle(void* hHandle);
    void DeleteTemp();

private:
    struct Table
    {
        void** pKeys;
        void** pValues;
        int nSize;    // power of two, or 0
        int nCount;
    };
    static int Find(const Table& table, void* hHandle);
    static BOOL Insert(Table& table, void* hHandle, void* pObject);
    static void Remove(Table& table, void* hHandle);
    static void Free(Table& table);

    Table m_permanent;
    Table m_temporary;
    void* (*m_pfnConstruct)(void*);
    void (*m_pfnDestruct)(void*);

    CHandleMap(const CHandleMap&);
    void operator=(const CHandleMap&);
};

// The one map of a kind of wrapper, for the whole run: built on first use
// and never destroyed, because wrappers with static lifetime may still ask
// for it while the program's statics go away. A plain static pointer needs
// no initialisation guard and no exit-time destructor.
template<void* (*pfnConstruct)(void*), void (*pfnDestruct)(void*)>
CHandleMap& AfxProcessHandleMap()
{
    static CHandleMap* s_pMap;
    alignas(CHandleMap) static unsigned char s_storage[sizeof(CHandleMap)];
    if (s_pMap == NULL)
        s_pMap = new (s_storage) CHandleMap(pfnConstruct, pfnDestruct);
    return *s_pMap;
}
