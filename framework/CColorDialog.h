// The system's colour picker, run through the modal seam. The sixteen
// custom colours are kept for the whole run of the program.
#pragma once
#include "framework/CDialog.h"
#include <commdlg.h>

class CColorDialog : public CDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    CHOOSECOLORA m_cc;

    CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL);
    virtual ~CColorDialog();

    // IDOK or IDCANCEL.
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; m_cc.Flags |= CC_RGBINIT; }
    static COLORREF* GetSavedCustomColors();
};
