// The system's print and print-setup dialogs, run through the modal seam,
// and the default printer. The device-mode and device-names handles and a
// printer context made here belong to the caller, who frees them.
#pragma once
#include "framework/CDialog.h"
#include "framework/CString.h"
#include <commdlg.h>

class CPrintDialog : public CDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    PRINTDLGA m_pd;

    // bPrintSetupOnly: the print-setup dialog; otherwise the print dialog,
    // which also makes the printer context.
    CPrintDialog(BOOL bPrintSetupOnly,
                 DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                 PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                 CWnd* pParentWnd = NULL);
    virtual ~CPrintDialog();

    // IDOK or IDCANCEL.
    virtual INT_PTR DoModal();
    // The default printer's settings without showing anything; FALSE when
    // there is no printer.
    BOOL GetDefaults();
    // A context for the chosen printer (kept in m_pd.hDC), or NULL.
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }

    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    int GetCopies() const;

private:
    CString GetDevNamesString(int nWhich) const;
};
