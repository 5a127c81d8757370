#pragma once
// Tools > Preferences: the stored preferences of projects, rendering, zoom and control
// dots. The OpenGL choice stays in the dialog: the caller applies it, since a change
// must make the preview's renderer again.
#include "framework/CDialog.h"
#include "toolkit/controls/COXColorPickerButton.h"
#include "toolkit/controls/COXFlatLookComboBox.h"

class CPreferencesDlg : public CDialog
{
public:
    enum { IDD = 133, TextSection = 4 };

    CPreferencesDlg();
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();

    COXColorPickerButton m_btnDotColor;
    COLORREF m_crDotColor;
    int m_nColorMode;   // 0 different colours, 1 one colour
    int m_nQuality;     // 0 speed, 1 quality
    COXFlatLookComboBox m_cbDotSize;
    BOOL m_bLoadLast;
    BOOL m_bAutoJump;
    BOOL m_bGreenCross;
    BOOL m_bZoomSources;
    BOOL m_bAddMapped;
    BOOL m_bUseOpenGL;

protected:
    afx_msg void OnDifferentColors();
    afx_msg void OnOneColor();
    afx_msg void OnSpeed();
    afx_msg void OnQuality();
    afx_msg void OnUseOpenGL();
    afx_msg void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void SetTexts();
    void ReadPreferences();
    // The speed and quality choices concern the software renderer only.
    void EnableSoftwareChoices(BOOL enable);
};
