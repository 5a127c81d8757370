// Doubly linked list of CObject pointers, blocks of 10 nodes; the list
// never deletes the objects. The untyped list does the work.
#pragma once
#include "framework/CPtrList.h"

// Every call goes to m_list; this class adds the casts between void* and CObject*, and taking
// CObject* parameters ensures that what is stored can be cast back.
class CObList : public CObject
{
public:
    explicit CObList(INT_PTR nBlockSize = 10) : m_list(nBlockSize) {}

    INT_PTR GetCount() const { return m_list.GetCount(); }
    INT_PTR GetSize() const { return m_list.GetSize(); }
    BOOL IsEmpty() const { return m_list.IsEmpty(); }

    // The reference is to the slot in the node itself, so assigning to it replaces the stored
    // pointer; the old object is not deleted. A const list gives a copy of the pointer.
    CObject*& GetHead() { return (CObject*&)m_list.GetHead(); }
    CObject* GetHead() const { return (CObject*)m_list.GetHead(); }
    CObject*& GetTail() { return (CObject*&)m_list.GetTail(); }
    CObject* GetTail() const { return (CObject*)m_list.GetTail(); }
    // The pointer goes back to the caller, who must delete the object if nothing else owns it.
    CObject* RemoveHead() { return (CObject*)m_list.RemoveHead(); }
    CObject* RemoveTail() { return (CObject*)m_list.RemoveTail(); }

    POSITION AddHead(CObject* newElement) { return m_list.AddHead(newElement); }
    POSITION AddTail(CObject* newElement) { return m_list.AddTail(newElement); }
    // NULL is passed on as NULL. Without the test, the address of m_list inside a null object
    // would be a small non-NULL pointer, since the virtual table pointer comes before it.
    BOOL AddHead(const CObList* pNewList) { return m_list.AddHead(pNewList ? &pNewList->m_list : NULL); }
    BOOL AddTail(const CObList* pNewList) { return m_list.AddTail(pNewList ? &pNewList->m_list : NULL); }
    void RemoveAll() { m_list.RemoveAll(); }

    POSITION GetHeadPosition() const { return m_list.GetHeadPosition(); }
    POSITION GetTailPosition() const { return m_list.GetTailPosition(); }
    // rPosition is passed by reference, so the call moves the caller's own variable.
    CObject*& GetNext(POSITION& rPosition) { return (CObject*&)m_list.GetNext(rPosition); }
    CObject* GetNext(POSITION& rPosition) const { return (CObject*)m_list.GetNext(rPosition); }
    CObject*& GetPrev(POSITION& rPosition) { return (CObject*&)m_list.GetPrev(rPosition); }
    CObject* GetPrev(POSITION& rPosition) const { return (CObject*)m_list.GetPrev(rPosition); }
    CObject*& GetAt(POSITION position) { return (CObject*&)m_list.GetAt(position); }
    CObject* GetAt(POSITION position) const { return (CObject*)m_list.GetAt(position); }
    void SetAt(POSITION pos, CObject* newElement) { m_list.SetAt(pos, newElement); }
    void RemoveAt(POSITION position) { m_list.RemoveAt(position); }

    POSITION InsertBefore(POSITION position, CObject* newElement) { return m_list.InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, CObject* newElement) { return m_list.InsertAfter(position, newElement); }
    POSITION Find(CObject* searchValue, POSITION startAfter = NULL) const
        { return m_list.Find(searchValue, startAfter); }
    POSITION FindIndex(INT_PTR nIndex) const { return m_list.FindIndex(nIndex); }

private:
    CPtrList m_list;
};
