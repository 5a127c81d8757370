// One page of a property sheet: a dialog that the sheet creates the first
// time the page is shown, and tells when it becomes active or inactive.
#pragma once
#include "framework/CDialog.h"
#include "framework/CString.h"

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // The record the sheet builds the page from; an in-memory template may
    // be given through PSP_DLGINDIRECT and pResource before the sheet is made.
    PROPSHEETPAGEA m_psp;

    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption = 0);
    virtual ~CPropertyPage();
    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCSTR lpszTemplateName, UINT nIDCaption = 0);

    // The page becomes active (FALSE keeps it from showing); the default
    // transfers the members to the controls, except on the first showing,
    // which OnInitDialog already did.
    virtual BOOL OnSetActive();
    // The page is left (FALSE keeps it): the default reads the controls.
    virtual BOOL OnKillActive();
    // Apply and Cancel of a sheet that shows those buttons.
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    // Enter and Escape inside a page belong to the dialog around the sheet,
    // so these end nothing.
    virtual void OnOK();
    virtual void OnCancel();

    // Tells the sheet whether the page has unapplied changes.
    void SetModified(BOOL bChanged = TRUE);

    virtual BOOL PreTranslateMessage(MSG* pMsg);

protected:
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    BOOL m_bFirstSetActive;
    CString m_strCaption;

private:
    void CommonConstruct(LPCSTR lpszTemplateName, UINT nIDCaption);
};
