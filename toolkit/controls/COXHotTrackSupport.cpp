/*
 * Relates windows to one another and paints a flat border, scroll bars and thumbs around controls.
 * DrawFlatFrame is the main path: it draws the bars through DrawFlatScrollBars, clips them out,
 * paints the border and finally redraws an attached up-down control, which FindUpDownBuddy locates
 * by class name, buddy handle and alignment style. CalcFlatThumb is pure arithmetic and needs no
 * window. Nothing is kept between calls except the pens, which the caller passes in.
 */
#include "toolkit/controls/COXHotTrackSupport.h"
#include "framework/CDC.h"
#include "framework/CWindowDC.h"
#include "framework/CWnd.h"
#include "toolkit/skins/COXToolkitSeam.h"

namespace {

// Owner and parent chains are short; this bounds a chain that loops.
const int MaxFamilyDepth = 256;

void DrawBox(CDC* pDC, CRect rc)
{
    pDC->Draw3dRect(&rc, OXSysColor(COLOR_BTNHIGHLIGHT), OXSysColor(COLOR_BTNSHADOW));
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(&rc, OXSysColor(COLOR_BTNFACE), OXSysColor(COLOR_BTNFACE));
}

// One flat bar: two arrow boxes and the thumb; bVert picks the direction.
void DrawFlatBar(HWND hWnd, CDC* pDC, CRect rcBar, BOOL bVert)
{
    int nLength = bVert ? rcBar.Height() : rcBar.Width();
    int nBox = bVert ? ::GetSystemMetrics(SM_CYVSCROLL) : ::GetSystemMetrics(SM_CXHSCROLL);
    // Two boxes that do not fit share the length: with a box of 17 and a length of 20, nBox
    // becomes 10 and the track 0, so CalcFlatThumb refuses and no thumb is drawn.
    if (2 * nBox > nLength)
        nBox = nLength / 2;
    CRect rcFirst = rcBar, rcSecond = rcBar;
    if (bVert)
    {
        rcFirst.bottom = rcFirst.top + nBox;
        rcSecond.top = rcSecond.bottom - nBox;
    }
    else
    {
        rcFirst.right = rcFirst.left + nBox;
        rcSecond.left = rcSecond.right - nBox;
    }
    DrawBox(pDC, rcFirst);
    DrawBox(pDC, rcSecond);
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (!::GetScrollInfo(hWnd, bVert ? SB_VERT : SB_HORZ, &si))
    {
        // Windows that keep their own scroll state are asked by message. An answer that leaves the
        // zeroed fields alone gives a page of 0, hence no thumb.
        si.fMask = SIF_ALL;
        ::SendMessageA(hWnd, SBM_GETSCROLLINFO, 0, (LPARAM)&si);
    }
    int nOffset = 0, nThumb = 0;
    if (!COXHotTrackSupport::CalcFlatThumb(nLength - 2 * nBox, si, &nOffset, &nThumb))
        return;
    CRect rcThumb = rcBar;
    if (bVert)
    {
        rcThumb.top = rcBar.top + nBox + nOffset;
        rcThumb.bottom = rcThumb.top + nThumb;
    }
    else
    {
        rcThumb.left = rcBar.left + nBox + nOffset;
        rcThumb.right = rcThumb.left + nThumb;
    }
    DrawBox(pDC, rcThumb);
}

}  // namespace

// The struct owns the pen handles, so pass it by reference as DrawFlatFrame does; two copies would
// delete the same handles.
OXFlatPens::~OXFlatPens()
{
    HPEN pens[4] = {hHighlight, hShadow, hFace, hDarkShadow};
    for (int i = 0; i < 4; i++)
        if (pens[i] != NULL)
            ::DeleteObject(pens[i]);
}

// hHighlight stands for the whole set: once it is non-NULL, further calls keep the existing pens,
// even after a change of system colours.
void OXFlatPens::CreateOnce()
{
    if (hHighlight != NULL)
        return;
    hHighlight = ::CreatePen(PS_SOLID, 1, OXSysColor(COLOR_BTNHIGHLIGHT));
    hShadow = ::CreatePen(PS_SOLID, 1, OXSysColor(COLOR_BTNSHADOW));
    hFace = ::CreatePen(PS_SOLID, 1, OXSysColor(COLOR_BTNFACE));
    hDarkShadow = ::CreatePen(PS_SOLID, 1, OXSysColor(COLOR_3DDKSHADOW));
}

