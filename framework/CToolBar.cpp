/*
 * Wraps the toolbar common control as a control bar that loads its buttons, measures them in rows
 * and updates their state at idle. LoadToolBar runs the setup in order: parse the resource, add
 * the buttons, set the sizes, then cut the bitmap into images by the size just set. Layout works
 * on a copy of the buttons: CalcLayout wraps and measures the copy, and writes it back to the
 * control on LM_COMMIT. Changes made through SetButtonRaw set m_bDelayedButtonLayout, which the
 * idle handler turns into one frame layout. Most messages need the window to exist, so creation
 * comes first.
 */
#include "framework/CToolBar.h"
#include "framework/CToolBarCtrl.h"
#include "framework/CFrameWnd.h"
#include "framework/CCmdUI.h"
#include <stdlib.h>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

// Width of a separator made by SetButtons.
static const int SEPARATOR_WIDTH = 6;

// The default sizes follow the same rule as LoadToolBar, a button being 7 pixels larger than its
// image each way: 16 + 7 = 23 and 15 + 7 = 22. They hold until SetSizes replaces them or
// CalcLayout adopts the size the control reports.
CToolBar::CToolBar()
    : m_sizeButton(23, 22), m_sizeImage(16, 15), m_hImageWell(NULL), m_bDelayedButtonLayout(TRUE)
{
    m_cxLeftBorder = m_cxRightBorder = 2;
    m_cyTopBorder = m_cyBottomBorder = 1;
}

