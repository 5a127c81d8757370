#pragma once
// A skinned application with fixed colours and line-drawn gradients, a
// frame as its main window that answers the toolbar's questions as a test
// asks, and cool toolbars with made-up button images.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "FakeToolkitSeam.h"
#include "framework/Afx.h"
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/skins/COXSkinnedApp.h"
#include "toolkit/skins/COXToolbarSkin.h"
#include "toolkit/skins/ComctlVersion.h"

namespace toolbartest
{
const UINT ID_FIRST_BUTTON = 40001;

inline TBBUTTON Button(int nID, BYTE fsStyle = TBSTYLE_BUTTON, BYTE fsState = TBSTATE_ENABLED, int iBitmap = 0)
{
    TBBUTTON button = {};
    button.iBitmap = iBitmap;
    button.idCommand = nID;
    button.fsState = fsState;
    button.fsStyle = fsStyle;
    button.iString = -1;
    return button;
}
inline TBBUTTON Separator(int nWidth, int nID = 0)
{
    return Button(nID, TBSTYLE_SEP, TBSTATE_ENABLED, nWidth);
}

// The frame every toolbar of a test stands in: it answers the drag query,
// may take over toolbar painting, and records the combo selections and
// commands that reach it.
class HostFrame : public CFrameWnd
{
public:
    LRESULT m_lDragAnswer = 0;
    int m_nDragQueries = 0;
    bool m_bPaintsToolbars = false;
    int m_nPaintOffers = 0;
    std::vector<UINT> m_selChanges;

    LRESULT OnQueryToolbarDrag(WPARAM, LPARAM)
    {
        m_nDragQueries++;
        return m_lDragAnswer;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        NMHDR* pHeader = (NMHDR*)lParam;
        if (pHeader->code == OXTBN_CUSTOMDRAW)
        {
            m_nPaintOffers++;
            if (m_bPaintsToolbars)
            {
                OXTBCUSTOMDRAW* pOffer = (OXTBCUSTOMDRAW*)lParam;
                pOffer->bContinue = FALSE;
                pOffer->lResult = CDRF_SKIPDEFAULT;
            }
            return TRUE;
        }
        return CFrameWnd::OnNotify(wParam, lParam, pResult);
    }
    void OnFramesChange() { m_selChanges.push_back(255); }
    void OnHoldChange() { m_selChanges.push_back(254); }

    DECLARE_MESSAGE_MAP()
};

// A toolbar whose layout steps the tests call directly.
class ProbeToolBar : public COXCoolToolBar
{
public:
    void SetIndent(int nIndent) { m_nIndent = nIndent; }
    CSize ButtonSize() const { return m_sizeButton; }
    int Width(std::vector<TBBUTTON>& buttons, int nIndex) { return ButtonWidth(buttons.data(), nIndex); }
    void InsideRect(CRect& rect, BOOL bHorz) const { CalcInsideRect(rect, bHorz); }
    void SetLookFlags(BOOL bCool, BOOL bSeparator)
    {
        m_bCool = bCool;
        m_bSeparator = bSeparator;
    }
    CSize ButtonWidths() const { return CSize(m_nMinButtonWidth, m_nMaxButtonWidth); }
};

// A 16 x 15 image per button: the transparent light grey with a solid square of its own
// colour in the middle (rows 4 to 10, columns 5 to 10).
inline COLORREF ImageColor(int nImage)
{
    static const COLORREF colors[] = { RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 200), RGB(200, 0, 200),
                                       RGB(0, 150, 150), RGB(150, 150, 0) };
    return colors[nImage % 6];
}

inline HBITMAP MakeImageWell(int nImages)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 16 * nImages;
    bmi.bmiHeader.biHeight = -15;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    DWORD* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&pBits, NULL, 0);
    COLORREF crFace = CToolBar::TRANSPARENT_COLOR;
    for (int y = 0; y < 15; y++)
    {
        for (int x = 0; x < 16 * nImages; x++)
        {
            int nImage = x / 16, xi = x % 16;
            COLORREF cr = (y >= 4 && y <= 10 && xi >= 5 && xi <= 10) ? ImageColor(nImage) : crFace;
            pBits[y * 16 * nImages + x] = (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
        }
    }
    return hbm;
}

// Creates a toolbar as the editor does (flat, docked at the top) with the
// given ids (0: a separator), images in order, without borders.
template<class TOOLBAR>
BOOL CreateToolBar(TOOLBAR& toolBar, CFrameWnd* pFrame, const std::vector<UINT>& ids,
                   DWORD dwExtraStyle = 0, UINT nID = AFX_IDW_TOOLBAR)
{
    if (!toolBar.CreateEx(pFrame, TBSTYLE_FLAT,
                          WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC | dwExtraStyle,
                          CRect(0, 0, 0, 0), nID))
        return FALSE;
    int nImages = 0;
    for (UINT id : ids)
        nImages += id != 0;
    toolBar.SetSizes(CSize(23, 22), CSize(16, 15));
    if (nImages > 0 && !toolBar.SetBitmap(MakeImageWell(nImages)))
        return FALSE;
    return toolBar.SetButtons(ids.data(), (int)ids.size());
}

// Keeps the toolbar gradient colours the 2003 skin leaves.
class RecordingApp : public COXSkinnedApp
{
public:
    RecordingApp() : COXSkinnedApp("ToolbarTest") {}
    COLORREF m_crTop = 0;
    COLORREF m_crBottom = 0;
    int m_nGradientCalls = 0;
    void SetToolbarGradientColors(COLORREF crTop, COLORREF crBottom) override
    {
        m_crTop = crTop;
        m_crBottom = crBottom;
        m_nGradientCalls++;
    }
};

// The application, its main frame and the fixed colours of the skins.
class ToolbarFixture : public ::testing::Test
{
protected:
    FakeToolkitSeam m_seam;
    std::unique_ptr<RecordingApp> m_pApp;
    HostFrame* m_pFrame = nullptr;
    DWORD m_dwComctl = 0;

    void SetUp() override
    {
        // Gradients drawn line by line land in the pixels the tests read.
        m_seam.bMsimg32 = false;
        m_seam.bUxTheme = false;
        m_seam.sysColors = { { COLOR_WINDOW, RGB(255, 255, 255) }, { COLOR_BTNFACE, RGB(212, 208, 200) },
                             { COLOR_HIGHLIGHT, RGB(10, 36, 106) }, { COLOR_BTNSHADOW, RGB(128, 128, 128) },
                             { COLOR_BTNTEXT, RGB(0, 0, 0) },        { COLOR_GRAYTEXT, RGB(96, 96, 96) },
                             { COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255) },
                             { COLOR_BTNHIGHLIGHT, RGB(255, 255, 255) } };
        m_dwComctl = OXGetComctlVersion();
        m_pApp.reset(new RecordingApp);
        m_pFrame = new HostFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        m_pApp->m_pMainWnd = m_pFrame;
    }
    void TearDown() override
    {
        // Not the main window any more, so its end posts no quit.
        m_pApp->m_pMainWnd = nullptr;
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        AfxDeleteTempMaps();
        m_pApp.reset();
        OXSetComctlVersion(m_dwComctl);
        COXCoolToolBar::RemoveAllCustomButtonTemplates();
    }
};
} // namespace toolbartest