// Climbs from hCandidate until it meets hControl or runs out of windows. A NULL candidate gives
// FALSE, also when hControl is NULL, and an hControl not met within MaxFamilyDepth steps counts as
// unrelated.
BOOL COXHotTrackSupport::IsChildOrSelf(HWND hControl, HWND hCandidate)
{
    HWND hWnd = hCandidate;
    for (int nDepth = 0; hWnd != NULL && nDepth < MaxFamilyDepth; nDepth++)
    {
        if (hWnd == hControl)
            return TRUE;
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL)
            hWnd = pWnd->GetOwner()->GetSafeHwnd();
        else if (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)
            hWnd = ::GetParent(hWnd);
        else
            hWnd = ::GetWindow(hWnd, GW_OWNER);
    }
    return FALSE;
}

BOOL COXHotTrackSupport::HasClassName(HWND hWnd, LPCSTR lpszClass)
{
    char szClass[257];
    if (hWnd == NULL || ::GetClassNameA(hWnd, szClass, 256) == 0)
        return FALSE;
    return lstrcmpiA(szClass, lpszClass) == 0;
}

BOOL COXHotTrackSupport::IsUpDownWindow(HWND hWnd)
{
    return HasClassName(hWnd, "msctls_updown32");
}

BOOL COXHotTrackSupport::IsEditWindow(HWND hWnd)
{
    return HasClassName(hWnd, "Edit");
}

HWND COXHotTrackSupport::FindUpDownBuddy(HWND hEdit)
{
    if (!IsEditWindow(hEdit))
        return NULL;
    HWND hParent = ::GetParent(hEdit);
    if (hParent == NULL)
        return NULL;
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        if (!IsUpDownWindow(h) || CWnd::FromHandlePermanent(h) == NULL)
            continue;
        if ((HWND)::SendMessageA(h, UDM_GETBUDDY, 0, 0) != hEdit)
            continue;
        // Only an up-down aligned to an edge of its buddy counts; without either style the search
        // goes on.
        if (::GetWindowLongA(h, GWL_STYLE) & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))
            return h;
    }
    return NULL;
}

// Takes the positions as 0 to nMax and leaves the outputs untouched on FALSE. With nTrack 100,
// nMax 99, nPage 20 and nPos 40 the length is 20 * 100 / 100 = 20 and the offset 80 * 40 / 80 =
// 40; position 80 gives offset 80, so the thumb then ends exactly at 100.
BOOL COXHotTrackSupport::CalcFlatThumb(int nTrack, const SCROLLINFO& si, int* pOffset, int* pLength)
{
    // Signed: a range of nothing (or a negative one) has no thumb to place.
    int nMax = si.nMax, nPage = (int)si.nPage;
    if (nPage <= 0 || nMax < 1 || nPage > nMax || nTrack < 8 || nMax - nPage + 1 <= 0)
        return FALSE;
    int nLength = (int)(((double)nPage * nTrack) / (nMax + 1) + 0.5);
    // A page of 1 in a range up to 999 rounds to 0 pixels on a track of 100, so 8 is the floor;
    // the check above ensures that the track can hold it.
    if (nLength < 8)
        nLength = 8;
    int nOffset = (int)(((double)(nTrack - nLength) * si.nPos) / (nMax - nPage + 1) + 0.5);
    if (nOffset + nLength > nTrack)
        nOffset = nTrack - nLength;
    if (nOffset < 0)
        nOffset = 0;
    *pOffset = nOffset;
    *pLength = nLength;
    return TRUE;
}

// rcClient is in window coordinates; the bars are the strips directly below and to the right of
// it.
void COXHotTrackSupport::DrawFlatScrollBars(HWND hWnd, CDC* pDC, const RECT& rcClient)
{
    DWORD dwStyle = (DWORD)::GetWindowLongA(hWnd, GWL_STYLE);
    if (dwStyle & WS_HSCROLL)
        DrawFlatBar(hWnd, pDC,
                    CRect(rcClient.left, rcClient.bottom, rcClient.right,
                          rcClient.bottom + ::GetSystemMetrics(SM_CYHSCROLL)),
                    FALSE);
    if (dwStyle & WS_VSCROLL)
        DrawFlatBar(hWnd, pDC,
                    CRect(rcClient.right, rcClient.top, rcClient.right + ::GetSystemMetrics(SM_CXVSCROLL),
                          rcClient.bottom),
                    TRUE);
}