// The window is destroyed here only while the permanent handle map still ties it to this object,
// so a handle that now belongs to another wrapper is left alone.
CToolBar::~CToolBar()
{
    // The control draws from the image list until its window is gone.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    if (m_hImageWell != NULL)
        ImageList_Destroy(m_hImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Hands the current borders back in, because CreateEx overwrites them with whatever it is
    // given; the constructor's 2 and 1 pixel borders survive this way. It passes no control style,
    // so the bar is not flat unless dwStyle says so.
    return CreateEx(pParentWnd, 0, dwStyle, CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder),
                    nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    SetBorders(rcBorders);
    // The CBRS_ bits describe the bar and not the window. They are kept in m_dwStyle, which the
    // layout reads, and masked out of the window style below, where the same bits would mean
    // something else.
    m_dwStyle = dwStyle & CBRS_ALL;
    // The bar places itself: the control must neither move nor size itself.
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | WS_CHILD | CCS_NOPARENTALIGN | CCS_NOMOVEY |
                       CCS_NODIVIDER | CCS_NORESIZE;
    CRect rect(0, 0, 0, 0);
    if (!CWnd::Create(TOOLBARCLASSNAMEA, NULL, dwWndStyle, rect, pParentWnd, nID))
        return FALSE;
    // The control must know the size of TBBUTTON before the first button is added, so this comes
    // directly after creation and ahead of any SetButtons call.
    DefWindowProc(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Sizes chosen before the window existed were only stored; now they reach the control.
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

// May be called before creation: the sizes are then only remembered, and CreateEx sends them.
// SetBitmap divides the strip by the image size, so a new image size has to be set before the
// bitmap that uses it.
void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd == NULL)
        return;
    DefWindowProc(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
    DefWindowProc(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
    Invalidate();
}

// Fits the bar to a total height by changing the borders and leaving the buttons as they are. With
// 22 pixel buttons and no border styles, a height of 29 leaves 7: the bottom gets 7 / 2 = 3 and
// the top the remaining 4.
void CToolBar::SetHeight(int cyHeight)
{
    if (m_dwStyle & CBRS_BORDER_TOP)
        cyHeight -= ::GetSystemMetrics(SM_CYBORDER) * 2;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        cyHeight -= ::GetSystemMetrics(SM_CYBORDER) * 2;
    m_cyBottomBorder = (cyHeight - m_sizeButton.cy) / 2;
    m_cyTopBorder = cyHeight - m_sizeButton.cy - m_cyBottomBorder;
    // A height below that of the buttons makes the borders negative. For 20 with 22 pixel buttons
    // both come to -1 and are clamped to 0, so the buttons keep their full height.
    if (m_cyTopBorder < 0)
        m_cyTopBorder = 0;
    if (m_cyBottomBorder < 0)
        m_cyBottomBorder = 0;
    // Neither moves nor sizes the window, but SWP_DRAWFRAME makes it work out its frame again, so
    // the new borders take effect.
    if (m_hWnd != NULL)
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_DRAWFRAME | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

// Needs the window, since the buttons live in the control and not in this object. The old buttons
// go first, taken from index 0 each time because the rest move down after every deletion.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (m_hWnd == NULL || nIDCount < 0)
        return FALSE;
    for (int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0); nCount > 0; nCount--)
        DefWindowProc(TB_DELETEBUTTON, 0, 0);

    TBBUTTON button;
    ZeroMemory(&button, sizeof(button));
    // -1 means no string, whereas the 0 left by ZeroMemory would name the first string of the
    // control's list.
    button.iString = -1;
    int iImage = 0;
    for (int i = 0; i < nIDCount; i++)
    {
        button.fsState = TBSTATE_ENABLED;
        button.idCommand = lpIDArray != NULL ? (int)lpIDArray[i] : 0;
        // A separator uses iBitmap as its width and takes no image from the strip, so iImage
        // advances for real buttons only. The ids 10, 0, 11 give image 0, a 6 pixel gap and image
        // 1.
        if (button.idCommand == 0)
        {
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = SEPARATOR_WIDTH;
        }
        else
        {
            button.fsStyle = TBSTYLE_BUTTON;
            button.iBitmap = iImage++;
        }
        if (!DefWindowProc(TB_ADDBUTTONSA, 1, (LPARAM)&button))
            return FALSE;
    }
    // The bar's own count follows what the control really holds, and the raised flag has the frame
    // laid out at the next idle.
    m_nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    m_bDelayedButtonLayout = TRUE;
    return TRUE;
}

// Tells the two formats apart by content and exact length. Three ids in the word form take (4 + 3)
// * 2 = 14 bytes, in the double word form (3 + 3) * 4 = 24. The outputs are written only once the
// header and the count have passed.
int CToolBar::ParseToolBarResource(const void* pData, DWORD cbData, SIZE* pSizeImage, UINT* pIDs, int nMaxIDs)
{
    if (pData == NULL)
        return -1;
    // Words: version 1, image width, image height, count, then the ids.
    const WORD* pWords = (const WORD*)pData;
    // A double word resource with an image width of 1 also starts with the word 1, but its next
    // word is the zero upper half of that width, so the test on pWords[1] sends it on to the
    // second form.
    if (cbData >= 4 * sizeof(WORD) && pWords[0] == 1 && pWords[1] != 0 && pWords[2] != 0 &&
        cbData == (4 + (DWORD)pWords[3]) * sizeof(WORD))
    {
        int nCount = pWords[3];
        if (nCount > nMaxIDs)
            return -1;
        pSizeImage->cx = pWords[1];
        pSizeImage->cy = pWords[2];
        for (int i = 0; i < nCount; i++)
            pIDs[i] = pWords[4 + i];
        return nCount;
    }
    // Double words without a version (as windres writes them): image
    // width, image height, count, then the ids.
    const DWORD* pDwords = (const DWORD*)pData;
    // Bounding the count to 0xFFFF before it is multiplied keeps the size calculation from
    // wrapping round to a value that happens to match cbData.
    if (cbData >= 3 * sizeof(DWORD) && pDwords[0] != 0 && pDwords[0] <= 0xFFFF && pDwords[1] != 0 &&
        pDwords[1] <= 0xFFFF && pDwords[2] <= 0xFFFF && cbData == (3 + pDwords[2]) * sizeof(DWORD))
    {
        int nCount = (int)pDwords[2];
        if (nCount > nMaxIDs)
            return -1;
        pSizeImage->cx = (LONG)pDwords[0];
        pSizeImage->cy = (LONG)pDwords[1];
        for (int i = 0; i < nCount; i++)
            pIDs[i] = (UINT)pDwords[3 + i];
        return nCount;
    }
    return -1;
}

BOOL CToolBar::LoadToolBar(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRsrc = ::FindResourceA(hInst, lpszResourceName, RT_TOOLBAR);
    if (hRsrc == NULL)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    DWORD cbData = ::SizeofResource(hInst, hRsrc);
    const void* pData = hGlobal != NULL ? ::LockResource(hGlobal) : NULL;
    // No more ids than the resource has room for.
    int nMaxIDs = (int)(cbData / sizeof(WORD));
    // The extra element keeps the array from being empty when the resource has no room for an id.
    UINT* pItems = new (std::nothrow) UINT[nMaxIDs + 1];
    if (pItems == NULL)
        return FALSE;
    SIZE sizeImage = { 0, 0 };
    // A resource that could not be loaded arrives as NULL and comes back as -1, so it ends in the
    // same failure path as a malformed one.
    int nCount = ParseToolBarResource(pData, cbData, &sizeImage, pItems, nMaxIDs);
    BOOL bResult = nCount >= 0 && SetButtons(pItems, nCount);
    delete[] pItems;
    if (!bResult)
        return FALSE;
    // The sizes must be set before the bitmap is loaded, because SetBitmap uses the image width to
    // count the images in the strip.
    SetSizes(CSize(sizeImage.cx + 7, sizeImage.cy + 7), sizeImage);
    return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::LoadBitmap(LPCSTR lpszResourceName)
{
    // A DIB section keeps the colours stored in the bitmap instead of converting them to the
    // display's format, so the background still matches TRANSPARENT_COLOR exactly when the mask is
    // made.
    HBITMAP hbm = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), lpszResourceName, IMAGE_BITMAP, 0, 0,
                                        LR_CREATEDIBSECTION);
    if (hbm == NULL)
        return FALSE;
    // Ownership passes only on success; after a failure the bitmap still belongs to this method
    // and has to be deleted here.
    if (!SetBitmap(hbm))
    {
        ::DeleteObject(hbm);
        return FALSE;
    }
    return TRUE;
}

// Takes over hbmImageWell on success and deletes it, since the image list holds its own copy of
// the pixels. On every FALSE return the caller still owns it, and the previous images stay in use.
BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    if (m_hWnd == NULL || hbmImageWell == NULL)
        return FALSE;
    BITMAP bm;
    if (!::GetObjectA(hbmImageWell, sizeof(bm), &bm) || m_sizeImage.cx <= 0 || m_sizeImage.cy <= 0)
        return FALSE;
    // Whole images only: a strip 64 pixels wide with 16 pixel images gives 4, and one narrower
    // than a single image gives 0, which is refused below.
    int nImages = bm.bmWidth / m_sizeImage.cx;
    // A bitmap handed to the control itself is masked by the button face of the moment,
    // which differs from system to system; the strips are drawn on light grey, so the
    // images go in a list of their own masked by that colour.
    HIMAGELIST hList = ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR24 | ILC_MASK, nImages, 0);
    if (hList == NULL)
        return FALSE;
    if (nImages <= 0 || ImageList_AddMasked(hList, hbmImageWell, TRANSPARENT_COLOR) == -1)
    {
        ImageList_Destroy(hList);
        return FALSE;
    }
    // The control is switched to the new list before the old one is destroyed, so it never holds a
    // handle to a dead list.
    DefWindowProc(TB_SETIMAGELIST, 0, (LPARAM)hList);
    if (m_hImageWell != NULL)
        ImageList_Destroy(m_hImageWell);
    m_hImageWell = hList;
    ::DeleteObject(hbmImageWell);
    Invalidate();
    return TRUE;
}

