#pragma once
// The overlay dialog's frame page: the picture-frame border's shape, bevel, colours or
// texture, and the sizes of the frame, the passe-partout and the shadow.
#include "editor/toolbox/COverlayPage.h"
#include "toolkit/controls/COXColorPickerButton.h"
#include "toolkit/controls/COXFlatLookComboBox.h"

class CSheetFrame : public COverlayPage
{
public:
    enum
    {
        IDD = 279,
        TextSection = 17,
        ShapeCount = 2,
        FirstShapeText = 11
    };

    CSheetFrame();
    virtual ~CSheetFrame();

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);

    COXColorPickerButton m_FrameBackgroundPicker;
    COLORREF m_crFrameBackground;
    COXColorPickerButton m_FramePicker;
    COLORREF m_crFrame;
    COXColorPickerButton m_PassePartoutPicker;
    COLORREF m_crPassePartout;
    COXFlatLookComboBox m_Shape;
    COXFlatLookComboBox m_PassePartoutSize;
    COXFlatLookComboBox m_ShadowSize;
    COXFlatLookComboBox m_FrameSize;
    int m_bEnable;
    int m_bUseTexture;
    int m_b3DLook;

    afx_msg void OnEnable();
    afx_msg void OnUseTexture();
    afx_msg void On3DLook();
    afx_msg void OnFrameBackgroundColour();
    afx_msg void OnFrameColour();
    afx_msg void OnPassePartoutColour();
    afx_msg void OnShape();
    afx_msg void OnPassePartoutSize();
    afx_msg void OnShadowSize();
    afx_msg void OnFrameSize();
    afx_msg void OnOpenTexture();

protected:
    virtual bool Thumbnail(UINT id, CPicture** picture);
    DECLARE_MESSAGE_MAP()

private:
    // The size table into the list, the stored size snapped to an entry and stored back.
    static void FillSizeList(CComboBox& list, int* size);
    // The selected item's value into the size.
    void SizeSelected(CComboBox& list, int* size);
    // Without a frame texture, use texture is off and its check box disabled.
    void UpdateTextureState();
};
