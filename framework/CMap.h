// Hash map from KEY (passed as ARG_KEY) to VALUE (passed as ARG_VALUE).
// Associations chain from their bucket, newest first; iteration walks the
// buckets in order. The bucket table is made on the first insertion
// (17 buckets unless InitHashTable chose another size).
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CObject.h"
#include "framework/CString.h"
#include <stdlib.h>

// Dropping four bits turns 0x1230 into 0x123. Keys that differ only in those bits, such as 0x1230
// and 0x1234, share a bucket and are told apart by CompareElements.
template<class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key)
{
    // Pointers and handles are aligned: the low bits carry little.
    return (UINT)(((DWORD_PTR)key) >> 4);
}

inline UINT AFXAPI HashString(LPCSTR key)
{
    // Each step multiplies by 33 and adds the character: "AB" gives 65 * 33 + 66 = 2211, which is
    // bucket 1 of 17. Overflow simply wraps. The BYTE cast keeps characters above 127 from being
    // added as negative numbers, and NULL hashes like an empty string.
    UINT nHash = 0;
    if (key != NULL)
    {
        while (*key)
            nHash = (nHash << 5) + nHash + (BYTE)*key++;
    }
    return nHash;
}

// Without these specializations a string key would be hashed by its address, and equal texts in
// different buffers would not find each other.
template<> inline UINT AFXAPI HashKey<LPCSTR>(LPCSTR key) { return HashString(key); }
template<> inline UINT AFXAPI HashKey<const CString&>(const CString& key) { return HashString(key); }
template<> inline UINT AFXAPI HashKey<CString>(CString key) { return HashString(key); }

// Compares a stored key with a passed one, which may differ in type, such as CString and LPCSTR.
// Keys that are equal here must also have equal hashes, or lookups miss them.
template<class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
protected:
    struct CAssoc
    {
        CAssoc* pNext;
        // Kept so that GetNextAssoc can go on to the following bucket without hashing the key
        // again.
        UINT nBucket;
        KEY key;
        VALUE value;
    };

