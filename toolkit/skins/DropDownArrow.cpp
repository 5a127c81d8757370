/*
 * Creates the Marlett font for drop-down arrows, as high as a menu check mark, and measures the
 * arrow's width, 0 on failure.
 */
#include "toolkit/skins/DropDownArrow.h"
#include "framework/CClientDC.h"
#include "framework/CFont.h"

BOOL OXCreateDropDownArrowFont(CFont& font)
{
    LOGFONTA lf;
    memset(&lf, 0, sizeof(lf));
    lf.lfHeight = ::GetSystemMetrics(SM_CYMENUCHECK);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SYMBOL_CHARSET;
    strcpy(lf.lfFaceName, "Marlett");
    return font.CreateFontIndirect(&lf);
}

int OXGetDropDownArrowWidth()
{
    CFont font;
    CClientDC dc((HWND)NULL);
    if (!OXCreateDropDownArrowFont(font) || dc.GetSafeHdc() == NULL)
        return 0;
    CFont* pOldFont = dc.SelectObject(&font);
    INT nWidth = 0;
    if (!::GetCharWidthA(dc.GetSafeHdc(), '6', '6', &nWidth))
        nWidth = 0;
    // The old font goes back so that the local one is not still selected when destroyed.
    dc.SelectObject(pOldFont);
    return nWidth;
}
