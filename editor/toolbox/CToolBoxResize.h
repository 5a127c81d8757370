#pragma once
// The toolbox's resize page (index 0): flips, a new size, a rotation and the crop rectangle
// that lives in the preview. The preview is rebuilt from B on every change, so a change
// never stacks on an earlier uncommitted one; Apply commits it.
#include "editor/toolbox/CToolBoxPage.h"
#include "framework/CSliderCtrl.h"
#include "framework/CString.h"

class CToolBoxResize : public CToolBoxPage
{
public:
    enum
    {
        IDD = 380,
        PageIndex = 0
    };

    // What rebuilding the preview came to.
    enum PreviewResult
    {
        PreviewShown = 0,
        // The turned picture would exceed the largest side; W is left as B with the flips.
        PreviewTooLarge = 1,
        // The turned picture would make the project larger than both programs open; W as above.
        PreviewOverLimit = 2,
        // The turn could not be had for want of memory; W as above, or without pixels when
        // its new size could not be made.
        PreviewNoMemory = 3
    };

    CToolBoxResize();
    virtual ~CToolBoxResize();

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnSetActive();
    // Leaving drops whatever the fields hold, so they are not validated.
    virtual BOOL OnKillActive();

    // A new size that would make the project larger than both programs open, or that cannot
    // be had for want of memory, is refused with the out-of-memory message and changes nothing.
    virtual bool ApplyChanges();
    virtual void ResetControls();
    // Leaving drops an uncommitted preview: W back from B, crop rectangle unset.
    virtual void OnLeavePage();

    // The size text: the document picture's size and width x height; Apply on when that
    // differs from W's size.
    void SetSizeFields(int width, int height);
    // W from B, the checked flips, then the rotation (with the extent flag given).
    PreviewResult BuildPreview(int rotation, bool toExtent);

    double m_dWidthPerHeight;
    double m_dHeightPerWidth;
    int m_nRotation;
    CString m_sSizeInfo;
    int m_bKeepAspect;
    int m_bFlipVertical;
    int m_bFlipHorizontal;
    int m_nNewHeight;
    int m_nNewWidth;
    int m_bCropBlend;
    CString m_sRotation;
    CSliderCtrl m_RotationSlider;
    int m_bResizeToExtent;

protected:
    afx_msg void OnKeepAspect();
    afx_msg void OnFlip();
    afx_msg void OnCropBlend();
    afx_msg void OnResizeToExtent();
    afx_msg void OnWidthChanged();
    afx_msg void OnHeightChanged();
    afx_msg void OnRotationChanged();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    void SetTexts();
    void SetupCropBlend();
    // The size fields and the keep-aspect ratios from W's size.
    void TakeSizeFromWorking();
    // Rotation 0 with its text and slider; the flips cleared, since their effect is
    // either committed or dropped whenever the rotation returns to 0.
    void ResetRotation();
    // Members to controls without the page reacting to its own text changes.
    void Transfer();
    // W cut to the crop rectangle and scaled to the fields; false, after the out-of-memory
    // message, when either could not be had.
    bool ResizeWorking();
    void ReadChecks();
    int ReadField(int id) const;
    // The preview rebuilt for the current flips and rotation; a turn that would grow past the
    // largest side is refused and the previous one shown again.
    void Rotate();
    // A size field was typed in: the other side follows when the aspect ratio is kept.
    void OnSizeTyped(bool widthTyped);
    void AfterSizeTyped();
    // Both size fields hold a side Apply can use; otherwise Apply would do nothing.
    bool SizeFieldsUsable() const;
    void EnableApplyButton(bool enable);

    // The rotation and extent flag the preview shows.
    int m_nShownRotation;
    int m_bShownExtent;
    bool m_bTransferring;
};
