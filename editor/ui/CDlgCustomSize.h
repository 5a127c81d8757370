#pragma once
// Size > Change Custom Size: width and height of the stored custom animation size,
// optionally kept at the aspect ratio of the animation size at the time it opens.
#include "framework/CDialog.h"

class CDlgCustomSize : public CDialog
{
public:
    enum { IDD = 209, TextSection = 5, MinSide = 1, MaxSide = 1280 };

    CDlgCustomSize();
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();

    // trunc(value * ratio), kept inside 0..MaxSide so no value overflows.
    static int ScaledSide(int value, double ratio);
    // One side over the other of a size; a side below 1 counts as 1.
    static double SideRatio(int numerator, int denominator);
    static int ClampSide(int value);
    // The typed side and the side that follows it at otherPerTyped (typedPerOther its
    // inverse), neither over MaxSide: a side over the limit brings the other down with it.
    static void KeptAspect(int typed, double otherPerTyped, double typedPerOther, int* typedSide, int* otherSide);

    BOOL m_bKeepAspect;
    int m_nHeight;
    int m_nWidth;
    double m_fWidthPerHeight;
    double m_fHeightPerWidth;

protected:
    afx_msg void OnWidthChange();
    afx_msg void OnHeightChange();
    DECLARE_MESSAGE_MAP()

private:
    // Reads the box and one side without complaint: a field being typed may be empty.
    bool ReadSide(UINT control, int* value);
};
