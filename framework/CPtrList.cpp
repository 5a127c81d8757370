/*
 * Keeps a doubly linked list whose nodes are carved from malloc'd blocks instead of being
 * allocated one by one. Insertions get a node from NewNode, which takes it off the free chain and
 * adds a block when that chain is empty; removals unlink the node and pass it to FreeNode, which
 * puts it back. A POSITION is simply a node's address, so it stays valid while other elements come
 * and go, until its own node is removed or the blocks are freed.
 */
#include "framework/CPtrList.h"
#include <stdlib.h>

// Allocates nothing; the first insertion brings in the first block. A block size of zero or less
// becomes 10, so NewNode can count on at least one node per block.
CPtrList::CPtrList(INT_PTR nBlockSize)
    : m_pNodeHead(NULL), m_pNodeTail(NULL), m_nCount(0), m_pNodeFree(NULL), m_pBlocks(NULL),
      m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10)
{
}

CPtrList::~CPtrList()
{
    RemoveAll();
}

// Frees whole blocks rather than walking the elements, so used and free nodes go together and
// every POSITION into the list becomes invalid. The list can be filled again afterwards.
void CPtrList::RemoveAll()
{
    CBlock* pBlock = m_pBlocks;
    while (pBlock != NULL)
    {
        // The link lives inside the block, so it has to be read before the block is freed.
        CBlock* pNext = pBlock->pNext;
        free(pBlock);
        pBlock = pNext;
    }
    m_pBlocks = NULL;
    m_pNodeHead = m_pNodeTail = m_pNodeFree = NULL;
    m_nCount = 0;
}

// Sets only the new node's own links. The caller must still point the neighbours, or m_pNodeHead
// and m_pNodeTail, at it; until then the node is counted but cannot be reached from the list.
CPtrList::CNode* CPtrList::NewNode(CNode* pPrev, CNode* pNext)
{
    if (m_pNodeFree == NULL)
    {
        // Nodes start after a header padded to a node's size, so they stay aligned.
        size_t cbHeader = sizeof(CNode);
        // With 4-byte pointers a node takes 12 bytes, so a block of 10 nodes takes 12 + 10 * 12 =
        // 132 bytes.
        CBlock* pBlock = (CBlock*)malloc(cbHeader + (size_t)m_nBlockSize * sizeof(CNode));
        if (pBlock == NULL)
            return NULL;
        pBlock->pNext = m_pBlocks;
        m_pBlocks = pBlock;
        // Starts at the last node and pushes backwards, so the free chain hands nodes out in
        // rising address order.
        CNode* pNode = (CNode*)((BYTE*)pBlock + cbHeader) + (m_nBlockSize - 1);
        for (INT_PTR i = m_nBlockSize - 1; i >= 0; i--, pNode--)
        {
            pNode->pNext = m_pNodeFree;
            m_pNodeFree = pNode;
        }
    }
    CNode* pNode = m_pNodeFree;
    m_pNodeFree = m_pNodeFree->pNext;
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    pNode->data = NULL;
    m_nCount++;
    return pNode;
}

// The node must already be unlinked and its data read: when it was the last element, RemoveAll
// releases the memory it lies in.
void CPtrList::FreeNode(CNode* pNode)
{
    pNode->pNext = m_pNodeFree;
    m_pNodeFree = pNode;
    m_nCount--;
    // The last element gone: give the blocks back.
    if (m_nCount == 0)
        RemoveAll();
}

POSITION CPtrList::AddHead(void* newElement)
{
    CNode* pNewNode = NewNode(NULL, m_pNodeHead);
    // No link of the list has changed yet, so giving up here leaves it intact.
    if (pNewNode == NULL)
        return NULL;
    pNewNode->data = newElement;
    if (m_pNodeHead != NULL)
        m_pNodeHead->pPrev = pNewNode;
    else
        m_pNodeTail = pNewNode;
    m_pNodeHead = pNewNode;
    return (POSITION)pNewNode;
}

POSITION CPtrList::AddTail(void* newElement)
{
    CNode* pNewNode = NewNode(m_pNodeTail, NULL);
    if (pNewNode == NULL)
        return NULL;
    pNewNode->data = newElement;
    if (m_pNodeTail != NULL)
        m_pNodeTail->pNext = pNewNode;
    else
        m_pNodeHead = pNewNode;
    m_pNodeTail = pNewNode;
    return (POSITION)pNewNode;
}

BOOL CPtrList::AddHead(const CPtrList* pNewList)
{
    // Adding a list to itself would change it while it is being walked, so that is refused unless
    // the list is empty, when there is nothing to do. NULL gives FALSE.
    if (pNewList == NULL || pNewList == this)
        return pNewList != NULL && pNewList->IsEmpty();
    // Walk backwards so the added elements keep their order.
    for (POSITION pos = pNewList->GetTailPosition(); pos != NULL;)
    {
        if (AddHead(pNewList->GetPrev(pos)) == NULL)
            return FALSE;
    }
    return TRUE;
}