// Gives -1 when no button has the id.
int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return (int)::SendMessageA(m_hWnd, TB_COMMANDTOINDEX, nIDFind, 0);
}

// 0 is the answer for a separator without a command as well as for an index that does not exist,
// so it cannot tell the two apart.
UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button;
    if (!::SendMessageA(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&button))
        return 0;
    return (UINT)button.idCommand;
}

// lpRect is always filled: when the control gives no rectangle, as for a bad index, the caller
// gets an empty one.
void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!::SendMessageA(m_hWnd, TB_GETITEMRECT, nIndex, (LPARAM)lpRect))
        ::SetRectEmpty(lpRect);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button;
    ZeroMemory(&button, sizeof(button));
    ::SendMessageA(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&button);
    nID = (UINT)button.idCommand;
    // Inverting the enabled bit makes a plain enabled button read as state 0. An enabled and
    // checked button has state 4 + 1 = 5, which becomes 1, TBBS_CHECKED alone; a disabled one has
    // 0, which becomes 4, TBBS_DISABLED.
    nStyle = MAKELONG(button.fsStyle, (BYTE)(button.fsState ^ TBSTATE_ENABLED));
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTON button;
    ZeroMemory(&button, sizeof(button));
    // The button is read first so that the fields not passed in, such as dwData, keep their values
    // when it is written back.
    if (!::SendMessageA(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&button))
        return;
    button.idCommand = (int)nID;
    button.fsStyle = (BYTE)LOWORD(nStyle);
    // The same inversion as in GetButtonInfo, which undoes itself: a style read there and written
    // here unchanged gives the same state.
    button.fsState = (BYTE)(HIWORD(nStyle) ^ TBSTATE_ENABLED);
    button.iBitmap = iImage;
    SetButtonRaw(nIndex, &button);
}

