#pragma once
// The overlay dialog's foreground page: the text (its enable, colour, words, font and
// transparency) and the foreground picture (its enable, file, colour key and transparency).
#include "editor/toolbox/COverlayPage.h"
#include "toolkit/controls/COXColorPickerButton.h"

class CSheetFGR : public COverlayPage
{
public:
    enum
    {
        IDD = 227,
        TextSection = 15,
        // The text with its NUL fills the settings' 252 characters.
        TextLimit = 251
    };

    CSheetFGR();
    virtual ~CSheetFGR();

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);

    // Without a foreground picture or a text, that layer is off and its check box disabled.
    void UpdateEnableStates();

    COXColorPickerButton m_TransparentPicker;
    COLORREF m_crTransparent;
    COXColorPickerButton m_TextPicker;
    COLORREF m_crText;
    int m_bText;
    int m_bPicture;
    int m_nPictureTransparency;
    CString m_sPictureTransparency;
    int m_nTextTransparency;
    CString m_sTextTransparency;
    CString m_sFontName;
    CString m_sText;

    afx_msg void OnTextEnable();
    afx_msg void OnPictureEnable();
    afx_msg void OnTransparentColour();
    afx_msg void OnTextColour();
    afx_msg void OnTextChanged();
    afx_msg void OnFont();
    afx_msg void OnOpenPicture();
    afx_msg void OnPictureTransparencyTyped();
    afx_msg void OnTextTransparencyTyped();

protected:
    virtual bool Thumbnail(UINT id, CPicture** picture);
    virtual void OnSliderMoved(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    // An empty text starts the text settings over from the label font at the top left.
    void RestartEmptyText();
};
