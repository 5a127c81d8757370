/*
 * Runs the system font picker on a CHOOSEFONTA prepared in the constructor, whose pointers lead to
 * the object's own LOGFONTA and style buffer.
 */
#include "framework/CFontDialog.h"
#include "framework/CDC.h"
#include "framework/CUiSeam.h"

IMPLEMENT_DYNAMIC(CFontDialog, CDialog)

CFontDialog::CFontDialog(LPLOGFONTA lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    m_szStyleName[0] = '\0';
    ::ZeroMemory(&m_lf, sizeof(m_lf));
    ::ZeroMemory(&m_cf, sizeof(m_cf));
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.lpLogFont = &m_lf;
    m_cf.lpszStyle = m_szStyleName;
    m_cf.Flags = dwFlags;
    if (lplfInitial != NULL)
    {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter != NULL)
    {
        // The attribute context is preferred because it answers queries about the device. Only the
        // handle is kept, so the printer context must stay alive until DoModal returns.
        m_cf.hDC = pdcPrinter->m_hAttribDC != NULL ? pdcPrinter->m_hAttribDC : pdcPrinter->m_hDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

CFontDialog::~CFontDialog()
{
}

INT_PTR CFontDialog::DoModal()
{
    m_cf.hwndOwner = GetModalOwner();
    return UiCommonDialog(UiChooseFont, &m_cf) ? IDOK : IDCANCEL;
}
