// Small helpers the shortcut bar and its lists share: mouse state through
// the toolkit seam (tests fix it) and the toolkit's strings.
#pragma once
#include "framework/CImageList.h"
#include "framework/CPoint.h"
#include "framework/CString.h"
#include "toolkit/docking/OXShortcutBarDefs.h"
#include "toolkit/skins/COXToolkitSeam.h"

inline BOOL SHBIsKeyDown(int nVirtKey)
{
    return COXToolkitSeam::Get()->GetKeyState(nVirtKey) < 0;
}

inline CPoint SHBCursorPos()
{
    POINT pt = {0, 0};
    COXToolkitSeam::Get()->GetCursorPos(&pt);
    return CPoint(pt.x, pt.y);
}

// A string of the toolkit's table, or the built-in text when the program
// carries no such string.
inline CString SHBString(UINT nID, LPCSTR lpszDefault)
{
    CString str;
    if (!str.LoadString(nID) || str.IsEmpty())
        str = lpszDefault;
    return str;
}

// Ends the show of a drag image and frees it, when there is one.
inline void SHBFreeDragImage(CImageList*& pDragImage)
{
    if (pDragImage == NULL)
        return;
    CImageList::DragLeave(NULL);
    CImageList::EndDrag();
    delete pDragImage;
    pDragImage = NULL;
}

// The notifications the bar and its lists take from their own children: the end of
// their rename edit (m_edit) and the tooltips' requests for text. TRUE when pOwner
// took it, with the message's result in *pResult.
template <class TOwner>
BOOL SHBOnChildNotify(TOwner* pOwner, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (pNMHDR == NULL)
        return FALSE;
    if (pNMHDR->code == SHBN_ENDEDIT && pNMHDR->hwndFrom == pOwner->m_edit.m_hWnd)
    {
        pOwner->OnEndEdit((BOOL)((OXSHBNotify*)pNMHDR)->lParam);
        return TRUE;
    }
    return (pNMHDR->code == TTN_NEEDTEXTA || pNMHDR->code == TTN_NEEDTEXTW) && pOwner->OnToolTipText(pNMHDR, pResult);
}

// A movable global block holding a copy of nSize bytes (nSize above 0); NULL when it
// cannot be had.
inline HGLOBAL SHBGlobalCopy(const void* pBytes, SIZE_T nSize)
{
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (hMem == NULL)
        return NULL;
    void* p = ::GlobalLock(hMem);
    if (p == NULL)
    {
        ::GlobalFree(hMem);
        return NULL;
    }
    memcpy(p, pBytes, nSize);
    ::GlobalUnlock(hMem);
    return hMem;
}
