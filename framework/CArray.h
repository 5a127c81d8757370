// Growable array of TYPE passed as ARG_TYPE. Elements are relocated
// bitwise when the array grows, so TYPE must not point into itself (the
// framework's CString and plain structures qualify). A failed allocation
// leaves the array as it was and is reported by the return value.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CObject.h"
#include <stdlib.h>

template<class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() : m_pData(NULL), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0) {}
    ~CArray() { RemoveAll(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // FALSE when memory is short; the array is then unchanged.
    BOOL SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0); }

    TYPE GetAt(INT_PTR nIndex) const { return m_pData[nIndex]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[nIndex] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[nIndex]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[nIndex]; }
    TYPE& operator[](INT_PTR nIndex) { return m_pData[nIndex]; }
    const TYPE& operator[](INT_PTR nIndex) const { return m_pData[nIndex]; }
    TYPE* GetData() { return m_pData; }
    const TYPE* GetData() const { return m_pData; }

    // FALSE when memory is short.
    BOOL SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    // The new element's index, or -1 when memory is short.
    INT_PTR Add(ARG_TYPE newElement)
    {
        INT_PTR nIndex = m_nSize;
        return SetAtGrow(nIndex, newElement) ? nIndex : -1;
    }
    // Index of the first appended element, or -1 when memory is short.
    INT_PTR Append(const CArray& src);
    BOOL Copy(const CArray& src);

    BOOL InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    BOOL InsertAt(INT_PTR nStartIndex, CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

protected:
    // Moves the elements into a block of nNewMax and returns the old block,
    // which the caller frees once an argument that may lie in it is used.
    BOOL Reallocate(INT_PTR nNewMax, TYPE*& pOldData);
    static void ConstructElements(TYPE* pElements, INT_PTR nCount)
    {
        memset((void*)pElements, 0, (size_t)nCount * sizeof(TYPE));
        for (; nCount-- > 0; pElements++)
            ::new ((void*)pElements) TYPE;
    }
    static void DestructElements(TYPE* pElements, INT_PTR nCount)
    {
        for (; nCount-- > 0; pElements++)
            pElements->~TYPE();
    }
    INT_PTR GrowSizeFor(INT_PTR nNewSize) const
    {
        INT_PTR nGrowBy = m_nGrowBy;
        if (nGrowBy <= 0)
        {
            nGrowBy = m_nSize / 8;
            nGrowBy = nGrowBy < 4 ? 4 : (nGrowBy > 1024 ? 1024 : nGrowBy);
        }
        INT_PTR nNewMax = m_nMaxSize + nGrowBy;
        return nNewMax < nNewSize ? nNewSize : nNewMax;
    }

    TYPE* m_pData;
    INT_PTR m_nSize;
    INT_PTR m_nMaxSize;
    INT_PTR m_nGrowBy;
};

template<class TYPE, class ARG_TYPE>
BOOL CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax, TYPE*& pOldData)
{
    pOldData = m_pData;
    if (nNewMax < 0 || (size_t)nNewMax > ((size_t)-1) / sizeof(TYPE))
        return pOldData = NULL, FALSE;
    TYPE* pNewData = (TYPE*)malloc((size_t)nNewMax * sizeof(TYPE));
    if (pNewData == NULL && nNewMax > 0)
        return pOldData = NULL, FALSE;
    if (m_nSize > 0)
        memcpy((void*)pNewData, (void*)m_pData, (size_t)m_nSize * sizeof(TYPE));
    m_pData = pNewData;
    m_nMaxSize = nNewMax;
    return TRUE;
}

