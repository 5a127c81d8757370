#pragma once
// The toolbox's tuning page (index 2): contrast, brightness, saturation and eight tone
// controls on eleven sliders. Every move recomputes W from B with all eleven values.
#include "editor/toolbox/CToolBoxPage.h"
#include "editor/toolbox/ToolboxComputations.h"
#include "framework/CSliderCtrl.h"
#include "framework/CString.h"

class CToolBoxTuning : public CToolBoxPage
{
public:
    enum
    {
        IDD = 381,
        PageIndex = 2,
        ControlCount = 11
    };

    CToolBoxTuning();
    virtual ~CToolBoxTuning();

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnSetActive();

    virtual bool ApplyChanges();
    virtual void ResetControls();

    // The eleven values as the tuning computation takes them.
    TuningValues Values() const;
    // W recomputed from B with the current values, with the wait cursor; then repainted.
    void ApplyTuning();

    int m_nContrast;
    int m_nBrightness;
    int m_nSaturation;
    int m_nHighlight;
    int m_nShadow;
    int m_nLight;
    int m_nGlow;
    int m_nSunlight;
    int m_nRed;
    int m_nGreen;
    int m_nBlue;
    CSliderCtrl m_ContrastSlider;
    CSliderCtrl m_BrightnessSlider;
    CSliderCtrl m_SaturationSlider;
    CSliderCtrl m_HighlightSlider;
    CSliderCtrl m_ShadowSlider;
    CSliderCtrl m_LightSlider;
    CSliderCtrl m_GlowSlider;
    CSliderCtrl m_SunlightSlider;
    CSliderCtrl m_RedSlider;
    CSliderCtrl m_GreenSlider;
    CSliderCtrl m_BlueSlider;
    CString m_sContrast;
    CString m_sBrightness;
    CString m_sSaturation;
    CString m_sHighlight;
    CString m_sShadow;
    CString m_sLight;
    CString m_sGlow;
    CString m_sSunlight;
    CString m_sRed;
    CString m_sGreen;
    CString m_sBlue;

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    // One slider row: its value, slider and text members, control ids and lowest value.
    struct Row
    {
        int CToolBoxTuning::*value;
        CSliderCtrl CToolBoxTuning::*slider;
        CString CToolBoxTuning::*text;
        UINT sliderId;
        UINT textId;
        int lowest;
    };
    static const Row s_Rows[ControlCount];
};
