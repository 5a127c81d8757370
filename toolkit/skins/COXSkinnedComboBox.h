// A combo box whose surround, edit frame and drop-down button the current
// toolbar skin paints, so that it matches the toolbar it stands on. One
// thread mouse hook, shared by all of them, redraws the combo box the mouse
// enters or leaves.
#pragma once
#include "framework/CComboBox.h"

class COXToolbarSkin;

class COXSkinnedComboBox : public CComboBox
{
    DECLARE_DYNCREATE(COXSkinnedComboBox)
public:
    COXSkinnedComboBox();
    virtual ~COXSkinnedComboBox();

    // The current skin set's toolbar skin, else a private Classic one.
    COXToolbarSkin* GetSkin();
    // The common controls are 6.0 or later: their edit field is wider.
    BOOL IsNewComctl() const { return m_bNewComctl; }

    // The skinned combo box a window belongs to (itself or its edit
    // field), among the windows the framework created; else NULL.
    static COXSkinnedComboBox* FromChildHandle(HWND hWnd);
    static HHOOK GetMouseHook() { return s_hMouseHook; }
    static LRESULT CALLBACK ComboMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

protected:
    COXToolbarSkin* m_pPrivateSkin;
    BOOL m_bNewComctl;

    // One hook for the thread while any skinned combo box window lives.
    static HHOOK s_hMouseHook;
    static int s_nHookUsers;
    static HWND s_hWndLastMouse;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnStateChange();

    DECLARE_MESSAGE_MAP()
};