// For an index that does not exist the zeroed structure is used, so the result reads as
// TBBS_DISABLED.
UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button;
    ZeroMemory(&button, sizeof(button));
    ::SendMessageA(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&button);
    return MAKELONG(button.fsStyle, (BYTE)(button.fsState ^ TBSTATE_ENABLED));
}

// Changes style and state but keeps the command, image and data of the button.
void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTON button;
    ZeroMemory(&button, sizeof(button));
    if (!::SendMessageA(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&button))
        return;
    button.fsStyle = (BYTE)LOWORD(nStyle);
    button.fsState = (BYTE)(HIWORD(nStyle) ^ TBSTATE_ENABLED);
    SetButtonRaw(nIndex, &button);
}

void CToolBar::SetButtonRaw(int nIndex, const TBBUTTON* pButton)
{
    TBBUTTON current;
    ZeroMemory(&current, sizeof(current));
    if (!DefWindowProc(TB_GETBUTTON, nIndex, (LPARAM)&current))
        return;
    // Equal buttons are left untouched. CalcLayout writes back every button on each commit, and
    // without this test each of those writes would delete, insert and repaint.
    if (current.idCommand == pButton->idCommand && current.fsStyle == pButton->fsStyle &&
        current.fsState == pButton->fsState && current.iBitmap == pButton->iBitmap &&
        current.dwData == pButton->dwData)
        return;
    TBBUTTON button = *pButton;
    // The string always comes from the control, so the label survives the re-insertion and a
    // caller cannot change it here; SetButtonText does that.
    button.iString = current.iString;
    // The control changes a button only by deleting and inserting it.
    BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    // With WS_VISIBLE off the control does not paint the moment when the button is missing. The
    // style is restored only if it was set, so a hidden bar stays hidden.
    if (bVisible)
        ModifyStyle(WS_VISIBLE, 0);
    DefWindowProc(TB_DELETEBUTTON, nIndex, 0);
    DefWindowProc(TB_INSERTBUTTONA, nIndex, (LPARAM)&button);
    if (bVisible)
        ModifyStyle(0, WS_VISIBLE);
    Invalidate(FALSE);
    // A new style or width may change how the rows wrap, so the layout is put off to idle, where
    // many changes cost a single pass.
    m_bDelayedButtonLayout = TRUE;
}

BOOL CToolBar::SetButtonText(int nIndex, LPCSTR lpszText)
{
    TBBUTTONINFOA info;
    ZeroMemory(&info, sizeof(info));
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
    info.pszText = (LPSTR)(lpszText != NULL ? lpszText : "");
    if (!DefWindowProc(TB_SETBUTTONINFOA, nIndex, (LPARAM)&info))
        return FALSE;
    // A new label can change the width of an autosized button, and with it the wrapping.
    m_bDelayedButtonLayout = TRUE;
    return TRUE;
}

void CToolBar::GetButtonText(int nIndex, CString& rString) const
{
    char szText[260];
    szText[0] = '\0';
    TBBUTTONINFOA info;
    ZeroMemory(&info, sizeof(info));
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
    info.pszText = szText;
    info.cchText = (int)sizeof(szText);
    // A failed query clears the buffer, so a missing button yields an empty string. The forced
    // terminator below caps a label at 259 characters.
    if (::SendMessageA(m_hWnd, TB_GETBUTTONINFOA, nIndex, (LPARAM)&info) == -1)
        szText[0] = '\0';
    szText[sizeof(szText) - 1] = '\0';
    rString = szText;
}

CString CToolBar::GetButtonText(int nIndex) const
{
    CString str;
    GetButtonText(nIndex, str);
    return str;
}

// ---------------------------------------------------------------------------
// Layout.

