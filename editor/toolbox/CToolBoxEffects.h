#pragma once
// The toolbox's effects page (index 4): greyscale, negative and the art-media, artistic and
// geometric effects at a strength, with the backup blended back in by a transparency. Every
// change recomputes W from B.
#include "editor/toolbox/CImageFilter.h"
#include "editor/toolbox/CToolBoxPage.h"
#include "framework/CComboBox.h"
#include "framework/CSliderCtrl.h"
#include "framework/CString.h"

class CToolBoxEffects : public CToolBoxPage
{
public:
    enum
    {
        IDD = 384,
        PageIndex = 4,
        KindCount = 5,
        ArtMediaCount = 4,
        ArtisticCount = 9,
        GeometricCount = 8
    };

    CToolBoxEffects();
    virtual ~CToolBoxEffects();

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnSetActive();

    virtual bool ApplyChanges();
    virtual void ResetControls();

    // W recomputed from B with the remembered effect at the strength and transparency, with
    // the wait cursor; then repainted and Apply on.
    void ApplyEffect();

    CImageFilter m_Filter;
    CComboBox m_ArtMediaCombo;
    CComboBox m_ArtisticCombo;
    CComboBox m_GeometricCombo;
    int m_nStrength;
    int m_nTransparency;
    CSliderCtrl m_StrengthSlider;
    CSliderCtrl m_TransparencySlider;
    CString m_sStrength;
    CString m_sTransparency;

protected:
    afx_msg void OnKind(UINT nID);
    afx_msg void OnArtMedia();
    afx_msg void OnArtistic();
    afx_msg void OnGeometric();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    // The list entry remembered for an effect kind (0 for greyscale and negative).
    static int EntryOf(int kind);
    void SelectKind(int kind);
    void OnListChosen(int kind, CComboBox& list, int* memory);
};
