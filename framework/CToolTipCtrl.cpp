/*
 * Registers tools with a tooltip window and changes or removes them later. The control recognizes
 * a tool by the window and ID pair in its record, so each operation builds that pair through
 * FillInToolInfo, adds its own fields and sends the record. Adding, updating and deleting must
 * therefore use the same pWnd and nIDTool.
 */
#include "framework/CToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

CToolTipCtrl::~CToolTipCtrl()
{
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CWnd::CreateEx(0, TOOLTIPS_CLASSA, NULL, WS_POPUP | dwStyle,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                          pParentWnd != NULL ? pParentWnd->m_hWnd : NULL, NULL, NULL);
}

void CToolTipCtrl::FillInToolInfo(TOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool)
{
    // The common controls of older systems refuse records larger than they know.
    ::ZeroMemory(&ti, sizeof(ti));
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    HWND hWnd = pWnd != NULL ? pWnd->m_hWnd : NULL;
    // A tool that is a whole window is identified by its handle, with its parent as the window
    // that gets the notifications; TTF_IDISHWND says that uId holds a handle.
    if (nIDTool == 0)
    {
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = (UINT_PTR)hWnd;
    }
    else
    {
        ti.hwnd = hWnd;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddToolRecord(CWnd* pWnd, HINSTANCE hinst, LPCSTR lpszText,
                                 LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (pWnd == NULL)
        return FALSE;
    TOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // A whole-window tool needs no rectangle, since the control uses the window's own area; a tool
    // with an ID has to have one.
    if (lpRectTool != NULL)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(pWnd->m_hWnd, &ti.rect);
    ti.hinst = hinst;
    ti.lpszText = (LPSTR)lpszText;
    return (BOOL)::SendMessageA(m_hWnd, TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    return AddToolRecord(pWnd, NULL, lpszText, lpRectTool, nIDTool);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    // The resource ID travels inside the text pointer, and the instance tells the control where to
    // load the string from.
    return AddToolRecord(pWnd, AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDText), lpRectTool,
                         nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessageA(m_hWnd, TTM_DELTOOLA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFOA* pToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    if (pToolInfo == NULL)
        return FALSE;
    // The caller's text buffer, if any, receives the tool's text.
    LPSTR lpszText = pToolInfo->lpszText;
    // This clears the record, hence the pointer saved before it and put back after it.
    FillInToolInfo(*pToolInfo, pWnd, nIDTool);
    pToolInfo->lpszText = lpszText;
    return (BOOL)::SendMessageA(m_hWnd, TTM_GETTOOLINFOA, 0, (LPARAM)pToolInfo);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    if (lpRect == NULL)
        return;
    TOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    ::SendMessageA(m_hWnd, TTM_NEWTOOLRECTA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // hinst stays NULL from the clearing, so the text is taken as a string and not as a resource.
    ti.lpszText = (LPSTR)lpszText;
    ::SendMessageA(m_hWnd, TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}