TBBUTTON* CToolBar::GetButtonsCopy(int* pnCount) const
{
    // The caller's count stays 0 until the block is filled, so a NULL result always goes with a
    // count of 0. An empty toolbar and a failed allocation look the same to the caller.
    int nCount = (int)::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0);
    *pnCount = 0;
    if (nCount <= 0)
        return NULL;
    TBBUTTON* pData = (TBBUTTON*)calloc((size_t)nCount, sizeof(TBBUTTON));
    if (pData == NULL)
        return NULL;
    for (int i = 0; i < nCount; i++)
        ::SendMessageA(m_hWnd, TB_GETBUTTON, i, (LPARAM)&pData[i]);
    *pnCount = nCount;
    return pData;
}

int CToolBar::ButtonWidth(const TBBUTTON* pData, int nIndex) const
{
    const TBBUTTON& button = pData[nIndex];
    // For a separator iBitmap is a width in pixels and not an image index.
    if (button.fsStyle & TBSTYLE_SEP)
        return button.iBitmap;
    // Such buttons may be wider than m_sizeButton, so the control is asked for the real extent. If
    // it has none to give, the common width is used.
    if (button.fsStyle & (TBSTYLE_AUTOSIZE | TBSTYLE_DROPDOWN))
    {
        RECT rect;
        if (::SendMessageA(m_hWnd, TB_GETITEMRECT, nIndex, (LPARAM)&rect) && rect.right > rect.left)
            return rect.right - rect.left;
    }
    return m_sizeButton.cx;
}

// Marks where rows end in the copy and returns the number of rows. With 23 pixel buttons and a
// width of 50, the third brings x to 69, so the second gets the wrap flag, x starts at 0 and the
// loop goes on with the third.
int CToolBar::WrapToolBar(TBBUTTON* pData, int nCount, int nWidth)
{
    int nResult = 0;
    int x = 0;
    for (int i = 0; i < nCount; i++)
        pData[i].fsState &= ~TBSTATE_WRAP;
    for (int i = 0; i < nCount; i++)
    {
        if (pData[i].fsState & TBSTATE_HIDDEN)
            continue;
        x += ButtonWidth(pData, i);
        if (x <= nWidth)
            continue;
        // Break the row at a plain separator, else before this button.
        BOOL bFound = FALSE;
        // Looks back no further than the last wrap, so it stays within the current row. It starts
        // at i itself, so a separator that does not fit becomes the break.
        for (int j = i; j >= 0 && !(pData[j].fsState & TBSTATE_WRAP); j--)
        {
            if ((pData[j].fsStyle & TBSTYLE_SEP) && pData[j].idCommand == 0 &&
                !(pData[j].fsState & TBSTATE_HIDDEN))
            {
                bFound = TRUE;
                i = j;
                break;
            }
        }
        // A button wider than nWidth at the start of a row finds nothing to break at and stays
        // there. That way a width of 0 gives one button per row instead of looping for ever.
        if (!bFound)
        {
            for (int j = i - 1; j >= 0 && !(pData[j].fsState & TBSTATE_WRAP); j--)
            {
                // Hidden buttons and separators carrying a control never wrap.
                if ((pData[j].fsState & TBSTATE_HIDDEN) ||
                    ((pData[j].fsStyle & TBSTYLE_SEP) && pData[j].idCommand != 0))
                    continue;
                bFound = TRUE;
                i = j;
                break;
            }
        }
        if (bFound)
        {
            // i now stands on the last item of the finished row, and the loop's increment resumes
            // with the first item of the next one, which may be measured a second time.
            pData[i].fsState |= TBSTATE_WRAP;
            x = 0;
            nResult++;
        }
    }
    return nResult + 1;
}

