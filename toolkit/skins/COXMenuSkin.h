// Draws the bitmap menus and their pop-up windows. The skin sets own one object of each look, which
// every window of that kind shares; a skin keeps no state of the windows it draws beyond the
// positions of pop-ups being placed (XP and 2003).
//
// Item states are the owner-draw states plus the rarely-used bits of personalised menus.
#pragma once
#include "framework/AfxDefs.h"

class CDC;
class CString;
class COXBitmapMenu;
struct COXMenuImageEntry;

const UINT OXODS_RARELYUSED = 0x1000;   // the item is not recently used
const UINT OXODS_ABOVEUSED = 0x2000;    // the item above it is
const UINT OXODS_BELOWUSED = 0x4000;    // the item below it is

// Indexes into the metrics block.
enum OXMenuMetric
{
    OXMM_LEFTMARGIN = 0,     // before the image
    OXMM_IMAGEMARGIN,        // after the image inside the image column
    OXMM_TEXTGAP,            // between the image column and the text
    OXMM_SHORTCUTGAP,        // added before a shortcut text
    OXMM_RIGHTMARGIN,
    OXMM_TEXTEXTRA,          // added to the text height
    OXMM_IMAGEEXTRA,         // added to the image height (+2)
    OXMM_SEPARATORHEIGHT,
    OXMM_MINIMAGEWIDTH,
    OXMM_UNUSED,
    OXMM_COUNT
};

class COXMenuSkin
{
public:
    virtual ~COXMenuSkin();

    virtual void DrawItemBackground(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpItem,
                                    LPCRECT lpImageFrame, COXBitmapMenu* pMenu) = 0;
    virtual void DrawImageFrame(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpImageFrame,
                                COXBitmapMenu* pMenu) = 0;
    virtual void DrawItemImage(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpImage,
                               COXBitmapMenu* pMenu) = 0;
    virtual void DrawItemText(CDC* pDC, UINT nState, const CString& strText, LPCRECT lpText,
                              LPCRECT lpShortcut, COXBitmapMenu* pMenu) = 0;
    virtual void DrawMenuSeparator(CDC* pDC, LPCRECT lpItem, COXBitmapMenu* pMenu) = 0;
    virtual void DrawMenuCustomizeFrame(CDC* pDC, LPCRECT lpItem) = 0;
    virtual void DrawInsertMark(CDC* pDC, LPCRECT lpItem, BOOL bBefore);
    virtual void DrawSubmenuItem(CDC* pDC, UINT nState, const CString& strText, COXMenuImageEntry* pEntry,
                                 LPCRECT lpItem, LPCRECT lpImageFrame, LPCRECT lpImage, LPCRECT lpText,
                                 LPCRECT lpShortcut, COXBitmapMenu* pMenu) = 0;
    virtual void DrawExpandItem(CDC* pDC, LPCRECT lpItem, UINT nState) = 0;
    virtual const int* GetMetrics() { return m_metrics; }
    // Every message of every pop-up menu window of the process passes here.
    virtual LRESULT PopupMenuProc(WNDPROC pfnSystem, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    virtual void DrawMenuWindowFrame(HWND hWnd);
    virtual void DrawMenuBarItem(HWND hWnd);
    virtual void MeasureExpandItem(UINT* pnHeight, COXBitmapMenu* pMenu);
    virtual void CalcItemRects(UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpItem, LPRECT lpImageFrame,
                               LPRECT lpImage, LPRECT lpText, LPRECT lpShortcut, COXBitmapMenu* pMenu);
    virtual void FillImageColumn(CDC* pDC, LPCRECT lpRect);
    virtual void DrawJoint(CDC* pDC, LPCRECT lpRect);
    virtual void FillOverlapArea(HDC hDC, LPCRECT lpRect);

    int Metric(int nIndex) const { return m_metrics[nIndex]; }

    // The system's pop-up procedure, or the default one when none was saved.
    static LRESULT CallSystemProc(WNDPROC pfnSystem, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    // Disabled in either of the system's two ways (grayed, disabled).
    static BOOL IsDisabledState(UINT nState) { return (nState & (ODS_GRAYED | ODS_DISABLED)) != 0; }
    // The text before the first tab and the text after it (empty without a tab).
    static void SplitItemText(const CString& strText, CString& strItem, CString& strShortcut);
    // The "Marlett" symbol font the submenu and expand glyphs are drawn in.
    static HFONT CreateGlyphFont();
    // One Marlett glyph centred in lpRect in the DC's text colour.
    static void DrawGlyph(CDC* pDC, LPCRECT lpRect, char chGlyph);
    // Item text with DrawState (prefix text) in the text rectangle and the
    // shortcut right-aligned in its rectangle; nExtraFlags go to both.
    static void DrawTextParts(CDC* pDC, const CString& strText, LPCRECT lpText, LPCRECT lpShortcut,
                              UINT nExtraFlags);

protected:
    COXMenuSkin();

    int m_metrics[OXMM_COUNT];
};
