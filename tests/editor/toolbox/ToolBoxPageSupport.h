#pragma once
// Driving the controls of a toolbox page the way the user's input reaches it: a slider moved
// (its position, then the scroll message to the page), a text typed, a box or radio clicked,
// a list entry chosen.
#include "engine/CPicture.h"
#include "framework/CWnd.h"
#include "imaging/CWorkBitmap.h"
#include "engine/CDib24.h"

#include <commctrl.h>
#include <memory>
#include <string>

namespace toolboxtest
{
inline void Slide(CWnd* page, int sliderId, int position)
{
    HWND slider = ::GetDlgItem(page->m_hWnd, sliderId);
    ::SendMessageA(slider, TBM_SETPOS, TRUE, position);
    ::SendMessageA(page->m_hWnd, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position), (LPARAM)slider);
}

inline int SliderPos(CWnd* page, int sliderId)
{
    return (int)::SendDlgItemMessageA(page->m_hWnd, sliderId, TBM_GETPOS, 0, 0);
}

// A single-line edit reports the change of a text set as a whole.
inline void Type(CWnd* page, int id, const char* text)
{
    ::SetDlgItemTextA(page->m_hWnd, id, text);
}

// An automatic check box or radio button clicked: its state as the click leaves it, then the
// notification.
inline void Press(CWnd* page, int id, int firstRadio = 0, int lastRadio = 0)
{
    if (firstRadio)
        ::CheckRadioButton(page->m_hWnd, firstRadio, lastRadio, id);
    else
        ::CheckDlgButton(page->m_hWnd, id, ::IsDlgButtonChecked(page->m_hWnd, id) ? BST_UNCHECKED : BST_CHECKED);
    ::SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(page->m_hWnd, id));
}

inline void Choose(CWnd* page, int listId, int index)
{
    HWND list = ::GetDlgItem(page->m_hWnd, listId);
    ::SendMessageA(list, CB_SETCURSEL, index, 0);
    ::SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(listId, CBN_SELCHANGE), (LPARAM)list);
}

inline bool Checked(CWnd* page, int id)
{
    return ::IsDlgButtonChecked(page->m_hWnd, id) == BST_CHECKED;
}

inline bool ControlEnabled(CWnd* page, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, id)) != FALSE;
}

inline int ListSelection(CWnd* page, int id)
{
    return (int)::SendDlgItemMessageA(page->m_hWnd, id, CB_GETCURSEL, 0, 0);
}

// A copy of pic of its own size.
inline std::unique_ptr<CPicture> CopyOf(const CPicture& pic)
{
    std::unique_ptr<CPicture> copy(new CPicture(pic.m_nWidth, pic.m_nHeight));
    copy->CopyPixels(pic);
    return copy;
}

// pic turned through the library as the resize page turns it.
inline void TurnDirectly(CPicture& pic, int hundredths, unsigned int flags)
{
    pic.ToLibraryBitmap();
    g_imageHost.pWorkBitmap->Rotate(hundredths, flags, 0xFFFFFF);
    pic.FromLibraryBitmap();
}
} // namespace toolboxtest
