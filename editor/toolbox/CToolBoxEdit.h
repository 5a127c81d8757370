#pragma once
// The toolbox's edit page: a text stamped onto the picture with the stamp font and colour,
// placed and sized in the preview, and the switch that starts the preview's deform tool.
#include "editor/toolbox/CToolBoxPage.h"
#include "framework/CString.h"
#include "toolkit/controls/COXColorPickerButton.h"

class CToolBoxEdit : public CToolBoxPage
{
public:
    enum
    {
        IDD = 383,
        PageIndex = 1,
        // The stamp text with its NUL; the text field takes one character less.
        StampTextSize = 252,
        StampTextLimit = StampTextSize - 1
    };

    CToolBoxEdit();
    virtual ~CToolBoxEdit();

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);

    // The text drawn into W at the box, then W committed; text and tools off.
    virtual bool ApplyChanges();
    // Drops a deformation not applied; text and tools off.
    virtual void OnLeavePage();

    // The stamp text, bounded, into buffer; false when there is none.
    bool CopyStampText(char* buffer, size_t size) const;
    // The application's stamp colour; a stored "automatic" (-1) names no colour, so only its
    // colour bits count.
    static COLORREF TextColour();

    COXColorPickerButton m_ColorPicker;
    COLORREF m_crText;
    CString m_sFontName;
    CString m_sText;

protected:
    afx_msg void OnTextChanged();
    afx_msg LRESULT OnColorPicked(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFont();
    afx_msg void OnStartDeforming();
    DECLARE_MESSAGE_MAP()

private:
    void StopTools();
};
