// Doubly linked list of untyped pointers; the list never owns what they
// point to. Nodes come from blocks of m_nBlockSize (10 by default) and go
// back to a free chain when removed; blocks are freed only by RemoveAll.
// A failed allocation is reported by a NULL position and leaves the list
// as it was.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CObject.h"

class CPtrList : public CObject
{
public:
    explicit CPtrList(INT_PTR nBlockSize = 10);
    ~CPtrList();

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Head and tail of a list that is not empty.
    void*& GetHead() { return m_pNodeHead->data; }
    void* GetHead() const { return m_pNodeHead->data; }
    void*& GetTail() { return m_pNodeTail->data; }
    void* GetTail() const { return m_pNodeTail->data; }
    void* RemoveHead();
    void* RemoveTail();

    POSITION AddHead(void* newElement);
    POSITION AddTail(void* newElement);
    // FALSE when memory ran short part way (the elements added stay).
    BOOL AddHead(const CPtrList* pNewList);
    BOOL AddTail(const CPtrList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return (POSITION)m_pNodeHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pNodeTail; }
    // The element at rPosition; rPosition moves on (NULL past the end).
    void*& GetNext(POSITION& rPosition);
    void* GetNext(POSITION& rPosition) const;
    void*& GetPrev(POSITION& rPosition);
    void* GetPrev(POSITION& rPosition) const;
    void*& GetAt(POSITION position) { return ((CNode*)position)->data; }
    void* GetAt(POSITION position) const { return ((CNode*)position)->data; }
    void SetAt(POSITION pos, void* newElement) { ((CNode*)pos)->data = newElement; }
    void RemoveAt(POSITION position);

    // A NULL position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, void* newElement);
    POSITION InsertAfter(POSITION position, void* newElement);

    // The first node holding searchValue after startAfter (NULL: from the head).
    POSITION Find(void* searchValue, POSITION startAfter = NULL) const;
    // The node at a zero-based index, or NULL when out of range.
    POSITION FindIndex(INT_PTR nIndex) const;

protected:
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        void* data;
    };
    // Blocks chain through their first word; nodes follow it.
    struct CBlock
    {
        CBlock* pNext;
    };

    CNode* NewNode(CNode* pPrev, CNode* pNext);
    void FreeNode(CNode* pNode);

    CNode* m_pNodeHead;
    CNode* m_pNodeTail;
    INT_PTR m_nCount;
    CNode* m_pNodeFree;
    CBlock* m_pBlocks;
    INT_PTR m_nBlockSize;
};
