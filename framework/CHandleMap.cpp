/*
 * Keeps two hash tables from handle to object, permanent and temporary, built on the same static
 * helpers. FromHandle searches the permanent table, then the temporary one, and on a miss
 * constructs a wrapper and stores it as temporary; DeleteTemp destroys those wrappers together. A
 * NULL key marks a free slot, so NULL can't be stored as a handle. Tables stay at most half full,
 * which guarantees that each probe loop reaches a free slot and ends.
 */
#include "framework/CHandleMap.h"
#include <stdlib.h>

// Open addressing with linear probing; removal shifts the following run
// back so no tombstones are needed.

static unsigned HashHandle(void* hHandle, int nSize)
{
    // Folds higher bits down and multiplies to spread similar handles; the mask works as a modulo
    // because nSize is a power of two. Handle 0x100 with 32 slots becomes 0x102 after the fold and
    // lands in slot 4.
    UINT_PTR n = (UINT_PTR)hHandle;
    n ^= n >> 7;
    n *= 2654435761u;
    return (unsigned)(n >> 8) & (unsigned)(nSize - 1);
}

CHandleMap::CHandleMap(void* (*pfnConstruct)(void*), void (*pfnDestruct)(void*))
    : m_pfnConstruct(pfnConstruct), m_pfnDestruct(pfnDestruct)
{
    m_permanent.pKeys = m_permanent.pValues = NULL;
    m_permanent.nSize = m_permanent.nCount = 0;
    m_temporary = m_permanent;
}

CHandleMap::~CHandleMap()
{
    DeleteTemp();
    // Only the table goes: permanent objects are not passed to m_pfnDestruct.
    Free(m_permanent);
    Free(m_temporary);
}

void CHandleMap::Free(Table& table)
{
    free(table.pKeys);
    free(table.pValues);
    table.pKeys = table.pValues = NULL;
    table.nSize = table.nCount = 0;
}

int CHandleMap::Find(const Table& table, void* hHandle)
{
    if (table.nSize == 0 || hHandle == NULL)
        return -1;
    unsigned i = HashHandle(hHandle, table.nSize);
    while (table.pKeys[i] != NULL)
    {
        if (table.pKeys[i] == hHandle)
            return (int)i;
        i = (i + 1) & (unsigned)(table.nSize - 1);
    }
    return -1;
}

BOOL CHandleMap::Insert(Table& table, void* hHandle, void* pObject)
{
    int nFound = Find(table, hHandle);
    if (nFound >= 0)
    {
        // A handle already present gets the new object; the previous one is not released here.
        table.pValues[nFound] = pObject;
        return TRUE;
    }
    // The first insert allocates 32 slots. The 16th entry still fits (32 > 32 is false), the 17th
    // doubles the table to 64.
    if ((table.nCount + 1) * 2 > table.nSize)
    {
        int nNewSize = table.nSize ? table.nSize * 2 : 32;
        void** pKeys = (void**)calloc((size_t)nNewSize, sizeof(void*));
        void** pValues = (void**)calloc((size_t)nNewSize, sizeof(void*));
        if (pKeys == NULL || pValues == NULL)
        {
            // The old table has not been touched yet, so a failed growth loses no entries.
            free(pKeys);
            free(pValues);
            return FALSE;
        }
        Table grown = { pKeys, pValues, nNewSize, 0 };
        // Slots depend on nSize, so entries are hashed again instead of copied. The nested Insert
        // can't grow in turn, as the new table is twice as large.
        for (int i = 0; i < table.nSize; i++)
        {
            if (table.pKeys[i] != NULL)
                Insert(grown, table.pKeys[i], table.pValues[i]);
        }
        Free(table);
        table = grown;
    }
    unsigned i = HashHandle(hHandle, table.nSize);
    while (table.pKeys[i] != NULL)
        i = (i + 1) & (unsigned)(table.nSize - 1);
    table.pKeys[i] = hHandle;
    table.pValues[i] = pObject;
    table.nCount++;
    return TRUE;
}

void CHandleMap::Remove(Table& table, void* hHandle)
{
    int nFound = Find(table, hHandle);
    if (nFound < 0)
        return;
    unsigned nMask = (unsigned)(table.nSize - 1);
    unsigned i = (unsigned)nFound;
    table.pKeys[i] = NULL;
    table.pValues[i] = NULL;
    table.nCount--;
    // Re-seat the rest of the run so lookups never stop at the new hole.
    unsigned j = (i + 1) & nMask;
    while (table.pKeys[j] != NULL)
    {
        void* hKey = table.pKeys[j];
        void* pValue = table.pValues[j];
        table.pKeys[j] = NULL;
        table.pValues[j] = NULL;
        table.nCount--;
        // The entry lands in an earlier hole of its run or back in its own slot. The count was
        // lowered first, so Insert never grows the table here and can't fail.
        Insert(table, hKey, pValue);
        j = (j + 1) & nMask;
    }
}

void* CHandleMap::LookupPermanent(void* hHandle) const
{
    int i = Find(m_permanent, hHandle);
    return i >= 0 ? m_permanent.pValues[i] : NULL;
}

void* CHandleMap::LookupTemporary(void* hHandle) const
{
    int i = Find(m_temporary, hHandle);
    return i >= 0 ? m_temporary.pValues[i] : NULL;
}

BOOL CHandleMap::SetPermanent(void* hHandle, void* pObject)
{
    return hHandle != NULL && Insert(m_permanent, hHandle, pObject);
}

void CHandleMap::RemoveHandle(void* hHandle)
{
    Remove(m_permanent, hHandle);
    // A temporary wrapper of the same handle stays valid until idle.
}

void* CHandleMap::FromHandle(void* hHandle)
{
    if (hHandle == NULL)
        return NULL;
    // Permanent comes first so that the program's own object wins over a temporary wrapper of the
    // same handle.
    void* pObject = LookupPermanent(hHandle);
    if (pObject != NULL)
        return pObject;
    pObject = LookupTemporary(hHandle);
    if (pObject != NULL)
        return pObject;
    pObject = m_pfnConstruct(hHandle);
    if (pObject == NULL)
        return NULL;
    if (!Insert(m_temporary, hHandle, pObject))
    {
        // Outside the table DeleteTemp would never find this wrapper, so it is released at once.
        m_pfnDestruct(pObject);
        return NULL;
    }
    return pObject;
}

// Pointers to temporary wrappers obtained from FromHandle are invalid after this. Wrappers made
// while the destructors run go into the fresh table and wait for the next call.
void CHandleMap::DeleteTemp()
{
    // Take the table first: a destructor might ask the map again.
    Table old = m_temporary;
    m_temporary.pKeys = m_temporary.pValues = NULL;
    m_temporary.nSize = m_temporary.nCount = 0;
    for (int i = 0; i < old.nSize; i++)
    {
        if (old.pKeys[i] != NULL)
            m_pfnDestruct(old.pValues[i]);
    }
    Free(old);
}
