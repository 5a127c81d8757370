#pragma once
// The overlay dialog's background page: a colour or a picture, its transparency, and the
// standard or picture mask it is seen through.
#include "editor/toolbox/COverlayPage.h"
#include "framework/CListBox.h"
#include "toolkit/controls/COXColorPickerButton.h"

class CSheetBGR : public COverlayPage
{
public:
    enum
    {
        IDD = 225,
        TextSection = 16,
        StandardMaskCount = 7,
        FirstMaskText = 9
    };

    CSheetBGR();
    virtual ~CSheetBGR();

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);

    COXColorPickerButton m_BackgroundPicker;
    COLORREF m_crBackground;
    int m_bEnable;
    int m_nTransparency;
    CString m_sTransparency;
    CListBox m_MaskList;

    afx_msg void OnEnable();
    afx_msg void OnColourType();
    afx_msg void OnPictureType();
    afx_msg void OnBackgroundColour();
    afx_msg void OnOpenPicture();
    afx_msg void OnTransparencyTyped();
    afx_msg void OnStandardMask();
    afx_msg void OnPictureMask();
    afx_msg void OnMaskSelected();
    afx_msg void OnOpenMask();

protected:
    virtual bool Thumbnail(UINT id, CPicture** picture);
    virtual void OnSliderMoved(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    // The radio buttons, their enable states and the list's from the settings.
    void ShowTypes();
};
