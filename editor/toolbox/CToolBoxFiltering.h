#pragma once
// The toolbox's filtering page (index 3): one of five library filters (the blur in one of
// four kinds) at a strength; every change recomputes W from B.
#include "editor/toolbox/CToolBoxPage.h"
#include "framework/CComboBox.h"
#include "framework/CSliderCtrl.h"
#include "framework/CString.h"

class CToolBoxFiltering : public CToolBoxPage
{
public:
    enum
    {
        IDD = 382,
        PageIndex = 3,
        FilterCount = 5,
        BlurCount = 4
    };

    CToolBoxFiltering();
    virtual ~CToolBoxFiltering();

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnSetActive();

    virtual bool ApplyChanges();
    virtual void ResetControls();

    // W recomputed from B with the remembered filter and blur at the strength, with the wait
    // cursor; then repainted.
    void ApplyFilter();

    CComboBox m_BlurCombo;
    int m_nStrength;
    CSliderCtrl m_StrengthSlider;
    CString m_sStrength;

protected:
    afx_msg void OnFilterKind(UINT nID);
    afx_msg void OnBlurKind();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()
};