template<class TYPE, class ARG_TYPE>
BOOL CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    if (nNewSize < 0)
        return FALSE;
    if (nNewSize == 0)
    {
        DestructElements(m_pData, m_nSize);
        free(m_pData);
        m_pData = NULL;
        m_nSize = m_nMaxSize = 0;
        return TRUE;
    }
    if (nNewSize > m_nMaxSize)
    {
        TYPE* pOldData;
        if (!Reallocate(GrowSizeFor(nNewSize), pOldData))
            return FALSE;
        free(pOldData);
    }
    if (nNewSize > m_nSize)
        ConstructElements(m_pData + m_nSize, nNewSize - m_nSize);
    else
        DestructElements(m_pData + nNewSize, m_nSize - nNewSize);
    m_nSize = nNewSize;
    return TRUE;
}

template<class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    if (m_nSize == 0)
    {
        RemoveAll();
        return;
    }
    TYPE* pOldData;
    if (Reallocate(m_nSize, pOldData))
        free(pOldData);
}

template<class TYPE, class ARG_TYPE>
BOOL CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        return FALSE;
    TYPE* pOldData = NULL;
    if (nIndex >= m_nMaxSize && !Reallocate(GrowSizeFor(nIndex + 1), pOldData))
        return FALSE;
    if (nIndex >= m_nSize)
    {
        ConstructElements(m_pData + m_nSize, nIndex + 1 - m_nSize);
        m_nSize = nIndex + 1;
    }
    // newElement may refer into the old block: free it only after the copy.
    m_pData[nIndex] = newElement;
    free(pOldData);
    return TRUE;
}

template<class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    INT_PTR nOldSize = m_nSize;
    if (&src == this || !SetSize(m_nSize + src.m_nSize))
        return -1;
    for (INT_PTR i = 0; i < src.m_nSize; i++)
        m_pData[nOldSize + i] = src.m_pData[i];
    return nOldSize;
}

template<class TYPE, class ARG_TYPE>
BOOL CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (&src == this)
        return TRUE;
    if (!SetSize(src.m_nSize))
        return FALSE;
    for (INT_PTR i = 0; i < src.m_nSize; i++)
        m_pData[i] = src.m_pData[i];
    return TRUE;
}

template<class TYPE, class ARG_TYPE>
BOOL CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0)
        return nCount == 0;
    // A copy first: newElement may be one of the elements about to move.
    TYPE copy = newElement;
    INT_PTR nOldSize = m_nSize;
    if (nIndex >= m_nSize)
    {
        if (!SetSize(nIndex + nCount))
            return FALSE;
    }
    else
    {
        if (!SetSize(m_nSize + nCount))
            return FALSE;
        // The new tail elements were just constructed; the moved ones overwrite
        // them bitwise, so end their life first and rebuild the gap afterwards.
        DestructElements(m_pData + nOldSize, nCount);
        memmove((void*)(m_pData + nIndex + nCount), (void*)(m_pData + nIndex),
                (size_t)(nOldSize - nIndex) * sizeof(TYPE));
        ConstructElements(m_pData + nIndex, nCount);
    }
    for (INT_PTR i = 0; i < nCount; i++)
        m_pData[nIndex + i] = copy;
    return TRUE;
}

template<class TYPE, class ARG_TYPE>
BOOL CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, CArray* pNewArray)
{
    if (pNewArray == NULL || pNewArray == this || nStartIndex < 0)
        return FALSE;
    INT_PTR nCount = pNewArray->GetSize();
    if (nCount == 0)
        return TRUE;
    if (!InsertAt(nStartIndex, pNewArray->GetAt(0), nCount))
        return FALSE;
    for (INT_PTR i = 1; i < nCount; i++)
        m_pData[nStartIndex + i] = pNewArray->m_pData[i];
    return TRUE;
}

template<class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0 || nIndex >= m_nSize)
        return;
    if (nCount > m_nSize - nIndex)
        nCount = m_nSize - nIndex;
    DestructElements(m_pData + nIndex, nCount);
    INT_PTR nMoveCount = m_nSize - (nIndex + nCount);
    if (nMoveCount > 0)
        memmove((void*)(m_pData + nIndex), (void*)(m_pData + nIndex + nCount),
                (size_t)nMoveCount * sizeof(TYPE));
    m_nSize -= nCount;
}
