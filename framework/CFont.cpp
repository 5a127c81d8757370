/*
 * Creates fonts from a size in tenths of a point by turning it into the logical height GDI expects
 * for a given device context.
 */
#include "framework/CFont.h"
#include "framework/CDC.h"

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC)
{
    LOGFONTA logFont;
    memset(&logFont, 0, sizeof(logFont));
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    if (lpszFaceName != NULL)
        lstrcpynA(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* lpLogFont, CDC* pDC)
{
    HDC hDC = pDC != NULL ? pDC->m_hAttribDC : ::GetDC(NULL);
    // Tenths of a point to device pixels, then to the context's logical
    // units; negative: the character height without internal leading.
    POINT pt;
    pt.x = 0;
    // 720 is 72 points per inch times ten: at 96 dpi a height of 120 (12 points) gives 96 * 120 /
    // 720 = 16 pixels.
    pt.y = ::GetDeviceCaps(hDC, LOGPIXELSY) * lpLogFont->lfHeight / 720;
    POINT ptOrg = { 0, 0 };
    ::DPtoLP(hDC, &pt, 1);
    ::DPtoLP(hDC, &ptOrg, 1);
    if (pDC == NULL)
        ::ReleaseDC(NULL, hDC);
    LOGFONTA logFont = *lpLogFont;
    // Subtracting the converted origin removes any window or viewport offset, leaving a pure
    // length. Its sign depends on the direction of the mapping mode's y axis, so it is normalized.
    int nHeight = pt.y - ptOrg.y;
    logFont.lfHeight = -(nHeight < 0 ? -nHeight : nHeight);
    return CreateFontIndirect(&logFont);
}
