// The window tests and flat painting shared by every hot-track control:
// family tests through owners and parents, the up-down buddy of an edit,
// the flat non-client frame and the flat scroll bars with their thumb.
#pragma once
#include "framework/AfxDefs.h"

class CDC;

// Four 1-pixel pens in the system colours of their first use.
struct OXFlatPens
{
    HPEN hHighlight;
    HPEN hShadow;
    HPEN hFace;
    HPEN hDarkShadow;

    OXFlatPens() : hHighlight(NULL), hShadow(NULL), hFace(NULL), hDarkShadow(NULL) {}
    ~OXFlatPens();
    void CreateOnce();
};

class COXHotTrackSupport
{
public:
    // Whether hCandidate is hControl or lies below it (through owners of
    // framework windows, parents of child windows, owners of the rest).
    static BOOL IsChildOrSelf(HWND hControl, HWND hCandidate);
    // The framework-known up-down control attached to an edit, or NULL.
    static HWND FindUpDownBuddy(HWND hEdit);
    static BOOL IsUpDownWindow(HWND hWnd);
    static BOOL IsEditWindow(HWND hWnd);
    static BOOL HasClassName(HWND hWnd, LPCSTR lpszClass);

    // The thumb of a flat scroll bar on a track of nTrack pixels: FALSE
    // when none is drawn (no page, a page beyond the range, a track shorter
    // than 8 pixels, or a range that leaves nothing to scroll).
    static BOOL CalcFlatThumb(int nTrack, const SCROLLINFO& si, int* pOffset, int* pLength);
    // The flat frame of a control after its WM_NCPAINT.
    static void DrawFlatFrame(HWND hWnd, BOOL bHot, OXFlatPens& pens);
    static void DrawFlatScrollBars(HWND hWnd, CDC* pDC, const RECT& rcClient);
    static void RedrawBuddy(HWND hWnd);
};
