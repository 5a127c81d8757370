// Dialog box from a dialog template: modal through DoModal (which goes
// through the modal seam, so tests decide how a modal dialog ends) or
// modeless through Create. Values move between members and controls with
// UpdateData, which runs the class's DoDataExchange.
#pragma once
#include "framework/CWnd.h"

class CDataExchange;

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    virtual ~CDialog();

    // Modeless.
    virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL);

    // Modal. An in-memory template replaces the resource when given.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL);
    virtual INT_PTR DoModal();
    // The real modal run: creates the window, runs its message loop until
    // EndDialog, destroys it; the result of EndDialog, or -1 when the
    // window could not be made.
    INT_PTR RunModal();
    void EndDialog(int nResult);
    // TRUE while a modal loop runs for this dialog and EndDialog has not ended it.
    BOOL IsModalLoopRunning() const { return m_bInModalLoop && m_bContinueModal; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // TRUE: controls to members (validating); FALSE: members to controls.
    // FALSE when a value did not pass; the focus is then on its control.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    void NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* pWndCtrl)
        { if (pWndCtrl != NULL) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->m_hWnd, 1); }
    void SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return (DWORD)::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0); }
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

    virtual BOOL PreTranslateMessage(MSG* pMsg);

    LPCSTR m_lpszTemplateName;        // resource name or MAKEINTRESOURCE id
    LPCDLGTEMPLATE m_lpDialogTemplate; // in-memory template, or NULL
    CWnd* m_pParentWnd;
    UINT m_nIDHelp;
    // The dialog's Help button: F1 anywhere in the dialog (its pages too)
    // clicks it. 0: no such button, and F1 goes on to the owner.
    UINT m_nIDHelpButton;

protected:
    // Control notifications that the data exchange itself causes (an edit
    // whose text it sets reports EN_CHANGE) are not passed on: a handler
    // that exchanges data again would otherwise undo what the user typed.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    // Makes the window from a template, this object receiving its messages.
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, HWND hWndParent);
    // The template in force: the in-memory one, else the resource's.
    LPCDLGTEMPLATE LoadTemplate() const;
    // The top-level window that owns a modal dialog made by this object.
    HWND GetModalOwner() const;

    int m_nModalResult;
    BOOL m_bContinueModal;
    BOOL m_bInModalLoop;

    DECLARE_MESSAGE_MAP()

private:
    void CommonConstruct();
    INT_PTR RunModalLoop();
    static INT_PTR RunModalThunk(CDialog* pDialog);
};

// The dialog procedure of framework dialogs and property pages: it starts
// the object's OnInitDialog and leaves every other message to the system.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