// Measures the rows as the wrap flags in the copy stand, without borders, so WrapToolBar has to
// run first if they should change.
CSize CToolBar::CalcSize(TBBUTTON* pData, int nCount)
{
    CPoint cur(0, 0);
    CSize sizeResult(0, 0);
    BOOL bFlat = (GetStyle() & TBSTYLE_FLAT) != 0;
    for (int i = 0; i < nCount; i++)
    {
        if (pData[i].fsState & TBSTATE_HIDDEN)
            continue;
        int cx = ButtonWidth(pData, i);
        BOOL bSep = (pData[i].fsStyle & TBSTYLE_SEP) != 0;
        int cyRoom = 0;
        if (bSep && (pData[i].fsState & TBSTATE_WRAP))
        {
            // A wrapping separator is the gap between two rows.
            cyRoom = bFlat ? pData[i].iBitmap : pData[i].iBitmap * 2 / 3;
            if (sizeResult.cy < cur.y + m_sizeButton.cy + cyRoom)
                sizeResult.cy = cur.y + m_sizeButton.cy + cyRoom;
        }
        else
        {
            if (sizeResult.cx < cur.x + cx)
                sizeResult.cx = cur.x + cx;
            if (sizeResult.cy < cur.y + m_sizeButton.cy)
                sizeResult.cy = cur.y + m_sizeButton.cy;
        }
        cur.x += cx;
        if (pData[i].fsState & TBSTATE_WRAP)
        {
            cur.x = 0;
            cur.y += m_sizeButton.cy + cyRoom;
        }
    }
    return sizeResult;
}

void CToolBar::SizeToolBar(TBBUTTON* pData, int nCount, int nLength, BOOL bVert)
{
    if (!bVert)
    {
        // The narrowest width that keeps the rows the full length gives.
        int nMin = 0;
        int nMax = nLength;
        int nTarget = WrapToolBar(pData, nCount, nMax);
        int nCurrent = WrapToolBar(pData, nCount, nMin);
        // Bisects between 0, which gives the most rows, and nLength. Three 23 pixel buttons in a
        // length of 60 make two rows, and the search settles on 46, the least width that still
        // holds two buttons.
        if (nCurrent != nTarget && nLength > 0)
        {
            while (nMin < nMax)
            {
                int nMid = (nMin + nMax) / 2;
                nCurrent = WrapToolBar(pData, nCount, nMid);
                if (nCurrent == nTarget)
                    nMax = nMid;
                else
                {
                    // nMin and nMax are now neighbours and nMid was too narrow, so the copy is
                    // wrapped once more at nMax to leave the good flags in place.
                    if (nMin == nMid)
                    {
                        WrapToolBar(pData, nCount, nMax);
                        break;
                    }
                    nMin = nMid;
                }
            }
        }
        CSize size = CalcSize(pData, nCount);
        WrapToolBar(pData, nCount, size.cx);
        return;
    }
    // The width whose height comes nearest to the length asked for.
    WrapToolBar(pData, nCount, 0);
    // A narrow bar is a tall one: sizeMin is the narrowest and tallest layout, sizeMax the widest
    // and shortest. The bisection over the width moves the height towards nLength.
    CSize sizeMin = CalcSize(pData, nCount);
    WrapToolBar(pData, nCount, 32767);
    CSize sizeMax = CalcSize(pData, nCount);
    while (sizeMin.cx < sizeMax.cx)
    {
        int nMid = (sizeMin.cx + sizeMax.cx) / 2;
        WrapToolBar(pData, nCount, nMid);
        CSize sizeMid = CalcSize(pData, nCount);
        if (nLength < sizeMid.cy)
        {
            // Widths between two possible layouts give the same size again, so a repeated size
            // means there is no progress left. The wider layout is then taken, as the narrower one
            // is taller than nLength.
            if (sizeMin == sizeMid)
            {
                WrapToolBar(pData, nCount, sizeMax.cx);
                return;
            }
            sizeMin = sizeMid;
        }
        else if (nLength > sizeMid.cy)
        {
            if (sizeMax == sizeMid)
                return;
            sizeMax = sizeMid;
        }
        else
        {
            return;
        }
    }
}

