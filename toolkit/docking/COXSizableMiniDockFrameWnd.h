// The toolkit's floating frame of docked bars: always resizable, its
// caption drawn by the current skin set's mini-frame skin, its system menu
// fitted to the bar it holds. Closing it hides the bar, deletes it (bar
// flag 0x01) or closes the MDI child of a view bar. A size bar or cool
// toolbar can be dragged out by its caption with the toolkit's own drag.
#pragma once
#include "framework/CMiniDockFrameWnd.h"

class COXMiniFrameSkin;
class CControlBar;

// Menu states.
const int OXMF_MENU_NONE = 0;
const int OXMF_MENU_PLAIN = 1;
const int OXMF_MENU_SIZEBAR = 2;

class COXSizableMiniDockFrameWnd : public CMiniDockFrameWnd
{
    DECLARE_DYNCREATE(COXSizableMiniDockFrameWnd)
public:
    COXSizableMiniDockFrameWnd();
    virtual ~COXSizableMiniDockFrameWnd();

    BOOL m_bClosing;
    int m_nMenuState;

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    COXMiniFrameSkin* GetMiniFrameSkin();
    // Fits the system menu and frame style to the bar, once; the menu state.
    int SetupMiniFrame();
    // The first bar of the embedded dock bar, or NULL.
    CControlBar* GetBar() const;

    static HHOOK GetMouseHook() { return s_hMouseHook; }
    static int GetLiveFrameCount() { return s_nLiveFrames; }

    // Pure parts.
    static DWORD RewriteStyle(DWORD dwStyle) { return (dwStyle & ~0x0A00UL) | 0x00040400UL; }
    // A client of cx x cy grown by nBorder on each side dwBarStyle borders.
    static CSize FloatingSize(int cx, int cy, DWORD dwBarStyle, int nBorder);

protected:
    COXMiniFrameSkin* m_pPrivateSkin;

    static HHOOK s_hMouseHook;
    static HWND s_hLastMouseWnd;
    static int s_nLiveFrames;
    static LRESULT CALLBACK MiniFrameMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

    void OnSizeFrame(int cx, int cy);
    void OnCloseFrame();
    LRESULT OnNcLButtonDown(UINT nHitTest, CPoint pt);
    void TrackSystemMenu(CPoint ptScreen);
    LRESULT OnSysCommandFrame(WPARAM wParam, LPARAM lParam);
    void OnInitMenuPopupFrame(HMENU hMenu, BOOL bSysMenu);
    LRESULT OnMouseActivateFrame(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursorFrame(LPARAM lParam);
    void NotifyViewBar(BOOL bActive);
};
