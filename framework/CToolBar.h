// A toolbar control bar over the toolbar common control: buttons loaded
// from an RT_TOOLBAR resource and its bitmap, laid out in rows that wrap to
// the room the frame gives, enabled and checked at idle by the update rules
// of the owner frame. Child controls may stand on separators.
#pragma once
#include "framework/CControlBar.h"
#include "framework/CString.h"

class CToolBarCtrl;

// Button styles of GetButtonInfo/SetButtonInfo: the control's style in the
// low word, its state in the high word with the enabled bit inverted.
#define TBBS_BUTTON         MAKELONG(TBSTYLE_BUTTON, 0)
#define TBBS_SEPARATOR      MAKELONG(TBSTYLE_SEP, 0)
#define TBBS_CHECKBOX       MAKELONG(TBSTYLE_CHECK, 0)
#define TBBS_GROUP          MAKELONG(TBSTYLE_GROUP, 0)
#define TBBS_CHECKGROUP     (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_DROPDOWN       MAKELONG(TBSTYLE_DROPDOWN, 0)
#define TBBS_AUTOSIZE       MAKELONG(TBSTYLE_AUTOSIZE, 0)
#define TBBS_NOPREFIX       MAKELONG(TBSTYLE_NOPREFIX, 0)
#define TBBS_CHECKED        MAKELONG(0, TBSTATE_CHECKED)
#define TBBS_PRESSED        MAKELONG(0, TBSTATE_PRESSED)
#define TBBS_DISABLED       MAKELONG(0, TBSTATE_ENABLED)
#define TBBS_INDETERMINATE  MAKELONG(0, TBSTATE_INDETERMINATE)
#define TBBS_HIDDEN         MAKELONG(0, TBSTATE_HIDDEN)
#define TBBS_WRAPPED        MAKELONG(0, TBSTATE_WRAP)
#define TBBS_ELLIPSES       MAKELONG(0, TBSTATE_ELLIPSES)
#define TBBS_MARKED         MAKELONG(0, TBSTATE_MARKED)

#ifndef RT_TOOLBAR
#define RT_TOOLBAR MAKEINTRESOURCE(241)
#endif

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    virtual ~CToolBar();

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);

    // Buttons and bitmap from the RT_TOOLBAR resource and the bitmap of the
    // same name. FALSE when either is missing or malformed.
    BOOL LoadToolBar(LPCSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCEA(nIDResource)); }
    // Reads an RT_TOOLBAR resource (words with version 1, or double words
    // without one): the image size and the ids; -1 when malformed or longer
    // than nMaxIDs.
    static int ParseToolBarResource(const void* pData, DWORD cbData, SIZE* pSizeImage, UINT* pIDs, int nMaxIDs);
    // The images of a strip side by side, each of the image size, on the transparent
    // colour 0xC0C0C0 (light grey) whatever the system's button face is. SetBitmap takes the
    // bitmap over when it succeeds.
    enum { TRANSPARENT_COLOR = 0xC0C0C0 };
    BOOL LoadBitmap(LPCSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }
    BOOL SetBitmap(HBITMAP hbmImageWell);
    // Replaces the buttons: ids in order, 0 for a separator; NULL makes
    // nIDCount separators to be set with SetButtonInfo.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    void SetHeight(int cyHeight);
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    BOOL SetButtonText(int nIndex, LPCSTR lpszText);
    CString GetButtonText(int nIndex) const;
    void GetButtonText(int nIndex, CString& rString) const;
    CToolBarCtrl& GetToolBarCtrl() const { return *(CToolBarCtrl*)this; }

    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);

protected:
    CSize m_sizeButton;
    CSize m_sizeImage;
    HIMAGELIST m_hImageWell;     // owned: the images, masked by the transparent colour
    BOOL m_bDelayedButtonLayout; // buttons changed: lay the frame out at idle

    // Reads every button into a block the caller frees; NULL when none.
    TBBUTTON* GetButtonsCopy(int* pnCount) const;
    // Writes a button back when it differs (delete and insert).
    void SetButtonRaw(int nIndex, const TBBUTTON* pButton);
    // The room a button takes in a row.
    virtual int ButtonWidth(const TBBUTTON* pData, int nIndex) const;
    virtual CSize CalcLayout(DWORD dwMode, int nLength = -1);
    virtual CSize CalcSize(TBBUTTON* pData, int nCount);
    virtual int WrapToolBar(TBBUTTON* pData, int nCount, int nWidth);
    virtual void SizeToolBar(TBBUTTON* pData, int nCount, int nLength, BOOL bVert = FALSE);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