// Serves both measuring and applying. Without LM_COMMIT only the copy of the buttons is wrapped,
// so a frame can try several sizes without disturbing the control.
CSize CToolBar::CalcLayout(DWORD dwMode, int nLength)
{
    if (m_hWnd != NULL)
    {
        DWORD dwSize = (DWORD)DefWindowProc(TB_GETBUTTONSIZE, 0, 0);
        if (LOWORD(dwSize) != 0 && HIWORD(dwSize) != 0)
            m_sizeButton = CSize(LOWORD(dwSize), HIWORD(dwSize));
    }
    CSize sizeResult(0, 0);
    int nCount = 0;
    TBBUTTON* pData = m_hWnd != NULL ? GetButtonsCopy(&nCount) : NULL;
    if (pData != NULL)
    {
        // A fixed size bar keeps the wraps already in its buttons. For the others 32767 stands for
        // one long row and 0 for the narrowest column; the order of the tests matters, since a
        // remembered width takes precedence over docking.
        if (!(m_dwStyle & CBRS_SIZE_FIXED))
        {
            BOOL bDynamic = (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0;
            if (bDynamic && (dwMode & LM_MRUWIDTH))
                SizeToolBar(pData, nCount, (int)m_nMRUWidth);
            else if (bDynamic && (dwMode & LM_HORZDOCK))
                SizeToolBar(pData, nCount, 32767);
            else if (bDynamic && (dwMode & LM_VERTDOCK))
                SizeToolBar(pData, nCount, 0);
            else if (bDynamic && nLength != -1)
            {
                CRect rect(0, 0, 0, 0);
                // An empty rectangle shrunk by the borders has a negative width and height, so
                // adding one of them to nLength leaves the room for the buttons alone. The
                // subtraction near the end puts the borders back.
                CalcInsideRect(rect, (dwMode & LM_HORZ) != 0);
                BOOL bVert = (dwMode & LM_LENGTHY) != 0;
                SizeToolBar(pData, nCount, nLength + (bVert ? rect.Height() : rect.Width()), bVert);
            }
            else if (bDynamic && (m_dwStyle & CBRS_FLOATING))
                SizeToolBar(pData, nCount, (int)m_nMRUWidth);
            else
                SizeToolBar(pData, nCount, (dwMode & LM_HORZ) ? 32767 : 0);
        }
        sizeResult = CalcSize(pData, nCount);
        if (dwMode & LM_COMMIT)
        {
            // Only a floating dynamic bar records its width, which is how it finds its shape again
            // when it floats later.
            if ((m_dwStyle & CBRS_FLOATING) && (m_dwStyle & CBRS_SIZE_DYNAMIC))
                m_nMRUWidth = (UINT)sizeResult.cx;
            // SetButtonRaw raises the flag for each button it changes. Restoring it keeps a layout
            // from asking for another layout at the next idle.
            BOOL bDelayed = m_bDelayedButtonLayout;
            for (int i = 0; i < nCount; i++)
                SetButtonRaw(i, &pData[i]);
            m_bDelayedButtonLayout = bDelayed;
        }
        free(pData);
    }
    else
    {
        // An empty toolbar keeps half a button of room while docked.
        sizeResult = m_sizeButton;
        if (dwMode & LM_HORZDOCK)
            sizeResult.cx /= 2;
        else if (dwMode & LM_VERTDOCK)
            sizeResult.cy /= 2;
    }

    // The borders and insets around the buttons.
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, (dwMode & LM_HORZ) != 0);
    sizeResult.cy -= rect.Height();
    sizeResult.cx -= rect.Width();
    CSize size = CControlBar::CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
    // The base class size is a minimum, so a stretched bar fills its side of the frame even when
    // the buttons need less.
    if (sizeResult.cx < size.cx)
        sizeResult.cx = size.cx;
    if (sizeResult.cy < size.cy)
        sizeResult.cy = size.cy;
    return sizeResult;
}

// Never passes LM_COMMIT, so it measures without changing the control.
CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0));
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    // A plain query for a docked bar goes through the virtual CalcFixedLayout, so an override of
    // it counts here too. Committing, the remembered width or a given length need the full mode
    // and go straight to CalcLayout.
    if (nLength == -1 && !(dwMode & LM_MRUWIDTH) && !(dwMode & LM_COMMIT) &&
        (dwMode & (LM_HORZDOCK | LM_VERTDOCK)))
        return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZDOCK) != 0);
    return CalcLayout(dwMode, nLength);
}

// ---------------------------------------------------------------------------
// Hit tests, painting and updates.

INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const
{
    // Controls standing on the bar come first.
    INT_PTR nHit = CControlBar::OnToolHitTest(point, pTI);
    if (nHit != -1)
        return nHit;
    int nButtons = (int)::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < nButtons; i++)
    {
        TBBUTTON button;
        CRect rect;
        if (!::SendMessageA(m_hWnd, TB_GETBUTTON, i, (LPARAM)&button) ||
            !::SendMessageA(m_hWnd, TB_GETITEMRECT, i, (LPARAM)&rect))
            continue;
        // Separators are passed over, since a child control standing on one was already tested by
        // the base class.
        if ((button.fsStyle & TBSTYLE_SEP) || (button.fsState & TBSTATE_HIDDEN) || !rect.PtInRect(point))
            continue;
        if (button.idCommand == 0)
            return -1;
        // pTI may be NULL when only the hit matters. The text is left as a callback, so the
        // tooltip asks for it when it is about to show. The result is the command id and not the
        // index.
        if (pTI != NULL)
        {
            pTI->hwnd = m_hWnd;
            pTI->rect = rect;
            pTI->uId = (UINT_PTR)button.idCommand;
            pTI->lpszText = LPSTR_TEXTCALLBACKA;
        }
        return button.idCommand;
    }
    return -1;
}

void CToolBar::OnPaint()
{
    // The control draws its buttons itself.
    Default();
}

BOOL CToolBar::OnEraseBkgnd(CDC*)
{
    return (BOOL)Default();
}

namespace {

// Enables and checks a button through its state, leaving separators alone.
class CToolCmdUI : public CCmdUI
{
public:
    // m_bEnableChanged is set even if the style stays the same, because it records that a handler
    // has decided about the button, and not that its look has changed.
    virtual void Enable(BOOL bOn)
    {
        m_bEnableChanged = TRUE;
        CToolBar* pToolBar = (CToolBar*)m_pOther;
        UINT nStyle = pToolBar->GetButtonStyle((int)m_nIndex);
        UINT nNewStyle = nStyle & ~TBBS_DISABLED;
        if (!bOn)
            nNewStyle |= TBBS_DISABLED;
        if (nNewStyle != nStyle)
            SetState(pToolBar, nNewStyle);
    }
    // 1 checks, 2 makes the button indeterminate and any other value clears both. The check style
    // added below alters the low word the first time, so that call re-inserts the button; later
    // ones change only its state.
    virtual void SetCheck(int nCheck)
    {
        CToolBar* pToolBar = (CToolBar*)m_pOther;
        UINT nStyle = pToolBar->GetButtonStyle((int)m_nIndex);
        UINT nNewStyle = nStyle & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nNewStyle |= TBBS_CHECKED;
        else if (nCheck == 2)
            nNewStyle |= TBBS_INDETERMINATE;
        if (!(nNewStyle & TBBS_SEPARATOR))
            nNewStyle |= TBBS_CHECKBOX;
        if (nNewStyle != nStyle)
            SetState(pToolBar, nNewStyle);
    }
    // Text set by an update handler is dropped, so the button keeps its own label.
    virtual void SetText(LPCSTR) {}

private:
    void SetState(CToolBar* pToolBar, UINT nNewStyle)
    {
        // A state change alone goes through TB_SETSTATE (no re-insertion).
        UINT nStyle = pToolBar->GetButtonStyle((int)m_nIndex);
        // TB_SETSTATE takes the command id, while SetButtonStyle takes the index. The first way
        // also leaves m_bDelayedButtonLayout alone, so enabling or checking a button at idle does
        // not set off a frame layout.
        if (LOWORD(nStyle) == LOWORD(nNewStyle))
            ::SendMessageA(pToolBar->m_hWnd, TB_SETSTATE, m_nID,
                           MAKELPARAM((BYTE)(HIWORD(nNewStyle) ^ TBSTATE_ENABLED), 0));
        else
            pToolBar->SetButtonStyle((int)m_nIndex, nNewStyle);
    }
};

}  // namespace

// Separators are skipped, even those with an id, because the controls standing on them are updated
// by UpdateDialogControls at the end.
void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        TBBUTTON button;
        if (!DefWindowProc(TB_GETBUTTON, state.m_nIndex, (LPARAM)&button) || (button.fsStyle & TBSTYLE_SEP))
            continue;
        state.m_nID = (UINT)button.idCommand;
        // The bar's own rules first, then the target's.
        if (CWnd::OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

LRESULT CToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    // While the bar is hidden the flag stays up, so the layout is made at the first idle after it
    // is shown.
    if (m_bDelayedButtonLayout && (GetStyle() & WS_VISIBLE))
    {
        // Cleared before the layout runs, so that a button changed during RecalcLayout can raise
        // it again for the next idle.
        m_bDelayedButtonLayout = FALSE;
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL)
            pFrame->RecalcLayout();
    }
    return CControlBar::OnIdleUpdateCmdUI(wParam, lParam);
}
