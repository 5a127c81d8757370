// The system's font picker, run through the modal seam.
#pragma once
#include "framework/CDialog.h"
#include "framework/CString.h"
#include <commdlg.h>

class CDC;

class CFontDialog : public CDialog
{
    DECLARE_DYNAMIC(CFontDialog)
public:
    CHOOSEFONTA m_cf;
    LOGFONTA m_lf;   // the chosen font

    // lplfInitial given: the dialog starts from that font.
    CFontDialog(LPLOGFONTA lplfInitial = NULL, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                CDC* pdcPrinter = NULL, CWnd* pParentWnd = NULL);
    virtual ~CFontDialog();

    // IDOK or IDCANCEL.
    virtual INT_PTR DoModal();

    void GetCurrentFont(LPLOGFONTA lplf) const { if (lplf != NULL) *lplf = m_lf; }
    CString GetFaceName() const { return CString(m_lf.lfFaceName); }
    CString GetStyleName() const { return CString(m_szStyleName); }
    int GetSize() const { return m_cf.iPointSize; }   // tenths of a point
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return (int)m_lf.lfWeight; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsBold() const { return m_lf.lfWeight == FW_BOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }

private:
    char m_szStyleName[64];
};