BOOL CPtrList::AddTail(const CPtrList* pNewList)
{
    if (pNewList == NULL || pNewList == this)
        return pNewList != NULL && pNewList->IsEmpty();
    for (POSITION pos = pNewList->GetHeadPosition(); pos != NULL;)
    {
        if (AddTail(pNewList->GetNext(pos)) == NULL)
            return FALSE;
    }
    return TRUE;
}

// The list must not be empty, as the head is read without a test.
void* CPtrList::RemoveHead()
{
    CNode* pOldNode = m_pNodeHead;
    void* returnValue = pOldNode->data;
    m_pNodeHead = pOldNode->pNext;
    if (m_pNodeHead != NULL)
        m_pNodeHead->pPrev = NULL;
    else
        m_pNodeTail = NULL;
    FreeNode(pOldNode);
    return returnValue;
}

void* CPtrList::RemoveTail()
{
    CNode* pOldNode = m_pNodeTail;
    void* returnValue = pOldNode->data;
    m_pNodeTail = pOldNode->pPrev;
    if (m_pNodeTail != NULL)
        m_pNodeTail->pNext = NULL;
    else
        m_pNodeHead = NULL;
    FreeNode(pOldNode);
    return returnValue;
}

// Moves rPosition on before returning, so the caller may remove the element just returned and
// still continue from rPosition. The reference allows the stored pointer to be replaced in place.
void*& CPtrList::GetNext(POSITION& rPosition)
{
    CNode* pNode = (CNode*)rPosition;
    rPosition = (POSITION)pNode->pNext;
    return pNode->data;
}

void* CPtrList::GetNext(POSITION& rPosition) const
{
    CNode* pNode = (CNode*)rPosition;
    rPosition = (POSITION)pNode->pNext;
    return pNode->data;
}

void*& CPtrList::GetPrev(POSITION& rPosition)
{
    CNode* pNode = (CNode*)rPosition;
    rPosition = (POSITION)pNode->pPrev;
    return pNode->data;
}

void* CPtrList::GetPrev(POSITION& rPosition) const
{
    CNode* pNode = (CNode*)rPosition;
    rPosition = (POSITION)pNode->pPrev;
    return pNode->data;
}

POSITION CPtrList::InsertBefore(POSITION position, void* newElement)
{
    if (position == NULL)
        return AddHead(newElement);
    CNode* pOldNode = (CNode*)position;
    // The new node takes over the old node's previous link, which is still needed below to find
    // the neighbour; only then is it overwritten.
    CNode* pNewNode = NewNode(pOldNode->pPrev, pOldNode);
    if (pNewNode == NULL)
        return NULL;
    pNewNode->data = newElement;
    if (pOldNode->pPrev != NULL)
        pOldNode->pPrev->pNext = pNewNode;
    else
        m_pNodeHead = pNewNode;
    pOldNode->pPrev = pNewNode;
    return (POSITION)pNewNode;
}

POSITION CPtrList::InsertAfter(POSITION position, void* newElement)
{
    if (position == NULL)
        return AddTail(newElement);
    CNode* pOldNode = (CNode*)position;
    CNode* pNewNode = NewNode(pOldNode, pOldNode->pNext);
    if (pNewNode == NULL)
        return NULL;
    pNewNode->data = newElement;
    if (pOldNode->pNext != NULL)
        pOldNode->pNext->pPrev = pNewNode;
    else
        m_pNodeTail = pNewNode;
    pOldNode->pNext = pNewNode;
    return (POSITION)pNewNode;
}

// The position must be a node of this list and is invalid afterwards. Head and tail are tested
// separately because a sole element is both, and then both ends become NULL.
void CPtrList::RemoveAt(POSITION position)
{
    CNode* pOldNode = (CNode*)position;
    if (pOldNode == m_pNodeHead)
        m_pNodeHead = pOldNode->pNext;
    else
        pOldNode->pPrev->pNext = pOldNode->pNext;
    if (pOldNode == m_pNodeTail)
        m_pNodeTail = pOldNode->pPrev;
    else
        pOldNode->pNext->pPrev = pOldNode->pPrev;
    FreeNode(pOldNode);
}

// The node at startAfter is not tested itself, so passing each result back in finds duplicates one
// after another.
POSITION CPtrList::Find(void* searchValue, POSITION startAfter) const
{
    CNode* pNode = startAfter == NULL ? m_pNodeHead : ((CNode*)startAfter)->pNext;
    for (; pNode != NULL; pNode = pNode->pNext)
    {
        if (pNode->data == searchValue)
            return (POSITION)pNode;
    }
    return NULL;
}

// Walks from the head, so the cost grows with the index: index 2 takes two steps. The range check
// keeps the walk from running off the tail.
POSITION CPtrList::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    CNode* pNode = m_pNodeHead;
    while (nIndex-- > 0)
        pNode = pNode->pNext;
    return (POSITION)pNode;
}
