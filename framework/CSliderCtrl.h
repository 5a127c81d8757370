// Trackbar (slider) common control.
#pragma once
#include "framework/CWnd.h"

// Drives a trackbar window by turning each call into a TBM_ message sent to m_hWnd. Position,
// range and ticks live in the control and nothing is cached here, so Create or another way of
// attaching a window must come before the other calls.
class CSliderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() {}
    virtual ~CSliderCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
        { return CWnd::Create(TRACKBAR_CLASSA, NULL, dwStyle, rect, pParentWnd, nID); }

    int GetPos() const { return (int)::SendMessageA(m_hWnd, TBM_GETPOS, 0, 0); }
    // TRUE makes the control redraw; a position outside the range is brought to the nearest end.
    void SetPos(int nPos) { ::SendMessageA(m_hWnd, TBM_SETPOS, TRUE, nPos); }
    int GetRangeMin() const { return (int)::SendMessageA(m_hWnd, TBM_GETRANGEMIN, 0, 0); }
    int GetRangeMax() const { return (int)::SendMessageA(m_hWnd, TBM_GETRANGEMAX, 0, 0); }
    void GetRange(int& nMin, int& nMax) const { nMin = GetRangeMin(); nMax = GetRangeMax(); }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { ::SendMessageA(m_hWnd, TBM_SETRANGEMIN, bRedraw, nMin); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { ::SendMessageA(m_hWnd, TBM_SETRANGEMAX, bRedraw, nMax); }
    // Both ends at once; unlike TBM_SETRANGE this keeps 32-bit ends.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE)
        { SetRangeMin(nMin, FALSE); SetRangeMax(nMax, bRedraw); }
    int GetLineSize() const { return (int)::SendMessageA(m_hWnd, TBM_GETLINESIZE, 0, 0); }
    // Returns the previous line size, as SetPageSize does for the page.
    int SetLineSize(int nSize) { return (int)::SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, nSize); }
    int GetPageSize() const { return (int)::SendMessageA(m_hWnd, TBM_GETPAGESIZE, 0, 0); }
    int SetPageSize(int nSize) { return (int)::SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, nSize); }
    void ClearTics(BOOL bRedraw = FALSE) { ::SendMessageA(m_hWnd, TBM_CLEARTICS, bRedraw, 0); }
    BOOL SetTic(int nTic) { return (BOOL)::SendMessageA(m_hWnd, TBM_SETTIC, 0, nTic); }
    // Takes effect only with the TBS_AUTOTICKS style; 5 puts a tick at every fifth position.
    void SetTicFreq(int nFreq) { ::SendMessageA(m_hWnd, TBM_SETTICFREQ, nFreq, 0); }
    UINT GetNumTics() const { return (UINT)::SendMessageA(m_hWnd, TBM_GETNUMTICS, 0, 0); }
    // The index is zero-based and leaves out the ticks at the two ends, which GetNumTics does
    // count. Gives -1 when there is no such tick.
    int GetTic(int nTic) const { return (int)::SendMessageA(m_hWnd, TBM_GETTIC, nTic, 0); }
    void GetChannelRect(LPRECT lprc) const { ::SendMessageA(m_hWnd, TBM_GETCHANNELRECT, 0, (LPARAM)lprc); }
    void GetThumbRect(LPRECT lprc) const { ::SendMessageA(m_hWnd, TBM_GETTHUMBRECT, 0, (LPARAM)lprc); }
    // The start is set without redrawing and the end with it, so the control repaints once with
    // both values in place.
    void SetSelection(int nMin, int nMax)
        { ::SendMessageA(m_hWnd, TBM_SETSELSTART, FALSE, nMin); ::SendMessageA(m_hWnd, TBM_SETSELEND, TRUE, nMax); }
    void ClearSel(BOOL bRedraw = FALSE) { ::SendMessageA(m_hWnd, TBM_CLEARSEL, bRedraw, 0); }
};