void COXHotTrackSupport::RedrawBuddy(HWND hWnd)
{
    HWND hBuddy = FindUpDownBuddy(hWnd);
    if (hBuddy != NULL)
        ::RedrawWindow(hBuddy, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void COXHotTrackSupport::DrawFlatFrame(HWND hWnd, BOOL bHot, OXFlatPens& pens)
{
    pens.CreateOnce();
    CRect rcWindow, rcClient;
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    ::ClientToScreen(hWnd, (LPPOINT)&rcClient.left);
    ::ClientToScreen(hWnd, (LPPOINT)&rcClient.right);
    if (rcClient == rcWindow)
        return;
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    CRect rcFrame(0, 0, rcWindow.Width(), rcWindow.Height());
    BOOL bEnabled = ::IsWindowEnabled(hWnd);
    DWORD dwStyle = (DWORD)::GetWindowLongA(hWnd, GWL_STYLE);
    CWindowDC dc(hWnd);
    HDC hDC = dc.GetSafeHdc();
    if (hDC == NULL)
        return;
    // Must run before the exclusions below, which cut the bar strips out of the clip region. For a
    // hot control the bars are left as they are.
    if (!bHot)
        DrawFlatScrollBars(hWnd, &dc, rcClient);
    ::ExcludeClipRect(hDC, rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);
    if (dwStyle & WS_HSCROLL)
        ::ExcludeClipRect(hDC, rcClient.left, rcClient.bottom, rcClient.right,
                          rcClient.bottom + ::GetSystemMetrics(SM_CYHSCROLL));
    if (dwStyle & WS_VSCROLL)
        ::ExcludeClipRect(hDC, rcClient.right, rcClient.top, rcClient.right + ::GetSystemMetrics(SM_CXVSCROLL),
                          rcClient.bottom);
    HWND hBuddy = FindUpDownBuddy(hWnd);
    if (hBuddy != NULL)
    {
        CRect rcBuddy;
        ::GetWindowRect(hBuddy, &rcBuddy);
        rcBuddy.OffsetRect(-rcWindow.left, -rcWindow.top);
        CRect rcOverlap;
        if (rcOverlap.IntersectRect(&rcBuddy, &rcFrame))
            ::ExcludeClipRect(hDC, rcOverlap.left, rcOverlap.top, rcOverlap.right, rcOverlap.bottom);
    }
    CRect rc = rcFrame;
    if (bHot && bEnabled)
    {
        dc.Draw3dRect(&rc, OXSysColor(COLOR_BTNSHADOW), OXSysColor(COLOR_BTNHIGHLIGHT));
        rc.DeflateRect(1, 1);
        dc.Draw3dRect(&rc, OXSysColor(COLOR_3DDKSHADOW), OXSysColor(COLOR_BTNFACE));
    }
    else
    {
        // Rectangle also fills with the DC's current brush; the exclusions above keep the client
        // area, the bars and the buddy from being overpainted.
        HGDIOBJ hOldPen = ::SelectObject(hDC, bEnabled ? pens.hHighlight : pens.hShadow);
        ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
        rc.DeflateRect(1, 1);
        ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
        ::SelectObject(hDC, hOldPen);
    }
    ::SelectClipRgn(hDC, NULL);
    // The clipping is gone here, so the null brush is what keeps the inside intact. The disabled
    // frame ends as a highlight outline around a shadow one.
    if (!bEnabled)
    {
        HGDIOBJ hOldPen = ::SelectObject(hDC, pens.hHighlight);
        HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(hDC, rcFrame.left, rcFrame.top, rcFrame.right, rcFrame.bottom);
        ::SelectObject(hDC, hOldBrush);
        ::SelectObject(hDC, hOldPen);
    }
    if (hBuddy != NULL)
        ::RedrawWindow(hBuddy, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}
