/*
 * Fills a CHOOSECOLORA structure for the system colour picker and runs it modally through
 * UiCommonDialog; every instance shares the static custom colour table, so edits to it outlive the
 * dialog.
 */
#include "framework/CColorDialog.h"
#include "framework/CUiSeam.h"

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

static COLORREF s_clrCustom[16] = {
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF };

COLORREF* CColorDialog::GetSavedCustomColors()
{
    return s_clrCustom;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    ::ZeroMemory(&m_cc, sizeof(m_cc));
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = s_clrCustom;
    m_cc.Flags = dwFlags;
    m_cc.rgbResult = clrInit;
    // Black (0) leaves CC_RGBINIT unset, as the picker starts on black anyway.
    if (clrInit != 0)
        m_cc.Flags |= CC_RGBINIT;
}

CColorDialog::~CColorDialog()
{
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = GetModalOwner();
    return UiCommonDialog(UiChooseColor, &m_cc) ? IDOK : IDCANCEL;
}
