/*
 * Creates a combo box at the size its template gives and copies its content to a twin. The copy
 * goes through window messages, so the other object needs only a combo box window behind
 * GetWindow, not this class.
 */
#include "toolkit/skins/COXCustomButtonComboBox.h"
#include <new>

BOOL COXCustomButtonComboBox::Create(UINT nID, COXCoolToolBar* pToolBar, DWORD dwStyle, DWORD dwStyleEx,
                                     LPCSTR lpszClassName, LPCSTR lpszWindowName)
{
    CRect rect(0, 0, 0, 0);
    if (pToolBar != NULL && pToolBar->IsKindOf(RUNTIME_CLASS(COXCoolToolBar)))
    {
        OXCustomButtonDescriptor descriptor;
        COXCoolToolBar::GetTemplate(COXCoolToolBar::FindTemplateIndex(nID), descriptor);
        rect.SetRect(0, 0, descriptor.m_nWidth, descriptor.m_nHeight);
    }
    return CWnd::CreateEx(dwStyleEx, lpszClassName, lpszWindowName, dwStyle, rect, pToolBar, nID, NULL);
}

COXCustomButton* COXCustomButtonComboBox::NewInstance()
{
    return new (std::nothrow) COXCustomButtonComboBox;
}

void COXCustomButtonComboBox::CopyStateTo(COXCustomButton* pOther)
{
    COXCustomButtonWnd<COXSkinnedComboBox>::CopyStateTo(pOther);
    CWnd* pWnd = pOther != NULL ? pOther->GetWindow() : NULL;
    // The font has been copied by now. An owner-drawn list may hold no strings, so its items are
    // left alone.
    if (pWnd == NULL || m_hWnd == NULL || (pWnd->GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)))
        return;
    HWND hOther = pWnd->m_hWnd;
    ::SendMessageA(hOther, CB_RESETCONTENT, 0, 0);
    int nCount = GetCount();
    for (int i = 0; i < nCount; i++)
    {
        CString strItem;
        GetLBText(i, strItem);
        int nNew = (int)::SendMessageA(hOther, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)strItem);
        // A sorted list may insert the string at another index than i, so the data goes to the
        // index CB_ADDSTRING returned. A negative result is an error, and that item gets no data.
        if (nNew >= 0)
            ::SendMessageA(hOther, CB_SETITEMDATA, nNew, (LPARAM)GetItemData(i));
    }
    int nSelected = GetCurSel();
    if (nSelected != CB_ERR)
        ::SendMessageA(hOther, CB_SETCURSEL, nSelected, 0);
    // The text comes after the selection because CB_SETCURSEL replaces the edit text. In the other
    // order, typed text that matches no item would be lost.
    CString strText;
    GetWindowText(strText);
    ::SetWindowTextA(hOther, strText);
}
