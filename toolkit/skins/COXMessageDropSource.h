// A drop source that asks its owner window through messages, with an
// OXDROPSOURCEINFO in lParam; a message the owner does not answer (reply
// 0) leaves the framework's behaviour.
#pragma once
#include "framework/COleDropSource.h"

const UINT WM_OX_GIVEFEEDBACK = 0x80B3;
const UINT WM_OX_BEGINDRAG = 0x80B4;
const UINT WM_OX_QUERYCONTINUEDRAG = 0x80B5;

struct OXDROPSOURCEINFO
{
    CWnd* pWnd;              // the window of OnBeginDrag
    DWORD dwKeyState;
    BOOL bEscapePressed;
    DROPEFFECT dropEffect;   // of GiveFeedback
    LONG nResult;            // written by the owner: an SCODE, or a BOOL for WM_OX_BEGINDRAG
};

class COXMessageDropSource : public COleDropSource
{
    DECLARE_DYNAMIC(COXMessageDropSource)
public:
    COXMessageDropSource();

    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetOwner() const { return m_pOwner; }

    virtual BOOL OnBeginDrag(CWnd* pWnd);
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);

protected:
    CWnd* m_pOwner;

private:
    // The owner's reply (0 without an owner window); info holds its result.
    LRESULT AskOwner(UINT nMessage, OXDROPSOURCEINFO& info);
};