public:
    // The block size is accepted for compatibility; associations are
    // allocated one by one.
    explicit CMap(INT_PTR nBlockSize = 10)
        : m_pHashTable(NULL), m_nHashTableSize(17), m_nCount(0) { (void)nBlockSize; }
    ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // On a miss rValue is left untouched.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        CAssoc* pAssoc = GetAssocAt(key);
        if (pAssoc == NULL)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }

    // The value stored under key, added (default-constructed) when new.
    // When memory is short the reference is to a scratch value that no
    // lookup will find.
    VALUE& operator[](ARG_KEY key)
    {
        CAssoc* pAssoc = GetAssocAt(key);
        if (pAssoc == NULL)
            pAssoc = NewAssoc(key);
        if (pAssoc == NULL)
        {
            // One scratch value serves all maps of the same type; it is reset on each use, so
            // nothing written to it lasts.
            static VALUE s_scratch;
            s_scratch = VALUE();
            return s_scratch;
        }
        return pAssoc->value;
    }

    // FALSE when memory is short.
    BOOL SetAt(ARG_KEY key, ARG_VALUE newValue)
    {
        CAssoc* pAssoc = GetAssocAt(key);
        if (pAssoc == NULL)
            pAssoc = NewAssoc(key);
        if (pAssoc == NULL)
            return FALSE;
        // An existing association keeps its stored key; only the value changes.
        pAssoc->value = newValue;
        return TRUE;
    }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_pHashTable == NULL)
            return FALSE;
        // Points at the link that leads to the current association, either the bucket's head or
        // the pNext before it, so both cases are unlinked by the same assignment.
        CAssoc** ppAssocPrev = &m_pHashTable[HashKey<ARG_KEY>(key) % m_nHashTableSize];
        for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != NULL; pAssoc = pAssoc->pNext)
        {
            if (CompareElements(&pAssoc->key, &key))
            {
                *ppAssocPrev = pAssoc->pNext;
                delete pAssoc;
                m_nCount--;
                return TRUE;
            }
            ppAssocPrev = &pAssoc->pNext;
        }
        return FALSE;
    }

    void RemoveAll()
    {
        if (m_pHashTable != NULL)
        {
            for (UINT i = 0; i < m_nHashTableSize; i++)
            {
                CAssoc* pAssoc = m_pHashTable[i];
                while (pAssoc != NULL)
                {
                    // Read before the delete, since the link goes with the association.
                    CAssoc* pNext = pAssoc->pNext;
                    delete pAssoc;
                    pAssoc = pNext;
                }
            }
            free(m_pHashTable);
            // The table size stays, so the next insertion makes a table with as many buckets as
            // before.
            m_pHashTable = NULL;
        }
        m_nCount = 0;
    }

    POSITION GetStartPosition() const
    {
        // The marker is not a real association; GetNextAssoc swaps it for the first one.
        return m_nCount == 0 ? NULL : BEFORE_START_POSITION;
    }

    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        CAssoc* pAssoc = (CAssoc*)rNextPosition;
        if (pAssoc == NULL || m_pHashTable == NULL)
        {
            rNextPosition = NULL;
            return;
        }
        if (pAssoc == (CAssoc*)BEFORE_START_POSITION)
            pAssoc = FirstAssocFrom(0);
        if (pAssoc == NULL)
        {
            rNextPosition = NULL;
            return;
        }
        CAssoc* pNext = pAssoc->pNext;
        if (pNext == NULL)
            pNext = FirstAssocFrom(pAssoc->nBucket + 1);
        // The position already names the following association, so the returned key may be removed
        // during the walk. Removing the following one instead would leave the position pointing at
        // freed memory.
        rNextPosition = (POSITION)pNext;
        rKey = pAssoc->key;
        rValue = pAssoc->value;
    }

    // Takes effect only while the map is empty.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        // A size of 0 is refused because the bucket index is a remainder by the size.
        if (m_nCount != 0 || nHashSize == 0)
            return;
        free(m_pHashTable);
        m_pHashTable = NULL;
        m_nHashTableSize = nHashSize;
        if (bAllocNow)
            AllocTable();
    }

protected:
    BOOL AllocTable()
    {
        // calloc clears the table, so every bucket starts as an empty chain.
        m_pHashTable = (CAssoc**)calloc(m_nHashTableSize, sizeof(CAssoc*));
        return m_pHashTable != NULL;
    }

    CAssoc* GetAssocAt(ARG_KEY key) const
    {
        if (m_pHashTable == NULL)
            return NULL;
        for (CAssoc* pAssoc = m_pHashTable[HashKey<ARG_KEY>(key) % m_nHashTableSize];
             pAssoc != NULL; pAssoc = pAssoc->pNext)
        {
            if (CompareElements(&pAssoc->key, &key))
                return pAssoc;
        }
        return NULL;
    }

    // Does not look for the key itself: callers try GetAssocAt first, or the map would hold it
    // twice.
    CAssoc* NewAssoc(ARG_KEY key)
    {
        if (m_pHashTable == NULL && !AllocTable())
            return NULL;
        // The parentheses clear plain members, so a pointer value starts as NULL.
        CAssoc* pAssoc = new (std::nothrow) CAssoc();
        if (pAssoc == NULL)
            return NULL;
        pAssoc->key = key;
        pAssoc->nBucket = HashKey<ARG_KEY>(key) % m_nHashTableSize;
        pAssoc->pNext = m_pHashTable[pAssoc->nBucket];
        m_pHashTable[pAssoc->nBucket] = pAssoc;
        m_nCount++;
        return pAssoc;
    }

    // Needs an existing table. A bucket number equal to the table size gives NULL, which ends the
    // iteration.
    CAssoc* FirstAssocFrom(UINT nBucket) const
    {
        for (; nBucket < m_nHashTableSize; nBucket++)
        {
            if (m_pHashTable[nBucket] != NULL)
                return m_pHashTable[nBucket];
        }
        return NULL;
    }

    CAssoc** m_pHashTable;
    UINT m_nHashTableSize;
    INT_PTR m_nCount;
};
