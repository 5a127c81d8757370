#pragma once
// The notice shown when the preview cannot use OpenGL; its check box turns the
// notice off for good.
#include "framework/CDialog.h"

class CRenderingSpeed : public CDialog
{
public:
    enum { IDD = 278 };

    CRenderingSpeed();
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);

    BOOL m_bDontShow;

protected:
    afx_msg void OnDontShow();
    DECLARE_MESSAGE_MAP()
};
