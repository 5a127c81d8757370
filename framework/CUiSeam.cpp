/*
 * Routes message boxes, dialogs, help and shell calls through one replaceable object. The free Ui
 * functions forward to whatever s_pSeam points at, and the virtual methods of the default object
 * make the system calls. Install swaps that pointer for the whole process, so a replacement
 * changes the answers for all callers of the Ui functions at once.
 */
#include "framework/CUiSeam.h"
#include <commdlg.h>

static CUiSeam s_defaultSeam;
// Not NULL at any time: it starts at the default seam and Install turns NULL back into it, so the
// forwarders call through it unchecked.
static CUiSeam* s_pSeam = &s_defaultSeam;

int CUiSeam::MessageBox(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    return ::MessageBoxA(hOwner, lpszText, lpszCaption, nType);
}

INT_PTR CUiSeam::DoModal(CDialog* pDialog, UiModalRunner pfnRun)
{
    // Without a runner there is no loop to enter, and -1 is the answer.
    return pfnRun != NULL ? pfnRun(pDialog) : -1;
}

// The kind alone decides what pRecord is cast to, so a mismatched pair would make the system read
// the wrong structure. A NULL record or an unlisted kind gives FALSE, the same answer as a
// cancelled dialog.
BOOL CUiSeam::CommonDialog(UiCommonDialogKind nKind, void* pRecord)
{
    if (pRecord == NULL)
        return FALSE;
    switch (nKind)
    {
    case UiFileOpen:    return ::GetOpenFileNameA((OPENFILENAMEA*)pRecord);
    case UiFileSave:    return ::GetSaveFileNameA((OPENFILENAMEA*)pRecord);
    case UiChooseColor: return ::ChooseColorA((CHOOSECOLORA*)pRecord);
    case UiChooseFont:  return ::ChooseFontA((CHOOSEFONTA*)pRecord);
    case UiPrintDialog: return ::PrintDlgA((PRINTDLGA*)pRecord);
    }
    return FALSE;
}

BOOL CUiSeam::ShellOpen(HWND hOwner, LPCSTR lpszVerb, LPCSTR lpszFile,
                        LPCSTR lpszParameters, LPCSTR lpszDirectory, int nShowCmd)
{
    // Values above 32 mean the shell started something.
    return (INT_PTR)::ShellExecuteA(hOwner, lpszVerb, lpszFile, lpszParameters,
                                    lpszDirectory, nShowCmd) > 32;
}

// HTML Help lives in hhctrl.ocx; loading it on first use keeps the player
// and the tests free of it.
typedef HWND (WINAPI* HtmlHelpProc)(HWND, LPCSTR, UINT, DWORD_PTR);

HWND CUiSeam::Help(HWND hCaller, LPCSTR lpszFile, UINT uCommand, DWORD_PTR dwData, BOOL bHtml)
{
    if (!bHtml)
        return ::WinHelpA(hCaller, lpszFile, uCommand, dwData) ? hCaller : NULL;
    // Kept between calls once found, and the module stays loaded because this pointer leads into
    // it. A failed attempt leaves it NULL, so the next call tries again.
    static HtmlHelpProc s_pfnHtmlHelp;
    if (s_pfnHtmlHelp == NULL)
    {
        HMODULE hModule = ::LoadLibraryA("hhctrl.ocx");
        if (hModule == NULL)
            return NULL;
        s_pfnHtmlHelp = (HtmlHelpProc)(void*)::GetProcAddress(hModule, "HtmlHelpA");
        if (s_pfnHtmlHelp == NULL)
            return NULL;
    }
    return s_pfnHtmlHelp(hCaller, lpszFile, uCommand, dwData);
}

// Ownership of pSeam stays with the caller, who must keep it alive while installed. Passing the
// returned pointer to a second Install restores the former state.
CUiSeam* CUiSeam::Install(CUiSeam* pSeam)
{
    CUiSeam* pOld = s_pSeam;
    s_pSeam = pSeam != NULL ? pSeam : &s_defaultSeam;
    return pOld;
}

CUiSeam* CUiSeam::Get()
{
    return s_pSeam;
}

int UiMessageBox(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    return s_pSeam->MessageBox(hOwner, lpszText, lpszCaption, nType);
}

INT_PTR UiDoModal(CDialog* pDialog, UiModalRunner pfnRun)
{
    return s_pSeam->DoModal(pDialog, pfnRun);
}

BOOL UiCommonDialog(UiCommonDialogKind nKind, void* pRecord)
{
    return s_pSeam->CommonDialog(nKind, pRecord);
}

BOOL UiShellOpen(HWND hOwner, LPCSTR lpszTarget)
{
    return s_pSeam->ShellOpen(hOwner, "open", lpszTarget, NULL, NULL, SW_SHOWNORMAL);
}

BOOL UiShellExecute(HWND hOwner, LPCSTR lpszVerb, LPCSTR lpszFile,
                    LPCSTR lpszParameters, LPCSTR lpszDirectory, int nShowCmd)
{
    return s_pSeam->ShellOpen(hOwner, lpszVerb, lpszFile, lpszParameters, lpszDirectory, nShowCmd);
}

HWND UiHelp(HWND hCaller, LPCSTR lpszFile, UINT uCommand, DWORD_PTR dwData, BOOL bHtml)
{
    return s_pSeam->Help(hCaller, lpszFile, uCommand, dwData, bHtml);
}
