// A property sheet made without its own modal loop: a pop-up window, or a
// child of a dialog (style WS_CHILD), where it shows only its tabs and pages
// and leaves OK, Cancel, Apply and Help to the dialog around it. Pages are
// created when first shown.
#pragma once
#include "framework/CWnd.h"
#include "framework/CString.h"
#include "framework/CPtrArray.h"

class CPropertyPage;
class CTabCtrl;

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    PROPSHEETHEADERA m_psh;

    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    virtual ~CPropertySheet();
    void Construct(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    void Construct(LPCSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    // dwStyle -1: a pop-up with caption and system menu. With WS_CHILD the
    // sheet sits inside pParentWnd (its template keeps its font).
    virtual BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);

    // Pages added after creation are added to the live sheet too.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    // Before creation: the page that will be shown first.
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    CTabCtrl* GetTabControl() const;
    void SetTitle(LPCSTR lpszText, UINT nStyle = 0);

    virtual BOOL PreTranslateMessage(MSG* pMsg);

    CWnd* m_pParentWnd;

protected:
    CPtrArray m_pages;
    CString m_strCaption;
    DWORD m_dwCreateStyle;
    DWORD m_dwCreateExStyle;

private:
    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    void HideOwnButtons();
    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);
};
